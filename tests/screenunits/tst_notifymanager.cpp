// The notification store: which notifications are accepted and shown, the
// read marker file, and its saving while another reader polls it.

#include "notifymanager.h"

#include "testroot.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/resource.h>

// Tests a store of notifications through its public calls, with a struct that can see the store's
// private members to read its last read id, its shown list and its record list. The adding tests
// feed items into a fresh store and compare both lists, since an item can be recorded without
// being shown. The marker tests put a config file under the test root, load or save it through the
// store and check the result. Several tests use the same config path, so each of them first brings
// that file into the state it needs.
struct NotifyManagerInspector
{
    static int lastReadMsgId(const NotifyManager &m) { return m.lastReadMsgId; }
    static const QList<NotifyItem> &items(const NotifyManager &m) { return m.items; }
    static const QList<NotifyItem> &records(const NotifyManager &m) { return m.records; }
};

using Adds = QList<NotifyItem>;
// Data columns and QFETCH carry only types known to Qt's metatype system, so the list type has to
// be declared before a row can hold it.
Q_DECLARE_METATYPE(Adds)

namespace {

const QString kNotifyCfg = QStringLiteral("/opt/Kelvo3D/config/notify.cfg");

NotifyItem kwq(int id, const QString &title = QStringLiteral("KWQ"))
{
    // The detail carries the id, so two of these items with different ids differ in detail too,
    // even under the same title.
    return NotifyItem(NOTIFY_UPDATE_KWQ, id, title, QStringLiteral("kwq notes %1").arg(id));
}
NotifyItem firmware(int id, const QString &title = QStringLiteral("Firmware"), const QString &detail = QString())
{
    return NotifyItem(NOTIFY_UPDATE_FIRMWARE, id, title, detail);
}
NotifyItem other(int id, const QString &title = QStringLiteral("Other"))
{
    return NotifyItem(NOTIFY_UPDATE_OTHER, id, title, QString());
}

// "F10" style names of a list: K, F or O and the id.
QStringList names(const QList<NotifyItem> &list)
{
    QStringList out;
    for (const NotifyItem &item : list) {
        // Every type but the two named ones becomes O, so the row with type 7 below reads O3
        // although its type is not NOTIFY_UPDATE_OTHER.
        const char *kind = item.type == NOTIFY_UPDATE_KWQ ? "K" : item.type == NOTIFY_UPDATE_FIRMWARE ? "F" : "O";
        out << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(item.msgId);
    }
    return out;
}

} // namespace

class TestNotifyManager : public QObject
{
    Q_OBJECT

private slots:
    void addRules_data();
    void addRules();
    void stackTopAndRemoval();
    void readMarkerNeverGoesDown();
    void loadCfg_data();
    void loadCfg();
    void viewedStaysReadAfterRestartHiddenDoesNot();
    void failedSaveKeepsOldFile();
    void readerPollingDuringSavesSeesWholeFiles();
};

// ---- Accepting notifications ----

void TestNotifyManager::addRules_data()
{
    QTest::addColumn<int>("lastRead");
    QTest::addColumn<Adds>("adds");
    QTest::addColumn<QStringList>("pending"); // bottom to top
    QTest::addColumn<QStringList>("recorded");

    // The read id itself counts as read: with the marker at 7, ids 7 and 3 enter neither list, and
    // 8 enters both.
    QTest::newRow("ids up to the read one are dropped")
        << 7 << Adds{other(7), other(3), other(8)} << QStringList{"O8"} << QStringList{"O8"};
    QTest::newRow("a newer firmware replaces the pending one")
        << 0 << Adds{firmware(9), firmware(10)} << QStringList{"F10"} << QStringList{"F9", "F10"};
    // Replacement goes by kind and order of arrival, not by id: 9 comes after 10 and takes its
    // place, while the records keep both.
    QTest::newRow("an older firmware after a newer one still replaces it")
        << 0 << Adds{firmware(10), firmware(9)} << QStringList{"F9"} << QStringList{"F10", "F9"};
    // KWQ 3 lies below firmware 4 when KWQ 5 arrives. It is taken out from there and 5 goes on
    // top, which gives F4, K5 and not K5, F4.
    QTest::newRow("one per version kind, the newest on top")
        << 0 << Adds{kwq(3), firmware(4), kwq(5)} << QStringList{"F4", "K5"} << QStringList{"K3", "F4", "K5"};
    QTest::newRow("other notifications all stay")
        << 0 << Adds{other(1), kwq(2), other(3)} << QStringList{"O1", "K2", "O3"} << QStringList{"O1", "K2", "O3"};
    // The names leave out the detail, so this row only shows that one item is left;
    // stackTopAndRemoval checks that it is the first one.
    QTest::newRow("a repeat with another detail is dropped")
        << 0 << Adds{firmware(4, "t", "first"), firmware(4, "t", "second")} << QStringList{"F4"} << QStringList{"F4"};
    // Id, title and kind together decide what a repeat is. Here the title differs, so both are
    // recorded, yet only one F4 is pending because a firmware replaces the firmware before it.
    QTest::newRow("the same id with another title is new")
        << 0 << Adds{firmware(4, "t1"), firmware(4, "t2")} << QStringList{"F4"} << QStringList{"F4", "F4"};
    QTest::newRow("the same id and title of another kind is new")
        << 0 << Adds{kwq(4, "t"), firmware(4, "t")} << QStringList{"K4", "F4"} << QStringList{"K4", "F4"};
    QTest::newRow("an unknown kind is recorded but not shown")
        << 0 << Adds{NotifyItem(NotifyType(7), 3, "odd", QString())} << QStringList{} << QStringList{"O3"};
}

void TestNotifyManager::addRules()
{
    QFETCH(int, lastRead);
    QFETCH(Adds, adds);
    QFETCH(QStringList, pending);
    QFETCH(QStringList, recorded);

    NotifyManager store;
    // The marker has to be set before the items are added, because ids are held against it on
    // adding. The rows with 0 leave it at its starting value.
    store.updateMsgId(lastRead);
    for (const NotifyItem &item : adds)
        store.add(item);
    QCOMPARE(names(NotifyManagerInspector::items(store)), pending);
    QCOMPARE(names(NotifyManagerInspector::records(store)), recorded);
    // The count is that of the shown list, so the unknown kind gives 0 here although one record
    // exists.
    QCOMPARE(store.getNotifyCount(), pending.size());
}

void TestNotifyManager::stackTopAndRemoval()
{
    NotifyManager store;
    // An empty store returns a blank item, of type other with id 0 and no texts, so callers can
    // ask for the top without checking the count first.
    const NotifyItem none = store.getCurrentItem();
    QCOMPARE(none.type, NOTIFY_UPDATE_OTHER);
    QCOMPARE(none.msgId, 0);
    QVERIFY(none.title.isEmpty() && none.detail.isEmpty());
    store.deleteTop(); // nothing to remove
    QCOMPARE(store.getNotifyCount(), 0);

    store.add(firmware(4, "t", "first"));
    // Same kind, id and title as the item before, so it is dropped. After other 5 is removed, the
    // top therefore still has the detail "first".
    store.add(firmware(4, "t", "second"));
    store.add(other(5));
    QCOMPARE(store.getCurrentItem().msgId, 5);
    store.deleteTop();
    const NotifyItem top = store.getCurrentItem();
    QCOMPARE(top.type, NOTIFY_UPDATE_FIRMWARE);
    QCOMPARE(top.detail, QString("first"));
    store.deleteTop();
    QCOMPARE(store.getNotifyCount(), 0);

    // A removed notification is still known to this run.
    store.add(firmware(4, "t", "again"));
    // deleteTop takes the item off the shown list only. Firmware 4 titled "t" stays in the
    // records, so this third add counts as a repeat and the count stays 0.
    QCOMPARE(store.getNotifyCount(), 0);
}

void TestNotifyManager::readMarkerNeverGoesDown()
{
    NotifyManager store;
    QCOMPARE(NotifyManagerInspector::lastReadMsgId(store), 0);
    store.updateMsgId(12);
    // A smaller id is ignored: 12 stays after 7, and only 13 moves the marker on.
    store.updateMsgId(7);
    QCOMPARE(NotifyManagerInspector::lastReadMsgId(store), 12);
    store.updateMsgId(13);
    QCOMPARE(NotifyManagerInspector::lastReadMsgId(store), 13);
}

// ---- The read marker file ----

void TestNotifyManager::loadCfg_data()
{
    // A null array and an empty one mean different rows: QByteArray() writes no file,
    // QByteArray("") writes a file of zero bytes.
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("lastRead"); // starting from 5
    QTest::addColumn<QString>("log");  // a pattern of the debug line, if any

    QTest::newRow("missing") << QByteArray() << false << 5 << QString();
    // The text "<folder>" is not written anywhere; loadCfg() makes a folder of that name's row
    // instead, so the path exists but cannot be opened as a file.
    QTest::newRow("unreadable (a folder)") << QByteArray("<folder>") << false << 5
                                           << QString("^\\[Notify\\] notify config cannot open$");
    QTest::newRow("as written") << QByteArray("{\n    \"last_read_msg_id\": 12,\n    \"version\": 1\n}\n") << true << 12
                                << QString();
    // Loading takes the stored id as it is, unlike updateMsgId, which only goes up: 5 becomes 2.
    QTest::newRow("a lower id replaces the one held") << QByteArray("{\"last_read_msg_id\": 2}") << true << 2 << QString();
    // Without the id key the load still succeeds and the marker keeps its 5.
    QTest::newRow("version only") << QByteArray("{\"version\": 1}") << true << 5 << QString();
    // A key that is present with a string value is not skipped like an absent one: the marker
    // becomes 0, neither 9 nor the earlier 5.
    QTest::newRow("not a number") << QByteArray("{\"last_read_msg_id\": \"9\"}") << true << 0 << QString();
    QTest::newRow("empty object") << QByteArray("{}") << false << 5 << QString("^\\[Notify\\] notify config is empty$");
    // An array is valid JSON, so the parser reports error 0, and the load fails only because the
    // document is no object. The two rows below are parse errors, with any code above 0.
    QTest::newRow("an array") << QByteArray("[1, 2]") << false << 5 << QString("^\\[Notify\\] notify config error 0$");
    QTest::newRow("cut short") << QByteArray("{\"last_read_msg_id\": 1") << false << 5
                               << QString("^\\[Notify\\] notify config error [1-9][0-9]*$");
    QTest::newRow("empty file") << QByteArray("") << false << 5
                                << QString("^\\[Notify\\] notify config error [1-9][0-9]*$");
}

void TestNotifyManager::loadCfg()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, lastRead);
    QFETCH(QString, log);

    // The row's tag is part of the file name, so no row finds the file or folder of another.
    const QString file = QStringLiteral("/opt/Kelvo3D/config/load-%1.cfg").arg(QTest::currentDataTag());
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(kwqtest::path(file)));
    else if (!content.isNull())
        QVERIFY(kwqtest::writeFile(file, content));
    // The expected message must be announced before the load. QtTest also fails the row if the
    // message never comes.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(log));
    NotifyManager store;
    // Starting from 5 tells a marker left alone (5) from one set to 0 by the load.
    store.updateMsgId(5);
    QCOMPARE(store.loadCfg(kwqtest::path(file)), ok);
    QCOMPARE(NotifyManagerInspector::lastReadMsgId(store), lastRead);
}

// The view button marks a notification read and saves the marker, so it
// stays away after a restart; the hide button only removes it for this run.
void TestNotifyManager::viewedStaysReadAfterRestartHiddenDoesNot()
{
    const QString file = kwqtest::path(kNotifyCfg);
    // An earlier test may have left this file, and the first load below has to find none.
    QFile::remove(file);
    {
        NotifyManager store;
        QVERIFY(!store.loadCfg(file));
        store.add(kwq(20));
        store.add(firmware(21));
        // View the top one (the firmware), hide the next.
        const NotifyItem viewed = store.getCurrentItem();
        // Viewing is this order of calls: take the top item, raise the marker to its id (21),
        // save, then remove it. After the removal the top would be another item.
        store.updateMsgId(viewed.msgId);
        QVERIFY(store.saveCfg(file));
        store.deleteTop();
        // Hiding is the removal alone, with no change to the marker and no save.
        store.deleteTop();
        QCOMPARE(store.getNotifyCount(), 0);
    }
    const QJsonObject saved = QJsonDocument::fromJson(kwqtest::readFile(kNotifyCfg)).object();
    // Comparing objects ignores key order and spacing, so the next check looks at the raw bytes
    // for the indented layout.
    QCOMPARE(saved, (QJsonObject{{"version", 1}, {"last_read_msg_id", 21}}));
    QVERIFY(kwqtest::readFile(kNotifyCfg).contains("\n    \"last_read_msg_id\": 21"));

    NotifyManager restarted;
    QVERIFY(restarted.loadCfg(file));
    restarted.add(firmware(21));
    restarted.add(kwq(20));
    restarted.add(kwq(22));
    // The marker is a single id: firmware 21 and KWQ 20 are both not above the loaded 21, so both
    // are dropped, though 20 was only hidden. KWQ 22 is above it and is shown.
    QCOMPARE(names(NotifyManagerInspector::items(restarted)), QStringList{"K22"});
}

// A save that cannot be made is reported and leaves the old file whole.
void TestNotifyManager::failedSaveKeepsOldFile()
{
    NotifyManager store;
    store.updateMsgId(30);
    // Saving does not create a missing parent folder; it returns false.
    QVERIFY(!store.saveCfg(kwqtest::path(QStringLiteral("/opt/Kelvo3D/nosuchdir/notify.cfg"))));

    // A folder in the way: it stays.
    const QString blocked = QStringLiteral("/opt/Kelvo3D/config/blocked.cfg");
    QVERIFY(QDir().mkpath(kwqtest::path(blocked)));
    QVERIFY(!store.saveCfg(kwqtest::path(blocked)));
    QVERIFY(QFileInfo(kwqtest::path(blocked)).isDir());

    // A write cut short (as on a full medium): the old file stays as it was.
    const QByteArray old("{\"version\": 1, \"last_read_msg_id\": 4}");
    // This must come before the limit is lowered, since the old text is 37 bytes long and the
    // limit will be 16.
    QVERIFY(kwqtest::writeFile(kNotifyCfg, old));
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // back afterwards.
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored. A failing
    // QVERIFY returns at once and would leave both changed for the tests that follow.
    const bool ok = store.saveCfg(kwqtest::path(kNotifyCfg));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!ok);
    QCOMPARE(kwqtest::readFile(kNotifyCfg), old);
    // A leftover temporary file named after the target, such as notify.cfg with a suffix, would
    // appear in this list.
    QCOMPARE(QDir(kwqtest::path(QStringLiteral("/opt/Kelvo3D/config"))).entryList({"notify.cfg*"}, QDir::Files | QDir::Hidden),
             QStringList{"notify.cfg"});
}

// A reader polling the file while it is saved again and again never finds
// it missing, short or empty: it sees the old or the new object whole.
void TestNotifyManager::readerPollingDuringSavesSeesWholeFiles()
{
    const QString file = kwqtest::path(kNotifyCfg);
    NotifyManager store;
    store.updateMsgId(1000);
    // The first save comes before the reader starts, so the file exists from the first poll on.
    QVERIFY(store.saveCfg(file));

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!done.load()) {
            QFile f(file);
            QJsonObject object;
            if (f.open(QIODevice::ReadOnly))
                object = QJsonDocument::fromJson(f.readAll()).object();
            // A file that does not open, or whose JSON is cut short, leaves the object empty. The
            // id is then -1 and the version 0, so each of these cases counts as a bad read.
            const int id = object.value("last_read_msg_id").toInt(-1);
            if (object.value("version").toInt() != 1 || id < 1000 || id > 1200)
                ++bad;
            ++reads;
        }
    });
    for (int id = 1001; id <= 1200; ++id) {
        store.updateMsgId(id);
        QVERIFY(store.saveCfg(file));
    }
    // The saves may be over before the reader has run much. Waiting for 50 reads keeps a count of
    // 0 bad ones from meaning that hardly any were made.
    while (reads.load() < 50)
        std::this_thread::yield();
    done = true;
    // The thread uses this function's variables by reference, so it has to end before they do, and
    // before the bad reads are compared.
    reader.join();
    QCOMPARE(bad.load(), 0);

    NotifyManager back;
    QVERIFY(back.loadCfg(file));
    QCOMPARE(NotifyManagerInspector::lastReadMsgId(back), 1200);
}

KWQ_TEST_MAIN(TestNotifyManager)
#include "tst_notifymanager.moc"

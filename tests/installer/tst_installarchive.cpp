// The payload's directory archive, read by the install task: the walk that
// only checks and plans and the pass that stages find each fault at the
// same record with the same message; a whole archive is put in place by the
// commit of the plan, a bad one rolled back to the tree as it was; every
// path stays inside the target, and nothing outside it changes.

#include "installer/installtask.h"

#include "installkit.h"
#include "kwqplatform.h"
#include "logcapture.h"
#include "testroot.h"
#include "utility/bytecursor.h"
#include "utility/installjournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kwqinstall;

namespace {

// One archive record.
struct Record
{
    // RawBytes puts its content into the stream with no tag, length or name, so a row can place a
    // broken or cut record after good ones.
    enum Kind { File, Dir, RawBytes };
    Kind kind = File;
    QByteArray name;
    QByteArray content;   // file records; RawBytes: the bytes themselves
    qint64 size = -1;     // file records: the size field (-1: the content's)
};

// The layout is a 4-byte count, then for each record a 4-byte tag, a 4-byte name length and the
// name; a file adds an 8-byte size and its content. The count is passed apart from the list so
// that a row can make the two disagree, as with count 5 over three folders and a cut tag.
QByteArray archive(qint32 count, const QList<Record> &records)
{
    ByteWriter w;
    w.write<qint32>(count);
    for (const Record &r : records) {
        if (r.kind == Record::RawBytes) {
            w.writeBytes(r.content);
            continue;
        }
        // The tags hold NUL bytes, so the length 4 is given; built from the bare literal, the
        // array would end at the first NUL and be empty.
        w.writeBytes(r.kind == Record::File ? QByteArray("\0\0\0\1", 4) : QByteArray("\0\0\1\0", 4));
        w.write<qint32>(r.name.size());
        w.writeBytes(r.name);
        if (r.kind == Record::File) {
            // A size of 0 or more goes out as it stands, whatever the content's length: size 10
            // with content "abc" promises seven bytes that are not there.
            w.write<qint64>(r.size >= 0 ? r.size : r.content.size());
            w.writeBytes(r.content);
        }
    }
    return w.take();
}

// The size field is left to follow the content; a row that needs a wrong size builds its Record by
// hand.
Record file(const QByteArray &name, const QByteArray &content)
{
    return {Record::File, name, content, -1};
}

Record dir(const QByteArray &name)
{
    return {Record::Dir, name, {}, -1};
}

} // namespace

Q_DECLARE_METATYPE(Record)
Q_DECLARE_METATYPE(QList<Record>)

class TestInstallArchive : public QObject
{
    Q_OBJECT

private slots:
    void records_data();
    void records();
};

// The row names are part of the setup: records() plants links in the target when a name contains
// "link", and picks which link stays by "a record naming". Renaming a row can change what it
// tests. Record numbers in the messages count from 0.
void TestInstallArchive::records_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message"); // the failure's line, with "%1" for the target
    QTest::addColumn<QStringList>("tree"); // the target's entries after the commit (ok) or the staging

    const QByteArray tz = "TZif2 zone data";
    // The expected entries stand in the sorted key order of the snapshot's map, not in the order
    // of the records.
    QTest::newRow("folders and files")
        << archive(4, {dir("/Europe"), file("/Europe/Paris", tz), file("/UTC", "utc"), dir("/Europe/Sub")}) << true
        << QString() << QStringList{"Europe/", "Europe/Paris", "Europe/Sub/", "UTC"};
    QTest::newRow("one folder /x") << archive(1, {dir("/x")}) << true << QString() << QStringList{"x/"};
    QTest::newRow("bytes after the last record are not read")
        << archive(1, {dir("/x"), {Record::RawBytes, {}, "junk", -1}}) << true << QString() << QStringList{"x/"};
    QTest::newRow("count cut") << QByteArray("\1\0", 2) << false << "dir first !=4" << QStringList{};
    QTest::newRow("count 0") << archive(0, {dir("/x")}) << false << "dir first !=filenum" << QStringList{};
    // The folder is made before the second tag is read, so "x/" is there after the staging and
    // goes with the rollback.
    QTest::newRow("tag 2 at the second record: the first stays")
        << archive(2, {dir("/x"), {Record::RawBytes, {}, QByteArray("\0\0\0\2", 4), -1}}) << false << "wrong dir tag"
        << QStringList{"x/"};
    QTest::newRow("content size 0") << archive(1, {file("/a", "")}) << false << "file # 0 filesize < 0"
                                    << QStringList{};
    QTest::newRow("short tag at record 3, after folders")
        << archive(5, {dir("/a"), dir("/b"), dir("/c"), {Record::RawBytes, {}, QByteArray("\0\0", 2), -1}}) << false
        << "file # 3 dirtag !=4" << QStringList{"a/", "b/", "c/"};
    QTest::newRow("content cut") << archive(1, {{Record::File, "/a", "abc", 10}}) << false
                                 << "file # 0 file content !=filesize" << QStringList{};
    QTest::newRow("content size beyond the file: nothing read or allocated")
        << archive(1, {{Record::File, "/a", "abc", qint64(1) << 40}}) << false << "file # 0 file content !=filesize"
        << QStringList{};
    QTest::newRow("name length 0") << archive(1, {dir("")}) << false << "dir # 0 dirname len<=0" << QStringList{};
    // Written by hand: the file tag, a name length of 9 with its low byte first, then just the
    // three bytes "/ab", 4 + 4 + 3 = 11 in all.
    QTest::newRow("name cut")
        << archive(1, {{Record::RawBytes, {}, QByteArray("\0\0\0\1\x09\0\0\0/ab", 11), -1}}) << false
        << "file # 0 filename !=num" << QStringList{};
    QTest::newRow("a byte above 127 is Latin-1") << archive(1, {file("/caf\xe9", "x")}) << true << QString()
                                                 << QStringList{QString::fromUtf8("café")};
    // No record makes "/a", and the staging does not create parents by itself, so a folder's
    // record has to come before the files in it.
    QTest::newRow("missing parent") << archive(1, {file("/a/b", "x")}) << false
                                    << "file # 0 can not open target \"%1/a/b\"" << QStringList{};
    QTest::newRow("name without /") << archive(1, {file("x", "x")}) << false << "file # 0 filename invalid"
                                    << QStringList{};
    QTest::newRow("/../x") << archive(1, {file("/../x", "x")}) << false << "file # 0 filename invalid"
                           << QStringList{};
    // From "a", two steps up lead to the folder that holds the target, so the path would end
    // beside the target although it starts inside it.
    QTest::newRow("/a/../../x") << archive(2, {dir("/a"), file("/a/../../x", "x")}) << false
                                << "file # 1 filename invalid" << QStringList{"a/"};
    QTest::newRow("folder /..") << archive(1, {dir("/..")}) << false << "dir # 0 dirname invalid" << QStringList{};
    QTest::newRow("a NUL in the name") << archive(1, {file(QByteArray("/x\0y", 4), "x")}) << false
                                       << "file # 0 filename invalid" << QStringList{};
    QTest::newRow("through a link to a folder outside")
        << archive(1, {file("/out/evil", "x")}) << false << "file # 0 filename invalid" << QStringList{"out@"};
    QTest::newRow("a folder through a link") << archive(1, {dir("/out/sub")}) << false << "dir # 0 dirname invalid"
                                             << QStringList{"out@"};
    // The new file is staged beside the link and takes the link's name at the commit. Writing
    // through the link instead would change "kept" in the outside folder, which the last check of
    // records() would catch.
    QTest::newRow("a record naming a link: the file replaces the link")
        << archive(1, {file("/outfile", "x")}) << true << QString() << QStringList{"outfile"};
    QTest::newRow("a folder naming a link") << archive(1, {dir("/out")}) << false << "dir # 0 dirname invalid"
                                                   << QStringList{"out@"};
    // A file is staged under its name plus ".new", so "UTC" already occupies "UTC.new" when the
    // second record asks for that name. The entry left in the tree is the staged "UTC".
    QTest::newRow("a record at another's new name")
        << archive(2, {file("/UTC", "a"), file("/UTC.new", "b")}) << false << "file # 1 filename invalid"
        << QStringList{"UTC.new"};
    // The same clash in the other order: "UTC.new" is staged as "UTC.new.new", and staging "UTC"
    // would then take the first record's final name.
    QTest::newRow("a record whose new name is another's")
        << archive(2, {file("/UTC.new", "b"), file("/UTC", "a")}) << false << "file # 1 filename invalid"
        << QStringList{"UTC.new.new"};
    // Folders are made under their final name at once, so the staged file cannot be opened where
    // the folder stands. The message names the final path, without ".new".
    QTest::newRow("a folder at a record's new name")
        << archive(2, {dir("/UTC.new"), file("/UTC", "a")}) << false << "file # 1 can not open target \"%1/UTC\""
        << QStringList{"UTC.new/"};
}

// Each row runs the walk and then the staging on the same bytes, and both must give the same
// verdict and log line. The plan filled by the walk is then what the commit or the rollback works
// from, so it has to match what the staging wrote.
void TestInstallArchive::records()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(QStringList, tree);

    QTemporaryDir work(kwqtest::root() + QStringLiteral("/archive-XXXXXX"));
    const QString target = work.filePath(QStringLiteral("zoneinfo"));
    const QString outside = work.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(kwqtest::writeHostFile(outside + QStringLiteral("/kept"), "outside"));
    const bool links = QByteArray(QTest::currentDataTag()).contains("link");
    if (links) {
        QVERIFY(QFile::link(outside, target + QStringLiteral("/out")));
        QVERIFY(QFile::link(outside + QStringLiteral("/kept"), target + QStringLiteral("/outfile")));
        // Both links were made above and one is taken away again, so that the expected tree lists
        // a single entry. Removing a link leaves what it points to.
        if (!QByteArray(QTest::currentDataTag()).contains("a record naming"))
            QFile::remove(target + QStringLiteral("/outfile"));
        else
            QFile::remove(target + QStringLiteral("/out"));
    }
    // Taken after the links are planted, so a rollback has to leave them in place too.
    const QMap<QString, QByteArray> before = treeSnapshot(target);
    const QString archiveFile = work.filePath(QStringLiteral("archive"));
    QVERIFY(kwqtest::writeHostFile(archiveFile, bytes));
    // The log shows the target by its device path, not the host path. Messages without "%1" skip
    // arg(), which would print a Qt warning about the missing place marker.
    const QString expectedLine = message.contains(QLatin1String("%1")) ? message.arg(deviceDisplayPath(target)) : message;

    kwqinstaller::InstallTask task;
    LogCapture log;
    QFile pack(archiveFile);
    QVERIFY(pack.open(QIODevice::ReadOnly));
    // The walk: same verdict and message, nothing written.
    installjournal::Journal plan;
    QCOMPARE(task.checkDir(pack, target, &plan), ok);
    QCOMPARE(treeSnapshot(target), before);
    QCOMPARE(log.tagged(QStringLiteral("[Installer]")), expectedLine.isEmpty() ? QStringList() : QStringList{expectedLine});
    log.clear();

    // The walk has moved the read position, and the staging must start again at the count.
    QVERIFY(pack.seek(0));
    QCOMPARE(task.extractDir(pack, target), ok);
    QCOMPARE(log.tagged(QStringLiteral("[Installer]")), expectedLine.isEmpty() ? QStringList() : QStringList{expectedLine});
    if (ok) {
        // The commit comes after the staging because it moves the staged files to their final
        // names, for example "UTC.new" to "UTC".
        QVERIFY(installjournal::commit(work.path(), plan, "[Installer]"));
        QCOMPARE(QStringList(treeSnapshot(target).keys()), tree);
        for (const QString &entry : tree) {
            // Folder entries end in a slash, which is cut off for the path and also selects the
            // expected mode, 0755 against 0644 for files.
            const QString path = target + QLatin1Char('/') + (entry.endsWith('/') ? entry.chopped(1) : entry);
            QCOMPARE(fileMode(path), entry.endsWith('/') ? 0755 : 0644);
        }
    } else {
        // What the records before the bad one staged, their folders too.
        QCOMPARE(QStringList(treeSnapshot(target).keys()), tree);
        // The rollback is given just the plan of the walk that failed, so that plan must already
        // cover the records before the bad one.
        installjournal::rollBack(plan);
        QCOMPARE(treeSnapshot(target), before);
    }
    // Checked for good and bad archives alike: the outside folder still holds its one file with
    // its old bytes.
    QCOMPARE(treeSnapshot(outside), (QMap<QString, QByteArray>{{"kept", "outside"}}));
}

KWQ_TEST_MAIN(TestInstallArchive)
#include "tst_installarchive.moc"

// The install task's parts around the payload, in process: the payload's
// head as the start-up reads it, the run without a payload, the boot
// script's shell line and the watcher script's place.

#include "installer/installerglobals.h"
#include "installer/installtask.h"
#include "installer/payload.h"

#include "installkit.h"
#include "logcapture.h"
#include "testroot.h"
#include "kwqplatform.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kwqinstall;

namespace {

// Lays out the tag, the identifier and four 32-bit numbers in the machine's own byte order, then
// pads with zeros or cuts to the size. With 18 + 16 + 16 = 50 bytes of content, a head of 74 bytes
// ends in 24 zeros.
QByteArray head(const QByteArray &tag, const QByteArray &guid, int size)
{
    QByteArray b = tag + guid;
    for (qint32 v : {1, 2, 3, 4})
        b += QByteArray(reinterpret_cast<const char *>(&v), 4);
    return b.leftJustified(size, '\0', true);
}

const QByteArray TAG = "KELVO - KWQ - DATA";
// 32 hex digits give 16 bytes, the length that the row with the wrong identifier keeps, so that
// row differs in value and not in layout.
const QByteArray GUID = QByteArray::fromHex("26aaeae5cdfc429fb42965bf553d3346");

QString rcLocal()
{
    return kwqtest::path(QString::fromLatin1(RC_LOCAL_FILE));
}

QString watcher()
{
    return kwqtest::path(QString::fromLatin1(POWER_WATCH_SCRIPT));
}

} // namespace

// Calls the installer's functions directly, so its global version numbers and the files under the
// test root outlive a row. Each test clears what it depends on before it starts.
class TestInstallTask : public QObject
{
    Q_OBJECT

private slots:
    void payloadHead_data();
    void payloadHead();
    void withoutPayloadOnlyTheSystemChanges_data();
    void withoutPayloadOnlyTheSystemChanges();
};

void TestInstallTask::payloadHead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("log");
    // 74 bytes is the shortest head accepted; the next row, one byte less, is refused for its
    // size.
    QTest::newRow("74 bytes") << head(TAG, GUID, 74) << true << QStringList{};
    QTest::newRow("73 bytes") << head(TAG, GUID, 73) << false << QStringList{"[Installer] file size error"};
    // 80 bytes is more than enough, so the size check passes and the one changed letter at the end
    // of the tag decides.
    QTest::newRow("wrong tag") << head("KELVO - KWQ - DATX", GUID, 80) << false
                               << QStringList{"[Installer] tag mismatch"};
    QTest::newRow("wrong identifier") << head(TAG, QByteArray(16, 'x'), 80) << false
                                      << QStringList{"[Installer] guid mismatch"};
    // Empty bytes mean that no file is written. The answer is then false without a log line,
    // unlike the refused heads, which each log their reason.
    QTest::newRow("none") << QByteArray() << false << QStringList{};
}

void TestInstallTask::payloadHead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, log);
    QFile::remove(kwqinstaller::targetDataPath());
    if (!bytes.isEmpty())
        QVERIFY(kwqtest::writeHostFile(kwqinstaller::targetDataPath(), bytes));
    // Cleared because an accepted row leaves 1, 2, 3, 4 behind, which would hide whether a refused
    // head had set them.
    kwqinstaller::newMajor = kwqinstaller::newMinor = kwqinstaller::newBuild = kwqinstaller::newRevision = 0;
    LogCapture capture;
    QCOMPARE(kwqinstaller::fetchDataVersion(), ok);
    QCOMPARE(capture.lines(), log);
    const QVector<int> numbers{kwqinstaller::newMajor, kwqinstaller::newMinor, kwqinstaller::newBuild,
                               kwqinstaller::newRevision};
    // A refused head must not set the numbers, even where, as with the wrong tag, they could be
    // read from it.
    const QVector<int> expected = ok ? QVector<int>{1, 2, 3, 4} : QVector<int>{0, 0, 0, 0};
    QCOMPARE(numbers, expected);
}

void TestInstallTask::withoutPayloadOnlyTheSystemChanges_data()
{
    QTest::addColumn<QByteArray>("before");  // null: no boot script
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("scriptFolder");
    QTest::newRow("first line") << QByteArray("#!/bin/sh -e\nexit 0\n") << QByteArray("#!/bin/sh\nexit 0\n") << true;
    // Just the first match is changed, wherever it stands: line two loses its "-e" and the
    // identical line three keeps it.
    QTest::newRow("only the first, on a later line")
        << QByteArray("# boot\n#!/bin/sh -e\n#!/bin/sh -e\n") << QByteArray("# boot\n#!/bin/sh\n#!/bin/sh -e\n")
        << true;
    QTest::newRow("already plain") << QByteArray("#!/bin/sh\nexit 0\n") << QByteArray("#!/bin/sh\nexit 0\n") << true;
    QTest::newRow("no boot script, no script folder") << QByteArray() << QByteArray() << false;
}

// A missing payload is no failure for the task: it reports success and still changes the boot
// script and places the watcher script.
void TestInstallTask::withoutPayloadOnlyTheSystemChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, scriptFolder);
    QFile::remove(kwqinstaller::targetDataPath());
    QFile::remove(rcLocal());
    // Removes the folder along with the script, so the row without a script folder really starts
    // without one.
    QDir(QFileInfo(watcher()).absolutePath()).removeRecursively();
    if (!before.isNull())
        QVERIFY(kwqtest::writeHostFile(rcLocal(), before));
    if (scriptFolder)
        QVERIFY(QDir().mkpath(QFileInfo(watcher()).absolutePath()));
    // Read before the run, because a boot script that needs no change has to keep exactly this
    // mode.
    const int rcMode = fileMode(rcLocal());

    kwqinstaller::InstallTask task;
    QStringList signalOrder;
    bool result = false;
    // The task runs in this thread, so both lambdas are called during processLoop and the order is
    // complete when it returns.
    connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) {
        result = r;
        signalOrder << "taskResult";
    });
    connect(&task, &kwqinstaller::InstallTask::taskFinished, [&] { signalOrder << "taskFinished"; });
    LogCapture log;
    task.processLoop();
    QCOMPARE(signalOrder, (QStringList{"taskResult", "taskFinished"}));
    QVERIFY(result);
    QVERIFY(log.lines().contains("[Installer] no data file"));

    QCOMPARE(kwqtest::readHostFile(rcLocal()), after);
    // A missing boot script is not created. An existing one gets mode 0755 only when its text
    // changes; the already plain one keeps its old mode.
    if (before.isNull())
        QVERIFY(!QFile::exists(rcLocal()));
    else
        QCOMPARE(fileMode(rcLocal()), before == after ? rcMode : 0755);
    if (scriptFolder) {
        QCOMPARE(kwqtest::readHostFile(watcher()),
                 kwqtest::readHostFile(QStringLiteral(KWQ_SOURCE_DIR "/src/installer/batty_test.sh")));
        QCOMPARE(fileMode(watcher()), 0755);
    } else {
        // Without its folder the script is skipped with a log line, and the result checked above
        // is still a success.
        QVERIFY(log.lines().contains("[Installer] can not open batty test"));
        QVERIFY(!QFile::exists(watcher()));
    }
}

KWQ_TEST_MAIN(TestInstallTask)
#include "tst_installtask.moc"

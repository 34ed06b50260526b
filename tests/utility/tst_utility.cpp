// File and directory utilities, and the identity, encoding and time
// utilities.

#include "allocationwatch.h"
#include "global.h"
#include "kwqplatform.h"
#include "testroot.h"
#include "utility/boundeduncompress.h"
#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSet>
#include <QTimeZone>
#include <QtTest>

#include <csignal>
#include <limits>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileMap = QMap<QString, QByteArray>;

const QString kSrc = QStringLiteral("/home/root/src");
const QString kDst = QStringLiteral("/home/root/dst");

// Every file below a device folder, by relative path, with its content;
// links are shown as "-> target".
FileMap snapshot(const QString &devDir)
{
    FileMap map;
    const QString base = kwqtest::path(devDir);
    QDirIterator it(base, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo info(p);
        const QString rel = p.mid(base.size() + 1);
        if (info.isSymLink())
            map.insert(rel, "-> " + QFileInfo(info.symLinkTarget()).fileName().toUtf8());
        else
            map.insert(rel, kwqtest::readFile(devDir + QLatin1Char('/') + rel));
    }
    return map;
}

void resetFolders()
{
    for (const QString &d : {kSrc, kDst})
        QDir(kwqtest::path(d)).removeRecursively();
    QDir().mkpath(kwqtest::path(kSrc));
    QDir().mkpath(kwqtest::path(kDst));
}

// The source tree every scenario starts from.
void writeSourceTree()
{
    kwqtest::writeFile(kSrc + "/a.gcode", "G1 a");
    kwqtest::writeFile(kSrc + "/a.data", "data a");
    kwqtest::writeFile(kSrc + "/b.txt", "text b");
    kwqtest::writeFile(kSrc + "/P.GCODE", "G1 P");
    kwqtest::writeFile(kSrc + "/P.data", "data P");
    kwqtest::writeFile(kSrc + "/m/x.gcode", "G1 x");
    kwqtest::writeFile(kSrc + "/m/x.data", "data x");
    kwqtest::writeFile(kSrc + "/m/deep/y.txt", "text y");
}

QList<QFileInfo> selection(const QStringList &devPaths)
{
    QList<QFileInfo> list;
    for (const QString &p : devPaths)
        list << QFileInfo(kwqtest::path(p));
    return list;
}

QByteArray bytes(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 7) & 0xff);
    return b;
}

bool makeLink(const QString &targetDev, const QString &linkDev)
{
    QDir().mkpath(QFileInfo(kwqtest::path(linkDev)).absolutePath());
    return QFile::link(kwqtest::path(targetDev), kwqtest::path(linkDev));
}

ino_t inodeOf(const QString &devPath)
{
    struct stat st;
    if (::stat(QFile::encodeName(kwqtest::path(devPath)).constData(), &st) != 0)
        return 0;
    return st.st_ino;
}

QStringList listedNames(const QString &devDir)
{
    QList<QFileInfo> files;
    Utility::GetFilesFromDirectory(kwqtest::path(devDir), files);
    QStringList names;
    const QString base = kwqtest::path(devDir) + QLatin1Char('/');
    for (const QFileInfo &f : files)
        names << f.absoluteFilePath().mid(base.size());
    return names;
}

} // namespace

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    // Names and display names
    void nameFunctions_data();
    void nameFunctions();
    void storageDisplayNames_data();
    void storageDisplayNames();

    // Listing and whole-file helpers
    void treeListingOrder();
    void treeListingSurvivesLinkCycle();
    void saveJsonReplacesFile();
    void saveJsonReportsShortWrite();
    void saveJsonFailureKeepsOldFile();
    void wholeFileHelpers();

    // Copy and move engine
    void copyFileBlockSizes_data();
    void copyFileBlockSizes();
    void copyFileNeverTruncatesItsSource_data();
    void copyFileNeverTruncatesItsSource();
    void copyFileFailuresLeaveNoTarget();
    void moveFileRenamesWithinFileSystem();
    void directoryCopyReportsFailedEntries();
    void directoryMoveStopsAtFailedEntry();
    void directoryMoveKeepsHiddenEntries();
    void copyMoveScenarios_data();
    void copyMoveScenarios();
    void linksNeverLeadOutOfTheStick_data();
    void linksNeverLeadOutOfTheStick();
    void targetThatIsALinkIsReplaced();
    void fullTargetFileSystem();

    // Identity, encoding and time
    void hexStrings();
    void fuseIdentity_data();
    void fuseIdentity();
    void uniqueAndTaskIds_data();
    void uniqueAndTaskIds();
    void timeStampIsUtc();
    void base64CompressedBuffers();
    void boundedUncompress_data();
    void boundedUncompress();
    void outsideNumbers_data();
    void outsideNumbers();
    void timeZoneShowStrings_data();
    void timeZoneShowStrings();
    void randomPassword();
    void zeroTail_data();
    void zeroTail();
    void indicators();
    void jogCommands_data();
    void jogCommands();
    void xorKey();
    void macAddress();
};

void TestUtility::init()
{
    setPlatformClock(nullptr);
    resetFolders();
}

void TestUtility::cleanupTestCase()
{
    setPlatformClock(nullptr);
}

// ---- Names and display names ----

void TestUtility::nameFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file: trailing separator unchanged") << "GetFileName" << "/media/sda1/" << "/media/sda1/";
    QTest::newRow("file: no separator") << "GetFileName" << "a.gcode" << "a.gcode";
    QTest::newRow("file: backslash") << "GetFileName" << "/x/dir\\b.gcode" << "b.gcode";
    QTest::newRow("file: normal") << "GetFileName" << "/home/root/m/a.gcode" << "a.gcode";
    QTest::newRow("dir: normal") << "GetDirName" << "/a/b.gcode" << "/a";
    QTest::newRow("dir: at root") << "GetDirName" << "/a.gcode" << "";
    QTest::newRow("dir: no separator") << "GetDirName" << "a.gcode" << "";
    QTest::newRow("dir: trailing separator") << "GetDirName" << "/a/b/" << "";
    QTest::newRow("dir: empty") << "GetDirName" << "" << "";
    QTest::newRow("stem: hidden") << "GetNameNoExtension" << ".hidden" << "";
    QTest::newRow("stem: no extension") << "GetNameNoExtension" << "noext" << "noext";
    QTest::newRow("stem: two dots") << "GetNameNoExtension" << "a.b.gcode" << "a.b";
    QTest::newRow("ext: two dots") << "GetNameExtension" << "a.b.gcode" << ".gcode";
    QTest::newRow("ext: none") << "GetNameExtension" << "noext" << "";
    QTest::newRow("data: dot in folder") << "getDataName" << "/x.y/model" << "/x.data";
    QTest::newRow("data: no dot") << "getDataName" << "model" << "model.data";
    QTest::newRow("data: gcode") << "getDataName" << "/m/part.gcode" << "/m/part.data";
}

void TestUtility::nameFunctions()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString got;
    if (function == QLatin1String("GetFileName"))
        got = Utility::GetFileName(input);
    else if (function == QLatin1String("GetDirName"))
        got = Utility::GetDirName(input);
    else if (function == QLatin1String("GetNameNoExtension"))
        got = Utility::GetNameNoExtension(input);
    else if (function == QLatin1String("GetNameExtension"))
        got = Utility::GetNameExtension(input);
    else
        got = Utility::getDataName(input);
    QCOMPARE(got, expected);
}

void TestUtility::storageDisplayNames_data()
{
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name sdz1") << false << "sdz1" << "USB-26";
    QTest::newRow("name sdb1") << false << "sdb1" << "USB-2";
    QTest::newRow("name upper letter") << false << "sdA1" << "sdA1";
    QTest::newRow("name second partition") << false << "sda2" << "sda2";
    QTest::newRow("name short") << false << "sda" << "sda";
    QTest::newRow("name sd card") << false << "mmcblk2p1" << "mmcblk2p1";
    QTest::newRow("dir local") << true << "/home/root/m/a.gcode" << "Local/m/a.gcode";
    QTest::newRow("dir sd card") << true << "/media/mmcblk2p1/models/a.gcode" << "SD Card/models/a.gcode";
    QTest::newRow("dir usb") << true << "/media/sda1" << "USB-1";
    QTest::newRow("dir usb subfolder") << true << "/media/sdb1/models" << "USB-2/models";
    QTest::newRow("dir usb no partition") << true << "/media/sda" << "/media/sda";
    QTest::newRow("dir other") << true << "/tmp/x" << "/tmp/x";
}

void TestUtility::storageDisplayNames()
{
    QFETCH(bool, isDir);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    if (!isDir) {
        QCOMPARE(Utility::ChangeSystemName(input), expected);
        return;
    }
    QCOMPARE(Utility::ChangeSystemDir(input), expected);
    // Paths as the programs hold them under a root read the same.
    const QString hostPath = kwqtest::path(input);
    QCOMPARE(Utility::ChangeSystemDir(hostPath), expected == input ? hostPath : expected);
}

// ---- Listing and whole-file helpers ----

void TestUtility::treeListingOrder()
{
    kwqtest::writeFile(kSrc + "/b.txt", "b");
    kwqtest::writeFile(kSrc + "/a.txt", "a");
    kwqtest::writeFile(kSrc + "/z/inner.txt", "i");
    kwqtest::writeFile(kSrc + "/z/y/deep.txt", "d");
    kwqtest::writeFile(kSrc + "/c/c.txt", "c");
    kwqtest::writeFile(kSrc + "/.hidden", "h");
    kwqtest::writeFile(kSrc + "/.hdir/f.txt", "h");
    QCOMPARE(listedNames(kSrc), (QStringList{"c", "c/c.txt", "z", "z/y", "z/y/deep.txt", "z/inner.txt", "a.txt",
                                             "b.txt"}));

    QList<QFileInfo> files;
    Utility::GetFilesFromDirectory(kwqtest::path(kSrc + "/a.txt"), files);
    Utility::GetFilesFromDirectory(kwqtest::path(kSrc + "/missing"), files);
    QVERIFY(files.isEmpty());
}

void TestUtility::treeListingSurvivesLinkCycle()
{
    kwqtest::writeFile(kSrc + "/d/f.txt", "f");
    QVERIFY(makeLink(kSrc, kSrc + "/d/up"));
    const QStringList names = listedNames(kSrc);
    QVERIFY(names.contains("d/f.txt"));
    QVERIFY(names.contains("d/up"));
    QVERIFY(names.size() < 10);
}

void TestUtility::saveJsonReplacesFile()
{
    const QString file = kwqtest::path(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/config/test.cfg"), QByteArray(5000, 'x'));
    const ino_t before = inodeOf(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    QJsonObject obj{{"version", 1}, {"printer_name", "Kelvo"}};
    QVERIFY(Utility::SaveJsonFile(obj, file));
    const QByteArray text = kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    QCOMPARE(QJsonDocument::fromJson(text).object(), obj);
    QVERIFY(text.contains("\n    \"version\": 1"));
    // Replaced by rename, not rewritten in place.
    QVERIFY(inodeOf(QStringLiteral("/opt/Kelvo3D/config/test.cfg")) != before);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter("test.cfg"),
             QStringList{"test.cfg"});
}

void TestUtility::saveJsonFailureKeepsOldFile()
{
    QVERIFY(!Utility::SaveJsonFile(QJsonObject{{"a", 1}}, kwqtest::path("/opt/Kelvo3D/nodir/x.cfg")));
    // A folder in the way of the file: the write fails and the folder stays.
    QDir().mkpath(kwqtest::path(kDst + "/busy.cfg"));
    QVERIFY(!Utility::SaveJsonFile(QJsonObject{{"a", 1}}, kwqtest::path(kDst + "/busy.cfg")));
    QVERIFY(QFileInfo(kwqtest::path(kDst + "/busy.cfg")).isDir());
}

void TestUtility::wholeFileHelpers()
{
    kwqtest::writeFile(kSrc + "/r.bin", bytes(5000));
    kwqtest::writeFile(kSrc + "/empty", QByteArray());
    QVERIFY(Utility::TestFileReadable(kwqtest::path(kSrc + "/r.bin")));
    QVERIFY(!Utility::TestFileReadable(kwqtest::path(kSrc + "/missing")));

    QByteArray buffer("keep");
    QCOMPARE(Utility::GetResourceBuffer(buffer, kwqtest::path(kSrc + "/r.bin")), qint64(5000));
    QCOMPARE(buffer, bytes(5000));
    buffer = "keep";
    QCOMPARE(Utility::GetResourceBuffer(buffer, kwqtest::path(kSrc + "/empty")), qint64(0));
    QCOMPARE(buffer, QByteArray("keep"));
    QCOMPARE(Utility::GetResourceBuffer(buffer, kwqtest::path(kSrc + "/missing")), qint64(0));
    QCOMPARE(buffer, QByteArray("keep"));
}

// ---- Copy and move engine ----

void TestUtility::copyFileBlockSizes_data()
{
    QTest::addColumn<int>("size");
    for (int size : {0, 1, 4095, 4096, 4097, 3 * 4096 + 17})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestUtility::copyFileBlockSizes()
{
    QFETCH(int, size);
    kwqtest::writeFile(kSrc + "/f.bin", bytes(size));
    kwqtest::writeFile(kDst + "/f.bin", "old longer content that must go");
    kwqtest::clearToolCalls(QStringLiteral("/bin/./sync"));
    QVERIFY(Utility::CopyFile(kwqtest::path(kSrc + "/f.bin"), kwqtest::path(kDst + "/f.bin")));
    QCOMPARE(kwqtest::readFile(kDst + "/f.bin"), bytes(size));
    QCOMPARE(kwqtest::readFile(kSrc + "/f.bin"), bytes(size));
    QVERIFY(!kwqtest::toolCalls(QStringLiteral("/bin/./sync")).isEmpty());
}

void TestUtility::copyFileNeverTruncatesItsSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("same text") << "same";
    QTest::newRow("other spelling") << "spelling";
    QTest::newRow("symbolic link to the source") << "symlink";
    QTest::newRow("link to the source's folder") << "dirlink";
    QTest::newRow("hard link") << "hardlink";
}

void TestUtility::copyFileNeverTruncatesItsSource()
{
    QFETCH(QString, kind);
    const QString src = kSrc + "/a.gcode";
    kwqtest::writeFile(src, bytes(9000));
    QString dst = kwqtest::path(src);
    if (kind == QLatin1String("spelling")) {
        dst = kwqtest::path(kSrc + "/../src/./a.gcode");
    } else if (kind == QLatin1String("symlink")) {
        QVERIFY(makeLink(src, kDst + "/a.gcode"));
        dst = kwqtest::path(kDst + "/a.gcode");
    } else if (kind == QLatin1String("dirlink")) {
        QVERIFY(makeLink(kSrc, kDst + "/view"));
        dst = kwqtest::path(kDst + "/view/a.gcode");
    } else if (kind == QLatin1String("hardlink")) {
        QCOMPARE(::link(QFile::encodeName(kwqtest::path(src)).constData(),
                        QFile::encodeName(kwqtest::path(kDst + "/a.gcode")).constData()),
                 0);
        dst = kwqtest::path(kDst + "/a.gcode");
    }
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy file is the same"));
    QVERIFY(!Utility::CopyFile(kwqtest::path(src), dst));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] move file is the same"));
    QVERIFY(!Utility::MoveFile(kwqtest::path(src), dst));
    QCOMPARE(kwqtest::readFile(src), bytes(9000));
}

void TestUtility::copyFileFailuresLeaveNoTarget()
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy file not exist"));
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/missing"), kwqtest::path(kDst + "/x")));
    QVERIFY(!QFile::exists(kwqtest::path(kDst + "/x")));

    kwqtest::writeFile(kSrc + "/a.txt", "a");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] copy file: can not write file");
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/a.txt"), kwqtest::path(kDst + "/no/such/dir/x")));

    // An unreadable source (a folder): the created target is removed again.
    QDir().mkpath(kwqtest::path(kSrc + "/folder"));
    QTest::ignoreMessage(QtDebugMsg, "[Utility] copy file: remove target file");
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/folder"), kwqtest::path(kDst + "/x")));
    QVERIFY(!QFile::exists(kwqtest::path(kDst + "/x")));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] move file not exist"));
    QVERIFY(!Utility::MoveFile(kwqtest::path(kSrc + "/missing"), kwqtest::path(kDst + "/x")));
}

void TestUtility::moveFileRenamesWithinFileSystem()
{
    kwqtest::writeFile(kSrc + "/a.gcode", "G1 a");
    kwqtest::writeFile(kDst + "/a.gcode", "old");
    const ino_t inode = inodeOf(kSrc + "/a.gcode");
    QVERIFY(Utility::MoveFile(kwqtest::path(kSrc + "/a.gcode"), kwqtest::path(kDst + "/a.gcode")));
    QCOMPARE(kwqtest::readFile(kDst + "/a.gcode"), QByteArray("G1 a"));
    QCOMPARE(inodeOf(kDst + "/a.gcode"), inode);
    QVERIFY(!QFile::exists(kwqtest::path(kSrc + "/a.gcode")));

    // A link as source: its content moves, the link goes, its target stays.
    kwqtest::writeFile(QStringLiteral("/home/root/real.gcode"), "real");
    QVERIFY(makeLink(QStringLiteral("/home/root/real.gcode"), kSrc + "/link.gcode"));
    QVERIFY(Utility::MoveFile(kwqtest::path(kSrc + "/link.gcode"), kwqtest::path(kDst + "/link.gcode")));
    QVERIFY(!QFileInfo(kwqtest::path(kDst + "/link.gcode")).isSymLink());
    QCOMPARE(kwqtest::readFile(kDst + "/link.gcode"), QByteArray("real"));
    QVERIFY(!QFileInfo(kwqtest::path(kSrc + "/link.gcode")).isSymLink());
    QCOMPARE(kwqtest::readFile(QStringLiteral("/home/root/real.gcode")), QByteArray("real"));
}

void TestUtility::directoryCopyReportsFailedEntries()
{
    writeSourceTree();
    // A folder where the copy of m/x.gcode must go makes that entry fail.
    QDir().mkpath(kwqtest::path(kDst + "/m/x.gcode"));
    QVERIFY(!Utility::CopyDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    // The other entries were still copied.
    QCOMPARE(kwqtest::readFile(kDst + "/m/x.data"), QByteArray("data x"));
    QCOMPARE(kwqtest::readFile(kDst + "/m/deep/y.txt"), QByteArray("text y"));

    QVERIFY(Utility::CopyDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m2")));
    QCOMPARE(snapshot(kDst + "/m2"), snapshot(kSrc + "/m"));
    // A file as source goes into an existing folder under its own name.
    QVERIFY(Utility::CopyDirectory(kwqtest::path(kSrc + "/b.txt"), kwqtest::path(kDst)));
    QCOMPARE(kwqtest::readFile(kDst + "/b.txt"), QByteArray("text b"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy dir is the same"));
    QVERIFY(!Utility::CopyDirectory(kwqtest::path(kSrc), kwqtest::path(kSrc + "/")));
}

void TestUtility::directoryMoveStopsAtFailedEntry()
{
    writeSourceTree();
    kwqtest::writeFile(kDst + "/m/keep.txt", "keep");
    QDir().mkpath(kwqtest::path(kDst + "/m/x.data"));
    QVERIFY(!Utility::MoveDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    // Listing order: deep, deep/y.txt, x.data (fails) - x.gcode stays.
    QCOMPARE(kwqtest::readFile(kDst + "/m/deep/y.txt"), QByteArray("text y"));
    QCOMPARE(kwqtest::readFile(kSrc + "/m/x.data"), QByteArray("data x"));
    QCOMPARE(kwqtest::readFile(kSrc + "/m/x.gcode"), QByteArray("G1 x"));

    // A single file whose move fails is reported as failed (it goes into
    // the existing folder dst/b.txt, where a folder of its name is in the way).
    QDir().mkpath(kwqtest::path(kDst + "/b.txt/b.txt"));
    QVERIFY(!Utility::MoveDirectory(kwqtest::path(kSrc + "/b.txt"), kwqtest::path(kDst + "/b.txt")));
    QCOMPARE(kwqtest::readFile(kSrc + "/b.txt"), QByteArray("text b"));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] move dir not exist"));
    QVERIFY(!Utility::MoveDirectory(kwqtest::path(kSrc + "/none"), kwqtest::path(kDst + "/none")));
}

void TestUtility::directoryMoveKeepsHiddenEntries()
{
    writeSourceTree();
    kwqtest::writeFile(kSrc + "/m/.thumb", "hidden");
    const FileMap before = snapshot(kSrc + "/m");

    // New target: the whole tree moves, hidden entries included.
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    QCOMPARE(snapshot(kDst + "/m"), before);
    QVERIFY(!QFileInfo::exists(kwqtest::path(kSrc + "/m")));

    // Into an existing folder: visible entries move, the hidden one stays
    // in its folder instead of being deleted with it.
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kDst + "/m"), kwqtest::path(kSrc + "/n")));
    QDir().mkpath(kwqtest::path(kDst + "/m2"));
    kwqtest::writeFile(kSrc + "/n/.thumb", "hidden");
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kSrc + "/n"), kwqtest::path(kDst + "/m2")));
    QCOMPARE(kwqtest::readFile(kDst + "/m2/x.gcode"), QByteArray("G1 x"));
    QCOMPARE(kwqtest::readFile(kDst + "/m2/deep/y.txt"), QByteArray("text y"));
    QCOMPARE(snapshot(kSrc + "/n"), (FileMap{{".thumb", "hidden"}}));
    QVERIFY(!QFileInfo::exists(kwqtest::path(kSrc + "/n/deep")));
}

void TestUtility::copyMoveScenarios_data()
{
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<QStringList>("selected"); // relative to src (or "dst:" / "/abs")
    QTest::addColumn<QString>("target");       // relative to /home/root
    QTest::addColumn<FileMap>("existing");     // written into dst first; "-> x" makes a link to src/x
    QTest::addColumn<bool>("result");
    QTest::addColumn<FileMap>("dstAfter");     // whole dst content afterwards
    QTest::addColumn<QStringList>("srcGone");  // source files that must be gone

    const FileMap none;
    QTest::newRow("copy carries companion")
        << true << QStringList{"a.gcode"} << "dst" << none << true
        << FileMap{{"a.gcode", "G1 a"}, {"a.data", "data a"}} << QStringList{};
    QTest::newRow("copy companion of upper-case suffix")
        << true << QStringList{"P.GCODE"} << "dst" << none << true
        << FileMap{{"P.GCODE", "G1 P"}, {"P.data", "data P"}} << QStringList{};
    QTest::newRow("copy collision becomes 1-")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"a.data", "old data"}} << true
        << FileMap{{"a.gcode", "old"}, {"a.data", "old data"}, {"1-a.gcode", "G1 a"}, {"1-a.data", "data a"}}
        << QStringList{};
    QTest::newRow("copy second collision becomes 2-")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"1-a.gcode", "old1"}} << true
        << FileMap{{"a.gcode", "old"}, {"1-a.gcode", "old1"}, {"2-a.gcode", "G1 a"}, {"2-a.data", "data a"}}
        << QStringList{};
    QTest::newRow("copy never overwrites a stray companion")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"1-a.data", "stray"}} << true
        << FileMap{{"a.gcode", "old"}, {"1-a.data", "stray"}, {"2-a.gcode", "G1 a"}, {"2-a.data", "data a"}}
        << QStringList{};
    QTest::newRow("copy folder with collision")
        << true << QStringList{"m"} << "dst" << FileMap{{"m/old.txt", "o"}} << true
        << FileMap{{"m/old.txt", "o"}, {"1-m/x.gcode", "G1 x"}, {"1-m/x.data", "data x"}, {"1-m/deep/y.txt", "text y"}}
        << QStringList{};
    QTest::newRow("copy beside a link to the source")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "-> a.gcode"}} << true
        << FileMap{{"a.gcode", "-> a.gcode"}, {"1-a.gcode", "G1 a"}, {"1-a.data", "data a"}} << QStringList{};
    QTest::newRow("copy: a failed first entry fails the selection")
        << true << QStringList{"gone.gcode", "b.txt"} << "dst" << none << false
        << FileMap{{"b.txt", "text b"}} << QStringList{};
    QTest::newRow("move carries companion")
        << false << QStringList{"a.gcode", "b.txt"} << "dst" << FileMap{{"b.txt", "old"}} << true
        << FileMap{{"a.gcode", "G1 a"}, {"a.data", "data a"}, {"b.txt", "text b"}}
        << QStringList{"a.gcode", "a.data", "b.txt"};
    QTest::newRow("move folder merges")
        << false << QStringList{"m"} << "dst" << FileMap{{"m/old.txt", "o"}, {"m/x.gcode", "old x"}} << true
        << FileMap{{"m/old.txt", "o"}, {"m/x.gcode", "G1 x"}, {"m/x.data", "data x"}, {"m/deep/y.txt", "text y"}}
        << QStringList{"m"};
    QTest::newRow("move refused into the same folder")
        << false << QStringList{"b.txt", "a.gcode"} << "src" << none << false << none << QStringList{};
    QTest::newRow("move refused into the folder itself")
        << false << QStringList{"b.txt", "m"} << "src/m" << none << false << none << QStringList{};
    QTest::newRow("move refused into a sub folder")
        << false << QStringList{"m"} << "src/m/deep" << none << false << none << QStringList{};
    QTest::newRow("move into a sibling sharing the name's start")
        << false << QStringList{"m"} << "src/mx" << none << true << none << QStringList{"m"};
    QTest::newRow("move onto a link to the source fails and keeps it")
        << false << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "-> a.gcode"}} << false
        << FileMap{{"a.gcode", "-> a.gcode"}} << QStringList{};
    QTest::newRow("move stops at the first failed entry")
        << false << QStringList{"b.txt", "a.gcode"} << "dst" << FileMap{{"b.txt/in", "folder in the way"}} << false
        << FileMap{{"b.txt/in", "folder in the way"}} << QStringList{};
    QTest::newRow("empty selection") << true << QStringList{} << "dst" << none << false << none << QStringList{};
}

void TestUtility::copyMoveScenarios()
{
    QFETCH(bool, copyMode);
    QFETCH(QStringList, selected);
    QFETCH(QString, target);
    QFETCH(FileMap, existing);
    QFETCH(bool, result);
    QFETCH(FileMap, dstAfter);
    QFETCH(QStringList, srcGone);

    writeSourceTree();
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        if (it.value().startsWith("-> "))
            QVERIFY(makeLink(kSrc + "/" + QString::fromUtf8(it.value().mid(3)), kDst + "/" + it.key()));
        else
            QVERIFY(kwqtest::writeFile(kDst + "/" + it.key(), it.value()));
    }
    QDir().mkpath(kwqtest::path("/home/root/" + target));
    const FileMap srcBefore = snapshot(kSrc);
    QStringList paths;
    for (const QString &s : selected)
        paths << kSrc + "/" + s;
    QList<QFileInfo> list = selection(paths);

    QCOMPARE(Utility::CopyMoveFiles(list, copyMode, kwqtest::path("/home/root/" + target)), result);

    QCOMPARE(snapshot(kDst), dstAfter);
    const FileMap srcAfter = snapshot(kSrc);
    for (auto it = srcBefore.cbegin(); it != srcBefore.cend(); ++it) {
        const bool gone = std::any_of(srcGone.cbegin(), srcGone.cend(), [&](const QString &g) {
            return it.key() == g || it.key().startsWith(g + "/");
        });
        if (gone)
            QVERIFY2(!srcAfter.contains(it.key()), qPrintable(it.key()));
        else
            QVERIFY2(srcAfter.value(it.key()) == it.value(), qPrintable(it.key())); // untouched
    }
    if (QTest::currentDataTag() == QLatin1String("move into a sibling sharing the name's start"))
        QCOMPARE(snapshot(kSrc + "/mx"),
                 (FileMap{{"m/x.gcode", "G1 x"}, {"m/x.data", "data x"}, {"m/deep/y.txt", "text y"}}));
}

namespace {

const QString kStick = QStringLiteral("/media/sdb1");
const QString kOutside = QStringLiteral("/opt/Kelvo3D/outside");

// A stick that can hold links (ext4, NTFS): a folder of models with links
// to files and folders outside the storage, as a hand-made stick may have.
void writeStickWithLinks()
{
    for (const QString &d : {kStick, kOutside, kDst})
        QDir(kwqtest::path(d)).removeRecursively();
    QDir().mkpath(kwqtest::path(kDst));
    kwqtest::writeFile(kOutside + "/printer.cfg", "secret");
    kwqtest::writeFile(kOutside + "/keys/key", "k");
    kwqtest::writeFile(kStick + "/models/a.gcode", "G1 a");
    kwqtest::writeFile(kStick + "/models/a.data", "data a");
    kwqtest::writeFile(kStick + "/models/b.gcode", "G1 b");
    kwqtest::writeFile(kStick + "/models/sub/c.gcode", "G1 c");
    makeLink(kOutside + "/printer.cfg", kStick + "/models/b.data");
    makeLink(kOutside + "/printer.cfg", kStick + "/models/pw.gcode");
    makeLink(kOutside, kStick + "/models/cfg");
}

} // namespace

// Links in a tree are neither followed nor carried out: nothing outside the
// stick is copied in, nothing outside it is removed, and a target that is a
// link to outside is replaced, never written through.
void TestUtility::linksNeverLeadOutOfTheStick_data()
{
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<QStringList>("selected"); // relative to the stick's models folder
    QTest::addColumn<FileMap>("existing");     // made in dst first; "-> x" links to the outside path x
    QTest::addColumn<bool>("result");
    QTest::addColumn<FileMap>("dstAfter");
    QTest::addColumn<FileMap>("stickAfter");

    const FileMap stick{{"models/a.gcode", "G1 a"}, {"models/a.data", "data a"}, {"models/b.gcode", "G1 b"},
                        {"models/sub/c.gcode", "G1 c"}, {"models/b.data", "-> printer.cfg"},
                        {"models/pw.gcode", "-> printer.cfg"}};
    const FileMap linksOnly{{"models/b.data", "-> printer.cfg"}, {"models/pw.gcode", "-> printer.cfg"}};
    const FileMap copiedTree{{"models/a.gcode", "G1 a"}, {"models/a.data", "data a"}, {"models/b.gcode", "G1 b"},
                             {"models/sub/c.gcode", "G1 c"}};
    FileMap merged = copiedTree;
    merged.insert("models/old.txt", "old");
    FileMap withoutB = stick;
    withoutB.remove("models/b.gcode");

    QTest::newRow("copy a folder holding links")
        << true << QStringList{"."} << FileMap() << true << copiedTree << stick;
    QTest::newRow("move a folder holding links into an existing folder")
        << false << QStringList{"."} << FileMap{{"models/old.txt", "old"}} << true << merged << linksOnly;
    QTest::newRow("copy a selected link") << true << QStringList{"pw.gcode"} << FileMap() << false << FileMap()
                                          << stick;
    QTest::newRow("move a selected folder link") << false << QStringList{"cfg"} << FileMap() << false << FileMap()
                                                 << stick;
    QTest::newRow("copy leaves a companion that is a link")
        << true << QStringList{"b.gcode"} << FileMap() << true << FileMap{{"b.gcode", "G1 b"}} << stick;
    QTest::newRow("move leaves a companion that is a link")
        << false << QStringList{"b.gcode"} << FileMap() << true << FileMap{{"b.gcode", "G1 b"}} << withoutB;
    QTest::newRow("move onto a name that links out")
        << false << QStringList{"a.gcode"} << FileMap{{"a.gcode", "-> /printer.cfg"}} << true
        << FileMap{{"a.gcode", "G1 a"}, {"a.data", "data a"}} << FileMap{};
    QTest::newRow("move a folder onto a folder link out")
        << false << QStringList{"sub"} << FileMap{{"sub", "-> "}} << true << FileMap{{"sub/c.gcode", "G1 c"}}
        << FileMap{};
}

void TestUtility::linksNeverLeadOutOfTheStick()
{
    QFETCH(bool, copyMode);
    QFETCH(QStringList, selected);
    QFETCH(FileMap, existing);
    QFETCH(bool, result);
    QFETCH(FileMap, dstAfter);
    QFETCH(FileMap, stickAfter);

    writeStickWithLinks();
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        if (it.value().startsWith("-> "))
            QVERIFY(makeLink(kOutside + QString::fromUtf8(it.value().mid(3)), kDst + "/" + it.key()));
        else
            QVERIFY(kwqtest::writeFile(kDst + "/" + it.key(), it.value()));
    }
    const FileMap outside = snapshot(kOutside);
    const FileMap stickBefore = snapshot(kStick);
    QStringList paths;
    for (const QString &name : selected)
        paths << (name == QLatin1String(".") ? kStick + "/models" : kStick + "/models/" + name);
    QList<QFileInfo> list = selection(paths);

    QCOMPARE(Utility::CopyMoveFiles(list, copyMode, kwqtest::path(kDst)), result);
    QCOMPARE(snapshot(kOutside), outside);
    QCOMPARE(snapshot(kDst), dstAfter);
    if (stickAfter.isEmpty()) {
        // What was moved left the stick; the rest stayed.
        const FileMap after = snapshot(kStick);
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QCOMPARE(it.value(), stickBefore.value(it.key()));
    } else {
        QCOMPARE(snapshot(kStick), stickAfter);
    }
}

// The single-file primitives: a target that is a link, to an outside file
// or to nothing, becomes a plain file; the outside file is not touched.
void TestUtility::targetThatIsALinkIsReplaced()
{
    writeStickWithLinks();
    const QString src = kwqtest::path(kStick + "/models/a.gcode");
    QVERIFY(makeLink(kOutside + "/printer.cfg", kDst + "/copy.gcode"));
    QVERIFY(makeLink(kOutside + "/printer.cfg", kDst + "/moved.gcode"));
    QVERIFY(makeLink(kOutside + "/made-through-a-dangling-link", kDst + "/dangling.gcode"));
    QVERIFY(makeLink(kOutside, kDst + "/folder"));

    QVERIFY(Utility::CopyFile(src, kwqtest::path(kDst + "/copy.gcode")));
    QVERIFY(Utility::CopyFile(src, kwqtest::path(kDst + "/dangling.gcode")));
    QVERIFY(Utility::CopyDirectory(kwqtest::path(kStick + "/models/b.gcode"), kwqtest::path(kDst + "/folder")));
    QVERIFY(Utility::MoveFile(src, kwqtest::path(kDst + "/moved.gcode")));
    QCOMPARE(snapshot(kDst), (FileMap{{"copy.gcode", "G1 a"}, {"dangling.gcode", "G1 a"}, {"folder", "G1 b"},
                                      {"moved.gcode", "G1 a"}}));
    QCOMPARE(snapshot(kOutside), (FileMap{{"printer.cfg", "secret"}, {"keys/key", "k"}}));
}

void TestUtility::fullTargetFileSystem()
{
    if (::geteuid() != 0)
        QSKIP("needs root to mount a small tmpfs");
    const QString dev = QStringLiteral("/media/sda1");
    const QString mountPoint = kwqtest::path(dev);
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=64k,mode=0755") != 0)
        QSKIP("cannot mount a tmpfs here");
    auto unmount = qScopeGuard([mountPoint] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });

    kwqtest::writeFile(kSrc + "/big.gcode", bytes(200 * 1024));
    kwqtest::writeFile(kSrc + "/big.data", "data");
    kwqtest::writeFile(dev + "/settings.cfg", "{\"old\": true}\n");
    const FileMap before = snapshot(dev);

    // Copy and move onto the full medium fail and leave no partial file.
    QList<QFileInfo> list = selection({kSrc + "/big.gcode"});
    QVERIFY(!Utility::CopyMoveFiles(list, true, mountPoint));
    QCOMPARE(snapshot(dev), before);
    QVERIFY(!Utility::CopyMoveFiles(list, false, mountPoint));
    QCOMPARE(snapshot(dev), before);
    QCOMPARE(kwqtest::readFile(kSrc + "/big.gcode"), bytes(200 * 1024));
    QCOMPARE(kwqtest::readFile(kSrc + "/big.data"), QByteArray("data"));

    // A settings file that no longer fits keeps its old content whole.
    QJsonObject big{{"blob", QString(100 * 1024, QLatin1Char('z'))}};
    QVERIFY(!Utility::SaveJsonFile(big, mountPoint + "/settings.cfg"));
    QCOMPARE(snapshot(dev), before);

    // A move across file systems copies and then deletes the source.
    kwqtest::writeFile(kSrc + "/small.gcode", "G1 small");
    list = selection({kSrc + "/small.gcode"});
    QVERIFY(Utility::CopyMoveFiles(list, false, mountPoint));
    QCOMPARE(kwqtest::readFile(dev + "/small.gcode"), QByteArray("G1 small"));
    QVERIFY(!QFile::exists(kwqtest::path(kSrc + "/small.gcode")));
}

// ---- Identity, encoding and time ----

void TestUtility::hexStrings()
{
    QCOMPARE(Utility::ConvertValueToHexString(ushort(0)), QStringLiteral("0000"));
    QCOMPARE(Utility::ConvertValueToHexString(ushort(0x00AB)), QStringLiteral("00AB"));
    QCOMPARE(Utility::ConvertValueToHexString(int(26)), QStringLiteral("0000001A"));
    QCOMPARE(Utility::ConvertValueToHexString(int(-2)), QStringLiteral("FFFFFFFE"));
    QCOMPARE(Utility::ConvertValueToHexString(qint64(-1)), QString(16, QLatin1Char('F')));
    QCOMPARE(Utility::ConvertValueToHexString(qint64(0x123456789AB)), QStringLiteral("00000123456789AB"));
    // Taken in the value's own zone, without conversion.
    const QDateTime t(QDate(2018, 3, 5), QTime(14, 7, 9, 250), Qt::OffsetFromUTC, 8 * 3600);
    QCOMPARE(Utility::ConvertValueToHexString(t),
             QStringLiteral("000007E2" "00000003" "00000005" "0000000E" "00000007" "00000009" "000000FA"));
}

void TestUtility::fuseIdentity_data()
{
    QTest::addColumn<QByteArray>("cfg0"); // "-" for a missing file
    QTest::addColumn<QByteArray>("cfg1");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("number");

    QTest::newRow("both words") << QByteArray("0x12345678\n") << QByteArray("0x9abcdef0\n")
                                << "123456789abcdef0-9abcdef0" << Q_UINT64_C(0x123456789ABCDEF0);
    QTest::newRow("short word, no CFG1") << QByteArray("0x1\n") << QByteArray("-") << "0000000100000000-00000000"
                                         << Q_UINT64_C(0x100000000);
    QTest::newRow("no fuses") << QByteArray("-") << QByteArray("-") << "0000000000000000-00000000" << quint64(0);
    QTest::newRow("upper case kept") << QByteArray("0xABCDEF01") << QByteArray("0x00000002")
                                     << "ABCDEF0100000002-00000002" << Q_UINT64_C(0xABCDEF0100000002);
    QTest::newRow("long word cut at 16") << QByteArray("0x123456789") << QByteArray("0x1")
                                         << "1234567890000000-00000001" << Q_UINT64_C(0x1234567890000000);
}

void TestUtility::fuseIdentity()
{
    QFETCH(QByteArray, cfg0);
    QFETCH(QByteArray, cfg1);
    QFETCH(QString, text);
    QFETCH(quint64, number);
    const QString f0 = QStringLiteral("/sys/fsl_otp/HW_OCOTP_CFG0");
    const QString f1 = QStringLiteral("/sys/fsl_otp/HW_OCOTP_CFG1");
    QFile::remove(kwqtest::path(f0));
    QFile::remove(kwqtest::path(f1));
    if (cfg0 != "-")
        kwqtest::writeFile(f0, cfg0);
    if (cfg1 != "-")
        kwqtest::writeFile(f1, cfg1);
    quint64 result = 42;
    QCOMPARE(Utility::GetOCOTPValue(result), text);
    QCOMPARE(result, number);
}

void TestUtility::uniqueAndTaskIds_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("id");
    QTest::newRow("sign 300") << 300 << "7e203050e07090fa2d";
    QTest::newRow("sign 0") << 0 << "7e203050e07090fa00";
    QTest::newRow("sign 255 wraps") << 255 << "7e203050e07090fa00";
    QTest::newRow("negative sign") << -5 << "7e203050e07090fa-5";
    QTest::newRow("negative sign, two digits") << -300 << "7e203050e07090fa-2d";
}

void TestUtility::uniqueAndTaskIds()
{
    QFETCH(int, sign);
    QFETCH(QString, id);
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9, 250)); });
    QCOMPARE(Utility::GenerateUniqueID(sign), id);
    QCOMPARE(Utility::GenerateTaskID(sign, "00:1a:2b:3c:4d:5e", "aa:bb:cc:dd:ee:ff"),
             "00:1a:2b:3c:4d:5e_aa:bb:cc:dd:ee:ff_" + id);
    QCOMPARE(Utility::GenerateTaskID(sign, QString(), QString()), "__" + id);
    // Year 4096 and more wrap into three digits.
    setPlatformClock([] { return QDateTime(QDate(4097, 12, 31), QTime(23, 59, 59, 999)); });
    QCOMPARE(Utility::GenerateUniqueID(1), QStringLiteral("0010c1f173b3b3e701"));
}

void TestUtility::timeStampIsUtc()
{
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600); });
    QCOMPARE(Utility::GetCurrentTimeStamp(), qint64(1520255229));
    setPlatformClock([] { return QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 999), Qt::UTC); });
    QCOMPARE(Utility::GetCurrentTimeStamp(), qint64(1));
}

void TestUtility::base64CompressedBuffers()
{
    QByteArray out;
    Utility::GetBase64CompressedBuffer(QByteArray(), out, true);
    QCOMPARE(out, '[' + qCompress(QByteArray()).toBase64(QByteArray::Base64UrlEncoding) + ']');

    // URL-safe alphabet, padding kept, and back again with or without brackets.
    const QByteArray record = bytes(3000) + QByteArray(500, 'r');
    for (bool quote : {false, true}) {
        Utility::GetBase64CompressedBuffer(record, out, quote);
        QVERIFY(!out.contains('+') && !out.contains('/'));
        QCOMPARE(out, (quote ? "[" : "") + qCompress(record).toBase64(QByteArray::Base64UrlEncoding)
                          + (quote ? "]" : ""));
        QByteArray back("stale");
        Utility::ParseFromBase64CompressedBuffer(out, back);
        QCOMPARE(back, record);
    }
    QByteArray back("stale");
    Utility::ParseFromBase64CompressedBuffer("!!not base64 of anything!!", back);
    QVERIFY(back.isEmpty());
}

// Compressed buffers from files and peers: the declared size is never an
// allocation, and only a stream of exactly that size is accepted.
void TestUtility::boundedUncompress_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("decoded"); // by the 16 MiB decoder of records

    const QByteArray record = bytes(3000);
    auto withHeader = [](QByteArray data, quint32 size) {
        for (int i = 0; i < 4; ++i)
            data[i] = char(size >> (24 - 8 * i));
        return data;
    };
    const int ok = int(UncompressResult::Ok);
    const int damaged = int(UncompressResult::Damaged);
    const int tooLarge = int(UncompressResult::TooLarge);
    const QByteArray none;
    QTest::newRow("qCompress output") << qCompress(record) << 4096 << ok << record << record;
    QTest::newRow("exactly the cap") << qCompress(record) << 3000 << ok << record << record;
    QTest::newRow("empty input") << qCompress(QByteArray()) << 16 << ok << none << none;
    QTest::newRow("one byte over the cap") << qCompress(record) << 2999 << tooLarge << none << record;
    // A 9-byte history record that declares 548 MB.
    QTest::newRow("9 bytes declaring 548 MB") << QByteArray("\x20\xAA\xAA\xAA\x78\x9C\x03\x00\x00", 9)
                                              << 4096 << tooLarge << none << none;
    // A stream that goes on past what its header says (a zip bomb).
    QTest::newRow("stream longer than declared")
        << withHeader(qCompress(QByteArray(8 << 20, '\0')), 100) << 4096 << damaged << none << none;
    QTest::newRow("stream shorter than declared")
        << withHeader(qCompress(record), 3001) << 4096 << damaged << none << none;
    QTest::newRow("stream cut short") << qCompress(record).left(40) << 4096 << damaged << none << none;
    QTest::newRow("not a zlib stream") << QByteArray("\0\0\0\x05hello", 9) << 16 << damaged << none << none;
    QTest::newRow("no size header") << QByteArray("\0\0\0", 3) << 16 << int(UncompressResult::Truncated)
                                    << none << none;
}

void TestUtility::boundedUncompress()
{
    QFETCH(QByteArray, data);
    QFETCH(int, cap);
    QFETCH(int, result);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, decoded);

    QByteArray out("stale");
    {
        kwqtest::LargestAllocation watch;
        QCOMPARE(int(::boundedUncompress(data, cap, out)), result);
        QVERIFY2(watch.bytes() < 128 * 1024, qPrintable(QString::number(watch.bytes())));
    }
    QCOMPARE(out, plain);
    QVERIFY(QByteArray(uncompressResultText(UncompressResult(result))).size() > 1);

    // The decoder of the stores and messages takes the same route.
    const QByteArray text = data.toBase64(QByteArray::Base64UrlEncoding);
    QByteArray back("stale");
    kwqtest::LargestAllocation watch;
    Utility::ParseFromBase64CompressedBuffer(text, back);
    QVERIFY2(watch.bytes() < 128 * 1024 + 2 * size_t(text.size()), qPrintable(QString::number(watch.bytes())));
    QCOMPARE(back, decoded);
}

// Every double from a file or the board that becomes an integer goes
// through one conversion: toward zero, clamped, NaN as 0.
void TestUtility::outsideNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("as32");
    QTest::addColumn<qint64>("as64");

    const qint64 max32 = std::numeric_limits<qint32>::max();
    const qint64 min32 = std::numeric_limits<qint32>::min();
    const qint64 max64 = std::numeric_limits<qint64>::max();
    const qint64 min64 = std::numeric_limits<qint64>::min();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << qint64(0) << qint64(0);
    QTest::newRow("fractions toward zero") << 127.9 << qint64(127) << qint64(127);
    QTest::newRow("negative fraction") << -127.9 << qint64(-127) << qint64(-127);
    QTest::newRow("just below 2^31") << 2147483647.5 << max32 << qint64(2147483647);
    QTest::newRow("2^31") << 2147483648.0 << max32 << qint64(2147483648LL);
    QTest::newRow("-2^31") << -2147483648.0 << min32 << qint64(-2147483648LL);
    QTest::newRow("just past -2^31") << -2147483648.5 << min32 << qint64(-2147483648LL);
    QTest::newRow("2.5e12") << 2.5e12 << max32 << qint64(2500000000000LL);
    QTest::newRow("-2.5e12") << -2.5e12 << min32 << qint64(-2500000000000LL);
    QTest::newRow("1e20") << 1e20 << max32 << max64;
    QTest::newRow("2^63") << 9223372036854775808.0 << max32 << max64;
    QTest::newRow("-2^63") << -9223372036854775808.0 << min32 << min64;
    QTest::newRow("4e74") << 4e74 << max32 << max64;
    QTest::newRow("-4e74") << -4e74 << min32 << min64;
    QTest::newRow("inf") << inf << max32 << max64;
    QTest::newRow("-inf") << -inf << min32 << min64;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << qint64(0);
}

void TestUtility::outsideNumbers()
{
    QFETCH(double, value);
    QFETCH(qint64, as32);
    QFETCH(qint64, as64);
    QCOMPARE(qint64(clampToInteger<qint32>(value)), as32);
    QCOMPARE(clampToInteger<qint64>(value), as64);
    QCOMPARE(clampToInteger<quint8>(value), quint8(qBound<qint64>(0, as64, 255)));

    // Totals of such values stop at the bounds.
    const qint64 max64 = std::numeric_limits<qint64>::max();
    QCOMPARE(saturatingAdd<qint64>(max64 - 1, 5), max64);
    QCOMPARE(saturatingAdd<qint64>(-max64, -5), std::numeric_limits<qint64>::min());
    QCOMPARE(saturatingAdd<qint64>(as64, 0), as64);
    QCOMPARE(saturatingAdd<qint32>(qint32(as32), qint32(-1)), qint32(as32 == std::numeric_limits<qint32>::min() ? as32 : as32 - 1));
}

void TestUtility::timeZoneShowStrings_data()
{
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("region");
    QTest::newRow("two parts") << "America/New_York" << "New York, America" << "New York" << "America";
    QTest::newRow("middle dropped") << "America/Argentina/Buenos_Aires" << "Buenos Aires, America"
                                    << "Buenos Aires" << "America";
    QTest::newRow("one part") << "UTC" << "" << "" << "";
    QTest::newRow("sign kept") << "Etc/GMT+8" << "GMT+8, Etc" << "GMT+8" << "Etc";
    QTest::newRow("empty parts dropped") << "/Asia//Shanghai/" << "Shanghai, Asia" << "Shanghai" << "Asia";
}

void TestUtility::timeZoneShowStrings()
{
    QFETCH(QString, tz);
    QFETCH(QString, shown);
    QFETCH(QString, keyword);
    QFETCH(QString, region);
    QCOMPARE(Utility::ConvertToTimeZoneShowString(tz), shown);
    QString k = QStringLiteral("stale"), r = QStringLiteral("stale");
    QCOMPARE(Utility::ConvertToTimeZoneShowString(tz, k, r), shown);
    QCOMPARE(k, keyword);
    QCOMPARE(r, region);
}

void TestUtility::randomPassword()
{
    // Independent of the clock: a frozen clock still gives varied passwords.
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9)); });
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{6}$"));
    QSet<QString> seen;
    for (int i = 0; i < 64; ++i) {
        const QString pw = Utility::GetSimpleRandomPassword();
        QVERIFY2(form.match(pw).hasMatch(), qPrintable(pw));
        seen.insert(pw);
    }
    QVERIFY(seen.size() > 60);
}

void TestUtility::zeroTail_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0") << 1.0 << "1";
    QTest::newRow("2.5") << 2.5 << "2.5";
    QTest::newRow("2.05") << 2.05 << "2.05";
    QTest::newRow("10.0") << 10.0 << "10";
    QTest::newRow("1.2996") << 1.2996 << "1.3";
    QTest::newRow("0.0") << 0.0 << "0";
    QTest::newRow("99.999") << 99.999 << "99.999";
    QTest::newRow("3.10") << 3.10 << "3.1";
    QTest::newRow("just below a whole number") << 99.9996 << "100";
    QTest::newRow("negative") << -0.25 << "-0.25";
    QTest::newRow("tiny negative") << -0.0001 << "0";
    QTest::newRow("beyond int range") << 5e12 << "5000000000000";
}

void TestUtility::zeroTail()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Utility::GetStringWithoutZeroTail(value), text);
}

void TestUtility::indicators()
{
    const QList<QPair<float, float>> ratio = {{2.5f, 0}, {3.0f, 0}, {3.5f, 50}, {4.0f, 100}, {4.2f, 100}};
    for (const auto &r : ratio)
        QCOMPARE(Utility::BatteryVoltageToRatio(r.first), r.second);
    QCOMPARE(Utility::GetBatteryVoltage(3.9f, true), 3.9f);
    QCOMPARE(Utility::GetBatteryVoltage(3.9f, false), 3.9f - 0.22f);

    const QList<QPair<double, int>> wifi = {{-30, 4}, {-49.9, 4}, {-50, 3}, {-59, 3}, {-60, 2},
                                            {-69.9, 2}, {-70, 1}, {-95, 1}};
    for (const auto &w : wifi)
        QCOMPARE(Utility::GetWifiSignalIndicator(w.first), w.second);
}

void TestUtility::jogCommands_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<float>("dis");
    QTest::addColumn<float>("speed");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("x") << 'X' << 10.0f << 3000.0f << QByteArray("G1 X10.0 F3000.0\n");
    QTest::newRow("z negative") << 'Z' << -0.1f << 600.0f << QByteArray("G1 Z-0.1 F600.0\n");
    QTest::newRow("e rounded") << 'E' << 1.26f << 100.04f << QByteArray("G1 E1.3 F100.0\n");
}

void TestUtility::jogCommands()
{
    QFETCH(char, axis);
    QFETCH(float, dis);
    QFETCH(float, speed);
    QFETCH(QByteArray, line);
    QCOMPARE(Utility::GenerateJogCommand(axis, dis, speed), line);
}

void TestUtility::xorKey()
{
    unsigned char guid[16];
    for (int i = 0; i < 16; ++i)
        guid[i] = (unsigned char)(0xF0 + i);
    unsigned char key[32];
    Utility::GetXORKEY(key, guid, 0x01020304);
    const unsigned char sizeBytes[4] = {0x04, 0x03, 0x02, 0x01};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(int(key[2 * i]), (guid[i] + sizeBytes[(2 * i) % 4]) & 0xff);
        QCOMPARE(int(key[2 * i + 1]), (guid[15 - i] + sizeBytes[(2 * i + 1) % 4]) & 0xff);
    }
    QCOMPARE(int(key[0]), 0xF4);
    QCOMPARE(int(key[1]), 0x02); // 0xFF + 0x03 wraps
    Utility::GetXORKEY(key, guid, -1);
    QCOMPARE(int(key[0]), 0xEF);
}

void TestUtility::macAddress()
{
    QCOMPARE(Utility::GetMACAddress("lo"), QStringLiteral("00:00:00:00:00:00"));
    QVERIFY(Utility::GetMACAddress("kwqnosuch0").isEmpty());
    QVERIFY(Utility::GetMACAddress("a-name-longer-than-15").isEmpty());
    QVERIFY(Utility::GetMACAddress(nullptr).isEmpty());
}

// A write cut short by a file-size limit (as on a full medium) is reported
// as a failure and leaves the old file whole.
void TestUtility::saveJsonReportsShortWrite()
{
    const QString file = kwqtest::path(QStringLiteral("/tmp/short-write.cfg"));
    QVERIFY(Utility::SaveJsonFile(QJsonObject{{"old", 1}}, file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = Utility::SaveJsonFile(QJsonObject{{"blob", QString(5000, QLatin1Char('z'))}}, file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    const QStringList left = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("short-write.cfg")});
}

KWQ_TEST_MAIN(TestUtility)
#include "tst_utility.moc"

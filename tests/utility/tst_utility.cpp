// File and directory utilities, and the identity, encoding and time
// utilities (one test, TestUtility, declared in utilitytest.h). This file
// holds the fixture, the name and listing tests and the test's main; the
// copy and move engine is tested in tst_utility-copymove.cpp, identities,
// encodings and time in tst_utility-identity.cpp.

#include "utilitytest.h"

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

namespace utilitytest {

// Every file below a device folder, by relative path, with its content;
// links are shown as "-> target".
FileMap snapshot(const QString &devDir)
{
    FileMap map;
    const QString base = kwqtest::path(devDir);
    // QDir::System adds links whose target is gone, which Files alone leaves out. Folders are not
    // listed themselves, so an empty folder leaves no trace in the map. Without FollowSymlinks the
    // walk does not enter linked folders.
    QDirIterator it(base, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo info(p);
        const QString rel = p.mid(base.size() + 1);
        // Links are tested first, because reading one would show the content of its target. Only
        // the target's file name is kept, so expected maps need not know where the test root lies.
        if (info.isSymLink())
            map.insert(rel, "-> " + QFileInfo(info.symLinkTarget()).fileName().toUtf8());
        else
            map.insert(rel, kwqtest::readFile(devDir + QLatin1Char('/') + rel));
    }
    return map;
}

// Leaves both folders present and empty, whatever the previous test put into them.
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
    // The tree has .gcode files with a .data file of the same stem, one of them with an upper-case
    // extension, a plain text file, and a subfolder with a further level below it.
    kwqtest::writeFile(kSrc + "/a.gcode", "G1 a");
    kwqtest::writeFile(kSrc + "/a.data", "data a");
    kwqtest::writeFile(kSrc + "/b.txt", "text b");
    kwqtest::writeFile(kSrc + "/P.GCODE", "G1 P");
    kwqtest::writeFile(kSrc + "/P.data", "data P");
    kwqtest::writeFile(kSrc + "/m/x.gcode", "G1 x");
    kwqtest::writeFile(kSrc + "/m/x.data", "data x");
    kwqtest::writeFile(kSrc + "/m/deep/y.txt", "text y");
}

// Turns device paths into file infos under the test root, in the order given. Existence is not
// checked, so a missing path still gets an entry.
QList<QFileInfo> selection(const QStringList &devPaths)
{
    QList<QFileInfo> list;
    for (const QString &p : devPaths)
        list << QFileInfo(kwqtest::path(p));
    return list;
}

// Gives the same content for the same size, so a test can call it again for the expected value
// instead of keeping a copy.
QByteArray bytes(int size)
{
    QByteArray b(size, '\0');
    // i * 31 alone would repeat every 256 bytes; i / 7 shifts the pattern, so byte 0 is 0 but byte
    // 256 is 36. A block that is misplaced or written twice therefore shows up in a comparison.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 7) & 0xff);
    return b;
}

// Creates the folder for the link if needed, but not the target, so dangling links can be made.
// False means the link was not created, for instance because the name is taken.
bool makeLink(const QString &targetDev, const QString &linkDev)
{
    QDir().mkpath(QFileInfo(kwqtest::path(linkDev)).absolutePath());
    return QFile::link(kwqtest::path(targetDev), kwqtest::path(linkDev));
}

// Follows links, so a link reports the inode of its target. A path that cannot be examined gives
// 0, which also differs from a real inode; a test for "changed" should check separately that the
// file exists.
ino_t inodeOf(const QString &devPath)
{
    struct stat st;
    if (::stat(QFile::encodeName(kwqtest::path(devPath)).constData(), &st) != 0)
        return 0;
    return st.st_ino;
}

// Keeps the order of GetFilesFromDirectory, so tests can check the sequence as well as the set.
// absoluteFilePath does not resolve links, so entries reached through one keep the path they were
// found under.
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

} // namespace utilitytest

using namespace utilitytest;

// Runs before each test function and each data row. Dropping the clock here keeps a time fixed by
// one test from reaching the next.
void TestUtility::init()
{
    setPlatformClock(nullptr);
    resetFolders();
}

void TestUtility::cleanupTestCase()
{
    // No init() follows the last test, so its clock is dropped here.
    setPlatformClock(nullptr);
}

// ---- Names and display names ----

void TestUtility::nameFunctions_data()
{
    // The first column names the function to call, which lets five functions share one table.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // With nothing after the last separator the whole input comes back, not an empty name.
    QTest::newRow("file: trailing separator unchanged") << "GetFileName" << "/media/sda1/" << "/media/sda1/";
    QTest::newRow("file: no separator") << "GetFileName" << "a.gcode" << "a.gcode";
    QTest::newRow("file: backslash") << "GetFileName" << "/x/dir\\b.gcode" << "b.gcode";
    QTest::newRow("file: normal") << "GetFileName" << "/home/root/m/a.gcode" << "a.gcode";
    QTest::newRow("dir: normal") << "GetDirName" << "/a/b.gcode" << "/a";
    // A file directly under the root gives an empty folder, not "/", the same result as for a name
    // without a separator.
    QTest::newRow("dir: at root") << "GetDirName" << "/a.gcode" << "";
    QTest::newRow("dir: no separator") << "GetDirName" << "a.gcode" << "";
    QTest::newRow("dir: trailing separator") << "GetDirName" << "/a/b/" << "";
    QTest::newRow("dir: empty") << "GetDirName" << "" << "";
    // The stem ends at the last dot, which here is the first character, so nothing remains. By the
    // same rule "a.b.gcode" keeps "a.b".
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
    // The last else takes every name not listed above it, so a new function needs its own branch
    // or its rows would silently test getDataName.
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

    // The drive letter becomes its place in the alphabet, b as 2 and z as 26. Only a lower-case
    // letter followed by partition 1 is renamed; the rows below come back unchanged.
    QTest::newRow("name sdz1") << false << "sdz1" << "USB-26";
    QTest::newRow("name sdb1") << false << "sdb1" << "USB-2";
    QTest::newRow("name upper letter") << false << "sdA1" << "sdA1";
    QTest::newRow("name second partition") << false << "sda2" << "sda2";
    QTest::newRow("name short") << false << "sda" << "sda";
    QTest::newRow("name sd card") << false << "mmcblk2p1" << "mmcblk2p1";
    // Only the leading storage folder is replaced, and the rest of the path stays as it is.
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
    // When no display name applies, the path must come back whole, with the root still in front;
    // otherwise the root disappears along with the storage folder.
    QCOMPARE(Utility::ChangeSystemDir(hostPath), expected == input ? hostPath : expected);
}

// ---- Listing and whole-file helpers ----

void TestUtility::treeListingOrder()
{
    // The files are created out of order, so a sorted result must come from the listing itself.
    kwqtest::writeFile(kSrc + "/b.txt", "b");
    kwqtest::writeFile(kSrc + "/a.txt", "a");
    kwqtest::writeFile(kSrc + "/z/inner.txt", "i");
    kwqtest::writeFile(kSrc + "/z/y/deep.txt", "d");
    kwqtest::writeFile(kSrc + "/c/c.txt", "c");
    kwqtest::writeFile(kSrc + "/.hidden", "h");
    kwqtest::writeFile(kSrc + "/.hdir/f.txt", "h");
    // At each level folders come before files, both by name, and a folder is followed at once by
    // its content: "z", then "z/y" and what it holds, then "z/inner.txt". Hidden files and hidden
    // folders are left out.
    QCOMPARE(listedNames(kSrc), (QStringList{"c", "c/c.txt", "z", "z/y", "z/y/deep.txt", "z/inner.txt", "a.txt",
                                             "b.txt"}));

    QList<QFileInfo> files;
    // A plain file or a missing path as the start adds nothing to the list.
    Utility::GetFilesFromDirectory(kwqtest::path(kSrc + "/a.txt"), files);
    Utility::GetFilesFromDirectory(kwqtest::path(kSrc + "/missing"), files);
    QVERIFY(files.isEmpty());
}

void TestUtility::treeListingSurvivesLinkCycle()
{
    kwqtest::writeFile(kSrc + "/d/f.txt", "f");
    // The link leads back to the top folder, so a walk that follows it without a check would go on
    // through d/up/d/up.
    QVERIFY(makeLink(kSrc, kSrc + "/d/up"));
    const QStringList names = listedNames(kSrc);
    QVERIFY(names.contains("d/f.txt"));
    QVERIFY(names.contains("d/up"));
    // Without entering the link there are three entries: d, d/f.txt and d/up. The bound leaves
    // room for a little descent but not for an unchecked cycle.
    QVERIFY(names.size() < 10);
}

void TestUtility::saveJsonReplacesFile()
{
    const QString file = kwqtest::path(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    // The old content is much longer than the new JSON, so an overwrite without truncation would
    // leave x's behind and the parse below would fail.
    kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/config/test.cfg"), QByteArray(5000, 'x'));
    const ino_t before = inodeOf(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    QJsonObject obj{{"version", 1}, {"printer_name", "Kelvo"}};
    QVERIFY(Utility::SaveJsonFile(obj, file));
    const QByteArray text = kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/test.cfg"));
    QCOMPARE(QJsonDocument::fromJson(text).object(), obj);
    // The file is written in indented form, four spaces per level, and not as one compact line.
    QVERIFY(text.contains("\n    \"version\": 1"));
    // Replaced by rename, not rewritten in place.
    QVERIFY(inodeOf(QStringLiteral("/opt/Kelvo3D/config/test.cfg")) != before);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter("test.cfg"),
             QStringList{"test.cfg"});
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
    // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored the
    // write fails with an error instead, and that is the case under test.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; an unprivileged process could not raise the hard limit
    // again. 16 bytes are far fewer than the 5000-character blob needs.
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here. A failing QVERIFY returns from the function at once, which
    // would leave the limit and the ignored signal in force for later tests.
    const bool ok = Utility::SaveJsonFile(QJsonObject{{"blob", QString(5000, QLatin1Char('z'))}}, file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    const QStringList left = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    // The whole folder is compared, so this test needs it to hold nothing but its own file.
    QCOMPARE(left, QStringList{QStringLiteral("short-write.cfg")});
}

void TestUtility::saveJsonFailureKeepsOldFile()
{
    // A missing folder is not created on the way; the save reports failure.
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
    // An empty file gives the same outcome as a missing one: 0 is returned and the buffer keeps
    // its old content. A caller must look at the return value before using the buffer.
    QCOMPARE(Utility::GetResourceBuffer(buffer, kwqtest::path(kSrc + "/empty")), qint64(0));
    QCOMPARE(buffer, QByteArray("keep"));
    QCOMPARE(Utility::GetResourceBuffer(buffer, kwqtest::path(kSrc + "/missing")), qint64(0));
    QCOMPARE(buffer, QByteArray("keep"));
}

// Supplies the main for the whole of TestUtility, including the functions defined in other files;
// a second one there would clash when linking.
KWQ_TEST_MAIN(TestUtility)

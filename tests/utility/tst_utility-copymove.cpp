// The utility tests (utilitytest.h): the copy and move engine, links on a
// stick, and a full target file system.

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

using namespace utilitytest;

// ---- Copy and move engine ----

void TestUtility::copyFileBlockSizes_data()
{
    QTest::addColumn<int>("size");
    // Empty, one byte, then just below, at and just above 4096, and last 3 * 4096 + 17 = 12305,
    // which is three full blocks of that size and a short rest.
    for (int size : {0, 1, 4095, 4096, 4097, 3 * 4096 + 17})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

// The target already exists with 31 bytes. For sizes 0 and 1 the new content is shorter, so bytes
// left over from the old file would show in the comparison.
void TestUtility::copyFileBlockSizes()
{
    QFETCH(int, size);
    kwqtest::writeFile(kSrc + "/f.bin", bytes(size));
    kwqtest::writeFile(kDst + "/f.bin", "old longer content that must go");
    // Clears the recorded calls just before the copy, so that a sync found at the end can only
    // come from this CopyFile.
    kwqtest::clearToolCalls(QStringLiteral("/bin/./sync"));
    QVERIFY(Utility::CopyFile(kwqtest::path(kSrc + "/f.bin"), kwqtest::path(kDst + "/f.bin")));
    QCOMPARE(kwqtest::readFile(kDst + "/f.bin"), bytes(size));
    QCOMPARE(kwqtest::readFile(kSrc + "/f.bin"), bytes(size));
    // A successful copy has to call sync. Only the presence of a call is checked, not how often it
    // ran or what its arguments were.
    QVERIFY(!kwqtest::toolCalls(QStringLiteral("/bin/./sync")).isEmpty());
}

void TestUtility::copyFileNeverTruncatesItsSource_data()
{
    QTest::addColumn<QString>("kind");
    // This kind has no branch in the test: dst keeps its starting value, the very text of the
    // source path.
    QTest::newRow("same text") << "same";
    QTest::newRow("other spelling") << "spelling";
    QTest::newRow("symbolic link to the source") << "symlink";
    QTest::newRow("link to the source's folder") << "dirlink";
    QTest::newRow("hard link") << "hardlink";
}

// In each row src and dst name one and the same file. Opening dst for writing would empty the
// source before a byte was read, so both CopyFile and MoveFile have to refuse with false and leave
// all 9000 bytes in place.
void TestUtility::copyFileNeverTruncatesItsSource()
{
    QFETCH(QString, kind);
    const QString src = kSrc + "/a.gcode";
    kwqtest::writeFile(src, bytes(9000));
    QString dst = kwqtest::path(src);
    if (kind == QLatin1String("spelling")) {
        // The text differs but resolves to the same file, so comparing the two strings is not
        // enough to notice it.
        dst = kwqtest::path(kSrc + "/../src/./a.gcode");
    } else if (kind == QLatin1String("symlink")) {
        QVERIFY(makeLink(src, kDst + "/a.gcode"));
        dst = kwqtest::path(kDst + "/a.gcode");
    } else if (kind == QLatin1String("dirlink")) {
        // Here the link is the parent folder and the last part of dst is a regular file. Asking
        // whether dst itself is a link would say no; the whole path has to be resolved.
        QVERIFY(makeLink(kSrc, kDst + "/view"));
        dst = kwqtest::path(kDst + "/view/a.gcode");
    } else if (kind == QLatin1String("hardlink")) {
        // A hard link has no target to resolve: both names are equal entries for one inode. Only
        // the identity of the file, not its path, tells that they are the same.
        QCOMPARE(::link(QFile::encodeName(kwqtest::path(src)).constData(),
                        QFile::encodeName(kwqtest::path(kDst + "/a.gcode")).constData()),
                 0);
        dst = kwqtest::path(kDst + "/a.gcode");
    }
    // The expected message must be registered before the call that logs it. QtTest also fails the
    // test if the message never comes, so this pins the reason for the refusal and not just the
    // false result.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy file is the same"));
    QVERIFY(!Utility::CopyFile(kwqtest::path(src), dst));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] move file is the same"));
    QVERIFY(!Utility::MoveFile(kwqtest::path(src), dst));
    QCOMPARE(kwqtest::readFile(src), bytes(9000));
}

// Goes through the ways a copy can fail: missing source, missing target folder, a source that is
// no regular file, and a pipe as target. The name dst/x is used again and again, so each check
// relies on the earlier failures having left nothing there.
void TestUtility::copyFileFailuresLeaveNoTarget()
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy file not exist"));
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/missing"), kwqtest::path(kDst + "/x")));
    QVERIFY(!QFile::exists(kwqtest::path(kDst + "/x")));

    // This source is fine, so the next failure comes from the target alone: CopyFile does not make
    // the missing folders no/such/dir but reports that it cannot write.
    kwqtest::writeFile(kSrc + "/a.txt", "a");
    QTest::ignoreMessage(QtDebugMsg, "[Utility] copy file: can not write file");
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/a.txt"), kwqtest::path(kDst + "/no/such/dir/x")));

    // A source that is no regular file (a folder, a named pipe that would
    // block the copy for good): refused before a target is made.
    QDir().mkpath(kwqtest::path(kSrc + "/folder"));
    QVERIFY(::mkfifo(QFile::encodeName(kwqtest::path(kSrc + "/pipe")).constData(), 0644) == 0);
    for (const char *source : {"/folder", "/pipe"}) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy file: can not read file"));
        QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + source), kwqtest::path(kDst + "/x")));
        QVERIFY(!QFile::exists(kwqtest::path(kDst + "/x")));
    }
    // Nor is a pipe in the target's place written to.
    QVERIFY(::mkfifo(QFile::encodeName(kwqtest::path(kDst + "/pipe")).constData(), 0644) == 0);
    // Nothing reads from this pipe. A plain open for writing would wait for a reader, so a
    // regression here shows as a hanging test rather than a failed check.
    QTest::ignoreMessage(QtDebugMsg, "[Utility] copy file: can not write file");
    QVERIFY(!Utility::CopyFile(kwqtest::path(kSrc + "/a.txt"), kwqtest::path(kDst + "/pipe")));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] move file not exist"));
    QVERIFY(!Utility::MoveFile(kwqtest::path(kSrc + "/missing"), kwqtest::path(kDst + "/x")));
}

// Tells a rename from a copy by the inode number: a rename keeps it, while a new file written
// beside the still existing source would get another. The target exists beforehand, so the move
// must also replace old content.
void TestUtility::moveFileRenamesWithinFileSystem()
{
    kwqtest::writeFile(kSrc + "/a.gcode", "G1 a");
    kwqtest::writeFile(kDst + "/a.gcode", "old");
    // Must be read before the move, as the source name is gone afterwards.
    const ino_t inode = inodeOf(kSrc + "/a.gcode");
    QVERIFY(Utility::MoveFile(kwqtest::path(kSrc + "/a.gcode"), kwqtest::path(kDst + "/a.gcode")));
    QCOMPARE(kwqtest::readFile(kDst + "/a.gcode"), QByteArray("G1 a"));
    QCOMPARE(inodeOf(kDst + "/a.gcode"), inode);
    QVERIFY(!QFile::exists(kwqtest::path(kSrc + "/a.gcode")));

    // A link as source: its content moves, the link goes, its target stays.
    kwqtest::writeFile(QStringLiteral("/home/root/real.gcode"), "real");
    QVERIFY(makeLink(QStringLiteral("/home/root/real.gcode"), kSrc + "/link.gcode"));
    QVERIFY(Utility::MoveFile(kwqtest::path(kSrc + "/link.gcode"), kwqtest::path(kDst + "/link.gcode")));
    // A bare rename of the source would carry the link itself into dst. isSymLink looks at the
    // entry and not at what it points to, so that would be seen here.
    QVERIFY(!QFileInfo(kwqtest::path(kDst + "/link.gcode")).isSymLink());
    QCOMPARE(kwqtest::readFile(kDst + "/link.gcode"), QByteArray("real"));
    QVERIFY(!QFileInfo(kwqtest::path(kSrc + "/link.gcode")).isSymLink());
    QCOMPARE(kwqtest::readFile(QStringLiteral("/home/root/real.gcode")), QByteArray("real"));
}

// A copy goes on after a failed entry and reports the failure at the end, whereas MoveDirectory
// stops at once (see directoryMoveStopsAtFailedEntry).
void TestUtility::directoryCopyReportsFailedEntries()
{
    writeSourceTree();
    // A folder where the copy of m/x.gcode must go makes that entry fail.
    QDir().mkpath(kwqtest::path(kDst + "/m/x.gcode"));
    QVERIFY(!Utility::CopyDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    // The other entries were still copied.
    QCOMPARE(kwqtest::readFile(kDst + "/m/x.data"), QByteArray("data x"));
    QCOMPARE(kwqtest::readFile(kDst + "/m/deep/y.txt"), QByteArray("text y"));

    // The target m2 does not exist yet, so the copy has to make it and the two trees must match
    // exactly, with nothing merged in.
    QVERIFY(Utility::CopyDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m2")));
    QCOMPARE(snapshot(kDst + "/m2"), snapshot(kSrc + "/m"));
    // A file as source goes into an existing folder under its own name.
    QVERIFY(Utility::CopyDirectory(kwqtest::path(kSrc + "/b.txt"), kwqtest::path(kDst)));
    QCOMPARE(kwqtest::readFile(kDst + "/b.txt"), QByteArray("text b"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Utility\\] copy dir is the same"));
    // The two paths differ only by the trailing slash, which must not hide that source and target
    // are one folder.
    QVERIFY(!Utility::CopyDirectory(kwqtest::path(kSrc), kwqtest::path(kSrc + "/")));
}

// A move stops at the first failed entry, so what was not reached stays whole in the source. The
// folder dst/m exists beforehand, so the move has to merge entry by entry and can fail halfway.
void TestUtility::directoryMoveStopsAtFailedEntry()
{
    writeSourceTree();
    kwqtest::writeFile(kDst + "/m/keep.txt", "keep");
    // A folder named like the file x.data blocks that one entry.
    QDir().mkpath(kwqtest::path(kDst + "/m/x.data"));
    QVERIFY(!Utility::MoveDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    // Listing order: deep, deep/y.txt, x.data (fails) - x.gcode stays.
    QCOMPARE(kwqtest::readFile(kDst + "/m/deep/y.txt"), QByteArray("text y"));
    // The entry that failed must still have its source: it may be removed only once its content
    // has arrived.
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
    // Taken before the move, since src/m no longer exists when the trees are compared.
    const FileMap before = snapshot(kSrc + "/m");

    // New target: the whole tree moves, hidden entries included.
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kSrc + "/m"), kwqtest::path(kDst + "/m")));
    QCOMPARE(snapshot(kDst + "/m"), before);
    QVERIFY(!QFileInfo::exists(kwqtest::path(kSrc + "/m")));

    // Into an existing folder: visible entries move, the hidden one stays
    // in its folder instead of being deleted with it.
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kDst + "/m"), kwqtest::path(kSrc + "/n")));
    // The target must exist before the call, otherwise the whole tree would move as in the first
    // part, hidden file included.
    QDir().mkpath(kwqtest::path(kDst + "/m2"));
    kwqtest::writeFile(kSrc + "/n/.thumb", "hidden");
    QVERIFY(Utility::MoveDirectory(kwqtest::path(kSrc + "/n"), kwqtest::path(kDst + "/m2")));
    QCOMPARE(kwqtest::readFile(kDst + "/m2/x.gcode"), QByteArray("G1 x"));
    QCOMPARE(kwqtest::readFile(kDst + "/m2/deep/y.txt"), QByteArray("text y"));
    QCOMPARE(snapshot(kSrc + "/n"), (FileMap{{".thumb", "hidden"}}));
    // The map above lists files with their content, so an emptied folder left behind would not
    // show in it and needs its own check.
    QVERIFY(!QFileInfo::exists(kwqtest::path(kSrc + "/n/deep")));
}

// Each row is one call of CopyMoveFiles. The rows fix how the modes differ: a copy never
// overwrites but takes a numbered name and goes on after a failure; a move overwrites files,
// merges folders and stops at the first failure.
void TestUtility::copyMoveScenarios_data()
{
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<QStringList>("selected"); // relative to src (or "dst:" / "/abs")
    QTest::addColumn<QString>("target");       // relative to /home/root
    QTest::addColumn<FileMap>("existing");     // written into dst first; "-> x" makes a link to src/x
    QTest::addColumn<bool>("result");
    QTest::addColumn<FileMap>("dstAfter");     // whole dst content afterwards
    // A folder name here covers everything below it: "m" also stands for m/deep/y.txt.
    QTest::addColumn<QStringList>("srcGone");  // source files that must be gone

    const FileMap none;
    QTest::newRow("copy carries companion")
        << true << QStringList{"a.gcode"} << "dst" << none << true
        << FileMap{{"a.gcode", "G1 a"}, {"a.data", "data a"}} << QStringList{};
    // The suffix is matched without regard to case: P.GCODE still finds its companion P.data.
    QTest::newRow("copy companion of upper-case suffix")
        << true << QStringList{"P.GCODE"} << "dst" << none << true
        << FileMap{{"P.GCODE", "G1 P"}, {"P.data", "data P"}} << QStringList{};
    // File and companion get the same prefix, so that the pair still shares one base name after
    // the copy.
    QTest::newRow("copy collision becomes 1-")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"a.data", "old data"}} << true
        << FileMap{{"a.gcode", "old"}, {"a.data", "old data"}, {"1-a.gcode", "G1 a"}, {"1-a.data", "data a"}}
        << QStringList{};
    QTest::newRow("copy second collision becomes 2-")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"1-a.gcode", "old1"}} << true
        << FileMap{{"a.gcode", "old"}, {"1-a.gcode", "old1"}, {"2-a.gcode", "G1 a"}, {"2-a.data", "data a"}}
        << QStringList{};
    // A number must be free for both names. 1-a.gcode is free but 1-a.data is taken, so 1- is
    // passed over and the pair becomes 2-a.gcode and 2-a.data.
    QTest::newRow("copy never overwrites a stray companion")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "old"}, {"1-a.data", "stray"}} << true
        << FileMap{{"a.gcode", "old"}, {"1-a.data", "stray"}, {"2-a.gcode", "G1 a"}, {"2-a.data", "data a"}}
        << QStringList{};
    // A copied folder is not merged into one of the same name: it lands whole in 1-m, its inner
    // names unchanged. The move row further down merges instead.
    QTest::newRow("copy folder with collision")
        << true << QStringList{"m"} << "dst" << FileMap{{"m/old.txt", "o"}} << true
        << FileMap{{"m/old.txt", "o"}, {"1-m/x.gcode", "G1 x"}, {"1-m/x.data", "data x"}, {"1-m/deep/y.txt", "text y"}}
        << QStringList{};
    // The link counts as a taken name. Copying onto it would mean copying the file onto itself, so
    // the pair goes to 1-.
    QTest::newRow("copy beside a link to the source")
        << true << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "-> a.gcode"}} << true
        << FileMap{{"a.gcode", "-> a.gcode"}, {"1-a.gcode", "G1 a"}, {"1-a.data", "data a"}} << QStringList{};
    // gone.gcode does not exist. b.txt is still copied, but its success must not hide the earlier
    // failure in the result.
    QTest::newRow("copy: a failed first entry fails the selection")
        << true << QStringList{"gone.gcode", "b.txt"} << "dst" << none << false
        << FileMap{{"b.txt", "text b"}} << QStringList{};
    // The existing dst/b.txt is overwritten, not kept beside a 1-b.txt as in copy mode.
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
    // b.txt comes first and could be moved into src/m by itself. It has to stay, so the whole
    // selection must be checked before the first entry is moved.
    QTest::newRow("move refused into the folder itself")
        << false << QStringList{"b.txt", "m"} << "src/m" << none << false << none << QStringList{};
    QTest::newRow("move refused into a sub folder")
        << false << QStringList{"m"} << "src/m/deep" << none << false << none << QStringList{};
    // The path src/mx starts with the text src/m without lying inside it. A prefix test without
    // the separator would refuse this move. Nothing reaches dst, so the test checks the landing
    // place separately.
    QTest::newRow("move into a sibling sharing the name's start")
        << false << QStringList{"m"} << "src/mx" << none << true << none << QStringList{"m"};
    // If the source were removed here, the link in dst would point to nothing and the content
    // would be lost.
    QTest::newRow("move onto a link to the source fails and keeps it")
        << false << QStringList{"a.gcode"} << "dst" << FileMap{{"a.gcode", "-> a.gcode"}} << false
        << FileMap{{"a.gcode", "-> a.gcode"}} << QStringList{};
    // The file b.txt/in makes b.txt a folder in dst, so the first entry fails. a.gcode comes after
    // it and must be left alone.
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
    // The target folder has to exist for rows such as src/mx, and it is made before srcBefore is
    // taken so that the snapshot describes the state right before the call.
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
        // A name matches itself or what lies below it. The added slash keeps "m" from also
        // matching something like mx/x.gcode.
        const bool gone = std::any_of(srcGone.cbegin(), srcGone.cend(), [&](const QString &g) {
            return it.key() == g || it.key().startsWith(g + "/");
        });
        if (gone)
            QVERIFY2(!srcAfter.contains(it.key()), qPrintable(it.key()));
        else
            QVERIFY2(srcAfter.value(it.key()) == it.value(), qPrintable(it.key())); // untouched
    }
    // The loop above looks only at files that were in src before, so files newly arrived in src/mx
    // would go unnoticed. The tag is compared as text: renaming the row means changing it here
    // too.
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
    // Starts each row from empty folders, so that files and links of an earlier row cannot get
    // into the snapshots, which are compared whole.
    for (const QString &d : {kStick, kOutside, kDst})
        QDir(kwqtest::path(d)).removeRecursively();
    // dst must exist even when a row puts nothing into it; the other two folders come back with
    // the files written below.
    QDir().mkpath(kwqtest::path(kDst));
    kwqtest::writeFile(kOutside + "/printer.cfg", "secret");
    kwqtest::writeFile(kOutside + "/keys/key", "k");
    kwqtest::writeFile(kStick + "/models/a.gcode", "G1 a");
    kwqtest::writeFile(kStick + "/models/a.data", "data a");
    kwqtest::writeFile(kStick + "/models/b.gcode", "G1 b");
    kwqtest::writeFile(kStick + "/models/sub/c.gcode", "G1 c");
    // By its name this link is the companion of b.gcode, so it tests that companions are held to
    // the same rule as selected entries.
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

    // The folder link models/cfg is made on the stick but has no entry here: these maps hold files
    // and links to files. A link is given by the name of its target without the path.
    const FileMap stick{{"models/a.gcode", "G1 a"}, {"models/a.data", "data a"}, {"models/b.gcode", "G1 b"},
                        {"models/sub/c.gcode", "G1 c"}, {"models/b.data", "-> printer.cfg"},
                        {"models/pw.gcode", "-> printer.cfg"}};
    // What remains after moving the whole folder: the real files have left, the links are not
    // carried along and keep their folder alive.
    const FileMap linksOnly{{"models/b.data", "-> printer.cfg"}, {"models/pw.gcode", "-> printer.cfg"}};
    const FileMap copiedTree{{"models/a.gcode", "G1 a"}, {"models/a.data", "data a"}, {"models/b.gcode", "G1 b"},
                             {"models/sub/c.gcode", "G1 c"}};
    FileMap merged = copiedTree;
    merged.insert("models/old.txt", "old");
    FileMap withoutB = stick;
    withoutB.remove("models/b.gcode");

    // The dot stands for the models folder itself. Links met inside a tree are skipped without
    // making the result false.
    QTest::newRow("copy a folder holding links")
        << true << QStringList{"."} << FileMap() << true << copiedTree << stick;
    QTest::newRow("move a folder holding links into an existing folder")
        << false << QStringList{"."} << FileMap{{"models/old.txt", "old"}} << true << merged << linksOnly;
    // A link that was selected itself is a failure, unlike one met inside a folder, since nothing
    // could be done for that selection.
    QTest::newRow("copy a selected link") << true << QStringList{"pw.gcode"} << FileMap() << false << FileMap()
                                          << stick;
    QTest::newRow("move a selected folder link") << false << QStringList{"cfg"} << FileMap() << false << FileMap()
                                                 << stick;
    QTest::newRow("copy leaves a companion that is a link")
        << true << QStringList{"b.gcode"} << FileMap() << true << FileMap{{"b.gcode", "G1 b"}} << stick;
    // b.gcode moves and counts as a success although its companion stays behind on the stick.
    QTest::newRow("move leaves a companion that is a link")
        << false << QStringList{"b.gcode"} << FileMap() << true << FileMap{{"b.gcode", "G1 b"}} << withoutB;
    // The empty last map does not mean an empty stick; it selects the looser check at the end of
    // the test.
    QTest::newRow("move onto a name that links out")
        << false << QStringList{"a.gcode"} << FileMap{{"a.gcode", "-> /printer.cfg"}} << true
        << FileMap{{"a.gcode", "G1 a"}, {"a.data", "data a"}} << FileMap{};
    // Nothing follows the arrow, so dst/sub links to the outside folder itself. It must become a
    // real folder; merging through it would put c.gcode outside.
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
        // The rest of the value is appended straight to kOutside, so it brings its own slash: "->
        // /printer.cfg" gives kOutside/printer.cfg and "-> " gives kOutside.
        if (it.value().startsWith("-> "))
            QVERIFY(makeLink(kOutside + QString::fromUtf8(it.value().mid(3)), kDst + "/" + it.key()));
        else
            QVERIFY(kwqtest::writeFile(kDst + "/" + it.key(), it.value()));
    }
    // Taken before the call and compared in every row, whatever the result: files added, changed
    // or removed outside would show.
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
        // A name that was not on the stick before gives an empty value here, so a new file with
        // content fails the check.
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
    // The target of this link does not exist. Opening the link for writing would create it
    // outside, which the last snapshot would show.
    QVERIFY(makeLink(kOutside + "/made-through-a-dangling-link", kDst + "/dangling.gcode"));
    QVERIFY(makeLink(kOutside, kDst + "/folder"));

    QVERIFY(Utility::CopyFile(src, kwqtest::path(kDst + "/copy.gcode")));
    QVERIFY(Utility::CopyFile(src, kwqtest::path(kDst + "/dangling.gcode")));
    // With a real folder as target the file would go inside under its own name. A link to a folder
    // is not entered but replaced, so "folder" ends up as a plain file holding b.gcode's content.
    QVERIFY(Utility::CopyDirectory(kwqtest::path(kStick + "/models/b.gcode"), kwqtest::path(kDst + "/folder")));
    // The move comes last because it takes away a.gcode, which the two CopyFile calls above still
    // read.
    QVERIFY(Utility::MoveFile(src, kwqtest::path(kDst + "/moved.gcode")));
    QCOMPARE(snapshot(kDst), (FileMap{{"copy.gcode", "G1 a"}, {"dangling.gcode", "G1 a"}, {"folder", "G1 b"},
                                      {"moved.gcode", "G1 a"}}));
    QCOMPARE(snapshot(kOutside), (FileMap{{"printer.cfg", "secret"}, {"keys/key", "k"}}));
}

// Uses a tiny tmpfs as a medium that really runs full. It is also a file system of its own, so a
// move onto it cannot be a rename and has to copy first and delete afterwards.
void TestUtility::fullTargetFileSystem()
{
    if (::geteuid() != 0)
        KWQ_SKIP_MACHINE("needs root to mount a small tmpfs");
    const QString dev = QStringLiteral("/media/sda1");
    const QString mountPoint = kwqtest::path(dev);
    QDir().mkpath(mountPoint);
    // 64k is 65536 bytes: room for the small files, but not for big.gcode with 200 * 1024 = 204800
    // bytes.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=64k,mode=0755") != 0)
        KWQ_SKIP_MACHINE("cannot mount a tmpfs here");
    // Set up only once the mount has succeeded. It also runs when a failed check returns early,
    // and MNT_DETACH takes the mount away even if something on it is still in use.
    auto unmount = qScopeGuard([mountPoint] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });

    kwqtest::writeFile(kSrc + "/big.gcode", bytes(200 * 1024));
    kwqtest::writeFile(kSrc + "/big.data", "data");
    kwqtest::writeFile(dev + "/settings.cfg", "{\"old\": true}\n");
    const FileMap before = snapshot(dev);

    // Copy and move onto the full medium fail and leave no partial file.
    QList<QFileInfo> list = selection({kSrc + "/big.gcode"});
    QVERIFY(!Utility::CopyMoveFiles(list, true, mountPoint));
    // big.data has only 4 bytes and would fit by itself, so the equal snapshot also proves that no
    // companion is left behind without its file.
    QCOMPARE(snapshot(dev), before);
    QVERIFY(!Utility::CopyMoveFiles(list, false, mountPoint));
    QCOMPARE(snapshot(dev), before);
    // The failed move must not have deleted anything: the source may go only after its copy is
    // complete.
    QCOMPARE(kwqtest::readFile(kSrc + "/big.gcode"), bytes(200 * 1024));
    QCOMPARE(kwqtest::readFile(kSrc + "/big.data"), QByteArray("data"));

    // A settings file that no longer fits keeps its old content whole.
    QJsonObject big{{"blob", QString(100 * 1024, QLatin1Char('z'))}};
    // The blob alone is 102400 bytes and cannot fit. For the old content to survive, the existing
    // file must not be emptied before the new content is fully written.
    QVERIFY(!Utility::SaveJsonFile(big, mountPoint + "/settings.cfg"));
    QCOMPARE(snapshot(dev), before);

    // A move across file systems copies and then deletes the source.
    kwqtest::writeFile(kSrc + "/small.gcode", "G1 small");
    list = selection({kSrc + "/small.gcode"});
    // The same mount accepts a file that fits, which shows that the failures above came from the
    // lack of space.
    QVERIFY(Utility::CopyMoveFiles(list, false, mountPoint));
    QCOMPARE(kwqtest::readFile(dev + "/small.gcode"), QByteArray("G1 small"));
    QVERIFY(!QFile::exists(kwqtest::path(kSrc + "/small.gcode")));
}


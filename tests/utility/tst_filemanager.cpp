// The paged file browser: order, filter, paging, the USB media root and the
// walk between the root and its folders.

#include "filemanager.h"
#include "kwqplatform.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Set a file's or folder's modification time to base + offset seconds.
void setMTime(const QString &hostPath, int offset)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = 1600000000 + offset;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    QVERIFY2(::utimensat(AT_FDCWD, QFile::encodeName(hostPath).constData(), times, 0) == 0,
             qPrintable(hostPath));
}

QStringList names(const QList<QFileInfo> &list)
{
    QStringList out;
    for (const QFileInfo &i : list)
        out << i.fileName();
    return out;
}

QStringList pageNames(const FileManager &fm)
{
    QList<QFileInfo> page;
    fm.getCurrentPageList(page);
    return names(page);
}

} // namespace

class TestFileManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ordersFoldersFirstNewestFirst();
    void pagesWrapAtBothEnds();
    void emptyFolderHasNoPages();
    void refreshKeepsPageWithinRange();
    void filterListsPrintAndFirmwareFiles();
    void usbRootListsOnlyFilledPartitions();
    void walkNeverGoesAboveRoot();
    void linksOutOfTheRootAreNotEntered();
    void missingRootGivesEmptyList();

private:
    // Folder of this test case, as the device names it.
    QString m_dir;
    QString host(const QString &rel) const { return kwqtest::path(m_dir + rel); }
    void makeFile(const QString &rel, int mtime);
    void makeFolder(const QString &rel, int mtime);
};

void TestFileManager::init()
{
    m_dir = QStringLiteral("/home/root/") + QTest::currentTestFunction();
    QDir(kwqtest::path(m_dir)).removeRecursively();
    QVERIFY(QDir().mkpath(kwqtest::path(m_dir)));
}

void TestFileManager::makeFile(const QString &rel, int mtime)
{
    QVERIFY(kwqtest::writeFile(m_dir + rel, "G28\n"));
    setMTime(host(rel), mtime);
}

void TestFileManager::makeFolder(const QString &rel, int mtime)
{
    QVERIFY(QDir().mkpath(host(rel)));
    setMTime(host(rel), mtime);
}

// Fixture: 13 entries, two folders and eleven print files, each with its own
// modification time, so the expected order is fixed.
void TestFileManager::ordersFoldersFirstNewestFirst()
{
    makeFolder("/old-folder", 1);
    makeFolder("/new-folder", 50);
    for (int i = 0; i < 11; ++i)
        makeFile(QStringLiteral("/f%1.gcode").arg(i), 10 + (i * 7) % 11);  // distinct times
    FileManager fm;
    fm.makeRoot(m_dir, false);
    QCOMPARE(fm.getFullFileList().size(), 13);
    QStringList expected{"new-folder", "old-folder"};
    // Times 10 + (i*7)%11, newest first.
    QMap<int, QString> byTime;
    for (int i = 0; i < 11; ++i)
        byTime.insert(10 + (i * 7) % 11, QStringLiteral("f%1.gcode").arg(i));
    for (auto it = byTime.end(); it != byTime.begin();)
        expected << *(--it);
    QCOMPARE(names(fm.getFullFileList()), expected);
    QCOMPARE(fm.getRootPath(), kwqtest::path(m_dir));
    QCOMPARE(fm.getName(), QStringLiteral("ordersFoldersFirstNewestFirst"));
    QVERIFY(fm.isInternalStorage());
    QVERIFY(!fm.isUSBStorage());
}

void TestFileManager::pagesWrapAtBothEnds()
{
    for (int i = 0; i < 13; ++i)
        makeFile(QStringLiteral("/p%1.gcode").arg(i, 2, 10, QChar('0')), 100 - i);
    FileManager fm;
    fm.makeRoot(m_dir, false);
    QCOMPARE(fm.getFileNumInPage(), 6);
    QCOMPARE(fm.getPages(), 3);
    QCOMPARE(fm.getCurrentIndex(), 0);
    QCOMPARE(fm.getCurrentItemNumInPage(), 6);
    QCOMPARE(pageNames(fm).first(), QStringLiteral("p00.gcode"));

    fm.prevPage();
    QCOMPARE(fm.getCurrentIndex(), 2);
    QCOMPARE(fm.getCurrentItemNumInPage(), 1);
    QCOMPARE(pageNames(fm), QStringList{"p12.gcode"});
    fm.nextPage();
    QCOMPARE(fm.getCurrentIndex(), 0);
    fm.nextPage();
    QCOMPARE(fm.getCurrentIndex(), 1);
    QCOMPARE(pageNames(fm),
             (QStringList{"p06.gcode", "p07.gcode", "p08.gcode", "p09.gcode", "p10.gcode", "p11.gcode"}));

    // A page size change takes effect at the next rebuild, which starts on page 0.
    fm.setFileNumInPage(5);
    QCOMPARE(fm.getPages(), 3);
    fm.refresh();
    QCOMPARE(fm.getPages(), 3);
    QCOMPARE(fm.getCurrentIndex(), 1);
    fm.setFileNumInPage(0);
    QCOMPARE(fm.getFileNumInPage(), 1);
}

void TestFileManager::emptyFolderHasNoPages()
{
    FileManager fm;
    fm.makeRoot(m_dir, false);
    QCOMPARE(fm.getPages(), 0);
    QCOMPARE(fm.getCurrentIndex(), 0);
    fm.nextPage();
    QCOMPARE(fm.getCurrentIndex(), 0);
    fm.prevPage();
    QCOMPARE(fm.getCurrentIndex(), 0);
    QCOMPARE(fm.getCurrentItemNumInPage(), 0);
    QList<QFileInfo> page{QFileInfo("stale")};
    fm.getCurrentPageList(page);
    QVERIFY(page.isEmpty());
}

void TestFileManager::refreshKeepsPageWithinRange()
{
    for (int i = 0; i < 13; ++i)
        makeFile(QStringLiteral("/r%1.gcode").arg(i, 2, 10, QChar('0')), 100 - i);
    FileManager fm;
    fm.makeRoot(m_dir, false);
    fm.prevPage();
    QCOMPARE(fm.getCurrentIndex(), 2);
    // Still 3 pages: the page stays.
    fm.refresh();
    QCOMPARE(fm.getCurrentIndex(), 2);
    for (int i = 7; i < 13; ++i)
        QVERIFY(QFile::remove(host(QStringLiteral("/r%1.gcode").arg(i, 2, 10, QChar('0')))));
    fm.refresh();
    QCOMPARE(fm.getPages(), 2);
    QCOMPARE(fm.getCurrentIndex(), 1);
    QCOMPARE(pageNames(fm), QStringList{"r06.gcode"});
    for (int i = 0; i < 7; ++i)
        QVERIFY(QFile::remove(host(QStringLiteral("/r%1.gcode").arg(i, 2, 10, QChar('0')))));
    fm.refresh();
    QCOMPARE(fm.getPages(), 0);
    QCOMPARE(fm.getCurrentIndex(), 0);
}

void TestFileManager::filterListsPrintAndFirmwareFiles()
{
    makeFile("/a.GCODE", 5);
    makeFile("/fw.firm", 4);
    makeFile("/notes.txt", 3);
    makeFile("/a.data", 2);
    makeFile("/.hidden.gcode", 1);
    makeFolder("/models", 1);
    makeFolder("/.cache", 1);
    FileManager fm;
    fm.makeRoot(m_dir, false);
    QCOMPARE(names(fm.getFullFileList()), (QStringList{"models", "a.GCODE", "fw.firm"}));
    fm.setEnableFilter(false);
    fm.refresh();
    QCOMPARE(names(fm.getFullFileList()), (QStringList{"models", "a.GCODE", "fw.firm", "notes.txt", "a.data"}));
}

void TestFileManager::usbRootListsOnlyFilledPartitions()
{
    makeFile("/sda1/part.gcode", 1);
    makeFolder("/sda1/sub-empty", 1);
    makeFolder("/sda1/cdrom", 1);
    makeFolder("/sdb1", 2);                 // empty partition
    makeFile("/sdc1/.only-hidden", 1);      // hidden entries do not count
    makeFile("/cdrom/disc.gcode", 3);       // not an "sd" folder
    makeFile("/SDD1/x.gcode", 4);           // letter case counts
    makeFile("/loose.gcode", 5);            // files are still listed
    FileManager fm;
    fm.makeRoot(m_dir + "/", true);
    QCOMPARE(fm.getRootPath(), kwqtest::path(m_dir));
    QCOMPARE(names(fm.getFullFileList()), (QStringList{"sda1", "loose.gcode"}));

    // Below the USB root every folder is listed again.
    fm.cdDir(0);
    QCOMPARE(fm.getName(), QStringLiteral("sda1"));
    QCOMPARE(fm.getFullFileList().size(), 3);

    // The same tree rooted as an ordinary folder lists every folder.
    fm.makeRoot(m_dir, false);
    QCOMPARE(fm.getFullFileList().size(), 6);

    FileManager usb;
    usb.makeRoot(QStringLiteral("/media/"), true);
    QVERIFY(usb.isUSBStorage());
    QCOMPARE(usb.getRootPath(), kwqtest::path("/media"));
}

void TestFileManager::walkNeverGoesAboveRoot()
{
    makeFolder("/a/b", 1);
    makeFile("/a/b/deep.gcode", 1);
    makeFile("/a/top.gcode", 2);
    FileManager fm;
    fm.makeRoot(m_dir, false);
    QVERIFY(fm.isRoot());
    QVERIFY(!fm.upDir());
    QCOMPARE(fm.getFullPath(), kwqtest::path(m_dir));

    // An index past the last entry changes nothing.
    fm.cdDir(1);
    QVERIFY(fm.isRoot());
    fm.cdDir(-1);
    QVERIFY(fm.isRoot());

    fm.cdDir(0);   // "a"
    QVERIFY(!fm.isRoot());
    QCOMPARE(names(fm.getFullFileList()), (QStringList{"b", "top.gcode"}));
    // A file entry leaves the folder where it is.
    fm.cdDir(1);
    QCOMPARE(fm.getName(), QStringLiteral("a"));
    fm.cdDir(0);   // "b"
    QCOMPARE(fm.getFullPath(), host("/a/b"));

    QVERIFY(fm.upDir());
    QCOMPARE(fm.getName(), QStringLiteral("a"));
    QVERIFY(fm.upDir());
    QVERIFY(fm.isRoot());
    QVERIFY(!fm.upDir());
    QVERIFY(!fm.upDir());
    QCOMPARE(fm.getFullPath(), kwqtest::path(m_dir));

    // A folder removed under the model: going up still lands inside the root.
    fm.cdDir(0);
    fm.cdDir(0);
    QVERIFY(QDir(host("/a")).removeRecursively());
    QVERIFY(fm.upDir());
    QVERIFY(fm.getFullPath().startsWith(kwqtest::path(m_dir)));
    while (fm.upDir()) {
    }
    QVERIFY(fm.isRoot());
}

// A stick may hold links: one to a folder of the stick is entered, one that
// leads out of the storage root (to the system's configuration, to the
// parent, through a relative path) is not.
void TestFileManager::linksOutOfTheRootAreNotEntered()
{
    makeFolder("/stick/models", 5);
    makeFile("/stick/models/in.gcode", 5);
    QVERIFY(kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/config/printer.cfg"), "{}"));
    const struct
    {
        const char *name;
        QString target;
        bool entered;
    } links[] = {
        {"to-config", kwqtest::path(QStringLiteral("/opt/Kelvo3D/config")), false},
        {"to-parent", host(""), false},
        {"relative-out", QStringLiteral("../../../../opt/Kelvo3D/config"), false},
        {"to-models", host("/stick/models"), true},
        {"relative-in", QStringLiteral("models"), true},
    };
    for (const auto &l : links)
        QVERIFY(QFile::link(l.target, host(QStringLiteral("/stick/") + QLatin1String(l.name))));

    FileManager fm;
    fm.setFileNumInPage(100);
    for (const auto &l : links) {
        fm.makeRoot(m_dir + "/stick", false);
        const int index = names(fm.getFullFileList()).indexOf(QLatin1String(l.name));
        QVERIFY2(index >= 0, l.name);
        fm.cdDir(index);
        QCOMPARE(fm.isRoot(), !l.entered);
        if (l.entered) {
            QCOMPARE(names(fm.getFullFileList()), QStringList{"in.gcode"});
            QVERIFY(fm.upDir());
            QVERIFY(fm.isRoot());
        } else {
            QCOMPARE(fm.getFullPath(), host("/stick"));
        }
    }
}

void TestFileManager::missingRootGivesEmptyList()
{
    FileManager fm;
    fm.makeRoot(m_dir + "/does-not-exist", false);
    QCOMPARE(fm.getPages(), 0);
    QVERIFY(fm.getFullFileList().isEmpty());
    QVERIFY(fm.isRoot());
    QVERIFY(!fm.upDir());
}

KWQ_TEST_MAIN(TestFileManager)
#include "tst_filemanager.moc"

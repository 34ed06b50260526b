// The Print tab's lists over the print fixture tree: the folder page fill
// (previews by each file's print data, folder and firmware pictures, the
// USB names, hidden tiles), the edit tool bar by the selection, the
// interrupted tasks read from the records (newest first, a negative line
// deleted, an unreadable record left alone, previews, a page past the end),
// the dashboard copied from the store (totals, the exact-tag filter, pages
// of both builds, a busy store keeping the old copy, previews from the kept
// print data), the preview of one file, the upload queue's slots and the
// two settings lists.

#include "camerainspector.h"
#include "componentinspector.h"
#include "frameinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "printtabtest.h"

#include "print/printlogtypes.h"
#include "ui/uiimage.h"
#include "utility/utility.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

using namespace kwqscreen;
using namespace printtest;

struct ListTests
{
    static void folderPageFill();
    static void usbNames();
    static void previewFollowsRewrittenData();
    static void previewsAreTheSnapshotScaled();
    static void editToolbarFollowsSelection();
    static void interruptedTasks();
    static void dashboardPagesTable();
    static void dashboardCopyAndFilter();
    static void busyStoreKeepsTheOldCopy();
    static void dashboardPreviews();
    static void previewOfOneFile();
    static void uploadReports();
    static void uploadCompletionConcernsShownFolder();
    static void uploadPageAnswers();
    static void uploadStartChecksStorage();
    static void settingsLists();
};
using Tests = ListTests;

// Every tile of a page: folders first, then files newest first; a print
// file shows its own snapshot, a file without readable print data the
// default picture; tiles past the entries are hidden; the browser pages
// by the build's tile count.
void Tests::folderPageFill()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    // A print file whose print data is not a print data file.
    printtree::writeGcode(t.local + QStringLiteral("/broken.gcode"));
    kwqtest::writeHostFile(t.local + QStringLiteral("/broken.data"), "not print data");
    printtree::touch(t.local + QStringLiteral("/broken.gcode"), QDateTime::currentDateTime().addYears(-1));
    Kit::openStorage(fx, 1);
    QCOMPARE(print.currentFolderView(), 1);

    const int perPage = s.pageSizes().folderEntries;
    QCOMPARE(print.buttonModels().size(), perPage);
    QCOMPARE(print.fileManager().getPages(), build == UiBuild::Portrait ? 2 : 1);
    const QStringList firstPage = {QStringLiteral("models"), QStringLiteral("cube.gcode"), QStringLiteral("A.GCODE"),
                                   QStringLiteral("with space.gcode"), QStringLiteral("it's \"odd\";name.gcode"),
                                   QStringLiteral("a.b.gcode")};
    for (int i = 0; i < firstPage.size(); ++i)
        QCOMPARE(print.textModels()[i].getText(), firstPage.at(i));
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(print.buttonModels()[0]).first()), QStringLiteral(":/cn/4/model-folder"));
    const struct
    {
        const char *name;
        QColor colour;
    } previews[] = {{"cube.gcode", printtree::CUBE},       {"A.GCODE", printtree::UPPER},
                    {"with space.gcode", printtree::SPACED}, {"it's \"odd\";name.gcode", printtree::ODD},
                    {"a.b.gcode", printtree::DOTS}};
    for (const auto &p : previews)
        QCOMPARE(Kit::tileColour(s, Kit::tileOf(s, QString::fromUtf8(p.name))), p.colour);
    // The snapshot is scaled into 99 x 100, keeping its shape.
    QCOMPARE(ComponentInspector::imgList(print.buttonModels()[1]).first().size(), QSize(99, 74));

    if (build == UiBuild::Portrait) {
        print.fileManager().nextPage();
        print.updateModelInfos();
    }
    const int firm = Kit::tileOf(s, QStringLiteral("board.firm"));
    QVERIFY(firm >= 0);
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(print.buttonModels()[firm]).first()), QStringLiteral(":/cn/4/model-firm"));
    const int broken = Kit::tileOf(s, QStringLiteral("broken.gcode"));
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(print.buttonModels()[broken]).first()), QStringLiteral(":/cn/4/model-default"));
    const int shown = print.fileManager().getCurrentItemNumInPage();
    for (int i = 0; i < print.buttonModels().size(); ++i)
        QCOMPARE(print.buttonModels()[i].isVisible(), i < shown);
    QVERIFY(Kit::tileOf(s, QStringLiteral("notes.txt")) < 0);
}

// Previews are kept between page fills, but a print data file rewritten
// since shows its new snapshot, and one removed the default picture.
void Tests::previewFollowsRewrittenData()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    Kit::openStorage(fx, 1);
    const int cube = Kit::tileOf(s, QStringLiteral("cube.gcode"));
    QCOMPARE(Kit::tileColour(s, cube), printtree::CUBE);
    const qint64 kept = ComponentInspector::imgList(print.buttonModels()[cube]).first().cacheKey();
    print.updateModelInfos();
    QCOMPARE(ComponentInspector::imgList(print.buttonModels()[cube]).first().cacheKey(), kept);

    const QString data = t.local + QStringLiteral("/cube.data");
    const QDateTime before = QFileInfo(data).lastModified();
    printtree::writeData(data, printtree::GONE);
    printtree::touch(data, before.addSecs(1));
    print.updateModelInfos();
    QCOMPARE(Kit::tileColour(s, cube), printtree::GONE);
    QFile::remove(data);
    print.updateModelInfos();
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(print.buttonModels()[cube]).first()), QStringLiteral(":/cn/4/model-default"));
}

// A page of new previews, decoded together: each tile is its own file's
// snapshot scaled into 99 x 100 without smoothing, pixel for pixel, for
// snapshots wider, taller, smaller and of the tile's own size; a file whose
// print data does not load, among them, shows the default picture.
void Tests::previewsAreTheSnapshotScaled()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const QString root = kwqtest::path(QStringLiteral("/home/root"));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    const QList<QSize> sizes = {{640, 480}, {200, 310}, {99, 100}, {40, 25}, {641, 479}, {3, 700},
                                {320, 240}, {1000, 10}, {100, 99}, {77, 77}, {500, 500}};
    QMap<QString, QByteArray> snapshots;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString name = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray png = printtree::png(QColor::fromHsv(i * 30, 200, 200), sizes.at(i), true);
        QVERIFY(printtree::writeGcode(root + QLatin1Char('/') + name + QStringLiteral(".gcode")));
        QVERIFY(printtree::writeData(root + QLatin1Char('/') + name + QStringLiteral(".data"), QColor(), true, png));
        snapshots.insert(name + QStringLiteral(".gcode"), png);
    }
    QVERIFY(printtree::writeGcode(root + QStringLiteral("/broken.gcode")));
    QVERIFY(kwqtest::writeHostFile(root + QStringLiteral("/broken.data"), "not print data"));
    Kit::openStorage(fx, 1);
    QCOMPARE(print.fileManager().getCurrentItemNumInPage(), sizes.size() + 1);

    for (auto it = snapshots.cbegin(); it != snapshots.cend(); ++it) {
        const int tile = Kit::tileOf(s, it.key());
        QVERIFY2(tile >= 0, qPrintable(it.key()));
        QPixmap full;
        QVERIFY(full.loadFromData(it.value(), "PNG"));
        const QImage expected = full.scaled(99, 100, Qt::KeepAspectRatio, Qt::FastTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        const QImage shown = ComponentInspector::imgList(print.buttonModels()[tile])
                                 .first()
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(shown == expected, qPrintable(it.key()));
    }
    const int broken = Kit::tileOf(s, QStringLiteral("broken.gcode"));
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(print.buttonModels()[broken]).first()),
             QStringLiteral(":/cn/4/model-default"));
}

// A stick's mount folder reads "USB-n"; another folder under the media
// folder keeps its name.
void Tests::usbNames()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    printtree::writeGcode(kwqtest::path(QStringLiteral("/media/sda1/a.gcode")));
    printtree::writeGcode(kwqtest::path(QStringLiteral("/media/sdcard/b.gcode")));
    Kit::openStorage(fx, 3);
    QStringList names;
    for (int i = 0; i < print.fileManager().getCurrentItemNumInPage(); ++i)
        names << print.textModels()[i].getText();
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("USB-1"), QStringLiteral("USB-2"), QStringLiteral("sdcard")}));
    QDir(kwqtest::path(QStringLiteral("/media/sda1"))).removeRecursively();
    QDir(kwqtest::path(QStringLiteral("/media/sdcard"))).removeRecursively();
}

// Add is always on; Copy, Move and Delete from one checked tile; Rename
// with exactly one.
void Tests::editToolbarFollowsSelection()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const struct
    {
        QList<int> checked;
        bool many, rename;
    } table[] = {{{}, false, false}, {{2}, true, true}, {{0, 3}, true, false}, {{0, 1, 5}, true, false}};
    for (const auto &row : table) {
        for (int i = 0; i < print.buttonModels().size(); ++i)
            print.buttonModels()[i].setChecked(row.checked.contains(i));
        print.updateEditModeButtonState();
        QVERIFY(print.buttonFileListAddFolder().isEnabled());
        QCOMPARE(print.buttonFileListCopy().isEnabled(), row.many);
        QCOMPARE(print.buttonFileListMove().isEnabled(), row.many);
        QCOMPARE(print.buttonFileListDelete().isEnabled(), row.many);
        QCOMPARE(print.buttonFileListRename().isEnabled(), row.rename);
    }
}

// Newest record first (any case of the suffix); a record with a negative
// line is deleted, an unreadable one skipped and left; each preview is its
// file's print data; a page past the end falls back to the first.
void Tests::interruptedTasks()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    print.loadTempTaskList();
    QCOMPARE(int(print.lossFiles().size()), 2);
    QCOMPARE(print.lossFiles()[0].fileName, t.cube);
    QCOMPARE(print.lossFiles()[1].fileName, t.upper);
    QVERIFY(!QFileInfo::exists(applicationPath + QStringLiteral("/neg.powerloss")));
    QVERIFY(QFileInfo::exists(applicationPath + QStringLiteral("/broken.powerloss")));

    print.lossPageIndex() = 3;
    print.updateTempTaskListImages();
    QCOMPARE(print.lossPageIndex(), 0);
    QCOMPARE(print.tempTaskImgList().size(), s.pageSizes().tempTasks);
    QCOMPARE(Kit::centreColour(print.tempTaskImgList()[0]), printtree::CUBE);
    QCOMPARE(Kit::centreColour(print.tempTaskImgList()[1]), printtree::UPPER);

    // A record whose file lost its print data shows the default picture.
    QFile::remove(t.local + QStringLiteral("/cube.data"));
    print.updateTempTaskListImages();
    QCOMPARE(print.tempTaskImgList()[0].cacheKey(), print.tempTaskDefaultImg().cacheKey());
}

// Pages and index ranges, newest first, in both builds.
void Tests::dashboardPagesTable()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const bool portrait = build == UiBuild::Portrait;
    struct Row
    {
        int n, pages;
        QList<QPair<int, int>> ranges; // page -> (start, end)
    };
    const QList<Row> table = portrait ? QList<Row>{{0, 1, {{-1, 0}}},
                                                   {1, 1, {{0, 0}}},
                                                   {2, 2, {{1, 1}, {0, 0}}},
                                                   {3, 2, {{2, 2}, {1, 0}}},
                                                   {5, 3, {{4, 4}, {3, 2}, {1, 0}, {-1, 0}}}}
                                      : QList<Row>{{0, 1, {{-1, 0}}},
                                                   {2, 1, {{1, 0}}},
                                                   {3, 2, {{2, 1}, {0, 0}}},
                                                   {5, 2, {{4, 3}, {2, 0}, {-2, 0}}},
                                                   {7, 3, {{6, 5}, {4, 1}, {0, 0}}}};
    for (const Row &row : table) {
        QCOMPARE(print.getSummaryTaskPages(row.n), row.pages);
        for (int page = 0; page < row.ranges.size(); ++page) {
            int start = 99, end = 99;
            print.getSummaryTaskRange(row.n, page, start, end);
            QCOMPARE(qMakePair(start, end), row.ranges.at(page));
        }
    }
}

// The copy and its totals; the filter takes exactly equal tags and gives
// its own totals; an empty keyword leaves the filtered list empty.
void Tests::dashboardCopyAndFilter()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    print.loadSummaryTaskList();
    QCOMPARE(int(print.printSummaryList().size()), 5);
    QCOMPARE(print.summaryTaskAllPrintTime(), qint64(3600 + 7200 + 1800 + 600 + 90));
    QCOMPARE(print.summaryTaskAllFilamentUsed2(), 5.0f);
    const struct
    {
        const char *keyword;
        std::vector<int> map;
        qint64 time;
        float grams1;
    } table[] = {{"PLA", {0, 2}, 5400, 14.0f}, {"pla", {}, 0, 0}, {"", {}, 0, 0}, {"gift", {3}, 600, 1.0f}};
    for (const auto &row : table) {
        print.summaryTaskFilterKeyword() = QString::fromLatin1(row.keyword);
        print.updateFilterSummaryTaskList();
        QCOMPARE(print.printSummaryFilterListMap(), row.map);
        QCOMPARE(print.printSummaryFilterList().size(), row.map.size());
        QCOMPARE(print.summaryTaskFilterPrintTime(), row.time);
        QCOMPARE(print.summaryTaskFilterFilamentUsed1(), row.grams1);
    }
}

// While another thread holds the store, the screen keeps its copy.
void Tests::busyStoreKeepsTheOldCopy()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    print.loadSummaryTaskList();
    QCOMPARE(int(print.printSummaryList().size()), 5);
    printtree::setHistory({printtree::historyItem(QStringLiteral("/x.gcode"), QStringLiteral("t"), 1, 1, 1)}, {}, {});

    std::atomic_bool locked{false};
    std::thread holder([&locked] {
        printSummaryServer->lock();
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        printSummaryServer->unlock();
    });
    while (!locked)
        std::this_thread::yield();
    print.loadSummaryTaskList();
    QCOMPARE(int(print.printSummaryList().size()), 5);
    holder.join();
    print.loadSummaryTaskList();
    QCOMPARE(int(print.printSummaryList().size()), 1);
}

// The first page leaves its leading slots to the totals; a record whose
// file is gone shows the print data kept with the history.
void Tests::dashboardPreviews()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    print.loadSummaryTaskList();
    const bool portrait = build == UiBuild::Portrait;
    print.summaryPageIndex() = 0;
    print.updateSummaryTaskListImages(print.printSummaryList());
    QCOMPARE(Kit::centreColour(print.summaryTaskImgList()[portrait ? 1 : 2]), printtree::ODD);
    // The gone file's record: index 1, on page 2 slot 0 (portrait) or
    // page 1 slot 1 (default).
    print.summaryPageIndex() = portrait ? 2 : 1;
    print.updateSummaryTaskListImages(print.printSummaryList());
    QCOMPARE(Kit::centreColour(print.summaryTaskImgList()[portrait ? 0 : 1]), printtree::GONE);
    QCOMPARE(Kit::centreColour(print.summaryTaskImgList()[portrait ? 1 : 2]), printtree::CUBE);
    // Neither the file nor a kept copy: the default picture.
    QFile::remove(applicationFolder(APP_STAT_DIR) + QStringLiteral("/print/5eed.data"));
    print.updateSummaryTaskListImages(print.printSummaryList());
    QCOMPARE(print.summaryTaskImgList()[portrait ? 0 : 1].cacheKey(), print.summaryTaskDefaultImg().cacheKey());
}

// Scaled into a box keeping the shape, or whole; a file without print
// data gives null pictures and a reset record.
void Tests::previewOfOneFile()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    PrintDataFile data;
    QPixmap model, alpha;
    print.getScreenshot(QFileInfo(t.cube), data, model, alpha, -1, -1);
    QCOMPARE(model.size(), QSize(160, 120));
    QCOMPARE(alpha.size(), QSize(8, 8));
    QVERIFY(data.printProf);
    QCOMPARE(data.printProf->categoryname, QStringLiteral("Standard PLA"));
    print.getScreenshot(QFileInfo(t.cube), data, model, alpha, 80, 80);
    QCOMPARE(model.size(), QSize(80, 60));
    print.getScreenshot(QFileInfo(t.firmware), data, model, alpha, -1, -1);
    QVERIFY(model.isNull() && alpha.isNull());
    QVERIFY(!data.printProf);
}

// A new task's entry starts from the defaults with speed 0; later reports
// of the task update it; a completed file gets its statistics and its
// modification time with the zone's offset in seconds.
void Tests::uploadReports()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const QString path = kwqtest::path(QStringLiteral("/home/root/up.gcode"));
    UploadQueueData report;
    report.taskID = 7;
    report.uploadState = UPLOAD_RUN;
    report.fileName = path;
    report.dataName = QStringLiteral("up.data");
    report.fileSize = 1000;
    report.dataSize = 24;
    report.sendBytes = 100;
    report.speed = 55;
    s.on_request_uploadqueuedata(report);
    QCOMPARE(int(print.uploadFiles().size()), 1);
    const UploadFileItem &entry = print.uploadFiles().front();
    QCOMPARE(entry.fileName, QStringLiteral("up.gcode"));
    QCOMPARE(entry.fullPath, path);
    QCOMPARE(entry.speed, 0.0);
    QCOMPARE(entry.threadID, qint64(-1));
    report.sendBytes = 600;
    s.on_request_uploadqueuedata(report);
    QCOMPARE(int(print.uploadFiles().size()), 1);
    QCOMPARE(print.uploadFiles().front().speed, 55.0);
    QCOMPARE(print.uploadFiles().front().sendBytes, qint64(600));

    // Completed in a zone one hour east of UTC.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "KWQ-1");
    tzset();
    printtree::writeGcode(path, 5400, 1000);
    report.uploadState = UPLOAD_COMPLETED;
    report.sendBytes = 1024;
    s.on_request_uploadqueuedata(report);
    const UploadFileItem &done = print.uploadFiles().front();
    QCOMPARE(done.uploadState, UPLOAD_COMPLETED);
    QVERIFY2(done.fileLastModifiedTime.endsWith(QLatin1String("+3600")), qPrintable(done.fileLastModifiedTime));
    QCOMPARE(done.printTime, 5400.0f);
    QVERIFY(done.filamentUsed1InG > 2.9f && done.filamentUsed1InG < 3.1f);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();

    // A completed file that cannot be opened has no statistics.
    QFile::remove(path);
    s.on_request_uploadqueuedata(report);
    QCOMPARE(print.uploadFiles().front().printTime, 0.0f);
}

// A completed upload into the listed folder rebuilds the listing; on the
// Tune tab nothing repaints.
void Tests::uploadCompletionConcernsShownFolder()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    printtree::makeTree();
    Kit::openStorage(fx, 1);
    const QString path = kwqtest::path(QStringLiteral("/home/root/new.gcode"));
    printtree::writeGcode(path);
    UploadQueueData report;
    report.taskID = 1;
    report.uploadState = UPLOAD_COMPLETED;
    report.fileName = path;
    s.on_request_uploadqueuedata(report);
    QVERIFY(Kit::tileOf(s, QStringLiteral("new.gcode")) >= 0);

    frame.currentTab() = 1;
    QCOMPARE(fx.countRepaints([&] { s.on_request_uploadqueuedata(report); }), 0);
    frame.currentTab() = 3;
    print.currentFolderView() = -1;
    QCOMPARE(fx.countRepaints([&] { s.on_request_uploadqueuedata(report); }), 1);
}

// The newest entry first, then the page; the last page for a negative
// index; only the newest beyond the end.
void Tests::uploadPageAnswers()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    qRegisterMetaType<UploadQueueQueryInfo>("UploadQueueQueryInfo");
    QSignalSpy answers(&s, &PaintWidget::response_uploadqueueinfo);
    auto ask = [&](int index, int size) {
        UploadQueueQueryCommand query;
        query.queueIndex = index;
        query.querySize = size;
        s.on_request_uploadqueueinfo(query, 42, 77);
        return answers.takeLast();
    };
    QList<QVariant> empty = ask(0, 3);
    UploadQueueQueryInfo info = empty.at(1).value<UploadQueueQueryInfo>();
    QCOMPARE(empty.at(0).value<qintptr>(), qintptr(42));
    QCOMPARE(info.queueIndex, 0);
    QCOMPARE(info.itemSize, 0);
    QCOMPARE(info.totalSize, 0);
    QCOMPARE(info.descriptor, qint64(77));

    for (int i = 0; i < 12; ++i) {
        UploadFileItem item;
        item.taskID = i;
        item.fileName = QStringLiteral("f%1.gcode").arg(i);
        print.uploadFiles().push_back(item);
    }
    const struct
    {
        int index, size, queueIndex;
        QList<int> tasks;
    } table[] = {{-1, 5, 7, {11, 7, 8, 9, 10, 11}}, {0, 3, 0, {11, 0, 1, 2}}, {10, 5, 10, {11, 10, 11}},
                 {20, 5, 20, {11}}};
    for (const auto &row : table) {
        info = ask(row.index, row.size).at(1).value<UploadQueueQueryInfo>();
        QCOMPARE(info.queueIndex, row.queueIndex);
        QCOMPARE(info.totalSize, 12);
        QCOMPARE(info.itemSize, row.tasks.size());
        for (int i = 0; i < row.tasks.size(); ++i) {
            UploadQueueItemInfo item;
            QVERIFY(info.getUploadQueueItem(i, item));
            QCOMPARE(item.taskID, qint64(row.tasks.at(i)));
        }
    }
}

// Size + data + 10240 KiB must stay below the free storage; a name that is
// not one folder entry's is refused.
void Tests::uploadStartChecksStorage()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    SettingsInspector settings(s);
    QSignalSpy answers(&s, &PaintWidget::response_fileuploadstart);
    const struct
    {
        qint64 freeKB;
        const char *name;
        qint64 fileSize, dataSize;
        FileUploadStartResult result;
    } table[] = {{15000, "cube.gcode", 4 * 1048576, 1048576, START_DISKFULL},
                 {15360, "cube.gcode", 4 * 1048576, 1048576, START_DISKFULL},
                 {15361, "cube.gcode", 4 * 1048576, 1048576, START_OK},
                 {0, "cube.gcode", 0, 0, START_DISKFULL},
                 {99999, "../cube.gcode", 10, 10, START_ERROR},
                 {99999, "..", 10, 10, START_ERROR},
                 {99999, "cube.gcode", -5 * 1048576, 10, START_ERROR}};
    for (const auto &row : table) {
        settings.storageAvailableInKBytes() = row.freeKB;
        s.on_request_fileuploadstart(QString::fromLatin1(row.name), row.fileSize, row.dataSize, 5, 9);
        const QList<QVariant> args = answers.takeLast();
        const FileUploadStartResponse answer = args.at(0).value<FileUploadStartResponse>();
        QCOMPARE(answer.result, row.result);
        QCOMPARE(answer.targetFileName, row.result == START_OK ? QString::fromLatin1(row.name) : QString());
        QCOMPARE(answer.fileSize, qint64(0));
        QCOMPARE(answer.descriptor, qint64(9));
        QVERIFY(answer.valid && !answer.isServerConnected);
        QCOMPARE(args.at(1).value<qintptr>(), qintptr(5));
    }
    QVERIFY(print.uploadFiles().empty());
}

// The language page ticks the selection on its own page only; cameras
// stand by their count, the portrait build shows five at most.
void Tests::settingsLists()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SettingsInspector settings(s);
    CameraInspector camera(s);
    const bool portrait = build == UiBuild::Portrait;
    while (settings.settingLanugageCheckList().size() < s.pageSizes().languages)
        settings.settingLanugageCheckList().append(CheckBox());
    settings.settingLanguageSelectIndex() = 3;
    settings.settingLanguagePageIndex() = 0;
    settings.updateSettingLanguageList();
    for (int i = 0; i < settings.settingLanugageCheckList().size(); ++i)
        QCOMPARE(settings.settingLanugageCheckList()[i].isChecked(), i == 3);
    settings.settingLanguagePageIndex() = 1;
    settings.updateSettingLanguageList();
    for (const CheckBox &box : qAsConst(settings.settingLanugageCheckList()))
        QVERIFY(!box.isChecked());

    while (camera.buttonCameraItems().size() < s.pageSizes().cameras) {
        camera.buttonCameraItems().append(ImageButton(0, 0, 150, 100));
        camera.labelCameraItems().append(TextLabel());
    }
    camera.cameraPathList() = QStringList{QStringLiteral("/dev/video0")};
    camera.updateCameraListView();
    QCOMPARE(camera.buttonCameraItems()[0].getPos(), portrait ? QPoint(434, 242) : QPoint(279, 199));
    QCOMPARE(camera.labelCameraItems()[0].getText(), QStringLiteral("Camera-1"));
    QCOMPARE(camera.labelCameraItems()[0].getPos(), camera.buttonCameraItems()[0].getPos() + QPoint(0, 107));
    QVERIFY(!camera.buttonCameraItems()[1].isVisible());
    camera.cameraPathList().clear();
    for (int i = 0; i < 7; ++i)
        camera.cameraPathList() << QStringLiteral("/dev/video%1").arg(i);
    camera.updateCameraListView();
    int shown = 0;
    for (const ImageButton &b : qAsConst(camera.buttonCameraItems()))
        shown += b.isVisible() ? 1 : 0;
    QCOMPARE(shown, portrait ? 5 : 6);
    QCOMPARE(camera.buttonCameraItems()[2].getPos(), portrait ? QPoint(434, 242) : QPoint(194, 370));
}

class TestPrintLists : public QObject
{
    Q_OBJECT
private slots:
    void folderPageFill_data() { addBuilds(); }
    void folderPageFill() { Tests::folderPageFill(); }
    void usbNames() { Tests::usbNames(); }
    void previewFollowsRewrittenData() { Tests::previewFollowsRewrittenData(); }
    void previewsAreTheSnapshotScaled() { Tests::previewsAreTheSnapshotScaled(); }
    void editToolbarFollowsSelection() { Tests::editToolbarFollowsSelection(); }
    void interruptedTasks_data() { addBuilds(); }
    void interruptedTasks() { Tests::interruptedTasks(); }
    void dashboardPagesTable_data() { addBuilds(); }
    void dashboardPagesTable() { Tests::dashboardPagesTable(); }
    void dashboardCopyAndFilter() { Tests::dashboardCopyAndFilter(); }
    void busyStoreKeepsTheOldCopy() { Tests::busyStoreKeepsTheOldCopy(); }
    void dashboardPreviews_data() { addBuilds(); }
    void dashboardPreviews() { Tests::dashboardPreviews(); }
    void previewOfOneFile() { Tests::previewOfOneFile(); }
    void uploadReports() { Tests::uploadReports(); }
    void uploadCompletionConcernsShownFolder() { Tests::uploadCompletionConcernsShownFolder(); }
    void uploadPageAnswers() { Tests::uploadPageAnswers(); }
    void uploadStartChecksStorage() { Tests::uploadStartChecksStorage(); }
    void settingsLists_data() { addBuilds(); }
    void settingsLists() { Tests::settingsLists(); }
};

KWQ_SCREEN_TEST_MAIN(TestPrintLists)
#include "tst_printlists.moc"

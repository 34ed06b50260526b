// Touch on the Print tab over the print fixture tree, through the widget's
// own mouse events: browsing (a stick's title, back and paging at both
// ends, a pop-up with its file's preview, a file gone since listing), the
// print start of the three print pop-ups with the print-log record, a busy
// printer, the firmware confirmation, the interrupted tasks (order, rows,
// paging, recover with the cache-choice rule, restart as a new task), the
// power-loss panel and the restart question, the upload queue's rows, and
// the dashboard (paging, a record whose file is gone, tags by record, the
// filter).

#include "componentinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "printtabtest.h"

#include "utility/config.h"
#include "utility/utility.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace kwqscreen;
using namespace printtest;

struct TouchTests
{
    static void browsing();
    static void fileGoneSinceListing();
    static void printStartFromEachPopup();
    static void firmwareConfirmation();
    static void interruptedTaskRows();
    static void recoverTakesPreviewByCacheRule();
    static void recoverAndRestartRecords();
    static void powerLossPanel();
    static void restartQuestionReboots();
    static void uploadRows();
    static void dashboardPaging();
    static void dashboardGoneFile();
    static void tagSavedByRecord();
    static void tagOfVanishedRecord();
    static void retagUnderFilter();

    // The expected task identity of a file name at the fixed clock.
    static QString taskIdFor(PaintWidget &s, const QString &name)
    {
        NetworkInspector network(s);
        return Utility::GenerateTaskID(name.size(), QString(network.ethernetMACAddress()).remove(QLatin1Char(':')),
                                       QString(network.wlanMACAddress()).remove(QLatin1Char(':')));
    }
    // Open the interrupted tasks from the chooser.
    static void openTempTasks(ScreenFixture &fx)
    {
        Kit::onPrintTab(fx.screen());
        fx.tapComponent(PrintInspector(fx.screen()).buttonTempTask());
    }
    static void openDashboard(ScreenFixture &fx)
    {
        Kit::onPrintTab(fx.screen());
        fx.tapComponent(PrintInspector(fx.screen()).buttonSummaryTask());
    }
    // The names the interrupted-task page paints, top to bottom.
    static QStringList tempTaskNames(ScreenFixture &fx)
    {
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QStringList names;
        for (const TextItem &t : rec.texts())
            if (t.text.endsWith(QLatin1String(".gcode"), Qt::CaseInsensitive) ||
                t.text.endsWith(QLatin1String(".GCODE")))
                names << t.text;
        return names;
    }
};
using Tests = TouchTests;

namespace {

const QDateTime CLOCK_START(QDate(2025, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);

} // namespace

// A stick's folder is titled "USB-2"; back walks up and then out to the
// chooser; paging stops at both ends; a folder shows its name; "A.GCODE"
// opens the pop-up with its own preview.
void Tests::browsing()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    Kit::openStorage(fx, 3);
    QCOMPARE(print.currentFolderView(), 3);
    Kit::tapTile(fx, QStringLiteral("USB-2"));
    QVERIFY(print.showPath());
    QCOMPARE(print.pathName(), QStringLiteral("USB-2"));
    QVERIFY(Kit::tileOf(s, QStringLiteral("stick.gcode")) >= 0);
    fx.tapComponent(print.buttonBack());
    QVERIFY(!print.showPath());
    QVERIFY(Kit::tileOf(s, QStringLiteral("USB-2")) >= 0);
    fx.tapComponent(print.buttonBack());
    QCOMPARE(print.currentFolderView(), 0);

    Kit::openStorage(fx, 1);
    const int pages = build == UiBuild::Portrait ? 2 : 1;
    QCOMPARE(print.fileManager().getPages(), pages);
    fx.tapComponent(print.buttonPrev());
    QCOMPARE(print.fileManager().getCurrentIndex(), 0);
    for (int i = 0; i < 3; ++i)
        fx.tapComponent(print.buttonNext());
    QCOMPARE(print.fileManager().getCurrentIndex(), pages - 1);
    QCOMPARE(Kit::tileOf(s, QStringLiteral("board.firm")) >= 0, true);
    for (int i = 0; i < 3; ++i)
        fx.tapComponent(print.buttonPrev());
    QCOMPARE(print.fileManager().getCurrentIndex(), 0);

    Kit::tapTile(fx, QStringLiteral("models"));
    QCOMPARE(print.pathName(), QStringLiteral("models"));
    QVERIFY(Kit::tileOf(s, QStringLiteral("nested")) >= 0);
    fx.tapComponent(print.buttonBack());
    QVERIFY(!print.showPath());
    QCOMPARE(print.currentFolderView(), 1);

    Kit::tapTile(fx, QStringLiteral("A.GCODE"));
    QVERIFY(print.showPopupPanel());
    QCOMPARE(Kit::centreColour(print.popupPanelModelImg()), printtree::UPPER);
    QCOMPARE(print.selectGcodeFileStat().printTime, 3725.0f);
    fx.tapComponent(print.buttonClosePanel());
    QVERIFY(!print.showPopupPanel());
}

// A file removed after the page was listed: a message, no pop-up; its
// companion-less neighbour still opens; the pop-up's Delete removes the
// file and then its print data.
void Tests::fileGoneSinceListing()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    Kit::openStorage(fx, 1);
    QFile::remove(t.cube);
    Kit::tapTile(fx, QStringLiteral("cube.gcode"));
    QVERIFY(!print.showPopupPanel());
    QCOMPARE(Kit::takeMessage(s), QStringLiteral("Print file does not exist!"));

    Kit::tapTile(fx, QStringLiteral("with space.gcode"));
    QVERIFY(print.showPopupPanel());
    fx.tapComponent(print.buttonModelDelete());
    QVERIFY(print.showModelDeleteConfirmPanel());
    Kit::tapConfirm(fx, print.modelDeleteConfirm(), true);
    QVERIFY(!print.showPopupPanel());
    QVERIFY(!QFileInfo::exists(t.spaced));
    QVERIFY(!QFileInfo::exists(t.local + QStringLiteral("/with space.data")));
    QVERIFY(QFileInfo::exists(t.upper));
    QVERIFY(Kit::tileOf(s, QStringLiteral("with space.gcode")) < 0);
}

// Each print pop-up starts the print the same way: a new task named by the
// file name's length, the print-log record (state, size, time stamp, the
// same identity), the print start with the file check; while a print runs
// only the message.
void Tests::printStartFromEachPopup()
{
    QFETCH(UiBuild, build);
    FakeClock clock(CLOCK_START);
    const struct
    {
        const char *name;
        PrintLogState state;
    } table[] = {{"folder", LOGPRINT_CLICK_START}, {"upload", LOGPRINT_CLICK_UPLOADSTART},
                 {"dashboard", LOGPRINT_CLICK_SUMMARYSTART}};
    for (const auto &row : table) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        PrintInspector print(s);
        NetworkInspector network(s);
        const printtree::Tree t = printtree::makeTree();
        network.ethernetMACAddress() = QStringLiteral("aa:bb:cc:00:11:22");
        network.wlanMACAddress() = QStringLiteral("dd:ee:ff:33:44:55");
        QSignalSpy starts(&s, &PaintWidget::printStart);
        QSignalSpy logs(&s, &PaintWidget::triggerAddPrintStateLite);
        const QString mode = QString::fromLatin1(row.name);
        QString file;
        auto openAndPrint = [&] {
            if (mode == QLatin1String("folder")) {
                Kit::openStorage(fx, 1);
                Kit::tapTile(fx, QStringLiteral("A.GCODE"));
                QVERIFY(print.showPopupPanel());
                fx.tapComponent(print.buttonPrint());
                file = t.upper;
            } else if (mode == QLatin1String("upload")) {
                UploadFileItem item;
                item.fileName = QStringLiteral("A.GCODE");
                item.fullPath = t.upper;
                item.uploadState = UPLOAD_COMPLETED;
                print.uploadFiles().assign(1, item);
                Kit::onPrintTab(s);
                fx.tapComponent(print.buttonUploadTask());
                QVERIFY(Kit::tapRowShowing(fx, print.buttonUploadViewList(), QStringLiteral("A.GCODE")));
                QVERIFY(print.showUploadTaskPopupPanel());
                QCOMPARE(Kit::centreColour(print.uploadTaskPopupPanelModelImg()), printtree::UPPER);
                fx.tapComponent(print.buttonUploadTaskPrint());
                file = t.upper;
            } else {
                openDashboard(fx);
                // The newest record, on the first page: "it's \"odd\";name.gcode".
                QVERIFY(Kit::tapRowShowing(fx, print.buttonSummaryTaskList(), QFileInfo(t.odd).fileName()));
                QVERIFY(print.showSummaryTaskPopupPanel());
                QVERIFY(print.buttonSummaryTaskPrint().isEnabled());
                fx.tapComponent(print.buttonSummaryTaskPrint());
                file = t.odd;
            }
        };
        openAndPrint();
        QVERIFY2(starts.size() == 1, row.name);
        const QString id = taskIdFor(s, QFileInfo(file).fileName());
        const qint64 size = QFileInfo(file).size();
        const qint64 stamp = CLOCK_START.toSecsSinceEpoch();
        const QList<QVariant> start = starts.takeFirst();
        QCOMPARE(start.at(0).toString(), id);
        QCOMPARE(start.at(1).toString(), file);
        QCOMPARE(start.at(2).toBool(), true);
        QCOMPARE(start.at(3).toLongLong(), size);
        QCOMPARE(start.at(4).toLongLong(), stamp);
        QCOMPARE(logs.size(), 1);
        const QList<QVariant> log = logs.takeFirst();
        QCOMPARE(log.at(0).toString(), id);
        QCOMPARE(log.at(1).toString(), file);
        QCOMPARE(log.at(2).value<PrintLogState>(), row.state);
        QCOMPARE(log.at(3).toLongLong(), size);
        QCOMPARE(log.at(4).toLongLong(), stamp);
        QVERIFY(home.isFileLoading());
        QCOMPARE(home.gcodeFullName(), file);

        // The link loads and starts the file: the same tap then only tells so.
        s.onPrintFileLoad(true, GCodeStat(), 100);
        printRunning(s);
        starts.clear();
        logs.clear();
        openAndPrint();
        QCOMPARE(Kit::takeMessage(s), QStringLiteral("Another file is printing, please wait."));
        QCOMPARE(starts.size(), 0);
        QCOMPARE(logs.size(), 0);
    }
}

// OK on an idle printer hands the file and the port to the flasher; while
// a print runs OK only closes the confirmation and explains; Cancel closes.
void Tests::firmwareConfirmation()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    SettingsInspector settings(s);
    SystemInspector system(s);
    const printtree::Tree t = printtree::makeTree();
    globalCfg.portName = QStringLiteral("/dev/ttyACM0");
    // The machine settings page lays the confirmation out; here as there.
    const QSize canvas = fx.canvasSize();
    if (build == UiBuild::Portrait)
        settings.firmUpdateConfirm().setData(128, 247, canvas.width() - 256, 177, canvas.width(), canvas.height());
    else
        settings.firmUpdateConfirm().setData(9, 459, canvas.width() - 18, 177, canvas.width(), canvas.height());
    settings.firmUpdateConfirm().init(&frame.tab1_numberFont());
    QSignalSpy flashes(&s, &PaintWidget::triggerFirmwareUpdateTask);
    Kit::openStorage(fx, 1);
    if (build == UiBuild::Portrait)
        fx.tapComponent(print.buttonNext());
    auto openConfirmation = [&] {
        Kit::tapTile(fx, QStringLiteral("board.firm"));
        QVERIFY(print.showFirmwareConfirmPanel());
        QCOMPARE(ComponentInspector::detailStrLines(settings.firmUpdateConfirm()), QStringList{QStringLiteral("board.firm")});
    };
    openConfirmation();
    Kit::tapConfirm(fx, settings.firmUpdateConfirm(), false);
    QVERIFY(!print.showFirmwareConfirmPanel());
    QCOMPARE(flashes.size(), 0);

    // A client's print runs; the tab bar leads back to the folder.
    QVERIFY(printLoaded(s));
    printRunning(s);
    fx.tapComponent(frame.buttonTab4());
    openConfirmation();
    Kit::tapConfirm(fx, settings.firmUpdateConfirm(), true);
    QVERIFY(!print.showFirmwareConfirmPanel() && !print.showFirmwareUpdatePanel());
    QCOMPARE(flashes.size(), 0);
    QVERIFY(system.messageBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("Printer is busy."));
    QCOMPARE(ComponentInspector::detailStr(system.messageBox()), QStringLiteral("Please update firmware when printer is idle."));
    system.messageBox().setVisible(false);

    // The link reports the print stopped.
    s.onPrintStopCompleted(0, 0, 0, 0, 0, 0, 0);
    openConfirmation();
    Kit::tapConfirm(fx, settings.firmUpdateConfirm(), true);
    QVERIFY(print.showFirmwareUpdatePanel());
    QCOMPARE(flashes.size(), 1);
    QCOMPARE(flashes.first().at(0).toString(), t.firmware);
    QCOMPARE(flashes.first().at(1).toString(), QStringLiteral("/dev/ttyACM0"));
}

// Rows newest first, a page at a time (3 records: 2 + 1 in the portrait
// build; 5 records: 4 + 1 in the default build); the record with a
// negative line is gone; a row opens its record's pop-up; a record whose
// file is gone gives the message.
void Tests::interruptedTaskRows()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    const bool portrait = build == UiBuild::Portrait;
    // Three good records (portrait) or five (default), newest last written.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-600);
    const QStringList extra = portrait ? QStringList{t.spaced} : QStringList{t.spaced, t.odd, t.dots};
    for (int i = 0; i < extra.size(); ++i) {
        const QString file = applicationPath + QStringLiteral("/x%1.powerloss").arg(i);
        printtree::record(extra.at(i), 100, 1000, QStringLiteral("h%1").arg(i)).saveFile(file);
        printtree::touch(file, base.addSecs(10 * i));
    }
    openTempTasks(fx);
    QCOMPARE(print.currentFolderView(), -2);
    QStringList expected;
    for (int i = extra.size() - 1; i >= 0; --i)
        expected << QFileInfo(extra.at(i)).fileName();
    expected << QStringLiteral("cube.gcode") << QStringLiteral("A.GCODE");
    QCOMPARE(int(print.lossFiles().size()), expected.size());
    QVERIFY(!QFileInfo::exists(applicationPath + QStringLiteral("/neg.powerloss")));
    const int perPage = s.pageSizes().tempTasks;
    QCOMPARE(tempTaskNames(fx), expected.mid(0, perPage));
    fx.tapComponent(print.buttonTempTaskPrev());
    QCOMPARE(print.lossPageIndex(), 0);
    fx.tapComponent(print.buttonTempTaskNext());
    QCOMPARE(print.lossPageIndex(), 1);
    QCOMPARE(tempTaskNames(fx), expected.mid(perPage));
    fx.tapComponent(print.buttonTempTaskNext());
    QCOMPARE(print.lossPageIndex(), 1);

    // The last row on the last page is A.GCODE: it opens with its preview.
    QVERIFY(Kit::tapRowShowing(fx, print.buttonTempTaskList(), QStringLiteral("A.GCODE")));
    QVERIFY(print.showTempTaskPopupPanel());
    QCOMPARE(print.tempTaskPowerFile().taskHash, QStringLiteral("hash-a"));
    QCOMPARE(Kit::centreColour(print.tempTaskPopupPanelModelImg()), printtree::UPPER);
    fx.tapComponent(print.buttonTempTaskClosePanel());
    QVERIFY(!print.showTempTaskPopupPanel());

    QFile::remove(t.upper);
    QVERIFY(Kit::tapRowShowing(fx, print.buttonTempTaskList(), QStringLiteral("A.GCODE")));
    QVERIFY(!print.showTempTaskPopupPanel());
    QCOMPARE(Kit::takeMessage(s), QStringLiteral("Print file does not exist!"));
}

// Where a recovered print's preview comes from: the file's own print data
// while it is readable; else the G-code cache's copy when the cache
// describes this very file, or a file of the same name that is missing or
// empty; else the file's own (none).
void Tests::recoverTakesPreviewByCacheRule()
{
    const struct
    {
        const char *name;
        bool removeData;   // the file's own print data is gone
        int cacheFor;      // 0 no cache, 1 this file, 2 another file
        bool cacheHasData; // the cache holds print data
        bool oldPlace;     // the description at the older place
        int fileChange;    // 0 none, 1 removed, 2 emptied, 3 grown
        QColor expected;   // invalid: no preview
    } table[] = {
        {"own data wins", false, 1, true, false, 0, printtree::CUBE},
        {"cache of this file", true, 1, true, false, 0, printtree::CACHE},
        {"cache at the older place", true, 1, true, true, 0, printtree::CACHE},
        {"cache without data", true, 1, false, false, 0, QColor()},
        {"cache of another file", true, 2, true, false, 0, QColor()},
        {"no cache", true, 0, true, false, 0, QColor()},
        {"file gone, same name", true, 1, true, false, 1, printtree::CACHE},
        {"file emptied, same name", true, 1, true, false, 2, printtree::CACHE},
        {"file changed since", true, 1, true, false, 3, QColor()},
    };
    for (const auto &row : table) {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        SystemInspector system(s);
        const printtree::Tree t = printtree::makeTree();
        if (row.cacheFor != 0) {
            printtree::writeCache(row.cacheFor == 1 ? t.cube : t.upper);
            const QString cfg = applicationFolder(APP_GCODE_CACHE_DIR) + QStringLiteral("/current-print.cfg");
            if (!row.cacheHasData) {
                CacheFileInfo info;
                info.parseFromName(t.cube);
                info.hasDataFile = false;
                info.save(cfg);
            }
            if (row.oldPlace) {
                // Only the description moves; the copy stays in the cache.
                QFile::rename(cfg, applicationPath + QStringLiteral("/current-print.cfg"));
                QFile::copy(applicationFolder(APP_GCODE_CACHE_DIR) + QStringLiteral("/current-print.data"),
                            applicationPath + QStringLiteral("/current-print.data"));
            }
        }
        if (row.removeData)
            QFile::remove(t.local + QStringLiteral("/cube.data"));
        if (row.fileChange == 1)
            QFile::remove(t.cube);
        else if (row.fileChange == 2)
            kwqtest::writeHostFile(t.cube, QByteArray());
        else if (row.fileChange == 3)
            printtree::writeGcode(t.cube, 99999, 123456);
        QSignalSpy recovers(&s, &PaintWidget::printRecover);
        Kit::onPrintTab(s);
        powerLossOffered(s, printtree::record(t.cube, 250, 1000, QStringLiteral("hash-cube")));
        system.buttonLossRecover() = ImageButton(100, 100, 160, 60);
        fx.tapComponent(system.buttonLossRecover());
        QVERIFY2(recovers.size() == 1, row.name);
        QVERIFY2(Kit::centreColour(home.modelPrintImg()) == row.expected, row.name);
    }
}

// Recover from the pop-up keeps the record's identity and sends the full
// print-log record only with the dashboard on; Restart is a new task from
// the first line, without the file check, logged whatever the dashboard.
void Tests::recoverAndRestartRecords()
{
    FakeClock clock(CLOCK_START);
    for (bool dashboard : {true, false}) {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        PrintInspector print(s);
        SecurityInspector security(s);
        const printtree::Tree t = printtree::makeTree();
        globalCfg.isEnableDashboard = dashboard;
        security.preHeatAfterRecoveryTemperature() = 170;
        QSignalSpy recovers(&s, &PaintWidget::printRecover);
        QSignalSpy full(&s, &PaintWidget::triggerAddPrintState);
        QSignalSpy lite(&s, &PaintWidget::triggerAddPrintStateLite);
        QSignalSpy starts(&s, &PaintWidget::printStart);
        openTempTasks(fx);
        QVERIFY(Kit::tapRowShowing(fx, print.buttonTempTaskList(), QStringLiteral("cube.gcode")));
        fx.tapComponent(print.buttonTempTaskPrint());
        QCOMPARE(recovers.size(), 1);
        const PowerLossFile sent = recovers.first().at(0).value<PowerLossFile>();
        QCOMPARE(sent.taskHash, QStringLiteral("hash-cube"));
        QCOMPARE(sent.printLineNo, 250);
        QCOMPARE(recovers.first().at(1).toInt(), 170);
        QCOMPARE(home.currentTaskHash(), QStringLiteral("hash-cube"));
        QCOMPARE(home.currentTaskGcodeFileSize(), qint64(4321));
        QCOMPARE(home.currentTaskInitialTimeStamp(), qint64(1700000000));
        QCOMPARE(full.size(), dashboard ? 1 : 0);
        if (dashboard) {
            QCOMPARE(full.first().at(2).value<PrintLogState>(), LOGPRINT_CLICK_RECOVER);
            QCOMPARE(full.first().at(12).toInt(), 250);
            QCOMPARE(full.first().at(13).toInt(), 1000);
        }
        QCOMPARE(starts.size(), 0);
        QVERIFY(home.isFileLoading());

        // Restart the same record, once the link could not read the
        // recovered file: the Print tab takes taps again.
        s.onPrintFileLoad(false, GCodeStat(), 0);
        lite.clear(); // the failed load's own entry
        QVERIFY(Kit::tapRowShowing(fx, print.buttonTempTaskList(), QStringLiteral("cube.gcode")));
        fx.tapComponent(print.buttonTempTaskRestart());
        QCOMPARE(starts.size(), 1);
        const QString id = taskIdFor(s, QStringLiteral("cube.gcode"));
        QVERIFY(id != QStringLiteral("hash-cube"));
        QCOMPARE(starts.first().at(0).toString(), id);
        QCOMPARE(starts.first().at(1).toString(), t.cube);
        QCOMPARE(starts.first().at(2).toBool(), false);
        QCOMPARE(starts.first().at(3).toLongLong(), qint64(4321));
        QCOMPARE(lite.size(), 1);
        QCOMPARE(lite.first().at(2).value<PrintLogState>(), LOGPRINT_CLICK_LOSSRESTART);
        QCOMPARE(lite.first().at(4).toLongLong(), CLOCK_START.toSecsSinceEpoch());
    }
    globalCfg.isEnableDashboard = true;
}

// One record: Recover resumes it, Restart prints it anew, Cancel leaves
// it on storage. Several: only Recover answers, and it opens the list.
void Tests::powerLossPanel()
{
    QFETCH(UiBuild, build);
    enum Action { Recover, Restart, Cancel };
    const struct
    {
        const char *name;
        int records;
        Action action;
        bool closes;
        int recovers, starts;
    } table[] = {
        {"one, recover", 1, Recover, true, 1, 0},    {"one, restart", 1, Restart, true, 0, 1},
        {"one, cancel", 1, Cancel, true, 0, 0},      {"two, recover", 2, Recover, true, 0, 0},
        {"two, restart", 2, Restart, false, 0, 0},   {"two, cancel", 2, Cancel, false, 0, 0},
    };
    for (const auto &row : table) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        PrintInspector print(s);
        SystemInspector system(s);
        const printtree::Tree t = printtree::makeTree();
        Kit::onPrintTab(s);
        fx.tapComponent(frame.buttonTab1());
        home.showPrintOperation() = true;
        powerLossOffered(s, printtree::record(t.cube, 250, 1000, QStringLiteral("hash-cube")), row.records);
        system.buttonLossRecover() = ImageButton(100, 100, 160, 60);
        system.buttonLossRestart() = ImageButton(300, 100, 160, 60);
        system.buttonLossCancel() = ImageButton(100, 300, 160, 60);
        QSignalSpy recovers(&s, &PaintWidget::printRecover);
        QSignalSpy starts(&s, &PaintWidget::printStart);
        fx.tapComponent(row.action == Recover ? system.buttonLossRecover()
                                              : row.action == Restart ? system.buttonLossRestart() : system.buttonLossCancel());
        QVERIFY2(system.showPowerLossPanel() == !row.closes, row.name);
        QVERIFY2(recovers.size() == row.recovers, row.name);
        QVERIFY2(starts.size() == row.starts, row.name);
        if (row.closes && row.action != Cancel)
            QVERIFY2(!home.showPrintOperation(), row.name);
        if (row.records == 2 && row.action == Recover) {
            QCOMPARE(frame.currentTab(), 3);
            QCOMPARE(print.currentFolderView(), -2);
            QCOMPARE(print.lossPageIndex(), 0);
            QCOMPARE(int(print.lossFiles().size()), 2);
            QVERIFY(!home.isFileLoading());
        }
        QVERIFY(QFileInfo::exists(applicationPath + QStringLiteral("/a.POWERLOSS")));
    }
}

// OK shows the restart notice, lets the link close the port, and reboots
// once 3 s later, through the system's reboot tool; Cancel closes.
void Tests::restartQuestionReboots()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    SettingsInspector settings(s);
    SystemInspector system(s);
    Kit::onPrintTab(s);
    const QString reboot = QString::fromLatin1(TOOL_REBOOT);
    kwqtest::installFakeTool(reboot);
    settings.showRestartPanel() = true;
    settings.buttonRestartOK() = ImageButton(100, 100, 160, 60);
    settings.buttonRestartCancel() = ImageButton(300, 100, 160, 60);
    fx.tapComponent(settings.buttonRestartCancel());
    QVERIFY(!settings.showRestartPanel());

    settings.showRestartPanel() = true;
    QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
    fx.tapComponent(settings.buttonRestartOK());
    QCOMPARE(close.size(), 1);
    QVERIFY(system.showPowerDownPanel() && system.isSystemReboot());
    QCOMPARE(system.powerDownStr(), QStringLiteral("Printer is about to restart"));
    QVERIFY(print.restartDelayTimer().isActive() && print.restartDelayTimer().isSingleShot());
    QCOMPARE(print.restartDelayTimer().interval(), 3000);
    QCOMPARE(kwqtest::toolCalls(reboot).size(), 0);
    print.restartDelayTimer().stop();
    QVERIFY(QMetaObject::invokeMethod(&print.restartDelayTimer(), "timeout", Qt::DirectConnection));
    QCOMPARE(kwqtest::toolCalls(reboot).size(), 1);
    QVERIFY(!print.restartDelayTimer().isActive());
}

// 1, 2 and 6 uploads: a tap on the row that paints a name opens that
// upload; only a completed G-code upload opens; paging reaches the
// oldest.
void Tests::uploadRows()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    SystemInspector system(s);
    const printtree::Tree t = printtree::makeTree();
    Kit::onPrintTab(s);
    fx.tapComponent(print.buttonUploadTask());
    QCOMPARE(print.currentFolderView(), -1);
    for (int n : {1, 2, 6}) {
        print.uploadFiles().clear();
        print.uploadPageIndex() = 0;
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("up%1.gcode").arg(i);
            printtree::writeGcode(t.local + QLatin1Char('/') + name, 100 * (i + 1));
            UploadFileItem item;
            item.taskID = i;
            item.fileName = name;
            item.fullPath = t.local + QLatin1Char('/') + name;
            item.uploadState = UPLOAD_COMPLETED;
            print.uploadFiles().push_back(item);
        }
        // Every upload is reached from the row showing it, paging on.
        for (int i = n - 1; i >= 0; --i) {
            const QString name = QStringLiteral("up%1.gcode").arg(i);
            for (int turns = 0; turns < 4 && !Kit::tapRowShowing(fx, print.buttonUploadViewList(), name); ++turns)
                fx.tapComponent(print.buttonTaskNext());
            QVERIFY2(print.showUploadTaskPopupPanel(), qPrintable(name));
            QCOMPARE(print.selectFileInfo().fileName(), name);
            QCOMPARE(print.selectGcodeFileStat().printTime, float(100 * (i + 1)));
            fx.tapComponent(print.buttonUploadTaskClosePanel());
            QVERIFY(!print.showUploadTaskPopupPanel());
        }
    }
    // A running upload and a finished non-G-code file do not open.
    print.uploadFiles().clear();
    print.uploadPageIndex() = 0;
    UploadFileItem running;
    running.fileName = QStringLiteral("busy.gcode");
    running.fullPath = t.cube;
    running.uploadState = UPLOAD_RUN;
    UploadFileItem firm;
    firm.fileName = QStringLiteral("board.firm");
    firm.fullPath = t.firmware;
    firm.uploadState = UPLOAD_COMPLETED;
    print.uploadFiles() = {firm, running};
    QVERIFY(Kit::tapRowShowing(fx, print.buttonUploadViewList(), QStringLiteral("busy.gcode")));
    QVERIFY(!print.showUploadTaskPopupPanel() && !system.messageBox().isVisible());
    QVERIFY(Kit::tapRowShowing(fx, print.buttonUploadViewList(), QStringLiteral("board.firm")));
    QVERIFY(!print.showUploadTaskPopupPanel());
    QCOMPARE(Kit::takeMessage(s), QStringLiteral("File selected does not end with \".gcode\"!"));
}

// Five records, newest first, paged by the arrows in both builds; the
// arrows stop at both ends.
void Tests::dashboardPaging()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    openDashboard(fx);
    QCOMPARE(print.currentFolderView(), -3);
    const int pages = print.getSummaryTaskPages(5);
    QCOMPARE(pages, build == UiBuild::Portrait ? 3 : 2);
    QStringList seen;
    for (int page = 0; page < pages; ++page) {
        QCOMPARE(print.summaryPageIndex(), page);
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        for (const QString &file : {t.odd, t.spaced, t.upper, t.goneFile, t.cube})
            if (rec.findText(QFileInfo(file).fileName()))
                seen << QFileInfo(file).fileName();
        fx.tapComponent(print.buttonSummaryTaskNext());
    }
    QCOMPARE(print.summaryPageIndex(), pages - 1);
    QCOMPARE(seen, (QStringList{QFileInfo(t.odd).fileName(), QStringLiteral("with space.gcode"),
                                QStringLiteral("A.GCODE"), QStringLiteral("gone.gcode"),
                                QStringLiteral("cube.gcode")}));
    for (int i = 0; i < pages + 1; ++i)
        fx.tapComponent(print.buttonSummaryTaskPrev());
    QCOMPARE(print.summaryPageIndex(), 0);
}

// A record whose file is gone opens with the print data kept under
// "stat/print" and its own figures; Print is disabled and does nothing.
void Tests::dashboardGoneFile()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    openDashboard(fx);
    while (!Kit::tapRowShowing(fx, print.buttonSummaryTaskList(), QStringLiteral("gone.gcode"))) {
        QVERIFY(print.summaryPageIndex() < 3);
        fx.tapComponent(print.buttonSummaryTaskNext());
    }
    QVERIFY(print.showSummaryTaskPopupPanel());
    QCOMPARE(Kit::centreColour(print.summaryTaskPopupPanelModelImg()), printtree::GONE);
    QVERIFY(!print.buttonSummaryTaskPrint().isEnabled());
    QCOMPARE(print.selectGcodeFileStat().printTime, 7260.0f);
    QCOMPARE(print.selectGcodeFileStat().filamentUsed2InG, 5.0f);
    QSignalSpy starts(&s, &PaintWidget::printStart);
    fx.tapComponent(print.buttonSummaryTaskPrint());
    QCOMPARE(starts.size(), 0);
    QVERIFY(print.showSummaryTaskPopupPanel());
    fx.tapComponent(print.buttonSummaryTaskClosePanel());
    QVERIFY(!print.showSummaryTaskPopupPanel());
}

namespace {

// The tag of the history's record of a task, read back from the store's
// file.
QString storedTag(const QString &taskHash, const QString &file = printtree::summaryFile())
{
    PrintSummaryManager store;
    if (!store.loadFileLocked(file))
        return QStringLiteral("<unreadable>");
    for (const PrintSummmaryItem &item : *store.getSummaryListPtr())
        if (item.taskHash == taskHash)
            return item.userTag;
    return QStringLiteral("<none>");
}

} // namespace

// A tag typed into the editor is saved to the store's file and shows on
// the record; in factory mode to the test file.
void Tests::tagSavedByRecord()
{
    for (bool factory : {false, true}) {
        ScreenSetup setup;
        setup.build = UiBuild::Portrait;
        setup.factoryMode = factory;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        const printtree::Tree t = printtree::makeTree();
        const QString testFile = printLogDirectory() + QLatin1String(TEST_SUMMARY_FILE_NAME);
        QFile::remove(testFile);
        openDashboard(fx);
        // The newest record (task-5) has no tag: "Add Tag".
        QVERIFY(Kit::tapRowShowing(fx, print.buttonSummaryEditTags(), QStringLiteral("Add Tag")));
        QVERIFY(print.showSummaryTaskEditTagPopupPanel());
        QCOMPARE(print.textSummaryTagName().getText(), QStringLiteral("Add Tag"));
        print.editSummaryTagName().setText(QStringLiteral("keep"));
        fx.tapComponent(print.buttonSummaryEditTagOK());
        QVERIFY(!print.showSummaryTaskEditTagPopupPanel());
        QCOMPARE(print.printSummaryList().back().userTag, QStringLiteral("keep"));
        if (!factory) {
            QCOMPARE(storedTag(QStringLiteral("task-5")), QStringLiteral("keep"));
            QVERIFY(!QFileInfo::exists(testFile));
        } else {
            QCOMPARE(storedTag(QStringLiteral("task-5")), QString());
            QCOMPARE(storedTag(QStringLiteral("task-5"), testFile), QStringLiteral("keep"));
        }
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(rec.findText(QStringLiteral("keep")));
    }
}

// Between opening the editor and OK another thread cleared the history
// and filled it with new records, one at the edited record's place:
// nothing is retagged, nothing written, and the list shows the history as
// it is.
void Tests::tagOfVanishedRecord()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    openDashboard(fx);
    QVERIFY(Kit::tapRowShowing(fx, print.buttonSummaryEditTags(), QStringLiteral("Add Tag")));
    QCOMPARE(print.summaryListSelectedIndex(), 4);
    std::thread other([] {
        QList<PrintLogItem> items;
        for (int i = 0; i < 5; ++i)
            items << printtree::historyItem(QStringLiteral("/n%1.gcode").arg(i), QStringLiteral("new-%1").arg(i), i, 1, 1);
        printtree::setHistory(items, {}, {});
    });
    other.join();
    const QByteArray before = kwqtest::readHostFile(printtree::summaryFile());
    print.editSummaryTagName().setText(QStringLiteral("lost"));
    fx.tapComponent(print.buttonSummaryEditTagOK());
    QVERIFY(!print.showSummaryTaskEditTagPopupPanel());
    QCOMPARE(kwqtest::readHostFile(printtree::summaryFile()), before);
    for (const PrintSummmaryItem &item : *printSummaryServer->getSummaryListPtr())
        QVERIFY(item.userTag.isEmpty());
    QCOMPARE(int(print.printSummaryList().size()), 5);
    QCOMPARE(print.printSummaryList().back().taskHash, QStringLiteral("new-4"));
}

// Under the filter "PLA" a record retagged away leaves the filtered list:
// the totals drop by its figures and a page past the end steps back.
void Tests::retagUnderFilter()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    openDashboard(fx);
    fx.tapComponent(print.buttonSummaryTaskFilter());
    QVERIFY(print.showSummaryTaskFilterPanel());
    print.editSummaryFilterName().setText(QStringLiteral("PLA"));
    fx.tapComponent(print.buttonSummaryChangeFilterOK());
    QVERIFY(!print.showSummaryTaskFilterPanel());
    QCOMPARE(print.summaryTaskFilterKeyword(), QStringLiteral("PLA"));
    QCOMPARE(int(print.printSummaryFilterList().size()), 2);
    QCOMPARE(print.summaryTaskFilterPrintTime(), qint64(5400));
    // Two filtered records: page 0 holds one, page 1 the other (cube).
    fx.tapComponent(print.buttonSummaryTaskNext());
    QCOMPARE(print.summaryPageIndex(), 1);
    QVERIFY(Kit::tapRowShowing(fx, print.buttonSummaryEditTags(), QStringLiteral("Edit Tag")));
    QVERIFY(print.showSummaryTaskEditTagPopupPanel());
    QCOMPARE(print.editSummaryTagName().getText(), QStringLiteral("PLA"));
    QCOMPARE(print.textSummaryTagName().getText(), QStringLiteral("Edit Tag"));
    print.editSummaryTagName().setText(QStringLiteral("PETG"));
    fx.tapComponent(print.buttonSummaryEditTagOK());
    QCOMPARE(storedTag(QStringLiteral("task-1")), QStringLiteral("PETG"));
    QCOMPARE(storedTag(QStringLiteral("task-3")), QStringLiteral("PLA"));
    QCOMPARE(int(print.printSummaryFilterList().size()), 1);
    QCOMPARE(print.summaryTaskFilterPrintTime(), qint64(1800));
    QCOMPARE(print.summaryTaskFilterFilamentUsed1(), 3.5f);
    QCOMPARE(print.summaryPageIndex(), 0);
}

class TestPrintTouch : public QObject
{
    Q_OBJECT
private slots:
    void browsing_data() { addBuilds(); }
    void browsing() { Tests::browsing(); }
    void fileGoneSinceListing() { Tests::fileGoneSinceListing(); }
    void printStartFromEachPopup_data() { addBuilds(); }
    void printStartFromEachPopup() { Tests::printStartFromEachPopup(); }
    void firmwareConfirmation_data() { addBuilds(); }
    void firmwareConfirmation() { Tests::firmwareConfirmation(); }
    void interruptedTaskRows_data() { addBuilds(); }
    void interruptedTaskRows() { Tests::interruptedTaskRows(); }
    void recoverTakesPreviewByCacheRule() { Tests::recoverTakesPreviewByCacheRule(); }
    void recoverAndRestartRecords() { Tests::recoverAndRestartRecords(); }
    void powerLossPanel_data() { addBuilds(); }
    void powerLossPanel() { Tests::powerLossPanel(); }
    void restartQuestionReboots() { Tests::restartQuestionReboots(); }
    void uploadRows_data() { addBuilds(); }
    void uploadRows() { Tests::uploadRows(); }
    void dashboardPaging_data() { addBuilds(); }
    void dashboardPaging() { Tests::dashboardPaging(); }
    void dashboardGoneFile_data() { addBuilds(); }
    void dashboardGoneFile() { Tests::dashboardGoneFile(); }
    void tagSavedByRecord() { Tests::tagSavedByRecord(); }
    void tagOfVanishedRecord() { Tests::tagOfVanishedRecord(); }
    void retagUnderFilter() { Tests::retagUnderFilter(); }
};

KWQ_SCREEN_TEST_MAIN(TestPrintTouch)
#include "tst_printtouch.moc"

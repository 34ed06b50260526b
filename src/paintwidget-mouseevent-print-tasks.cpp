// Print tab touch, second part: the upload queue (a completed G-code
// upload opens its pop-up and prints), the interrupted tasks (a record
// opens its pop-up, which recovers the print where it stopped or restarts
// it), and the two modal panels in front of every page that work on the
// same records: the power-loss panel after a start-up that found records,
// and the restart question of the settings.

#include "paintwidget-print.h"
#include "paintwidget-kit.h"
#include "paintwidget-system.h"

#include "print/cachefileinfo.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

using namespace printtab;
using namespace pagekit;

namespace {

// The period in milliseconds that waitTimer gets wherever isFileLoading is set ahead of a recover
// or a restart.
constexpr int WAIT_ANIMATION_MS = 80;

// Open a file read-only to learn whether it can be printed from.
bool opensForReading(const QString &path)
{
    // Opening is the whole test: a missing file or one without read permission gives false. The
    // QFile closes itself on leaving the scope, so no handle stays behind.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

// ---- Records: recover and restart ----

QString PaintWidget::PrintArea::cachedCopyFor(const PowerLossFile &record)
{
    // An empty result tells resumeRecord to take the preview from the record's own file. A path
    // comes back only when the record has no readable data file beside it and the cache describes
    // the same print.
    const QString dataFile = Utility::getDataName(record.fileName);
    if (QFileInfo::exists(dataFile) && Utility::TestFileReadable(dataFile))
        return QString();
    const QString description = printCacheDescriptionFile();
    if (description.isEmpty())
        return QString();
    // A description that does not load, or one that notes no data file, ends the search here,
    // because the cache could add nothing to the preview.
    CacheFileInfo cache;
    if (!cache.LoadFromFile(description) || !cache.hasDataFile)
        return QString();
    CacheFileInfo source;
    source.parseFromName(record.fileName);
    const QFileInfo file(record.fileName);
    // A source counts as usable only if it exists, opens and holds at least one byte, so a file
    // cut down to 0 bytes is treated like a missing one.
    const bool usable = file.exists() && opensForReading(record.fileName) && file.size() >= 1;
    // While the source is usable the full comparison must match. Once it is gone or empty, an
    // equal fileNameHex is enough: with a 0-byte source of the same name the cache is taken, with
    // a 10-byte source that fails equalTo it is refused.
    const bool same = cache.equalTo(source) || (!usable && cache.fileNameHex == source.fileNameHex);
    if (!same)
        return QString();
    const QString copy = Utility::GetNameNoExtension(description) + QStringLiteral(".gcode");
    qDebug() << "[PaintMain]" << "use cached data file:" << copy;
    return copy;
}

// The caller must have pointed selectFileInfo at the record's file beforehand, since the file
// identity of the print is taken from there and not from the record. restartRecord has no such
// precondition, as it sets the field itself.
void PaintWidget::PrintArea::resumeRecord(PaintWidget &s, const PowerLossFile &record, const char *logLine)
{
    qDebug() << "[PaintMain]" << "check dump file" << record.fileName << record.printLineNo;
    const QString copy = cachedCopyFor(record);
    // The cached copy stands in for the preview only. It is not stored in selectFileInfo, so the
    // names set below remain those of the interrupted file.
    s.getScreenshot(copy.isEmpty() ? s.selectFileInfo : QFileInfo(copy), s.selectPrintData, s.modelPrintImg,
                    s.modelAlphaImg, -1, -1);
    s.printFileInfo = s.selectFileInfo;
    // selectPrintData goes through getScreenshot first and is loaded into printData afterwards;
    // keep the two in this order.
    s.printData.Load(s.selectPrintData);
    s.gcodeName = s.printFileInfo.fileName();
    s.gcodeFullName = s.printFileInfo.absoluteFilePath();
    // The task keeps the identity it had before the interruption.
    s.currentTaskHash = record.taskHash;
    s.currentTaskGcodeFileSize = record.gcodeInitialFileSize;
    s.currentTaskInitialTimeStamp = record.printInitialTimeStamp;
    qDebug() << "[PaintMain]" << logLine << s.currentTaskHash;
    // Only this report depends on the dashboard setting. The recover request after it goes out
    // either way.
    if (globalCfg.isEnableDashboard)
        emit s.triggerAddPrintState(record.taskHash, record.fileName, LOGPRINT_CLICK_RECOVER, record.printTime,
                                    record.totalTime, record.estimatedTime, float(record.filamentUsed1InMM),
                                    float(record.filamentUsed2InMM), float(record.filamentUsed1InMG),
                                    float(record.filamentUsed2InMG), float(record.estimatedFilament1),
                                    float(record.estimatedFilament2), record.printLineNo, record.printTotalLine,
                                    record.gcodeInitialFileSize, record.printInitialTimeStamp);
    emit s.printRecover(record, s.preHeatAfterRecoveryTemperature);
}

// The print begins as a new task, with a fresh hash and time stamp; the record supplies just the
// file name. The size is the caller's choice: the power-loss panel passes the size on disk now,
// the task list the one stored in the record.
void PaintWidget::PrintArea::restartRecord(PaintWidget &s, const PowerLossFile &record, qint64 size,
                                           const char *logLine)
{
    s.selectFileInfo = QFileInfo(record.fileName);
    s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.modelPrintImg, s.modelAlphaImg, -1, -1);
    s.printFileInfo = s.selectFileInfo;
    s.printData.Load(s.selectPrintData);
    s.gcodeName = s.printFileInfo.fileName();
    s.gcodeFullName = s.printFileInfo.absoluteFilePath();
    // This has to follow the assignment of printFileInfo, because the length of its file name goes
    // into the call: "cube.gcode" passes 10.
    s.currentTaskHash = newTaskHash(s, s.printFileInfo.fileName().size());
    s.currentTaskGcodeFileSize = size;
    // The time is read once and kept, so both signals below carry the same stamp for this task.
    s.currentTaskInitialTimeStamp = Utility::GetCurrentTimeStamp();
    qDebug() << "[PaintMain]" << logLine << s.currentTaskHash;
    // Unlike the report in resumeRecord, this one is sent without asking isEnableDashboard.
    emit s.triggerAddPrintStateLite(s.currentTaskHash, record.fileName, LOGPRINT_CLICK_LOSSRESTART,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printStart(s.currentTaskHash, record.fileName, false, s.currentTaskGcodeFileSize,
                      s.currentTaskInitialTimeStamp, 0);
}

// ---- Power-loss panel ----

bool PaintWidget::pressPowerLossPanel(const QPoint &point)
{
    if (pressButton(buttonLossRecover, point))
        return true;
    // Restart and Cancel take a press only with exactly one record, the same condition under which
    // the release offers them. With 3 records a touch on their place is not taken.
    if (powerLossPanelFileNum != 1)
        return false;
    return pressButton(buttonLossRestart, point) || pressButton(buttonLossCancel, point);
}

TouchEnd PaintWidget::releasePowerLossPanel(const QPoint &point)
{
    // Recover; with one record also Restart and Cancel (the record stays
    // on storage).
    const bool one = powerLossPanelFileNum == 1;
    // The null entries hold their places in the list, so the handler can rely on 0 for Recover, 1
    // for Restart and 2 for Cancel however many records there are.
    return releaseButtons({&buttonLossRecover, one ? &buttonLossRestart : nullptr, one ? &buttonLossCancel : nullptr},
                          point, [this](int i) {
                              // Each choice closes the panel, and Cancel changes nothing else.
                              showPowerLossPanel = false;
                              if (i == 2)
                                  return;
                              showPrintOperation = false;
                              showGcodeNameDetail = false;
                              showLayerData = false;
                              showCompleteTimeData = false;
                              if (i == 1) {
                                  isFileLoading = true;
                                  waitTimer.start(WAIT_ANIMATION_MS, this);
                                  // The size is read from the disk at this moment; QFileInfo gives
                                  // 0 if the file is no longer there.
                                  PrintArea::restartRecord(*this, powerFile, QFileInfo(powerFile.fileName).size(),
                                                           "trigger restart");
                              } else if (powerLossPanelFileNum > 1) {
                                  // Several records: the user picks one from the list.
                                  currentTab = 3;
                                  setCurrentTab(3);
                                  currentFolderView = -2;
                                  // The page goes back to the first before the list is loaded and
                                  // its images are updated, so an index left from an earlier visit
                                  // cannot point past the end of a shorter list.
                                  lossPageIndex = 0;
                                  loadTempTaskList();
                                  updateTempTaskListImages();
                              } else {
                                  isFileLoading = true;
                                  waitTimer.start(WAIT_ANIMATION_MS, this);
                                  // resumeRecord reads selectFileInfo, so it must name the
                                  // record's file before the call.
                                  selectFileInfo = QFileInfo(powerFile.fileName);
                                  PrintArea::resumeRecord(*this, powerFile, "trigger recover");
                              }
                          });
}

// ---- Restart question ----

bool PaintWidget::pressRestartPanel(const QPoint &point)
{
    return pressButton(buttonRestartOK, point) || pressButton(buttonRestartCancel, point);
}

TouchEnd PaintWidget::releaseRestartPanel(const QPoint &point)
{
    return releaseButtons({&buttonRestartOK, &buttonRestartCancel}, point, [this](int i) {
        if (i == 1) {
            // Only Cancel takes the question down here; after OK the flag stays set while the
            // delay timer runs.
            showRestartPanel = false;
            return;
        }
        SystemArea::announceRestart(*this);
        // The link lets the port go before the board reboots; the panel
        // covers the question until then.
        restartDelayTimer.start();
    });
}

// ---- Upload queue ----

namespace {

// Rows of the upload queue in use: the newest upload, then a page of the
// older ones; never more than the rows laid out.
int uploadRowsInUse(int n, int perPage, int page, int rowsLaidOut)
{
    // With 8 uploads, 3 older rows a page and page 2, min(3, 8 - 1 - 6) leaves 1 older row, which
    // makes 2 rows with the newest. An empty queue gives -1 and a page past the end also goes
    // negative; both are raised to 0.
    const int older = qMax(0, qMin(perPage, n - 1 - perPage * page));
    return qMin((n > 0 ? 1 : 0) + older, rowsLaidOut);
}

} // namespace

bool PaintWidget::pressUploadQueuePage(const QPoint &point)
{
    // While the pop-up is open only its own two buttons take a press, so the queue behind it
    // cannot react.
    if (showUploadTaskPopupPanel)
        return pressButton(buttonUploadTaskPrint, point) || pressButton(buttonUploadTaskClosePanel, point);
    if (pressButton(buttonUploadBack, point))
        return true;
    const int n = int(uploadFiles.size());
    // The count comes from the same helper as in the release, so both agree on which rows exist
    // and a row without an upload takes no press.
    const int rows = uploadRowsInUse(n, pageSizes().uploadOlderRows, uploadPageIndex, buttonUploadViewList.size());
    for (int r = 0; r < rows; ++r)
        if (pressButton(buttonUploadViewList[r], point))
            return true;
    // Both paging buttons take a press on any page; whether there is a page to turn to is decided
    // on release.
    return pressButton(buttonTaskNext, point) || pressButton(buttonTaskPrev, point);
}

TouchEnd PaintWidget::releaseUploadQueuePage(const QPoint &point)
{
    if (showUploadTaskPopupPanel) {
        // Print (only while enabled), then close.
        const TouchEnd end = releaseButtons(
            {&buttonUploadTaskPrint}, point,
            [this](int) {
                PrintArea::startPrint(*this, uploadTaskPopupPanelModelImg, uploadTaskPopupPanelAlphaImg,
                                      LOGPRINT_CLICK_UPLOADSTART);
            },
            TouchEnd::PassOn, Acts::WhenEnabled);
        // PassOn means that Print did not take this touch, and only then is the close button
        // tried.
        if (end != TouchEnd::PassOn)
            return end;
        return releaseClose(buttonUploadTaskClosePanel, showUploadTaskPopupPanel, point);
    }
    TouchEnd end = releaseButtons(
        {&buttonUploadBack}, point, [this](int) { currentFolderView = 0; }, TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    const int n = int(uploadFiles.size());
    const int perPage = pageSizes().uploadOlderRows;
    const int p = uploadPageIndex;
    const int rows = uploadRowsInUse(n, perPage, p, buttonUploadViewList.size());
    end = releaseButtons(
        buttonRow(buttonUploadViewList, rows), point,
        [&](int r) {
            // Row 0 is the newest upload; row r the r-th older one of the page.
            const int index = r == 0 ? n - 1 : n - 1 - perPage * p - r;
            // With 8 uploads and 3 older rows a page, row 1 of page 1 gives 8 - 1 - 3 - 1 = 3, and
            // row 0 gives 7 on every page. The range is tested before the list is indexed, and an
            // upload that is not completed is passed over without a message.
            if (index < 0 || index >= n || uploadFiles[size_t(index)].uploadState != UPLOAD_COMPLETED)
                return;
            const QFileInfo file(uploadFiles[size_t(index)].fullPath);
            // The suffix is checked before the pop-up opens, so Print is never offered there for
            // another kind of file.
            if (!isGcodeSuffix(file.suffix())) {
                PrintArea::showMessage(*this, tr("File selected does not end with \".gcode\"!"));
                return;
            }
            PrintArea::openFilePopup(*this, file, uploadTaskPopupPanelModelImg, uploadTaskPopupPanelAlphaImg,
                                     showUploadTaskPopupPanel);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    if (n <= perPage)
        return TouchEnd::Quiet;
    // Only the older uploads are paged, rounded up: 8 uploads at 3 a page give (7 + 2) / 3 = 3
    // pages, while 4 uploads give 1 and leave both buttons out.
    const int pages = (n - 1 + perPage - 1) / perPage;
    // A direction without a page is passed as null, which keeps uploadPageIndex between 0 and
    // pages - 1.
    return releaseButtons({p < pages - 1 ? &buttonTaskNext : nullptr, p > 0 ? &buttonTaskPrev : nullptr}, point,
                          [this](int i) { uploadPageIndex += i == 0 ? 1 : -1; });
}

// ---- Interrupted tasks ----

bool PaintWidget::PrintArea::prepareTempTask(PaintWidget &s)
{
    // The refusal comes before any state is changed, so the task pop-up stays open, and the false
    // result keeps the caller from recovering or restarting.
    if (s.isPrinting) {
        showMessage(s, PaintWidget::tr("Another file is printing, please wait."));
        return false;
    }
    s.showTempTaskPopupPanel = false;
    s.showPrintOperation = false;
    s.showGcodeNameDetail = false;
    s.isFileLoading = true;
    s.showLayerData = false;
    s.showCompleteTimeData = false;
    s.waitTimer.start(WAIT_ANIMATION_MS, &s);
    return true;
}

bool PaintWidget::pressTempTaskPage(const QPoint &point)
{
    if (showTempTaskPopupPanel)
        return pressButton(buttonTempTaskPrint, point) || pressButton(buttonTempTaskRestart, point) ||
               pressButton(buttonTempTaskClosePanel, point);
    if (pressButton(buttonTempBack, point))
        return true;
    const int perPage = pageSizes().tempTasks;
    // The last page may be short: 7 records at 3 a page leave min(7 - 6, 3) = 1 row on page 2. A
    // page past the end gives zero or less, and the loop does not run.
    const int rows = qMin(int(lossFiles.size()) - perPage * lossPageIndex, perPage);
    for (int k = 0; k < rows; ++k) {
        // There may be fewer buttons laid out than records on the page; such a row yields null and
        // is skipped.
        ImageButton *row = listSlot(buttonTempTaskList, k);
        if (row && pressButton(*row, point))
            return true;
    }
    return pressButton(buttonTempTaskNext, point) || pressButton(buttonTempTaskPrev, point);
}

TouchEnd PaintWidget::releaseTempTaskPage(const QPoint &point)
{
    if (showTempTaskPopupPanel) {
        // The enabled test first: a disabled button keeps its mark.
        return releaseButtons(
            {ifEnabled(buttonTempTaskPrint), ifEnabled(buttonTempTaskRestart), ifEnabled(buttonTempTaskClosePanel)},
            point, [this](int b) {
                if (b == 2) {
                    showTempTaskPopupPanel = false;
                } else if (PrintArea::prepareTempTask(*this)) {
                    // The handlers get a copy of their own, so the record stays the same through
                    // all their signals even if tempTaskPowerFile is assigned meanwhile. For a
                    // recover, selectFileInfo was already set when the row opened the pop-up.
                    const PowerLossFile record = tempTaskPowerFile;
                    if (b == 0)
                        PrintArea::resumeRecord(*this, record, "trigger temp recover");
                    else
                        PrintArea::restartRecord(*this, record, record.gcodeInitialFileSize, "trigger temp restart");
                }
            });
    }
    TouchEnd end = releaseButtons(
        {&buttonTempBack}, point, [this](int) { currentFolderView = 0; }, TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    const int n = int(lossFiles.size());
    const int perPage = pageSizes().tempTasks;
    const int p = lossPageIndex;
    const int first = perPage * p;
    const int from = qMax(first, 0);
    const int last = qMin(n, first + perPage);
    // The records of the page, one row each.
    std::vector<ImageButton *> rows;
    // A null slot is kept in the list, so that position k always belongs to record from + k.
    for (int i = from; i < last; ++i)
        rows.push_back(listSlot(buttonTempTaskList, i - first));
    end = releaseButtons(
        rows, point,
        [&](int k) {
            // At 3 records a page, the third row of page 1 is 3 + 2, so record 5.
            const PowerLossFile &record = lossFiles[size_t(from + k)];
            // A record whose print file cannot be opened shows the message and gets no pop-up; the
            // record itself stays in the list.
            if (!opensForReading(record.fileName)) {
                PrintArea::showMessage(*this, tr("Print file does not exist!"));
                return;
            }
            // The pop-up works on its own copy, so its buttons do not depend on lossFiles staying
            // unchanged.
            tempTaskPowerFile = record;
            selectFileInfo = QFileInfo(record.fileName);
            getScreenshot(selectFileInfo, selectPrintData, tempTaskPopupPanelModelImg, tempTaskPopupPanelAlphaImg, -1,
                          -1);
            showTempTaskPopupPanel = true;
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // Rounded up, 7 records at 3 a page give 3 pages. With no records the result is 0, and neither
    // direction is offered.
    const int pages = (n + perPage - 1) / perPage;
    return releaseButtons({p < pages - 1 ? &buttonTempTaskNext : nullptr, p > 0 ? &buttonTempTaskPrev : nullptr}, point,
                          [this](int i) {
                              lossPageIndex += i == 0 ? 1 : -1;
                              // The row images belong to the page shown, so they are updated after
                              // the index has moved.
                              updateTempTaskListImages();
                          });
}

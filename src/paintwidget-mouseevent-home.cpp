// Home tab touch: the print-completed panel (another job, reprint, done),
// and the Home page (the three detail switches, the print operation
// overlay with pause, resume and stop, the gauges that open the
// target-temperature panel); and the watch that ends an operation the
// printer never reports as done.
//
// A pause or resume is only asked for, and only waited for, in a print
// state that has one (running or paused). While a request is awaited the
// page takes no touch; the wait ends when the printer link reports the
// operation done or failed, or, at the latest, OPERATION_WAIT_LIMIT_MS
// after it began: the board first carries out the moves it has queued and
// may have to heat up again, which takes minutes but not this long.

#include "paintwidget-home.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>

using namespace pagekit;

namespace {

// The busy animation's tick while an operation is awaited.
constexpr int WAIT_TIMER_MS = 80;
// The longest wait for a pause, resume or stop to be reported.
constexpr qint64 OPERATION_WAIT_LIMIT_MS = 15 * 60 * 1000;

} // namespace

// ---- Print-completed panel ----

bool PaintWidget::pressPrintCompletedPanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonPrintFinishAdd, &buttonPrintFinishReprint, &buttonPrintFinishDone})
        if (pressButton(*b, point))
            return true;
    return false;
}

TouchEnd PaintWidget::releasePrintCompletedPanel(const QPoint &point)
{
    return releaseButtons(
        {&buttonPrintFinishAdd, &buttonPrintFinishReprint, &buttonPrintFinishDone}, point, [this](int i) {
            switch (i) {
            case 0: // Another job: the Print tab as it was left.
                showPrintOperation = false;
                showPrintCompletedInfo = false;
                showSettingPanel = false;
                currentTab = 3;
                setCurrentTab(3);
                break;
            case 1: // The same file again under a new task id; its record first.
                showPrintOperation = false;
                showPrintCompletedInfo = false;
                showSettingPanel = false;
                showLayerData = false;
                showCompleteTimeData = false;
                currentTab = 0;
                setCurrentTab(0);
                currentTaskHash = Utility::GenerateTaskID(Utility::GetFileName(gcodeFullName).size(),
                                                          ethernetMACAddress, wlanMACAddress);
                currentTaskInitialTimeStamp = Utility::GetCurrentTimeStamp();
                emit triggerAddPrintStateLite(currentTaskHash, gcodeFullName, LOGPRINT_CLICK_RESTART,
                                              currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
                emit printRestart(currentTaskHash, currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
                break;
            default: // Done.
                showPrintOperation = false;
                showPrintCompletedInfo = false;
                if (globalCfg.clearInfoAfterCompleted)
                    showPrintData = false;
                break;
            }
        });
}

// ---- Home page ----

bool PaintWidget::pressHomePage(const QPoint &point)
{
    if (isWaitingOperation)
        return false;
    if (isPrinting || showPrintData) {
        if (gcodeLabel.hitTest(point)) {
            gcodeLabel.setPressed(true);
            return true;
        }
        if (pressButton(buttonToggleLayerData, point) || pressButton(buttonToggleCompleteTime, point))
            return true;
        if (isPrinting) {
            if (showPrintOperation) {
                if (pressButton(buttonPrintPause, point) || pressButton(buttonPrintStop, point))
                    return true;
            } else if (pressButton(buttonModelView, point)) {
                return true;
            }
        }
    }
    for (ImageButton *gauge : {&circleButton1, &circleButton2, &circleButton3})
        if (pressButton(*gauge, point))
            return true;
    return false;
}

TouchEnd PaintWidget::releaseHomePage(const QPoint &point)
{
    // Nothing on the page acts while an operation is awaited.
    if (isWaitingOperation)
        return TouchEnd::Quiet;

    if (isPrinting || showPrintData) {
        if (gcodeLabel.isPressed()) {
            gcodeLabel.setPressed(false);
            if (gcodeLabel.hitTest(point)) {
                showGcodeNameDetail = !showGcodeNameDetail;
                showCompleteTimeData = false;
                showPrintOperation = false;
            }
            return TouchEnd::Repaint;
        }
        // The two detail switches; while printing, pause and stop over the
        // model view, or the model view that shows them.
        const bool operation = isPrinting && showPrintOperation;
        const bool modelView = isPrinting && !showPrintOperation;
        const TouchEnd end = releaseButtons(
            {&buttonToggleLayerData, &buttonToggleCompleteTime, operation ? &buttonPrintPause : nullptr,
             operation ? &buttonPrintStop : nullptr, modelView ? &buttonModelView : nullptr},
            point,
            [this](int i) {
                switch (i) {
                case 0:
                    showLayerData = !showLayerData;
                    showGcodeNameDetail = false;
                    showCompleteTimeData = false;
                    showPrintOperation = false;
                    return TouchEnd::Repaint;
                case 1:
                    showCompleteTimeData = !showCompleteTimeData;
                    showGcodeNameDetail = false;
                    showPrintOperation = false;
                    return TouchEnd::Repaint;
                case 2:
                    return HomeArea::pauseOrResume(*this);
                case 3:
                    return HomeArea::stop(*this);
                default:
                    showPrintOperation = true;
                    showGcodeNameDetail = false;
                    showCompleteTimeData = false;
                    return TouchEnd::Repaint;
                }
            },
            TouchEnd::PassOn);
        if (end != TouchEnd::PassOn)
            return end;
    }

    // The gauges open the target-temperature panel; the second only with a
    // second extruder.
    return releaseButtons({&circleButton1, &circleButton2, &circleButton3}, point, [this](int i) {
        if (i == 1 && currentExtruderCount <= 1)
            return;
        HomeArea::openTemperaturePanel(*this, i);
    });
}

// ---- Print operations ----

TouchEnd PaintWidget::HomeArea::pauseOrResume(PaintWidget &s)
{
    s.showPrintOperation = false;
    s.showGcodeNameDetail = false;
    s.showCompleteTimeData = false;
    if (s.currentPrintState == PRINT_RUN) {
        qDebug() << "[PaintMain]" << "trigger pause" << s.currentTaskHash;
        beginWait(s, PAUSE_PRINT);
        showModelViewPictures(s, true);
        emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_CLICK_PAUSE,
                                        s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
        emit s.printPause();
    } else if (s.currentPrintState == PRINT_PAUSED) {
        qDebug() << "[PaintMain]" << "trigger resume" << s.currentTaskHash;
        beginWait(s, RESUME_PRINT);
        showModelViewPictures(s, false);
        emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_CLICK_RESUME,
                                        s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
        emit s.printResume();
    }
    // In any other state nothing is asked, so nothing is awaited.
    return TouchEnd::Repaint;
}

TouchEnd PaintWidget::HomeArea::stop(PaintWidget &s)
{
    qDebug() << "[PaintMain]" << "trigger stop" << s.currentTaskHash;
    s.showPrintOperation = false;
    s.showGcodeNameDetail = false;
    s.showCompleteTimeData = false;
    beginWait(s, STOP_PRINT);
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_CLICK_STOP,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printStop();
    return TouchEnd::Repaint;
}

void PaintWidget::HomeArea::beginWait(PaintWidget &s, PRINT_OPERATION mode)
{
    s.isWaitingOperation = true;
    s.waitTimer.start(WAIT_TIMER_MS, &s);
    s.operationMode = mode;
    s.operationWaitSinceMs = platformElapsedMs();
    s.operationWaitMode = mode;
    s.operationWaitState = s.currentPrintState;
    s.operationWaitTask = s.currentTaskHash;
}

void PaintWidget::HomeArea::showModelViewPictures(PaintWidget &s, bool resume)
{
    if (resume)
        s.buttonModelView.setImage(s.selectDefaultName(QStringLiteral(":/1/print-view-resume-inactive")),
                                   s.selectDefaultName(QStringLiteral(":/1/print-view-resume-active")));
    else
        s.buttonModelView.setImage(s.selectDefaultName(QStringLiteral(":/1/print-view-pause-inactive")),
                                   s.selectDefaultName(QStringLiteral(":/1/print-view-pause-active")));
}

void PaintWidget::HomeArea::openTemperaturePanel(PaintWidget &s, int parameter)
{
    s.showGcodeNameDetail = false;
    s.showCompleteTimeData = false;
    s.showTab1ParamChangePanel = true;
    s.tab1CurrentParamSelect = parameter;
    s.tab1ParamValueBoard.setVisible(true);
    const int target = parameter == 0 ? s.targetExtruderTemp1
                                      : (parameter == 1 ? s.targetExtruderTemp2 : s.targetBedTemp);
    s.tab1ParamValueEdit.setText(QStringLiteral("%1").arg(target));
    s.tab1ParamValueEdit.setHighlighted(true);
    s.tab1ParamValueEdit.setFocused(true);
}

// ---- The wait's time limit ----

// A wait is watched from its start (or, for one that began elsewhere, from
// the first tick that sees it); another operation, print state or task
// means another wait. Past the limit the page is given back with a message.
void PaintWidget::watchOperationWait()
{
    if (!isWaitingOperation) {
        operationWaitSinceMs = -1;
        return;
    }
    const qint64 now = platformElapsedMs();
    if (operationWaitSinceMs < 0 || operationWaitMode != operationMode || operationWaitState != currentPrintState ||
        operationWaitTask != currentTaskHash) {
        operationWaitSinceMs = now;
        operationWaitMode = operationMode;
        operationWaitState = currentPrintState;
        operationWaitTask = currentTaskHash;
        return;
    }
    if (now - operationWaitSinceMs < OPERATION_WAIT_LIMIT_MS)
        return;

    qWarning() << "[PaintMain]" << "print operation" << int(operationMode) << "not reported within"
               << OPERATION_WAIT_LIMIT_MS / 1000 << "s" << currentTaskHash;
    isWaitingOperation = false;
    operationWaitSinceMs = -1;
    if (!isPrintLoading && !isFileLoading)
        waitTimer.stop();
    // The model view shows what the overlay would do now.
    HomeArea::showModelViewPictures(*this, currentPrintState == PRINT_PAUSED);
    messageBox.setText(tr("The operation did not complete."), tr("The printer did not report it in time."));
    messageBox.setVisible(true);
    update();
}

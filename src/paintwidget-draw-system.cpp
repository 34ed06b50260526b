// System pages and overlays: power down, power-loss recovery, calibration,
// the factory screen tests, the lock screen, the serial-log viewer, the
// serial, board-error, notification and file-loading overlays; the screen's
// timer handler and the idle watch.
// Stubs until the area is built: a page draws nothing. The timer handler
// already serves the start-up progress; the area adds the other timers and
// the start-up duties.

#include "paintwidget.h"

#include "kwqplatform.h"

#include <QTimerEvent>

namespace {

// The start-up progress ends at this count.
constexpr int LOADING_DONE = 100;

} // namespace

// ---- Timers ----

// Every timer of the screen ticks here; the timer is told apart by its id.
void PaintWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == loadingTimer.timerId()) {
        // The start-up progress: one step a tick up to 100; at 100 the splash
        // ends when the printer link is up, else the safe-mode button shows
        // and later ticks change nothing.
        if (isPreLoading && loadingValue != LOADING_DONE) {
            loadingValue = qMin(loadingValue + 1, LOADING_DONE);
            if (loadingValue == LOADING_DONE) {
                if (isSerialConnected) {
                    loadingTimer.stop();
                    isPreLoading = false;
                    loadingValue = 0;
                    isInitialized = true;
                } else {
                    buttonEnterSafeMode.setVisible(true);
                }
            }
            update();
        }
    }

    // After every tick: the link and a network module ready end the splash
    // at once, whether or not the bar has filled.
    if (isSerialConnected && (isWifiInitialized || isEthernetInitialized) && loadingTimer.isActive()) {
        loadingTimer.stop();
        isPreLoading = false;
        loadingValue = 0;
        isInitialized = true;
        update();
    }
}

// ---- Idle watch ----

void PaintWidget::resetActiveState()
{
    lastActiveTime = platformNow();
    lastActiveCheckTickTime = lastActiveTime;
}

// ---- Full-screen pages ----

void PaintWidget::drawPowerDownPage(int, int, QPainter &)
{
}

void PaintWidget::drawPowerLossPage(int, int, QPainter &)
{
}

void PaintWidget::drawCalibrationPage(int, int, QPainter &)
{
}

void PaintWidget::drawScreenColorTestPage(int, int, QPainter &)
{
}

void PaintWidget::drawScreenTouchTestPage(int, int, QPainter &)
{
}

// ---- Lock screen ----

void PaintWidget::drawScreenSaver(int, int, QPainter &)
{
}

void PaintWidget::drawScreenSaverTextBlockIdle(int, int, QPainter &)
{
}

void PaintWidget::drawScreenSaverTextBlockBusy(int, int, QPainter &)
{
}

// ---- Serial log ----

void PaintWidget::drawSerialLogPanel(int, int, QPainter &)
{
}

// ---- Overlay panels ----

void PaintWidget::drawSerialPanel(QPainter &)
{
}

void PaintWidget::drawBoardErrorPanel(int, int, QPainter &)
{
}

void PaintWidget::drawNotifyPanel(int, int, QPainter &)
{
}

void PaintWidget::drawFileLoadingPanel(int, int, QPainter &)
{
}

void PaintWidget::drawFullScreenLoadingPanel(QString, int, int, QPainter &)
{
}

// ---- Print times ----

void PaintWidget::getTimeViewData(qint64 &elapsed, qint64 &total)
{
    elapsed = 0;
    total = 0;
}

// ---- Single-shot slots ----

void PaintWidget::onDetectActivetate()
{
}

void PaintWidget::onSwitchScreenSaver()
{
}

void PaintWidget::onSendMachineBindedSignal()
{
}

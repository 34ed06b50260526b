// System touch: the lock screen with its unlock entry, the board error,
// message, retry, list information and copy-move boxes, bed calibration,
// notifications and the factory screen tests. (The splash's safe-mode
// button is the frame's; the serial-log viewer and its export lie in
// paintwidget-mouseevent-system-log.cpp.)

#include "paintwidget-system.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"
#include "utility/config.h"

#include <QTimer>

using namespace pagekit;

namespace {

// The restart after a board error waits this long for the link to let go
// of the port; the restart question waits the screen's longer
// RESTART_DELAY_MS.
constexpr int BOARD_ERROR_RESTART_DELAY_MS = 1000;
// This is the period of waitTimer, used both for the restart notice and for the wait while the
// serial link reconnects.
constexpr int WAIT_ANIMATION_MS = 80;
// Calibration steps (portrait build): the advance button's two places.
constexpr int CALIBRATION_LAST_STEP = 4;
// OK and Next sit here for steps 0 to 3. The Done button of step 4 moves to the other place, at a
// step where Cancel no longer takes a press.
const QPoint CALIBRATE_BUTTON(259, 480);
const QPoint CALIBRATE_BUTTON_DONE(411, 480);

} // namespace

// ---- Lock screen ----

bool PaintWidget::pressScreenSaver(const QPoint &point)
{
    // While no entry is open the press is left untaken, and the release alone opens the entry, so
    // opening it needs no button mark.
    if (!showScreenSaverPasswordPanel)
        return false;
    return SettingsArea::pressTextEntry(SystemArea::lockScreenEntry(*this), point);
}

// One function serves both halves of unlocking. The first release opens the entry and returns, so
// that touch cannot also land on a key. Later releases go to the shared text entry, which gets two
// callbacks: one closes the entry, the other checks the password.
TouchEnd PaintWidget::releaseScreenSaver(const QPoint &point)
{
    // Locked: any release opens an empty, masked entry.
    if (!showScreenSaverPasswordPanel) {
        showScreenSaverPasswordPanel = true;
        showScreenSaverPasswordErrorPanel = false;
        // Text from an earlier attempt must not remain, and masking is restored here together with
        // its unticked checkbox so that the two agree.
        editScreenLockPassword.Clear();
        editScreenLockPassword.setSecure(true);
        checkScreenLockPasswordInputSecure.setChecked(false);
        screenLockPasswordBoard.setVisible(true);
        lockEntryTouchTime = platformNow();
        return TouchEnd::Repaint;
    }
    // A wrong password's notice takes every touch (the text stays).
    return SettingsArea::releaseTextEntry(
        SystemArea::lockScreenEntry(*this), &editScreenLockPassword, point,
        [this] {
            // Only the entry closes. showScreenSaverPanel stays set, so the screen remains locked
            // and the next release opens a fresh entry.
            closeLockEntry();
        },
        [this] {
            // The configuration holds the password in its stored form, so the typed text goes
            // through the same conversion before the two are compared. Comparing the raw text
            // would break as soon as the forms differ.
            if (lockPasswordStoredForm(editScreenLockPassword.getText()) == globalCfg.screenLockPassword) {
                showScreenSaverPanel = false;
                closeLockEntry();
            } else {
                showScreenSaverPasswordErrorPanel = true;
                screenLockPassErrorStr = tr("Invalid Password!");
            }
        });
}

// ---- Board error ----

bool PaintWidget::pressBoardErrorPanel(const QPoint &point)
{
    if (pressButton(buttonBoardError, point))
        return true;
    // A hidden safe-mode button must not take a mark, so visibility is tested before the press is
    // offered to it.
    if (buttonEnterSafeMode.isVisible() && pressButton(buttonEnterSafeMode, point))
        return true;
    if (labelBoardError.hitTest(point)) {
        labelBoardError.setPressed(true);
        return true;
    }
    return false;
}

// Buttons are tried before the label, and PassOn from them means that neither was marked. The null
// entry keeps the safe-mode button's index at 1 whether or not it is shown, and the callback
// relies on that index.
TouchEnd PaintWidget::releaseBoardErrorPanel(const QPoint &point)
{
    // Restart, then safe mode while its button shows.
    const TouchEnd end = releaseButtons(
        {&buttonBoardError, buttonEnterSafeMode.isVisible() ? &buttonEnterSafeMode : nullptr}, point,
        [this](int i) {
            // The panel closes for both choices, before either safe mode or the restart begins.
            showBoardErrorPanel = false;
            if (i == 1) {
                setSafeModeState();
                return;
            }
            // The restart cannot be cancelled: the notice covers the screen,
            // the link lets go of the port, the board reboots a second later.
            SystemArea::announceRestart(*this);
            QTimer::singleShot(BOARD_ERROR_RESTART_DELAY_MS, this, SLOT(onOperateRestart()));
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    // The label acts like a button: its mark is cleared wherever the finger lifts, but the log
    // viewer opens only if the release is still on the label.
    if (labelBoardError.isPressed()) {
        labelBoardError.setPressed(false);
        if (labelBoardError.hitTest(point))
            openSerialLogViewer();
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Restart notice ----

void PaintWidget::SystemArea::announceRestart(PaintWidget &s)
{
    // The notice's text and flags are set before the timer starts and the port is released, so the
    // wait is already on show when the link begins to close. This function does not reboot by
    // itself; the caller schedules that.
    s.powerDownStr = PaintWidget::tr("Printer is about to restart");
    s.isSystemReboot = true;
    s.showPowerDownPanel = true;
    s.waitTimer.start(WAIT_ANIMATION_MS, &s);
    emit s.triggerSerialClose();
}

// ---- Message boxes ----

bool PaintWidget::pressMessageBox(const QPoint &point)
{
    return screentouch::pressMessageBox(messageBox, point);
}

TouchEnd PaintWidget::releaseMessageBox(const QPoint &point)
{
    // Closed and Stayed both repaint, since the button's pressed look has to go even when the
    // finger slid off it.
    return screentouch::releaseMessageBox(messageBox, point) == Message::NotMarked ? TouchEnd::Quiet
                                                                                    : TouchEnd::Repaint;
}

bool PaintWidget::pressSerialRetryPanel(const QPoint &point)
{
    if (screentouch::pressMessageBox(serialRetryPanel, point))
        return true;
    return buttonEnterSafeMode.isVisible() && pressButton(buttonEnterSafeMode, point);
}

TouchEnd PaintWidget::releaseSerialRetryPanel(const QPoint &point)
{
    if (serialRetryPanel.isPressed()) {
        // The mark is dropped before the hit test, so sliding off the box cancels the retry
        // without leaving it pressed.
        serialRetryPanel.setPressed(false);
        if (!serialRetryPanel.hitTest(point))
            return TouchEnd::Repaint;
        // Retry: the connection wait shows while the link opens the port.
        serialRetryPanel.setVisible(false);
        buttonEnterSafeMode.setVisible(false);
        showSerialConnectPanel = true;
        waitTimer.start(WAIT_ANIMATION_MS, this);
        emit triggerSerialReConnect(true);
        return TouchEnd::Repaint;
    }
    return releaseButtons({&buttonEnterSafeMode}, point, [this](int) {
        // The safe-mode button is shared with the board error panel. While that panel or a message
        // box is open, a release here changes nothing.
        if (!messageBox.isVisible() && !showBoardErrorPanel)
            setSafeModeState();
    });
}

bool PaintWidget::pressListInfoBox(const QPoint &point)
{
    return screentouch::pressMessageBox(listInfoBox, point);
}

TouchEnd PaintWidget::releaseListInfoBox(const QPoint &point)
{
    switch (screentouch::releaseMessageBox(listInfoBox, point)) {
    case Message::NotMarked:
        return TouchEnd::Quiet;
    case Message::Closed:
        // The nozzle list is shown along with this box, so it has to be hidden when the box
        // closes. A release off the button leaves both up.
        listNozzle.setVisible(false);
        return TouchEnd::Repaint;
    case Message::Stayed:
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

bool PaintWidget::pressCopyMoveMessageBox(const QPoint &point)
{
    return screentouch::pressMessageBox(copymoveMessageBox, point);
}

// Only a marked close button takes the release; else the next branch does.
TouchEnd PaintWidget::releaseCopyMoveMessageBox(const QPoint &point)
{
    return screentouch::releaseMessageBox(copymoveMessageBox, point) == Message::NotMarked ? TouchEnd::PassOn
                                                                                            : TouchEnd::Repaint;
}

// ---- Bed calibration (portrait build) ----

bool PaintWidget::pressCalibrationPage(const QPoint &point)
{
    if (pressButton(buttonCalibrateOK, point))
        return true;
    // At step 4 Cancel takes no press, which leaves Done as the way out.
    return calibrateStep != CALIBRATION_LAST_STEP && pressButton(buttonCalibrateCancel, point);
}

// Each advance raises calibrateStep by one, from 0 to 4, and the advance at step 4 gives 5, which
// closes the page. Cancel closes it from an earlier step. Closing sends no commands, so the head
// stays where it was.
TouchEnd PaintWidget::releaseCalibrationPage(const QPoint &point)
{
    auto closePage = [this] {
        // The step, caption and position are reset together, so that the page next opens at its
        // beginning.
        showCalibrationPanel = false;
        calibrateStep = 0;
        buttonCalibrateOK.setText(tr("OK"));
        buttonCalibrateOK.setPos(CALIBRATE_BUTTON.x(), CALIBRATE_BUTTON.y());
    };
    return releaseButtons(
        {&buttonCalibrateOK, &buttonCalibrateCancel}, point,
        [&](int i) {
            const int next = calibrateStep + 1;
            if (i == 1 || next > CALIBRATION_LAST_STEP) {
                closePage();
                return;
            }
            calibrateStep = next;
            const QPoint at = next == CALIBRATION_LAST_STEP ? CALIBRATE_BUTTON_DONE : CALIBRATE_BUTTON;
            buttonCalibrateOK.setText(next == CALIBRATION_LAST_STEP ? tr("Done") : tr("Next"));
            buttonCalibrateOK.setPos(at.x(), at.y());
            // Each step after the first moves the head to one corner of the bed.
            QList<std::string> commands;
            // Step 1 sends nothing, because starting calibration has already put the head at X3
            // Y10. Steps 2 to 4 go round the other corners. In each list the Z20 line precedes the
            // X/Y move and Z0 follows it, so the nozzle crosses the bed raised; another order
            // would drag it over the surface.
            switch (next) {
            case 2:
                commands = {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y10\n", "G1 Z0\n"};
                break;
            case 3:
                commands = {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y200\n", "G1 Z0\n"};
                break;
            case 4:
                commands = {"G1 F4800\n", "G1 Z20\n", "G1 X3 Y200\n", "G1 Z0\n"};
                break;
            default:
                break;
            }
            if (!commands.isEmpty())
                emit sendCommands(commands, false);
        },
        TouchEnd::PassOn);
}

// ---- Notifications ----

bool PaintWidget::pressNotifyDetailPanel(const QPoint &point)
{
    return pressButton(buttonNotifyDetailClose, point);
}

TouchEnd PaintWidget::releaseNotifyDetailPanel(const QPoint &point)
{
    return releaseClose(buttonNotifyDetailClose, showNotifyDetailPanel, point);
}

bool PaintWidget::pressNotifyPanel(const QPoint &point)
{
    return pressButton(buttonNotifyView, point) || pressButton(buttonNotifyHide, point);
}

TouchEnd PaintWidget::releaseNotifyPanel(const QPoint &point)
{
    return releaseButtons(
        {&buttonNotifyView, &buttonNotifyHide}, point,
        [this](int i) {
            if (i == 0) {
                // View: mark the top one read, keep the mark, show it, drop it.
                currentNotifyItem = notifyProcessor.getCurrentItem();
                // The item is fetched and its id recorded before deleteTop, because afterwards the
                // top entry is a different one or none.
                notifyProcessor.updateMsgId(currentNotifyItem.msgId);
                notifyProcessor.saveCfg(applicationFile(APP_CONFIG_DIR, QStringLiteral("notify.cfg")));
                notifyProcessor.deleteTop();
                showNotifyDetailPanel = true;
            } else {
                // Hiding drops the entry without recording its id or saving the file.
                notifyProcessor.deleteTop();
            }
            // The panel stays up while entries remain: with three queued, one release leaves two
            // and the panel open; the last one closes it.
            showNotifyPanel = notifyProcessor.getNotifyCount() > 0;
        },
        TouchEnd::PassOn);
}

// ---- Factory screen tests ----

bool PaintWidget::pressScreenTouchTest(const QPoint &point)
{
    for (CheckBox &cell : buttonTouchTestList) {
        if (cell.hitTest(point)) {
            // The mark ties the release to this cell; releaseScreenTests looks for it.
            cell.setHitFlag(true);
            return true;
        }
    }
    return false;
}

// The colour test goes first when its panel is shown; otherwise the release belongs to the touch
// grid.
TouchEnd PaintWidget::releaseScreenTests(const QPoint &point)
{
    if (showScreenColorTestPanel) {
        // With five colours the steps run from 0 to 4, and the release at step 4 gives 5, which
        // ends the test and rewinds it. An empty list ends at the first release.
        const int next = screenColorTestStep + 1;
        if (next >= screenColorList.size()) {
            showScreenColorTestPanel = false;
            screenColorTestStep = 0;
        } else {
            screenColorTestStep = next;
        }
        return TouchEnd::Repaint;
    }
    if (buttonTouchTestList.isEmpty()) {
        showScreenTouchTestPanel = false;
        return TouchEnd::Repaint;
    }
    // Completeness is judged before this release ticks its own cell. If that tick fills the grid,
    // the test therefore stays open until the next release. A hovered cell counts as much as a
    // ticked one.
    bool complete = true;
    for (const CheckBox &cell : qAsConst(buttonTouchTestList))
        complete = complete && (cell.isChecked() || cell.isHover());
    if (complete) {
        showScreenTouchTestPanel = false;
        for (CheckBox &cell : buttonTouchTestList) {
            // All three flags are cleared, or the next run would begin with cells already counted.
            cell.setHoverFlag(false);
            cell.setHitFlag(false);
            cell.setChecked(false);
        }
        return TouchEnd::Repaint;
    }
    for (CheckBox &cell : buttonTouchTestList) {
        if (!cell.isHit())
            continue;
        // The mark goes even when the finger lifts outside the cell, but the tick needs press and
        // release in the same one.
        cell.setHitFlag(false);
        if (cell.hitTest(point))
            cell.setChecked(true);
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

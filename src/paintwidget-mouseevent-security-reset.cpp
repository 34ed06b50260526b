// Security area touch: the Reset page with its confirmations, the
// statistics-clearing wait and the factory reset's hand-over, and the More
// Settings menu.

#include "paintwidget-security.h"
#include "paintwidget-settings.h"
#include "paintwidget-kit.h"
#include "paintwidget-system.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/rootpassword.h"

#include <QDebug>
#include <QFile>

using namespace pagekit;

namespace {

// Runs the touches of the Reset page and the menu that leads to it, with each reset action behind
// a confirmation. A press goes to the control under the finger, and the matching release acts on
// the index or button it gets back, mostly by switching the next panel on or off. Clearing
// statistics is asynchronous: the release shows a wait panel, starts two timers and emits a
// signal, and the panel then ends by an answer or by the timeout. The factory reset leaves a
// marker file first and starts the restart timer last.
constexpr int WAIT_ANIMATION_MS = 80;

} // namespace

// ---- Reset actions ----

void PaintWidget::SecurityArea::resetPrivacy(PaintWidget &s)
{
    s.resetSecuritySettingConfirm.setVisible(false);
    // These four configuration fields change in memory and go to disk in one save. A failed save
    // is logged and the reset goes on, so the running program has the new values either way.
    globalCfg.sshPassword.clear();
    globalCfg.screenLockPassword.clear();
    globalCfg.isEnableLockScreen = false;
    globalCfg.isEnableDashboard = true;
    if (!globalCfg.saveFile())
        qWarning() << "[PaintMain]" << "printer configuration not saved";
    // The page's check boxes and the widget's own copy of the lock flag are set to match the
    // configuration; otherwise the page would go on showing the old switches.
    s.checkEnableLockScreen.setChecked(false);
    s.isEnableLockScreen = false;
    s.checkSettingDashboard.setChecked(true);
    // No password login until a new root password is set.
    if (!lockRootPassword()) {
        qWarning() << "[PaintMain]" << "root password not locked: passwd failed";
        SettingsArea::showListInfo(s, PaintWidget::tr("Privacy and security settings have been reset,"),
                                   PaintWidget::tr("but the SSH password could not be locked."));
        // Leaves before the success note, so just one message is shown. The configuration changes
        // made above stay in place.
        return;
    }
    note(s, splitFor(s, {LANG_RUSSIAN}, {LANG_FRENCH, LANG_RUSSIAN, LANG_JAPANESE}),
         PaintWidget::tr("Privacy and security settings have been reset."), PaintWidget::tr("Privacy and security settings"),
         PaintWidget::tr("have been reset."));
}

QString PaintWidget::SecurityArea::factoryMarkerPath()
{
    return applicationFile(APP_ROOT_DIR, QLatin1String(FACTORY_RESET_MARKER_NAME));
}

// Runs after the second confirmation. A marker that cannot be written ends the method with a note
// and no restart.
void PaintWidget::SecurityArea::restoreFactory(PaintWidget &s)
{
    s.restoreFactoryToRestartConfirm.setVisible(false);
    // The empty marker tells the next start to run the factory restore; the
    // board restarts only once it is surely on disk.
    QFile marker(factoryMarkerPath());
    // Opening for writing creates the file, and Truncate empties one left from before, so the
    // marker has no content in either case.
    bool written = marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        // Closing flushes the file and can itself fail, so the error is read after it and not
        // before. The exists() test then checks that the file is really there.
        marker.close();
        written = marker.error() == QFileDevice::NoError && marker.exists();
    }
    if (!written) {
        qWarning() << "[PaintMain]" << "factory reset marker not written:" << marker.errorString();
        SettingsArea::showListInfo(s, PaintWidget::tr("Printer cannot restore factory settings."), QString());
        return;
    }
    // Must stay between writing the marker and starting the timer: a restart ahead of it could
    // lose the marker.
    SetGlobalFileSync();
    SystemArea::announceRestart(s);
    s.restartDelayTimer.start();
}

// ---- Reset page ----

bool PaintWidget::pressClearPrintStatLoadingPanel(const QPoint &)
{
    return false;
}

// The wait panel has no control to touch: a press is refused, and a release asks for no repaint
// because nothing changed.
TouchEnd PaintWidget::releaseClearPrintStatLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressClearPrintStatConfirm(const QPoint &point)
{
    return pressConfirm(clearPrintStatConfirm, point);
}

// Both buttons close the confirmation, and a release beside them (BUTTON_NONE) leaves it open. OK
// also starts the clearing.
TouchEnd PaintWidget::releaseClearPrintStatConfirm(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(clearPrintStatConfirm, point);
    if (button != InfoConfirmPanel::BUTTON_NONE)
        clearPrintStatConfirm.setVisible(false);
    if (button == InfoConfirmPanel::BUTTON_OK) {
        // This flag tells clearPrintStatTimedOut() that an answer is still awaited.
        showClearPrintStatLoadingPanel = true;
        clearPrintStatLoadingStr = tr("Clearing print statistics...");
        // Two timers run side by side: this one ticks every 80 ms, about 12 times a second, for
        // the animation, and the next one limits the whole wait.
        clearPrintStatTimer.start(WAIT_ANIMATION_MS, this);
        clearPrintStatTimeout.start(CLEAR_PRINT_STAT_TIMEOUT_MS);
        // Emitted last, because a directly connected slot runs inside the emit. If it answered
        // before the flag was set, the wait panel would open after the answer and stay until the
        // timeout.
        emit triggerClearPrintState();
    }
    return TouchEnd::Repaint;
}

void PaintWidget::SecurityArea::clearPrintStatTimedOut(PaintWidget &s)
{
    // The print-log task's answer closes the panel; without one in time the
    // panel closes with a failure note, and a late answer changes nothing
    // more than the statistics.
    if (!s.showClearPrintStatLoadingPanel)
        return;
    // Reached only while the wait panel is still up. Both the flag and the animation timer have to
    // be ended here, as no answer has done it.
    qWarning() << "[PaintMain]" << "clearing print statistics: no answer in time";
    s.showClearPrintStatLoadingPanel = false;
    s.clearPrintStatTimer.stop();
    note(s, splitFor(s, {LANG_RUSSIAN}, {LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH}),
         PaintWidget::tr("Print statistics were not cleared in time."), PaintWidget::tr("Print statistics were not"),
         PaintWidget::tr("cleared in time."));
    // No TouchEnd is returned from here, so the repaint has to be requested directly.
    s.update();
}

bool PaintWidget::pressResetSecuritySettingConfirm(const QPoint &point)
{
    return pressConfirm(resetSecuritySettingConfirm, point);
}

// On OK, resetPrivacy() hides the confirmation itself, so only Cancel hides it here. A release
// beside the buttons leaves the question open.
TouchEnd PaintWidget::releaseResetSecuritySettingConfirm(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(resetSecuritySettingConfirm, point);
    if (button == InfoConfirmPanel::BUTTON_OK)
        SecurityArea::resetPrivacy(*this);
    else if (button == InfoConfirmPanel::BUTTON_CANCEL)
        resetSecuritySettingConfirm.setVisible(false);
    return TouchEnd::Repaint;
}

bool PaintWidget::pressRestoreFactoryToRestartConfirm(const QPoint &point)
{
    return pressConfirm(restoreFactoryToRestartConfirm, point);
}

// The second of the two factory reset questions, and the one that acts: restoreFactory() hides the
// panel and writes the marker.
TouchEnd PaintWidget::releaseRestoreFactoryToRestartConfirm(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(restoreFactoryToRestartConfirm, point);
    if (button == InfoConfirmPanel::BUTTON_OK)
        SecurityArea::restoreFactory(*this);
    else if (button == InfoConfirmPanel::BUTTON_CANCEL)
        restoreFactoryToRestartConfirm.setVisible(false);
    return TouchEnd::Repaint;
}

bool PaintWidget::pressRestoreFactorySettingConfirm(const QPoint &point)
{
    return pressConfirm(restoreFactorySettingConfirm, point);
}

// The first factory reset question. OK changes nothing yet but opens the second one, so two
// confirmations come before the marker is written.
TouchEnd PaintWidget::releaseRestoreFactorySettingConfirm(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(restoreFactorySettingConfirm, point);
    if (button != InfoConfirmPanel::BUTTON_NONE)
        restoreFactorySettingConfirm.setVisible(false);
    if (button == InfoConfirmPanel::BUTTON_OK)
        restoreFactoryToRestartConfirm.setVisible(true);
    return TouchEnd::Repaint;
}

// The || chain stops at the first button that takes the press, so at most one is pressed.
bool PaintWidget::pressSettingResetPanel(const QPoint &point)
{
    return pressButton(buttonSettingResetBack, point) || pressButton(buttonClearPrintStat, point) ||
           pressButton(buttonResetSecuritySetting, point) || pressButton(buttonRestoreFactorySetting, point);
}

TouchEnd PaintWidget::releaseSettingResetPanel(const QPoint &point)
{
    return releaseButtons(
        {&buttonSettingResetBack, &buttonClearPrintStat, &buttonResetSecuritySetting, &buttonRestoreFactorySetting},
        point, [this](int i) {
            // The index follows the button list above: 0 is Back, 1 the statistics, 2 the privacy
            // reset, 3 the factory reset.
            if (i == 0) {
                showSettingResetPanel = false;
            } else if (i == 2) {
                // Tested ahead of isPrintState(), so the privacy reset can be opened during a
                // print, while the other two are refused then.
                resetSecuritySettingConfirm.setVisible(true);
            } else if (isPrintState()) {
                // Only 1 and 3 get this far, so a plain choice between two texts is enough; the
                // same holds for the two confirmations below.
                SettingsArea::showListInfo(*this, tr("Printer is busy."),
                                           i == 1 ? tr("Please clear print statistics when printer is idle.")
                                                  : tr("Please restore factory settings when printer is idle."));
            } else {
                (i == 1 ? clearPrintStatConfirm : restoreFactorySettingConfirm).setVisible(true);
            }
        });
}

// ---- More Settings ----

bool PaintWidget::pressSettingMorePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonSettingMoreBack, &buttonSettingAbout, &buttonSettingHardware,
                           &buttonSerialLogView, &buttonSettingSecurity, &buttonSettingProcessControl,
                           &buttonSettingReset})
        if (pressButton(*b, point))
            return true;
    return false;
}

TouchEnd PaintWidget::releaseSettingMorePanel(const QPoint &point)
{
    // Back, then the entries in order: each sets its page's flag, but the
    // serial log's, which opens the viewer.
    bool *const pages[] = {nullptr,
                           &showAboutPanel,
                           &showSettingHardwarePanel,
                           nullptr,
                           &showSettingSecurityPanel,
                           &showSettingProcessControlPanel,
                           &showSettingResetPanel};
    // This list and pages[] run in parallel, with seven entries each. Adding or moving a button in
    // one needs the same change in the other, or a touch opens the wrong page.
    return releaseButtons({&buttonSettingMoreBack, &buttonSettingAbout, &buttonSettingHardware, &buttonSerialLogView,
                           &buttonSettingSecurity, &buttonSettingProcessControl, &buttonSettingReset},
                          point, [&](int i) {
                              // Index 4 sets showSettingSecurityPanel. Indexes 0 and 3 hold null,
                              // so they fall through: 0 closes the menu and 3 opens the log
                              // viewer. Opening a page leaves the menu's own flag set.
                              if (pages[i])
                                  *pages[i] = true;
                              else if (i == 0)
                                  showSettingMorePanel = false;
                              else
                                  openSerialLogViewer();
                          });
}

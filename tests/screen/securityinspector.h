/*
 * Gives tests direct hold of one screen's flags, timers, texts and controls, and calls a few
 * static rules of the security code on a screen passed in. SecurityKit shows the usual path: its
 * open() runs the splash to its end, sets the settings frame's flag and then the flag of the page,
 * which it receives as a bool reference such as the accessors here return. The test then taps
 * points computed from the controls and reads the flags back.
 */
#ifndef KWQ_SECURITYINSPECTOR_H
#define KWQ_SECURITYINSPECTOR_H

// Test access to the security area: Privacy and Security, Advanced Settings,
// Reset and More Settings pages, the password and preheat panels.
// The one list of what tests, scenes and benchmarks may read, set and run
// there: PaintWidget names this struct a friend, and moving one of these
// members touches this file only. Each accessor hands out the member itself.

#include "paintwidget-security.h"
#include "paintwidget.h"

// A view on the screen, not a snapshot: values change under it as the screen runs. Copy a value
// into a local variable first if a test wants to compare before and after.
struct SecurityInspector
{
    // Stores the reference and does nothing else, so building an inspector leaves the screen as it
    // was.
    explicit SecurityInspector(PaintWidget &screen) : s(screen) {}

    // ---- the preheat after a recovery ----
    bool &showPreheatAfterRecoveryPanel() { return s.showPreheatAfterRecoveryPanel; }
    int &preHeatAfterRecoveryTemperature() { return s.preHeatAfterRecoveryTemperature; }

    // ---- pages and panels ----
    bool &showSettingMorePanel() { return s.showSettingMorePanel; }
    bool &showSettingProcessControlPanel() { return s.showSettingProcessControlPanel; }
    bool &showSettingResetPanel() { return s.showSettingResetPanel; }
    bool &showClearPrintStatLoadingPanel() { return s.showClearPrintStatLoadingPanel; }
    QString &clearPrintStatLoadingStr() { return s.clearPrintStatLoadingStr; }
    // Not the same object as clearPrintStatTimeout: this QBasicTimer delivers timer events, while
    // that one is a QTimer with a timeout signal. Stopping one leaves the other running.
    QBasicTimer &clearPrintStatTimer() { return s.clearPrintStatTimer; }
    bool &showSSHPasswordPanel() { return s.showSSHPasswordPanel; }
    bool &showSSHPassInputErrorPanel() { return s.showSSHPassInputErrorPanel; }
    QString &sshPassErrorStr() { return s.sshPassErrorStr; }
    // Being an lvalue, it can be passed as the page argument of SecurityKit::open, which sets it
    // to true after the settings frame's flag.
    bool &showSettingSecurityPanel() { return s.showSettingSecurityPanel; }

    // ---- components (More Settings) ----
    ImageButton &buttonSettingMoreBack() { return s.buttonSettingMoreBack; }
    ImageButton &buttonSettingHardware() { return s.buttonSettingHardware; }
    ImageButton &buttonSerialLogView() { return s.buttonSerialLogView; }
    ImageButton &buttonSettingSecurity() { return s.buttonSettingSecurity; }
    ImageButton &buttonSettingProcessControl() { return s.buttonSettingProcessControl; }
    ImageButton &buttonSettingReset() { return s.buttonSettingReset; }
    ImageButton &buttonSettingCloud() { return s.buttonSettingCloud; }

    // ---- components (Privacy, Advanced Settings, Reset) ----
    ImageButton &buttonSettingResetBack() { return s.buttonSettingResetBack; }
    // SecurityKit::centre gives the tap point, with integer halves: a box of 60 x 31 at (40, 100)
    // is tapped at (70, 115).
    CheckBox &checkUseFastStop() { return s.checkUseFastStop; }
    CheckBox &checkUseMonitor() { return s.checkUseMonitor; }
    CheckBox &checkEnableUEIP() { return s.checkEnableUEIP; }
    ImageButton &buttonSetSSHPassword() { return s.buttonSetSSHPassword; }
    CheckBox &checkSettingDashboard() { return s.checkSettingDashboard; }
    // SecurityKit::yes and no add a fixed (85, 31) to the button positions, so an OK button at
    // (100, 200) is tapped at (185, 231). A change of button size can move that point off the
    // button.
    InfoConfirmPanel &dashboardSettingConfirm() { return s.dashboardSettingConfirm; }
    TextEditImage &editSSHPassword() { return s.editSSHPassword; }
    WifiAlphabetKeyboard &sshPasswordBoard() { return s.sshPasswordBoard; }
    ImageButton &buttonChangeSSHPassCancel() { return s.buttonChangeSSHPassCancel; }
    ImageButton &buttonChangeSSHPassOK() { return s.buttonChangeSSHPassOK; }
    ImageButton &buttonSSHPassInputErrorClose() { return s.buttonSSHPassInputErrorClose; }
    ImageButton &buttonClearPrintStat() { return s.buttonClearPrintStat; }
    ImageButton &buttonResetSecuritySetting() { return s.buttonResetSecuritySetting; }
    ImageButton &buttonRestoreFactorySetting() { return s.buttonRestoreFactorySetting; }
    InfoConfirmPanel &clearPrintStatConfirm() { return s.clearPrintStatConfirm; }
    InfoConfirmPanel &resetSecuritySettingConfirm() { return s.resetSecuritySettingConfirm; }
    InfoConfirmPanel &restoreFactorySettingConfirm() { return s.restoreFactorySettingConfirm; }
    InfoConfirmPanel &restoreFactoryToRestartConfirm() { return s.restoreFactoryToRestartConfirm; }
    CheckBox &checkClearInfoAfterCompleted() { return s.checkClearInfoAfterCompleted; }
    ImageButton &buttonPreheatAfterRecovery() { return s.buttonPreheatAfterRecovery; }
    ImageButton &buttonChangePreheatTempOK() { return s.buttonChangePreheatTempOK; }
    CheckBox &checkCoolDownAfterLoadUnload() { return s.checkCoolDownAfterLoadUnload; }
    CheckBox &checkEnableLockScreen() { return s.checkEnableLockScreen; }
    TextLabel &textSSHPasswordName() { return s.textSSHPasswordName; }
    QTimer &clearPrintStatTimeout() { return s.clearPrintStatTimeout; }

    // ---- steps the tests run directly ----

    // ---- the area's rules (paintwidget-security.h) ----
    static constexpr int CLEAR_PRINT_STAT_TIMEOUT_MS = PaintWidget::CLEAR_PRINT_STAT_TIMEOUT_MS;
    static void wordDashboardConfirm(PaintWidget &s, bool collecting)
    {
        PaintWidget::SecurityArea::wordDashboardConfirm(s, collecting);
    }
    // Braced lists can be written in the call, as in splitFor(s, {1, 2}, {3}). Their elements last
    // until the end of that call's full expression, so the lists are passed straight on and must
    // not be stored.
    static bool splitFor(const PaintWidget &s, std::initializer_list<int> portrait, std::initializer_list<int> other)
    {
        return PaintWidget::SecurityArea::splitFor(s, portrait, other);
    }
    static void note(PaintWidget &s, bool split, const QString &whole, const QString &first, const QString &second)
    {
        PaintWidget::SecurityArea::note(s, split, whole, first, second);
    }
    // Needs no screen, so a test can ask for the path before it builds one.
    static QString factoryMarkerPath() { return PaintWidget::SecurityArea::factoryMarkerPath(); }

private:
    // Hidden by the parameter s in the static rules, which work on the screen they are given.
    PaintWidget &s;
};

#endif // KWQ_SECURITYINSPECTOR_H

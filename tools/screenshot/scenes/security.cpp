// The security area's pages as the device shows them: More Settings,
// Privacy and Security with each password board and both at once, the
// lock board alone, the error box and the statistics confirmation, the
// Advanced Settings page alone, with its value board and with a restart
// note, Reset with each confirmation and the clearing wait, and the
// language page.

#include "scenes.h"
#include "paintwidget-security.h"
#include "screenfixture.h"
#include "cloudinspector.h"
#include "frameinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "tuneinspector.h"

#include "global.h"
#include "utility/config.h"


// Brings the screen to one security page at a time by writing its flags, texts and boards through
// inspector objects, without any taps. Every page function goes through open, directly or by way
// of privacyPage, and then adds its own panels on top. The inspectors are short-lived locals; what
// they change stays in the PaintWidget, which is painted afterwards. The registrations at the end
// pair each scene name with one call and its arguments.
struct SecurityScenes
{
    // The page is chosen by reference: the caller passes the flag of the panel it wants, and open
    // sets it once the splash is over and the settings panel is on. Adding a page therefore needs
    // no change here.
    static void open(PaintWidget &s, bool &page)
    {
        FrameInspector frame(s);
        kwqscreen::splashOver(s);
        frame.showSettingPanel() = true;
        page = true;
    }
    static void more(PaintWidget &s)
    {
        CloudInspector cloud(s);
        // The temporary inspector lives until the whole call to open has ended, so the reference
        // taken from it can be used inside.
        open(s, SecurityInspector(s).showSettingMorePanel());
        cloud.isCloudBinded() = true;
        cloud.cloudUserName() = QStringLiteral("maker@example.org");
    }
    // Either password panel can be asked for on its own, both together, or neither. With false,
    // false the page stands bare and the lock screen box is unticked.
    static void privacyPage(PaintWidget &s, bool ssh, bool lock)
    {
        SecurityInspector security(s);
        SystemInspector system(s);
        open(s, security.showSettingSecurityPanel());
        security.checkEnableLockScreen().setChecked(lock);
        if (ssh) {
            security.showSSHPasswordPanel() = true;
            security.editSSHPassword().setText(QStringLiteral("typed"));
            // Only one board is shown at a time. With ssh and lock both true, both panels are on
            // but the SSH board is hidden, and the lock board is made visible below.
            security.sshPasswordBoard().setVisible(!lock);
        }
        if (lock) {
            system.showScreenLockPassEditPanel() = true;
            system.editScreenLockPassword().setText(QStringLiteral("1234"));
            system.screenLockPasswordBoard().setVisible(true);
        }
    }
    // Sets the same things as privacyPage(s, false, true) would, so a change to the lock panel's
    // setup there belongs here too.
    static void lockOnly(PaintWidget &s)
    {
        SecurityInspector security(s);
        SystemInspector system(s);
        open(s, security.showSettingSecurityPanel());
        security.checkEnableLockScreen().setChecked(true);
        system.showScreenLockPassEditPanel() = true;
        system.editScreenLockPassword().setText(QStringLiteral("1234"));
        system.screenLockPasswordBoard().setVisible(true);
    }
    static void sshError(PaintWidget &s)
    {
        SecurityInspector security(s);
        privacyPage(s, true, false);
        // Has to follow privacyPage, which fills the box with "typed"; the error box is then shown
        // over an empty password.
        security.editSSHPassword().setText(QString());
        security.showSSHPassInputErrorPanel() = true;
        security.sshPassErrorStr() = PaintWidget::tr("Password is too short");
    }
    static void statisticsConfirm(PaintWidget &s)
    {
        SecurityInspector security(s);
        open(s, security.showSettingSecurityPanel());
        // The question is worded from the present state of the statistics box, which this scene
        // reads but doesn't set. The wording comes before the dialog is made visible, so it never
        // shows with an older text.
        SecurityInspector::wordDashboardConfirm(s, security.checkSettingDashboard().isChecked());
        security.dashboardSettingConfirm().setVisible(true);
    }
    static void restartNote(PaintWidget &s)
    {
        open(s, SecurityInspector(s).showSettingProcessControlPanel());
        // The FastStop note, split as the build and language split it.
        const bool split = SecurityInspector::splitFor(s, {LANG_RUSSIAN}, {LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH});
        // The whole sentence and its two halves are all passed, with split as the choice between
        // them. The halves must together read the same as the whole, so a change of wording
        // touches all three strings.
        SecurityInspector::note(s, split, PaintWidget::tr("\"FastStop\" setting will take effect after restart."),
                           PaintWidget::tr("\"FastStop\" setting will"), PaintWidget::tr("take effect after restart."));
    }
    static void advanced(PaintWidget &s, int preheat, bool board)
    {
        TuneInspector tune(s);
        SecurityInspector security(s);
        open(s, security.showSettingProcessControlPanel());
        // The temperature is kept in two places, the global configuration and the screen's own
        // copy, and both get the same number. globalCfg isn't part of the screen, so 0 is written
        // out like any other value: a 200 from another scene could otherwise still be there.
        globalCfg.preHeatAfterRecoveryTemperature = preheat;
        security.preHeatAfterRecoveryTemperature() = preheat;
        // The value board edits the number the page already shows: with preheat 30 the box holds
        // "30", highlighted and focused as at the start of an edit.
        if (board) {
            security.showPreheatAfterRecoveryPanel() = true;
            tune.paramValueEdit().setText(QString::number(preheat));
            tune.paramValueEdit().setHighlighted(true);
            tune.paramValueEdit().setFocused(true);
            tune.paramValueBoard().setVisible(true);
        }
    }
    // The panel number picks what lies over the page: 1 the restart question, 2 the clearing wait,
    // 3 the question before clearing, 4 the privacy question. Any other number, such as the 0 used
    // below, leaves the page bare.
    static void reset(PaintWidget &s, int panel)
    {
        SecurityInspector security(s);
        open(s, security.showSettingResetPanel());
        if (panel == 1)
            security.restoreFactoryToRestartConfirm().setVisible(true);
        if (panel == 3)
            security.clearPrintStatConfirm().setVisible(true);
        if (panel == 4)
            security.resetSecuritySettingConfirm().setVisible(true);
        if (panel == 2) {
            // The wait needs all three: the panel's flag, its text and a running timer.
            security.showClearPrintStatLoadingPanel() = true;
            security.clearPrintStatLoadingStr() = PaintWidget::tr("Clearing print statistics...");
            security.clearPrintStatTimer().start(80, &s); // the busy animation shows while it runs
        }
    }
    static void language(PaintWidget &s)
    {
        SettingsInspector settings(s);
        open(s, settings.showLanguageSelectionPanel());
        // The index is set before the list is updated, so the update already finds the fourth
        // entry (counted from 0) selected.
        settings.settingLanguageSelectIndex() = 3;
        settings.updateSettingLanguageList();
    }
};

using Security = SecurityScenes;

// The numbers given to reset are its panel codes and don't follow the order of the scenes:
// "reset/clear-confirm" passes 3 and "reset/clearing" passes 2. The two flags of privacyPage are
// ssh, then lock.
KWQ_SCENE_FILE(security)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("more", [](ScreenFixture &fx) { Security::more(fx.screen()); });
    scenes.addScreen("privacy", [](ScreenFixture &fx) { Security::privacyPage(fx.screen(), false, false); });
    scenes.addScreen("privacy/ssh-password", [](ScreenFixture &fx) { Security::privacyPage(fx.screen(), true, false); });
    scenes.addScreen("privacy/both-boards", [](ScreenFixture &fx) { Security::privacyPage(fx.screen(), true, true); });
    scenes.addScreen("privacy/lock-password", [](ScreenFixture &fx) { Security::lockOnly(fx.screen()); });
    scenes.addScreen("privacy/ssh-error", [](ScreenFixture &fx) { Security::sshError(fx.screen()); });
    scenes.addScreen("privacy/statistics-confirm", [](ScreenFixture &fx) { Security::statisticsConfirm(fx.screen()); });
    scenes.addScreen("advanced", [](ScreenFixture &fx) { Security::advanced(fx.screen(), 0, false); });
    scenes.addScreen("advanced/preheat-200", [](ScreenFixture &fx) { Security::advanced(fx.screen(), 200, false); });
    scenes.addScreen("advanced/value-board", [](ScreenFixture &fx) { Security::advanced(fx.screen(), 30, true); });
    scenes.addScreen("advanced/restart-note", [](ScreenFixture &fx) { Security::restartNote(fx.screen()); });
    scenes.addScreen("reset", [](ScreenFixture &fx) { Security::reset(fx.screen(), 0); });
    scenes.addScreen("reset/restart-confirm", [](ScreenFixture &fx) { Security::reset(fx.screen(), 1); });
    scenes.addScreen("reset/clear-confirm", [](ScreenFixture &fx) { Security::reset(fx.screen(), 3); });
    scenes.addScreen("reset/privacy-confirm", [](ScreenFixture &fx) { Security::reset(fx.screen(), 4); });
    scenes.addScreen("reset/clearing", [](ScreenFixture &fx) { Security::reset(fx.screen(), 2); });
    scenes.addScreen("language", [](ScreenFixture &fx) { Security::language(fx.screen()); });
}

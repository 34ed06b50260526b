// The security area's pages as the device shows them: More Settings,
// Privacy and Security with each password board and both at once, the
// lock board alone, the error box and the statistics confirmation, the
// Advanced Settings page alone, with its value board and with a restart
// note, Reset with each confirmation and the clearing wait, and the
// language page.

#include "scenes.h"
#include "paintwidget-security.h"
#include "screenfixture.h"

#include "global.h"
#include "utility/config.h"

struct SecurityScenes;

template <> struct PaintWidgetInspector::Area<SecurityScenes>
{
    static void open(PaintWidget &s, bool PaintWidget::*page)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.showSettingPanel = true;
        s.*page = true;
    }
    static void more(PaintWidget &s)
    {
        open(s, &PaintWidget::showSettingMorePanel);
        s.isCloudBinded = true;
        s.cloudUserName = QStringLiteral("maker@example.org");
    }
    static void security(PaintWidget &s, bool ssh, bool lock)
    {
        open(s, &PaintWidget::showSettingSecurityPanel);
        s.checkEnableLockScreen.setChecked(lock);
        if (ssh) {
            s.showSSHPasswordPanel = true;
            s.editSSHPassword.setText(QStringLiteral("typed"));
            s.sshPasswordBoard.setVisible(!lock);
        }
        if (lock) {
            s.showScreenLockPassEditPanel = true;
            s.editScreenLockPassword.setText(QStringLiteral("1234"));
            s.screenLockPasswordBoard.setVisible(true);
        }
    }
    static void lockOnly(PaintWidget &s)
    {
        open(s, &PaintWidget::showSettingSecurityPanel);
        s.checkEnableLockScreen.setChecked(true);
        s.showScreenLockPassEditPanel = true;
        s.editScreenLockPassword.setText(QStringLiteral("1234"));
        s.screenLockPasswordBoard.setVisible(true);
    }
    static void sshError(PaintWidget &s)
    {
        security(s, true, false);
        s.editSSHPassword.setText(QString());
        s.showSSHPassInputErrorPanel = true;
        s.sshPassErrorStr = PaintWidget::tr("Password is too short");
    }
    static void statisticsConfirm(PaintWidget &s)
    {
        open(s, &PaintWidget::showSettingSecurityPanel);
        PaintWidget::SecurityArea::wordDashboardConfirm(s, s.checkSettingDashboard.isChecked());
        s.dashboardSettingConfirm.setVisible(true);
    }
    static void restartNote(PaintWidget &s)
    {
        open(s, &PaintWidget::showSettingProcessControlPanel);
        // The FastStop note, split as the build and language split it.
        const bool split = PaintWidget::SecurityArea::splitFor(s, {LANG_RUSSIAN}, {LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH});
        PaintWidget::SecurityArea::note(s, split, PaintWidget::tr("\"FastStop\" setting will take effect after restart."),
                           PaintWidget::tr("\"FastStop\" setting will"), PaintWidget::tr("take effect after restart."));
    }
    static void advanced(PaintWidget &s, int preheat, bool board)
    {
        open(s, &PaintWidget::showSettingProcessControlPanel);
        globalCfg.preHeatAfterRecoveryTemperature = preheat;
        s.preHeatAfterRecoveryTemperature = preheat;
        if (board) {
            s.showPreheatAfterRecoveryPanel = true;
            s.paramValueEdit.setText(QString::number(preheat));
            s.paramValueEdit.setHighlighted(true);
            s.paramValueEdit.setFocused(true);
            s.paramValueBoard.setVisible(true);
        }
    }
    static void reset(PaintWidget &s, int panel)
    {
        open(s, &PaintWidget::showSettingResetPanel);
        if (panel == 1)
            s.restoreFactoryToRestartConfirm.setVisible(true);
        if (panel == 3)
            s.clearPrintStatConfirm.setVisible(true);
        if (panel == 4)
            s.resetSecuritySettingConfirm.setVisible(true);
        if (panel == 2) {
            s.showClearPrintStatLoadingPanel = true;
            s.clearPrintStatLoadingStr = PaintWidget::tr("Clearing print statistics...");
            s.clearPrintStatTimer.start(80, &s); // the busy animation shows while it runs
        }
    }
    static void language(PaintWidget &s)
    {
        open(s, &PaintWidget::showLanguageSelectionPanel);
        s.settingLanguageSelectIndex = 3;
        s.updateSettingLanguageList();
    }
};

using Security = PaintWidgetInspector::Area<SecurityScenes>;

KWQ_SCENE_FILE(security)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("more", [](ScreenFixture &fx) { Security::more(fx.screen()); });
    scenes.addScreen("privacy", [](ScreenFixture &fx) { Security::security(fx.screen(), false, false); });
    scenes.addScreen("privacy/ssh-password", [](ScreenFixture &fx) { Security::security(fx.screen(), true, false); });
    scenes.addScreen("privacy/both-boards", [](ScreenFixture &fx) { Security::security(fx.screen(), true, true); });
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

// Release dispatch: the release walks the same page tree as painting and
// the press, in five stages (overlays, the splash and the guard, modal
// panels, the settings pages, the tab pages); the first branch whose state
// holds takes it. Also the middle stretch of the tab pages: the tab bar and
// the gear button, and the choice of the tab page.

#include "paintwidget.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// The Wi-Fi scan animation's timer period.
constexpr int WIFI_ANIMATION_MS = 100;

} // namespace

void PaintWidget::processReleaseEvent(const QPoint &point, Qt::MouseButton button)
{
    // The power-down notice is painted alone: nothing under it takes a touch.
    if (visiblePage() == ScreenPage::PowerDown)
        return;
    // Repaint when the branch asks; true when the release is taken.
    auto taken = [this](TouchEnd end) {
        if (end == TouchEnd::Repaint)
            update();
        return end != TouchEnd::PassOn;
    };
    const bool left = button == Qt::LeftButton;

    // Stage A: the overlays, left button only.
    if (left) {
        if (showScreenSaverPanel)
            return void(taken(releaseScreenSaver(point)));
        if (showBoardErrorPanel)
            return void(taken(releaseBoardErrorPanel(point)));
        if (messageBox.isVisible())
            return void(taken(releaseMessageBox(point)));
        if (serialRetryPanel.isVisible())
            return void(taken(releaseSerialRetryPanel(point)));
        if (listInfoBox.isVisible())
            return void(taken(releaseListInfoBox(point)));
        if (copymoveMessageBox.isPressed() && taken(releaseCopyMoveMessageBox(point)))
            return;
    }
    // Stage B: the splash takes every release; then the guard.
    if (isPreLoading)
        return void(taken(releasePreLoading(point)));
    if (isFileLoading || isPrintLoading || copymoveTimer.isActive() || !left)
        return;

    // Stage C: modal panels.
    if (showPowerLossPanel)
        return void(taken(releasePowerLossPanel(point)));
    if (showRestartPanel)
        return void(taken(releaseRestartPanel(point)));
    if (showSerialLogExportPanel)
        return void(taken(releaseSerialLogExportPanel(point)));
    if (showSerialLogPanel)
        return void(taken(releaseSerialLogPanel(point)));
    if (screenBuild == UiBuild::Portrait && enableCalibrateMode && showCalibrationPanel &&
        taken(releaseCalibrationPage(point)))
        return;
    if (showNotifyDetailPanel)
        return void(taken(releaseNotifyDetailPanel(point)));
    if (showNotifyPanel && taken(releaseNotifyPanel(point)))
        return;
    if (showAboutPanel)
        return void(taken(releaseAboutPanel(point)));
    if (showWifiConnectErrorPanel)
        return void(taken(releaseWifiConnectErrorPanel(point)));
    if (showLoadingPanel)
        return void(taken(releaseNetworkLoadingPanel(point)));
    if (showWifiInfoPanel)
        return void(taken(releaseWifiInfoPanel(point)));
    if (isFactoryMode && (showScreenColorTestPanel || showScreenTouchTestPanel))
        return void(taken(releaseScreenTests(point)));

    // Stage D: the settings pages always end the release.
    if (showSettingPanel)
        return void(taken(releaseSettingPages(point)));

    // Stage E: the full-screen panels of the tabs, the tab bar, the page.
    if (showPrintCompletedInfo)
        return void(taken(releasePrintCompletedPanel(point)));
    if (showParamChangePanel)
        return void(taken(releaseParamChangePanel(point)));
    if (showTab1ParamChangePanel)
        return void(taken(releaseTab1ParamChangePanel(point)));
    if (showMotorOnOffPanel)
        return void(taken(releaseMotorOnOffPanel(point)));
    if (showHomeAxisPanel)
        return void(taken(releaseHomeAxisPanel(point)));
    if (showSummaryTaskTimelapse)
        return void(taken(releaseTimelapseViewer(point)));
    if (!isTabBarBlocked() && taken(releaseTabBar(point)))
        return;
    taken(releaseTabPage(point));
}

// The safe-mode button is the only thing on the splash that acts.
TouchEnd PaintWidget::releasePreLoading(const QPoint &point)
{
    return releaseButtons({&buttonEnterSafeMode}, point, [this](int) { setSafeModeState(); });
}

// The tab buttons switch the tab (a disabled one takes no tap); the gear
// button opens the settings, scanning for networks or measuring the
// storage when the group of the last visit needs it.
TouchEnd PaintWidget::releaseTabBar(const QPoint &point)
{
    const TouchEnd tab = releaseButtons(
        {&buttonTab1, &buttonTab2, &buttonTab3, &buttonTab4}, point,
        [this](int n) {
            setCurrentTab(n);
            if (currentTab == n)
                return TouchEnd::PassOn; // the tab already shown: nothing changes
            restoreNormalFolderView();
            currentTab = n;
            if (n == 3) {
                if (currentFolderView > 0) {
                    updateCurrentDirView();
                } else if (currentFolderView == -2) {
                    loadTempTaskList();
                    updateTempTaskListImages();
                }
            }
            return TouchEnd::Repaint;
        },
        TouchEnd::PassOn, Acts::WhenEnabled);
    if (tab != TouchEnd::PassOn)
        return tab;

    return releaseButtons(
        {&buttonSetting}, point,
        [this](int) {
            restoreNormalFolderView();
            showSettingPanel = true;
            const int row = listSettings.getCurrentSelect();
            if (wifiPowerOn && isWifiInitialized && row == listSettingWifiIndex) {
                isWifiLoading = true;
                if (!updateTimeTimer.isActive())
                    updateTimeTimer.start(WIFI_ANIMATION_MS, this);
                emit triggerWifiTask(WIFI_SCAN, WifiInfo());
            }
            if (row == listSettingMachineIndex)
                emit triggerCalcStorageTask();
        },
        TouchEnd::PassOn);
}

TouchEnd PaintWidget::releaseTabPage(const QPoint &point)
{
    switch (visibleTabPage()) {
    case TabPage::Home:
        return releaseHomePage(point);
    case TabPage::Tune:
        return releaseTunePage(point);
    case TabPage::Utilities:
        return releaseUtilitiesPage(point);
    case TabPage::PrintStorage:
        return releasePrintStoragePage(point);
    case TabPage::PrintUpload:
        return releaseUploadQueuePage(point);
    case TabPage::PrintTempTasks:
        return releaseTempTaskPage(point);
    case TabPage::PrintDashboard:
        return releaseDashboardPage(point);
    case TabPage::PrintFolder:
        return releaseFolderPage(point);
    case TabPage::None:
        break;
    }
    return TouchEnd::Quiet;
}

// The settings pages: an open sub-page or panel owns every release while its
// state is set; otherwise the settings list, then the page of its row.
TouchEnd PaintWidget::releaseSettingPages(const QPoint &point)
{
    if (showWifiPasswordPanel)
        return releaseWifiPasswordPanel(point);
    if (showWifiAddPanel)
        return releaseWifiAddPanel(point);
    if (showEtherernetPanel)
        return releaseEthernetPanel(point);
    if (showMachineNamePanel)
        return releaseMachineNamePanel(point);
    if (showReleaseNotePanel)
        return releaseReleaseNotePanel(point);
    if (showDateTimePanel)
        return releaseDateTimePanel(point);
    if (showTimePanel)
        return releaseTimePanel(point);
    if (showTimeZonePanel)
        return releaseTimeZonePanel(point);
    if (showSSHPasswordPanel)
        return releaseSSHPasswordPanel(point);
    if (showScreenLockPassEditPanel)
        return releaseScreenLockPassEditPanel(point);
    if (showPreheatAfterRecoveryPanel)
        return releasePreheatAfterRecoveryPanel(point);
    if (showChangeStepPerUnitPanel)
        return releaseChangeStepPerUnitPanel(point);
    if (showSettingStepPerUnitPanel)
        return releaseSettingStepPerUnitPanel(point);
    if (showPIDAutoTuneProcessPanel)
        return releasePIDAutoTuneProcessPanel(point);
    if (showPIDAutoTuneStartLoadingPanel)
        return releasePIDAutoTuneStartLoadingPanel(point);
    if (showPIDAutoTuneSelectExtruderPanel)
        return releasePIDAutoTuneSelectExtruderPanel(point);
    if (showPIDAutoTuneChangeTempPanel)
        return releasePIDAutoTuneChangeTempPanel(point);
    if (showPIDAutoTuneChangeCyclePanel)
        return releasePIDAutoTuneChangeCyclePanel(point);
    if (showPIDAutoTuneSetupPanel)
        return releasePIDAutoTuneSetupPanel(point);
    if (showChangePIDLoadingPanel)
        return releaseChangePIDLoadingPanel(point);
    if (showChangePIDPanel)
        return releaseChangePIDPanel(point);
    if (showPIDManualTuneSelectExtruderPanel)
        return releasePIDManualTuneSelectExtruderPanel(point);
    if (showPIDManualTuneSetupPanel)
        return releasePIDManualTuneSetupPanel(point);
    if (showSettingPIDPanel)
        return releaseSettingPIDPanel(point);
    if (showSettingFirmwareParametersPanel)
        return releaseSettingFirmwareParametersPanel(point);
    if (showSettingHardwarePanel)
        return releaseSettingHardwarePanel(point);
    if (dashboardSettingConfirm.isVisible())
        return releaseDashboardSettingConfirm(point);
    if (showSettingSecurityPanel)
        return releaseSettingSecurityPanel(point);
    if (showSettingProcessControlPanel)
        return releaseSettingProcessControlPanel(point);
    if (showClearPrintStatLoadingPanel)
        return releaseClearPrintStatLoadingPanel(point);
    if (clearPrintStatConfirm.isVisible())
        return releaseClearPrintStatConfirm(point);
    if (resetSecuritySettingConfirm.isVisible())
        return releaseResetSecuritySettingConfirm(point);
    if (restoreFactoryToRestartConfirm.isVisible())
        return releaseRestoreFactoryToRestartConfirm(point);
    if (restoreFactorySettingConfirm.isVisible())
        return releaseRestoreFactorySettingConfirm(point);
    if (showSettingResetPanel)
        return releaseSettingResetPanel(point);
    if (cloudBindMessageBox.isVisible())
        return releaseCloudBindMessageBox(point);
    if (showCloudBindLoadingPanel)
        return releaseCloudBindLoadingPanel(point);
    if (showSettingCloudPanel)
        return releaseSettingCloudPanel(point);
    if (showSettingMorePanel)
        return releaseSettingMorePanel(point);
    if (showWifiDeleteConfirmPanel)
        return releaseWifiDeleteConfirmPanel(point);
    if (showLanguageSelectionPanel)
        return releaseLanguageSelectionPanel(point);

    const TouchEnd list = releaseSettingListPage(point);
    if (list != TouchEnd::PassOn)
        return list;
    const int row = listSettings.getCurrentSelect();
    TouchEnd page = TouchEnd::Quiet;
    if (row < 0)
        page = TouchEnd::Quiet;
    else if (row == listSettingMachineIndex)
        page = releaseSettingMachinePage(point);
    else if (row == listSettingEthernetIndex)
        page = releaseSettingEthernetPage(point);
    else if (row == listSettingWifiIndex)
        page = releaseSettingWifiPage(point);
    else if (row == listSettingOtherIndex)
        page = releaseSettingOtherPage(point);
    return page == TouchEnd::PassOn ? TouchEnd::Quiet : page;
}

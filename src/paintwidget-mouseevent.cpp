// Touch entry and press dispatch. A touch arrives as Qt mouse events on the
// panel; the default build first maps the panel point back onto its turned
// canvas. A press clears the marks a previous touch left, marks the one
// component under the finger (first branch of the page tree that holds,
// first component of that branch) and repaints; the release acts
// (paintwidget-mouseevent-release.cpp). Also the two state helpers the
// branches share: the checked tab button and safe mode.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include <QDebug>
#include <QMouseEvent>

using namespace pagekit;

// ---- Touch point ----

QPoint PaintWidget::canvasPointOf(const QPoint &panelPoint) const
{
    if (screenBuild == UiBuild::Portrait)
        return panelPoint;
    // The inverse of the paint transform: translate by the height, turn -90.
    return QPoint(height() - panelPoint.y(), panelPoint.x());
}

namespace {

// The event's point rounded half away from zero.
QPoint roundedPoint(const QMouseEvent *event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

} // namespace

// ---- Qt mouse handlers ----

void PaintWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint raw = roundedPoint(event);
    const QPoint point = canvasPointOf(raw);
    mouseCursorPos = point;
    if (showCursor) {
        qDebug() << "[PaintMain]" << "mouse press" << int(event->button()) << raw << point;
        update();
    }
    // Drop marks left by a press whose release never acted.
    for (UIComponent *component : qAsConst(components))
        if (component->isComponentPressed())
            component->clearPressed();
    processPressEvent(point, event->button());
    resetActiveState();
}

void PaintWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint raw = roundedPoint(event);
    const QPoint point = canvasPointOf(raw);
    if (showCursor) {
        mouseCursorPos = point;
        qDebug() << "[PaintMain]" << "mouse move" << int(event->button()) << raw << point;
        update();
    }
    if (!isFactoryMode)
        return;
    mouseCursorPos = point;
    if (!showScreenTouchTestPanel)
        return;
    // The finger lights the first cell of the touch-test grid it is on.
    for (CheckBox &cell : buttonTouchTestList) {
        if (cell.hitTest(point)) {
            cell.setHoverFlag(true);
            update();
            return;
        }
    }
}

void PaintWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint raw = roundedPoint(event);
    const QPoint point = canvasPointOf(raw);
    mouseCursorPos = point;
    if (showCursor) {
        qDebug() << "[PaintMain]" << "mouse release" << int(event->button()) << raw << point;
        update();
    }
    processReleaseEvent(point, event->button());
    if (event->button() != Qt::LeftButton)
        return;
    int cleared = 0;
    for (UIComponent *component : qAsConst(components)) {
        if (component->isComponentPressed()) {
            component->clearPressed();
            ++cleared;
        }
    }
    if (cleared > 0)
        update();
}

// ---- Press dispatch ----

void PaintWidget::processPressEvent(const QPoint &point, Qt::MouseButton button)
{
    // The power-down notice is painted alone: nothing under it takes a touch.
    if (visiblePage() == ScreenPage::PowerDown)
        return;
    // A branch that marked something repaints; every branch ends the press
    // unless it is one that lets a miss through.
    auto ends = [this](bool marked) {
        if (marked)
            update();
    };
    const bool left = button == Qt::LeftButton;

    // Rows 1 to 6: the overlays, left button only.
    if (left) {
        if (showScreenSaverPanel)
            return ends(pressScreenSaver(point));
        if (showBoardErrorPanel)
            return ends(pressBoardErrorPanel(point));
        if (messageBox.isVisible())
            return ends(pressMessageBox(point));
        if (serialRetryPanel.isVisible())
            return ends(pressSerialRetryPanel(point));
        if (listInfoBox.isVisible())
            return ends(pressListInfoBox(point));
        if (copymoveMessageBox.isVisible() && pressCopyMoveMessageBox(point))
            return ends(true);
    }
    // Row 7: the start-up splash, any button.
    if (isPreLoading)
        return ends(pressPreLoading(point));
    // Row 8: nothing takes a touch while a file or a print loads or a copy runs.
    if (isFileLoading || isPrintLoading || copymoveTimer.isActive() || !left)
        return;

    // Rows 9 to 20: modal panels.
    if (showPowerLossPanel)
        return ends(pressPowerLossPanel(point));
    if (showRestartPanel)
        return ends(pressRestartPanel(point));
    if (showSerialLogExportPanel)
        return ends(pressSerialLogExportPanel(point));
    if (showSerialLogPanel)
        return ends(pressSerialLogPanel(point));
    if (screenBuild == UiBuild::Portrait && enableCalibrateMode && showCalibrationPanel)
        return ends(pressCalibrationPage(point));
    if (showNotifyDetailPanel)
        return ends(pressNotifyDetailPanel(point));
    if (showNotifyPanel && pressNotifyPanel(point))
        return ends(true);
    if (showAboutPanel)
        return ends(pressAboutPanel(point));
    if (showWifiConnectErrorPanel)
        return ends(pressWifiConnectErrorPanel(point));
    if (showLoadingPanel)
        return ends(pressNetworkLoadingPanel(point));
    if (showWifiInfoPanel)
        return ends(pressWifiInfoPanel(point));
    if (isFactoryMode && showScreenTouchTestPanel)
        return ends(pressScreenTouchTest(point));

    // Row 21: the settings pages.
    if (showSettingPanel)
        return ends(pressSettingPages(point));

    // Rows 22 to 27: the full-screen panels of the tabs.
    if (showPrintCompletedInfo)
        return ends(pressPrintCompletedPanel(point));
    if (showParamChangePanel)
        return ends(pressParamChangePanel(point));
    if (showTab1ParamChangePanel)
        return ends(pressTab1ParamChangePanel(point));
    if (showMotorOnOffPanel)
        return ends(pressMotorOnOffPanel(point));
    if (showHomeAxisPanel)
        return ends(pressHomeAxisPanel(point));
    if (showSummaryTaskTimelapse)
        return ends(pressTimelapseViewer(point));

    // Rows 28 and 29: the tab bar unless a popup is open, then the page.
    if (!isTabBarBlocked() && pressTabBar(point))
        return ends(true);
    if (pressTabPage(point))
        return ends(true);
    // Row 30: a press on an empty spot of a tab page closes the print
    // operation popup.
    if (showPrintOperation) {
        showPrintOperation = false;
        update();
    }
}

bool PaintWidget::pressPreLoading(const QPoint &point)
{
    if (!buttonEnterSafeMode.isVisible() || messageBox.isVisible() || serialRetryPanel.isVisible() ||
        showBoardErrorPanel)
        return false;
    return pressButton(buttonEnterSafeMode, point);
}

bool PaintWidget::isTabBarBlocked() const
{
    return showPopupPanel || showModelDeleteConfirmPanel || showWifiDeleteConfirmPanel || showFirmwareConfirmPanel ||
           showFirmwareUpdatePanel || showExtrudeRetractPanel || showExtrudeRetractStep || showPreExtrudeStep ||
           showTempTaskPopupPanel || buttonFileListDeleteConfirm.isVisible() || showAddFolderNamePanel ||
           showRenamePanel || showFileCopyMoveResult || showUploadTaskPopupPanel || showSummaryTaskPopupPanel ||
           showSummaryTaskEditTagPopupPanel || showSummaryTaskFilterPanel;
}

bool PaintWidget::pressTabBar(const QPoint &point)
{
    for (ImageButton *tab : {&buttonTab1, &buttonTab2, &buttonTab3, &buttonTab4})
        if (tab->isEnabled() && pressButton(*tab, point))
            return true;
    if (pressButton(buttonSetting, point)) {
        showPrintOperation = false;
        return true;
    }
    return false;
}

bool PaintWidget::pressTabPage(const QPoint &point)
{
    switch (visibleTabPage()) {
    case TabPage::Home:
        return pressHomePage(point);
    case TabPage::Tune:
        return pressTunePage(point);
    case TabPage::Utilities:
        return pressUtilitiesPage(point);
    case TabPage::PrintStorage:
        return pressPrintStoragePage(point);
    case TabPage::PrintUpload:
        return pressUploadQueuePage(point);
    case TabPage::PrintTempTasks:
        return pressTempTaskPage(point);
    case TabPage::PrintDashboard:
        return pressDashboardPage(point);
    case TabPage::PrintFolder:
        return pressFolderPage(point);
    case TabPage::None:
        break;
    }
    return false;
}

// The settings pages: an open sub-page or panel takes the press, otherwise
// the settings list and the page of its selected row.
bool PaintWidget::pressSettingPages(const QPoint &point)
{
    if (showWifiPasswordPanel)
        return pressWifiPasswordPanel(point);
    if (showWifiAddPanel)
        return pressWifiAddPanel(point);
    if (showEtherernetPanel)
        return pressEthernetPanel(point);
    if (showMachineNamePanel)
        return pressMachineNamePanel(point);
    if (showReleaseNotePanel)
        return pressReleaseNotePanel(point);
    if (showDateTimePanel)
        return pressDateTimePanel(point);
    if (showTimePanel)
        return pressTimePanel(point);
    if (showTimeZonePanel)
        return pressTimeZonePanel(point);
    if (showSSHPasswordPanel)
        return pressSSHPasswordPanel(point);
    if (showScreenLockPassEditPanel)
        return pressScreenLockPassEditPanel(point);
    if (showPreheatAfterRecoveryPanel)
        return pressPreheatAfterRecoveryPanel(point);
    if (showChangeStepPerUnitPanel)
        return pressChangeStepPerUnitPanel(point);
    if (showSettingStepPerUnitPanel)
        return pressSettingStepPerUnitPanel(point);
    if (showPIDAutoTuneProcessPanel)
        return pressPIDAutoTuneProcessPanel(point);
    if (showPIDAutoTuneStartLoadingPanel)
        return pressPIDAutoTuneStartLoadingPanel(point);
    if (showPIDAutoTuneSelectExtruderPanel)
        return pressPIDAutoTuneSelectExtruderPanel(point);
    if (showPIDAutoTuneChangeTempPanel)
        return pressPIDAutoTuneChangeTempPanel(point);
    if (showPIDAutoTuneChangeCyclePanel)
        return pressPIDAutoTuneChangeCyclePanel(point);
    if (showPIDAutoTuneSetupPanel)
        return pressPIDAutoTuneSetupPanel(point);
    if (showChangePIDLoadingPanel)
        return pressChangePIDLoadingPanel(point);
    if (showChangePIDPanel)
        return pressChangePIDPanel(point);
    if (showPIDManualTuneSelectExtruderPanel)
        return pressPIDManualTuneSelectExtruderPanel(point);
    if (showPIDManualTuneSetupPanel)
        return pressPIDManualTuneSetupPanel(point);
    if (showSettingPIDPanel)
        return pressSettingPIDPanel(point);
    if (showSettingFirmwareParametersPanel)
        return pressSettingFirmwareParametersPanel(point);
    if (showSettingHardwarePanel)
        return pressSettingHardwarePanel(point);
    if (dashboardSettingConfirm.isVisible())
        return pressDashboardSettingConfirm(point);
    if (showSettingSecurityPanel)
        return pressSettingSecurityPanel(point);
    if (showSettingProcessControlPanel)
        return pressSettingProcessControlPanel(point);
    if (showClearPrintStatLoadingPanel)
        return pressClearPrintStatLoadingPanel(point);
    if (clearPrintStatConfirm.isVisible())
        return pressClearPrintStatConfirm(point);
    if (resetSecuritySettingConfirm.isVisible())
        return pressResetSecuritySettingConfirm(point);
    if (restoreFactoryToRestartConfirm.isVisible())
        return pressRestoreFactoryToRestartConfirm(point);
    if (restoreFactorySettingConfirm.isVisible())
        return pressRestoreFactorySettingConfirm(point);
    if (showSettingResetPanel)
        return pressSettingResetPanel(point);
    if (cloudBindMessageBox.isVisible())
        return pressCloudBindMessageBox(point);
    if (showCloudBindLoadingPanel)
        return pressCloudBindLoadingPanel(point);
    if (showSettingCloudPanel)
        return pressSettingCloudPanel(point);
    if (showSettingMorePanel)
        return pressSettingMorePanel(point);
    if (showWifiDeleteConfirmPanel)
        return pressWifiDeleteConfirmPanel(point);
    if (showLanguageSelectionPanel)
        return pressLanguageSelectionPanel(point);

    if (pressSettingListPage(point))
        return true;
    const int row = listSettings.getCurrentSelect();
    if (row < 0)
        return false;
    if (row == listSettingMachineIndex)
        return pressSettingMachinePage(point);
    if (row == listSettingEthernetIndex)
        return pressSettingEthernetPage(point);
    if (row == listSettingWifiIndex)
        return pressSettingWifiPage(point);
    if (row == listSettingOtherIndex)
        return pressSettingOtherPage(point);
    return false;
}

// ---- State helpers ----

void PaintWidget::setCurrentTab(int n)
{
    buttonTab1.setChecked(n == 0);
    buttonTab2.setChecked(n == 1);
    buttonTab3.setChecked(n == 2);
    buttonTab4.setChecked(n == 3);
}

// Safe mode: only the Print tab works, nothing can be printed from it, and
// the printer link lets the serial port go.
void PaintWidget::setSafeModeState()
{
    isSafeMode = true;
    isPreLoading = false;
    buttonTab1.setEnabled(false);
    buttonTab2.setEnabled(false);
    buttonTab3.setEnabled(false);
    buttonTab4.setEnabled(true);
    currentTab = 3;
    setCurrentTab(3);
    currentFolderView = 0;
    buttonPrint.setEnabled(false);
    buttonUploadTaskPrint.setEnabled(false);
    buttonTempTaskPrint.setEnabled(false);
    buttonTempTaskRestart.setEnabled(false);
    serialRetryPanel.setVisible(false);
    messageBox.setVisible(false);
    showBoardErrorPanel = false;
    buttonEnterSafeMode.setVisible(false);
    showSummaryTaskTimelapse = false;
    videoState = VIDEO_NONE;
    videoParser.closeFile();
    emit triggerSerialClose();
    // Safe mode ends the splash; it does not lift the lock.
    lockAtSplashEnd();
}

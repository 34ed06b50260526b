// Advanced settings touch: passwords, value panels, steps per unit, PID,
// hardware, security, process control, reset, more settings and language.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages and panels ----

bool PaintWidget::pressSSHPasswordPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSSHPasswordPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressScreenLockPassEditPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseScreenLockPassEditPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPreheatAfterRecoveryPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePreheatAfterRecoveryPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressChangeStepPerUnitPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseChangeStepPerUnitPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingStepPerUnitPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingStepPerUnitPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneProcessPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneProcessPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneStartLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneStartLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneSelectExtruderPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneSelectExtruderPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneChangeTempPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneChangeTempPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneChangeCyclePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneChangeCyclePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDAutoTuneSetupPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneSetupPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressChangePIDLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseChangePIDLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressChangePIDPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseChangePIDPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDManualTuneSelectExtruderPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDManualTuneSelectExtruderPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressPIDManualTuneSetupPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releasePIDManualTuneSetupPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingPIDPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingPIDPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingFirmwareParametersPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingFirmwareParametersPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingHardwarePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingHardwarePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressDashboardSettingConfirm(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseDashboardSettingConfirm(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingSecurityPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingSecurityPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingProcessControlPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingProcessControlPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressClearPrintStatLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseClearPrintStatLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressClearPrintStatConfirm(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseClearPrintStatConfirm(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressResetSecuritySettingConfirm(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseResetSecuritySettingConfirm(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressRestoreFactoryToRestartConfirm(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseRestoreFactoryToRestartConfirm(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressRestoreFactorySettingConfirm(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseRestoreFactorySettingConfirm(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingResetPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingResetPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingMorePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingMorePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressLanguageSelectionPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseLanguageSelectionPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

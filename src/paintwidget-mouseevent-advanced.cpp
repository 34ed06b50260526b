// Advanced settings touch: passwords, value panels, steps per unit, PID,
// hardware, security, process control, reset, more settings and language.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages and panels ----

bool PaintWidget::pressChangeStepPerUnitPanel(const QPoint &)
{
    // The parameter is unnamed because the point is not read, which also avoids an
    // unused-parameter warning.
    return false;
}

TouchEnd PaintWidget::releaseChangeStepPerUnitPanel(const QPoint &)
{
    // An explicit result is needed, since running off the end of a non-void function is undefined
    // behaviour in C++. Quiet fits because no member has changed that would call for a repaint.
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
    // Quiet ends the touch here; PassOn is the value other release code uses to go on to further
    // controls.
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
    // No signal is emitted and no member is written, so a tap cannot begin a run or alter a stored
    // choice.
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
    // No text is read here, so the gains keep their values.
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
    // Press and release belong together: if this press came to mark a control, the release would
    // have to clear that mark, or the control would stay marked after the finger lifts.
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
    // The release does not depend on an earlier press, so it gives the same result in any order of
    // calls.
    return TouchEnd::Quiet;
}


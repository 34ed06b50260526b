// Advanced settings pages: steps per unit, PID auto-tune and manual tuning,
// firmware parameters, hardware, privacy and security, advanced, reset,
// more settings and language.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Pages ----

void PaintWidget::drawSettingStepPerUnitPage(int, int, QPainter &)
{
}

void PaintWidget::drawPIDAutoTuneProcessPage(int, int, QPainter &)
{
}

void PaintWidget::drawPIDAutoTuneSelectExtruderPage(int, int, QPainter &)
{
}

void PaintWidget::drawPIDAutoTuneSetupPage(int, int, QPainter &)
{
}

void PaintWidget::drawPIDManualTuneSelectExtruderPage(int, int, QPainter &)
{
}

void PaintWidget::drawPIDManualTuneSetupPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingPIDPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingFirmwareParametersPage(int, int, QPainter &)
{
}

void PaintWidget::drawSettingHardwarePage(int, int, QPainter &)
{
}


// Settings layout: the settings frame and list (the gear button is the
// frame's), the Machine and Other pages, and the more-settings entries; the
// settings frame calls every page initialiser in order.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initSettingTab(int w, int h)
{
    initSettingMachineTab(w, h);
    initSettingMoreSettingsTab(w, h);
    initSettingEthernetTab(w, h);
    initSettingWiFiTab(w, h);
    initSettingOtherTab(w, h);
}

void PaintWidget::initSettingMachineTab(int, int)
{
}

void PaintWidget::initSettingMoreSettingsTab(int w, int h)
{
    initSettingMoreHardware(w, h);
    initSettingMoreSecurity(w, h);
    initSettingMoreAdvanced(w, h);
    initSettingMoreReset(w, h);
    initSettingMoreCloud(w, h);
}

void PaintWidget::initSettingOtherTab(int, int)
{
}

void PaintWidget::initSettingCameraTab(int, int)
{
}

// ---- Language list ----

void PaintWidget::updateSettingLanguageList()
{
}

// Advanced settings layout: the hardware page and the firmware settings it
// leads to (steps per unit, PID with auto-tune and manual tuning, firmware
// parameters); then the security, process control and reset pages.
// The last three are stubs until their area is built.

#include "paintwidget-advanced.h"
#include "paintwidget-settings.h"

namespace {

// The touch area of an entry arrow starts 72 pixels left of and 29 pixels
// above it.
const QPoint ARROW_SPOT_OFFSET(72, 29);
// Pitch of the extruder chooser's rows.
constexpr int CHOOSER_ROW_PITCH = 64;

} // namespace

// ---- Shared forms ----

void PaintWidget::AdvancedArea::editorButtons(PaintWidget &s, ImageButton &ok, ImageButton &cancel)
{
    if (SettingsArea::portrait(s)) {
        ok.setData(635, 115, 159, 56);
        cancel.setData(815, 115, 159, 56);
    } else {
        ok.setData(123, 382, 170, 62);
        cancel.setData(308, 382, 170, 62);
    }
    SettingsArea::textButton(s, ok, PaintWidget::tr("OK"));
    SettingsArea::textButton(s, cancel, PaintWidget::tr("Cancel"));
}

void PaintWidget::AdvancedArea::chooserRows(PaintWidget &s, QList<CheckBox> &rows, int w)
{
    const bool portrait = SettingsArea::portrait(s);
    rows.clear();
    for (int i = 0; i < 2; ++i) {
        CheckBox box;
        if (portrait)
            box.setData(54, 146 + CHOOSER_ROW_PITCH * i, 449, 54);
        else
            box.setData(30, 149 + CHOOSER_ROW_PITCH * i, w - 60, 54);
        rows.append(box);
    }
}

// ---- Layout ----

void PaintWidget::initSettingMoreHardware(int w, int)
{
    const bool portrait = SettingsArea::portrait(*this);
    // The rows of a sub-page's arrows, in both builds.
    const QPoint row1(464, 180), row1Other(551, 179);
    const QPoint row2(464, 273), row2Other(551, 272);
    const QPoint row3(464, 366), row3Other(551, 365);
    const QPoint row4(464, 459), row4Other(551, 458);
    const auto arrow = [this, portrait](ImageButton &button, const QPoint &at, const QPoint &atOther) {
        const QPoint point = portrait ? at : atOther;
        SettingsArea::entryArrow(*this, button, point, point - ARROW_SPOT_OFFSET);
    };

    // 1. Hardware page and steps per unit.
    SettingsArea::backButton(*this, buttonSettingHardwareBack);
    arrow(buttonFirmwareStepPerUnit, row4, row4Other);
    SettingsArea::backButton(*this, buttonSettingFirmwareStepPerUnitBack);
    arrow(buttonSettingStepPerUnitX, row1, row1Other);
    arrow(buttonSettingStepPerUnitY, row2, row2Other);
    arrow(buttonSettingStepPerUnitZ, row3, row3Other);
    arrow(buttonSettingStepPerUnitE, row4, row4Other);
    AdvancedArea::editorButtons(*this, buttonChangeStepPerUnitOK, buttonChangeStepPerUnitCancel);

    // 2. PID page.
    arrow(buttonFirmwarePID, {964, 180}, {551, 551});
    SettingsArea::backButton(*this, buttonSettingFirmwarePIDBack);
    arrow(buttonSettingPIDAutoTune, row1, row1Other);
    arrow(buttonSettingPIDManualTune, row2, row2Other);

    // 3. Manual tuning; its extruder arrow only with two extruders.
    SettingsArea::backButton(*this, buttonPIDManualTuneSetupBack);
    arrow(buttonPIDManualTuneSetupExtruder, row1, row1Other);
    buttonPIDManualTuneSetupExtruder.setVisible(currentExtruderCount > 1);
    arrow(buttonSettingPID_ValueP, row2, row2Other);
    arrow(buttonSettingPID_ValueI, row3, row3Other);
    arrow(buttonSettingPID_ValueD, row4, row4Other);
    AdvancedArea::editorButtons(*this, buttonChangePIDOK, buttonChangePIDCancel);

    // 4. Manual tuning's extruder chooser.
    const QRect chooserOK(w / 2 - 97, portrait ? 294 : 492, 194, 55);
    buttonPIDManualTuneSelectExtruderOK.setData(chooserOK.x(), chooserOK.y(), chooserOK.width(), chooserOK.height());
    SettingsArea::textButton(*this, buttonPIDManualTuneSelectExtruderOK, tr("OK"));
    SettingsArea::backButton(*this, buttonPIDManualTuneSelectExtruderBack);
    AdvancedArea::chooserRows(*this, PIDManualTuneSelectExtruderCheckList, w);

    // 5. Auto-tune set-up.
    SettingsArea::backButton(*this, buttonPIDAutoTuneSetupBack);
    arrow(buttonPIDAutoTuneSetupExtruder, row1, row1Other);
    buttonPIDAutoTuneSetupExtruder.setVisible(currentExtruderCount > 1);
    arrow(buttonPIDAutoTuneSetupTemperature, row2, row2Other);
    AdvancedArea::editorButtons(*this, buttonChangePIDAutoTuneTempOK, buttonChangePIDAutoTuneTempCancel);
    arrow(buttonPIDAutoTuneSetupCycle, row3, row3Other);
    AdvancedArea::editorButtons(*this, buttonChangePIDAutoTuneCycleOK, buttonChangePIDAutoTuneCycleCancel);

    // 6. Start and the auto-tune's extruder chooser.
    buttonPIDAutoTuneStart.setData(w / 2 - 97, portrait ? 494 : 892, 194, 55);
    SettingsArea::textButton(*this, buttonPIDAutoTuneStart, tr("Start"));
    buttonPIDAutoTuneSelectExtruderOK.setData(chooserOK.x(), chooserOK.y(), chooserOK.width(), chooserOK.height());
    SettingsArea::textButton(*this, buttonPIDAutoTuneSelectExtruderOK, tr("OK"));
    SettingsArea::backButton(*this, buttonPIDAutoTuneSelectExtruderBack);
    AdvancedArea::chooserRows(*this, PIDAutoTuneSelectExtruderCheckList, w);

    // 7. Apply and Cancel of a finished run, hidden until one ends.
    buttonPIDAutoTuneApply.setData(w / 2 + 40, portrait ? 480 : 877, 204, 79);
    SettingsArea::textButton(*this, buttonPIDAutoTuneApply, tr("Apply"));
    buttonPIDAutoTuneApply.setVisible(false);
    buttonPIDAutoTuneCancel.setData(w / 2 - 244, portrait ? 480 : 877, 204, 79);
    SettingsArea::textButton(*this, buttonPIDAutoTuneCancel, tr("Cancel"));
    buttonPIDAutoTuneCancel.setVisible(false);

    // 8. Firmware parameters.
    arrow(buttonFirmwareParameters, {964, 273}, {551, 644});
    SettingsArea::backButton(*this, buttonSettingFirmwareParametersBack);
}


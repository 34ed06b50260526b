// Firmware parameter and flashing events: values the motion board reports
// or confirms (steps per unit, PID gains, acceleration, jerk, extruder
// count), the course of a PID autotune, and the flasher's progress and
// result. Confirmed values that differ from the configuration are stored.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "utility/config.h"

#include <QDebug>

#include <cmath>

using namespace pagekit;

namespace {

// The autotune's cancel button beside the apply button: this far left of
// the canvas centre.
constexpr int AUTOTUNE_CANCEL_LEFT_OF_CENTRE = 244;

} // namespace

// Stateless helpers shared by the slots below. Being nested in PaintWidget, the struct may reach
// the widget's private members, which it gets through the reference passed in.
struct PaintWidget::FirmwareEvents {
    static bool hardwarePageOpen(const PaintWidget &s) { return s.showSettingPanel && s.showSettingHardwarePanel; }

    // Restore the shown gains of an extruder from the configuration.
    static void restorePID(PaintWidget &s, int e)
    {
        // Any other index leaves the shown gains alone, so the arrays are only ever indexed here
        // with 0 or 1.
        if (e != 0 && e != 1)
            return;
        s.firmPID_ValueP[e] = globalCfg.firmPID_P[e];
        s.firmPID_ValueI[e] = globalCfg.firmPID_I[e];
        s.firmPID_ValueD[e] = globalCfg.firmPID_D[e];
    }
};

// ---- Slots ----

void PaintWidget::onFirmwareStepPerUnitUpdated(float stepx, float stepy, float stepz, float stepe)
{
    // These are the shown values only; the configuration is left untouched, unlike in
    // onGCodeCommandTaskSendCompleted(). They are kept even while the hardware page is closed, and
    // just the repaint is skipped then.
    firmStepX = stepx;
    firmStepY = stepy;
    firmStepZ = stepz;
    firmStepE = stepe;
    if (FirmwareEvents::hardwarePageOpen(*this))
        update();
}

void PaintWidget::onGCodeCommandTaskSendCompleted(float stepx, float stepy, float stepz, float stepe)
{
    showChangeStepPerUnitLoadingPanel = false;
    changeStepPerUnitTimer.stop();
    // One differing axis is enough to store the whole set: if only stepe differs, all four values
    // are assigned and the file is written once. A set equal to the configuration costs no file
    // write.
    if (differs(stepx, globalCfg.firmStepX) || differs(stepy, globalCfg.firmStepY)
        || differs(stepz, globalCfg.firmStepZ) || differs(stepe, globalCfg.firmStepE)) {
        firmStepX = globalCfg.firmStepX = stepx;
        firmStepY = globalCfg.firmStepY = stepy;
        firmStepZ = globalCfg.firmStepZ = stepz;
        firmStepE = globalCfg.firmStepE = stepe;
        // Cleared ahead of saveFile(), so that the configuration already holds the new state when
        // it is written.
        globalCfg.firstSetupFirmStepsPerUnit = false;
        globalCfg.saveFile();
    }
    update();
}

void PaintWidget::onFirmwarePIDUpdated(int extruder, float pidValueP, float pidValueI, float pidValueD)
{
    // The wait ends before the index is checked, so a report for an extruder other than 0 or 1
    // still closes the loading panel but changes no gains.
    showChangePIDLoadingPanel = false;
    changePIDTimer.stop();
    if (extruder != 0 && extruder != 1)
        return;
    firmPID_ValueP[extruder] = pidValueP;
    firmPID_ValueI[extruder] = pidValueI;
    firmPID_ValueD[extruder] = pidValueD;
    // The shown gains above follow every valid report, while the configuration and its file change
    // only when at least one of the three gains differs.
    if (differs(pidValueP, globalCfg.firmPID_P[extruder]) || differs(pidValueI, globalCfg.firmPID_I[extruder])
        || differs(pidValueD, globalCfg.firmPID_D[extruder])) {
        globalCfg.firmPID_P[extruder] = pidValueP;
        globalCfg.firmPID_I[extruder] = pidValueI;
        globalCfg.firmPID_D[extruder] = pidValueD;
        globalCfg.firstSetupFirmPID[extruder] = false;
        globalCfg.saveFile();
    }
    if (FirmwareEvents::hardwarePageOpen(*this))
        update();
}

void PaintWidget::onInvalidExtruderFounded()
{
    changePIDTimer.stop();
    // The loading panel tells whether a gain change was pending. Without one there is nothing to
    // undo and no message appears. The signal carries no index, so the gains restored are those of
    // PIDManualTuneExtruder.
    if (showChangePIDLoadingPanel) {
        showChangePIDLoadingPanel = false;
        FirmwareEvents::restorePID(*this, PIDManualTuneExtruder);
        listInfoBox.setText(tr("PID settings update failed!"), tr("Error: Invalid extruder"));
        listInfoBox.setVisible(true);
    }
    update();
}

void PaintWidget::onFirmwareAutoTuneStarted()
{
    showPIDAutoTuneStartLoadingPanel = false;
    PIDAutoTuneStartLoadTimer.stop();
    PIDAutoTuneIsFinished = false;
    showPIDAutoTuneProcessPanel = true;
    // The bias reports count up from here, so a second autotune must not start from the first
    // one's total. Both buttons stay hidden until onFirmwareAutoTuneFinished() shows them again.
    PIDAutoTuneCurrentCycle = 0;
    buttonPIDAutoTuneApply.setVisible(false);
    buttonPIDAutoTuneCancel.setVisible(false);
    update();
}

void PaintWidget::onFirmwarePIDAutoTuneBiasUpdated(float bias, float d, float minv, float maxv)
{
    // The cycle number is the count of these reports and not a value sent along: the third report
    // after a start gives 3.
    ++PIDAutoTuneCurrentCycle;
    PIDAutoTuneBias = bias;
    PIDAutoTuneD = d;
    PIDAutoTuneMin = minv;
    PIDAutoTuneMax = maxv;
    update();
}

void PaintWidget::onFirmwarePIDAutoTunePIDValueUpdated(float ku, float tu, float kp, float ki, float kd)
{
    PIDAutoTuneKu = ku;
    PIDAutoTuneTu = tu;
    PIDAutoTuneKp = kp;
    PIDAutoTuneKi = ki;
    PIDAutoTuneKd = kd;
    update();
}

void PaintWidget::onFirmwareAutoTuneFinished(bool ok, QString message)
{
    // The start wait is ended here as well, so that a run finishing without a start report does
    // not leave its loading panel up.
    showPIDAutoTuneStartLoadingPanel = false;
    PIDAutoTuneStartLoadTimer.stop();
    PIDAutoTuneIsFinished = true;
    PIDAutoTuneProcessOK = ok;
    PIDAutoTuneProcessMsg = message;
    // Only the horizontal place of the button depends on the outcome, so its current y is read and
    // handed back unchanged.
    const int y = buttonPIDAutoTuneCancel.getPos().y();
    if (ok) {
        buttonPIDAutoTuneApply.setVisible(true);
        // Leaves room for the apply button beside it. With a paintWidth of 1024, x becomes 512 -
        // 244 = 268.
        buttonPIDAutoTuneCancel.setPos(paintWidth / 2 - AUTOTUNE_CANCEL_LEFT_OF_CENTRE, y);
        buttonPIDAutoTuneCancel.setText(tr("Cancel"));
    } else {
        // The button stands alone and is centred: with a paintWidth of 1024 and a button 200 wide,
        // x is 512 - 100 = 412.
        buttonPIDAutoTuneCancel.setPos(paintWidth / 2 - buttonPIDAutoTuneCancel.getSize().width() / 2, y);
        buttonPIDAutoTuneCancel.setText(tr("Close"));
    }
    buttonPIDAutoTuneCancel.setVisible(true);
    update();
}

void PaintWidget::onFirmwareExtruderCount(int count)
{
    // A count other than 1 or 2 is dropped, and the last accepted one stays in force.
    if (count != 1 && count != 2)
        return;
    // Compared before the assignment below, which would otherwise make the two always equal and
    // suppress the repaint.
    const bool changed = firmExtruderCount != count;
    firmExtruderCount = count;
    if (changed)
        update();
}

void PaintWidget::onFirmwareAccelerationUpdated(float x, float y, float z, float e)
{
    firmAcceX = x;
    firmAcceY = y;
    firmAcceZ = z;
    firmAcceE = e;
    if (showSettingFirmwareParametersPanel)
        update();
}

void PaintWidget::onFirmwareJerkUpdated(float xy, float z, float e)
{
    firmJerkXY = xy;
    firmJerkZ = z;
    firmJerkE = e;
    if (showSettingFirmwareParametersPanel)
        update();
}

void PaintWidget::onFirmwareUpdateProgress(int progress)
{
    firmwareUpdateProgress = progress;
    update();
}

void PaintWidget::onFirmwareUpdateResult(bool flag, QString msg)
{
    qDebug() << "[PaintMain]" << "ui firmware update result:" << flag;
    showPrintData = false;
    // The closing steps up to the progress value are the same for success and failure; flag only
    // selects the text of the result box.
    emit triggrtFirmwareTaskClose();
    firmUpdateTimer.stop();
    showFirmwareUpdatePanel = false;
    // Set after a failure too, so 100 means that the update is over and not that it succeeded.
    firmwareUpdateProgress = 100;
    if (flag) {
        firmUpdateResultBox.setText(tr("Firmware update successfully!"), QString());
    } else {
        // Languages whose texts run long get the flasher's text on a line
        // of its own.
        const bool twoLines =
            globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
        if (twoLines)
            firmUpdateResultBox.setText(tr("Update Failed: "), msg);
        else
            firmUpdateResultBox.setText(tr("Update Failed: ") + msg, QString());
    }
    firmUpdateResultBox.setVisible(true);
    update();
}

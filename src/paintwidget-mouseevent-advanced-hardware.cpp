// Hardware settings touch: the hardware page, steps per unit with its value
// entry, the PID page, the PID auto-tune (set-up, extruder chooser,
// temperature and cycle entry, Start, its preparing overlay and its result)
// and manual tuning (extruder chooser, one gain's entry, the update
// overlay), and the firmware parameters' Back.
//
// Motion-board settings change only while the printer is idle and
// connected: the value buttons are shown only then, and every button that
// would send a setting tests it again on the tap. Each wait for the board
// (steps, PID, the auto-tune's start) closes after its time-out with a
// message, so a lost answer never leaves the screen blocked.

#include "paintwidget-advanced.h"
#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <cmath>

using namespace pagekit;

namespace {

// The steps-per-unit values the board takes.
constexpr double STEPS_MIN = 1.0;
// Both bounds are allowed values. The number pad compares just the whole part with its own limit
// of 2000, so a text such as "2000.5" can be typed; applyStepsPerUnit drops it against this bound.
constexpr double STEPS_MAX = 2000.0;
// Tick of the busy animation of the waits.
constexpr int BUSY_TICK_MS = 80;

} // namespace

// ---- Shared rules ----

bool PaintWidget::AdvancedArea::idleAndConnected(const PaintWidget &s)
{
    // All three conditions must hold. The result is true just for the moment of the call, so code
    // that acts later, after an entry for instance, has to ask again.
    return !s.isPrintState() && !s.isSafeMode && s.isSerialConnected;
}

// Turns any number into a valid index for the per-extruder PID arrays: 1 stays 1, and everything
// else, such as -1 or 2, becomes 0.
int PaintWidget::AdvancedArea::pidExtruder(int extruder)
{
    return extruder == 1 ? 1 : 0;
}

void PaintWidget::AdvancedArea::showWaitMessage(PaintWidget &s, WaitMessage which)
{
    // In these two languages the sentence is passed as two lines; the others pass it whole with an
    // empty second line. The whole sentence and its halves are separate translation keys, so a
    // change of wording has to be made in both forms.
    const bool split = globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
    if (which == WaitMessage::Steps) {
        if (split)
            SettingsArea::showListInfo(s, PaintWidget::tr("Please change Steps Per Unit settings when"),
                                       PaintWidget::tr("printer is idle."));
        else
            SettingsArea::showListInfo(
                s, PaintWidget::tr("Please change Steps Per Unit settings when printer is idle."), QString());
    } else {
        if (split)
            SettingsArea::showListInfo(s, PaintWidget::tr("Please change PID settings when"),
                                       PaintWidget::tr("printer is idle."));
        else
            SettingsArea::showListInfo(s, PaintWidget::tr("Please change PID settings when printer is idle."),
                                       QString());
    }
}

// Keeps one extruder's three gains so that watchWaits can put them back if the board doesn't
// answer. It has to run before a new gain is written, or the new value would be restored as the
// old one. The extruder is used as an array index unchecked, so pass it through pidExtruder first.
void PaintWidget::AdvancedArea::noteShownPID(PaintWidget &s, int extruder)
{
    s.pidShownExtruder = extruder;
    s.pidShownBefore[0] = s.firmPID_ValueP[extruder];
    s.pidShownBefore[1] = s.firmPID_ValueI[extruder];
    s.pidShownBefore[2] = s.firmPID_ValueD[extruder];
}

void PaintWidget::AdvancedArea::startWait(PaintWidget &s, QBasicTimer &timer, qint64 &since)
{
    // The start time is taken once here and the timer merely ticks; watchWaits measures the
    // elapsed time from it. Starting a wait again therefore gives it the full time-out again.
    since = platformElapsedMs();
    timer.start(BUSY_TICK_MS, &s);
}

// Runs on a timer tick and finds the wait by its timer id; a stopped QBasicTimer has id 0, which
// no running timer uses, so a finished wait can't match. With ticks of 80 ms, a time-out is
// noticed at the first tick at or past its limit, not at the exact moment.
void PaintWidget::AdvancedArea::watchWaits(PaintWidget &s, int timerId)
{
    const qint64 now = platformElapsedMs();
    if (timerId == s.changeStepPerUnitTimer.timerId()) {
        if (now - s.changeStepPerUnitSince < STEPS_UPDATE_TIMEOUT_MS)
            return;
        // Without the stop, the next tick would find the time-out passed again and show the
        // message once more.
        s.changeStepPerUnitTimer.stop();
        s.showChangeStepPerUnitLoadingPanel = false;
        // applyStepsPerUnit has already written the new value into these fields before any answer,
        // so the four saved ones go back to keep the page from showing a value the board never
        // confirmed.
        s.firmStepX = s.stepsShownBefore[0];
        s.firmStepY = s.stepsShownBefore[1];
        s.firmStepZ = s.stepsShownBefore[2];
        s.firmStepE = s.stepsShownBefore[3];
        SettingsArea::showListInfo(s, PaintWidget::tr("Steps Per Unit settings update failed!"),
                                   PaintWidget::tr("The printer did not answer."));
    } else if (timerId == s.changePIDTimer.timerId()) {
        if (now - s.changePIDSince < PID_UPDATE_TIMEOUT_MS)
            return;
        s.changePIDTimer.stop();
        s.showChangePIDLoadingPanel = false;
        // The restore must reach the same extruder that noteShownPID recorded, not one chosen
        // since; pidExtruder keeps the index within the arrays.
        const int e = pidExtruder(s.pidShownExtruder);
        s.firmPID_ValueP[e] = s.pidShownBefore[0];
        s.firmPID_ValueI[e] = s.pidShownBefore[1];
        s.firmPID_ValueD[e] = s.pidShownBefore[2];
        SettingsArea::showListInfo(s, PaintWidget::tr("PID settings update failed!"),
                                   PaintWidget::tr("The printer did not answer."));
    } else if (timerId == s.PIDAutoTuneStartLoadTimer.timerId()) {
        // This wait changed no shown values in advance, so closing the overlay and giving the
        // message is enough.
        if (now - s.PIDAutoTuneStartSince < AUTOTUNE_START_TIMEOUT_MS)
            return;
        s.PIDAutoTuneStartLoadTimer.stop();
        s.showPIDAutoTuneStartLoadingPanel = false;
        SettingsArea::showListInfo(s, PaintWidget::tr("PID Autotune could not be started."),
                                   PaintWidget::tr("The printer did not answer."));
    } else {
        // A tick of some other timer changes nothing here and leaves without a repaint.
        return;
    }
    s.update();
}

// ---- Hardware page ----

bool PaintWidget::pressSettingHardwarePanel(const QPoint &point)
{
    return pressButton(buttonSettingHardwareBack, point) || pressButton(buttonFirmwareStepPerUnit, point) ||
           pressButton(buttonFirmwarePID, point) || pressButton(buttonFirmwareParameters, point);
}

TouchEnd PaintWidget::releaseSettingHardwarePanel(const QPoint &point)
{
    // The order of this list sets the index that the handler receives: 0 is Back, then steps per
    // unit, PID and the firmware parameters. Moving a button means changing the branches too.
    const std::initializer_list<ImageButton *> buttons = {&buttonSettingHardwareBack, &buttonFirmwareStepPerUnit,
                                                          &buttonFirmwarePID, &buttonFirmwareParameters};
    return releaseButtons(buttons, point, [this](int i) {
        if (i == 0) {
            showSettingHardwarePanel = false;
        } else if (i == 1) {
            showSettingStepPerUnitPanel = true;
            // The axis buttons are shown or hidden once, as the page opens. They don't follow a
            // print that starts later, which is why the tap on an axis tests the state again.
            const bool idle = AdvancedArea::idleAndConnected(*this);
            for (ImageButton *b : {&buttonSettingStepPerUnitX, &buttonSettingStepPerUnitY, &buttonSettingStepPerUnitZ,
                                   &buttonSettingStepPerUnitE})
                b->setVisible(idle);
        } else if (i == 2) {
            showSettingPIDPanel = true;
            changePIDIndex = 0;
        } else {
            showSettingFirmwareParametersPanel = true;
        }
    });
}

// ---- Firmware parameters ----

bool PaintWidget::pressSettingFirmwareParametersPanel(const QPoint &point)
{
    return pressButton(buttonSettingFirmwareParametersBack, point);
}

TouchEnd PaintWidget::releaseSettingFirmwareParametersPanel(const QPoint &point)
{
    return releaseClose(buttonSettingFirmwareParametersBack, showSettingFirmwareParametersPanel, point);
}

// ---- Steps per unit ----

bool PaintWidget::pressSettingStepPerUnitPanel(const QPoint &point)
{
    // The update overlay covers the page.
    if (showChangeStepPerUnitLoadingPanel)
        return false;
    return pressButton(buttonSettingFirmwareStepPerUnitBack, point) ||
           pressButton(buttonSettingStepPerUnitX, point) || pressButton(buttonSettingStepPerUnitY, point) ||
           pressButton(buttonSettingStepPerUnitZ, point) || pressButton(buttonSettingStepPerUnitE, point);
}

TouchEnd PaintWidget::releaseSettingStepPerUnitPanel(const QPoint &point)
{
    // Tested on release as well as on press, since the overlay may have appeared between the two.
    // Back is blocked too for as long as the overlay is up.
    if (showChangeStepPerUnitLoadingPanel)
        return TouchEnd::Quiet;
    // Back, then the four axes; a hidden axis takes no entry.
    ImageButton *const buttons[] = {&buttonSettingFirmwareStepPerUnitBack, &buttonSettingStepPerUnitX,
                                    &buttonSettingStepPerUnitY, &buttonSettingStepPerUnitZ, &buttonSettingStepPerUnitE};
    // This array has no entry for Back, so button i belongs to values[i - 1]: Z is button 3 and
    // reads values[2], which is firmStepZ.
    const float values[] = {firmStepX, firmStepY, firmStepZ, firmStepE};
    return releaseButtons(buttons, point, [&](int i) {
        if (i == 0) {
            showSettingStepPerUnitPanel = false;
            return;
        }
        if (!buttons[i]->isVisible())
            return;
        // A print started since the page opened: no entry.
        if (!AdvancedArea::idleAndConnected(*this)) {
            AdvancedArea::showWaitMessage(*this, AdvancedArea::WaitMessage::Steps);
            return;
        }
        // Remembers the axis for the OK step, which receives just the typed text. The numbering 0
        // to 3 for X, Y, Z, E must match the arrays in applyStepsPerUnit.
        changeStepPerUnitIndex = i - 1;
        AdvancedArea::openValuePanel(*this, AdvancedArea::ValuePanel::StepsPerUnit,
                                     Utility::GetStringWithoutZeroTail(double(values[i - 1])));
    });
}

bool PaintWidget::pressChangeStepPerUnitPanel(const QPoint &point)
{
    return AdvancedArea::pressValuePanel(*this, AdvancedArea::ValuePanel::StepsPerUnit, point);
}

TouchEnd PaintWidget::releaseChangeStepPerUnitPanel(const QPoint &point)
{
    // releaseValuePanel calls this step for OK, not for Cancel, and after it has closed the entry
    // and emptied the field. The text therefore has to come from the parameter.
    return AdvancedArea::releaseValuePanel(*this, AdvancedArea::ValuePanel::StepsPerUnit, point,
                                           [this](const QString &typed) {
        AdvancedArea::applyStepsPerUnit(*this, typed);
    });
}

// Checks the typed value, shows it at once as the new setting and sends it, then leaves the
// overlay up until the wait ends. An empty, out-of-range or unchanged value ends the entry without
// a message and sends nothing.
void PaintWidget::AdvancedArea::applyStepsPerUnit(PaintWidget &s, const QString &typed)
{
    // A print may have started or the connection dropped while the number was being typed.
    if (!idleAndConnected(s)) {
        showWaitMessage(s, WaitMessage::Steps);
        return;
    }
    if (noValue(typed))
        return;
    const double v = typedNumber(typed);
    // Text that is no number arrives as 0 from typedNumber and is dropped here, being below 1.
    if (!(v >= STEPS_MIN && v <= STEPS_MAX))
        return;
    float *const values[] = {&s.firmStepX, &s.firmStepY, &s.firmStepZ, &s.firmStepE};
    const char *const letters[] = {"X", "Y", "Z", "E"};
    const int axis = s.changeStepPerUnitIndex;
    // The tolerance absorbs float rounding: a stored 80.1 differs from the typed 80.1 by a few
    // millionths, far below 0.001, so confirming the same number sends nothing.
    if (axis < 0 || axis > 3 || !differs(double(*values[axis]), v))
        return;
    // All four values are saved before the new one is written; in the other order a time-out would
    // restore the rejected value.
    for (int i = 0; i < 4; ++i)
        s.stepsShownBefore[i] = *values[i];
    *values[axis] = float(v);
    s.showChangeStepPerUnitLoadingPanel = true;
    s.changeStepPerUnitStr =
        PaintWidget::tr("Updating %1 Steps Per Unit settings...").arg(QLatin1String(letters[axis]));
    // The wait starts before the signal goes out, so a directly connected handler finds the timer
    // already running. Started afterwards, the wait could begin once the answer had already been
    // handled.
    startWait(s, s.changeStepPerUnitTimer, s.changeStepPerUnitSince);
    // The signal carries all four values, the three unchanged ones included, along with the index
    // of the axis that changed.
    emit s.triggerUpdateStepsPerUnit(axis, s.firmStepX, s.firmStepY, s.firmStepZ, s.firmStepE);
}

// ---- PID page ----

bool PaintWidget::pressSettingPIDPanel(const QPoint &point)
{
    return pressButton(buttonSettingFirmwarePIDBack, point) || pressButton(buttonSettingPIDAutoTune, point) ||
           pressButton(buttonSettingPIDManualTune, point);
}

TouchEnd PaintWidget::releaseSettingPIDPanel(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonSettingFirmwarePIDBack, &buttonSettingPIDAutoTune,
                                                          &buttonSettingPIDManualTune};
    return releaseButtons(buttons, point, [this](int i) {
        const bool idle = AdvancedArea::idleAndConnected(*this);
        if (i == 0) {
            showSettingPIDPanel = false;
        } else if (i == 1) {
            // Auto-tune doesn't open at all unless the printer is idle and connected; the tap
            // gives the message instead.
            if (idle)
                showPIDAutoTuneSetupPanel = true;
            else
                AdvancedArea::showWaitMessage(*this, AdvancedArea::WaitMessage::PID);
        } else {
            // Manual tuning opens in any state, but its gain buttons are hidden unless the printer
            // is idle and connected. As on the steps page, this is settled once, at opening.
            showPIDManualTuneSetupPanel = true;
            for (ImageButton *b : {&buttonSettingPID_ValueP, &buttonSettingPID_ValueI, &buttonSettingPID_ValueD})
                b->setVisible(idle);
        }
    });
}

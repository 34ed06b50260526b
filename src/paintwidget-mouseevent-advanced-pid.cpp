// PID touch: the auto-tune's result, its preparing overlay, its extruder
// chooser, temperature and cycle entry and set-up page with Start; then
// manual tuning's update overlay, gain entry, extruder chooser and page.
// The auto-tune's choices are stored in the configuration at once; manual
// tuning's extruder is not.

#include "paintwidget-advanced.h"
#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "utility/config.h"
#include "utility/utility.h"

#include <QMutexLocker>

#include <cmath>

using namespace pagekit;

namespace {

// Both temperature bounds are accepted: the entry callback rejects only v below 1 or above 310, so
// 1 and 310 are stored while 0 and 311 are dropped.
constexpr int TUNE_TEMPERATURE_MIN = 1;
constexpr int TUNE_TEMPERATURE_MAX = 310;
// The cycle range is also inclusive, so 1 and 10 pass and 0 and 11 do not.
constexpr int TUNE_CYCLES_MIN = 1;
constexpr int TUNE_CYCLES_MAX = 10;

// Store one auto-tune choice in printer.cfg.
void storeChoice(int Config::*field, int value)
{
    // The lock is held until the function returns, so the assignment and the save form one step
    // for any other code that takes configMutex. The pointer to member lets this one routine serve
    // the extruder, temperature and cycle fields.
    QMutexLocker lock(&configMutex());
    globalCfg.*field = value;
    globalCfg.saveFile();
}

} // namespace

// ---- Shared: the extruder choosers ----

int PaintWidget::AdvancedArea::firstChecked(const QList<CheckBox> &rows)
{
    // Scans upward, so the lowest checked row wins if several are checked.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].isChecked())
            return i;
    // No checked row, or an empty list, gives -1, which releaseChooser takes as nothing to choose.
    return -1;
}

void PaintWidget::AdvancedArea::checkOnly(QList<CheckBox> &rows, int index)
{
    // Clearing every row first is what keeps the choice exclusive. If listSlot then yields no row
    // for the index, all rows stay unchecked, and a following OK closes the chooser without
    // choosing.
    for (CheckBox &box : rows)
        box.setChecked(false);
    if (CheckBox *box = listSlot(rows, index))
        box->setChecked(true);
}

bool PaintWidget::AdvancedArea::pressChooser(QList<CheckBox> &rows, ImageButton &back, ImageButton &ok,
                                             const QPoint &point)
{
    // Back and OK are tried before the rows, and the search stops at the first control that
    // accepts the point, so a press is taken by one control at most.
    if (pressButton(back, point) || pressButton(ok, point))
        return true;
    for (CheckBox &box : rows)
        if (pressCheck(box, point))
            return true;
    return false;
}

// The chooser's release: Back, OK (with the first checked row), or a row
// (checked alone); choose runs with the row taken.
TouchEnd PaintWidget::AdvancedArea::releaseChooser(QList<CheckBox> &rows, ImageButton &back, ImageButton &ok,
                                                   bool &open, const QPoint &point,
                                                   const std::function<void(int)> &choose)
{
    // PassOn is handed in as the result for the case where neither button was marked, and the test
    // after the call uses it to go on to the rows. Any other result means a button has dealt with
    // the touch.
    const TouchEnd end = releaseButtons(
        {&back, &ok}, point,
        [&](int b) {
            // The flag is the caller's own, passed by reference, so Back and OK both close the
            // chooser. For Back (b = 0) the index becomes -1 and choose is not run; for OK (b = 1)
            // with row 1 checked, choose(1) runs.
            open = false;
            const int i = b == 1 ? firstChecked(rows) : -1;
            if (i >= 0)
                choose(i);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].isHit())
            continue;
        // The mark is cleared before the hit test, so a finger that slid off the row still
        // releases it. That case repaints too, because the row's pressed state has changed, but it
        // chooses nothing.
        rows[i].setHitFlag(false);
        if (rows[i].hitTest(point)) {
            checkOnly(rows, i);
            // A row takes effect at the tap and the chooser stays open. Back afterwards therefore
            // does not undo it, and OK runs choose again with the same row.
            choose(i);
        }
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Auto-tune result ----

bool PaintWidget::pressPIDAutoTuneProcessPanel(const QPoint &point)
{
    // Visibility is tested before pressButton, so a hidden button is never marked, even when the
    // point lies within its area.
    return (buttonPIDAutoTuneApply.isVisible() && pressButton(buttonPIDAutoTuneApply, point)) ||
           (buttonPIDAutoTuneCancel.isVisible() && pressButton(buttonPIDAutoTuneCancel, point));
}

TouchEnd PaintWidget::releasePIDAutoTuneProcessPanel(const QPoint &point)
{
    // The callback's index follows the list order: 0 is Apply, 1 is Cancel. Reordering the list
    // would swap their effects.
    return releaseButtons({&buttonPIDAutoTuneApply, &buttonPIDAutoTuneCancel}, point, [this](int i) {
        // A button the result does not show takes no tap.
        if (i == 1) {
            // Cancel leaves both the result and the set-up page beneath it, and the gains held for
            // the extruder stay as they were.
            if (buttonPIDAutoTuneCancel.isVisible()) {
                showPIDAutoTuneProcessPanel = false;
                showPIDAutoTuneSetupPanel = false;
            }
            return;
        }
        if (!buttonPIDAutoTuneApply.isVisible())
            return;
        const int e = AdvancedArea::pidExtruder(PIDAutoTuneExtruder);
        // One differing gain is enough to send an update. The comparison has to come before the
        // assignments below, which would make both sides equal.
        const bool changed = differs(double(PIDAutoTuneKp), double(firmPID_ValueP[e])) ||
                             differs(double(PIDAutoTuneKi), double(firmPID_ValueI[e])) ||
                             differs(double(PIDAutoTuneKd), double(firmPID_ValueD[e]));
        // Both panels close before the result of the comparison is used, so Apply also leaves the
        // page when the tuned gains match the present ones; then no overlay appears and no request
        // is sent.
        showPIDAutoTuneProcessPanel = false;
        showPIDAutoTuneSetupPanel = false;
        if (!changed)
            return;
        // Called while the three arrays still hold the earlier gains. Keep it ahead of the
        // assignments; applyPIDValue follows the same order.
        AdvancedArea::noteShownPID(*this, e);
        firmPID_ValueP[e] = PIDAutoTuneKp;
        firmPID_ValueI[e] = PIDAutoTuneKi;
        firmPID_ValueD[e] = PIDAutoTuneKd;
        showChangePIDLoadingPanel = true;
        // Here -1 stands for all three gains at once, whereas manual tuning uses 0, 1 or 2 for a
        // single one. The signal carries the same value.
        changePIDIndex = -1;
        changePIDLoadingStr = tr("Updating PID settings...");
        AdvancedArea::startWait(*this, changePIDTimer, changePIDSince);
        emit triggerUpdatePID(-1, e, PIDAutoTuneKp, PIDAutoTuneKi, PIDAutoTuneKd);
    });
}

// ---- Auto-tune preparing overlay: takes every touch ----

bool PaintWidget::pressPIDAutoTuneStartLoadingPanel(const QPoint &)
{
    // Nothing is marked and the overlay's flag is not touched here or in the release, so a tap
    // cannot dismiss it.
    return false;
}

TouchEnd PaintWidget::releasePIDAutoTuneStartLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Auto-tune extruder chooser ----

bool PaintWidget::pressPIDAutoTuneSelectExtruderPanel(const QPoint &point)
{
    return AdvancedArea::pressChooser(PIDAutoTuneSelectExtruderCheckList, buttonPIDAutoTuneSelectExtruderBack,
                                      buttonPIDAutoTuneSelectExtruderOK, point);
}

TouchEnd PaintWidget::releasePIDAutoTuneSelectExtruderPanel(const QPoint &point)
{
    return AdvancedArea::releaseChooser(PIDAutoTuneSelectExtruderCheckList, buttonPIDAutoTuneSelectExtruderBack,
                                        buttonPIDAutoTuneSelectExtruderOK, showPIDAutoTuneSelectExtruderPanel, point,
                                        [this](int i) {
                                            // Runs for a tapped row and again for OK, so tapping
                                            // row 1 and then OK saves the configuration twice with
                                            // the same value.
                                            PIDAutoTuneExtruder = i;
                                            storeChoice(&Config::PIDAutoTuneExtruder, i);
                                        });
}

// ---- Auto-tune temperature and cycles ----

bool PaintWidget::pressPIDAutoTuneChangeTempPanel(const QPoint &point)
{
    return AdvancedArea::pressValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneTemperature, point);
}

TouchEnd PaintWidget::releasePIDAutoTuneChangeTempPanel(const QPoint &point)
{
    return AdvancedArea::releaseValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneTemperature, point,
                                           [this](const QString &t) {
        // Text that counts as no value is dropped before conversion, so the previous temperature
        // stays in force.
        if (AdvancedArea::noValue(t))
            return;
        const int v = AdvancedArea::typedInteger(t);
        // The range test precedes both writes, so the member and the configuration change together
        // or not at all. Typing 311 leaves a temperature of 200 at 200 in both.
        if (v < TUNE_TEMPERATURE_MIN || v > TUNE_TEMPERATURE_MAX)
            return;
        PIDAutoTuneTemperature = v;
        storeChoice(&Config::PIDAutoTuneTemperature, v);
    });
}

bool PaintWidget::pressPIDAutoTuneChangeCyclePanel(const QPoint &point)
{
    return AdvancedArea::pressValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneCycles, point);
}

TouchEnd PaintWidget::releasePIDAutoTuneChangeCyclePanel(const QPoint &point)
{
    return AdvancedArea::releaseValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneCycles, point,
                                           [this](const QString &t) {
        if (AdvancedArea::noValue(t))
            return;
        const int v = AdvancedArea::typedInteger(t);
        // A count outside the range is dropped, not clamped: typing 11 keeps the old count instead
        // of storing 10.
        if (v < TUNE_CYCLES_MIN || v > TUNE_CYCLES_MAX)
            return;
        PIDAutoTuneCycle = v;
        storeChoice(&Config::PIDAutoTuneCycle, v);
    });
}

// ---- Auto-tune set-up ----

bool PaintWidget::pressPIDAutoTuneSetupPanel(const QPoint &point)
{
    return pressButton(buttonPIDAutoTuneSetupBack, point) ||
           (buttonPIDAutoTuneSetupExtruder.isVisible() && pressButton(buttonPIDAutoTuneSetupExtruder, point)) ||
           pressButton(buttonPIDAutoTuneSetupTemperature, point) || pressButton(buttonPIDAutoTuneSetupCycle, point) ||
           pressButton(buttonPIDAutoTuneStart, point);
}

TouchEnd PaintWidget::releasePIDAutoTuneSetupPanel(const QPoint &point)
{
    // The order here fixes the case numbers in the switch below: 0 is Back, 1 the extruder, 2 the
    // temperature, 3 the cycles, and 4, Start, falls to default. Change both together.
    const std::initializer_list<ImageButton *> buttons = {&buttonPIDAutoTuneSetupBack, &buttonPIDAutoTuneSetupExtruder,
                                                          &buttonPIDAutoTuneSetupTemperature,
                                                          &buttonPIDAutoTuneSetupCycle, &buttonPIDAutoTuneStart};
    return releaseButtons(buttons, point, [this](int i) {
        switch (i) {
        case 0:
            showPIDAutoTuneSetupPanel = false;
            break;
        case 1:
            if (buttonPIDAutoTuneSetupExtruder.isVisible()) {
                showPIDAutoTuneSelectExtruderPanel = true;
                // The current extruder's row is checked on opening, so OK without a tap on any row
                // chooses that extruder again.
                AdvancedArea::checkOnly(PIDAutoTuneSelectExtruderCheckList, PIDAutoTuneExtruder);
            }
            break;
        case 2:
            AdvancedArea::openValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneTemperature,
                                         QString::number(PIDAutoTuneTemperature));
            break;
        case 3:
            AdvancedArea::openValuePanel(*this, AdvancedArea::ValuePanel::AutoTuneCycles,
                                         QString::number(PIDAutoTuneCycle));
            break;
        default:
            // A print started since the page opened: no run.
            if (!AdvancedArea::idleAndConnected(*this)) {
                AdvancedArea::showWaitMessage(*this, AdvancedArea::WaitMessage::PID);
                break;
            }
            // The finished flag, overlay and wait are set before the signal is emitted. With a
            // direct Qt connection the slot runs inside the emit, and anything it changed would be
            // overwritten if these lines came after.
            PIDAutoTuneIsFinished = false;
            showPIDAutoTuneStartLoadingPanel = true;
            PIDAutoTuneStartLoadingStr = tr("Preparing to start PID Autotune...");
            AdvancedArea::startWait(*this, PIDAutoTuneStartLoadTimer, PIDAutoTuneStartSince);
            emit triggerPIDAutoTuneStart(PIDAutoTuneExtruder, PIDAutoTuneTemperature, PIDAutoTuneCycle);
            break;
        }
    });
}

// ---- Manual tuning: update overlay, takes every touch ----

bool PaintWidget::pressChangePIDLoadingPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseChangePIDLoadingPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Manual tuning: one gain ----

bool PaintWidget::pressChangePIDPanel(const QPoint &point)
{
    return AdvancedArea::pressValuePanel(*this, AdvancedArea::ValuePanel::PIDValue, point);
}

TouchEnd PaintWidget::releaseChangePIDPanel(const QPoint &point)
{
    return AdvancedArea::releaseValuePanel(*this, AdvancedArea::ValuePanel::PIDValue, point,
                                           [this](const QString &typed) {
        AdvancedArea::applyPIDValue(*this, typed);
    });
}

void PaintWidget::AdvancedArea::applyPIDValue(PaintWidget &s, const QString &typed)
{
    // The page made this check when the value panel opened, but the printer's state can change
    // while the user types. It is repeated before any gain is touched.
    if (!idleAndConnected(s)) {
        showWaitMessage(s, WaitMessage::PID);
        return;
    }
    if (noValue(typed))
        return;
    const double v = typedNumber(typed);
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers;
    // a plain v <= 0 would let NaN through.
    if (!(v > 0))
        return;
    const int e = pidExtruder(s.PIDManualTuneExtruder);
    // Stays null for any index other than 0, 1 or 2, such as the -1 left by applying an auto-tune
    // result. The test below then returns before the pointer is dereferenced.
    float *gain = nullptr;
    if (s.changePIDIndex == 0)
        gain = &s.firmPID_ValueP[e];
    else if (s.changePIDIndex == 1)
        gain = &s.firmPID_ValueI[e];
    else if (s.changePIDIndex == 2)
        gain = &s.firmPID_ValueD[e];
    if (!gain || !differs(double(*gain), v))
        return;
    noteShownPID(s, e);
    *gain = float(v);
    s.showChangePIDLoadingPanel = true;
    s.changePIDLoadingStr = PaintWidget::tr("Updating PID settings...");
    startWait(s, s.changePIDTimer, s.changePIDSince);
    emit s.triggerUpdatePID(s.changePIDIndex, e, s.firmPID_ValueP[e], s.firmPID_ValueI[e], s.firmPID_ValueD[e]);
}

// ---- Manual tuning: extruder chooser ----

bool PaintWidget::pressPIDManualTuneSelectExtruderPanel(const QPoint &point)
{
    return AdvancedArea::pressChooser(PIDManualTuneSelectExtruderCheckList, buttonPIDManualTuneSelectExtruderBack,
                                      buttonPIDManualTuneSelectExtruderOK, point);
}

TouchEnd PaintWidget::releasePIDManualTuneSelectExtruderPanel(const QPoint &point)
{
    return AdvancedArea::releaseChooser(PIDManualTuneSelectExtruderCheckList, buttonPIDManualTuneSelectExtruderBack,
                                        buttonPIDManualTuneSelectExtruderOK, showPIDManualTuneSelectExtruderPanel,
                                        point, [this](int i) { PIDManualTuneExtruder = i; });
}

// ---- Manual tuning page ----

bool PaintWidget::pressPIDManualTuneSetupPanel(const QPoint &point)
{
    if (pressButton(buttonPIDManualTuneSetupBack, point))
        return true;
    // Each of these is skipped while hidden; Back, tried first, has no such condition, so the page
    // can still be left when the others are hidden.
    for (ImageButton *b : {&buttonPIDManualTuneSetupExtruder, &buttonSettingPID_ValueP, &buttonSettingPID_ValueI,
                           &buttonSettingPID_ValueD})
        if (b->isVisible() && pressButton(*b, point))
            return true;
    return false;
}

TouchEnd PaintWidget::releasePIDManualTuneSetupPanel(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonPIDManualTuneSetupBack,
                                                          &buttonPIDManualTuneSetupExtruder, &buttonSettingPID_ValueP,
                                                          &buttonSettingPID_ValueI, &buttonSettingPID_ValueD};
    // The list is captured by reference and its array lives only as long as this function's local,
    // so the callback must not be kept for use after the return.
    return releaseButtons(buttons, point, [this, &buttons](int i) {
        if (i == 0) {
            showPIDManualTuneSetupPanel = false;
        } else if (!buttons.begin()[i]->isVisible()) {
            // Hidden buttons do nothing.
        } else if (i == 1) {
            // This branch comes before the idle check, so another extruder can be picked while the
            // printer is busy; only opening a gain for entry is refused then.
            showPIDManualTuneSelectExtruderPanel = true;
            AdvancedArea::checkOnly(PIDManualTuneSelectExtruderCheckList, PIDManualTuneExtruder);
        } else if (!AdvancedArea::idleAndConnected(*this)) {
            AdvancedArea::showWaitMessage(*this, AdvancedArea::WaitMessage::PID);
        } else {
            const int e = AdvancedArea::pidExtruder(PIDManualTuneExtruder);
            const float gains[] = {firmPID_ValueP[e], firmPID_ValueI[e], firmPID_ValueD[e]};
            changePIDIndex = i - 2;
            AdvancedArea::openValuePanel(*this, AdvancedArea::ValuePanel::PIDValue,
                                         Utility::GetStringWithoutZeroTail(double(gains[i - 2])));
        }
    });
}

/*
 * Forwards reads, writes and calls to a PaintWidget, so code outside that class can reach its
 * advanced pages. The accessors work on the screen given at construction and return references or
 * float pointers into it, so a test can build a state by assignment and later read what the screen
 * made of it. The static functions near the end don't use that stored screen: those that need one
 * take it as an argument, and all of them pass their work to PaintWidget::AdvancedArea. Assigning
 * a member runs none of the screen's logic, while the forwarded functions run the area's own code.
 */
#ifndef KWQ_ADVANCEDINSPECTOR_H
#define KWQ_ADVANCEDINSPECTOR_H

// Test access to the advanced area: the hardware page, steps per unit, PID
// and firmware parameters, the board's firmware values. The one list of what
// tests, scenes and benchmarks may read, set and run there: PaintWidget names
// this struct a friend, and moving one of these members touches this file
// only. Each accessor hands out the member itself.

#include "paintwidget-advanced.h"
#include "paintwidget.h"

// Owns nothing and caches nothing, so a temporary is enough: AdvancedInspector(w).firmJerkXY() = 8
// writes into w, and a reference obtained this way stays valid after the inspector is gone,
// because it belongs to w. Two inspectors on one screen see each other's writes at once.
struct AdvancedInspector
{
    // Being explicit, this keeps a PaintWidget from turning into an inspector unnoticed in a call.
    // The screen must be non-const, since the accessors give out writable members.
    explicit AdvancedInspector(PaintWidget &screen) : s(screen) {}

    // ---- Firmware values of the motion board ----
    int &firmExtruderCount() { return s.firmExtruderCount; }
    // X and Y share one jerk member, whereas acceleration and steps have one per axis, so a test
    // can't give X a jerk of its own. The values are floats: 0.1 is rounded when stored and then
    // differs from the double 0.1, so compare with 0.1f.
    float &firmJerkXY() { return s.firmJerkXY; }
    float &firmJerkZ() { return s.firmJerkZ; }
    float &firmJerkE() { return s.firmJerkE; }
    float &firmAcceX() { return s.firmAcceX; }
    float &firmAcceY() { return s.firmAcceY; }
    float &firmAcceZ() { return s.firmAcceZ; }
    float &firmAcceE() { return s.firmAcceE; }
    float &firmStepX() { return s.firmStepX; }
    float &firmStepY() { return s.firmStepY; }
    float &firmStepZ() { return s.firmStepZ; }
    float &firmStepE() { return s.firmStepE; }
    // The three PID accessors return a bare pointer that carries no length, so the caller must
    // keep the index within the member's storage. firmPID_ValueP()[0] = 20 changes the first
    // element in the screen itself.
    float *firmPID_ValueP() { return s.firmPID_ValueP; }
    float *firmPID_ValueI() { return s.firmPID_ValueI; }
    float *firmPID_ValueD() { return s.firmPID_ValueD; }
    QString &firmwareVersionString() { return s.firmwareVersionString; }

    // ---- Settings pages ----
    bool &showSettingHardwarePanel() { return s.showSettingHardwarePanel; }

    // ---- Firmware parameter pages ----
    bool &showSettingStepPerUnitPanel() { return s.showSettingStepPerUnitPanel; }
    // The page flags are separate bools and a write is a plain assignment: it clears no other
    // flag, starts no timer and asks for no repaint. A test that moves from one page to another
    // must reset the old flag itself.
    bool &showChangeStepPerUnitPanel() { return s.showChangeStepPerUnitPanel; }
    bool &showChangeStepPerUnitLoadingPanel() { return s.showChangeStepPerUnitLoadingPanel; }
    // The index and the text below it are independent members. Changing the index leaves the old
    // text in place, so a test that bypasses the screen's own steps sets both.
    int &changeStepPerUnitIndex() { return s.changeStepPerUnitIndex; }
    QString &changeStepPerUnitStr() { return s.changeStepPerUnitStr; }
    // Reached by reference so that isActive(), stop() and timerId() act on the screen's running
    // timer. Its id is what a hand-made QTimerEvent needs to match this timer.
    QBasicTimer &changeStepPerUnitTimer() { return s.changeStepPerUnitTimer; }
    bool &showSettingPIDPanel() { return s.showSettingPIDPanel; }
    bool &showSettingFirmwareParametersPanel() { return s.showSettingFirmwareParametersPanel; }
    bool &showPIDManualTuneSetupPanel() { return s.showPIDManualTuneSetupPanel; }
    bool &showPIDManualTuneSelectExtruderPanel() { return s.showPIDManualTuneSelectExtruderPanel; }
    int &PIDManualTuneExtruder() { return s.PIDManualTuneExtruder; }
    bool &showChangePIDPanel() { return s.showChangePIDPanel; }
    int &changePIDIndex() { return s.changePIDIndex; }
    bool &showChangePIDLoadingPanel() { return s.showChangePIDLoadingPanel; }
    QString &changePIDLoadingStr() { return s.changePIDLoadingStr; }
    QBasicTimer &changePIDTimer() { return s.changePIDTimer; }
    bool &showPIDAutoTuneSetupPanel() { return s.showPIDAutoTuneSetupPanel; }
    bool &showPIDAutoTuneSelectExtruderPanel() { return s.showPIDAutoTuneSelectExtruderPanel; }
    bool &showPIDAutoTuneChangeTempPanel() { return s.showPIDAutoTuneChangeTempPanel; }
    bool &showPIDAutoTuneChangeCyclePanel() { return s.showPIDAutoTuneChangeCyclePanel; }
    bool &showPIDAutoTuneStartLoadingPanel() { return s.showPIDAutoTuneStartLoadingPanel; }
    bool &showPIDAutoTuneProcessPanel() { return s.showPIDAutoTuneProcessPanel; }
    // Separate from PIDAutoTuneProcessOK, so all four combinations can be set; nothing here makes
    // one follow the other.
    bool &PIDAutoTuneIsFinished() { return s.PIDAutoTuneIsFinished; }
    int &PIDAutoTuneExtruder() { return s.PIDAutoTuneExtruder; }
    int &PIDAutoTuneTemperature() { return s.PIDAutoTuneTemperature; }
    int &PIDAutoTuneCycle() { return s.PIDAutoTuneCycle; }
    // Not tied to PIDAutoTuneCycle: setting 9 here while that one holds 8 is accepted, so a test
    // must keep the pair plausible.
    int &PIDAutoTuneCurrentCycle() { return s.PIDAutoTuneCurrentCycle; }
    float &PIDAutoTuneBias() { return s.PIDAutoTuneBias; }
    // A different member from PIDAutoTuneKd further down, though both are floats and the compiler
    // won't notice a mix-up.
    float &PIDAutoTuneD() { return s.PIDAutoTuneD; }
    float &PIDAutoTuneMin() { return s.PIDAutoTuneMin; }
    float &PIDAutoTuneMax() { return s.PIDAutoTuneMax; }
    float &PIDAutoTuneKu() { return s.PIDAutoTuneKu; }
    float &PIDAutoTuneTu() { return s.PIDAutoTuneTu; }
    float &PIDAutoTuneKp() { return s.PIDAutoTuneKp; }
    float &PIDAutoTuneKi() { return s.PIDAutoTuneKi; }
    float &PIDAutoTuneKd() { return s.PIDAutoTuneKd; }
    bool &PIDAutoTuneProcessOK() { return s.PIDAutoTuneProcessOK; }
    QString &PIDAutoTuneProcessMsg() { return s.PIDAutoTuneProcessMsg; }
    QString &PIDAutoTuneStartLoadingStr() { return s.PIDAutoTuneStartLoadingStr; }
    QBasicTimer &PIDAutoTuneStartLoadTimer() { return s.PIDAutoTuneStartLoadTimer; }

    // ---- components ----
    ImageButton &buttonFirmwareStepPerUnit() { return s.buttonFirmwareStepPerUnit; }
    ImageButton &buttonChangeStepPerUnitOK() { return s.buttonChangeStepPerUnitOK; }
    ImageButton &buttonSettingStepPerUnitX() { return s.buttonSettingStepPerUnitX; }
    ImageButton &buttonSettingStepPerUnitY() { return s.buttonSettingStepPerUnitY; }
    ImageButton &buttonFirmwarePID() { return s.buttonFirmwarePID; }
    ImageButton &buttonChangePIDOK() { return s.buttonChangePIDOK; }
    ImageButton &buttonPIDManualTuneSetupExtruder() { return s.buttonPIDManualTuneSetupExtruder; }
    ImageButton &buttonSettingPID_ValueP() { return s.buttonSettingPID_ValueP; }
    ImageButton &buttonSettingPID_ValueI() { return s.buttonSettingPID_ValueI; }
    ImageButton &buttonSettingPID_ValueD() { return s.buttonSettingPID_ValueD; }
    ImageButton &buttonSettingPIDAutoTune() { return s.buttonSettingPIDAutoTune; }
    ImageButton &buttonSettingPIDManualTune() { return s.buttonSettingPIDManualTune; }
    ImageButton &buttonPIDAutoTuneSetupExtruder() { return s.buttonPIDAutoTuneSetupExtruder; }
    ImageButton &buttonPIDAutoTuneSetupTemperature() { return s.buttonPIDAutoTuneSetupTemperature; }
    ImageButton &buttonPIDAutoTuneSetupCycle() { return s.buttonPIDAutoTuneSetupCycle; }
    ImageButton &buttonChangePIDAutoTuneTempOK() { return s.buttonChangePIDAutoTuneTempOK; }
    ImageButton &buttonChangePIDAutoTuneCycleOK() { return s.buttonChangePIDAutoTuneCycleOK; }
    ImageButton &buttonChangePIDAutoTuneCycleCancel() { return s.buttonChangePIDAutoTuneCycleCancel; }
    ImageButton &buttonPIDAutoTuneStart() { return s.buttonPIDAutoTuneStart; }
    ImageButton &buttonPIDAutoTuneSelectExtruderBack() { return s.buttonPIDAutoTuneSelectExtruderBack; }
    // This is the live list, so an index must be below its size(), and a reference to one CheckBox
    // must not be kept across a change in the list's length.
    QList<CheckBox> &PIDAutoTuneSelectExtruderCheckList() { return s.PIDAutoTuneSelectExtruderCheckList; }
    ImageButton &buttonPIDManualTuneSelectExtruderBack() { return s.buttonPIDManualTuneSelectExtruderBack; }
    QList<CheckBox> &PIDManualTuneSelectExtruderCheckList() { return s.PIDManualTuneSelectExtruderCheckList; }
    ImageButton &buttonPIDAutoTuneApply() { return s.buttonPIDAutoTuneApply; }
    ImageButton &buttonPIDAutoTuneCancel() { return s.buttonPIDAutoTuneCancel; }

    // ---- the area's number entry and rules (paintwidget-advanced.h) ----
    using ValuePanel = PaintWidget::AdvancedArea::ValuePanel;
    using ValueOkStep = PaintWidget::AdvancedArea::ValueOkStep;
    // The three timeouts are compile-time copies of the area's constants, so unlike the accessors
    // they can't be set. Tests that use them instead of a written number follow a changed limit
    // after a rebuild.
    static constexpr qint64 STEPS_UPDATE_TIMEOUT_MS = PaintWidget::AdvancedArea::STEPS_UPDATE_TIMEOUT_MS;
    static constexpr qint64 PID_UPDATE_TIMEOUT_MS = PaintWidget::AdvancedArea::PID_UPDATE_TIMEOUT_MS;
    static constexpr qint64 AUTOTUNE_START_TIMEOUT_MS = PaintWidget::AdvancedArea::AUTOTUNE_START_TIMEOUT_MS;
    // Takes no screen: the old text, the highlight state and the key go in and the new text comes
    // back, so typing rules can be checked as plain input and output. To feed several keys, pass
    // each result in as the next text.
    static QString typedValue(ValuePanel panel, const QString &text, bool highlighted, int key)
    {
        return PaintWidget::AdvancedArea::typedValue(panel, text, highlighted, key);
    }
    // The return type is spelled out in full because no alias exists for it here; callers can take
    // the result with auto. The parameter s is the screen used, as a static function has no stored
    // one.
    static PaintWidget::AdvancedArea::ValuePanelParts valuePanelParts(PaintWidget &s, ValuePanel panel)
    {
        return PaintWidget::AdvancedArea::valuePanelParts(s, panel);
    }
    // Unlike setting a page flag by hand, this runs the area's own opening step, with the start
    // value supplied by the caller.
    static void openValuePanel(PaintWidget &s, ValuePanel panel, const QString &value)
    {
        PaintWidget::AdvancedArea::openValuePanel(s, panel, value);
    }
    static void closeValuePanel(PaintWidget &s, ValuePanel panel) { PaintWidget::AdvancedArea::closeValuePanel(s, panel); }
    // Press and release are forwarded separately and nothing here pairs them. A test that plays a
    // whole tap makes both calls itself, with the same screen and panel.
    static bool pressValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point)
    {
        return PaintWidget::AdvancedArea::pressValuePanel(s, panel, point);
    }
    // The caller supplies the OK step, so a test can pass its own. It is handed on by const
    // reference and not kept here, and the area's TouchEnd is returned unchanged.
    static TouchEnd releaseValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point, const ValueOkStep &okStep)
    {
        return PaintWidget::AdvancedArea::releaseValuePanel(s, panel, point, okStep);
    }
    // This and idleAndConnected() take a const screen, so they can also be asked where only read
    // access is at hand.
    static QRect valueCell(const PaintWidget &s, int row) { return PaintWidget::AdvancedArea::valueCell(s, row); }
    static bool idleAndConnected(const PaintWidget &s) { return PaintWidget::AdvancedArea::idleAndConnected(s); }

private:
    // A reference can't be reseated, so an inspector stays with one screen for life and can't be
    // assigned to. The screen must outlive the inspector's use and every reference taken through
    // it.
    PaintWidget &s;
};

#endif // KWQ_ADVANCEDINSPECTOR_H

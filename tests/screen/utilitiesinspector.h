/*
 * Wraps one PaintWidget and turns its members into callable accessors, so a test can put a panel
 * into a given state or read back what an action did to it. Flags, lists and widgets come back as
 * non-const references: an assignment through one changes the screen at once, and nothing here
 * repaints it or runs any follow-up. Two entries call the screen's own code instead, one for a
 * calibration picture and one for the filament panel's state. Nothing is cached, so the
 * PaintWidget has to outlive the inspector and every reference taken from it.
 */
#ifndef KWQ_UTILITIESINSPECTOR_H
#define KWQ_UTILITIESINSPECTOR_H

// Test access to the utilities area: moves, the filament load and unload
// panel, motor, home-axis and calibration panels. The one list of what tests,
// scenes and benchmarks may read, set and run there: PaintWidget names this
// struct a friend, and moving one of these members touches this file only.
// Each accessor hands out the member itself.

#include "paintwidget-utilities.h"
#include "paintwidget.h"

struct UtilitiesInspector
{
    explicit UtilitiesInspector(PaintWidget &screen) : s(screen) {}

    // ---- Utilities tab ----
    bool &showExtrudeRetractPanel() { return s.showExtrudeRetractPanel; }
    bool &showExtrudeRetractStep() { return s.showExtrudeRetractStep; }
    bool &showPreExtrudeStep() { return s.showPreExtrudeStep; }
    QString &titleExtrudeRetract() { return s.titleExtrudeRetract; }
    // The live list, not a snapshot: to compare its contents before and after a step, copy it
    // first.
    QList<int> &extrudeRetractTemperaturesLeft() { return s.extrudeRetractTemperaturesLeft; }
    QList<int> &extrudeRetractTemperaturesRight() { return s.extrudeRetractTemperaturesRight; }
    bool &isExtrudeMode() { return s.isExtrudeMode; }
    bool &isWaitForTargetTemp() { return s.isWaitForTargetTemp; }
    int &targetLoadUnlodTemp1() { return s.targetLoadUnlodTemp1; }
    int &targetLoadUnlodTemp2() { return s.targetLoadUnlodTemp2; }
    bool &enableCalibrateMode() { return s.enableCalibrateMode; }
    bool &showCalibrationPanel() { return s.showCalibrationPanel; }
    // Assigning here stores the number and does nothing more. calibrationPicture takes its step as
    // an argument, so it can be asked about a step other than the one stored here.
    int &calibrateStep() { return s.calibrateStep; }
    bool &showMotorOnOffPanel() { return s.showMotorOnOffPanel; }
    bool &showHomeAxisPanel() { return s.showHomeAxisPanel; }
    bool &isHomeXYAxis() { return s.isHomeXYAxis; }
    bool &isHomeZAxis() { return s.isHomeZAxis; }

    // ---- components ----
    ListBox &listUnits() { return s.listUnits; }
    ImageButton &buttonXNeg() { return s.buttonXNeg; }
    ImageButton &buttonXPos() { return s.buttonXPos; }
    ImageButton &buttonYNeg() { return s.buttonYNeg; }
    ImageButton &buttonYPos() { return s.buttonYPos; }
    ImageButton &buttonZNeg() { return s.buttonZNeg; }
    ImageButton &buttonZPos() { return s.buttonZPos; }
    ImageButton &buttonHomeXY() { return s.buttonHomeXY; }
    ImageButton &buttonHomeZ() { return s.buttonHomeZ; }
    ImageButton &buttonExtrudePos() { return s.buttonExtrudePos; }
    ImageButton &buttonExtrudeNeg() { return s.buttonExtrudeNeg; }
    CheckBox &checkExtrudeLeft() { return s.checkExtrudeLeft; }
    CheckBox &checkExtrudeRight() { return s.checkExtrudeRight; }
    ImageButton &buttonExtrudeLeft() { return s.buttonExtrudeLeft; }
    ImageButton &buttonRetractLeft() { return s.buttonRetractLeft; }
    ImageButton &buttonExtrudeRight() { return s.buttonExtrudeRight; }
    ImageButton &buttonRetractRight() { return s.buttonRetractRight; }
    ComboBox &comboSelectFilamentLeft() { return s.comboSelectFilamentLeft; }
    ImageButton &buttonStartExtrudeRetract() { return s.buttonStartExtrudeRetract; }
    ImageButton &buttonCancelExtrudeRetract() { return s.buttonCancelExtrudeRetract; }
    ImageButton &buttonExitExtrudeRetract() { return s.buttonExitExtrudeRetract; }
    ImageButton &buttonPreExtrude() { return s.buttonPreExtrude; }
    ImageButton &buttonCancelPreExtrude() { return s.buttonCancelPreExtrude; }
    CheckImageButton &checkMotorOnOff() { return s.checkMotorOnOff; }
    ImageButton &buttonMotor() { return s.buttonMotor; }
    ImageButton &homeAxisOK() { return s.homeAxisOK; }
    ImageButton &homeAxisCancel() { return s.homeAxisCancel; }
    ImageButton &buttonCalibrate() { return s.buttonCalibrate; }
    ImageButton &buttonCalibrateOK() { return s.buttonCalibrateOK; }
    ImageButton &buttonCalibrateCancel() { return s.buttonCalibrateCancel; }
    // Returns a pointer by value, unlike the reference accessors around it: a test can work on the
    // label but cannot make the screen point to another one.
    ImageLabel *calibrateImg() { return s.calibrateImg; }
    TextLabel &textX() { return s.textX; }
    TextLabel &textY() { return s.textY; }
    TextLabel &textZ() { return s.textZ; }

    // ---- steps the tests run directly ----
    ImageLabel * calibrationPicture(int step) { return s.calibrationPicture(step); }

    // ---- the filament panel's state (paintwidget-utilities.h) ----
    using Filament = PaintWidget::UtilitiesArea::Filament;
    // Static, with a const screen of its own: the parameter hides the member s, so the state can
    // be asked for without building an inspector.
    static Filament filamentState(const PaintWidget &s) { return PaintWidget::UtilitiesArea::filamentState(s); }

private:
    // A reference cannot be reseated, so an inspector stays with the screen it was built on; a
    // test with two screens needs two inspectors.
    PaintWidget &s;
};

#endif // KWQ_UTILITIESINSPECTOR_H

/*
 * Lends out the Home page's job data, limits, flags and widgets so a test can compose a print job
 * without a printer. It calls no method of the screen: what comes back is a reference or a pointer
 * to a member, and a write is a bare assignment. Related values therefore don't follow one
 * another, and the test has to supply a consistent set before it lets the screen draw or react.
 * Reading through the same accessors afterwards shows what the screen changed.
 */
#ifndef KWQ_HOMEINSPECTOR_H
#define KWQ_HOMEINSPECTOR_H

// Test access to the home area: the print job the Home page shows, its
// gauges, overlays and parameter editor. The one list of what tests, scenes
// and benchmarks may read, set and run there: PaintWidget names this struct a
// friend, and moving one of these members touches this file only. Each
// accessor hands out the member itself.

#include "paintwidget.h"

// Holds only the link to its screen, so it can be created where needed and dropped again; the job
// data set through it stays in the screen.
struct HomeInspector
{
    // Binding alone resets nothing: values left by an earlier step on the same screen are still
    // there.
    explicit HomeInspector(PaintWidget &screen) : s(screen) {}

    // ---- Print job ----
    QString &currentTaskHash() { return s.currentTaskHash; }
    qint64 &currentTaskGcodeFileSize() { return s.currentTaskGcodeFileSize; }
    qint64 &currentTaskInitialTimeStamp() { return s.currentTaskInitialTimeStamp; }
    // The filament accessors return double pointers without a length, so the index must stay
    // inside the member's storage. To compare before and after, copy the numbers; a saved pointer
    // shows the new ones.
    double *totalFilamentUsedInMM() { return s.totalFilamentUsedInMM; }
    double *totalFilamentUsedInMG() { return s.totalFilamentUsedInMG; }
    double *totalPrintFilamentUsedInMG() { return s.totalPrintFilamentUsedInMG; }
    // The backup values are members of their own. Writing totalFilamentUsedInMM()[0] leaves
    // backupTotalFilamentUsedInMM()[0] as it was, so a test of both fills both.
    double *backupTotalFilamentUsedInMM() { return s.backupTotalFilamentUsedInMM; }
    double *backupTotalPrintFilamentUsedInMM() { return s.backupTotalPrintFilamentUsedInMM; }
    double *backupTotalFilamentUsedInMG() { return s.backupTotalFilamentUsedInMG; }
    double *backupTotalPrintFilamentUsedInMG() { return s.backupTotalPrintFilamentUsedInMG; }
    int &totalPrintFiles() { return s.totalPrintFiles; }
    int &totalPrintCompletedFiles() { return s.totalPrintCompletedFiles; }
    int &extruderTemp1() { return s.extruderTemp1; }
    int &extruderTemp2() { return s.extruderTemp2; }
    int &bedTemp() { return s.bedTemp; }
    int &printSpeed() { return s.printSpeed; }
    int &fanSpeed() { return s.fanSpeed; }
    int &flowRate() { return s.flowRate; }
    int &flowRate2() { return s.flowRate2; }
    QString &gcodeName() { return s.gcodeName; }
    QString &gcodeFullName() { return s.gcodeFullName; }
    // The number, not the bar: progressPrint() further down returns the RectProgressBar. Setting
    // this float doesn't move that bar by itself.
    float &printProgress() { return s.printProgress; }
    qint64 &printTime() { return s.printTime; }
    float &printHeight() { return s.printHeight; }
    float &totalHeight() { return s.totalHeight; }
    int &printLineNo() { return s.printLineNo; }
    int &printTotalLine() { return s.printTotalLine; }
    int &currentLayer() { return s.currentLayer; }
    int &totalLayer() { return s.totalLayer; }
    qint64 &printEstimatedTime() { return s.printEstimatedTime; }
    qint64 &printTotalTime() { return s.printTotalTime; }
    bool &showPrintCompletedInfo() { return s.showPrintCompletedInfo; }
    // Targets are stored apart from the readings. With extruderTemp1 at 25, writing 200 here
    // leaves the reading at 25, which gives a heating state without any waiting.
    int &targetExtruderTemp1() { return s.targetExtruderTemp1; }
    int &targetExtruderTemp2() { return s.targetExtruderTemp2; }
    int &targetBedTemp() { return s.targetBedTemp; }
    int &targetPrintSpeed() { return s.targetPrintSpeed; }
    int &targetFanSpeed() { return s.targetFanSpeed; }
    int &targetFlowRate1() { return s.targetFlowRate1; }
    int &targetFlowRate2() { return s.targetFlowRate2; }
    float &extruderPosX() { return s.extruderPosX; }
    float &extruderPosY() { return s.extruderPosY; }
    float &extruderPosZ() { return s.extruderPosZ; }
    bool &isFileLoading() { return s.isFileLoading; }
    bool &isPrintLoading() { return s.isPrintLoading; }
    // isPrinting, isPrintLoading and currentPrintState are three members that nothing here keeps
    // in step. Set each one the tested path reads, or the screen is left in a mixed state.
    bool &isPrinting() { return s.isPrinting; }
    bool &showPrintData() { return s.showPrintData; }
    PrintState &currentPrintState() { return s.currentPrintState; }
    bool &isWaitingOperation() { return s.isWaitingOperation; }
    PRINT_OPERATION &operationMode() { return s.operationMode; }
    // QFileInfo may cache what it read about a file. If a test rewrites the file under the same
    // path, refresh() is needed before size or time can be relied on.
    QFileInfo &printFileInfo() { return s.printFileInfo; }
    QPixmap &modelPrintImg() { return s.modelPrintImg; }
    QPixmap &modelAlphaImg() { return s.modelAlphaImg; }
    bool &showLayerData() { return s.showLayerData; }
    bool &showCompleteTimeData() { return s.showCompleteTimeData; }
    bool &showGcodeNameDetail() { return s.showGcodeNameDetail; }
    bool &showTab1ParamChangePanel() { return s.showTab1ParamChangePanel; }
    // A plain int with no range check on assignment, and choosing a parameter this way doesn't
    // raise showTab1ParamChangePanel; set that flag as well.
    int &tab1CurrentParamSelect() { return s.tab1CurrentParamSelect; }
    bool &showParamChangePanel() { return s.showParamChangePanel; }

    // ---- Navigation of the four tabs and the Print tab ----
    bool &showPrintOperation() { return s.showPrintOperation; }

    // ---- components ----
    ImageButton &circleButton1() { return s.circleButton1; }
    ImageButton &circleButton2() { return s.circleButton2; }
    ImageButton &circleButton3() { return s.circleButton3; }
    RectProgressBar &progressPrint() { return s.progressPrint; }
    RectProgressBar &progressHeight() { return s.progressHeight; }
    ImageButton &buttonToggleLayerData() { return s.buttonToggleLayerData; }
    ImageButton &buttonToggleCompleteTime() { return s.buttonToggleCompleteTime; }
    ImageButton &buttonModelView() { return s.buttonModelView; }
    ImageButton &buttonPrintPause() { return s.buttonPrintPause; }
    ImageButton &buttonPrintStop() { return s.buttonPrintStop; }
    ImageButton &buttonPrintFinishAdd() { return s.buttonPrintFinishAdd; }
    ImageButton &buttonPrintFinishReprint() { return s.buttonPrintFinishReprint; }
    ImageButton &buttonPrintFinishDone() { return s.buttonPrintFinishDone; }
    ImageButton &tab1ButtonChangeParamOK() { return s.tab1ButtonChangeParamOK; }
    // The edit field and the keyboard below are two objects, so text put into the field directly
    // has not passed through the keyboard.
    TextEdit &tab1ParamValueEdit() { return s.tab1ParamValueEdit; }
    NumberKeyboard &tab1ParamValueBoard() { return s.tab1ParamValueBoard; }
    // circle1 to circle3 are progress bars, while circleButton1 to circleButton3 above are
    // buttons; a tap test wants the latter.
    CircleProgressBar &circle1() { return s.circle1; }
    CircleProgressBar &circle2() { return s.circle2; }
    CircleProgressBar &circle3() { return s.circle3; }
    ImageLabel &printFinishInfo() { return s.printFinishInfo; }

private:
    // As a reference it can't be empty, so no accessor checks for null; the screen has to exist
    // before the inspector and stay alive while it is used.
    PaintWidget &s;
};

#endif // KWQ_HOMEINSPECTOR_H

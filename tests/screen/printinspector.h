/*
 * Gives test code the live members of one PaintWidget and lets it run single steps of the print
 * code without going through taps. A typical test writes inputs through the accessors, calls a
 * forwarded step or taps a button whose position it read here, and then reads the results from the
 * same accessors. PrintTestKit builds on this: it reads the current view, picks the matching
 * button and taps it. Because the references lead into the screen, several inspectors over one
 * screen share their state, and what one test step writes is there for the next.
 */
#ifndef KWQ_PRINTINSPECTOR_H
#define KWQ_PRINTINSPECTOR_H

// Test access to the print area: the Print tab's storages, folders, lists,
// previews, pop-ups and folder editing. The one list of what tests, scenes
// and benchmarks may read, set and run there: PaintWidget names this struct a
// friend, and moving one of these members touches this file only. Each
// accessor hands out the member itself.

#include "paintwidget-print.h"
#include "paintwidget.h"

// Holds just a reference, so helpers make one per call instead of passing it around.
// PrintTestKit::tapTile even uses a temporary: the button it returns lives in the screen, not in
// the inspector.
struct PrintInspector
{
    // Explicit, so a PaintWidget is not turned into an inspector unnoticed in a call. The screen
    // has to stay alive while the inspector is used.
    explicit PrintInspector(PaintWidget &screen) : s(screen) {}

    // ---- Navigation of the four tabs and the Print tab ----
    int &currentFolderView() { return s.currentFolderView; }
    bool &showPath() { return s.showPath; }
    bool &showPopupPanel() { return s.showPopupPanel; }
    bool &showFirmwareConfirmPanel() { return s.showFirmwareConfirmPanel; }
    bool &showFirmwareUpdatePanel() { return s.showFirmwareUpdatePanel; }
    int &firmwareUpdateProgress() { return s.firmwareUpdateProgress; }
    // May be a null pixmap, so check isNull() before reading pixels. PrintTestKit::centreColour
    // does so and returns an invalid colour for null; otherwise it samples the middle, which for a
    // 200 x 100 picture is pixel (100, 50).
    QPixmap &popupPanelModelImg() { return s.popupPanelModelImg; }
    QPixmap &popupPanelAlphaImg() { return s.popupPanelAlphaImg; }
    QString &pathName() { return s.pathName; }
    // QFileInfo may cache what it read from disk. After a test changes or removes the file, call
    // refresh() or assign a new QFileInfo before relying on size or existence.
    QFileInfo &selectFileInfo() { return s.selectFileInfo; }
    PrintDataFile &selectPrintData() { return s.selectPrintData; }
    GCodeStat &selectGcodeFileStat() { return s.selectGcodeFileStat; }
    QFileInfo &selectFirmwareInfo() { return s.selectFirmwareInfo; }
    FileManager &fileManager() { return s.fileManager; }

    // ---- Print-tab lists ----
    std::vector<UploadFileItem> &uploadFiles() { return s.uploadFiles; }
    int &uploadPageIndex() { return s.uploadPageIndex; }
    bool &showUploadTaskPopupPanel() { return s.showUploadTaskPopupPanel; }
    QPixmap &uploadTaskPopupPanelModelImg() { return s.uploadTaskPopupPanelModelImg; }
    QPixmap &uploadTaskPopupPanelAlphaImg() { return s.uploadTaskPopupPanelAlphaImg; }
    std::vector<PowerLossFile> &lossFiles() { return s.lossFiles; }
    int &lossPageIndex() { return s.lossPageIndex; }
    bool &showTempTaskPopupPanel() { return s.showTempTaskPopupPanel; }
    QPixmap &tempTaskPopupPanelModelImg() { return s.tempTaskPopupPanelModelImg; }
    QPixmap &tempTaskPopupPanelAlphaImg() { return s.tempTaskPopupPanelAlphaImg; }
    PowerLossFile &tempTaskPowerFile() { return s.tempTaskPowerFile; }
    // Growing or reassigning the vector invalidates references and iterators to its records, so
    // take them again after a step that may reload it.
    std::vector<PrintSummmaryItem> &printSummaryList() { return s.printSummaryList; }
    std::vector<PrintSummmaryItem> &printSummaryFilterList() { return s.printSummaryFilterList; }
    // A vector of its own beside the two record lists. Filling one of the three by hand leaves the
    // other two as they were, so a test that bypasses the loading steps must keep them consistent
    // itself.
    std::vector<int> &printSummaryFilterListMap() { return s.printSummaryFilterListMap; }
    int &summaryPageIndex() { return s.summaryPageIndex; }
    bool &showSummaryTaskPopupPanel() { return s.showSummaryTaskPopupPanel; }
    QPixmap &summaryTaskPopupPanelModelImg() { return s.summaryTaskPopupPanelModelImg; }
    bool &showSummaryTaskEditTagPopupPanel() { return s.showSummaryTaskEditTagPopupPanel; }
    bool &showSummaryTaskFilterPanel() { return s.showSummaryTaskFilterPanel; }
    QString &summaryTaskFilterKeyword() { return s.summaryTaskFilterKeyword; }
    qint64 &summaryTaskAllPrintTime() { return s.summaryTaskAllPrintTime; }
    // Compare with a tolerance: a float carries about seven significant digits, so adding 1 to
    // 16777216 still gives 16777216.
    float &summaryTaskAllFilamentUsed2() { return s.summaryTaskAllFilamentUsed2; }
    qint64 &summaryTaskFilterPrintTime() { return s.summaryTaskFilterPrintTime; }
    float &summaryTaskFilterFilamentUsed1() { return s.summaryTaskFilterFilamentUsed1; }
    // Assigning here runs no range check, so the test is responsible for an index that fits the
    // list in use.
    int &summaryListSelectedIndex() { return s.summaryListSelectedIndex; }
    QList<QPixmap> &tempTaskImgList() { return s.tempTaskImgList; }
    QList<QPixmap> &summaryTaskImgList() { return s.summaryTaskImgList; }
    QPixmap &tempTaskDefaultImg() { return s.tempTaskDefaultImg; }
    QPixmap &summaryTaskDefaultImg() { return s.summaryTaskDefaultImg; }
    PreviewCache &listPreviewCache() { return s.listPreviewCache; }

    // ---- Folder editing on the Print tab ----
    bool &showFileListEditMode() { return s.showFileListEditMode; }
    bool &showAddFolderNamePanel() { return s.showAddFolderNamePanel; }
    bool &showModelDeleteConfirmPanel() { return s.showModelDeleteConfirmPanel; }
    bool &showRenamePanel() { return s.showRenamePanel; }
    QFileInfo &selectRenameFile() { return s.selectRenameFile; }
    bool &showFileListCopyMoveMode() { return s.showFileListCopyMoveMode; }
    QList<QFileInfo> &copyMoveSelectedFiles() { return s.copyMoveSelectedFiles; }
    bool &isFileListCopyMode() { return s.isFileListCopyMode; }
    // QBasicTimer has no signal; it sends timer events to the object it was started for, so the
    // event loop must run before anything happens. Calling stop() here stops the screen's own
    // timer.
    QBasicTimer &copymoveTimer() { return s.copymoveTimer; }
    bool &showFileCopyMoveResult() { return s.showFileCopyMoveResult; }
    bool &lastFileCopyMoveTaskResult() { return s.lastFileCopyMoveTaskResult; }

    // ---- components ----
    ImageButton &buttonLocal() { return s.buttonLocal; }
    // PrintTestKit::openStorage taps this one for view 2; view 1 goes to buttonLocal and other
    // values to buttonUSB.
    ImageButton &buttonSD() { return s.buttonSD; }
    ImageButton &buttonUSB() { return s.buttonUSB; }
    // Shares its index with textModels: PrintTestKit::tileOf matches the text at i and requires
    // button i to be visible, so old text under a hidden button is not found. A match in
    // textModels()[2] means a tap on buttonModels()[2].
    QList<ImageButton> &buttonModels() { return s.buttonModels; }
    // Back is a different button per view. PrintTestKit::onPrintTab uses this one while
    // currentFolderView is above 0, buttonUploadBack for -1, buttonTempBack for -2 and
    // buttonSummaryBack for other nonzero values. View 0 is the chooser, where its loop stops.
    ImageButton &buttonBack() { return s.buttonBack; }
    ImageButton &buttonNext() { return s.buttonNext; }
    ImageButton &buttonPrev() { return s.buttonPrev; }
    ImageButton &buttonPrint() { return s.buttonPrint; }
    ImageButton &buttonClosePanel() { return s.buttonClosePanel; }
    ImageButton &buttonModelDelete() { return s.buttonModelDelete; }
    InfoConfirmPanel &modelDeleteConfirm() { return s.modelDeleteConfirm; }
    ImageButton &buttonFileListEdit() { return s.buttonFileListEdit; }
    ImageButton &buttonFileListDelete() { return s.buttonFileListDelete; }
    ImageButton &buttonFileListAddFolder() { return s.buttonFileListAddFolder; }
    // A whole confirmation panel despite the name, so it has an OK and a Cancel position.
    // PrintTestKit::tapConfirm adds half the button's size to them: a 170 x 62 button at (100,
    // 200) is tapped at (185, 231).
    InfoConfirmPanel &buttonFileListDeleteConfirm() { return s.buttonFileListDeleteConfirm; }
    ImageButton &buttonFileListCopy() { return s.buttonFileListCopy; }
    ImageButton &buttonFileListMove() { return s.buttonFileListMove; }
    ImageButton &buttonFileListRename() { return s.buttonFileListRename; }
    ImageButton &buttonAddDirNameOK() { return s.buttonAddDirNameOK; }
    ImageButton &buttonAddDirNameCancel() { return s.buttonAddDirNameCancel; }
    TextEdit &addDirNameEdit() { return s.addDirNameEdit; }
    // PrintTestKit::tapKey finds a key by probing this board's hit test every 3 pixels, then taps
    // 4 pixels further in, away from the edge: a first hit at (30, 60) becomes a tap at (34, 64).
    AlphabetKeyboard &addDirNameBoard() { return s.addDirNameBoard; }
    ImageButton &buttonRenameOK() { return s.buttonRenameOK; }
    TextEdit &renameEdit() { return s.renameEdit; }
    AlphabetKeyboard &renameBoard() { return s.renameBoard; }
    ImageButton &buttonFileListPasteOK() { return s.buttonFileListPasteOK; }
    MessageBoxPanel &copymoveMessageBox() { return s.copymoveMessageBox; }
    ImageButton &buttonUploadTask() { return s.buttonUploadTask; }
    ImageButton &buttonUploadBack() { return s.buttonUploadBack; }
    RectProgressBar &progressUpload() { return s.progressUpload; }
    ImageButton &buttonTaskNext() { return s.buttonTaskNext; }
    QList<ImageButton> &buttonUploadViewList() { return s.buttonUploadViewList; }
    ImageButton &buttonUploadTaskPrint() { return s.buttonUploadTaskPrint; }
    ImageButton &buttonUploadTaskClosePanel() { return s.buttonUploadTaskClosePanel; }
    ImageButton &buttonTempTask() { return s.buttonTempTask; }
    ImageButton &buttonTempBack() { return s.buttonTempBack; }
    ImageButton &buttonTempTaskNext() { return s.buttonTempTaskNext; }
    ImageButton &buttonTempTaskPrev() { return s.buttonTempTaskPrev; }
    // Can serve as the rows of PrintTestKit::tapRowShowing, which taps the first row whose touch
    // area contains the centre of the painted text.
    QList<ImageButton> &buttonTempTaskList() { return s.buttonTempTaskList; }
    ImageButton &buttonTempTaskPrint() { return s.buttonTempTaskPrint; }
    ImageButton &buttonTempTaskClosePanel() { return s.buttonTempTaskClosePanel; }
    ImageButton &buttonSummaryTask() { return s.buttonSummaryTask; }
    ImageButton &buttonSummaryBack() { return s.buttonSummaryBack; }
    ImageButton &buttonSummaryTaskNext() { return s.buttonSummaryTaskNext; }
    ImageButton &buttonSummaryTaskPrev() { return s.buttonSummaryTaskPrev; }
    QList<ImageButton> &buttonSummaryTaskList() { return s.buttonSummaryTaskList; }
    ImageButton &buttonSummaryTaskPrint() { return s.buttonSummaryTaskPrint; }
    ImageButton &buttonSummaryTaskClosePanel() { return s.buttonSummaryTaskClosePanel; }
    QList<ImageButton> &buttonSummaryEditTags() { return s.buttonSummaryEditTags; }
    ImageButton &buttonSummaryTaskFilter() { return s.buttonSummaryTaskFilter; }
    ImageButton &buttonSummaryChangeFilterOK() { return s.buttonSummaryChangeFilterOK; }
    TextEditImage &editSummaryFilterName() { return s.editSummaryFilterName; }
    WifiAlphabetKeyboard &summaryFilterBoard() { return s.summaryFilterBoard; }
    ImageButton &buttonSummaryEditTagOK() { return s.buttonSummaryEditTagOK; }
    TextEditImage &editSummaryTagName() { return s.editSummaryTagName; }
    WifiAlphabetKeyboard &summaryTagBoard() { return s.summaryTagBoard; }
    TextLabel &textSummaryTagName() { return s.textSummaryTagName; }
    ImageButton &buttonTempTaskRestart() { return s.buttonTempTaskRestart; }
    // Its size bounds the loop in PrintTestKit::tileOf, which indexes buttonModels with the same
    // i, so buttonModels must have at least as many entries.
    QList<TextLabel> &textModels() { return s.textModels; }
    // A QTimer cannot be copied, so bind the result to a reference. A test can check isActive() or
    // the interval without waiting for it to fire.
    QTimer &restartDelayTimer() { return s.restartDelayTimer; }

    // ---- steps the tests run directly ----
    void drawFileNameMultiple(int x, int y, int w, int h, int lineHeight, QString text, int flags, QFont &font, QPainter &painter) { s.drawFileNameMultiple(x, y, w, h, lineHeight, text, flags, font, painter); }
    // The return type is void: data, target and alpha are the caller's own objects and carry the
    // outcome, so pass fresh ones to avoid mistaking an earlier result for a new one.
    void getScreenshot(const QFileInfo &info, PrintDataFile &data, QPixmap &target, QPixmap &alpha, int width, int height) { s.getScreenshot(info, data, target, alpha, width, height); }
    int getSummaryTaskPages(int totalNum) { return s.getSummaryTaskPages(totalNum); }
    // start and end come back through the references, so they must be int variables. Pass the same
    // total as to getSummaryTaskPages, or page count and range describe different lists.
    void getSummaryTaskRange(int totalNum, int index, int &start, int &end) { s.getSummaryTaskRange(totalNum, index, start, end); }
    void getTextMultiplieLine(QSize size, QString text, QFont &font, QPainter &painter, QList<QString> &lines) { s.getTextMultiplieLine(size, text, font, painter, lines); }
    // Takes no argument, so whatever it depends on must be in place in the screen before the call.
    void loadSummaryTaskList() { s.loadSummaryTaskList(); }
    void loadTempTaskList() { s.loadTempTaskList(); }
    void updateCurrentDirView() { s.updateCurrentDirView(); }
    void updateEditModeButtonState() { s.updateEditModeButtonState(); }
    void updateFilterSummaryTaskList() { s.updateFilterSummaryTaskList(); }
    void updateModelInfos() { s.updateModelInfos(); }
    // Unlike updateTempTaskListImages, this takes the list to work on, so the caller decides
    // between printSummaryList and printSummaryFilterList.
    void updateSummaryTaskListImages(const std::vector<PrintSummmaryItem> &list) { s.updateSummaryTaskListImages(list); }
    void updateTempTaskListImages() { s.updateTempTaskListImages(); }

    // ---- the dashboard's record view (paintwidget-print.h) ----
    static void openSummaryRecord(PaintWidget &s, const PrintSummmaryItem &record)
    {
        // Goes to the nested PrintArea by its full name, since the bare name would call this
        // wrapper again. The screen comes from the argument, as a static method has no inspector
        // to take it from.
        PaintWidget::PrintArea::openSummaryRecord(s, record);
    }

private:
    // Not owned. It names the same object for the inspector's whole life, so a test with two
    // screens needs two inspectors.
    PaintWidget &s;
};

#endif // KWQ_PRINTINSPECTOR_H

// Print tab touch, first part: the storage chooser, the folder page's
// dispatch and navigation (back or up, paging, entering a folder), the
// file pop-up with its delete confirmation, the firmware confirmation, and
// the print-start sequence the three print pop-ups share. The upload
// queue, interrupted tasks, dashboard and the edit mode have files of
// their own. A press only marks; the release acts (paintwidget-touch.h).

#include "paintwidget-print.h"
#include "paintwidget-kit.h"

#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

using namespace printtab;
using namespace pagekit;

namespace {

// The wait animation's period while a print file loads or flashing runs.
constexpr int WAIT_ANIMATION_MS = 80;

} // namespace

// ---- Shared actions ----

void PaintWidget::PrintArea::showMessage(PaintWidget &s, const QString &text, const QString &detail)
{
    s.messageBox.setText(text, detail);
    s.messageBox.setVisible(true);
}

// The file name enters the task ID only through its length. Colons are stripped from copies of the
// two MAC addresses, so the members keep their separators.
QString PaintWidget::PrintArea::newTaskHash(PaintWidget &s, int nameLength)
{
    return Utility::GenerateTaskID(nameLength, QString(s.ethernetMACAddress).remove(QLatin1Char(':')),
                                   QString(s.wlanMACAddress).remove(QLatin1Char(':')));
}

// Expects openFilePopup to have filled selectFileInfo and selectPrintData. Each pop-up passes only
// its own pictures and the log state that tells where the print was started.
void PaintWidget::PrintArea::startPrint(PaintWidget &s, const QPixmap &model, const QPixmap &alpha,
                                        PrintLogState state)
{
    // Refused before any field is written, so the running task keeps its hash, file name and
    // pictures.
    if (s.isPrinting) {
        showMessage(s, PaintWidget::tr("Another file is printing, please wait."));
        return;
    }
    // While this flag is set, processReleaseEvent drops releases once the overlays and the splash
    // have been tried, so a second tap on Print cannot start the task again.
    s.isFileLoading = true;
    s.showGcodeNameDetail = false;
    s.showLayerData = false;
    s.showCompleteTimeData = false;
    s.waitTimer.start(WAIT_ANIMATION_MS, &s);
    // Must come before the lines below, which read name, path and size from printFileInfo. Being
    // separate from the selection, it keeps naming the printed file when another pop-up is opened
    // later.
    s.printFileInfo = s.selectFileInfo;
    s.printData.Load(s.selectPrintData);
    s.modelPrintImg = model;
    s.modelAlphaImg = alpha;
    s.gcodeName = s.printFileInfo.fileName();
    s.gcodeFullName = s.printFileInfo.absoluteFilePath();
    // Hash, size and time stamp are stored once and then passed to both signals, so the logged
    // state and the started print carry the same identity.
    s.currentTaskHash = newTaskHash(s, s.printFileInfo.fileName().size());
    s.currentTaskGcodeFileSize = s.printFileInfo.size();
    s.currentTaskInitialTimeStamp = Utility::GetCurrentTimeStamp();
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, state, s.currentTaskGcodeFileSize,
                                    s.currentTaskInitialTimeStamp);
    emit s.printStart(s.currentTaskHash, s.printFileInfo.absoluteFilePath(), true, s.currentTaskGcodeFileSize,
                      s.currentTaskInitialTimeStamp, 0);
}

// The pictures and the shown flag belong to the calling pop-up. The flag is set last, so a file
// that cannot be opened leaves the pop-up closed and the former selection untouched.
void PaintWidget::PrintArea::openFilePopup(PaintWidget &s, const QFileInfo &file, QPixmap &model, QPixmap &alpha,
                                           bool &shown)
{
    QFile gcode(file.absoluteFilePath());
    if (!gcode.open(QIODevice::ReadOnly)) {
        showMessage(s, PaintWidget::tr("Print file does not exist!"));
        return;
    }
    // Cleared before parsing, so that no figure of the previously opened file survives where this
    // one has no value for it.
    s.selectGcodeFileStat.clear();
    GCodeFile::parseStatFromGCode(gcode, s.selectGcodeFileStat);
    gcode.close();
    // Set before getScreenshot, which takes the selection as an argument. Print and Delete in the
    // pop-up later act on this stored file, not on a row of the page.
    s.selectFileInfo = file;
    s.getScreenshot(s.selectFileInfo, s.selectPrintData, model, alpha, -1, -1);
    shown = true;
}

void PaintWidget::PrintArea::updateFolderTitle(PaintWidget &s)
{
    // The title is built from where the file manager stands now, so this has to be called after a
    // move, as enterFolder and the Back button do.
    s.pathName = folderTitle(s.fileManager.getFullPath(), s.fileManager.getName());
}

void PaintWidget::PrintArea::enterFolder(PaintWidget &s, int index)
{
    // The index is a row of the current page, not of the whole folder. The move comes first
    // because the title is read from the new position, and showPath makes Back climb a folder
    // instead of leaving the storage.
    s.fileManager.cdDir(index);
    s.showPath = true;
    updateFolderTitle(s);
    s.updateModelInfos();
}

// ---- Storage chooser ----

bool PaintWidget::pressPrintStoragePage(const QPoint &point)
{
    // The loop ends at the first button that takes the press, so one touch marks at most one of
    // them.
    for (ImageButton *b : {&buttonLocal, &buttonSD, &buttonUSB, &buttonUploadTask, &buttonTempTask,
                           &buttonSummaryTask})
        if (pressButton(*b, point))
            return true;
    return false;
}

// The choice is kept in currentFolderView: 1 to 3 for the storages browsed as folders, -1 to -3
// for the task lists, 0 for this chooser. The tab bar relies on the sign when it refreshes the
// print tab.
TouchEnd PaintWidget::releasePrintStoragePage(const QPoint &point)
{
    // The position in this list is the case number in the switch below, so a button added or moved
    // here needs its case changed too.
    return releaseButtons({&buttonLocal, &buttonSD, &buttonUSB, &buttonUploadTask, &buttonTempTask, &buttonSummaryTask},
                          point, [this](int i) {
                              switch (i) {
                              case 0:
                                  currentFolderView = 1;
                                  fileManager.makeRoot(QString::fromLatin1(LOCAL_STORAGE_ROOT), false);
                                  updateModelInfos();
                                  break;
                              case 1:
                                  currentFolderView = 2;
                                  fileManager.makeRoot(QString::fromLatin1(SD_CARD_ROOT), false);
                                  updateModelInfos();
                                  break;
                              case 2:
                                  currentFolderView = 3;
                                  fileManager.makeRoot(QString::fromLatin1(MEDIA_ROOT), true);
                                  updateModelInfos();
                                  break;
                              case 3:
                                  currentFolderView = -1;
                                  uploadPageIndex = 0;
                                  break;
                              case 4:
                                  currentFolderView = -2;
                                  lossPageIndex = 0;
                                  // The list is loaded before its pictures are updated, and the
                                  // page index is already back at the first page by then.
                                  loadTempTaskList();
                                  updateTempTaskListImages();
                                  break;
                              default:
                                  currentFolderView = -3;
                                  summaryPageIndex = 0;
                                  loadSummaryTaskList();
                                  updateSummaryTaskListImages(PrintArea::currentSummaryList(*this));
                                  break;
                              }
                          });
}

// ---- Folder page: press ----

bool PaintWidget::pressFolderPage(const QPoint &point)
{
    // The boards are tested in the same order as in releaseFolderPage, so a press is marked on the
    // board that will receive the release. Each returns its result directly, which keeps the page
    // underneath from being marked.
    if (showPopupPanel) {
        if (showModelDeleteConfirmPanel)
            return pressConfirm(modelDeleteConfirm, point);
        return pressButton(buttonPrint, point) || pressButton(buttonClosePanel, point) ||
               pressButton(buttonModelDelete, point);
    }
    if (showFirmwareConfirmPanel)
        return pressConfirm(firmUpdateConfirm, point);
    // While flashing runs no press is marked, matching the release side, which swallows the touch.
    if (showFirmwareUpdatePanel)
        return false;
    if (firmUpdateResultBox.isVisible())
        return screentouch::pressMessageBox(firmUpdateResultBox, point);
    auto namePanel = [&point](ImageButton &clear, TextEdit &edit, ImageButton &cancel, ImageButton &ok,
                              AlphabetKeyboard &board) {
        // The add-folder and rename panels have the same parts, so one test serves both. Keys
        // count only while the keyboard is visible; otherwise a hidden key could take the press.
        return pressButton(clear, point) || pressEdit(edit, point) || pressButton(cancel, point) ||
               pressButton(ok, point) || (board.isVisible() && pressKey(board, point));
    };
    if (showAddFolderNamePanel)
        return namePanel(buttonAddDirClear, addDirNameEdit, buttonAddDirNameCancel, buttonAddDirNameOK,
                         addDirNameBoard);
    if (showRenamePanel)
        return namePanel(buttonRenameClear, renameEdit, buttonRenameCancel, buttonRenameOK, renameBoard);
    if (buttonFileListDeleteConfirm.isVisible())
        return pressConfirm(buttonFileListDeleteConfirm, point);
    if (pressButton(buttonBack, point) || pressButton(buttonFileListEdit, point))
        return true;
    // True in edit mode until copy or move begins. Paging is off while it is true, but works again
    // in copy and move mode, so a target on another page can be reached.
    const bool plainEdit = showFileListEditMode && !showFileListCopyMoveMode;
    if (!plainEdit && (pressButton(buttonNext, point) || pressButton(buttonPrev, point)))
        return true;
    if (plainEdit) {
        for (ImageButton *b : {&buttonFileListAddFolder, &buttonFileListCopy, &buttonFileListMove,
                               &buttonFileListRename, &buttonFileListDelete})
            if (pressButton(*b, point))
                return true;
    } else if (showFileListEditMode && showFileListCopyMoveMode) {
        if (pressButton(buttonFileListPasteOK, point) || pressButton(buttonFileListPasteCancel, point))
            return true;
    }
    // A page may hold fewer entries than there are buttons: with 2 entries and 6 buttons only rows
    // 0 and 1 are tested. The button count bounds the loop the other way.
    const int entries = qMin(fileManager.getCurrentItemNumInPage(), buttonModels.size());
    for (int i = 0; i < entries; ++i)
        if (pressButton(buttonModels[i], point))
            return true;
    return false;
}

// ---- Folder page: release ----

// The file pop-up: its delete question while asked, else Print (only
// while enabled), Close and Delete.
TouchEnd PaintWidget::PrintArea::releaseFilePopup(PaintWidget &s, const QPoint &point)
{
    // A release that hits neither answer changes no state and leaves the question open, but still
    // asks for a repaint.
    if (s.showModelDeleteConfirmPanel) {
        const InfoConfirmButtonType answer = releaseConfirm(s.modelDeleteConfirm, point);
        if (answer == InfoConfirmPanel::BUTTON_CANCEL) {
            s.showModelDeleteConfirmPanel = false;
            s.modelDeleteConfirm.setVisible(false);
        } else if (answer == InfoConfirmPanel::BUTTON_OK) {
            s.showPopupPanel = false;
            s.showModelDeleteConfirmPanel = false;
            s.modelDeleteConfirm.setVisible(false);
            // The companion data file's name is derived while the print file still exists.
            // QFile::remove just returns false for a missing file, so a print file without a
            // companion is deleted the same way.
            const QString dataFile = Utility::getDataName(s.selectFileInfo);
            QFile::remove(s.selectFileInfo.absoluteFilePath());
            QFile::remove(dataFile);
            // Runs after both removals, so the folder view is refreshed from what is left on disk.
            s.updateCurrentDirView();
        }
        return TouchEnd::Repaint;
    }
    // Print (only while enabled), close, delete.
    const TouchEnd end = releaseButtons(
        {&s.buttonPrint}, point,
        [&s](int) { startPrint(s, s.popupPanelModelImg, s.popupPanelAlphaImg, LOGPRINT_CLICK_START); },
        TouchEnd::PassOn, Acts::WhenEnabled);
    // PassOn means the release was not Print's. Close and Delete get a call of their own because
    // the enabled condition applies to Print alone.
    if (end != TouchEnd::PassOn)
        return end;
    return releaseButtons({&s.buttonClosePanel, &s.buttonModelDelete}, point, [&s](int i) {
        if (i == 0) {
            s.showPopupPanel = false;
            return;
        }
        // Delete only raises the question; the files go when a later release answers OK. The flag
        // steers the touches and the visibility belongs to the panel, so both are set and cleared
        // together.
        s.showModelDeleteConfirmPanel = true;
        s.modelDeleteConfirm.setVisible(true);
    });
}

// The firmware question, the flashing (which takes no touch) and its
// result; PassOn when none of them is up.
TouchEnd PaintWidget::PrintArea::releaseFirmwareBoards(PaintWidget &s, const QPoint &point)
{
    if (s.showFirmwareConfirmPanel) {
        const InfoConfirmButtonType answer = releaseConfirm(s.firmUpdateConfirm, point);
        if (answer == InfoConfirmPanel::BUTTON_CANCEL) {
            s.showFirmwareConfirmPanel = false;
            s.firmUpdateConfirm.setVisible(false);
        } else if (answer == InfoConfirmPanel::BUTTON_OK) {
            s.showFirmwareConfirmPanel = false;
            s.firmUpdateConfirm.setVisible(false);
            // Tested when OK is tapped, not when the question opens, because the printer's state
            // can change in between. The question is already closed here, so the user has to pick
            // the file again.
            if (s.isPrintState()) {
                // Flashing resets the motion board: never while it prints.
                showMessage(s, PaintWidget::tr("Printer is busy."),
                            PaintWidget::tr("Please update firmware when printer is idle."));
                return TouchEnd::Repaint;
            }
            // Progress and the panel flag are set before the task is triggered, so the panel
            // starts from zero and further touches on this page are already blocked.
            s.firmwareUpdateProgress = 0;
            s.showFirmwareUpdatePanel = true;
            s.firmUpdateTimer.start(WAIT_ANIMATION_MS, &s);
            qDebug() << "[PaintMain]" << "start firmware update task";
            emit s.triggerFirmwareUpdateTask(s.selectFirmwareInfo.absoluteFilePath(), globalCfg.portName);
        }
        return TouchEnd::Repaint;
    }
    // Quiet rather than PassOn: the release ends here and cannot reach the folder page under the
    // progress panel.
    if (s.showFirmwareUpdatePanel)
        return TouchEnd::Quiet;
    if (s.firmUpdateResultBox.isVisible()) {
        // Only a release whose press was marked on the box counts. Sliding off before letting go
        // clears the mark but leaves the result on screen.
        if (!s.firmUpdateResultBox.isPressed())
            return TouchEnd::Quiet;
        s.firmUpdateResultBox.setPressed(false);
        if (s.firmUpdateResultBox.hitTest(point))
            s.firmUpdateResultBox.setVisible(false);
        return TouchEnd::Repaint;
    }
    return TouchEnd::PassOn;
}

TouchEnd PaintWidget::releaseFolderPage(const QPoint &point)
{
    if (showPopupPanel)
        return PrintArea::releaseFilePopup(*this, point);
    const TouchEnd firmware = PrintArea::releaseFirmwareBoards(*this, point);
    if (firmware != TouchEnd::PassOn)
        return firmware;
    if (showAddFolderNamePanel || showRenamePanel)
        return PrintArea::releaseNamePanel(*this, point);
    if (buttonFileListDeleteConfirm.isVisible()) {
        const InfoConfirmButtonType answer = releaseConfirm(buttonFileListDeleteConfirm, point);
        // Either answer closes the question; a release beside both buttons leaves it open.
        if (answer != InfoConfirmPanel::BUTTON_NONE)
            buttonFileListDeleteConfirm.setVisible(false);
        if (answer == InfoConfirmPanel::BUTTON_OK)
            PrintArea::deleteChecked(*this);
        return TouchEnd::Repaint;
    }

    // Back (up a folder, or out of a storage's root), then the edit switch.
    TouchEnd end = releaseButtons(
        {&buttonBack, &buttonFileListEdit}, point,
        [this](int i) {
            // Index 1 is the edit switch, 0 is Back. With showPath false the page stands at the
            // storage's root, so Back returns to the chooser by setting view 0.
            if (i == 1) {
                PrintArea::toggleEditMode(*this);
            } else if (!showPath) {
                currentFolderView = 0;
                restoreNormalFolderView();
            } else {
                // From root/a/b, Back lands in a and showPath stays true. From root/a it lands in
                // the root, showPath turns false, and the next Back leaves the storage. A failed
                // climb is treated like reaching the root.
                if (!fileManager.upDir() || fileManager.isRoot())
                    showPath = false;
                PrintArea::updateFolderTitle(*this);
                updateModelInfos();
                // Check marks belong to the rows just left, so they are dropped before the edit
                // buttons' state is worked out again.
                PrintArea::uncheckEntries(*this);
                updateEditModeButtonState();
            }
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // The same condition as in pressFolderPage; the two must agree, or a marked paging button
    // would get no release.
    const bool plainEdit = showFileListEditMode && !showFileListCopyMoveMode;
    if (!plainEdit) {
        const int pages = fileManager.getPages();
        const int index = fileManager.getCurrentIndex();
        end = releaseButtons(
            {&buttonNext, &buttonPrev}, point,
            [&](int i) {
                // With 3 pages, Next does nothing at index 2 and Prev nothing at index 0. With no
                // pages the limit is -1, so Next is refused at index 0 as well.
                if (i == 0 ? index >= pages - 1 : index <= 0)
                    return;
                PrintArea::uncheckEntries(*this);
                updateEditModeButtonState();
                if (i == 0)
                    fileManager.nextPage();
                else
                    fileManager.prevPage();
                updateModelInfos();
            },
            TouchEnd::PassOn);
        if (end != TouchEnd::PassOn)
            return end;
    }
    // Both edit modes return here, so a tap on an entry opens it only in normal mode.
    if (plainEdit)
        return PrintArea::releaseEditTools(*this, point);
    if (showFileListEditMode && showFileListCopyMoveMode)
        return PrintArea::releaseCopyMoveTools(*this, point);

    // Entries in normal mode.
    QList<QFileInfo> page;
    // The buttons offered are limited to the page's size, so the button index is also a valid
    // index into this list.
    fileManager.getCurrentPageList(page);
    return releaseButtons(buttonRow(buttonModels, page.size()), point, [&](int i) {
        const QFileInfo entry = page.at(i);
        // Folders are tested first, so one whose name ends like a print file is entered, not
        // opened as a file. An entry matching none of the three branches does nothing.
        if (entry.isDir()) {
            PrintArea::enterFolder(*this, i);
        } else if (isGcodeSuffix(entry.suffix())) {
            PrintArea::openFilePopup(*this, entry, popupPanelModelImg, popupPanelAlphaImg, showPopupPanel);
        } else if (isFirmwareSuffix(entry.suffix())) {
            // Kept because the path is needed only later, when releaseFirmwareBoards gets the OK.
            // The detail lines are cleared so that an earlier file's name does not stay in the
            // question.
            selectFirmwareInfo = entry;
            showFirmwareConfirmPanel = true;
            firmUpdateConfirm.clearDetailTextList();
            if (!entry.fileName().isEmpty())
                firmUpdateConfirm.addDetailText(entry.fileName());
            firmUpdateConfirm.setVisible(true);
        }
    });
}

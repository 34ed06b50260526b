// The Print tab as whole screens over the print fixture tree: the storage
// chooser; the folder page at a storage's root and in a folder, on its
// second page, in edit mode with a selection and its delete confirmation,
// in copy-and-move mode, while copying and with the result, at a USB
// stick's root and with no stick; the file pop-up with and without a
// profile and with its delete confirmation; the firmware panels; the name
// panels with an error; the upload queue empty, with one, two and six
// uploads, a failed upload and the pop-up; the interrupted tasks, their
// second page and pop-up; the dashboard's pages, filter, pop-ups and
// editors.

#include "scenes.h"
#include "screenfixture.h"
#include "printtree.h"

#include "kwqplatform.h"
#include "paintwidget-print.h"

struct PrintScenes;

template <> struct PaintWidgetInspector::Area<PrintScenes>
{
    static void tab(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.currentTab = 3;
        s.setCurrentTab(3);
    }
    static void storage(PaintWidget &s)
    {
        tab(s);
        s.currentFolderView = 0;
    }
    static printtree::Tree folder(PaintWidget &s, int view = 1)
    {
        const printtree::Tree t = printtree::makeTree();
        tab(s);
        s.currentFolderView = view;
        const char *root = view == 1 ? LOCAL_STORAGE_ROOT : view == 2 ? SD_CARD_ROOT : MEDIA_ROOT;
        s.fileManager.makeRoot(QString::fromLatin1(root), view == 3);
        s.updateCurrentDirView();
        return t;
    }
    static void subFolder(PaintWidget &s)
    {
        folder(s);
        s.fileManager.cdDir(0);
        s.showPath = true;
        s.pathName = s.fileManager.getName();
        s.updateModelInfos();
    }
    static void secondPage(PaintWidget &s)
    {
        folder(s);
        s.fileManager.nextPage();
        s.updateModelInfos();
    }
    static void edit(PaintWidget &s, bool confirm)
    {
        folder(s);
        s.showFileListEditMode = true;
        s.buttonFileListEdit.setText(PaintWidget::tr("Done"));
        s.buttonModels[1].setChecked(true);
        s.buttonModels[2].setChecked(true);
        s.updateEditModeButtonState();
        s.buttonFileListDeleteConfirm.setVisible(confirm);
    }
    static void copyMove(PaintWidget &s, bool running, bool result)
    {
        folder(s);
        s.showFileListEditMode = true;
        s.buttonFileListEdit.setText(PaintWidget::tr("Done"));
        s.showFileListCopyMoveMode = !running && !result;
        s.isFileListCopyMode = true;
        if (running)
            s.copymoveTimer.start(1 << 30, &s);
        if (result) {
            s.copymoveMessageBox.setText(PaintWidget::tr("File copying is failed!"),
                                         PaintWidget::tr("A folder cannot go into itself."));
            s.copymoveMessageBox.setVisible(true);
        }
    }
    static void usb(PaintWidget &s, bool withStick)
    {
        const printtree::Tree t = folder(s, 3);
        if (!withStick) {
            QDir(t.stick).removeRecursively();
            s.updateCurrentDirView();
        }
    }
    static void popup(PaintWidget &s, bool withProfile, bool confirm)
    {
        const printtree::Tree t = folder(s);
        s.selectFileInfo = QFileInfo(t.cube);
        QFile file(t.cube);
        file.open(QIODevice::ReadOnly);
        GCodeFile::parseStatFromGCode(file, s.selectGcodeFileStat);
        s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.popupPanelModelImg, s.popupPanelAlphaImg, -1, -1);
        if (!withProfile)
            s.selectPrintData.Reset();
        s.showPopupPanel = true;
        s.showModelDeleteConfirmPanel = confirm;
        s.modelDeleteConfirm.setVisible(confirm);
    }
    static void firmware(PaintWidget &s, bool updating)
    {
        const printtree::Tree t = folder(s);
        s.selectFirmwareInfo = QFileInfo(t.firmware);
        s.showFirmwareConfirmPanel = !updating;
        s.firmUpdateConfirm.setVisible(!updating);
        s.showFirmwareUpdatePanel = updating;
        s.firmwareUpdateProgress = 40;
    }
    static void namePanel(PaintWidget &s, bool rename)
    {
        const printtree::Tree t = folder(s);
        s.showFileListEditMode = true;
        if (rename) {
            s.selectRenameFile = QFileInfo(t.cube);
            s.renameEdit.setText(QStringLiteral("A"));
            s.renameEdit.setFocused(true);
            s.renameEdit.setErrorFlag(true);
            s.renameEdit.setErrorText(PaintWidget::tr("Name specified already exists"));
            s.renameBoard.setVisible(true);
            s.showRenamePanel = true;
        } else {
            s.addDirNameEdit.setText(QStringLiteral(".hidden"));
            s.addDirNameEdit.setFocused(true);
            s.addDirNameEdit.setErrorFlag(true);
            s.addDirNameEdit.setErrorText(PaintWidget::tr("Folder name cannot start with \".\""));
            s.addDirNameBoard.setVisible(true);
            s.showAddFolderNamePanel = true;
        }
    }

    static UploadFileItem upload(const QString &name, UPLOAD_STATE state, qint64 size, qint64 sent, double speed)
    {
        UploadFileItem item;
        item.fileName = name;
        item.fullPath = kwqtest::path(QStringLiteral("/home/root/")) + name;
        item.uploadState = state;
        item.fileSize = size;
        item.dataSize = 1024;
        item.sendBytes = sent;
        item.speed = speed;
        return item;
    }
    static void uploads(PaintWidget &s, int count, int page, bool failed = false)
    {
        tab(s);
        s.currentFolderView = -1;
        s.uploadFiles.clear();
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            const UPLOAD_STATE state =
                last ? (failed ? UPLOAD_ERROR : UPLOAD_RUN) : (i % 3 == 2 ? UPLOAD_ERROR : UPLOAD_COMPLETED);
            s.uploadFiles.push_back(upload(QStringLiteral("upload-%1.gcode").arg(i + 1), state,
                                           qint64(i + 1) * 3 * 1048576, last ? 1048576 : qint64(i + 1) * 3 * 1048576,
                                           last ? 512 : 0));
        }
        s.uploadPageIndex = page;
    }
    static void uploadPopup(PaintWidget &s)
    {
        const printtree::Tree t = printtree::makeTree();
        uploads(s, 2, 0);
        s.selectFileInfo = QFileInfo(t.spaced);
        s.selectGcodeFileStat.printTime = 3725;
        s.selectGcodeFileStat.filamentUsed1InG = 12.5f;
        s.selectGcodeFileStat.filamentUsed2InG = 3.25f;
        s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.uploadTaskPopupPanelModelImg,
                        s.uploadTaskPopupPanelAlphaImg, -1, -1);
        s.showUploadTaskPopupPanel = true;
    }

    static void tempTasks(PaintWidget &s, int extra, int page, bool popup)
    {
        const printtree::Tree t = printtree::makeTree();
        for (int i = 0; i < extra; ++i)
            printtree::record(t.dots, 100 + i, 1000, QStringLiteral("extra-%1").arg(i))
                .saveFile(applicationPath + QStringLiteral("/extra-%1.powerloss").arg(i));
        tab(s);
        s.currentFolderView = -2;
        s.loadTempTaskList();
        s.lossPageIndex = page;
        s.updateTempTaskListImages();
        if (popup) {
            s.tempTaskPowerFile = s.lossFiles.front();
            s.selectFileInfo = QFileInfo(s.tempTaskPowerFile.fileName);
            s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.tempTaskPopupPanelModelImg,
                            s.tempTaskPopupPanelAlphaImg, -1, -1);
            s.showTempTaskPopupPanel = true;
        }
    }

    static void noTempTasks(PaintWidget &s)
    {
        tempTasks(s, 0, 0, false);
        s.lossFiles.clear();
    }

    static printtree::Tree dashboard(PaintWidget &s, int page, const QString &keyword = QString())
    {
        const printtree::Tree t = printtree::makeTree();
        tab(s);
        s.currentFolderView = -3;
        s.summaryTaskFilterKeyword = keyword;
        s.summaryPageIndex = page;
        s.loadSummaryTaskList();
        s.updateSummaryTaskListImages(keyword.isEmpty() ? s.printSummaryList : s.printSummaryFilterList);
        return t;
    }
    static void dashboardPopup(PaintWidget &s, bool gone)
    {
        dashboard(s, gone ? 1 : 0);
        PaintWidget::PrintArea::openSummaryRecord(s, s.printSummaryList[gone ? 1 : 4]);
    }
    static void dashboardEditor(PaintWidget &s, bool tag)
    {
        dashboard(s, 0);
        if (tag) {
            s.editSummaryTagName.setText(QStringLiteral("PLA"));
            s.textSummaryTagName.setText(PaintWidget::tr("Edit Tag"));
            s.summaryTagBoard.setVisible(true);
            s.showSummaryTaskEditTagPopupPanel = true;
        } else {
            s.editSummaryFilterName.setText(QStringLiteral("gift"));
            s.summaryFilterBoard.setVisible(true);
            s.showSummaryTaskFilterPanel = true;
        }
    }
};

using Print = PaintWidgetInspector::Area<PrintScenes>;

KWQ_SCENE_FILE(print)
{
    using kwqscreen::ScreenFixture;
    auto add = [&scenes](const char *name, std::function<void(PaintWidget &)> set) {
        scenes.addScreen(QString::fromLatin1(name), [set](ScreenFixture &fx) { set(fx.screen()); });
    };
    add("storage", [](PaintWidget &s) { Print::storage(s); });
    add("folder/local", [](PaintWidget &s) { Print::folder(s); });
    add("folder/sd-card", [](PaintWidget &s) { Print::folder(s, 2); });
    add("folder/sub-folder", [](PaintWidget &s) { Print::subFolder(s); });
    add("folder/second-page", [](PaintWidget &s) { Print::secondPage(s); });
    add("folder/edit", [](PaintWidget &s) { Print::edit(s, false); });
    add("folder/edit-delete", [](PaintWidget &s) { Print::edit(s, true); });
    add("folder/copy-move", [](PaintWidget &s) { Print::copyMove(s, false, false); });
    add("folder/copying", [](PaintWidget &s) { Print::copyMove(s, true, false); });
    add("folder/copy-result", [](PaintWidget &s) { Print::copyMove(s, false, true); });
    add("folder/usb-root", [](PaintWidget &s) { Print::usb(s, true); });
    add("folder/usb-empty", [](PaintWidget &s) { Print::usb(s, false); });
    add("folder/popup", [](PaintWidget &s) { Print::popup(s, true, false); });
    add("folder/popup-no-profile", [](PaintWidget &s) { Print::popup(s, false, false); });
    add("folder/popup-delete", [](PaintWidget &s) { Print::popup(s, true, true); });
    add("folder/firmware-confirm", [](PaintWidget &s) { Print::firmware(s, false); });
    add("folder/firmware-update", [](PaintWidget &s) { Print::firmware(s, true); });
    add("folder/rename-error", [](PaintWidget &s) { Print::namePanel(s, true); });
    add("folder/add-folder-error", [](PaintWidget &s) { Print::namePanel(s, false); });
    add("upload/empty", [](PaintWidget &s) { Print::uploads(s, 0, 0); });
    add("upload/one", [](PaintWidget &s) { Print::uploads(s, 1, 0); });
    add("upload/two", [](PaintWidget &s) { Print::uploads(s, 2, 0); });
    add("upload/six", [](PaintWidget &s) { Print::uploads(s, 6, 0); });
    add("upload/six-page-2", [](PaintWidget &s) { Print::uploads(s, 6, 1); });
    add("upload/failed", [](PaintWidget &s) { Print::uploads(s, 3, 0, true); });
    add("upload/popup", [](PaintWidget &s) { Print::uploadPopup(s); });
    add("temp/list", [](PaintWidget &s) { Print::tempTasks(s, 1, 0, false); });
    add("temp/second-page", [](PaintWidget &s) { Print::tempTasks(s, 3, 1, false); });
    add("temp/empty", [](PaintWidget &s) { Print::noTempTasks(s); });
    add("temp/popup", [](PaintWidget &s) { Print::tempTasks(s, 0, 0, true); });
    add("dashboard/first-page", [](PaintWidget &s) { Print::dashboard(s, 0); });
    add("dashboard/second-page", [](PaintWidget &s) { Print::dashboard(s, 1); });
    add("dashboard/filtered", [](PaintWidget &s) { Print::dashboard(s, 0, QStringLiteral("PLA")); });
    add("dashboard/popup", [](PaintWidget &s) { Print::dashboardPopup(s, false); });
    add("dashboard/popup-file-gone", [](PaintWidget &s) { Print::dashboardPopup(s, true); });
    add("dashboard/tag-editor", [](PaintWidget &s) { Print::dashboardEditor(s, true); });
    add("dashboard/filter-panel", [](PaintWidget &s) { Print::dashboardEditor(s, false); });
}

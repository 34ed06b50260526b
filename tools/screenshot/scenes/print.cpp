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
#include "frameinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"
#include "printtree.h"

#include "kwqplatform.h"
#include "paintwidget-print.h"


// Builds the states of the Print tab by laying out a fixture tree on disk, bringing the tab up,
// and then writing the screen's fields through inspectors. Most folder scenes start from folder,
// which makes the tree and lists a storage; the upload, interrupted-task and dashboard scenes go
// through tab and pick their own view. Files have to exist before the call that lists or loads
// them, and a list has to be loaded before its page, images or pop-up are set. currentFolderView
// selects the page: 0 the storage chooser, 1 to 3 the storages, -1 uploads, -2 interrupted tasks,
// -3 the dashboard.
struct PrintScenes
{
    static void tab(PaintWidget &s)
    {
        FrameInspector frame(s);
        kwqscreen::splashOver(s);
        // The field is written before the call, so setCurrentTab already finds tab 3 as the
        // current one.
        frame.currentTab() = 3;
        frame.setCurrentTab(3);
    }
    static void storage(PaintWidget &s)
    {
        PrintInspector print(s);
        tab(s);
        print.currentFolderView() = 0;
    }
    static printtree::Tree folder(PaintWidget &s, int view = 1)
    {
        PrintInspector print(s);
        // The tree is made first, because makeRoot and updateCurrentDirView below work on what is
        // on disk. It is returned so that callers can name its files without knowing their paths.
        const printtree::Tree t = printtree::makeTree();
        tab(s);
        print.currentFolderView() = view;
        // View 1 is the local storage and 2 the SD card; any other value falls through to the
        // media root. Only view 3 passes true to makeRoot, so a new storage view needs a case
        // here.
        const char *root = view == 1 ? LOCAL_STORAGE_ROOT : view == 2 ? SD_CARD_ROOT : MEDIA_ROOT;
        print.fileManager().makeRoot(QString::fromLatin1(root), view == 3);
        print.updateCurrentDirView();
        return t;
    }
    static void subFolder(PaintWidget &s)
    {
        PrintInspector print(s);
        folder(s);
        // Entry 0 of the listing must be a folder for this scene to work. The name is read after
        // the move, so it is the name of the folder entered and not of the root.
        print.fileManager().cdDir(0);
        print.showPath() = true;
        print.pathName() = print.fileManager().getName();
        print.updateModelInfos();
    }
    static void secondPage(PaintWidget &s)
    {
        PrintInspector print(s);
        folder(s);
        // The tree must hold more entries than fit on one page. The file manager turns the page
        // first, and the screen's model infos are updated from it afterwards.
        print.fileManager().nextPage();
        print.updateModelInfos();
    }
    static void edit(PaintWidget &s, bool confirm)
    {
        PrintInspector print(s);
        folder(s);
        print.showFileListEditMode() = true;
        // Edit mode is switched on by its flag and not by a tap, so the button's label is changed
        // by hand to match.
        print.buttonFileListEdit().setText(PaintWidget::tr("Done"));
        // Entries 1 and 2 are ticked and entry 0 is left alone. updateEditModeButtonState comes
        // after the ticks, so that the edit buttons are worked out from a selection of two.
        print.buttonModels()[1].setChecked(true);
        print.buttonModels()[2].setChecked(true);
        print.updateEditModeButtonState();
        print.buttonFileListDeleteConfirm().setVisible(confirm);
    }
    static void copyMove(PaintWidget &s, bool running, bool result)
    {
        PrintInspector print(s);
        folder(s);
        print.showFileListEditMode() = true;
        print.buttonFileListEdit().setText(PaintWidget::tr("Done"));
        // The chooser mode is on only when neither flag is given: copy-move passes false, false
        // and gets it, while copying and copy-result turn it off and show their own state instead.
        print.showFileListCopyMoveMode() = !running && !result;
        print.isFileListCopyMode() = true;
        // A copy in progress is shown by nothing more than this timer being active; no file is
        // copied. The interval of 1 << 30 ms is about 12 days, so it does not fire while the scene
        // is drawn.
        if (running)
            print.copymoveTimer().start(1 << 30, &s);
        if (result) {
            print.copymoveMessageBox().setText(PaintWidget::tr("File copying is failed!"),
                                         PaintWidget::tr("A folder cannot go into itself."));
            print.copymoveMessageBox().setVisible(true);
        }
    }
    static void usb(PaintWidget &s, bool withStick)
    {
        PrintInspector print(s);
        const printtree::Tree t = folder(s, 3);
        if (!withStick) {
            // The stick's folder is removed only after folder has listed it, since the tree is
            // made in there. Without the second update the view would keep the listing taken while
            // the stick was present.
            QDir(t.stick).removeRecursively();
            print.updateCurrentDirView();
        }
    }
    static void popup(PaintWidget &s, bool withProfile, bool confirm)
    {
        PrintInspector print(s);
        const printtree::Tree t = folder(s);
        print.selectFileInfo() = QFileInfo(t.cube);
        // The figures in the pop-up are parsed from the fixture file itself, so they change if
        // that file does. The QFile closes when it goes out of scope.
        QFile file(t.cube);
        file.open(QIODevice::ReadOnly);
        GCodeFile::parseStatFromGCode(file, print.selectGcodeFileStat());
        print.getScreenshot(print.selectFileInfo(), print.selectPrintData(), print.popupPanelModelImg(), print.popupPanelAlphaImg(), -1, -1);
        // This has to follow getScreenshot, which is handed the same print data and could fill it
        // again. In this order the pop-up keeps its pictures and loses just the profile.
        if (!withProfile)
            print.selectPrintData().Reset();
        print.showPopupPanel() = true;
        print.showModelDeleteConfirmPanel() = confirm;
        print.modelDeleteConfirm().setVisible(confirm);
    }
    static void firmware(PaintWidget &s, bool updating)
    {
        PrintInspector print(s);
        SettingsInspector settings(s);
        const printtree::Tree t = folder(s);
        print.selectFirmwareInfo() = QFileInfo(t.firmware);
        // The two panels exclude each other: updating false shows the confirmation and its button,
        // true the progress panel. The confirm button is reached through the settings inspector,
        // which is why two inspectors are needed. The progress of 40 is set in both cases but
        // belongs to the update panel.
        print.showFirmwareConfirmPanel() = !updating;
        settings.firmUpdateConfirm().setVisible(!updating);
        print.showFirmwareUpdatePanel() = updating;
        print.firmwareUpdateProgress() = 40;
    }
    static void namePanel(PaintWidget &s, bool rename)
    {
        PrintInspector print(s);
        const printtree::Tree t = folder(s);
        print.showFileListEditMode() = true;
        if (rename) {
            print.selectRenameFile() = QFileInfo(t.cube);
            // No check of the name is run here. The error flag and text are set by hand, so the
            // text typed and the message have to be kept in step: ".hidden" below goes with the
            // rule about a leading dot.
            print.renameEdit().setText(QStringLiteral("A"));
            print.renameEdit().setFocused(true);
            print.renameEdit().setErrorFlag(true);
            print.renameEdit().setErrorText(PaintWidget::tr("Name specified already exists"));
            print.renameBoard().setVisible(true);
            print.showRenamePanel() = true;
        } else {
            print.addDirNameEdit().setText(QStringLiteral(".hidden"));
            print.addDirNameEdit().setFocused(true);
            print.addDirNameEdit().setErrorFlag(true);
            print.addDirNameEdit().setErrorText(PaintWidget::tr("Folder name cannot start with \".\""));
            print.addDirNameBoard().setVisible(true);
            print.showAddFolderNamePanel() = true;
        }
    }

    static UploadFileItem upload(const QString &name, UPLOAD_STATE state, qint64 size, qint64 sent, double speed)
    {
        // Sizes and sent bytes are taken as given, without checking one against the other or
        // against the state. The file itself is not created.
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
        PrintInspector print(s);
        tab(s);
        print.currentFolderView() = -1;
        // Emptying the list first leaves exactly `count` entries, and none at all for the
        // upload/empty scene, where the loop does not run.
        print.uploadFiles().clear();
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            // The last upload is the live one, running or failed as asked; earlier ones are
            // completed except every third. With six uploads, upload-3 is an error, upload-6 is
            // running and the other four are completed. With three and `failed`, the first two are
            // completed and upload-3 is the error.
            const UPLOAD_STATE state =
                last ? (failed ? UPLOAD_ERROR : UPLOAD_RUN) : (i % 3 == 2 ? UPLOAD_ERROR : UPLOAD_COMPLETED);
            // Upload i + 1 is 3 MiB times its number, and all but the last count as fully sent.
            // The last has sent 1 MiB: a third of upload-1 when it is alone, or one eighteenth of
            // the 18 MiB of upload-6.
            print.uploadFiles().push_back(upload(QStringLiteral("upload-%1.gcode").arg(i + 1), state,
                                           qint64(i + 1) * 3 * 1048576, last ? 1048576 : qint64(i + 1) * 3 * 1048576,
                                           last ? 512 : 0));
        }
        print.uploadPageIndex() = page;
    }
    static void uploadPopup(PaintWidget &s)
    {
        PrintInspector print(s);
        const printtree::Tree t = printtree::makeTree();
        uploads(s, 2, 0);
        print.selectFileInfo() = QFileInfo(t.spaced);
        // Unlike in popup, the figures are set by hand and not parsed from the file. 3725 seconds
        // is 1 hour, 2 minutes and 5 seconds, so each part of the time is non-zero.
        print.selectGcodeFileStat().printTime = 3725;
        print.selectGcodeFileStat().filamentUsed1InG = 12.5f;
        print.selectGcodeFileStat().filamentUsed2InG = 3.25f;
        print.getScreenshot(print.selectFileInfo(), print.selectPrintData(), print.uploadTaskPopupPanelModelImg(),
                        print.uploadTaskPopupPanelAlphaImg(), -1, -1);
        print.showUploadTaskPopupPanel() = true;
    }

    static void tempTasks(PaintWidget &s, int extra, int page, bool popup)
    {
        PrintInspector print(s);
        const printtree::Tree t = printtree::makeTree();
        // The extra records are saved next to the tree's own before loadTempTaskList runs; saved
        // later, they would be missing from the list. Each takes its number into both its name and
        // its file name, so none overwrites another.
        for (int i = 0; i < extra; ++i)
            printtree::record(t.dots, 100 + i, 1000, QStringLiteral("extra-%1").arg(i))
                .saveFile(applicationPath + QStringLiteral("/extra-%1.powerloss").arg(i));
        tab(s);
        print.currentFolderView() = -2;
        print.loadTempTaskList();
        // Pages count from 0. The page is chosen after loading and before the images are updated,
        // so the images are made with the right page set.
        print.lossPageIndex() = page;
        print.updateTempTaskListImages();
        if (popup) {
            // front needs a list that is not empty. The temp/popup scene adds no extra records, so
            // the tree must bring at least one interrupted task of its own.
            print.tempTaskPowerFile() = print.lossFiles().front();
            print.selectFileInfo() = QFileInfo(print.tempTaskPowerFile().fileName);
            print.getScreenshot(print.selectFileInfo(), print.selectPrintData(), print.tempTaskPopupPanelModelImg(),
                            print.tempTaskPopupPanelAlphaImg(), -1, -1);
            print.showTempTaskPopupPanel() = true;
        }
    }

    static void noTempTasks(PaintWidget &s)
    {
        PrintInspector print(s);
        tempTasks(s, 0, 0, false);
        // The tree brings tasks of its own, so the empty page is made by clearing the list after
        // it was loaded. Loading again after this would bring them back.
        print.lossFiles().clear();
    }

    static printtree::Tree dashboard(PaintWidget &s, int page, const QString &keyword = QString())
    {
        PrintInspector print(s);
        const printtree::Tree t = printtree::makeTree();
        tab(s);
        print.currentFolderView() = -3;
        // The keyword and page are in place before the list is loaded, so that loading can take
        // the filter into account.
        print.summaryTaskFilterKeyword() = keyword;
        print.summaryPageIndex() = page;
        print.loadSummaryTaskList();
        // The images must be made for the list on show: the full one without a keyword, the
        // filtered one with it. The filtered scene passes "PLA" and so takes the second.
        print.updateSummaryTaskListImages(keyword.isEmpty() ? print.printSummaryList() : print.printSummaryFilterList());
        return t;
    }
    static void dashboardPopup(PaintWidget &s, bool gone)
    {
        PrintInspector print(s);
        dashboard(s, gone ? 1 : 0);
        // The index counts through the whole summary list, not the page on show, and is tied to
        // the order of the tree's records: record 1 has to be the one whose file is gone, and
        // record 4 needs a list of at least five.
        PrintInspector::openSummaryRecord(s, print.printSummaryList()[gone ? 1 : 4]);
    }
    static void dashboardEditor(PaintWidget &s, bool tag)
    {
        PrintInspector print(s);
        dashboard(s, 0);
        if (tag) {
            print.editSummaryTagName().setText(QStringLiteral("PLA"));
            print.textSummaryTagName().setText(PaintWidget::tr("Edit Tag"));
            print.summaryTagBoard().setVisible(true);
            print.showSummaryTaskEditTagPopupPanel() = true;
        } else {
            // The word is only typed into the editor. dashboard was called without a keyword, so
            // the list behind the panel stays unfiltered.
            print.editSummaryFilterName().setText(QStringLiteral("gift"));
            print.summaryFilterBoard().setVisible(true);
            print.showSummaryTaskFilterPanel() = true;
        }
    }
};

using Print = PrintScenes;

KWQ_SCENE_FILE(print)
{
    using kwqscreen::ScreenFixture;
    // `scenes` is captured by reference because add is used only while this body runs. `set` is
    // copied into the inner lambda, which is stored in the scene and called long after this body
    // has returned.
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
    // The page argument counts from 0, so 1 is the second page.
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

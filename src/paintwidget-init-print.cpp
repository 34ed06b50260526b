// Print tab layout: the storage chooser, the folder page's header, file
// buttons and page buttons, the file pop-up with its delete confirmation,
// the edit and copy-move tool bars, the rename and new-folder panels, the
// delete confirmation of the edit mode and the copy-move result box. The
// upload queue, interrupted tasks and dashboard follow
// (paintwidget-init-print-tasks.cpp). Both builds lay out the same
// members; only the geometry differs.

#include "paintwidget-print.h"

using namespace pagekit;
using namespace printtab;

namespace {

// The longest name the two name panels take.
constexpr int NAME_MAX_CHARACTERS = 100;

// Places of the file buttons, in reading order.
const int PORTRAIT_FILE_X[] = {45, 209, 374, 539, 703, 868};
// The portrait build has a single row of six places, so one y value is enough.
constexpr int PORTRAIT_FILE_Y = 201;
// Three columns times four rows give twelve places. The steps are not quite even, 181 and 182
// across, so the places are listed and not computed.
const int DEFAULT_FILE_X[] = {63, 244, 426};
const int DEFAULT_FILE_Y[] = {164, 319, 475, 631};
// All file buttons share this size, and the name label takes over the width.
constexpr int FILE_BUTTON_W = 111;
constexpr int FILE_BUTTON_H = 112;
// The name under a file button.
constexpr int FILE_NAME_GAP = 119;
// The gap above counts from the top of the button, so the name starts 119 - 112 = 7 pixels below
// it and ends at 119 + 25 = 144. The closest rows are 155 apart, which leaves at least 11 pixels
// free.
constexpr int FILE_NAME_H = 25;

// One tool bar button: its picture pair by enabled state, caption below.
void styleToolButton(ImageButton &b, int x, int y, int w, const QString &disabledImage, const QString &enabledImage,
                     QPoint imageOffset, const QString &caption, QFont *font, bool enabled)
{
    // The height is fixed for every tool button, and it matches no caption length: a longer
    // translation has only the width passed in.
    b.setData(x, y, w, 58);
    // The picture follows the enabled state, while a press shows in the background through
    // setSwitchColor. The two signals are independent.
    b.setEnabledImage(disabledImage, enabledImage);
    b.setImageOffset(imageOffset.x(), imageOffset.y());
    b.setSwitchColor(palette::PANEL, palette::PANEL_RAISED);
    b.setTextOffset(0, 17);
    b.setText(caption);
    b.setTextInfo(Qt::white, font, ALIGN_CENTER);
    b.setTextEnabledSwitchColor(palette::TAB_TEXT_DISABLED, Qt::white);
    // Sets the state the bar starts with; picture and text colour both depend on it.
    b.setEnabled(enabled);
}

} // namespace

// Lays out the whole tab, its own part first and then the three task pages. A second run doubles
// neither list entries nor the timer's connection, but it does put texts, visibility and enabled
// states back to their starting values.
void PaintWidget::initTab4(int w, int h)
{
    const int W = w;
    const int H = h;
    const bool portrait = screenBuild == UiBuild::Portrait;
    auto img = [this](const char *name) { return selectDefaultName(QString::fromLatin1(name)); };

    // The file browser's page is the folder page's tile count.
    fileManager.setFileNumInPage(pageSizes().folderEntries);

    // ---- Storage chooser ----
    if (portrait) {
        // The three storage pictures step by 270 here and by 236 down the screen in the default
        // build. The labels below use the same steps, so a picture and its label have to move
        // together.
        buttonLocal.setData(178, 221, 128, 128);
        buttonSD.setData(448, 221, 128, 128);
        buttonUSB.setData(718, 221, 128, 128);
    } else {
        buttonLocal.setData(236, 184, 128, 128);
        buttonSD.setData(236, 420, 128, 128);
        buttonUSB.setData(236, 656, 128, 128);
    }
    buttonLocal.setImage(img(":/4/addtask-local-inactive"), img(":/4/addtask-local-active"));
    buttonSD.setImage(img(":/4/addtask-sd-inactive"), img(":/4/addtask-sd-active"));
    buttonUSB.setImage(img(":/4/addtask-usb-inactive"), img(":/4/addtask-usb-active"));
    // Centres a label 250 wide on the screen. For W = 1024 this is 387, and the left label at 387
    // - 270 = 117 has its middle at 242, which is also the middle of the local storage picture:
    // 178 + 64. The pictures' places are fixed, so this match holds for that width.
    const int chooserLabelX = (W - 250) / 2;
    if (portrait) {
        localLabel.setData(chooserLabelX - 270, 357, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                           tr("Local storage"));
        sdLabel.setData(chooserLabelX, 357, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                        tr("SD Card"));
        usbLabel.setData(chooserLabelX + 270, 357, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                         tr("USB storage"));
    } else {
        localLabel.setData(chooserLabelX, 320, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                           tr("Local storage"));
        sdLabel.setData(chooserLabelX, 556, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                        tr("SD Card"));
        usbLabel.setData(chooserLabelX, 792, 250, 23, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_CENTER,
                         tr("USB storage"));
    }

    // ---- Folder page header ----
    const int headerY = portrait ? 83 : 87;
    // Three storage headers and the folder header share one place, so just one of them can be on
    // show at a time.
    tab4Header1.setData(img(":/4/header-local"), 0, headerY);
    tab4Header2.setData(img(":/4/header-sd"), 0, headerY);
    tab4Header3.setData(img(":/4/header-usb"), 0, headerY);
    tab4HeaderPath.setData(img(":/4/header-folder"), 0, headerY);
    // The label is as tall as the header, which centres the path on the same line as the back
    // button.
    folderPathLabel.setData(123, headerY, portrait ? 850 : 351, 58, palette::STORAGE_LABEL, &tab1_textFont, ALIGN_LEFT,
                            QString());
    buttonBack.setData(20, headerY, 60, 58);
    buttonBack.setImage(img(":/4/addtask-back-inactive"), img(":/4/addtask-back-active"));
    buttonBack.enlargeHotSpot(15, 15);
    // Placed from the right edge, so the button ends exactly at W.
    buttonFileListEdit.setData(W - 100, headerY, 100, 58);
    buttonFileListEdit.setText(tr("Edit"));
    buttonFileListEdit.setTextInfo(Qt::white, &tab3_unitFont, ALIGN_CENTER);
    buttonFileListEdit.setTextSwitchColor(palette::EDIT_BUTTON_TEXT, Qt::white);

    // ---- File buttons and their names ----
    buttonModels.clear();
    // Names and buttons are parallel lists: index i is one file in both. They are emptied and
    // filled together.
    textModels.clear();
    QList<QPoint> places;
    if (portrait) {
        // The number of places, six here and twelve in the default build, comes from the tables
        // above, while the file manager's page size comes from pageSizes(). The two must agree, or
        // a page would hold more entries than buttons.
        for (int x : PORTRAIT_FILE_X)
            places.append(QPoint(x, PORTRAIT_FILE_Y));
    } else {
        // The outer loop goes over the rows, which gives reading order. Index 4, for example, is
        // the second row and second column: x = 244, y = 319. Swapping the loops would order the
        // files by column.
        for (int y : DEFAULT_FILE_Y)
            for (int x : DEFAULT_FILE_X)
                places.append(QPoint(x, y));
    }
    for (const QPoint &at : qAsConst(places)) {
        ImageButton b;
        b.setData(at.x(), at.y(), FILE_BUTTON_W, FILE_BUTTON_H);
        // The model picture is added separately from the overlay pair set next, which changes with
        // the press.
        b.addImage(img(":/4/model-default"));
        b.setImage(img(":/4/model-overlay"), img(":/4/model-select"));
        // Slots start hidden and with empty names, so nothing shows before a folder has been
        // loaded into them.
        b.setVisible(false);
        buttonModels.append(b);
        TextLabel name;
        name.setData(at.x(), at.y() + FILE_NAME_GAP, FILE_BUTTON_W, FILE_NAME_H, palette::STORAGE_LABEL,
                     &tab4_filenameFont, Qt::AlignHCenter, QString());
        textModels.append(name);
    }

    // ---- Page buttons ----
    if (portrait) {
        // The names of the file row end at 201 + 144 = 345, so the page buttons stay below them.
        // In the default build the last names end at 631 + 144 = 775, above 795.
        buttonPrev.setData(352, 368, 40, 55);
        buttonNext.setData(633, 368, 40, 55);
    } else {
        buttonPrev.setData(140, 795, 40, 55);
        buttonNext.setData(420, 795, 40, 55);
    }
    buttonPrev.setImage(img(":/4/file_prev_inactive"), img(":/4/file_prev_active"));
    buttonNext.setImage(img(":/4/file_next_inactive"), img(":/4/file_next_active"));

    // ---- File pop-up ----
    if (portrait) {
        modelInfoPanel.setData(img(":/4/model-shadow"), 153, 344);
        buttonPrint.setData(332, 484, 170, 62);
        buttonClosePanel.setData(533, 484, 170, 62);
        modelInfoName.setData(528, 124, 332, 23, Qt::white, &tab4_filenameFont, ALIGN_TOP_LEFT, QString());
        buttonModelDelete.setData(873, 55, 62, 62);
        // The touch area is 81 square around a picture of 62: it starts 12 higher and ends 7
        // lower, and all the extra width lies on the right. The default build keeps the same
        // margins.
        buttonModelDelete.setHotSpot(873, 43, 81, 81);
    } else {
        modelInfoPanel.setData(img(":/4/model-shadow"), 101, 410);
        buttonPrint.setData(120, 882, 170, 62);
        buttonClosePanel.setData(322, 882, 170, 62);
        modelInfoName.setData(120, 530, 380, 23, Qt::white, &tab4_filenameFont, ALIGN_TOP_LEFT, QString());
        buttonModelDelete.setData(501, 80, 62, 62);
        buttonModelDelete.setHotSpot(501, 68, 81, 81);
    }
    // Print and Cancel get the look that stylePopupButton gives in the tasks file. That helper is
    // local to its file, so a change of the look has to be made in both places.
    buttonPrint.setText(tr("Print", "button_print"));
    buttonPrint.setActiveGradientColorMode();
    buttonPrint.setEnableGradientColorMode();
    buttonPrint.setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
    buttonPrint.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    buttonPrint.setTextEnabledSwitchColor(palette::BUTTON_TEXT_DISABLED, palette::BUTTON_TEXT);
    buttonPrint.setEnabled(true);
    buttonClosePanel.setText(tr("Cancel", "close print panel"));
    buttonClosePanel.setActiveGradientColorMode();
    buttonClosePanel.setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
    buttonClosePanel.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    buttonModelDelete.setImage(img(":/4/file-delete-inactive"), img(":/4/file-delete-active"));
    buttonModelDelete.setText(tr("Delete"));
    // The caption is limited to the 62 pixels set below, and Russian uses a font of its own for
    // it.
    buttonModelDelete.setTextInfo(palette::DELETE_TEXT,
                                  globalLanguage == LANG_RUSSIAN ? &text10Font : &tab4_filenameFont, ALIGN_CENTER);
    // Moves the caption down from the middle of the picture to its lower part; the text box of 62
    // by 24 is set apart from the button's size.
    buttonModelDelete.setTextOffset(0, 38);
    buttonModelDelete.setTextSize(62, 24);
    buttonModelDelete.setTextSwitchColor(palette::DELETE_TEXT, Qt::white);

    // The two delete confirmations and the result box share one box.
    const QRect box = portrait ? QRect(128, 247, W - 256, 177) : QRect(9, 459, W - 18, 177);
    // Both questions get the same box and buttons and differ only in text. The box keeps equal
    // margins at the sides, 128 or 9, so at W = 1024 it is 768 wide.
    auto confirm = [&](InfoConfirmPanel &panel, const QString &text) {
        // The panel is given the screen size as well as its own box.
        panel.setData(box.x(), box.y(), box.width(), box.height(), W, H);
        panel.init(&tab1_numberFont);
        panel.setTextInfo(&tab1_numberFont, Qt::white);
        panel.setText(text, QString());
        // Cleared before the one empty line is added, so each run leaves exactly one detail line
        // instead of adding another.
        panel.clearDetailTextList();
        panel.addDetailText(QString());
        panel.setButtonText(InfoConfirmPanel::BUTTON_OK, tr("Yes"));
        panel.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, tr("No"));
        panel.setVisible(false);
    };
    confirm(modelDeleteConfirm, tr("Do you want to delete this model?"));
    confirm(buttonFileListDeleteConfirm, tr("Do you want to delete this files or folders?"));
    copymoveMessageBox.setData(box.x(), box.y(), box.width(), box.height(), W, H);
    copymoveMessageBox.init(&tab1_numberFont, 170);
    copymoveMessageBox.setTextInfo(&tab1_numberFont, Qt::white);
    copymoveMessageBox.setDetailTextInfo(&tab1_textFont, Qt::white);
    // The result box reports and asks nothing, so it has a single button in place of Yes and No.
    copymoveMessageBox.setButtonText(tr("OK"));
    copymoveMessageBox.setVisible(false);

    // ---- Edit button and tool bars ----
    const int toolY = portrait ? 446 : 868;
    // Five buttons 100 wide at a step of 101 take 504 pixels with a one-pixel line between
    // neighbours. From 260 they reach 764, centred on 512; from 48 they reach 552, centred on 300.
    // Adding a button means moving this start.
    const int toolX0 = portrait ? 260 : 48;
    styleToolButton(buttonFileListAddFolder, toolX0, toolY, 100, img(":/4/addfolder-disable"), img(":/4/addfolder-enable"),
                    QPoint(35, 7), tr("Add"),
                    &tab4_filenameFont, true);
    // Add works without any chosen entry and starts enabled. Copy, Move, Rename and Delete act on
    // existing entries and start disabled.
    styleToolButton(buttonFileListCopy, toolX0 + 101, toolY, 100, img(":/4/copy-disable"), img(":/4/copy-enable"),
                    QPoint(40, 7), tr("Copy"),
                    &tab4_filenameFont, false);
    styleToolButton(buttonFileListMove, toolX0 + 202, toolY, 100, img(":/4/move-disable"), img(":/4/move-enable"),
                    QPoint(41, 8), tr("Move"),
                    &tab4_filenameFont, false);
    styleToolButton(buttonFileListRename, toolX0 + 303, toolY, 100, img(":/4/rename-disable"), img(":/4/rename-enable"),
                    QPoint(39, 8), tr("Rename"),
                    &tab4_filenameFont, false);
    styleToolButton(buttonFileListDelete, toolX0 + 404, toolY, 100, img(":/4/delete-disable"), img(":/4/delete-enable"),
                    QPoint(40, 7), tr("Delete"),
                    &tab4_filenameFont, false);
    // Paste and Cancel stand at the same height as the five buttons above and overlap them, so the
    // two bars are alternatives. They run from W / 2 - 161 to W / 2 + 161 with two pixels between
    // them.
    styleToolButton(buttonFileListPasteOK, W / 2 - 161, toolY, 160, img(":/4/paste-disable"), img(":/4/paste-enable"),
                    QPoint(70, 7), tr("Paste"),
                    &tab4_filenameFont, true);
    styleToolButton(buttonFileListPasteCancel, W / 2 + 1, toolY, 160, img(":/4/mode-close-disable"), img(":/4/mode-close-enable"),
                    QPoint(70, 7),
                    tr("Cancel"), &tab4_filenameFont, true);

    // ---- Rename and new-folder panels ----
    auto namePanel = [&](TextEdit &edit, ImageButton &clear, ImageButton &ok, ImageButton &cancel,
                         AlphabetKeyboard &board, const QString &error) {
        // The portrait build sets field, OK and Cancel side by side in one line, as the keyboard
        // starts at 334. The default build has room to put the buttons below the field.
        if (portrait) {
            edit.setData(32, 145, 549, 55, Qt::white, palette::NAME_FIELD, &tab1_numberFont, ALIGN_LEFT, QString());
            clear.setData(540, 156, 32, 32);
            ok.setData(635, 145, 159, 56);
            cancel.setData(815, 145, 159, 56);
            board.setData(0, 334, W, H - 334);
        } else {
            edit.setData(43, 285, 515, 55, Qt::white, palette::NAME_FIELD, &tab1_numberFont, ALIGN_LEFT, QString());
            clear.setData(518, 296, 32, 32);
            ok.setData(104, 382, 170, 62);
            cancel.setData(327, 382, 170, 62);
            board.setData(0, 686, W, H - 686);
        }
        edit.setTextOffset(13, 0);
        edit.setFocusedChange(true);
        edit.setErrorFont(&tab1_showNumSmallFont);
        // Limits the input itself; the message of the new-folder panel quotes the same constant,
        // so limit and text cannot drift apart.
        edit.setMaximumInputTextLength(NAME_MAX_CHARACTERS);
        // Ends long names before the clear button inside the field: 32 + 13 + 480 = 525 against
        // 540, and 43 + 13 + 445 = 501 against 518.
        edit.setMaximumViewTextWidth(portrait ? 480 : 445);
        // Each panel holds one error text, chosen by the caller. Setting it here only prepares the
        // message.
        edit.setErrorText(error);
        clear.setImage(img(":/4/edit-clear-inactive"), img(":/4/edit-clear-active"));
        clear.enlargeHotSpot(15, 15);
        for (ImageButton *b : {&ok, &cancel}) {
            b->setActiveGradientColorMode();
            b->setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
            b->setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
        }
        ok.setText(tr("OK"));
        cancel.setText(tr("Cancel"));
        board.init(&numberKeyboardFont);
        // The refusal works on the keys alone. A name that code puts into the field is not
        // filtered by this.
        PrintArea::disableNameSymbols(board);
        board.setVisible(false);
    };
    namePanel(renameEdit, buttonRenameClear, buttonRenameOK, buttonRenameCancel, renameBoard,
              tr("Name specified already exists"));
    // The number is filled in after translation, so each translated text has to keep its %1.
    namePanel(addDirNameEdit, buttonAddDirClear, buttonAddDirNameOK, buttonAddDirNameCancel, addDirNameBoard,
              tr("Must have at most %1 characters").arg(NAME_MAX_CHARACTERS));

    // ---- Restart delay of the restart question ----
    restartDelayTimer.setSingleShot(true);
    // A single-shot timer fires once for each start, so one confirmed restart gives one call. It
    // is set up here but not started.
    restartDelayTimer.setInterval(RESTART_DELAY_MS);
    // The unique connection keeps a second layout run from calling onOperateRestart twice per
    // timeout. Qt can recognise the duplicate because the slot is a member function pointer; with
    // a lambda it could not.
    connect(&restartDelayTimer, &QTimer::timeout, this, &PaintWidget::onOperateRestart, Qt::UniqueConnection);

    // The upload part comes first, as it also sets the entry, back and page buttons of the two
    // pages laid out after it.
    initUploadTask(w, h);
    initTempTask(w, h);
    initPrintSummary(w, h);
}

// Both name panels share this list through namePanel. The tag keyboards do not use it and refuse
// just the double quote and the backslash.
void PaintWidget::PrintArea::disableNameSymbols(AlphabetKeyboard &keyboard)
{
    // Characters no file name may hold on the storage the panels write to.
    static const char *const refused[] = {"/", "?", "|", ">", "<", ":", "*", "\\", "\""};
    // The loop takes its length from the array, so a further symbol needs no other change than an
    // entry there.
    for (const char *symbol : refused)
        keyboard.setSymbolEnable(QString::fromLatin1(symbol), false);
}

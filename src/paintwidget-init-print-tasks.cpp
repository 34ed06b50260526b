// Print tab layout, second half: the three entry buttons of the storage
// chooser and the pages they open, the upload queue, the interrupted tasks
// ("Temp Task") and the dashboard with its tag filter, tag editor and
// time-lapse player. Row counts follow the builds' page sizes.

#include "paintwidget-print.h"

#include "ui/uiimage.h"

using namespace pagekit;
using namespace printtab;

namespace {

// The look of the pop-up buttons of the Print tab.
void stylePopupButton(ImageButton &b, const QString &caption, QFont *font, bool withEnabledState)
{
    // Callers style the face here, but place and size come from their own setData calls. The look
    // covers pressed and released; the disabled look is added on request.
    b.setText(caption);
    b.setActiveGradientColorMode();
    // Buttons that pass false, such as Cancel and Restart, get no separate disabled look.
    // Switching one of them off later needs this flag turned on too, or nothing set here would
    // show the change.
    if (withEnabledState) {
        b.setEnableGradientColorMode();
        b.setTextEnabledSwitchColor(palette::BUTTON_TEXT_DISABLED, palette::BUTTON_TEXT);
    }
    b.setTextInfo(palette::BUTTON_TEXT, font, ALIGN_CENTER);
    b.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
}

// One of the entry buttons on the storage chooser.
void styleEntryButton(ImageButton &b, const QString &image, const QString &caption, QFont *font)
{
    // The same picture serves both press states, so a press does not change the face.
    b.setImage(image, image);
    b.setText(caption);
    b.setTextInfo(Qt::white, font, ALIGN_CENTER);
}

} // namespace

// Besides the upload queue this lays out what the other two list pages share with it: entry, back
// and page buttons. initTab4 runs it before initTempTask and initPrintSummary, which leave those
// members alone, so dropping this call would also leave their pages without navigation.
void PaintWidget::initUploadTask(int w, int h)
{
    const int W = w;
    const int H = h;
    const bool portrait = screenBuild == UiBuild::Portrait;
    // One picture serves all three entry buttons, so they differ by caption alone.
    const QString tile = selectDefaultName(QStringLiteral(":/4/upload-task"));

    // ---- The three entry buttons of the storage chooser ----
    const bool twoLineTitles = globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN ||
                               globalLanguage == LANG_SPANISH;
    // Three tiles 276 wide at a step of 306 leave gaps of 30 and reach from W / 2 - 444 to W / 2 +
    // 444, so the row stays centred for any width. At W = 1024 they start at 68, 374 and 680.
    if (portrait) {
        styleEntryButton(buttonUploadTask, tile, tr("Uploading Queue"), &tab1_showNumSmallFont);
        styleEntryButton(buttonTempTask, tile, tr("Temp Task"), &tab1_showNumSmallFont);
        styleEntryButton(buttonSummaryTask, tile, tr("Dashboard"), &tab1_showNumSmallFont);
        buttonUploadTask.setData(W / 2 - 444, 83, 276, 82);
        buttonTempTask.setData(W / 2 - 138, 83, 276, 82);
        buttonSummaryTask.setData(W / 2 + 168, 83, 276, 82);
    } else {
        // The default build has narrower tiles, so this caption breaks in two in every language
        // but Simplified Chinese. The other two break just for the three languages in
        // twoLineTitles; their halves are separate translation entries, told apart by the second
        // argument of tr.
        styleEntryButton(buttonUploadTask, tile,
                         globalLanguage == LANG_SIMPLIFIEDCHINESE
                             ? tr("Uploading Queue")
                             : tr("Uploading") + QLatin1Char('\n') + tr("Queue"),
                         &tab1_showNumSmallFont);
        styleEntryButton(buttonTempTask, tile,
                         twoLineTitles ? tr("Temp", "temptask") + QLatin1Char('\n') + tr("Task", "temptask")
                                       : tr("Temp Task"),
                         &tab1_showNumSmallFont);
        styleEntryButton(buttonSummaryTask, tile,
                         twoLineTitles ? tr("Dash", "dashboard") + QLatin1Char('\n') + tr("board", "dashboard")
                                       : tr("Dashboard"),
                         &tab1_showNumSmallFont);
        // The left edge comes from the picture's own width, so the picture ends at the right
        // screen edge. styleEntryButton has to run first, because it sets the image that is
        // measured here.
        const int x = W - buttonUploadTask.getActiveImg().width();
        // The tiles step down by 166 and spread evenly about the middle: the first starts 214
        // above H / 2 and the last ends at 118 + 96 = 214 below it.
        buttonUploadTask.setData(x, H / 2 - 214, 168, 96);
        buttonTempTask.setData(x, H / 2 - 48, 168, 96);
        buttonSummaryTask.setData(x, H / 2 + 118, 168, 96);
    }
    // The default build's captions stand right of the picture's icon; the
    // portrait picture is a plain face, so its caption stays in the middle.
    for (ImageButton *b : {&buttonUploadTask, &buttonTempTask, &buttonSummaryTask})
        if (!portrait)
            b->setTextOffset(12, 0);

    // ---- Parts the three list pages share ----
    const int headerY = portrait ? 83 : 87;
    // Each page owns its back button, but all three share one place and one picture pair. Changing
    // the loop moves them on every list page.
    for (ImageButton *back : {&buttonUploadBack, &buttonTempBack, &buttonSummaryBack}) {
        back->setData(10, headerY, 60, 58);
        back->setImage(selectDefaultName(QStringLiteral(":/4/addtask-back-inactive")),
                       selectDefaultName(QStringLiteral(":/4/addtask-back-active")));
    }
    // The two buttons mirror each other about the middle of the screen: 352 to 392 and 633 to 673
    // in the portrait build, 140 to 180 and 420 to 460 in the default one. These are fixed numbers
    // and do not follow W.
    const QRect prev = portrait ? QRect(352, 453, 40, 55) : QRect(140, 850, 40, 55);
    const QRect next = portrait ? QRect(633, 453, 40, 55) : QRect(420, 850, 40, 55);
    for (ImageButton *b : {&buttonTaskPrev, &buttonTempTaskPrev, &buttonSummaryTaskPrev}) {
        b->setData(prev.x(), prev.y(), prev.width(), prev.height());
        b->setImage(selectDefaultName(QStringLiteral(":/4/file_prev_inactive")),
                    selectDefaultName(QStringLiteral(":/4/file_prev_active")));
    }
    for (ImageButton *b : {&buttonTaskNext, &buttonTempTaskNext, &buttonSummaryTaskNext}) {
        b->setData(next.x(), next.y(), next.width(), next.height());
        b->setImage(selectDefaultName(QStringLiteral(":/4/file_next_inactive")),
                    selectDefaultName(QStringLiteral(":/4/file_next_active")));
    }

    // ---- The upload queue: the current upload, then the older ones ----
    buttonUploadViewList.clear();
    // Index 0 is the current upload, so the order of the appends matters. The rows leave one free
    // pixel between them: the first covers 141 to 233 and the next starts at 235.
    if (portrait) {
        buttonUploadViewList.append(ImageButton(0, 141, W, 93));
        buttonUploadViewList.append(ImageButton(0, 235, W, 94));
        buttonUploadViewList.append(ImageButton(0, 330, W, 94));
        textUploadFilename.setData(50, 141, 270, 93, Qt::white, &tab1_numberFont, ALIGN_LEFT | Qt::TextSingleLine,
                                   QString());
        // The size is written as last pixel minus first plus one: 938 - 365 + 1 = 574 and 182 -
        // 158 + 1 = 25. The percent label below repeats that rectangle as 574 by 25, which keeps
        // its text centred on the bar; move both together.
        progressUpload.setData(365, 158, 938 - 365 + 1, 182 - 158 + 1, palette::READOUT, palette::UPLOAD_BASE, 0, 100);
        textProgressUpload.setData(365, 158, 574, 25, Qt::white, &tab1_textFont, ALIGN_CENTER,
                                   QStringLiteral("0.0 %"));
        // Both result pictures take the same spot just right of the bar, so they are alternatives
        // and would cover each other if drawn together.
        uploadStateOKImg.setData(selectDefaultName(QStringLiteral(":/4/upload_state_ok")), 944, 175);
        uploadStateErrorImg.setData(selectDefaultName(QStringLiteral(":/4/upload_state_error")), 944, 175);
        // These are the places initTab4 gives buttonPrint and buttonClosePanel, in both builds.
        // Move them in both functions to keep the pop-ups alike.
        buttonUploadTaskPrint.setData(332, 484, 170, 62);
        buttonUploadTaskClosePanel.setData(533, 484, 170, 62);
    } else {
        // The first row is taller here because the name stands above the progress bar, while the
        // portrait build puts the two side by side. The five older rows follow at a step of 95.
        buttonUploadViewList.append(ImageButton(0, 145, W, 176));
        for (int y : {322, 417, 512, 607, 702})
            buttonUploadViewList.append(ImageButton(0, y, W, 94));
        textUploadFilename.setData(30, 169, 453, 43, Qt::white, &tab1_numberFont, ALIGN_TOP_LEFT | Qt::TextSingleLine,
                                   QString());
        progressUpload.setData(30, 215, 583 - 30 + 1, 247 - 215 + 1, palette::READOUT, palette::UPLOAD_BASE, 0, 100);
        textProgressUpload.setData(30, 215, 554, 33, Qt::white, &tab1_textFont, ALIGN_CENTER,
                                   QStringLiteral("0.0 %"));
        uploadStateOKImg.setData(selectDefaultName(QStringLiteral(":/4/upload_state_ok")), 544, 177);
        uploadStateErrorImg.setData(selectDefaultName(QStringLiteral(":/4/upload_state_error")), 544, 166);
        buttonUploadTaskPrint.setData(120, 882, 170, 62);
        buttonUploadTaskClosePanel.setData(322, 882, 170, 62);
    }
    progressUpload.setValue(30);
    // This rectangle is the same in both builds and larger than any row, so it gives no row's
    // position. What counts here is the font, colour and alignment.
    textUploadFileList.setData(0, 0, 1024, 600, Qt::white, &tab1_textFont, ALIGN_TOP_LEFT, QString());
    // The second argument of tr is part of the translation key. The dashboard's plain "Print" is
    // therefore a separate entry, and changing the argument loses the existing translation.
    stylePopupButton(buttonUploadTaskPrint, tr("Print", "button_print"), &tab1_numberFont, true);
    buttonUploadTaskPrint.setEnabled(true);
    stylePopupButton(buttonUploadTaskClosePanel, tr("Cancel", "close print panel"), &tab1_numberFont, false);
}

// The height goes unnamed because every vertical place here is a fixed number. The page's back and
// page buttons were already set by initUploadTask.
void PaintWidget::initTempTask(int w, int)
{
    const int W = w;
    const bool portrait = screenBuild == UiBuild::Portrait;

    // Emptied before filling, so a second layout run does not double the rows.
    buttonTempTaskList.clear();
    if (portrait) {
        // These rows touch: 141 + 140 = 281 is the start of the second. The upload queue and the
        // dashboard leave free pixels between theirs.
        for (int y : {141, 281})
            buttonTempTaskList.append(ImageButton(0, y, W, 140));
    } else {
        for (int y : {145, 305, 465, 625})
            buttonTempTaskList.append(ImageButton(0, y, W, 160));
    }
    // One label and one rectangle stand for several rows, and the rectangle lies at the screen's
    // origin, above the first row. It is therefore no row's place; only the text style is settled
    // here.
    textTempTaskFilename.setData(0, 0, 100, 100, Qt::white, &tab1_numberFont, ALIGN_TOP_LEFT, QString());
    textTempTaskDirname.setData(0, 0, 100, 100, Qt::white, &tab1_textFont, ALIGN_TOP_LEFT, QString());
    tempTaskDefaultImg = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/model-default")));
    tempTaskOverlayImg = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/model-overlay")));
    tempTaskImgList.clear();
    // The picture list runs parallel to buttonTempTaskList, so index i is the same row in both.
    // Its length is taken from that list, which must be filled first.
    for (int i = 0; i < buttonTempTaskList.size(); ++i)
        tempTaskImgList.append(tempTaskDefaultImg);

    if (portrait) {
        // Three buttons 170 wide, centred as a group. The gaps are 75 here and 20 in the default
        // build, where W = 600 would give starts of 25, 215 and 405.
        buttonTempTaskPrint.setData(W / 2 - 330, 484, 170, 62);
        buttonTempTaskRestart.setData(W / 2 - 85, 484, 170, 62);
        buttonTempTaskClosePanel.setData(W / 2 + 160, 484, 170, 62);
    } else {
        buttonTempTaskPrint.setData(W / 2 - 275, 857, 170, 62);
        buttonTempTaskRestart.setData(W / 2 - 85, 857, 170, 62);
        buttonTempTaskClosePanel.setData(W / 2 + 105, 857, 170, 62);
    }
    // Recover is the one button of the three with a disabled look; Restart and Cancel go without.
    stylePopupButton(buttonTempTaskPrint, tr("Recover", "temptask"), &tab1_numberFont, true);
    stylePopupButton(buttonTempTaskRestart, tr("Restart", "temptask"), &tab1_numberFont, false);
    stylePopupButton(buttonTempTaskClosePanel, tr("Cancel", "close print panel"), &tab1_numberFont, false);
}

// Builds the dashboard from the rows outwards: row parts first, then the player and record pop-up,
// and last the two text panels. H is needed only for the height of their keyboards.
void PaintWidget::initPrintSummary(int w, int h)
{
    const int W = w;
    const int H = h;
    const bool portrait = screenBuild == UiBuild::Portrait;

    // ---- Rows: the record, its tag and its time-lapse button ----
    buttonSummaryTaskList.clear();
    // The record, tag and video lists are parallel: entry i of each belongs to row i. They are
    // cleared together and filled in the same loop; filling one alone would pair a tag with the
    // wrong record.
    buttonSummaryEditTags.clear();
    buttonTimelapseVideos.clear();
    // These tops leave two free pixels between rows, as in 141 + 140 = 281 against 283. The length
    // of this list also fixes how many pictures are appended below.
    const QList<int> rows = portrait ? QList<int>{141, 283} : QList<int>{145, 307, 469, 631};
    QFont *tagFont = globalLanguage == LANG_SIMPLIFIEDCHINESE ? &tab4_filenameFont : &tab1_textFont;
    for (int y : rows) {
        buttonSummaryTaskList.append(ImageButton(0, y, W, portrait ? 140 : 160));
        ImageButton tag;
        ImageButton video;
        if (portrait) {
            tag.setData(908, y + 40, W - 908, 30);
            // The touch area is far larger than the drawn tag and wholly contains that of the
            // video button: y + 7 to y + 137 against y + 76 to y + 130. A touch on the video
            // button thus hits both, and the order in which they are asked decides. The default
            // build overlaps in the same way.
            tag.setHotSpot(898, y + 7, 130, 130);
            video.setData(908, y + 88, 32, 30);
            video.setHotSpot(898, y + 76, 130, 54);
        } else {
            tag.setData(522, y + 50, W - 522, 30);
            tag.setHotSpot(512, y + 1, 88, 150);
            video.setData(522, y + 103, 32, 30);
            video.setHotSpot(512, y + 86, 88, 64);
        }
        tag.setTextInfo(palette::TAG_TEXT, tagFont, ALIGN_LEFT);
        tag.setTextSwitchColor(palette::TAG_TEXT, palette::TAG_TEXT_ACTIVE);
        video.setImage(selectDefaultName(QStringLiteral(":/4/task-video-inactive")),
                       selectDefaultName(QStringLiteral(":/4/task-video-active")));
        // The local buttons end with this pass of the loop and the lists keep their own copies, so
        // all styling has to come before the append.
        buttonSummaryEditTags.append(tag);
        buttonTimelapseVideos.append(video);
    }
    textSummaryTaskFilename.setData(0, 0, 100, 100, Qt::white, &text16Font, ALIGN_TOP_LEFT, QString());
    textSummaryTaskDirname.setData(0, 0, 100, 100, Qt::white, &tab1_textFont, ALIGN_TOP_LEFT, QString());
    summaryTaskDefaultImg = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/model-default")));
    summaryTaskOverlayImg = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/model-overlay")));
    summaryTaskImgList.clear();
    // One default picture for each row, in row order, so that every index valid for a row is valid
    // here too.
    for (int i = 0; i < rows.size(); ++i)
        summaryTaskImgList.append(summaryTaskDefaultImg);

    // ---- The time-lapse player's buttons ----
    imageTimlapseVideoTitle = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/task-video-active")));
    imageCameraIcon = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/camera-icon")));
    textTimelapseTaskName.setData(0, 0, 400, 100, Qt::white, &text16Font, ALIGN_TOP_CENTER, QString());
    if (portrait) {
        // Play and Close form a centred pair with 100 pixels between them. Export lies in the
        // middle and overlaps both, so it cannot be shown beside them.
        buttonTimelapsePlay.setData(W / 2 - 320, 471, 270, 79);
        buttonTimelapseExport.setData(W / 2 - 135, 471, 270, 79);
        buttonTimelapseCancel.setData(W / 2 + 50, 471, 270, 79);
    } else {
        // In this build Export and Close have the very same rectangle, so one replaces the other
        // below Play.
        buttonTimelapsePlay.setData(W / 2 - 135, 574, 270, 79);
        buttonTimelapseExport.setData(W / 2 - 135, 684, 270, 79);
        buttonTimelapseCancel.setData(W / 2 - 135, 684, 270, 79);
    }
    stylePopupButton(buttonTimelapsePlay, tr("Play"), &tab1_numberFont, true);
    stylePopupButton(buttonTimelapseExport, tr("Export"), &tab1_numberFont, true);
    stylePopupButton(buttonTimelapseCancel, tr("Close"), &tab1_numberFont, true);

    // ---- The record pop-up, the totals captions and the filter button ----
    if (portrait) {
        buttonSummaryTaskPrint.setData(W / 2 - 185, 484, 170, 62);
        buttonSummaryTaskClosePanel.setData(W / 2 + 15, 484, 170, 62);
    } else {
        buttonSummaryTaskPrint.setData(W / 2 - 185, 882, 170, 62);
        buttonSummaryTaskClosePanel.setData(W / 2 + 15, 882, 170, 62);
    }
    stylePopupButton(buttonSummaryTaskPrint, tr("Print"), &tab1_numberFont, true);
    stylePopupButton(buttonSummaryTaskClosePanel, tr("Cancel", "close summary panel"), &tab1_numberFont, false);
    const int captionW = portrait ? 300 : 180;
    // The caption of the overall totals is fixed, while the filter's starts empty because it
    // depends on the chosen tag. Both have the same width and centring.
    textSummaryTaskTotalReport.setData(0, 0, captionW, 20, palette::ACCENT, &text15Font, ALIGN_CENTER, tr("All"));
    textSummaryTaskFilterReport.setData(0, 0, captionW, 20, palette::ACCENT, &text15Font, ALIGN_CENTER, QString());
    buttonSummaryTaskFilter.setData(W - 43, portrait ? 96 : 100, 30, 32);
    buttonSummaryTaskFilter.setImage(selectDefaultName(QStringLiteral(":/4/filter-inactive")),
                                     selectDefaultName(QStringLiteral(":/4/filter-active")));
    // The position is read back from the button, so setData has to come first. The touch area adds
    // 23 on the left and right, 14 above and 12 below. In the portrait build it covers 82 to 140
    // and so stops just short of the first row at 141; a larger margin would take touches from
    // that row.
    const QPoint filterAt = buttonSummaryTaskFilter.getPos();
    buttonSummaryTaskFilter.setHotSpot(filterAt.x() - 23, filterAt.y() - 14, 30 + 46, 32 + 26);

    // ---- The filter and the tag editor: one layout ----
    auto editor = [&](TextLabel &title, const QString &caption, TextEditImage &edit, ImageButton &clear,
                      ImageButton &ok, ImageButton &cancel, WifiAlphabetKeyboard &board) {
        // Both text panels get the same places from this lambda, so they would cover each other if
        // open together.
        if (portrait) {
            title.setData(340, 122, 340, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, caption);
            edit.setData(335, 170, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
            // The clear button lies inside the field, near its right end.
            clear.setData(640, 186, 32, 32);
            ok.setData(341, 267, 159, 62);
            cancel.setData(524, 267, 159, 62);
            // The keyboard fills everything from here to the bottom edge, so its height follows H:
            // 266 for H = 600.
            board.setData(0, 334, W, H - 334);
        } else {
            title.setData(123, 238, 350, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, caption);
            edit.setData(123, 284, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
            clear.setData(421, 302, 32, 32);
            ok.setData(123, 382, 159, 62);
            cancel.setData(322, 382, 159, 62);
            board.setData(0, 686, W, H - 686);
        }
        edit.setBackgroundImage(selectDefaultName(QStringLiteral(":/setting/password-edit")));
        edit.setTextOffset(24, 0);
        // The background picture is borrowed from the password entry, but the typed text stays
        // readable.
        edit.setSecure(false);
        edit.setFocusColor(palette::ENTRY_FOCUS);
        // Keeps long text clear of the clear button: 335 + 24 + 260 = 619 ends before 640, and in
        // the default build 123 + 24 + 260 = 407 ends before 421. Check this sum when moving the
        // field, its text offset or the button.
        edit.setMaximumViewTextWidth(260);
        edit.setFocused(true);
        edit.setCursorMargin(10, 27);
        clear.setImage(selectDefaultName(QStringLiteral(":/4/edit-clear-inactive")),
                       selectDefaultName(QStringLiteral(":/4/edit-clear-active")));
        clear.enlargeHotSpot(15, 15);
        stylePopupButton(ok, tr("OK"), &tab1_numberFont, false);
        stylePopupButton(cancel, tr("Cancel"), &tab1_numberFont, false);
        board.init(&numberKeyboardFont);
        // A tag is stored and compared as typed; these two are refused.
        board.setEnabled(QChar('"'), false);
        board.setEnabled(QChar('\\'), false);
        // The keyboard starts hidden, so opening a panel has to make it visible.
        board.setVisible(false);
    };
    // The two panels differ in title and members alone. Each has its own field and keyboard, so
    // text typed in one does not appear in the other.
    editor(textSummaryFilterName, tr("Filter by Tag"), editSummaryFilterName, buttonSummaryChangeFilterClear,
           buttonSummaryChangeFilterOK, buttonSummaryChangeFilterCancel, summaryFilterBoard);
    editor(textSummaryTagName, tr("Edit Tag"), editSummaryTagName, buttonSummaryEditTagClear, buttonSummaryEditTagOK,
           buttonSummaryEditTagCancel, summaryTagBoard);
}

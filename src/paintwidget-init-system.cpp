// System panels layout (power loss, message box, serial retry, board error,
// the wait animation), the lock screen's pictures and password entry, the
// serial-log viewer with its export panel, and the factory test page. Runs
// once at construction; the texts of the lines and boxes are filled later by
// the events and the painters (the title icons are the frame's).

#include "paintwidget.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// The board-error box at its tallest (with a detail line).
constexpr int BOARD_ERROR_BOX_H = 277;
// Close buttons of the message boxes; the Spanish Retry is wider.
constexpr int BOX_BUTTON_W = 170;
// The serial retry panel alone takes this width; the message box and the export's result box keep
// BOX_BUTTON_W in Spanish too.
constexpr int BOX_BUTTON_W_SPANISH = 260;
// Serial-log rows are this far apart; the touch-test cells this big.
constexpr int LOG_ROW_PITCH = 91;
constexpr int LOG_ROW_H = 40;
constexpr int EXPORT_ROWS = 6;
// How far the serial log's Close and Export text boxes reach past their
// pictures above and below.
constexpr int LOG_CAPTION_GROW = 3;
constexpr int TOUCH_CELL = 70;

// A text button of the system panels: gradient fill, grey text turning
// white while pressed.
void textButton(ImageButton &b, QFont *font, const QString &caption, int x, int y, int w, int h)
{
    b.setData(x, y, w, h);
    b.setActiveGradientColorMode();
    b.setText(caption);
    b.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    b.setTextInfo(palette::BUTTON_TEXT, font, ALIGN_CENTER);
}

} // namespace

// Sets up the panels one after another and opens none of them: the message box and the serial
// retry panel are hidden as soon as they are filled. Positions are fixed numbers except where W or
// H centres or stretches a box.
void PaintWidget::initSystemTab(int width, int height)
{
    const int W = width;
    const int H = height;
    const bool portrait = screenBuild == UiBuild::Portrait;
    QFont *panelFont = portrait ? &tab1_numberFont : &tab3_unitFont;

    // 1. The power-loss choices: two lines in French, Russian and Spanish.
    const bool twoLines =
        globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
    // The second line is common to the three buttons: Recover, for example, becomes "Recover", a
    // line break and "current task". The word "lossbtn" is tr's disambiguation, so a translation
    // needs entries under it apart from those of the one-line captions.
    const QString second = QLatin1Char('\n') + tr("current task", "lossbtn");
    const QString recover = twoLines ? tr("Recover", "lossbtn") + second : tr("Recover current task");
    const QString restart = twoLines ? tr("Restart", "lossbtn") + second : tr("Restart current task");
    const QString cancel = twoLines ? tr("Cancel", "lossbtn") + second : tr("Cancel current task");
    if (portrait) {
        textButton(buttonLossRecover, &tab1_numberFont, recover, 93, 441, 270, 79);
        textButton(buttonLossRestart, &tab1_numberFont, restart, 377, 441, 270, 79);
        textButton(buttonLossCancel, &tab1_numberFont, cancel, 660, 441, 270, 79);
    } else {
        textButton(buttonLossRecover, &tab1_numberFont, recover, 166, 574, 270, 79);
        textButton(buttonLossRestart, &tab1_numberFont, restart, 166, 684, 270, 79);
        textButton(buttonLossCancel, &tab1_numberFont, cancel, 166, 794, 270, 79);
    }

    // 2. The four lines of the interrupted print.
    TextLabel *lossLines[] = {&textLossFile, &textLossProgress, &textLossTime, &textLossHeight};
    // Index i ties a label to its height here, so both tables must keep the order of lossLines.
    // The boxes are 40 high but about 32 apart and so overlap; the text is aligned to the top,
    // which keeps the lines apart.
    static const int lossYPortrait[] = {111, 143, 175, 206};
    static const int lossYDefault[] = {143, 175, 207, 238};
    for (int i = 0; i < 4; ++i) {
        if (portrait)
            lossLines[i]->setData(172, lossYPortrait[i], 680, 40, Qt::white, &tab1_numberFont, ALIGN_TOP_CENTER,
                                  QString());
        else
            lossLines[i]->setData(38, lossYDefault[i], 524, 40, Qt::white, &tab1_numberFont, ALIGN_TOP_CENTER,
                                  QString());
        lossLines[i]->setTextPressedColor(Qt::white);
    }

    // 3. The general message box.
    messageBox.init(panelFont, BOX_BUTTON_W);
    if (!portrait)
        messageBox.setData(9, 459, W - 18, 177, W, H);
    else if (globalLanguage == LANG_FRENCH)
        messageBox.setData(64, 247, W - 128, 177, W, H);
    else
        messageBox.setData(128, 247, W - 256, 177, W, H);
    messageBox.setTextInfo(&tab1_numberFont, Qt::white);
    messageBox.setDetailTextInfo(&tab1_textFont, Qt::white);
    // Must stay after the two calls above, because it replaces both fonts for Japanese in the
    // default build; portrait keeps them.
    if (!portrait && globalLanguage == LANG_JAPANESE) {
        messageBox.setTextInfo(&tab3_unitFont, Qt::white);
        messageBox.setDetailTextInfo(&tab4_filenameFont, Qt::white);
    }
    messageBox.setButtonText(tr("OK"));
    messageBox.setVisible(false);

    // 4. The wait animation's frames.
    waitLoadAnim.setImageList(&imgLoading40List);

    // 5. The serial retry panel.
    serialRetryPanel.init(panelFont, globalLanguage == LANG_SPANISH ? BOX_BUTTON_W_SPANISH : BOX_BUTTON_W);
    if (portrait)
        serialRetryPanel.setData(128, 247, W - 256, 177, W, H);
    else
        serialRetryPanel.setData(9, 459, W - 18, 177, W, H);
    serialRetryPanel.setText(tr("Please check hardware and retry."), QString());
    // Portrait keeps this font for all languages; the default build swaps it for Japanese and for
    // Spanish before it is handed over below.
    QFont *retryFont = &tab1_numberFont;
    if (!portrait && globalLanguage == LANG_JAPANESE)
        retryFont = &tab3_unitFont;
    else if (!portrait && globalLanguage == LANG_SPANISH)
        retryFont = &text16Font;
    serialRetryPanel.setTextInfo(retryFont, Qt::white);
    serialRetryPanel.setDetailTextInfo(&tab1_textFont, Qt::white);
    serialRetryPanel.setButtonText(tr("Retry"));
    serialRetryPanel.setVisible(false);

    // 6. The board-error panel at its tallest; each paint places it again.
    const int top = (H - BOARD_ERROR_BOX_H) / 2;
    // top, from the line above, centres the box in its tallest form: with H 600 it is (600 - 277)
    // / 2 = 161. x is the side margin and twice that is taken off W, so the labels stay centred.
    const int x = portrait ? 47 : 19;
    const int w = portrait ? W - 94 : W - 38;
    // Offsets from top are 25 for the title, 75 for the information, 125 for the detail and 195
    // for the button. The button ends at 257, which leaves 20 pixels to the lower edge at 277. The
    // label boxes overlap, so their text relies on top alignment.
    labelBoardError.setData(x, top + 25, w, 60, Qt::white, &text17Font_underline, ALIGN_TOP_CENTER, QString());
    labelBoardErrInfo.setData(x, top + 75, w, 107, Qt::white, &tab3_unitFont, ALIGN_TOP_CENTER, QString());
    labelBoardErrDetail.setData(x, top + 125, w, 107, Qt::white, &tab1_textFont, ALIGN_TOP_CENTER, QString());
    labelBoardError.setTextPressedColor(palette::LINK_PRESSED);
    labelBoardError.setText(tr("Board error!"));
    labelBoardErrInfo.setText(tr("Please check hardware and restart."));
    labelBoardErrDetail.setTextDotted(false);
    textButton(buttonBoardError, &tab1_numberFont, tr("Restart"), (W - 170) / 2, top + 195, 170, 62);
}

// Sets up the lock screen's pictures and the create-password form. The form's parts depend on each
// other's places: the eye boxes lie over the field's right end, and the buttons stand between the
// field and the keyboard.
void PaintWidget::initScreenSaverTab(int width, int height)
{
    const int H = height;
    Q_UNUSED(width);
    const bool portrait = screenBuild == UiBuild::Portrait;

    // 1. The pictures (the title icons are the frame's).
    if (portrait) {
        imgBuildPlate.setData(selectDefaultName(QStringLiteral(":/1/build-plate")), 515, 376);
        screenLogoIcon.setData(QStringLiteral(":/main/screen-logo"), 612, 172);
    } else {
        imgBuildPlate.setData(selectDefaultName(QStringLiteral(":/1/build-plate")), 37, 787);
        screenLogoIcon.setData(QStringLiteral(":/main/screen-logo"), 174, 593);
    }

    // 2-3. OK, Cancel and the caption.
    if (portrait) {
        textButton(buttonChangeScreenLockPassOK, &tab1_numberFont, tr("OK"), 341, 267, 159, 62);
        textButton(buttonChangeScreenLockPassCancel, &tab1_numberFont, tr("Cancel"), 524, 267, 159, 62);
        textScreenLockPasswordName.setData(340, 122, 340, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT,
                                           tr("Create Password"));
    } else {
        textButton(buttonChangeScreenLockPassOK, &tab1_numberFont, tr("OK"), 123, 382, 159, 62);
        textButton(buttonChangeScreenLockPassCancel, &tab1_numberFont, tr("Cancel"), 322, 382, 159, 62);
        textScreenLockPasswordName.setData(123, 238, 350, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT,
                                           tr("Create Password"));
    }
    textScreenLockPasswordName.setTextPressedColor(Qt::white);

    // 4. The password field: masked and focused.
    if (portrait)
        editScreenLockPassword.setData(335, 170, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    else
        editScreenLockPassword.setData(123, 284, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    editScreenLockPassword.setBackgroundImage(selectDefaultName(QStringLiteral(":/setting/password-edit")));
    editScreenLockPassword.setTextOffset(24, 0);
    // The field starts masked and the eye boxes below start unchecked. Here unchecked goes with
    // masked, so changing one start state means changing the other.
    editScreenLockPassword.setSecure(true);
    editScreenLockPassword.setFocusColor(palette::ENTRY_FOCUS);
    // Text starts 24 pixels into the field and may take 260, so it stops at 284. The eye box
    // begins at 626 - 335 = 291 in portrait and at 293 in the default build, so the two stay clear
    // of each other.
    editScreenLockPassword.setMaximumViewTextWidth(260);
    editScreenLockPassword.setCursorMargin(10, 27);
    editScreenLockPassword.setFocused(true);

    // 5. The two eye boxes at one place.
    const QPoint eye = portrait ? QPoint(626, 181) : QPoint(416, 295);
    // Both boxes get the same place and pictures, so they cover each other exactly and just one of
    // them can be in use at a time.
    for (CheckBox *box : {&checkScreenLockPasswordEditSecure, &checkScreenLockPasswordInputSecure}) {
        box->setData(eye.x(), eye.y(), 40, 40);
        box->setImage(selectDefaultName(QStringLiteral(":/setting/password-secure-inactive")),
                      selectDefaultName(QStringLiteral(":/setting/password-secure-active")));
        // The hot spot reaches 5 pixels to the left and 20 to the right of the picture, with no
        // extra height: in portrait 621 to 686, still inside the field, which ends at 691.
        box->setHotSpot(eye.x() - 5, eye.y(), 40 + 25, 40);
        box->setChecked(false);
    }

    // 6. The keyboard from its top edge to the canvas bottom; a typed
    // password never holds a double quote or a backslash.
    const int boardTop = portrait ? 334 : 686;
    screenLockPasswordBoard.init(&numberKeyboardFont);
    screenLockPasswordBoard.setData(0, boardTop, width, H - boardTop);
    screenLockPasswordBoard.setEnabled(QLatin1Char('"'), false);
    screenLockPasswordBoard.setEnabled(QLatin1Char('\\'), false);

    // 7. The error box's button and text.
    if (portrait)
        textButton(buttonScreenLockPassInputErrorClose, &tab1_numberFont, tr("Dismiss"), 432, 350, 170, 62);
    else
        textButton(buttonScreenLockPassInputErrorClose, &tab1_numberFont, tr("Dismiss"), 221, 560, 170, 62);
    screenLockPassErrorStr = tr("Password is too short");
}

// The order of steps counts here: the buttons get their rectangles first, then the paging hot
// spots and the text boxes of Close and Export are worked out from those rectangles. The lists of
// row labels and export arrows are cleared before they are filled, so that a second run does not
// double them.
void PaintWidget::initLogPanel(int width, int height)
{
    const int W = width;
    const int H = height;
    const bool portrait = screenBuild == UiBuild::Portrait;

    // 1-2. Paging, Close and Export.
    struct Place
    {
        ImageButton *button;
        QRect portrait, other;
    };
    const Place places[] = {
        {&buttonSerialLogPageFirst, {196, 533, 29, 43}, {74, 947, 29, 43}},
        {&buttonSerialLogPagePrev, {350, 533, 25, 43}, {178, 947, 25, 43}},
        {&buttonSerialLogPageNext, {650, 533, 25, 43}, {398, 947, 25, 43}},
        {&buttonSerialLogPageLast, {800, 533, 29, 43}, {498, 947, 29, 43}},
        {&buttonSerialLogClose, {917, 34, 100, 25}, {493, 44, 100, 25}},
        {&buttonSerialLogExport, {776, 34, 109, 25}, {352, 44, 109, 25}},
    };
    for (const Place &p : places) {
        QRect r = portrait ? p.portrait : p.other;
        // Long languages widen both buttons by 20. Close grows to the left and keeps its right
        // edge; Export moves 40, 20 for its own growth and 20 to make way for Close. In portrait
        // Close then starts at 897 and Export ends at 736 + 129 = 865, so the gap stays 32 pixels
        // as before.
        if (isLongLanguage() && p.button == &buttonSerialLogClose)
            r = QRect(r.x() - 20, r.y(), r.width() + 20, r.height());
        else if (isLongLanguage() && p.button == &buttonSerialLogExport)
            r = QRect(r.x() - 40, r.y(), r.width() + 20, r.height());
        p.button->setData(r.x(), r.y(), r.width(), r.height());
    }
    struct PageImages
    {
        ImageButton *button;
        const char *inactive, *active;
    };
    const PageImages paging[] = {
        {&buttonSerialLogPageFirst, ":/setting/log-page-first-inactive", ":/setting/log-page-first-active"},
        {&buttonSerialLogPagePrev, ":/setting/log-page-prev-inactive", ":/setting/log-page-prev-active"},
        {&buttonSerialLogPageNext, ":/setting/log-page-next-inactive", ":/setting/log-page-next-active"},
        {&buttonSerialLogPageLast, ":/setting/log-page-last-inactive", ":/setting/log-page-last-active"},
    };
    for (const PageImages &p : paging) {
        ImageButton &b = *p.button;
        b.setImage(selectDefaultName(QString::fromLatin1(p.inactive)), selectDefaultName(QString::fromLatin1(p.active)));
        const QRect r = b.getRect();
        b.setHotSpot(r.x() - 20, r.y() - 30, r.width() + 40, r.height() + 60);
    }

    // 3. Close and Export: picture, text to the right of it. A line of
    // text16Font is higher than the 25-pixel picture, so the button's text
    // box reaches LOG_CAPTION_GROW above and below it (the letters' tails
    // would be cut), with the picture and the hot spot where they were.
    const int captionX = globalLanguage == LANG_RUSSIAN ? 15 : 10;
    // Reads the rectangle set by the loop over places, so it must run after that loop, and once
    // for a button: a second call would make the button another 6 pixels higher.
    auto logButton = [&](ImageButton &b, const QString &inactive, const QString &active, const QString &caption) {
        b.setImage(selectDefaultName(inactive), selectDefaultName(active));
        b.setText(caption);
        b.setTextInfo(palette::LOG_BUTTON_TEXT, &text16Font, ALIGN_CENTER);
        const QRect r = b.getRect();
        // Close in portrait goes from y 34, height 25, to y 31, height 31, and the image offset of
        // 3 puts the picture back at 34. The hot spot uses r, read before this call, and so does
        // not grow with the text box.
        b.setData(r.x(), r.y() - LOG_CAPTION_GROW, r.width(), r.height() + 2 * LOG_CAPTION_GROW);
        b.setImageOffset(0, LOG_CAPTION_GROW);
        b.setTextOffset(captionX, 0);
        b.setHotSpot(r.x() - 15, r.y() - 15, r.width() + 30, r.height() + 30);
    };
    logButton(buttonSerialLogClose, QStringLiteral(":/setting/log-close-inactive"),
              QStringLiteral(":/setting/log-close-active"), tr("Close"));
    logButton(buttonSerialLogExport, QStringLiteral(":/setting/log-export-inactive"),
              QStringLiteral(":/setting/log-export-active"), tr("Export"));

    // 4. One label a row of a page.
    labelSerialLogItem.clear();
    // The last row must end above the paging buttons. Portrait row 3 starts at 160 + 91 * 3 = 433
    // and ends at 473, with paging at 533; default row 7 ends at 190 + 637 + 40 = 867, with paging
    // at 947.
    const int rows = portrait ? 4 : 8;
    for (int i = 0; i < rows; ++i) {
        TextLabel label;
        if (portrait)
            label.setData(61, 160 + LOG_ROW_PITCH * i, W - 111, LOG_ROW_H, Qt::white, &text15Font, ALIGN_TOP_LEFT,
                          QString());
        else
            label.setData(54, 190 + LOG_ROW_PITCH * i, W - 104, LOG_ROW_H, Qt::white, &text15Font, ALIGN_TOP_LEFT,
                          QString());
        labelSerialLogItem.append(label);
    }

    // 5. The two storage icons.
    if (portrait) {
        // The icons are one export row apart, 79 pixels here and 87 in the default build, the same
        // pitch as the entry arrows below.
        labelExportUSB.setData(selectDefaultName(QStringLiteral(":/setting/export-path-usb")), 92, 173);
        labelExportSD.setData(selectDefaultName(QStringLiteral(":/setting/export-path-sd")), 87, 252);
    } else {
        labelExportUSB.setData(selectDefaultName(QStringLiteral(":/setting/export-path-usb")), 76, 189);
        labelExportSD.setData(selectDefaultName(QStringLiteral(":/setting/export-path-sd")), 71, 276);
    }

    // 6. The entry arrows of the export rows.
    buttonExportEnterList.clear();
    const int rowH = portrait ? 68 : 76;
    for (int i = 0; i < EXPORT_ROWS; ++i) {
        ImageButton b;
        const int bx = portrait ? 926 : 517;
        const int by = portrait ? 181 + 79 * i : 197 + 87 * i;
        b.setData(bx, by, 10, 16);
        b.setImage(selectDefaultName(QStringLiteral(":/setting/setting-about-inactive")),
                   selectDefaultName(QStringLiteral(":/setting/setting-about-active")));
        // The arrow is 16 high, so (rowH - 16) / 2 centres the hot spot on it. In portrait that is
        // 26: row 0 can be touched from 181 - 26 = 155 to 223, and row 1 starts at 234, which
        // leaves 11 pixels that belong to neither.
        b.setHotSpot(bx - 70, by - (rowH - 16) / 2, 125, rowH);
        buttonExportEnterList.append(b);
    }

    // 7-8. Export, Cancel, Back and the paging arrows.
    if (portrait) {
        textButton(buttonSerialLogExportOK, &tab1_numberFont, tr("Export"), W / 2 - 268, 494, 224, 79);
        textButton(buttonSerialLogExportCancel, &tab1_numberFont, tr("Cancel"), W / 2 + 44, 494, 224, 79);
    } else {
        textButton(buttonSerialLogExportOK, &tab1_numberFont, tr("Export"), W / 2 - 238, 863, 224, 79);
        textButton(buttonSerialLogExportCancel, &tab1_numberFont, tr("Cancel"), W / 2 + 14, 863, 224, 79);
    }
    const int backY = portrait ? 83 : 87;
    // The place and pictures repeat by hand those of SettingsArea::backButton, so a change there
    // has to be made here too. The hot spot reaches 15 pixels past the button on each side.
    buttonSerialLogExportBack.setData(20, backY, 60, 58);
    buttonSerialLogExportBack.setHotSpot(20 - 15, backY - 15, 60 + 30, 58 + 30);
    buttonSerialLogExportBack.setImage(selectDefaultName(QStringLiteral(":/4/addtask-back-inactive")),
                                       selectDefaultName(QStringLiteral(":/4/addtask-back-active")));
    if (portrait) {
        buttonSerialLogExportPrev.setData(W / 2 - 153, 401, 40, 55);
        buttonSerialLogExportNext.setData(W / 2 + 113, 401, 40, 55);
    } else {
        buttonSerialLogExportPrev.setData(W / 2 - 100, 738, 40, 55);
        buttonSerialLogExportNext.setData(W / 2 + 60, 738, 40, 55);
    }
    buttonSerialLogExportNext.setImage(selectDefaultName(QStringLiteral(":/4/file_next_inactive")),
                                       selectDefaultName(QStringLiteral(":/4/file_next_active")));
    buttonSerialLogExportPrev.setImage(selectDefaultName(QStringLiteral(":/4/file_prev_inactive")),
                                       selectDefaultName(QStringLiteral(":/4/file_prev_active")));

    // 9. The export's result box.
    serialLogExportMessageBox.init(portrait ? &tab1_numberFont : &tab3_unitFont, BOX_BUTTON_W);
    if (portrait)
        serialLogExportMessageBox.setData(128, 247, W - 256, 177, W, H);
    else
        serialLogExportMessageBox.setData(9, 459, W - 18, 177, W, H);
    serialLogExportMessageBox.setTextInfo(&tab1_numberFont, Qt::white);
    serialLogExportMessageBox.setDetailTextInfo(&tab1_textFont, Qt::white);
    serialLogExportMessageBox.setButtonText(tr("OK"));
    serialLogExportMessageBox.setVisible(false);
}

void PaintWidget::initTestTab(int width, int height)
{
    const int W = width;
    const int H = height;

    // 1. The touch-test grid, row by row.
    buttonTouchTestList.clear();
    // As many whole cells as fit, with the pixels left over shared out as gaps. A width of 1024
    // gives 14 columns and 44 left over, so gx is 3 and the last cell ends at 3 + 13 * 73 + 70 =
    // 1022; the 2 pixels that do not divide stay at the right.
    const int cols = W / TOUCH_CELL;
    const int rows = H / TOUCH_CELL;
    // A canvas smaller than one cell gives no columns or rows; the test avoids a division by zero,
    // and the loops then add no cell.
    const int gx = cols > 0 ? (W - TOUCH_CELL * cols) / cols : 0;
    const int gy = rows > 0 ? (H - TOUCH_CELL * rows) / rows : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            CheckBox cell;
            const int x = gx + c * (gx + TOUCH_CELL);
            const int y = gy + r * (gy + TOUCH_CELL);
            cell.setData(x, y, TOUCH_CELL, TOUCH_CELL);
            // The hot spot is the cell itself, so a touch in a gap between cells hits none of
            // them.
            cell.setHotSpot(x, y, TOUCH_CELL, TOUCH_CELL);
            buttonTouchTestList.append(cell);
        }
    }

    // 2. The six test buttons.
    struct Test
    {
        ImageButton *button;
        QString caption;
    };
    const Test tests[] = {
        {&buttonScreenColorTest, tr("Color Test")}, {&buttonScreenTouchTest, tr("Touch Test")},
        {&buttonWifiTest, tr("WiFi Test")},         {&buttonEthernetTest, tr("Ethernet Test")},
        {&buttonUSBTest, tr("USB Test")},           {&buttonSDTest, tr("SD Card Test")},
    };
    for (int i = 0; i < 6; ++i) {
        int x, y;
        if (screenBuild == UiBuild::Portrait) {
            // Three columns and two rows: i = 4 gives x 150 + 250 * 1 = 400 and y 360. A button is
            // 204 wide, so 46 pixels stay free between columns.
            x = 150 + 250 * (i % 3);
            y = i < 3 ? 240 : 360;
        } else {
            x = W / 2 - 50;
            y = 140 + 120 * i;
        }
        textButton(*tests[i].button, &tab1_numberFont, tests[i].caption, x, y, 204, 79);
    }
}

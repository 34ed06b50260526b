// Settings pages: the shared elements of every settings page, About, date
// and time, time zone, the settings list, the Machine page with its name
// panel and restart question, the Language page, and the Wi-Fi connect
// error of every settings page. The frame (paintwidget-draw.cpp) picks the
// page.

#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"
#include "types.h"

#include <QPainter>

using namespace pagekit;

namespace {

// The restart question's dim layer.
constexpr int RESTART_DIM_ALPHA = 242;

// Page count of n entries at perPage a page, rounded up.
int pageCount(int n, int perPage)
{
    // Adding perPage - 1 before the division rounds up: 23 entries at 10 a page give 32 / 10 = 3.
    // No entries give 0 pages, and a perPage of 0 or less gives 0 instead of a division by zero.
    return perPage > 0 ? (n + perPage - 1) / perPage : 0;
}

// Language rows: 64 high.
constexpr int LANGUAGE_ROW_H = 64;

} // namespace

// ---- Shared elements ----

QRect PaintWidget::SettingsArea::titleBarRect(const PaintWidget &s, int w)
{
    // The bar is 58 high, so it ends at 141 in the portrait build and at 145 otherwise. The pages
    // write the rows below it as plain numbers at or near these values, so a change here has to be
    // carried into them.
    return QRect(0, portrait(s) ? 83 : 87, w, 58);
}

// Paints the band without its text. The pages call this first and title() later, so that the back
// button and the text land on top of the band.
void PaintWidget::SettingsArea::titleBar(PaintWidget &s, int w, QPainter &p)
{
    fillRect(p, titleBarRect(s, w), palette::TITLE_BAR);
}

// Centres the text in the rectangle that titleBar() fills, so both calls need the same w or the
// text leaves the middle of the band.
void PaintWidget::SettingsArea::title(PaintWidget &s, int w, QPainter &p, const QString &str)
{
    drawText(p, titleBarRect(s, w), ALIGN_CENTER, str, Qt::white, s.tab3_unitFont);
}

// The callers set this pen between save() and restore(), so it does not carry over into whatever
// is drawn next.
QPen PaintWidget::SettingsArea::separatorPen()
{
    return QPen(QBrush(palette::SEPARATOR), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The default text areas in errorBox() are written for these two boxes, so moving a box means
// moving its text area as well.
QRect PaintWidget::SettingsArea::boxRect(const PaintWidget &s)
{
    return portrait(s) ? QRect(128, 247, 767, 177) : QRect(9, 459, 583, 177);
}

// Dims the page before it fills the box, which keeps the box itself at full brightness. The close
// button is left to the caller, who has to draw it after this call or the box would cover it.
void PaintWidget::SettingsArea::errorBox(PaintWidget &s, int w, int h, QPainter &p, const QString &message,
                                         QRect textRect)
{
    dim(w, h, p);
    fillRect(p, boxRect(s), palette::BOX);
    // A null rectangle stands for the default area: the upper 107 of the box's 177 rows, which
    // leaves 70 free below the text. Outside the portrait build it is also inset by 30 on both
    // sides: 9 + 30 = 39 and 583 - 60 = 523.
    if (textRect.isNull())
        textRect = portrait(s) ? QRect(128, 247, 767, 107) : QRect(39, 459, 523, 107);
    drawText(p, textRect, ALIGN_CENTER | Qt::TextWordWrap, message, Qt::white, s.tab1_numberFont);
}

// The lock screen paints its password entry through this method too, so a change here shows in
// both places. The drawing order is the stacking order: dim layer, panel, fields and buttons,
// keyboard, eye, and the error on top.
void PaintWidget::SettingsArea::drawPasswordPanel(PaintWidget &s, int w, int h, QPainter &p, const TextEntry &entry,
                                                  TextLabel &name, const QString &error)
{
    dim(w, h, p);
    fillRect(p, portrait(s) ? QRect(317, 107, 390, 249) : QRect(105, 222, 390, 249), palette::BOARD_BAND);
    name.draw(p);
    entry.secret.draw(p);
    entry.cancel.draw(p, QPoint(0, 0), false);
    entry.ok.draw(p, QPoint(0, 0), false);
    if (entry.keyboard.isVisible())
        entry.keyboard.draw(p);
    entry.eye.draw(p, QPoint(0, 0));
    // The error comes last because errorBox() dims once more, and this second layer has to cover
    // the panel and the keyboard. The close button follows the box so that it stays visible on it.
    if (entry.errorShown) {
        errorBox(s, w, h, p, error);
        entry.errorClose.draw(p, QPoint(0, 0), false);
    }
}

// ---- About, date and time ----

void PaintWidget::drawSettingAboutPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    const int top = portrait ? 83 : 87;
    // The panel reaches from the top of the title bar's place down to the page's end, since this
    // page has no title bar of its own.
    fillRect(painter, QRect(0, top, w, h - top), palette::PANEL);
    imgAboutText.draw(painter);
    const QFont &font = (!portrait && globalLanguage == LANG_SPANISH) ? tab1_textFont : tab3_unitFont;
    const int bottom = imgAboutText.getPos().y() + imgAboutText.getSize().height();
    // The address is a setting; without one the line only invites feedback.
    const QString address = globalCfg.supportAddress.trimmed();
    // The address was trimmed above, so one made of blanks counts as none and gives the shorter
    // sentence instead of a gap before the full stop.
    const QString feedback = address.isEmpty() ? tr("We welcome your feedback.")
                                               : tr("We welcome your feedback at %1.").arg(address);
    drawText(painter, QRect(0, bottom + 50, w, 100), ALIGN_TOP_CENTER, feedback, palette::ABOUT_TEXT, font);
    // The sign is joined between two separately translated parts, so translators do not have to
    // carry it in their text.
    const QString rights = tr("Copyright") + QStringLiteral(" \u00A9 ") +
                           tr("2024 Kelvo3D. All rights reserved.");
    drawText(painter, QRect(0, bottom + 90, w, 100), ALIGN_TOP_CENTER, rights, palette::ABOUT_TEXT, font);
    // Drawn after the panel, which would otherwise paint over it.
    buttonAboutClose.draw(painter, QPoint(0, 0), false);
}

void PaintWidget::drawSettingDateTimePage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    SettingsArea::titleBar(*this, w, painter);
    // The pressed state of the two row buttons picks the active or inactive image. The images go
    // first and the buttons over them.
    buttonDateTimeBack.draw(painter, QPoint(0, 0), false);
    (buttonTimeZoneSetting.isPressed() ? timeZoneActiveImg : timeZoneInactiveImg).draw(painter);
    (buttonTimeSetting.isPressed() ? timeActiveImg : timeInactiveImg).draw(painter);
    buttonTimeZoneSetting.draw(painter, QPoint(0, 0), false);
    buttonTimeSetting.draw(painter, QPoint(0, 0), false);
    SettingsArea::title(*this, w, painter, tr("Date & Time"));
    // The title bar sits 4 lower outside the portrait build (87 against 83), and this offset moves
    // the rows and the note along with it: 141 + 4 = 145, the lower edge of that bar.
    const int dy = portrait ? 0 : 4;
    const int labelLeft = portrait ? 74 : 61;
    // The values are right-aligned in a width of 400, so their right edge is 508 + 400 = 908 in
    // the portrait build and 128 + 400 = 528 otherwise. Long values grow to the left, towards the
    // label.
    const int valueLeft = portrait ? 508 : 128;
    drawText(painter, QRect(labelLeft, 141 + dy, 200, 92), ALIGN_LEFT, tr("Time Zone"), Qt::white, tab1_textFont);
    drawText(painter, QRect(labelLeft, 234 + dy, 200, 92), ALIGN_LEFT, tr("Date & Time"), Qt::white, tab1_textFont);
    drawText(painter, QRect(valueLeft, 141 + dy, 400, 92), ALIGN_RIGHT, globalCfg.timeZoneShowStr, palette::VALUE,
             tab1_textFont);
    // The date pattern goes through tr(), so a translation can change the order of day, month and
    // year. The time setter's preview uses the same pattern.
    drawText(painter, QRect(valueLeft, 234 + dy, 400, 92), ALIGN_RIGHT,
             currentReadyTime.toString(tr("MMM d yyyy hh:mm")), palette::VALUE, tab1_textFont);
    QString note;
    // The note fits one line in the portrait build and in Simplified Chinese; otherwise it is
    // split by a line break. The full sentence and its two halves are separate translation
    // entries, so a change of wording has to be made in all three.
    if (portrait || globalLanguage == LANG_SIMPLIFIEDCHINESE)
        note = tr("Note: changing the time zone setting will take effect after restart.");
    else
        note = tr("Note: changing the time zone setting") + QLatin1Char('\n') +
               tr("will take effect after restart.");
    drawText(painter, QRect(0, 377 + dy, w, 92), ALIGN_TOP_CENTER, note, palette::NOTE, tab1_textFont);
    // The lines lie at the row ends: the first portrait row covers 141 to 232, the line is at 234,
    // and the second row of 92 ends at the line at 326.
    painter.save();
    painter.setPen(SettingsArea::separatorPen());
    if (portrait) {
        painter.drawLine(54, 234, 969, 234);
        painter.drawLine(54, 326, 969, 326);
    } else {
        painter.drawLine(0, 237, w, 237);
        painter.drawLine(0, 329, w, 329);
    }
    painter.restore();
}

void PaintWidget::drawSettingTimePage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    SettingsArea::titleBar(*this, w, painter);
    if (portrait) {
        fillRect(painter, QRect(50, 203, 458, 159), palette::PANEL);
        fillRect(painter, QRect(517, 203, 459, 159), palette::PANEL);
    } else {
        fillRect(painter, QRect(71, 195, 458, 159), palette::PANEL);
        fillRect(painter, QRect(71, 414, 458, 159), palette::PANEL);
    }
    // The boxes stand in the order year, month, day, hour, minute. The values array below uses the
    // same order and both loops run to 5, so a box added or moved here needs the same change
    // there.
    static const QRect boxesPortrait[] = {{85, 256, 118, 53},  {220, 256, 118, 53}, {355, 256, 118, 53},
                                          {620, 256, 118, 53}, {755, 256, 118, 53}};
    static const QRect boxesDefault[] = {{106, 248, 118, 53}, {242, 248, 118, 53}, {376, 248, 118, 53},
                                         {174, 467, 118, 53}, {309, 467, 118, 53}};
    const QRect *boxes = portrait ? boxesPortrait : boxesDefault;
    for (int i = 0; i < 5; ++i)
        fillRect(painter, boxes[i], palette::PANEL_RAISED);
    buttonTimeBack.draw(painter, QPoint(0, 0), false);
    SettingsArea::title(*this, w, painter, tr("Date & Time"));
    // The page shows tempChangeTime, not the running clock. Boxes and preview read the same value,
    // so they agree with each other during an edit.
    const QDate date = tempChangeTime.date();
    const QTime time = tempChangeTime.time();
    // The year is printed as it is, while the other four are padded with zeros to two digits:
    // month 3 becomes "03" and minute 0 becomes "00".
    const QString values[] = {
        QStringLiteral("%1").arg(date.year()),
        QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')),
    };
    for (int i = 0; i < 5; ++i)
        drawText(painter, boxes[i], ALIGN_CENTER, values[i], Qt::white, tab3_unitFont);
    const QColor label = portrait ? palette::PANEL_RAISED : palette::SETTER_LABEL;
    drawText(painter, portrait ? QRect(55, 207, 150, 50) : QRect(76, 200, 150, 50), ALIGN_TOP_LEFT, tr("Date"), label,
             tab3_unitFont);
    drawText(painter, portrait ? QRect(522, 207, 150, 50) : QRect(76, 418, 150, 50), ALIGN_TOP_LEFT, tr("Time"), label,
             tab3_unitFont);
    // The preview spells out the five boxes as one date, so the user sees the result before
    // pressing OK.
    drawText(painter, QRect(0, portrait ? 402 : 644, w, 50), ALIGN_TOP_CENTER,
             tempChangeTime.toString(tr("MMM d yyyy hh:mm")), palette::SETTER_PREVIEW, tab3_unitFont);
    for (ImageButton *b : buttonDateList)
        b->draw(painter, QPoint(0, 0), false);
    buttonDateOK.draw(painter, QPoint(0, 0), false);
}

void PaintWidget::drawSettingTimeZonePage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    SettingsArea::titleBar(*this, w, painter);
    buttonTimeZoneBack.draw(painter, QPoint(0, 0), false);
    fillRect(painter, QRect(0, portrait ? 141 : 145, w, 56), palette::PANEL);
    timeZoneEdit.draw(painter);
    timeZoneSearchImg.draw(painter);
    timeZoneSearchClear.draw(painter, QPoint(0, 0), false);
    SettingsArea::title(*this, w, painter, tr("Time Zone"));

    // The row count comes from pageSizes(), not from the number of row buttons, which is why the
    // drawing loop further down checks against both.
    const int perPage = pageSizes().timeZoneRows;
    const int n = int(timeZoneSearchResult.size());
    const int page = timeZoneSearchPageIndex;
    // The last page can be short: 23 results at 10 a page leave 23 - 20 = 3 rows on page index 2.
    // An empty result gives 0, and a page index past the end gives a negative count; in both cases
    // the loops below do not run.
    const int rows = std::min(n - page * perPage, perPage);
    const int y0 = portrait ? 263 : 267;
    painter.save();
    painter.setPen(QPen(QBrush(palette::LIST_LINE), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i < rows; ++i)
        painter.drawLine(0, y0 + 67 * i, w, y0 + 67 * i);
    painter.restore();
    // Painting also changes state here: row buttons beyond the last result are hidden. After a new
    // search or a page change their visible flags are out of date until the page has been painted
    // again.
    for (int i = 0; i < timeZoneSearchItems.size(); ++i)
        timeZoneSearchItems[i].setVisible(i < rows);
    for (int i = 0; i < rows && i < timeZoneSearchItems.size(); ++i) {
        // Since i stays below rows, the index stays below n. With 10 rows a page, row 2 of page
        // index 1 reads result 12.
        const TimeZoneItem &entry = timeZoneSearchResult[size_t(page * perPage + i)];
        // The row buttons are reused from page to page, so their text is set at each paint. The
        // arg() call with two strings fills both places in one pass, so a percent sign with a
        // digit in the keyword is not taken for a marker.
        timeZoneSearchItems[i].setText(QStringLiteral("%1, %2").arg(entry.keyword, entry.region));
        timeZoneSearchItems[i].draw(painter, QPoint(0, 0), false);
    }
    const int pages = pageCount(n, perPage);
    // An empty result has no pages and gets no pager, but a single page does show one, unlike on
    // the Language page.
    if (pages > 0) {
        drawPager(painter, portrait ? QRect(384, 513, 255, 42) : QRect(179, 909, 250, 50), page, pages,
                  tab1_showNumFont, buttonTimeZoneSearchNext, buttonTimeZoneSearchPrev);
    }
    // The keyboard is painted last because it has to lie over the list and the pager while the
    // user types.
    if (timeZoneKeyboard.isVisible())
        timeZoneKeyboard.draw(painter);
}

// ---- Settings list ----

void PaintWidget::drawSettingListPage(int, int, QPainter &painter)
{
    buttonSettingExit.draw(painter, QPoint(0, 0), false);
    // The panel is filled after the exit button and before the list. Any part of the button inside
    // the content area would be covered, while the list stays on top.
    fillRect(painter, SettingsArea::contentRect(*this), palette::PANEL);
    listSettings.draw(painter);
    // The factory test page of the factory-mode row.
    if (SettingsArea::factoryPageShown(*this)) {
        // These buttons follow the list so that they lie over it.
        for (ImageButton *b : SettingsArea::factoryButtons(*this))
            b->draw(painter, QPoint(0, 0), false);
    }
}

// ---- Machine page ----

QFont &PaintWidget::SettingsArea::machineFont(PaintWidget &s)
{
    // Russian and Spanish get another font for the labels and values of the Machine page. The
    // language is read at each call, so a switch shows at the next paint. The result refers to a
    // member of s and must not outlive it.
    return (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH) ? s.tab1_showNumSmallFont
                                                                             : s.tab1_textFont;
}

void PaintWidget::drawSettingMachinePage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    painter.save();
    painter.setPen(SettingsArea::separatorPen());
    if (portrait) {
        // The counts given to drawLines() (4, 3 and 10) are typed by hand and have to match the
        // arrays. A count larger than its array would read past the end.
        static const QLine lines[] = {{127, 249, 453, 249}, {127, 300, 453, 300}, {127, 350, 453, 350},
                                      {127, 400, 453, 400}};
        static const QLine right[] = {{571, 249, 897, 249}, {571, 300, 897, 300}, {571, 350, 897, 350}};
        painter.drawLines(lines, 4);
        painter.drawLines(right, 3);
    } else {
        static const QLine lines[] = {{194, 209, 520, 209}, {194, 277, 520, 277}, {194, 343, 520, 343},
                                      {194, 410, 520, 410}, {194, 478, 520, 478}, {194, 545, 520, 545},
                                      {194, 612, 520, 612}, {194, 679, 520, 679}, {194, 746, 520, 746},
                                      {194, 813, 520, 813}};
        painter.drawLines(lines, 10);
    }
    painter.restore();

    const QFont &font = SettingsArea::machineFont(*this);
    // A row carries its rectangles for both layouts, so one table serves the two-column portrait
    // page and the single column. Rows without a value leave the value and its rectangles empty.
    struct Row {
        QString label;
        QRect labelPortrait, labelDefault;
        QString value;
        QRect valuePortrait, valueDefault;
    };
    // The same string decides two things: when it is empty the row reads "Not available", and the
    // update button further down is not drawn.
    const QString update = updateVersionStr.isEmpty() ? tr("Not available") : updateVersionStr;
    // The table is built anew at each paint, so the labels follow the language and the values
    // their current state. Label and value rectangles overlap (127 to 377 against 145 to 454 in
    // the left portrait column), so a long value can run into its label.
    const Row rows[] = {
        {tr("Machine Name"), {127, 199, 250, 50}, {194, 209, 250, 67}, QString(), {}, {}},
        {tr("Model"), {127, 249, 250, 50}, {194, 277, 250, 67}, getMachineTypeString(globalCfg.printerType),
         {145, 249, 309, 50}, {194, 277, 326, 67}},
        {tr("Serial Number"), {127, 300, 250, 50}, {194, 343, 250, 67}, globalCfg.printerSerialNo,
         {145, 300, 309, 50}, {194, 343, 326, 67}},
        {tr("Version"), {127, 350, 250, 50}, {194, 410, 250, 67}, QString::fromLatin1(KWQ_UI_VERSION),
         {145, 350, 309, 50}, {194, 410, 326, 67}},
        {tr("Update"), {127, 400, 250, 50}, {194, 478, 250, 67}, update, {145, 400, 309, 50},
         {194, 480, 326, 67}},
        {tr("Firmware Version"), {571, 199, 250, 50}, {194, 545, 250, 67}, firmwareVersionString,
         {589, 199, 309, 50}, {194, 546, 326, 67}},
        {tr("Storage Available"), {571, 249, 250, 50}, {194, 612, 250, 67},
         getStorageString(storageAvailableInKBytes), {589, 249, 309, 50}, {194, 613, 326, 67}},
        {tr("Restart"), {571, 299, 250, 50}, {194, 679, 250, 67}, QString(), {}, {}},
        {tr("More Settings"), {571, 350, 250, 50}, {194, 746, 250, 67}, QString(), {}, {}},
    };
    for (const Row &r : rows) {
        drawText(painter, portrait ? r.labelPortrait : r.labelDefault, ALIGN_LEFT, r.label, Qt::white, font);
        // This skips the rows for machine name, restart and further settings, and likewise a row
        // whose string has not been filled yet.
        if (!r.value.isEmpty())
            drawText(painter, portrait ? r.valuePortrait : r.valueDefault, ALIGN_RIGHT, r.value, palette::VALUE, font);
    }
    buttonMachineName.draw(painter, QPoint(0, 0), false);
    imgMachineNameIndicator.draw(painter);
    buttonSettingMore.draw(painter, QPoint(0, 0), false);
    buttonSettingRestart.draw(painter, QPoint(0, 0), false);
    if (portrait) {
        // The divider stands midway between the columns: the left lines end at 453 and the right
        // ones start at 571, and (453 + 571) / 2 = 512.
        painter.save();
        painter.setPen(SettingsArea::separatorPen());
        painter.drawLine(512, 199, 512, 467);
        painter.restore();
    }
    if (!updateVersionStr.isEmpty())
        buttonCheckUpdate.draw(painter, QPoint(0, 0), false);

    // The question is painted after the rest of the page so that its own dim layer covers rows and
    // buttons alike. Its two buttons follow the layer and stay bright.
    if (showRestartPanel) {
        dim(w, h, painter, RESTART_DIM_ALPHA);
        if (portrait)
            drawText(painter, QRect(0, 209, w, 50), ALIGN_TOP_CENTER, tr("Do you want to restart printer?"), Qt::white,
                     tab1_showNumFont);
        else
            drawText(painter, QRect(0, 379, w, 50), ALIGN_TOP_CENTER, tr("Do you want to restart printer?"), Qt::white,
                     numberKeyboardFont);
        buttonRestartOK.draw(painter, QPoint(0, 0), false);
        buttonRestartCancel.draw(painter, QPoint(0, 0), false);
    }
}

// Lies over a page that has already been painted, since it begins by dimming what is there. The
// portrait build uses a band across the full width, the other a box of 391 by 250.
void PaintWidget::drawMachineNamePanel(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(0, 106, w, 133) : QRect(105, 222, 391, 250), palette::BOARD_BAND);
    if (portrait) {
        // The portrait label has to fit into 220 beside the edit field, hence a font by language.
        // It is right-aligned, so a text that is too wide runs out towards the left edge, not into
        // the field.
        QFont *font = &numberKeyboardFont;
        if (globalLanguage == LANG_FRENCH)
            font = &tab3_unitFont;
        else if (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH)
            font = &tab1_textFont;
        drawText(painter, QRect(0, 106, 220, 134), ALIGN_RIGHT, tr("Machine Name"), Qt::white, *font);
    } else {
        drawText(painter, QRect(123, 239, 390, 50), ALIGN_TOP_LEFT, tr("Machine Name"), Qt::white, numberKeyboardFont);
    }
    machineNameEdit.draw(painter);
    // The keyboard comes after the edit field, and the two buttons after the keyboard, so they
    // stay on top where they overlap.
    if (nameBoard.isVisible())
        nameBoard.draw(painter);
    buttonChangeNameCancel.draw(painter, QPoint(0, 0), false);
    buttonChangeNameOK.draw(painter, QPoint(0, 0), false);
}

// ---- Language ----

void PaintWidget::drawLanguageSelectionPage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    SettingsArea::titleBar(*this, w, painter);
    buttonSettingLanguageBack.draw(painter, QPoint(0, 0), false);

    const int n = languageStrList.size();
    const int k = pageSizes().languages;
    const int page = settingLanguagePageIndex;
    // Held between 0 and k: 14 languages at 12 a page leave 2 on page index 1, and a page index
    // past the end gives 0 instead of a negative count.
    const int shown = qBound(0, n - page * k, k);
    const int pages = SettingsArea::languagePages(*this);
    // The portrait build splits a page into two columns, the first half of the slots on the left.
    // With an odd k the right column takes the extra one.
    const int half = k / 2;

    // Where slot s lies: its row rectangle (x, top, width).
    auto slotRow = [&](int slot) {
        if (!portrait)
            return QRect(0, 144 + LANGUAGE_ROW_H * slot, w, LANGUAGE_ROW_H);
        // With k = 12, slot 7 is in the right column at row 7 - 6 = 1, so its top is 141 + 64 =
        // 205 and its left edge 521.
        const int r = slot < half ? slot : slot - half;
        return QRect(slot < half ? 54 : 521, 141 + LANGUAGE_ROW_H * r, 450, LANGUAGE_ROW_H);
    };

    // A row's line lies at its top + 64, which is the first pixel row of the slot below. The
    // highlight is filled after the lines, so a chosen row paints over the line above it and keeps
    // its own.
    painter.save();
    painter.setPen(QPen(QBrush(palette::LIST_LINE), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int slot = 0; slot < shown; ++slot) {
        const QRect row = slotRow(slot);
        if (portrait)
            painter.drawLine(row.x(), row.y() + LANGUAGE_ROW_H, row.x() + 449, row.y() + LANGUAGE_ROW_H);
        else
            painter.drawLine(0, row.y() + LANGUAGE_ROW_H, w, row.y() + LANGUAGE_ROW_H);
    }
    painter.restore();
    for (int slot = 0; slot < shown; ++slot) {
        // The check boxes belong to the slots of the visible page, not to the languages, so their
        // state has to be set again when the page changes. A slot without a box is simply not
        // highlighted.
        const CheckBox *box = listSlot(settingLanugageCheckList, slot);
        if (box && box->isChecked())
            fillRect(painter, slotRow(slot), palette::LIST_ROW_ACTIVE);
    }

    SettingsArea::title(*this, w, painter, tr("Language"));
    for (int slot = 0; slot < shown; ++slot) {
        const QRect row = slotRow(slot);
        const int x = !portrait ? 75 : slot < half ? 70 : 539;
        // The name may use its row up to the inset it has on the left, so a
        // long translated name is not cut.
        const int inset = x - row.x();
        // The inset is taken off on both sides: 70 - 54 = 16 gives 450 - 32 = 418 in the left
        // column, 539 - 521 = 18 gives 414 in the right one.
        const QRect cell(x, row.y(), row.width() - 2 * inset, LANGUAGE_ROW_H);
        drawText(painter, cell, ALIGN_LEFT, languageStrList.at(page * k + slot), Qt::white, tab3_unitFont);
    }

    // The pager appears from two pages on, so a list that fits one page has neither counter nor
    // arrows.
    if (pages > 1) {
        drawPager(painter, portrait ? QRect(384, 420, 255, 42) : QRect(179, 817, 250, 50), page, pages,
                  tab1_showNumFont, buttonSettingLanguagNext, buttonSettingLanguagPrev);
    }
    buttonSettingLanguagOK.draw(painter, QPoint(0, 0), false);
}

// ---- Branch tail ----

void PaintWidget::drawWifiConnectErrorPanel(int w, int h, QPainter &painter)
{
    // No text rectangle is passed, so errorBox() uses its default area. The close button has to
    // follow, as the box would cover it.
    SettingsArea::errorBox(*this, w, h, painter, wifiErrorStr);
    buttonWifiErrorClose.draw(painter, QPoint(0, 0), false);
}

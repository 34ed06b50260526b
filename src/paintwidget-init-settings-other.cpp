// Settings layout of the Other page and the pages it opens: brightness,
// nozzle count, the language page, Date & Time with the clock setter and
// the time-zone chooser; also the Home tab's value editor and the list's
// information box.

#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

using namespace pagekit;

namespace {

// The longest search text of the time-zone chooser.
constexpr int ZONE_SEARCH_MAX = 20;
// Pitch of the time-zone result rows; each row is one pixel lower.
constexpr int ZONE_ROW_PITCH = 67;

} // namespace

// ---- Other page ----

void PaintWidget::initSettingOtherTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    const QString aboutInactive = selectDefaultName(QStringLiteral(":/setting/setting-about-inactive"));
    const QString aboutActive = selectDefaultName(QStringLiteral(":/setting/setting-about-active"));

    // 1. Brightness: a bar of seven levels and a button on each side.
    if (portrait) {
        // The last two arguments are the range, 0 to 6, which makes the seven levels. The buttons
        // sit 32 pixels lower, minus at the bar's left end and plus at its right: here 428 + 24 =
        // 452 against 128 + 323 = 451.
        progressBrightness.setData(128, 250, 323, 11, palette::BRIGHTNESS_BAR, palette::BRIGHTNESS_BASE, 0, 6);
        buttonBrightnessNeg.setData(128, 282, 24, 24);
        buttonBrightnessPos.setData(428, 282, 24, 24);
    } else {
        progressBrightness.setData(196, 203, 322, 11, palette::BRIGHTNESS_BAR, palette::BRIGHTNESS_BASE, 0, 6);
        buttonBrightnessNeg.setData(196, 235, 24, 24);
        buttonBrightnessPos.setData(494, 235, 24, 24);
    }
    progressBrightness.setValue(screenBrightness);
    for (ImageButton *b : {&buttonBrightnessPos, &buttonBrightnessNeg}) {
        // The place and size are read back from the button, so this loop must follow the setData
        // calls. A 24 by 24 button gets a hot spot of 64 by 74: 20 pixels more on the left and
        // right, 35 above and 15 below, which also takes in the end of the bar above it.
        const QPoint at = b->getPos();
        const QSize size = b->getSize();
        b->setHotSpot(at.x() - 20, at.y() - 35, size.width() + 40, size.height() + 50);
    }
    const QString pos = selectDefaultName(QStringLiteral(":/setting/brightness-pos"));
    const QString neg = selectDefaultName(QStringLiteral(":/setting/brightness-neg"));
    buttonBrightnessPos.setImage(pos, pos);
    buttonBrightnessNeg.setImage(neg, neg);

    // 2. Nozzle count: rows "1" and "2".
    listNozzle.initWithSize(2);
    if (portrait)
        listNozzle.setData(571, 305);
    else
        listNozzle.setData(194, 401);
    // Row places count from the list's own corner, so they start at 0: row 1 begins at y 85, right
    // under row 0. The text is 311 wide in a row of 327, which keeps the right-aligned number 16
    // pixels off the edge.
    for (int i = 0; i < 2; ++i) {
        ListItem *item = listNozzle.getItem(i);
        item->setData(0, 85 * i, 327, 85);
        item->setTextPos(0, 85 * i);
        item->setTextInfo(0, 85 * i, Qt::white, &tab1_numberFont, ALIGN_RIGHT);
        item->setSwitchTextColor(Qt::white, Qt::white);
        item->setTextSize(311, 85);
        item->setSwitchColor(palette::PANEL_RAISED, palette::DROPDOWN_SELECTED);
        item->setText(QString::number(i + 1));
    }
    // Row 0 stands for one nozzle and row 1 for two. A count other than 1, even 0, selects the
    // second row.
    listNozzle.setSelected(globalCfg.extruderCount == 1 ? 0 : 1);
    listNozzle.setVisible(false);

    // 3-4. Language page: Back, OK, paging and the check rows.
    SettingsArea::backButton(*this, buttonSettingLanguageBack);
    buttonSettingLanguagOK.setData(w / 2 - 97, portrait ? 494 : 892, 194, 55);
    SettingsArea::textButton(*this, buttonSettingLanguagOK, tr("OK"));
    if (portrait) {
        SettingsArea::pageButton(*this, buttonSettingLanguagPrev, 352, 420, false);
        SettingsArea::pageButton(*this, buttonSettingLanguagNext, 633, 420, true);
    } else {
        SettingsArea::pageButton(*this, buttonSettingLanguagPrev, 140, 817, false);
        SettingsArea::pageButton(*this, buttonSettingLanguagNext, 420, 817, true);
    }
    // Emptied first, so that a second run would rebuild the rows and not add to them.
    // updateSettingLanguageList counts its slots with the same pageSizes().languages, so the list
    // must hold exactly that many boxes.
    settingLanugageCheckList.clear();
    for (int i = 0; i < pageSizes().languages; ++i) {
        CheckBox box;
        QRect r;
        // Portrait fills a left column of four rows, then a right one: row 5 goes to x 521, y 146
        // + 64 * 1 = 210. The default build keeps one column across the canvas with 30 pixels free
        // on each side.
        if (portrait)
            r = i < 4 ? QRect(54, 146 + 64 * i, 449, 54) : QRect(521, 146 + 64 * (i - 4), 449, 54);
        else
            r = QRect(30, 149 + 64 * i, w - 60, 54);
        box.setData(r.x(), r.y(), r.width(), r.height());
        box.setHotSpot(r.x(), r.y(), r.width(), r.height());
        settingLanugageCheckList.append(box);
    }
    // The index stays 0 if the configured code matches no language. A match stores the LANG_ value
    // itself, which is then used to index languageStrList, so that list must keep the order of the
    // constants.
    settingLanguageSelectIndex = 0;
    for (int i = LANG_SIMPLIFIEDCHINESE; i <= LANG_SPANISH; ++i) {
        if (globalCfg.language == languageCode(i))
            settingLanguageSelectIndex = i;
    }
    currenntLanguageStr = languageStrList.value(settingLanguageSelectIndex);
    // The page number must be reset before the call below, which works out the row as index minus
    // page times rows a page. Just the first page is looked at here: if a page held 8 rows,
    // language 9 would give slot 9 and leave all boxes unchecked.
    settingLanguagePageIndex = 0;
    updateSettingLanguageList();

    // 5. The Other page's rows: transparent touch areas and arrows.
    if (portrait) {
        buttonLanguage.setData(748, 194, 190, 60);
        buttonNozzle.setData(748, 261, 190, 60);
        buttonDateTime.setData(305, 328, 190, 60);
        dateInactiveImg.setData(aboutInactive, 445, 361);
        dateActiveImg.setData(aboutActive, 445, 361);
    } else {
        buttonLanguage.setData(371, 287, 180, 60);
        buttonNozzle.setData(371, 354, 180, 60);
        buttonDateTime.setData(371, 486, 180, 60);
        dateInactiveImg.setData(aboutInactive, 511, 508);
        dateActiveImg.setData(aboutActive, 511, 508);
    }
    for (ImageButton *b : {&buttonLanguage, &buttonNozzle, &buttonDateTime})
        b->setColor(palette::TRANSPARENT);
    settingEntryImg.setData(selectDefaultName(QStringLiteral(":/setting/setting-item-entry")), 0, 0);

    // 6. Date & Time page: its Back shared by the two pages under it.
    SettingsArea::backButton(*this, buttonDateTimeBack);
    // These are whole copies of the button, so its place, hot spot and pictures must be set before
    // them. A later change to buttonDateTimeBack does not reach the other two.
    buttonTimeZoneBack = buttonDateTimeBack;
    buttonTimeBack = buttonDateTimeBack;
    const QPoint zoneArrow = portrait ? QPoint(942, 180) : QPoint(551, 183);
    const QPoint timeArrow = portrait ? QPoint(942, 270) : QPoint(551, 276);
    timeZoneInactiveImg.setData(aboutInactive, zoneArrow.x(), zoneArrow.y());
    timeZoneActiveImg.setData(aboutActive, zoneArrow.x(), zoneArrow.y());
    timeInactiveImg.setData(aboutInactive, timeArrow.x(), timeArrow.y());
    timeActiveImg.setData(aboutActive, timeArrow.x(), timeArrow.y());
    if (portrait) {
        buttonTimeZoneSetting.setData(690, 147, 280, 80);
        buttonTimeSetting.setData(690, 240, 280, 80);
    } else {
        buttonTimeZoneSetting.setData(310, 151, 280, 80);
        buttonTimeSetting.setData(310, 244, 280, 80);
    }
    buttonTimeZoneSetting.setColor(palette::TRANSPARENT);
    buttonTimeSetting.setColor(palette::TRANSPARENT);

    // 7. The clock setter: plus row over minus row, then OK.
    ImageButton *const dateButtons[] = {&buttonDatePlusYear,  &buttonDatePlusMonth,  &buttonDatePlusDay,
                                        &buttonDatePlusHour,  &buttonDatePlusMinute, &buttonDateMinusYear,
                                        &buttonDateMinusMonth, &buttonDateMinusDay,  &buttonDateMinusHour,
                                        &buttonDateMinusMinute};
    // Both tables follow the order of dateButtons: year, month, day, hour, minute for plus, then
    // the same five for minus. A minus button lies 105 pixels under its plus, as 214 + 105 = 319.
    // The default build puts hour and minute in a second block lower down.
    static const QPoint datePortrait[] = {{129, 214}, {264, 214}, {399, 214}, {664, 214}, {799, 214},
                                          {129, 319}, {264, 319}, {399, 319}, {664, 319}, {799, 319}};
    static const QPoint dateDefault[] = {{150, 206}, {285, 206}, {420, 206}, {218, 425}, {353, 425},
                                         {150, 311}, {285, 311}, {420, 311}, {218, 530}, {353, 530}};
    // The list holds pointers to the member buttons, so clearing it destroys none of them. The
    // index tells the action: below 5 is plus, and the index modulo 5 is the field, so 7 is minus
    // day.
    buttonDateList.clear();
    for (int i = 0; i < 10; ++i) {
        const QPoint at = portrait ? datePortrait[i] : dateDefault[i];
        dateButtons[i]->setData(at.x(), at.y(), 30, 30);
        buttonDateList.append(dateButtons[i]);
    }
    for (int i = 0; i < buttonDateList.size(); ++i) {
        ImageButton *b = buttonDateList.at(i);
        b->enlargeHotSpot(15, 15);
        if (i < buttonDateList.size() / 2)
            b->setImage(selectDefaultName(QStringLiteral(":/setting/date-pos-inactive")),
                        selectDefaultName(QStringLiteral(":/setting/date-pos-active")));
        else
            b->setImage(selectDefaultName(QStringLiteral(":/setting/date-neg-inactive")),
                        selectDefaultName(QStringLiteral(":/setting/date-neg-active")));
    }
    buttonDateOK.setData(w / 2 - 97, portrait ? 494 : 892, 194, 55);
    SettingsArea::textButton(*this, buttonDateOK, tr("OK"));

    // 8. The time-zone chooser: search field, keyboard, result rows.
    if (portrait)
        timeZoneEdit.setData(16, 148, 993, 42, Qt::white, palette::PANEL_RAISED, &tab1_numberFont, ALIGN_LEFT,
                             QString());
    else
        timeZoneEdit.setData(16, 152, 568, 42, Qt::white, palette::PANEL_RAISED, &tab1_numberFont, ALIGN_LEFT,
                             QString());
    // The offset leaves room for the search picture at x 27: the field starts at 16, so text
    // begins at 92 in portrait and at 76 in the default build.
    timeZoneEdit.setTextOffset(portrait ? 76 : 60, 0);
    timeZoneEdit.setFocusedChange(true);
    timeZoneEdit.setMaximumInputTextLength(ZONE_SEARCH_MAX);
    timeZoneEdit.setErrorFont(&tab1_showNumSmallFont);
    timeZoneEdit.setCursorMargin(6, 7);
    timeZoneKeyboard.init(&numberKeyboardFont);
    // While shown, the keyboard covers the paging buttons and any result rows that reach below its
    // top edge, so it starts hidden. In portrait the first two rows end at 197 + 67 + 66 = 330,
    // just above the keyboard at 334.
    if (portrait)
        timeZoneKeyboard.setData(0, 334, w, h - 335);
    else
        timeZoneKeyboard.setData(0, 686, w, h - 685);
    timeZoneKeyboard.setEnabled(39, false);
    timeZoneKeyboard.setEnabled(40, false);
    timeZoneKeyboard.setVisible(false);
    if (portrait)
        timeZoneSearchImg.setData(selectDefaultName(QStringLiteral(":/setting/setting-search")), 27, 153);
    else
        timeZoneSearchImg.setData(selectDefaultName(QStringLiteral(":/setting/setting-search")), 27, 157);
    timeZoneSearchItems.clear();
    const int firstRow = portrait ? 197 : 201;
    for (int i = 0; i < pageSizes().timeZoneRows; ++i) {
        // A row is 66 high on a pitch of 67, so one pixel stays free between rows: portrait row 2
        // starts at 197 + 134 = 331. The row is set up in full before it is appended, because the
        // list keeps its own copy.
        ImageButton row(0, firstRow + ZONE_ROW_PITCH * i, w, 66);
        row.setSwitchColor(Qt::black, palette::LIST_ROW_ACTIVE);
        row.setTextSwitchColor(palette::NOTE, Qt::white);
        row.setTextInfo(palette::NOTE, &tab1_textFont, ALIGN_LEFT);
        row.setTextOffset(75, 0);
        row.setVisible(true);
        timeZoneSearchItems.append(row);
    }
    if (portrait)
        timeZoneSearchClear.setData(966, 153, 32, 32);
    else
        timeZoneSearchClear.setData(542, 157, 32, 32);
    timeZoneSearchClear.enlargeHotSpot(15, 15);
    timeZoneSearchClear.setImage(selectDefaultName(QStringLiteral(":/setting/setting-search-clear-inactive")),
                                 selectDefaultName(QStringLiteral(":/setting/setting-search-clear-active")));
    if (portrait) {
        SettingsArea::pageButton(*this, buttonTimeZoneSearchPrev, 352, 508, false);
        SettingsArea::pageButton(*this, buttonTimeZoneSearchNext, 633, 508, true);
    } else {
        SettingsArea::pageButton(*this, buttonTimeZoneSearchPrev, 140, 910, false);
        SettingsArea::pageButton(*this, buttonTimeZoneSearchNext, 420, 910, true);
    }

    // 9. The Home tab's value editor.
    if (portrait) {
        tab1ButtonChangeParamOK.setData(635, 115, 159, 56);
        tab1ButtonChangeParamCancel.setData(815, 115, 159, 56);
        tab1ParamValueEdit.setData(312, 115, 249, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont,
                                   ALIGN_LEFT, QString());
    } else {
        // The two buttons together are as wide as the field above them: OK starts at 123 and
        // Cancel ends at 308 + 170 = 478, where the field ends too (123 + 355).
        tab1ButtonChangeParamOK.setData(123, 382, 170, 62);
        tab1ButtonChangeParamCancel.setData(308, 382, 170, 62);
        tab1ParamValueEdit.setData(123, 285, 355, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont,
                                   ALIGN_LEFT, QString());
    }
    SettingsArea::textButton(*this, tab1ButtonChangeParamOK, tr("OK"));
    SettingsArea::textButton(*this, tab1ButtonChangeParamCancel, tr("Cancel"));
    tab1ParamValueEdit.setTextOffset(13, 0);
    tab1ParamValueEdit.setErrorFont(&tab1_showNumSmallFont);
    tab1ParamValueEdit.setFocusedChange(true);
    tab1ParamValueBoard.init(&numberKeyboardFont);
    if (portrait)
        tab1ParamValueBoard.setData(0, 271, w, h - 272);
    else
        tab1ParamValueBoard.setData(0, 622, w, 401);

    // 10. The list's information box.
    listInfoBox.init(portrait ? &tab1_numberFont : &tab3_unitFont, 170);
    QFont *infoFont = portrait ? &tab1_numberFont : &tab3_unitFont;
    // Twice the left margin is taken off w, which centres the box: 9 and 18, 64 and 128, 128 and
    // 256. In portrait, French gets the wider box.
    if (!portrait)
        listInfoBox.setData(9, 459, w - 18, 177, w, h);
    else if (globalLanguage == LANG_FRENCH)
        listInfoBox.setData(64, 247, w - 128, 177, w, h);
    else
        listInfoBox.setData(128, 247, w - 256, 177, w, h);
    listInfoBox.setTextInfo(infoFont, Qt::white);
    listInfoBox.setDetailTextInfo(infoFont, Qt::white);
    listInfoBox.setButtonText(tr("OK"));
    listInfoBox.setVisible(false);
}

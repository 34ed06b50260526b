// Settings layout: the settings frame and list (the gear button is the
// frame's), the Machine and Other pages with the panels they open, the
// more-settings entries, the Home tab's value editor and the list's
// information box; the settings frame calls every page initialiser in order.

#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

namespace {

constexpr int ALIGN_CENTER = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int ALIGN_LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int ALIGN_RIGHT = Qt::AlignRight | Qt::AlignVCenter;
constexpr int ALIGN_TOP_CENTER = Qt::AlignHCenter | Qt::AlignTop;

const QColor BUTTON_TEXT(87, 87, 87);
const QColor TRANSPARENT_FILL(0, 0, 0, 0);

// The longest printer name the name editor takes.
constexpr int MACHINE_NAME_MAX = 14;
// The longest search text of the time-zone chooser.
constexpr int ZONE_SEARCH_MAX = 20;
// Pitch of the time-zone result rows; each row is one pixel lower.
constexpr int ZONE_ROW_PITCH = 67;

// A 10 x 16 entry arrow whose hot spot of 125 x 78 starts 72 pixels left
// of and 31 pixels above it.
void entryArrow(ImageButton &button, int x, int y, const QString &inactive,
                const QString &active)
{
    button.setData(x, y, 10, 16);
    button.setHotSpot(x - 72, y - 31, 125, 78);
    button.setImage(inactive, active);
}

} // namespace

// ---- Shared forms ----

void PaintWidget::SettingsArea::textButton(PaintWidget &s, ImageButton &button, const QString &text)
{
    button.setActiveGradientColorMode();
    button.setText(text);
    button.setTextSwitchColor(BUTTON_TEXT, Qt::white);
    button.setTextInfo(BUTTON_TEXT, &s.tab1_numberFont, ALIGN_CENTER);
}

void PaintWidget::SettingsArea::backButton(PaintWidget &s, ImageButton &button)
{
    button.setData(20, portrait(s) ? 83 : 87, 60, 58);
    button.enlargeHotSpot(15, 15);
    button.setImage(s.selectDefaultName(QStringLiteral(":/4/addtask-back-inactive")),
                    s.selectDefaultName(QStringLiteral(":/4/addtask-back-active")));
}

void PaintWidget::SettingsArea::pageButton(PaintWidget &s, ImageButton &button, int x, int y, bool next)
{
    button.setData(x, y, 40, 55);
    if (next)
        button.setImage(s.selectDefaultName(QStringLiteral(":/4/file_next_inactive")),
                        s.selectDefaultName(QStringLiteral(":/4/file_next_active")));
    else
        button.setImage(s.selectDefaultName(QStringLiteral(":/4/file_prev_inactive")),
                        s.selectDefaultName(QStringLiteral(":/4/file_prev_active")));
}

// ---- Frame ----

void PaintWidget::initSettingTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // Close at the bottom, centred on the canvas width.
    buttonSettingExit.setData(w / 2 - 102, portrait ? 498 : 885, 204, 79);
    SettingsArea::textButton(*this, buttonSettingExit, tr("Close"));

    // The page chooser: a strip of four in the portrait build, a column in
    // the default one.
    struct Row {
        int *index;
        const char *image;
        QString text;
    };
    // In factory mode a fifth row leads to the factory test page.
    const Row rows[] = {
        {&listSettingMachineIndex, "set-machine", tr("Machine")},
        {&listSettingEthernetIndex, "set-network", tr("Ethernet")},
        {&listSettingWifiIndex, "set-wifi", tr("WLAN", "tab2-list")},
        {&listSettingOtherIndex, "set-other", tr("Other")},
        {&listSettingCameraIndex, "set-factory", tr("Factory Test")},
    };
    const int rowCount = isFactoryMode ? 5 : 4;
    listSettings.initWithSize(rowCount);
    if (portrait)
        listSettings.setData(67, 105);
    else
        listSettings.setData(38, 122);
    for (int i = 0; i < rowCount; ++i) {
        ListItem *item = listSettings.getItem(i);
        if (portrait) {
            item->setData(178 * i, 0, 178, 76);
            item->setTextPos(178 * i + 70, 0);
        } else {
            item->setData(0, 150 * i, 116, 116);
            item->setTextPos(0, 150 * i + 80);
        }
        item->setTextInfo(item->getTextPos().x(), item->getTextPos().y(), Qt::white, &tab1_textFont,
                          portrait ? ALIGN_CENTER : ALIGN_TOP_CENTER);
        item->setSwitchTextColor(Qt::white, Qt::white);
        *rows[i].index = i;
        const QString base = QStringLiteral(":/setting/") + QLatin1String(rows[i].image);
        item->setImage(selectDefaultName(base + QStringLiteral("-inactive")),
                       selectDefaultName(base + QStringLiteral("-active")));
        item->setText(rows[i].text);
    }
    listSettings.setSelected(listSettingMachineIndex);

    initSettingMachineTab(w, h);
    initSettingMoreSettingsTab(w, h);
    initSettingEthernetTab(w, h);
    initSettingWiFiTab(w, h);
    initSettingOtherTab(w, h);
}

// ---- More settings ----

void PaintWidget::initSettingMoreSettingsTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    const QString inactive = selectDefaultName(QStringLiteral(":/setting/setting-about-inactive"));
    const QString active = selectDefaultName(QStringLiteral(":/setting/setting-about-active"));
    struct Arrow {
        ImageButton *button;
        QPoint portrait, other;
    };
    const Arrow arrows[] = {
        {&buttonSettingHardware, {464, 273}, {551, 272}},
        {&buttonSerialLogView, {464, 366}, {551, 365}},
        {&buttonSettingSecurity, {464, 459}, {551, 458}},
        {&buttonSettingProcessControl, {966, 180}, {551, 551}},
        {&buttonSettingReset, {966, 273}, {551, 644}},
        {&buttonSettingCloud, {966, 366}, {551, 737}},
    };
    for (const Arrow &a : arrows) {
        const QPoint at = portrait ? a.portrait : a.other;
        entryArrow(*a.button, at.x(), at.y(), inactive, active);
    }

    initSettingMoreHardware(w, h);
    initSettingMoreSecurity(w, h);
    initSettingMoreAdvanced(w, h);
    initSettingMoreReset(w, h);
    initSettingMoreCloud(w, h);
}

// ---- Machine page ----

void PaintWidget::initSettingMachineTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    const QString aboutInactive = selectDefaultName(QStringLiteral(":/setting/setting-about-inactive"));
    const QString aboutActive = selectDefaultName(QStringLiteral(":/setting/setting-about-active"));
    const QString checkUpdate = selectDefaultName(QStringLiteral(":/setting/check-update"));

    // 1-5. Update button, the More and Restart arrows, More's Back, About.
    if (portrait)
        buttonCheckUpdate.setData(329, 401, 125, 66);
    else
        buttonCheckUpdate.setData(396, 478, 125, 66);
    buttonCheckUpdate.setImage(checkUpdate, checkUpdate);
    if (portrait) {
        buttonSettingMore.setData(885, 368, 10, 16);
        buttonSettingMore.setHotSpot(791, 354, 155, 44);
        buttonSettingRestart.setData(880, 317, 18, 17);
        buttonSettingRestart.setHotSpot(791, 303, 155, 44);
    } else {
        buttonSettingMore.setData(510, 772, 10, 16);
        buttonSettingMore.setHotSpot(412, 750, 145, 59);
        buttonSettingRestart.setData(502, 706, 18, 17);
        buttonSettingRestart.setHotSpot(412, 683, 145, 59);
    }
    buttonSettingMore.setImage(aboutInactive, aboutActive);
    buttonSettingRestart.setImage(selectDefaultName(QStringLiteral(":/setting/setting-restart-inactive")),
                                  selectDefaultName(QStringLiteral(":/setting/setting-restart-active")));
    SettingsArea::backButton(*this, buttonSettingMoreBack);
    if (portrait)
        entryArrow(buttonSettingAbout, 464, 180, aboutInactive, aboutActive);
    else
        entryArrow(buttonSettingAbout, 551, 179, aboutInactive, aboutActive);

    // 6-7. The notification indicator and the name's icon.
    labelNotifyInfo.setData(selectDefaultName(QStringLiteral(":/setting/notify-icon")), 22, portrait ? 11 : 13);
    labelNotifyInfo.setText(QStringLiteral("..."));
    labelNotifyInfo.setTextInfo(Qt::white, &text15Font, ALIGN_CENTER);
    labelNotifyInfo.setTextOffset(28, 0);
    labelNotifyInfo.setTextSize(32, 32);
    if (portrait)
        imgMachineNameIndicator.setData(checkUpdate, 335, 199);
    else
        imgMachineNameIndicator.setData(checkUpdate, 402, 209);

    // 8. The name button, widened to the left where the language's name
    // fits, its touch area reaching over the indicator.
    if (portrait)
        buttonMachineName.setData(300, 199, 147, 50);
    else
        buttonMachineName.setData(365, 209, 147, 67);
    buttonMachineName.setText(globalCfg.printerName);
    buttonMachineName.setTextInfo(SettingsArea::valueColor(), &tab1_textFont, ALIGN_RIGHT);
    buttonMachineName.setTextSwitchColor(SettingsArea::valueColor(), QColor(8, 182, 219));
    QPoint at = buttonMachineName.getPos();
    QSize size = buttonMachineName.getSize();
    if (globalLanguage == LANG_FRENCH || globalLanguage == LANG_SPANISH) {
        buttonMachineName.setTextOffset(10, 0);
    } else if (globalLanguage != LANG_RUSSIAN) {
        buttonMachineName.setData(at.x() - 20, at.y(), size.width() + 20, size.height());
        at = buttonMachineName.getPos();
        size = buttonMachineName.getSize();
    }
    const QPoint offset = buttonMachineName.getTextOffset();
    buttonMachineName.setTextSize(size.width() - offset.x(), size.height() - offset.y());
    buttonMachineName.setHotSpot(at.x(), at.y(), size.width() + 38, size.height());

    // 9-11. The name editor.
    if (portrait) {
        buttonChangeNameOK.setData(635, 145, 159, 56);
        buttonChangeNameCancel.setData(815, 145, 159, 56);
        machineNameEdit.setData(232, 145, 349, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont,
                                ALIGN_LEFT, QString());
    } else {
        buttonChangeNameOK.setData(124, 382, 170, 62);
        buttonChangeNameCancel.setData(307, 382, 170, 62);
        machineNameEdit.setData(123, 285, 355, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont,
                                ALIGN_LEFT, QString());
    }
    SettingsArea::textButton(*this, buttonChangeNameOK, tr("OK"));
    SettingsArea::textButton(*this, buttonChangeNameCancel, tr("Cancel"));
    machineNameEdit.setTextOffset(13, 0);
    machineNameEdit.setErrorFont(&tab1_showNumSmallFont);
    machineNameEdit.setFocusedChange(true);
    machineNameEdit.setMaximumInputTextLength(MACHINE_NAME_MAX);
    machineNameEdit.setErrorText(tr("Must have at most %1 characters").arg(MACHINE_NAME_MAX));
    nameBoard.init(&numberKeyboardFont);
    const int boardTop = portrait ? 334 : 686;
    nameBoard.setData(0, boardTop, w, h - boardTop);
    nameBoard.setEnabled(QLatin1Char('"'), false);
    nameBoard.setEnabled(QLatin1Char('\\'), false);
    nameBoard.setVisible(false);

    // 12-15. Restart question, About and release-note panels.
    if (portrait) {
        buttonRestartOK.setData(w / 2 - 254, 348, 204, 79);
        buttonRestartCancel.setData(w / 2 + 50, 348, 204, 79);
        buttonAboutClose.setData(w / 2 - 97, 520, 194, 55);
        imgAboutText.setData(selectDefaultName(QStringLiteral(":/setting/about-logo")), 415, 140);
        buttonReleaseNoteClose.setData(400, 500, 224, 79);
    } else {
        buttonRestartOK.setData(w / 2 - 224, 557, 204, 79);
        buttonRestartCancel.setData(w / 2 + 20, 557, 204, 79);
        buttonAboutClose.setData(w / 2 - 97, 680, 194, 55);
        imgAboutText.setData(selectDefaultName(QStringLiteral(":/setting/about-logo")), 203, 197);
        buttonReleaseNoteClose.setData(188, 882, 224, 79);
    }
    SettingsArea::textButton(*this, buttonRestartOK, tr("OK"));
    SettingsArea::textButton(*this, buttonRestartCancel, tr("Cancel"));
    SettingsArea::textButton(*this, buttonAboutClose, tr("OK"));
    SettingsArea::textButton(*this, buttonReleaseNoteClose, tr("Close"));

    // 16-18. The Print tab's firmware flash: question, progress, result.
    QFont *panelFont = portrait ? &tab1_numberFont : &tab3_unitFont;
    firmUpdateConfirm.init(panelFont);
    if (portrait)
        firmUpdateConfirm.setData(128, 247, w - 256, 177, w, h);
    else
        firmUpdateConfirm.setData(9, 459, w - 18, 177, w, h);
    firmUpdateConfirm.setTextInfo(&tab1_numberFont, Qt::white);
    firmUpdateConfirm.setText(tr("Do you want to flash this firmware?"), QString());
    firmUpdateConfirm.clearDetailTextList();
    firmUpdateConfirm.setDetailTextInfo(&tab1_textFont, Qt::white);
    firmUpdateConfirm.setButtonText(InfoConfirmPanel::BUTTON_OK, tr("OK"));
    firmUpdateConfirm.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, tr("Cancel"));
    firmUpdateConfirm.setVisible(false);
    const QColor bar(1, 198, 255), base(51, 51, 51);
    if (portrait)
        progressFirmUpdate.setData(w / 2 - 250, 362, 500, 32, bar, base, 0, 100);
    else
        progressFirmUpdate.setData(w / 2 - 200, 574, 400, 32, bar, base, 0, 100);
    progressFirmUpdate.setValue(0);
    const bool french = globalLanguage == LANG_FRENCH;
    firmUpdateResultBox.init(panelFont, 170);
    if (!portrait)
        firmUpdateResultBox.setData(9, 459, w - 18, 177, w, h);
    else if (french)
        firmUpdateResultBox.setData(64, 247, w - 128, 177, w, h);
    else
        firmUpdateResultBox.setData(128, 247, w - 256, 177, w, h);
    if (french && !portrait) {
        firmUpdateResultBox.setTextInfo(&text16Font, Qt::white);
        firmUpdateResultBox.setDetailTextInfo(&text16Font, Qt::white);
    } else {
        firmUpdateResultBox.setTextInfo(&tab1_numberFont, Qt::white);
        firmUpdateResultBox.setDetailTextInfo(french ? &tab1_numberFont : &tab1_textFont, Qt::white);
    }
    firmUpdateResultBox.setButtonText(tr("OK"));
    firmUpdateResultBox.setVisible(false);
}

// ---- Other page ----

void PaintWidget::initSettingOtherTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    const QString aboutInactive = selectDefaultName(QStringLiteral(":/setting/setting-about-inactive"));
    const QString aboutActive = selectDefaultName(QStringLiteral(":/setting/setting-about-active"));

    // 1. Brightness: a bar of seven levels and a button on each side.
    if (portrait) {
        progressBrightness.setData(128, 250, 323, 11, QColor(165, 255, 1), QColor(130, 131, 133), 0, 6);
        buttonBrightnessNeg.setData(128, 282, 24, 24);
        buttonBrightnessPos.setData(428, 282, 24, 24);
    } else {
        progressBrightness.setData(196, 203, 322, 11, QColor(165, 255, 1), QColor(130, 131, 133), 0, 6);
        buttonBrightnessNeg.setData(196, 235, 24, 24);
        buttonBrightnessPos.setData(494, 235, 24, 24);
    }
    progressBrightness.setValue(screenBrightness);
    for (ImageButton *b : {&buttonBrightnessPos, &buttonBrightnessNeg}) {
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
    for (int i = 0; i < 2; ++i) {
        ListItem *item = listNozzle.getItem(i);
        item->setData(0, 85 * i, 327, 85);
        item->setTextPos(0, 85 * i);
        item->setTextInfo(0, 85 * i, Qt::white, &tab1_numberFont, ALIGN_RIGHT);
        item->setSwitchTextColor(Qt::white, Qt::white);
        item->setTextSize(311, 85);
        item->setSwitchColor(QColor(76, 79, 82), QColor(120, 0, 14));
        item->setText(QString::number(i + 1));
    }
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
    settingLanugageCheckList.clear();
    for (int i = 0; i < pageSizes().languages; ++i) {
        CheckBox box;
        QRect r;
        if (portrait)
            r = i < 4 ? QRect(54, 146 + 64 * i, 449, 54) : QRect(521, 146 + 64 * (i - 4), 449, 54);
        else
            r = QRect(30, 149 + 64 * i, w - 60, 54);
        box.setData(r.x(), r.y(), r.width(), r.height());
        box.setHotSpot(r.x(), r.y(), r.width(), r.height());
        settingLanugageCheckList.append(box);
    }
    static const char *const codes[] = {"cn", "fr", "ru", "jp", "es"};
    settingLanguageSelectIndex = 0;
    for (int i = 0; i < 5; ++i) {
        if (globalCfg.language == QLatin1String(codes[i]))
            settingLanguageSelectIndex = i + 1;
    }
    currenntLanguageStr = languageStrList.value(settingLanguageSelectIndex);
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
        b->setColor(TRANSPARENT_FILL);
    settingEntryImg.setData(selectDefaultName(QStringLiteral(":/setting/setting-item-entry")), 0, 0);

    // 6. Date & Time page: its Back shared by the two pages under it.
    SettingsArea::backButton(*this, buttonDateTimeBack);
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
    buttonTimeZoneSetting.setColor(TRANSPARENT_FILL);
    buttonTimeSetting.setColor(TRANSPARENT_FILL);

    // 7. The clock setter: plus row over minus row, then OK.
    ImageButton *const dateButtons[] = {&buttonDatePlusYear,  &buttonDatePlusMonth,  &buttonDatePlusDay,
                                        &buttonDatePlusHour,  &buttonDatePlusMinute, &buttonDateMinusYear,
                                        &buttonDateMinusMonth, &buttonDateMinusDay,  &buttonDateMinusHour,
                                        &buttonDateMinusMinute};
    static const QPoint datePortrait[] = {{129, 214}, {264, 214}, {399, 214}, {664, 214}, {799, 214},
                                          {129, 319}, {264, 319}, {399, 319}, {664, 319}, {799, 319}};
    static const QPoint dateDefault[] = {{150, 206}, {285, 206}, {420, 206}, {218, 425}, {353, 425},
                                         {150, 311}, {285, 311}, {420, 311}, {218, 530}, {353, 530}};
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
        timeZoneEdit.setData(16, 148, 993, 42, Qt::white, QColor(76, 79, 82), &tab1_numberFont, ALIGN_LEFT,
                             QString());
    else
        timeZoneEdit.setData(16, 152, 568, 42, Qt::white, QColor(76, 79, 82), &tab1_numberFont, ALIGN_LEFT,
                             QString());
    timeZoneEdit.setTextOffset(portrait ? 76 : 60, 0);
    timeZoneEdit.setFocusedChange(true);
    timeZoneEdit.setMaximumInputTextLength(ZONE_SEARCH_MAX);
    timeZoneEdit.setErrorFont(&tab1_showNumSmallFont);
    timeZoneEdit.setCursorMargin(6, 7);
    timeZoneKeyboard.init(&numberKeyboardFont);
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
        ImageButton row(0, firstRow + ZONE_ROW_PITCH * i, w, 66);
        row.setSwitchColor(Qt::black, QColor(77, 77, 77));
        row.setTextSwitchColor(SettingsArea::noteColor(), Qt::white);
        row.setTextInfo(SettingsArea::noteColor(), &tab1_textFont, ALIGN_LEFT);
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
        tab1ParamValueEdit.setData(312, 115, 249, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont,
                                   ALIGN_LEFT, QString());
    } else {
        tab1ButtonChangeParamOK.setData(123, 382, 170, 62);
        tab1ButtonChangeParamCancel.setData(308, 382, 170, 62);
        tab1ParamValueEdit.setData(123, 285, 355, 55, QColor(127, 127, 127), Qt::white, &tab1_numberFont,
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

void PaintWidget::initSettingCameraTab(int, int)
{
}

// ---- Language list ----

// Uncheck every row of the language page and check the configured
// language's row when it lies on the page shown.
void PaintWidget::updateSettingLanguageList()
{
    for (CheckBox &box : settingLanugageCheckList)
        box.setChecked(false);
    const int perPage = pageSizes().languages;
    const int slot = settingLanguageSelectIndex - settingLanguagePageIndex * perPage;
    if (slot >= 0 && slot < settingLanugageCheckList.size())
        settingLanugageCheckList[slot].setChecked(true);
}

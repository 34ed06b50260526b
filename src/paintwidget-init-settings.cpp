// Settings layout: the settings frame and list (the gear button is the
// frame's), the shared button forms of its pages and the language list; the
// settings frame calls every page initialiser in order. The Machine page and
// the more-settings entries are laid out in paintwidget-init-settings-
// machine.cpp, the Other page and the pages under it in
// paintwidget-init-settings-other.cpp.

#include "paintwidget-settings.h"

#include "global.h"

using namespace pagekit;

namespace {

} // namespace

// ---- Shared forms ----

void PaintWidget::SettingsArea::textButton(PaintWidget &s, ImageButton &button, const QString &text)
{
    button.setActiveGradientColorMode();
    button.setText(text);
    button.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    button.setTextInfo(palette::BUTTON_TEXT, &s.tab1_numberFont, ALIGN_CENTER);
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

void PaintWidget::SettingsArea::entryArrow(PaintWidget &s, ImageButton &button, const QPoint &at,
                                           const QPoint &spot)
{
    button.setData(at.x(), at.y(), 10, 16);
    button.setHotSpot(spot.x(), spot.y(), 125, 78);
    button.setImage(s.selectDefaultName(QStringLiteral(":/setting/setting-about-inactive")),
                    s.selectDefaultName(QStringLiteral(":/setting/setting-about-active")));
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

// Settings touch: the settings list and the factory test page, the Other
// page and the Language page it opens. The Machine page and its panels are in
// paintwidget-mouseevent-settings-machine.cpp, date, time and time zone in
// paintwidget-mouseevent-settings-datetime.cpp. A press marks, a release
// acts on what the press marked (paintwidget-touch.h).

#include "paintwidget-security.h"
#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "global.h"
#include "utility/config.h"
#include "kwqplatform.h"
#include "network/wifiinfo.h"

#include <QDebug>

using namespace pagekit;

namespace {

// The screen's tick while a Wi-Fi scan animates.
constexpr int SCAN_TICK_MS = 100;

} // namespace

// ---- Helpers ----

void PaintWidget::SettingsArea::showListInfo(PaintWidget &s, const QString &title, const QString &detail)
{
    s.listInfoBox.setText(title, detail);
    s.listInfoBox.setVisible(true);
}

void PaintWidget::SettingsArea::selectRow(PaintWidget &s, int index)
{
    // The old row is read before setSelected() replaces it, because the Wi-Fi scan below depends
    // on a real change of row.
    const int previous = s.listSettings.getCurrentSelect();
    s.listSettings.setSelected(index);
    // The number keyboard stays up only when the chosen row is Ethernet and the keyboard is
    // already showing; every other choice hides it.
    if (!(index == s.listSettingEthernetIndex && s.numBoard.isVisible()))
        s.numBoard.setVisible(false);
    // A scan starts on moving to the Wi-Fi row with Wi-Fi powered and initialized. Tapping the row
    // while it is already selected starts no second scan.
    if (index != previous && index == s.listSettingWifiIndex && s.wifiPowerOn && s.isWifiInitialized) {
        s.isWifiLoading = true;
        // A timer that is already running keeps its interval; starting it again would replace that
        // interval with the scan tick.
        if (!s.updateTimeTimer.isActive())
            s.updateTimeTimer.start(SCAN_TICK_MS, &s);
        emit s.triggerWifiTask(WIFI_SCAN, WifiInfo());
    }
    // Unlike the scan, the storage figures are requested on each selection of the Machine row,
    // even when it was selected before.
    if (index == s.listSettingMachineIndex)
        emit s.triggerCalcStorageTask();
    s.listNozzle.setVisible(false);
    s.listSettings.clearHit();
}

void PaintWidget::SettingsArea::stepBrightness(PaintWidget &s, int delta)
{
    // The new level is held within the bar's range. With a range of 1 to 10, a step up from 10
    // gives 11, is cut to 10 and returns below without writing the configuration file.
    const int level = std::max(s.progressBrightness.getMinValue(),
                               std::min(s.screenBrightness + delta, s.progressBrightness.getMaxValue()));
    if (level == s.screenBrightness)
        return;
    s.screenBrightness = level;
    // The bar, the screen and the saved setting all take the same clamped level, so they stay in
    // step.
    s.progressBrightness.setValue(level);
    SetScreenBrightness(level);
    globalCfg.screenBrightness = level;
    globalCfg.saveFile();
}

// ---- Settings list and the factory test page ----

void PaintWidget::SettingsArea::runFactoryTest(PaintWidget &s, int i)
{
    switch (i) {
    case 0:
        // The step goes back to 0 before the panel shows, so a test left halfway does not resume
        // in the middle.
        s.screenColorTestStep = 0;
        s.showScreenColorTestPanel = true;
        break;
    case 1:
        // Ticks from an earlier run are cleared first, otherwise touched cells would already count
        // as done.
        for (CheckBox &cell : s.buttonTouchTestList)
            cell.setChecked(false);
        s.showScreenTouchTestPanel = true;
        break;
    case 2:
        // The network tests have no panel of their own. They select the settings row just as a tap
        // would, including the scan that selectRow() may start.
        selectRow(s, s.listSettingWifiIndex);
        break;
    case 3:
        selectRow(s, s.listSettingEthernetIndex);
        break;
    default: {
        // The storage tests open the Print tab on the medium.
        const bool usb = i == 4;
        s.showSettingPanel = false;
        s.currentTab = 3;
        s.setCurrentTab(3);
        // The folder view and the root belong together: view 3 with MEDIA_ROOT for USB, view 2
        // with SD_CARD_ROOT for the card. Index 4 means USB, any other value that gets here means
        // the card.
        s.currentFolderView = usb ? 3 : 2;
        s.fileManager.makeRoot(QString::fromLatin1(usb ? MEDIA_ROOT : SD_CARD_ROOT), usb);
        s.showPath = false;
        s.updateModelInfos();
        break;
    }
    }
}

bool PaintWidget::pressSettingListPage(const QPoint &point)
{
    if (pressButton(buttonSettingExit, point))
        return true;
    int row = -1;
    if (listSettings.hitTest(point, row) && row >= 0) {
        // The mark on the row is what the release finds through isHit(); the row is not selected
        // until then.
        listSettings.getItem(row)->setHitFlag(true);
        return true;
    }
    if (SettingsArea::factoryPageShown(*this)) {
        for (ImageButton *b : SettingsArea::factoryButtons(*this)) {
            if (pressButton(*b, point))
                return true;
        }
    }
    return false;
}

TouchEnd PaintWidget::releaseSettingListPage(const QPoint &point)
{
    const TouchEnd end = releaseButtons(
        {&buttonSettingExit}, point,
        [this](int) {
            // Leaving the settings puts the tick back to lastAutoNetworkFlag, so a change that
            // never reached that flag is dropped.
            checkNetworkAuto.setChecked(lastAutoNetworkFlag);
            showSettingPanel = false;
            // The keyboard and the nozzle list have visible flags of their own, which clearing
            // showSettingPanel does not touch.
            numBoard.setVisible(false);
            listNozzle.setVisible(false);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    const int marked = listSettings.isHit();
    if (marked < 0) {
        // PassOn, not Quiet, tells the caller that neither the list nor a factory button had a
        // claim on this release.
        if (!SettingsArea::factoryPageShown(*this))
            return TouchEnd::PassOn;
        return releaseButtons(SettingsArea::factoryButtons(*this), point,
                              [this](int i) { SettingsArea::runFactoryTest(*this, i); });
    }
    int row = -1;
    // A row acts only if the finger is lifted on the row it pressed. Pressing row 2 and lifting on
    // row 3 selects nothing, and the mark is removed so that a later release does not find it.
    if (!listSettings.hitTest(point, row) || row != marked) {
        listSettings.clearHit();
        return TouchEnd::Repaint;
    }
    SettingsArea::selectRow(*this, row);
    return TouchEnd::Repaint;
}

// ---- Other page ----

bool PaintWidget::pressSettingOtherPage(const QPoint &point)
{
    // The open list is asked first. A press beside its rows still reaches the buttons, so the
    // nozzle button can close the list again.
    if (listNozzle.isVisible()) {
        int row = -1;
        if (listNozzle.hitTest(point, row) && row >= 0) {
            listNozzle.getItem(row)->setHitFlag(true);
            return true;
        }
    }
    for (ImageButton *b : {&buttonBrightnessPos, &buttonBrightnessNeg, &buttonDateTime, &buttonLanguage,
                           &buttonNozzle}) {
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseSettingOtherPage(const QPoint &point)
{
    // 1. A nozzle count from the open list.
    if (listNozzle.isVisible() && listNozzle.isHit() >= 0) {
        const int marked = listNozzle.isHit();
        int row = -1;
        // The marked row is compared before clearHit() wipes the mark; the mark then goes whether
        // or not the rows match.
        const bool match = listNozzle.hitTest(point, row) && row == marked;
        listNozzle.clearHit();
        // After a slip off the row the list stays open and the saved count is unchanged.
        if (!match)
            return TouchEnd::Repaint;
        listNozzle.setSelected(row);
        // Only the entry "1" gives one extruder; any other text gives two.
        globalCfg.extruderCount = listNozzle.getCurrentText() == QLatin1String("1") ? 1 : 2;
        globalCfg.saveFile();
        listNozzle.setVisible(false);
        // On a screen that is not portrait these three languages get the sentence in two halves,
        // as title and detail. Otherwise the whole sentence is the title and the detail stays
        // empty.
        const bool split = !SettingsArea::portrait(*this) &&
                           (globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN ||
                            globalLanguage == LANG_SPANISH);
        if (split)
            SettingsArea::showListInfo(*this, tr("Nozzle setting will"), tr("take effect after restart."));
        else
            SettingsArea::showListInfo(*this, tr("Nozzle setting will take effect after restart."), QString());
        return TouchEnd::Repaint;
    }
    // 2-6. The page's buttons in order.
    const std::initializer_list<ImageButton *> buttons = {&buttonBrightnessPos, &buttonBrightnessNeg, &buttonDateTime,
                                                          &buttonLanguage, &buttonNozzle};
    return releaseButtons(buttons, point, [this](int i) {
        switch (i) {
        case 0:
            SettingsArea::stepBrightness(*this, +1);
            break;
        case 1:
            SettingsArea::stepBrightness(*this, -1);
            break;
        case 2:
            // The clock cannot be changed during a print; the user gets a message and the panel
            // stays closed.
            if (isPrintState()) {
                messageBox.setText(tr("Printer is busy."), tr("Please change date and time when printer is idle."));
                messageBox.setVisible(true);
            } else {
                showDateTimePanel = true;
                currentReadyTime = platformNow();
            }
            break;
        case 3:
            // The open nozzle list is closed first, so it is not still open when the user comes
            // back from the Language page.
            listNozzle.setVisible(false);
            showLanguageSelectionPanel = true;
            updateSettingLanguageList();
            break;
        default:
            listNozzle.setVisible(!listNozzle.isVisible());
            break;
        }
    });
}

// ---- Language ----

int PaintWidget::SettingsArea::languagePages(const PaintWidget &s)
{
    // The division rounds up: 12 languages at 5 a page give (12 + 4) / 5 = 3 pages. A page size of
    // 0 gives no pages instead of a division by zero.
    const int k = s.pageSizes().languages;
    const int n = s.languageStrList.size();
    return k > 0 ? (n + k - 1) / k : 0;
}

bool PaintWidget::pressLanguageSelectionPanel(const QPoint &point)
{
    if (pressButton(buttonSettingLanguageBack, point) || pressButton(buttonSettingLanguagOK, point))
        return true;
    const int k = pageSizes().languages;
    // The last page may be short. With 12 languages at 5 a page, page index 2 has 12 - 10 = 2
    // rows, while index 0 is cut from 12 to 5. An index past the end gives 0 rows.
    const int rows = qBound(0, languageStrList.size() - settingLanguagePageIndex * k, k);
    for (int row = 0; row < rows; ++row) {
        CheckBox *box = listSlot(settingLanugageCheckList, row);
        if (box && pressCheck(*box, point))
            return true;
    }
    return pressButton(buttonSettingLanguagNext, point) || pressButton(buttonSettingLanguagPrev, point);
}

TouchEnd PaintWidget::releaseLanguageSelectionPanel(const QPoint &point)
{
    // Back and OK act once pressed, wherever the finger is lifted.
    if (buttonSettingLanguageBack.isPressed()) {
        // The mark is removed before the panel closes, or the next release here would act on it
        // again. Back does not store the ticked language.
        buttonSettingLanguageBack.setPressed(false);
        showLanguageSelectionPanel = false;
        return TouchEnd::Repaint;
    }
    if (buttonSettingLanguagOK.isPressed()) {
        buttonSettingLanguagOK.setPressed(false);
        showLanguageSelectionPanel = false;
        // OK only stores the choice; the note below tells the user that a restart brings it into
        // effect.
        globalCfg.language = languageCode(settingLanguageSelectIndex);
        if (!globalCfg.saveFile())
            qWarning() << "[PaintMain]" << "printer configuration not saved";
        SecurityArea::note(*this, SecurityArea::splitFor(*this, {LANG_FRENCH, LANG_SPANISH},
                                                         {LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH}),
                           tr("Language setting will take effect after restart."), tr("Language setting will"),
                           tr("take effect after restart."));
        return TouchEnd::Repaint;
    }

    const int k = pageSizes().languages;
    const int pages = SettingsArea::languagePages(*this);
    // This has to be the same row count as in the press, so that each box that could be marked is
    // looked at here.
    const int rows = qBound(0, languageStrList.size() - settingLanguagePageIndex * k, k);
    bool repaint = false;
    for (int row = 0; row < rows; ++row) {
        CheckBox *box = listSlot(settingLanugageCheckList, row);
        if (!box || !box->isHit())
            continue;
        // The mark is cleared before the hit test, so neither outcome leaves it behind.
        box->setHitFlag(false);
        if (!box->hitTest(point)) {
            // A slip off the box changes no tick, but the cleared mark still has to be drawn. The
            // flag turns the final Quiet into Repaint.
            repaint = true;
            break;
        }
        // The boxes work as one choice: all are cleared, then the tapped one is ticked. Tapping
        // the ticked box again leaves it ticked.
        for (CheckBox &other : settingLanugageCheckList)
            other.setChecked(false);
        box->setChecked(true);
        // The row on the page becomes an index into the whole list: row 1 on page index 2 with 5 a
        // page is 11.
        settingLanguageSelectIndex = row + settingLanguagePageIndex * k;
        if (settingLanguageSelectIndex < languageStrList.size())
            currenntLanguageStr = languageStrList.at(settingLanguageSelectIndex);
        return TouchEnd::Repaint;
    }

    return releaseButtons(
        {&buttonSettingLanguagNext, &buttonSettingLanguagPrev}, point,
        [&](int i) {
            if (pages <= 1)
                return;
            // Paging stops at both ends and does not wrap. With 3 pages the index stays within 0
            // to 2, and the rows are refilled only when it has moved.
            if (i == 0 && settingLanguagePageIndex < pages - 1) {
                ++settingLanguagePageIndex;
                updateSettingLanguageList();
            } else if (i == 1 && settingLanguagePageIndex > 0) {
                --settingLanguagePageIndex;
                updateSettingLanguageList();
            }
        },
        repaint ? TouchEnd::Repaint : TouchEnd::Quiet);
}

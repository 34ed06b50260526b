// Settings touch: the About panel, machine name, release note, the settings
// list and its Machine and Other pages. A press marks, a release acts on
// what the press marked (paintwidget-touch.h).

#include "paintwidget-settings.h"
#include "paintwidget-touch.h"

#include "global.h"
#include "utility/config.h"
#include "kwqplatform.h"
#include "network/wifiinfo.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace screentouch;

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
    const int previous = s.listSettings.getCurrentSelect();
    s.listSettings.setSelected(index);
    if (!(index == s.listSettingEthernetIndex && s.numBoard.isVisible()))
        s.numBoard.setVisible(false);
    if (index != previous && index == s.listSettingWifiIndex && s.wifiPowerOn && s.isWifiInitialized) {
        s.isWifiLoading = true;
        if (!s.updateTimeTimer.isActive())
            s.updateTimeTimer.start(SCAN_TICK_MS, &s);
        emit s.triggerWifiTask(WIFI_SCAN, WifiInfo());
    }
    if (index == s.listSettingMachineIndex)
        emit s.triggerCalcStorageTask();
    s.listNozzle.setVisible(false);
    s.listSettings.clearHit();
}

void PaintWidget::SettingsArea::stepBrightness(PaintWidget &s, int delta)
{
    const int level = std::max(s.progressBrightness.getMinValue(),
                               std::min(s.screenBrightness + delta, s.progressBrightness.getMaxValue()));
    if (level == s.screenBrightness)
        return;
    s.screenBrightness = level;
    s.progressBrightness.setValue(level);
    SetScreenBrightness(level);
    globalCfg.screenBrightness = level;
    globalCfg.saveFile();
}

void PaintWidget::SettingsArea::closeNamePanel(PaintWidget &s)
{
    s.showMachineNamePanel = false;
    s.machineNameEdit.setText(QString());
    s.machineNameEdit.setErrorFlag(false);
    s.machineNameEdit.setFocused(false);
    s.nameBoard.setVisible(false);
}

void PaintWidget::SettingsArea::nameKey(PaintWidget &s, int key)
{
    TextEdit &edit = s.machineNameEdit;
    const int n = s.nameBoard.getNormalButtonsNum();
    if ((key >= 1 && key <= n) || key == n + 4) {
        const QString typed = key == n + 4 ? QStringLiteral(" ") : s.nameBoard.getKey(key);
        if (edit.getText().size() + typed.size() > edit.getMaximumInputTextLength()) {
            edit.setErrorFlag(true);
        } else {
            edit.setErrorFlag(false);
            edit.setText(edit.getText() + typed);
        }
    } else if (key == n + 1) {
        edit.DeleteEnd();
        edit.setErrorFlag(false);
    } else if (key == n + 2) {
        s.nameBoard.setCapsLockSwitch();
    } else if (key == n + 3) {
        s.nameBoard.setSymbolSwitch();
    } else if (key == n + 5) {
        s.nameBoard.setVisible(false);
        edit.setErrorFlag(false);
    }
}

// ---- Panels ----

bool PaintWidget::pressAboutPanel(const QPoint &point)
{
    return pressButton(buttonAboutClose, point);
}

TouchEnd PaintWidget::releaseAboutPanel(const QPoint &point)
{
    return SettingsArea::releaseClose(buttonAboutClose, showAboutPanel, point);
}

bool PaintWidget::pressMachineNamePanel(const QPoint &point)
{
    if (pressEdit(machineNameEdit, point))
        return true;
    if (pressButton(buttonChangeNameCancel, point) || pressButton(buttonChangeNameOK, point))
        return true;
    return nameBoard.isVisible() && pressKey(nameBoard, point);
}

TouchEnd PaintWidget::releaseMachineNamePanel(const QPoint &point)
{
    switch (releaseEdit(machineNameEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        machineNameEdit.setErrorFlag(false);
        nameBoard.setVisible(true);
        return TouchEnd::Repaint;
    }
    switch (releaseTap(buttonChangeNameCancel, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        SettingsArea::closeNamePanel(*this);
        return TouchEnd::Repaint;
    }
    switch (releaseTap(buttonChangeNameOK, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act: {
        // An empty name changes nothing.
        const QString name = machineNameEdit.getText();
        if (!name.isEmpty()) {
            buttonMachineName.setText(name);
            globalCfg.printerName = name;
            globalCfg.saveFile();
        }
        SettingsArea::closeNamePanel(*this);
        return TouchEnd::Repaint;
    }
    }
    if (nameBoard.isVisible()) {
        const int key = releaseKey(nameBoard, point);
        if (key >= 0) {
            if (key > 0)
                SettingsArea::nameKey(*this, key);
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

bool PaintWidget::pressReleaseNotePanel(const QPoint &point)
{
    return pressButton(buttonReleaseNoteClose, point);
}

TouchEnd PaintWidget::releaseReleaseNotePanel(const QPoint &point)
{
    return SettingsArea::releaseClose(buttonReleaseNoteClose, showReleaseNotePanel, point);
}

bool PaintWidget::pressDateTimePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonDateTimeBack, &buttonTimeZoneSetting, &buttonTimeSetting}) {
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseDateTimePanel(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonDateTimeBack, &buttonTimeZoneSetting,
                                                          &buttonTimeSetting};
    return SettingsArea::releaseButtons(buttons, point, [this](int i) {
        showDateTimePanel = false;
        if (i == 1) {
            SettingsArea::openTimeZonePanel(*this);
        } else if (i == 2) {
            showTimePanel = true;
            tempChangeTime = currentReadyTime;
        }
    });
}

bool PaintWidget::pressTimePanel(const QPoint &point)
{
    if (pressButton(buttonTimeBack, point) || pressButton(buttonDateOK, point))
        return true;
    for (ImageButton *b : buttonDateList) {
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseTimePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonTimeBack, &buttonDateOK}) {
        switch (releaseTap(*b, point)) {
        case Tap::NotPressed:
            continue;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            break;
        }
        showDateTimePanel = true;
        showTimePanel = false;
        if (b == &buttonDateOK)
            SettingsArea::setClock(*this, tempChangeTime);
        return TouchEnd::Repaint;
    }
    for (int i = 0; i < buttonDateList.size(); ++i) {
        switch (releaseTap(*buttonDateList[i], point)) {
        case Tap::NotPressed:
            continue;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            break;
        }
        tempChangeTime = SettingsArea::stepClock(tempChangeTime, i);
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

QDateTime PaintWidget::SettingsArea::stepClock(const QDateTime &time, int button)
{
    // Plus year, month, day, hour, minute, then the same five minus.
    const int sign = button < 5 ? 1 : -1;
    switch (button % 5) {
    case 0:
        return time.addYears(sign);
    case 1:
        return time.addMonths(sign);
    case 2:
        return time.addDays(sign);
    case 3:
        return time.addSecs(sign * 3600);
    default:
        return time.addSecs(sign * 60);
    }
}

void PaintWidget::SettingsArea::setClock(PaintWidget &s, const QDateTime &time)
{
    // One argument for the date and time, no shell between.
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_DATE),
                               {QStringLiteral("-s"), time.toString(QStringLiteral("yyyyMMdd hh:mm:ss"))});
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_HWCLOCK), {QStringLiteral("-w")});
    s.currentReadyTime = platformNow();
}

void PaintWidget::SettingsArea::openTimeZonePanel(PaintWidget &s)
{
    s.showDateTimePanel = false;
    s.showTimeZonePanel = true;
    // A configured zone that fails the checks opens an empty chooser.
    const QString zone = globalCfg.timeZoneTZ;
    const bool known = !zone.isEmpty() && !zoneFile(s, zone).isEmpty();
    QString keyword, region;
    if (known)
        Utility::ConvertToTimeZoneShowString(zone, keyword, region);
    s.timeZoneEdit.setText(keyword);
    s.timeZoneEdit.setFocused(true);
    s.timeZoneEdit.setErrorFlag(false);
    s.timeZoneKeyboard.setVisible(true);
    s.timeZoneSearchResult.clear();
    s.timeZoneSearchPageIndex = 0;
    if (known)
        s.timeZoneSearchResult.push_back({keyword, region, zone});
}

QString PaintWidget::SettingsArea::zoneFile(const PaintWidget &s, const QString &zoneName)
{
    if (zoneName.isEmpty() || zoneName.contains(QLatin1String("..")) || zoneName.startsWith(QLatin1Char('/')))
        return QString();
    for (const QChar c : zoneName) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!plain && c != QLatin1Char('_') && c != QLatin1Char('+') && c != QLatin1Char('-') &&
            c != QLatin1Char('/'))
            return QString();
    }
    if (!s.zoneFilter.contains(zoneName))
        return QString();
    const QString file = applicationPath + QLatin1Char('/') + QLatin1String(APP_ZONEINFO_DIR) + QLatin1Char('/') +
                         zoneName;
    return QFileInfo(file).isFile() ? file : QString();
}

bool PaintWidget::SettingsArea::applyTimeZone(PaintWidget &s, const QString &zoneName)
{
    const QString file = zoneFile(s, zoneName);
    if (file.isEmpty())
        return false;
    // The local time follows the zone file: a symbolic link in its place.
    const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
    QDir().mkpath(QFileInfo(localtime).absolutePath());
    QFile::remove(localtime);
    if (!QFile::link(file, localtime))
        qWarning("[PaintMain] cannot link the local time to the zone file");
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_HWCLOCK), {QStringLiteral("-w")});
    globalCfg.timeZoneTZ = zoneName;
    globalCfg.timeZoneShowStr = Utility::ConvertToTimeZoneShowString(zoneName);
    globalCfg.saveFile();
    return true;
}

void PaintWidget::SettingsArea::closeTimeZonePanel(PaintWidget &s)
{
    s.showTimeZonePanel = false;
    s.showDateTimePanel = true;
    s.timeZoneEdit.setText(QString());
    s.timeZoneEdit.setErrorFlag(false);
    s.timeZoneEdit.setFocused(false);
    s.timeZoneKeyboard.setVisible(false);
    s.timeZoneSearchResult.clear();
    s.timeZoneSearchPageIndex = 0;
}

void PaintWidget::SettingsArea::searchZones(PaintWidget &s)
{
    const QString text = s.timeZoneEdit.getText();
    if (text.size() > 1)
        s.zoneFilter.find(text, s.timeZoneSearchResult);
    else
        s.timeZoneSearchResult.clear();
    s.timeZoneSearchPageIndex = 0;
}

void PaintWidget::SettingsArea::zoneKey(PaintWidget &s, int key)
{
    TextEdit &edit = s.timeZoneEdit;
    AlphabetKeyboard &board = s.timeZoneKeyboard;
    const int c = board.collectionButtonNum;
    if ((key >= 1 && key <= c) || key == c + 5) {
        const QString typed = key == c + 5 ? QStringLiteral(" ") : board.getKey(key);
        if (edit.getText().size() + typed.size() > edit.getMaximumInputTextLength()) {
            edit.setErrorFlag(true);
            return;
        }
        edit.setText(edit.getText() + typed);
        if (key != c + 5)
            searchZones(s);
    } else if (key == c + 1) {
        edit.DeleteEnd();
        edit.setErrorFlag(false);
        searchZones(s);
    } else if (key == c + 2) {
        board.setCapsLockSwitch();
    } else if (key == c + 3) {
        board.setNumberSwitch();
    } else if (key == c + 4) {
        board.setSymbolSwitch();
    } else if (key == c + 6) {
        board.setVisible(false);
        edit.setErrorFlag(false);
    }
}

bool PaintWidget::pressTimeZonePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonTimeZoneBack, &timeZoneSearchClear}) {
        if (pressButton(*b, point))
            return true;
    }
    if (pressEdit(timeZoneEdit, point))
        return true;
    if (timeZoneKeyboard.isVisible() && pressKey(timeZoneKeyboard, point))
        return true;
    const int pages = (int(timeZoneSearchResult.size()) + pageSizes().timeZoneRows - 1) / pageSizes().timeZoneRows;
    if (timeZoneSearchPageIndex < pages - 1 && pressButton(buttonTimeZoneSearchNext, point))
        return true;
    if (timeZoneSearchPageIndex > 0 && pressButton(buttonTimeZoneSearchPrev, point))
        return true;
    for (ImageButton &row : timeZoneSearchItems) {
        if (row.isVisible() && pressButton(row, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseTimeZonePanel(const QPoint &point)
{
    switch (releaseTap(buttonTimeZoneBack, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        SettingsArea::closeTimeZonePanel(*this);
        return TouchEnd::Repaint;
    }
    switch (releaseTap(timeZoneSearchClear, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        timeZoneEdit.setText(QString());
        timeZoneEdit.setErrorFlag(false);
        timeZoneEdit.setFocused(true);
        timeZoneSearchResult.clear();
        timeZoneSearchPageIndex = 0;
        return TouchEnd::Repaint;
    }
    switch (releaseEdit(timeZoneEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        timeZoneKeyboard.setVisible(true);
        return TouchEnd::Repaint;
    }
    if (timeZoneKeyboard.isVisible()) {
        const int key = releaseKey(timeZoneKeyboard, point);
        if (key >= 0) {
            if (key > 0)
                SettingsArea::zoneKey(*this, key);
            return TouchEnd::Repaint;
        }
    }
    const int perPage = pageSizes().timeZoneRows;
    const int pages = (int(timeZoneSearchResult.size()) + perPage - 1) / perPage;
    switch (releaseTap(buttonTimeZoneSearchNext, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        if (timeZoneSearchPageIndex < pages - 1)
            ++timeZoneSearchPageIndex;
        return TouchEnd::Repaint;
    }
    switch (releaseTap(buttonTimeZoneSearchPrev, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        if (timeZoneSearchPageIndex > 0)
            --timeZoneSearchPageIndex;
        return TouchEnd::Repaint;
    }
    for (int i = 0; i < timeZoneSearchItems.size(); ++i) {
        switch (releaseTap(timeZoneSearchItems[i], point)) {
        case Tap::NotPressed:
            continue;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            break;
        }
        const size_t index = size_t(timeZoneSearchPageIndex * perPage + i);
        const QString zone = index < timeZoneSearchResult.size() ? timeZoneSearchResult[index].rawStr : QString();
        if (SettingsArea::applyTimeZone(*this, zone)) {
            SettingsArea::closeTimeZonePanel(*this);
            currentReadyTime = platformNow();
        } else {
            messageBox.setText(tr("Time zone file does not exist."), QString());
            messageBox.setVisible(true);
        }
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Settings list and its pages ----

void PaintWidget::SettingsArea::runFactoryTest(PaintWidget &s, int i)
{
    switch (i) {
    case 0:
        s.screenColorTestStep = 0;
        s.showScreenColorTestPanel = true;
        break;
    case 1:
        for (CheckBox &cell : s.buttonTouchTestList)
            cell.setChecked(false);
        s.showScreenTouchTestPanel = true;
        break;
    case 2:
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
    switch (releaseTap(buttonSettingExit, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        checkNetworkAuto.setChecked(lastAutoNetworkFlag);
        showSettingPanel = false;
        numBoard.setVisible(false);
        listNozzle.setVisible(false);
        return TouchEnd::Repaint;
    }
    const int marked = listSettings.isHit();
    if (marked < 0) {
        if (!SettingsArea::factoryPageShown(*this))
            return TouchEnd::PassOn;
        const auto buttons = SettingsArea::factoryButtons(*this);
        for (int i = 0; i < int(buttons.size()); ++i) {
            switch (releaseTap(*buttons[i], point)) {
            case Tap::NotPressed:
                continue;
            case Tap::Ended:
                return TouchEnd::Repaint;
            case Tap::Act:
                SettingsArea::runFactoryTest(*this, i);
                return TouchEnd::Repaint;
            }
        }
        return TouchEnd::Quiet;
    }
    int row = -1;
    if (!listSettings.hitTest(point, row) || row != marked) {
        listSettings.clearHit();
        return TouchEnd::Repaint;
    }
    SettingsArea::selectRow(*this, row);
    return TouchEnd::Repaint;
}

bool PaintWidget::pressSettingMachinePage(const QPoint &point)
{
    for (ImageButton *b : {&buttonMachineName, &buttonSettingMore, &buttonSettingRestart, &buttonCheckUpdate}) {
        if (b == &buttonCheckUpdate && updateVersionStr.isEmpty())
            continue;
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseSettingMachinePage(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonMachineName, &buttonSettingMore, &buttonSettingRestart,
                                                          &buttonCheckUpdate};
    return SettingsArea::releaseButtons(buttons, point, [this](int i) {
        if (i == 0) {
            machineNameEdit.setText(globalCfg.printerName);
            machineNameEdit.setFocused(true);
            machineNameEdit.setErrorFlag(false);
            nameBoard.setVisible(true);
            showMachineNamePanel = true;
        } else if (i == 1) {
            showSettingMorePanel = true;
        } else if (i == 2) {
            showRestartPanel = true;
        } else if (!updateVersionStr.isEmpty()) {
            showReleaseNotePanel = true;
        }
    });
}

bool PaintWidget::pressSettingOtherPage(const QPoint &point)
{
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
        const bool match = listNozzle.hitTest(point, row) && row == marked;
        listNozzle.clearHit();
        if (!match)
            return TouchEnd::Repaint;
        listNozzle.setSelected(row);
        globalCfg.extruderCount = listNozzle.getCurrentText() == QLatin1String("1") ? 1 : 2;
        globalCfg.saveFile();
        listNozzle.setVisible(false);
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
    return SettingsArea::releaseButtons(buttons, point, [this](int i) {
        switch (i) {
        case 0:
            SettingsArea::stepBrightness(*this, +1);
            break;
        case 1:
            SettingsArea::stepBrightness(*this, -1);
            break;
        case 2:
            if (isPrintState()) {
                messageBox.setText(tr("Printer is busy."), tr("Please change date and time when printer is idle."));
                messageBox.setVisible(true);
            } else {
                showDateTimePanel = true;
                currentReadyTime = platformNow();
            }
            break;
        case 3:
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

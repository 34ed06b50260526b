/*
 * Hands tests the state and controls behind the settings pages of one screen, and forwards to the
 * rules that compute from that state. Accessors return references, so a test can prepare a page by
 * writing members, let the screen paint or handle a tap, and read the outcome in the same place.
 * Most of the rules are static and take the screen explicitly, while updateSettingLanguageList
 * runs on the screen the inspector was built with. Writing a member does not refresh what was
 * derived from it earlier.
 */
#ifndef KWQ_SETTINGSINSPECTOR_H
#define KWQ_SETTINGSINSPECTOR_H

// Test access to the settings area: the settings frame and list, Machine,
// Other, About, date, time and time zone pages. The one list of what tests,
// scenes and benchmarks may read, set and run there: PaintWidget names this
// struct a friend, and moving one of these members touches this file only.
// Each accessor hands out the member itself.

#include "paintwidget-settings.h"
#include "paintwidget.h"

// Keeps no copies, so it can be made before or after the screen changes and gives the same view.
// Other inspectors over the same screen may be used beside it, for instance NetworkInspector for
// screenBrightness with the brightness buttons here.
struct SettingsInspector
{
    // Needs a live PaintWidget, which the caller keeps alive for as long as the inspector or a
    // reference from it is used.
    explicit SettingsInspector(PaintWidget &screen) : s(screen) {}

    // ---- Settings pages ----
    qint64 &storageAvailableInKBytes() { return s.storageAvailableInKBytes; }
    // Keep the value in a qint64: an int ends at 2147483647, and a larger count would be narrowed.
    qint64 &storageUsedInKBytes() { return s.storageUsedInKBytes; }
    bool &showRestartPanel() { return s.showRestartPanel; }
    bool &showAboutPanel() { return s.showAboutPanel; }
    bool &showMachineNamePanel() { return s.showMachineNamePanel; }
    bool &showReleaseNotePanel() { return s.showReleaseNotePanel; }
    int &currentExtruderCount() { return s.currentExtruderCount; }
    QBasicTimer &firmUpdateTimer() { return s.firmUpdateTimer; }
    bool &showDateTimePanel() { return s.showDateTimePanel; }
    bool &showTimeZonePanel() { return s.showTimeZonePanel; }
    bool &showTimePanel() { return s.showTimePanel; }
    // A QDateTime holds a fixed moment and does not advance by itself, so a test can assign a
    // known time and expect the same value until the screen writes it again.
    QDateTime &currentReadyTime() { return s.currentReadyTime; }
    QDateTime &tempChangeTime() { return s.tempChangeTime; }
    TimeZone &zoneFilter() { return s.zoneFilter; }
    std::vector<TimeZoneItem> &timeZoneSearchResult() { return s.timeZoneSearchResult; }
    int &timeZoneSearchPageIndex() { return s.timeZoneSearchPageIndex; }
    // Holds pointers, unlike timeZoneSearchItems, which stores its buttons by value. Copying this
    // list still leads to the same buttons, and QList does not delete them when it is cleared.
    QList<ImageButton *> &buttonDateList() { return s.buttonDateList; }
    // The row number is a member, not a constant, so read it at run time instead of writing a
    // number into the test.
    int &listSettingMachineIndex() { return s.listSettingMachineIndex; }
    int &listSettingCameraIndex() { return s.listSettingCameraIndex; }
    int &listSettingEthernetIndex() { return s.listSettingEthernetIndex; }
    int &listSettingWifiIndex() { return s.listSettingWifiIndex; }
    int &listSettingOtherIndex() { return s.listSettingOtherIndex; }

    // ---- components ----
    ImageButton &buttonSettingExit() { return s.buttonSettingExit; }
    ListBox &listSettings() { return s.listSettings; }
    ImageButton &buttonBrightnessPos() { return s.buttonBrightnessPos; }
    ImageButton &buttonBrightnessNeg() { return s.buttonBrightnessNeg; }
    ImageButton &buttonCheckUpdate() { return s.buttonCheckUpdate; }
    ImageButton &buttonSettingRestart() { return s.buttonSettingRestart; }
    ImageButton &buttonRestartOK() { return s.buttonRestartOK; }
    ImageButton &buttonRestartCancel() { return s.buttonRestartCancel; }
    ImageButton &buttonSettingAbout() { return s.buttonSettingAbout; }
    ImageButton &buttonMachineName() { return s.buttonMachineName; }
    ImageButton &buttonChangeNameOK() { return s.buttonChangeNameOK; }
    ImageButton &buttonChangeNameCancel() { return s.buttonChangeNameCancel; }
    TextEdit &machineNameEdit() { return s.machineNameEdit; }
    WifiAlphabetKeyboard &nameBoard() { return s.nameBoard; }
    ImageButton &buttonReleaseNoteClose() { return s.buttonReleaseNoteClose; }
    InfoConfirmPanel &firmUpdateConfirm() { return s.firmUpdateConfirm; }
    MessageBoxPanel &firmUpdateResultBox() { return s.firmUpdateResultBox; }
    ListBox &listNozzle() { return s.listNozzle; }
    ImageButton &buttonNozzle() { return s.buttonNozzle; }
    MessageBoxPanel &listInfoBox() { return s.listInfoBox; }
    ImageButton &buttonDateTime() { return s.buttonDateTime; }
    ImageButton &buttonTimeZoneBack() { return s.buttonTimeZoneBack; }
    ImageButton &buttonTimeBack() { return s.buttonTimeBack; }
    ImageButton &buttonTimeZoneSetting() { return s.buttonTimeZoneSetting; }
    ImageButton &buttonTimeSetting() { return s.buttonTimeSetting; }
    ImageButton &buttonDateOK() { return s.buttonDateOK; }
    TextEdit &timeZoneEdit() { return s.timeZoneEdit; }
    AlphabetKeyboard &timeZoneKeyboard() { return s.timeZoneKeyboard; }
    ImageButton &buttonTimeZoneSearchNext() { return s.buttonTimeZoneSearchNext; }
    // Bind an element to a reference before changing it; a copied button is separate from the one
    // in the screen.
    QList<ImageButton> &timeZoneSearchItems() { return s.timeZoneSearchItems; }
    ImageLabel &labelNotifyInfo() { return s.labelNotifyInfo; }
    LedProgressBar &progressBrightness() { return s.progressBrightness; }

    // ---- the settings pages' rules (paintwidget-settings.h) ----
    static QRect contentRect(const PaintWidget &s) { return PaintWidget::SettingsArea::contentRect(s); }
    static QString zoneFile(const PaintWidget &s, const QString &zoneName)
    {
        return PaintWidget::SettingsArea::zoneFile(s, zoneName);
    }
    // The array is returned by value but holds pointers, so changes made through it reach the
    // buttons themselves. Its size is part of the type: a rule returning another number of buttons
    // no longer compiles here, and callers must be adapted.
    static std::array<ImageButton *, 6> factoryButtons(PaintWidget &s)
    {
        return PaintWidget::SettingsArea::factoryButtons(s);
    }

    // ---- the Language page (paintwidget-init-settings.cpp,
    // paintwidget-draw-settings.cpp, paintwidget-mouseevent-settings.cpp) ----
    QString &currenntLanguageStr() { return s.currenntLanguageStr; }
    bool &showLanguageSelectionPanel() { return s.showLanguageSelectionPanel; }
    // Changing this list leaves settingLanguagePageIndex and settingLanguageSelectIndex untouched,
    // so a test that shortens it should set both to fitting values.
    QList<QString> &languageStrList() { return s.languageStrList; }
    int &settingLanguagePageIndex() { return s.settingLanguagePageIndex; }
    int &settingLanguageSelectIndex() { return s.settingLanguageSelectIndex; }
    ImageButton &buttonSettingLanguagOK() { return s.buttonSettingLanguagOK; }
    ImageButton &buttonSettingLanguagNext() { return s.buttonSettingLanguagNext; }
    ImageButton &buttonSettingLanguagPrev() { return s.buttonSettingLanguagPrev; }
    QList<CheckBox> &settingLanugageCheckList() { return s.settingLanugageCheckList; }
    // Runs on the inspector's own screen and takes no argument, so set the list and the indexes
    // first.
    void updateSettingLanguageList() { s.updateSettingLanguageList(); }
    // Reads a const screen and returns the number, so it can be asked between two steps of a test.
    static int languagePages(const PaintWidget &s) { return PaintWidget::SettingsArea::languagePages(s); }

private:
    // Used by the instance methods; the static rules cannot reach it and use their parameter of
    // the same name.
    PaintWidget &s;
};

#endif // KWQ_SETTINGSINSPECTOR_H

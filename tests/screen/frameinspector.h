/*
 * Opens the parts of a PaintWidget that belong to no single tab, in two ways that tests combine.
 * State comes out as references, so an assignment changes the screen directly and silently; steps
 * and formatters are calls passed on to the screen's own methods, with their results returned
 * unchanged. A typical path sets some flags or values first, then runs a step or asks for a page
 * or string. All of it goes through the one screen given at construction.
 */
#ifndef KWQ_FRAMEINSPECTOR_H
#define KWQ_FRAMEINSPECTOR_H

// Test access to the frame: canvas, start-up, navigation of the tabs, the
// timers, fonts, tab bar and header, the component registry and the value
// formatters. The one list of what tests, scenes and benchmarks may read, set
// and run there: PaintWidget names this struct a friend, and moving one of
// these members touches this file only. Each accessor hands out the member
// itself.

#include "paintwidget.h"

// The accessors are not const, so a const FrameInspector can't be used even for reading. Pass it
// by value or as a non-const reference; a copy still points at the same screen.
struct FrameInspector
{
    // The constructor only binds the reference and runs no start-up step, so the screen stays in
    // whatever state it was in.
    explicit FrameInspector(PaintWidget &screen) : s(screen) {}

    // ---- Canvas and start-up ----
    int &paintWidth() { return s.paintWidth; }
    // Writing the width or height changes only these numbers. The widget isn't resized, which
    // would take QWidget's own resize().
    int &paintHeight() { return s.paintHeight; }
    bool &isInitialized() { return s.isInitialized; }
    // Initialized and connected are separate flags for the serial link, and setting one leaves the
    // other alone. A test that wants a working link sets both, and one for a lost link can keep
    // the first true and the second false.
    bool &isSerialInitialized() { return s.isSerialInitialized; }
    bool &isSerialConnected() { return s.isSerialConnected; }
    bool &isWifiInitialized() { return s.isWifiInitialized; }
    bool &isEthernetInitialized() { return s.isEthernetInitialized; }
    bool &showSerialConnectPanel() { return s.showSerialConnectPanel; }
    bool &lastSerialState() { return s.lastSerialState; }
    QString &lastSerialErrorStr() { return s.lastSerialErrorStr; }
    bool &showBoardErrorPanel() { return s.showBoardErrorPanel; }
    QString &boardErrorStr() { return s.boardErrorStr; }
    bool &isPreLoading() { return s.isPreLoading; }
    int &loadingValue() { return s.loadingValue; }
    bool &isSafeMode() { return s.isSafeMode; }

    // ---- Navigation of the four tabs and the Print tab ----
    int &currentTab() { return s.currentTab; }
    bool &showSettingPanel() { return s.showSettingPanel; }
    bool &showLoadingPanel() { return s.showLoadingPanel; }
    QString &loadingStr() { return s.loadingStr; }

    // ---- timers, pictures, the component registry ----
    QBasicTimer &loadingTimer() { return s.loadingTimer; }
    QBasicTimer &updateTimeTimer() { return s.updateTimeTimer; }
    QBasicTimer &waitTimer() { return s.waitTimer; }
    QPoint &mouseCursorPos() { return s.mouseCursorPos; }
    // The live list of pictures: clearing or shortening it takes them from the screen, so check
    // size() before indexing.
    QList<QPixmap> &imgLoading20List() { return s.imgLoading20List; }
    QList<QPixmap> &imgLoading40List() { return s.imgLoading40List; }
    // QPixmap shares its data, so a copy taken before a step is a cheap snapshot to compare with,
    // whereas a kept reference shows the new picture as soon as the member is replaced.
    QPixmap &loadImg() { return s.loadImg; }
    QPixmap &tab1_tabImg() { return s.tab1_tabImg; }
    QPixmap &tab3_tabImg() { return s.tab3_tabImg; }
    // Holds plain pointers, so removing an entry or clearing the list destroys no component, and
    // an entry is usable only while its component lives.
    QList<UIComponent *> &components() { return s.components; }

    // ---- Fonts ----
    QFont &tab1_numberFont() { return s.tab1_numberFont; }
    QFont &tab1_textFont() { return s.tab1_textFont; }
    QFont &tab1_showNumFont() { return s.tab1_showNumFont; }
    QFont &tab1_showNumLiteFont() { return s.tab1_showNumLiteFont; }
    QFont &tab1_showNumSmallFont() { return s.tab1_showNumSmallFont; }
    QFont &tab3_unitFont() { return s.tab3_unitFont; }
    QFont &tab4_filenameFont() { return s.tab4_filenameFont; }
    QFont &numberKeyboardFont() { return s.numberKeyboardFont; }
    QFont &aboutTextFont() { return s.aboutTextFont; }
    QFont &text10Font() { return s.text10Font; }
    QFont &text11BoldFont() { return s.text11BoldFont; }
    QFont &text15Font() { return s.text15Font; }
    QFont &text16Font() { return s.text16Font; }
    QFont &text17Font_underline() { return s.text17Font_underline; }

    // ---- components (tab bar, header, splash) ----
    ImageButton &buttonTab1() { return s.buttonTab1; }
    ImageButton &buttonTab2() { return s.buttonTab2; }
    ImageButton &buttonTab3() { return s.buttonTab3; }
    ImageButton &buttonTab4() { return s.buttonTab4; }
    ImageButton &buttonEnterSafeMode() { return s.buttonEnterSafeMode; }
    ImageButton &buttonSetting() { return s.buttonSetting; }
    ImageLabel &headerCameraLabel() { return s.headerCameraLabel; }
    ImageLabel &headerEthernetLabel() { return s.headerEthernetLabel; }
    ImageLabel &headerPrintLabel() { return s.headerPrintLabel; }
    ImageLabel &headerPrintPauseLabel() { return s.headerPrintPauseLabel; }
    ImageLabel &headerWifiLabel1() { return s.headerWifiLabel1; }
    ImageLabel &headerWifiLabel2() { return s.headerWifiLabel2; }
    ImageLabel &headerWifiLabel3() { return s.headerWifiLabel3; }
    ImageLabel &headerWifiLabel4() { return s.headerWifiLabel4; }
    RectProgressBar &progressLoad() { return s.progressLoad; }
    ImageLabel &settingHeaderIcon() { return s.settingHeaderIcon; }
    ImageLabel &tabHeaderIcon1() { return s.tabHeaderIcon1; }
    ImageLabel &tabHeaderIcon2() { return s.tabHeaderIcon2; }
    ImageLabel &tabHeaderIcon4() { return s.tabHeaderIcon4; }

    // ---- steps the tests run directly ----
    void drawHeader(QPainter &painter) { s.drawHeader(painter); }
    // titleOffset is a non-const reference passed straight through, so it needs a variable, not a
    // literal, and may hold a different value after the call. Initialise it first and read it
    // afterwards.
    void drawHeaderBackground(int tabIndex, QString titleStr, int &titleOffset, int titleHeight, int w, int h, QPainter &painter) { s.drawHeaderBackground(tabIndex, titleStr, titleOffset, titleHeight, w, h, painter); }
    void endSplash() { s.endSplash(); }
    QString getFilamentString(float grams) { return s.getFilamentString(grams); }
    // The 64-bit parameter lets sizes above 2147483647 through whole, for instance 3221225472 for
    // 3 GiB. An int expression such as 3 * 1024 * 1024 * 1024 overflows before it gets here, so
    // one factor must be a qint64.
    QString getFileSizeString(qint64 bytes) { return s.getFileSizeString(bytes); }
    QString getFileSizeStringMB(qint64 bytes, int decimals) { return s.getFileSizeStringMB(bytes, decimals); }
    QString getLossStateString(LossFileSaveState state) { return s.getLossStateString(state); }
    QString getSpeedString(double kilobytesPerSecond) { return s.getSpeedString(kilobytesPerSecond); }
    // The argument is in kilobytes, while getFileSizeString() takes bytes: one MiB is 1024 here
    // and 1048576 there. Both are qint64, so a wrong unit compiles.
    QString getStorageString(qint64 kilobytes) { return s.getStorageString(kilobytes); }
    QString getTimeString(qint64 seconds) { return s.getTimeString(seconds); }
    QString getTimeStringFull(qint64 seconds) { return s.getTimeStringFull(seconds); }
    QString getTimeStringNormal(qint64 seconds) { return s.getTimeStringNormal(seconds); }
    void initComponents() { s.initComponents(); }
    // Returned by value, unlike the flags above, so the answer can't be set and must be asked for
    // again after the state changes.
    bool isTabBarBlocked() { return s.isTabBarBlocked(); }
    void savePrintStatCfg() { s.savePrintStatCfg(); }
    QString selectDefaultName(QString name) { return s.selectDefaultName(name); }
    QString selectResName(QString name) { return s.selectResName(name); }
    void setCurrentTab(int n) { s.setCurrentTab(n); }
    void setSafeModeState() { s.setSafeModeState(); }
    // A snapshot of the page at the moment of the call. Keep no result across a flag change; call
    // again.
    ScreenPage visiblePage() { return s.visiblePage(); }
    TabPage visibleTabPage() { return s.visibleTabPage(); }

private:
    // Lifetime is the caller's duty: destroy the screen last, since no ownership is held here and
    // a dead screen can't be detected.
    PaintWidget &s;
};

#endif // KWQ_FRAMEINSPECTOR_H

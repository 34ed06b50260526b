/*
 * Lets a test reach into a live PaintWidget through one borrowed reference. The inspector keeps no
 * state of its own, so two inspectors over one screen see the same values, and a write made
 * through either is at once what the widget reads. Such a write is a bare assignment: nothing here
 * repaints, checks a range or brings a related member into line, so a test that sets up a state by
 * hand sets all the parts it needs. The forwarded steps run the widget's own code instead, and the
 * lock's rules are static and need no screen.
 */
#ifndef KWQ_SYSTEMINSPECTOR_H
#define KWQ_SYSTEMINSPECTOR_H

// Test access to the system area: serial log, notifications, power loss and
// power down, the lock screen, the factory tests and the overlay panels. The
// one list of what tests, scenes and benchmarks may read, set and run there:
// PaintWidget names this struct a friend, and moving one of these members
// touches this file only. Each accessor hands out the member itself.

#include "paintwidget.h"

struct SystemInspector
{
    // Explicit, so that a PaintWidget is not turned into an inspector by accident in a call. The
    // screen must outlive the inspector, which only refers to it.
    explicit SystemInspector(PaintWidget &screen) : s(screen) {}

    // ---- Serial-log viewer ----
    bool &showSerialLogPanel() { return s.showSerialLogPanel; }
    // Replacing serialLogList() does not move this index. A test that shortens the list sets the
    // index as well.
    int &serialLogPageIndex() { return s.serialLogPageIndex; }
    // Bind the result with "auto &". A plain "auto" takes a copy of the list, and items added to
    // the copy do not reach the screen.
    QList<SerialLog::SerialLogItem> &serialLogList() { return s.serialLogList; }
    bool &showSerialLogExportPanel() { return s.showSerialLogExportPanel; }
    int &serialLogExportStep() { return s.serialLogExportStep; }
    FileManager &logExportFileManager() { return s.logExportFileManager; }

    // ---- Notifications and updates ----
    bool &showNotifyPanel() { return s.showNotifyPanel; }
    // Raising this flag leaves currentNotifyItem() as it was, so a test that needs both sets both.
    bool &showNotifyDetailPanel() { return s.showNotifyDetailPanel; }
    QString &updateVersionStr() { return s.updateVersionStr; }
    QString &updateFirmwareVersionStr() { return s.updateFirmwareVersionStr; }
    NotifyManager &notifyProcessor() { return s.notifyProcessor; }
    NotifyItem &currentNotifyItem() { return s.currentNotifyItem; }

    // ---- Power loss, shutdown and battery ----
    bool &showPowerLossPanel() { return s.showPowerLossPanel; }
    bool &showPowerDownPanel() { return s.showPowerDownPanel; }
    int &powerLossPanelFileNum() { return s.powerLossPanelFileNum; }
    PowerLossFile &powerFile() { return s.powerFile; }
    QString &powerDownStr() { return s.powerDownStr; }
    bool &isSystemReboot() { return s.isSystemReboot; }
    LossFileSaveState &currentLossState() { return s.currentLossState; }
    bool &useBatteryPower() { return s.useBatteryPower; }
    // This value, the filtered value and the ratio are three separate members. Writing one here
    // does not recompute the other two.
    float &realTimeBatteryValue() { return s.realTimeBatteryValue; }
    float &filteredBatteryValue() { return s.filteredBatteryValue; }
    int &filteredBatteryRatio() { return s.filteredBatteryRatio; }
    int &powerOffDelayMs() { return s.powerOffDelayMs; }

    // ---- Lock screen and screen saver ----
    int &screenSaverStep() { return s.screenSaverStep; }
    bool &showScreenSaverPanel() { return s.showScreenSaverPanel; }
    bool &showScreenSaverPasswordPanel() { return s.showScreenSaverPasswordPanel; }
    bool &showScreenSaverPasswordErrorPanel() { return s.showScreenSaverPasswordErrorPanel; }
    bool &showScreenLockPassEditPanel() { return s.showScreenLockPassEditPanel; }
    bool &showScreenLockPassEditErrorPanel() { return s.showScreenLockPassEditErrorPanel; }
    QString &screenLockPassErrorStr() { return s.screenLockPassErrorStr; }
    bool &isActiveDetectStart() { return s.isActiveDetectStart; }
    bool &isEnableLockScreen() { return s.isEnableLockScreen; }

    // ---- Factory test pages ----
    bool &showScreenColorTestPanel() { return s.showScreenColorTestPanel; }
    bool &showScreenTouchTestPanel() { return s.showScreenTouchTestPanel; }
    int &screenColorTestStep() { return s.screenColorTestStep; }
    QList<QColor> &screenColorList() { return s.screenColorList; }

    // ---- components (notification strip) ----
    ImageButton &buttonNotifyHide() { return s.buttonNotifyHide; }
    ImageButton &buttonNotifyView() { return s.buttonNotifyView; }
    ImageButton &buttonNotifyDetailClose() { return s.buttonNotifyDetailClose; }

    // ---- components ----
    MessageBoxPanel &serialRetryPanel() { return s.serialRetryPanel; }
    ImageButton &buttonBoardError() { return s.buttonBoardError; }
    TextLabel &labelBoardError() { return s.labelBoardError; }
    TextLabel &labelBoardErrDetail() { return s.labelBoardErrDetail; }
    ImageButton &buttonSerialLogPageFirst() { return s.buttonSerialLogPageFirst; }
    ImageButton &buttonSerialLogPageLast() { return s.buttonSerialLogPageLast; }
    ImageButton &buttonSerialLogClose() { return s.buttonSerialLogClose; }
    ImageButton &buttonSerialLogExport() { return s.buttonSerialLogExport; }
    // The lists of components are indexed like any QList: an index at or past size() is an error,
    // so check the size before taking an item.
    QList<TextLabel> &labelSerialLogItem() { return s.labelSerialLogItem; }
    QList<ImageButton> &buttonExportEnterList() { return s.buttonExportEnterList; }
    ImageButton &buttonSerialLogExportOK() { return s.buttonSerialLogExportOK; }
    ImageButton &buttonSerialLogExportBack() { return s.buttonSerialLogExportBack; }
    MessageBoxPanel &serialLogExportMessageBox() { return s.serialLogExportMessageBox; }
    ImageButton &buttonLossRecover() { return s.buttonLossRecover; }
    ImageButton &buttonLossRestart() { return s.buttonLossRestart; }
    ImageButton &buttonLossCancel() { return s.buttonLossCancel; }
    // One of three accessors that return a MessageBoxPanel, next to serialRetryPanel() and
    // serialLogExportMessageBox(). The compiler does not notice when a test takes the wrong one.
    MessageBoxPanel &messageBox() { return s.messageBox; }
    TextEditImage &editScreenLockPassword() { return s.editScreenLockPassword; }
    ImageButton &buttonChangeScreenLockPassOK() { return s.buttonChangeScreenLockPassOK; }
    ImageButton &buttonChangeScreenLockPassCancel() { return s.buttonChangeScreenLockPassCancel; }
    WifiAlphabetKeyboard &screenLockPasswordBoard() { return s.screenLockPasswordBoard; }
    CheckBox &checkScreenLockPasswordEditSecure() { return s.checkScreenLockPasswordEditSecure; }
    CheckBox &checkScreenLockPasswordInputSecure() { return s.checkScreenLockPasswordInputSecure; }
    ImageButton &buttonScreenLockPassInputErrorClose() { return s.buttonScreenLockPassInputErrorClose; }
    QList<CheckBox> &buttonTouchTestList() { return s.buttonTouchTestList; }
    ImageButton &buttonEthernetTest() { return s.buttonEthernetTest; }
    ImageLabel &imgBuildPlate() { return s.imgBuildPlate; }
    ImageLabel &screenLogoIcon() { return s.screenLogoIcon; }
    TextLabel &textLossHeight() { return s.textLossHeight; }
    TextLabel &textLossProgress() { return s.textLossProgress; }
    TextLabel &textScreenLockPasswordName() { return s.textScreenLockPasswordName; }
    LoadingAnimator &waitLoadAnim() { return s.waitLoadAnim; }
    QBasicTimer &startupDutyTimer() { return s.startupDutyTimer; }
    QString &serialLogStartTimeStr() { return s.serialLogStartTimeStr; }

    // ---- steps the tests run directly ----
    void openSerialLogViewer() { s.openSerialLogViewer(); }
    // Forwarded because PaintWidget's friendship covers this struct and does not pass on to the
    // tests that use it.
    void resetActiveState() { s.resetActiveState(); }

    // ---- the lock's rules ----
    static constexpr qint64 LOCK_ENTRY_IDLE_MS = PaintWidget::LOCK_ENTRY_IDLE_MS;
    // Gives a test the stored form of a typed password without a screen. An expectation built with
    // it follows any change of the form, so it shows that two places agree, not what the form is.
    static QString lockPasswordStoredForm(const QString &typed) { return PaintWidget::lockPasswordStoredForm(typed); }

    // ---- the export's file seam ----
    std::function<bool(QFile &file)> &logExportOpen() { return s.logExportOpen; }
    // Assigning to the result replaces the function for this screen until it is assigned again;
    // the inspector does not put the old one back. The returned qint64 has the shape of
    // QIODevice::write(), where -1 means failure. Calling an empty std::function throws, so assign
    // a callable rather than nullptr if the export is going to run.
    std::function<qint64(QFile &file, const QByteArray &line)> &logExportWrite() { return s.logExportWrite; }

private:
    // A reference member means an inspector can be copied but not assigned. A copy works on the
    // same screen.
    PaintWidget &s;
};

#endif // KWQ_SYSTEMINSPECTOR_H

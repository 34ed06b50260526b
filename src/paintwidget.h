#ifndef PAINTWIDGET_H
#define PAINTWIDGET_H

// PaintWidget: the screen object. The whole touchscreen user interface is
// this one custom-painted widget without child widgets. It holds the state
// of every tab, page, list and panel as plain members and every screen
// component (ui/) by value; which page is visible follows from the state
// alone. One function names the visible page (visiblePage) for painting and
// touch alike; painting draws that page and its overlays, touch routes a
// press and its release through the same page tree.
//
// Both user-interface programs compile this class from the same sources; the
// build (portrait 1024 x 600, or the default 600 x 1024 painted turned onto
// the same panel) is a constructor argument whose default each program fixes
// with KWQ_PORTRAIT_BUILD.
//
// The header is the class's table of contents. The code lies in files by
// concern and screen area (docs/screen-areas.md):
//   paintwidget.cpp                 construction, meta-types, build values
//   paintwidget-stats.cpp           print counts and filament counters
//   paintwidget-format.cpp          value formatters
//   paintwidget-init.cpp            the layout frame and the image rule
//   paintwidget-registry.cpp        the component registry
//   paintwidget-draw.cpp            paint entry, page dispatch, overlays, tab frame
//   paintwidget-draw-header.cpp     header band and status icons
//   paintwidget-draw-readouts.cpp   the status report's readouts and their repaint
//   paintwidget-mouseevent.cpp      touch entry, press dispatch, safe mode
//   paintwidget-mouseevent-release.cpp  release dispatch, tab bar
//   paintwidget-kit.h/.cpp          the kit every area draws with: alignments,
//                                   palette, dim layer, text, language, values
//   paintwidget-touch.h/.cpp        the touch rules and the tap table every branch follows
//   paintwidget-{init,draw,mouseevent}-<area>*.cpp  one screen area each
//   paintwidget-events-<topic>*.cpp slots for task results and remote requests
// Each group below names the file that holds it: the entries of an area by
// its layout, drawing and touch files, the state by the files that keep it,
// the components by the file that lays them out. An area keeps its private
// helpers in the nested class declared for it below (defined in its own
// files) and adds a missed member to its own block.

#include "filemanager.h"
#include "global.h"
#include "kwqplatform.h"
#include "mjpegparser.h"
#include "network/networktasktype.h"
#include "network/protocol-ui.h"
#include "network/protocol.h"
#include "network/wifiinfo.h"
#include "notifymanager.h"
#include "paintwidget-touch.h"
#include "previewcache.h"
#include "print/gcodefile.h"
#include "print/powerlossfile.h"
#include "print/printdatafile.h"
#include "print/printlogtypes.h"
#include "print/serialrecords.h"
#include "tasks/taskshotstate.h"
#include "timezone.h"
#include "types.h"
#include "ui/alphabetkeyboard.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/imagebutton.h"
#include "ui/listbox.h"
#include "ui/messagebox.h"
#include "ui/numberkeyboard.h"
#include "ui/progressbar.h"
#include "ui/textedit.h"
#include "ui/textlabel.h"
#include "ui/uibuild.h"
#include "ui/uicomponent.h"
#include "ui/wifibuttons.h"
#include "ui/wifikeyboard.h"

#include <QBasicTimer>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTransform>
#include <QVector>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimerEvent;

// The build a program compiles in: KWQ_PORTRAIT_BUILD=1 makes PaintWidget's
// default build the portrait build.
#if defined(KWQ_PORTRAIT_BUILD) && KWQ_PORTRAIT_BUILD
#define KWQ_PROGRAM_UI_BUILD UiBuild::Portrait
#else
#define KWQ_PROGRAM_UI_BUILD UiBuild::Default
#endif

// The print operation whose completion is awaited.
enum PRINT_OPERATION : int { STOP_PRINT = 0, PAUSE_PRINT = 1, RESUME_PRINT = 2 };

// The page or full-screen panel the screen shows, in the order in which the
// state selects it (the first that holds wins). Painting draws it; touch
// input sends a touch to it.
enum class ScreenPage {
    PowerDown,     // showPowerDownPanel: the shutdown notice, over everything
    ScreenSaver,   // showScreenSaverPanel: the lock screen
    PreLoading,    // isPreLoading: the start-up splash
    PowerLoss,     // showPowerLossPanel: resume after a power loss
    SerialLog,     // showSerialLogPanel: the serial-log viewer and its export
    Calibration,   // portrait build, enableCalibrateMode and showCalibrationPanel
    ColorTest,     // factory mode and showScreenColorTestPanel
    TouchTest,     // factory mode and showScreenTouchTestPanel
    Settings,      // showSettingPanel
    FilamentPanel, // Utilities tab with its load and unload panel or a step of it
    Tab,           // the tab frame and the page of currentTab
};

// The page under the tab frame, by currentTab and, on the Print tab,
// currentFolderView.
enum class TabPage {
    Home,
    Tune,
    Utilities,
    PrintStorage,   // currentFolderView 0: the storage chooser
    PrintUpload,    // -1: the upload queue
    PrintTempTasks, // -2: the interrupted tasks
    PrintDashboard, // -3: the finished prints
    PrintFolder,    // above 0: a folder of a storage
    None,           // any other tab or view: the frame alone
};

// Page sizes that differ between the builds; every area reads its own from
// the screen's set (PaintWidget::pageSizes) instead of repeating a number.
struct ScreenPageSizes
{
    int folderEntries;        // file buttons of a Print-tab folder page
    int logExportEntries;     // entries of the serial-log export browser
    int tempTasks;            // rows of the interrupted-task list
    int dashboardFirst;       // dashboard entries on page 0
    int dashboardLater;       // dashboard entries on every later page
    int languages;            // rows of the language page
    int cameras;              // buttons of the camera list
    int wifiRows;             // rows of the Wi-Fi list
    int uploadOlderRows;      // rows of earlier uploads in the upload queue
    int timeZoneRows;         // rows of time-zone search results

    static const ScreenPageSizes &forBuild(UiBuild build);
};

// Seconds capped at 3,599,999 (999 h 59 min 59 s), the longest time the
// screen shows (paintwidget-draw-home.cpp).
qint64 getTruncatedSeconds(qint64 seconds);

// The battery voltage filter: a new reading is shown once it has been read
// several times in a row (the print job events own the filtering).
struct VoltageFilter
{
    float currentValue = 0; // volts shown; 0 until the first reading
    float lastIncValue = 0; // the candidate new value
    int lastIncCount = 0;   // how many times in a row the candidate was read
};

// One value a page shows from the printer link's status report: where the
// canvas draws it and what it shows there, as text (two readouts with the
// same text draw the same pixels). A report repaints the areas whose text
// changed and nothing else (paintwidget-draw-readouts.cpp).
struct StatusReadout
{
    QRect area;    // canvas rectangle that holds every pixel the value draws
    QString shown; // what is drawn there
};
using StatusReadouts = QVector<StatusReadout>;

// Name and size of a file chosen from the dashboard.
struct SimpleFileItem
{
    QString fileName; // full path
    qint64 fileSize = 0;
};

class PaintWidget : public QWidget
{
    Q_OBJECT

public:
    // Build the whole screen: state, fonts, files, layout, registry, and the
    // start-up splash with its 200 ms progress timer.
    explicit PaintWidget(QWidget *parent = nullptr, UiBuild build = KWQ_PROGRAM_UI_BUILD);
    ~PaintWidget() override;

    // The shared serial log, handed over once by the main window (not owned).
    void setSerialLogger(SerialLog *logger);
    // True while a print runs, loads or waits for an operation, or the link
    // reports a print state other than stopped.
    bool isPrintState() const;

    // The build this screen was made for, and its page sizes.
    UiBuild build() const { return screenBuild; }
    const ScreenPageSizes &pageSizes() const { return ScreenPageSizes::forBuild(screenBuild); }

signals:
    // ---- to the main window and the printer link (in this order) ----
    void printStart(QString taskHash, QString printFileName, bool checkFile, qint64 gcodeFileSize, qint64 timeStamp,
                    int preheatTemp);
    void printPause();
    void printResume();
    void printStop();
    void printRecover(PowerLossFile lossFile, int preheatTemp);
    void sendCommands(QList<std::string> commands, bool force);
    void triggerUpdateStepsPerUnit(int stepIndex, float stepx, float stepy, float stepz, float stepe);
    void triggerUpdatePID(int pidIndex, int extruder, float valueP, float valueI, float valueD);
    void triggerPIDAutoTuneStart(int extruder, int temperature, int cycles);
    void triggerNetworkTask(NetworkTaskType type, QString ip, QString mask, QString gateway, QString dns);
    void triggerWifiTask(NetworkTaskType type, WifiInfo info);
    void closeNetworkTask();
    void triggerCalcStorageTask();
    void startLoadUnloadTask(bool isExtrude, int extruder);
    void stopLoadUnloadTask();
    void startPreLoadTask(int extruder);
    void stopPreLoadTask();
    void printRestart(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp);
    void triggerNetworkInfoChanged(QString interface, QString gateway);
    void triggerSerialReConnect(bool cleanStopCommand);
    void triggerSerialClose();
    void triggerFirmwareUpdateTask(QString firmware, QString port);
    void triggrtFirmwareTaskClose();
    // ---- to the print-log task ----
    void triggerAddCompletedState(QString taskHash, QString fileName, QString dataHash, qint64 printTime,
                                  qint64 totalTime, qint64 estimatedTime, float filamentUsed1InMM,
                                  float filamentUsed2InMM, float filamentUsed1InMG, float filamentUsed2InMG,
                                  float estimatedFilament1, float estimatedFilament2, int printLineNo,
                                  int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp);
    void triggerAddPrintState(QString taskHash, QString fileName, PrintLogState state, qint64 printTime,
                              qint64 totalTime, qint64 estimatedTime, float filamentUsed1InMM,
                              float filamentUsed2InMM, float filamentUsed1InMG, float filamentUsed2InMG,
                              float estimatedFilament1, float estimatedFilament2, int printLineNo,
                              int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp);
    void triggerAddPrintStateLite(QString taskHash, QString fileName, PrintLogState state, qint64 gcodeFileSize,
                                  qint64 timeStamp);
    void triggerClearPrintState();
    // ---- to the local message service ----
    void signalBroadcastHomeinfo(HomeInfo info);                 // declared, never emitted
    void signalBroadcastUISelectionInfo(TouchUISelectionInfo info); // declared, never emitted
    void signalBroadcastMachineBindRequest(MachineBindCommand command);
    void triggerSerialPortActiveState(bool state);               // declared, never emitted
    void response_homeinfo(qintptr socketDescriptor, HomeInfo info);
    void response_settinginfo(qintptr socketDescriptor, SettingInfo info);
    void response_powerlossinfo(qintptr socketDescriptor, PowerLossInfo info);
    void response_printoperation(PrintOperationResponse::OperationResult result, qintptr socketDescriptor,
                                 qint64 remoteDescriptor);
    void response_fileuploadstart(FileUploadStartResponse response, qintptr socketDescriptor);
    void response_uploadqueueinfo(qintptr socketDescriptor, UploadQueueQueryInfo info);
    void response_camerainfo(qintptr socketDescriptor, CameraInfo info);

public slots:
    // ---- Print tab copy and move (paintwidget-mouseevent-print-edit.cpp) ----
    void onCopyMoveTaskResult(QString dirName, bool result);
    void onCopyMoveTaskDestroyed();
    void onCopyMoveThreadDestroyed();

    // ---- print job events (paintwidget-events-printjob.cpp) ----
    void onSerialPortConnected();
    void onPrintFileLoad(bool result, GCodeStat stat, int totalLines);
    void onPrintStartCompleted();
    void onPrintMoveStarted(bool isRecover);
    void onPrintPauseCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                               double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void onPauseFromGCodeState(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                               double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void onPrintResumeCompleted();
    void onPrintStopCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                              double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void onPrintCompleted(bool withError, qint64 total_time, int total_lines, double filament_used1_inmm,
                          double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void onInfoUpdated(SerialRuningInfo info);
    void onVersionStringDetected(QString verStr);
    void onNewBatteryValue(float value);
    void onClearLogFinished();

    // ---- errors, power loss and shutdown (paintwidget-events-errors.cpp) ----
    void onSerialError(int error, QString errorString, int lossState, PowerLossFile lossFile);
    void onBoardError(QString errorString, int lossState, PowerLossFile lossFile);
    void onFileError(int errorType, int lossState, PowerLossFile lossFile);
    void onPowerLossProcess();
    void onPrintLossFileFinished(int state, PowerLossFile lossFile);
    void onPowerLossFileExist(PowerLossFile lossFile, int fileNum);
    void onOperateShutdown();
    void onOperateRestart();

    // ---- firmware parameters and flashing (paintwidget-events-firmware.cpp) ----
    void onFirmwareStepPerUnitUpdated(float stepx, float stepy, float stepz, float stepe);
    void onGCodeCommandTaskSendCompleted(float stepx, float stepy, float stepz, float stepe);
    void onFirmwarePIDUpdated(int extruder, float pidValueP, float pidValueI, float pidValueD);
    void onInvalidExtruderFounded();
    void onFirmwareAutoTuneStarted();
    void onFirmwarePIDAutoTuneBiasUpdated(float bias, float d, float minv, float maxv);
    void onFirmwarePIDAutoTunePIDValueUpdated(float ku, float tu, float kp, float ki, float kd);
    void onFirmwareAutoTuneFinished(bool ok, QString message);
    void onFirmwareExtruderCount(int count);
    void onFirmwareAccelerationUpdated(float x, float y, float z, float e);
    void onFirmwareJerkUpdated(float xy, float z, float e);
    void onFirmwareUpdateProgress(int progress);
    void onFirmwareUpdateResult(bool flag, QString msg);

    // ---- remote print operation, status and settings (paintwidget-events-remote.cpp) ----
    void on_request_printoperation(QString fileName, PrintOperationQueryCommand::OperationMode operate,
                                   qintptr socketDescriptor, qint64 remoteDescriptor);
    void on_request_homeinfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void on_request_settinginfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void on_request_powerlossinfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void on_request_sendgcode(std::vector<QString> commands);
    void on_request_filesytemrefresh(QString dirName);
    void on_request_timesync(qint64 offsetSeconds);
    void on_request_machinebindinfo(MachineBindInfo info, bool parseFlag);
    void onShowMessageBox(QString str, QString detail);
    void onCalcStorageResult(qint64 used, qint64 available);

    // ---- upload queue (paintwidget-events-upload.cpp) ----
    void on_request_uploadqueuedata(UploadQueueData data);
    void on_request_uploadqueueinfo(UploadQueueQueryCommand query, qintptr socketDescriptor,
                                    qint64 remoteDescriptor);
    void on_request_fileuploadstart(QString fileName, qint64 fileSize, qint64 dataSize, qintptr socketDescriptor,
                                    qint64 remoteDescriptor);

    // ---- network and Wi-Fi (paintwidget-events-network.cpp) ----
    void onEthernetTaskInitResult(bool result, QString ip, QString mask, QString gateway, QString dns);
    void onNetworkTaskResult(bool result, QString ip, QString mask, QString gateway, QString dns);
    void onLanReConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2);
    void onNetworkStatusChanged(QString interface, bool flag, QString address, QString mask, QString gateway,
                                QString dns);
    void onWifiTaskInitResult(bool result, QList<WifiInfo> infos, WifiInfo info);
    void onWifiReConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2,
                                 WifiInfo info);
    void onWifiScanResult(bool result, QList<WifiInfo> infos);
    void onWifiConnectResult(bool result, QString ip, QString mask, QString gateway, QString dns, WifiInfo info,
                             QList<WifiInfo> infos);
    void onWifiCloseResult(bool result);

    // ---- versions and updates (paintwidget-events-versions.cpp) ----
    void onStartUpdateTask();
    void on_request_versioninfo(int id, int major, int minor, int revision, int build, QString note);
    void on_request_firmware_versioninfo(int id, int major, int minor, int revision, int build, QString note);

    // ---- camera and time-lapse (paintwidget-events-camera.cpp) ----
    void on_request_camerainfo(qintptr socketDescriptor, qint64 remoteDescriptor);
    void on_request_camerastate(qintptr socketDescriptor, qint64 remoteDescriptor);
    void onCameraTaskInitialized(bool connected, QString deviceName, QString userName, QString password);
    void onCameraConnected(bool flag, QString userName, QString password, int port);
    void onCameraClosed();
    void onCameraShotFinished(TaskShotState state, QImage img);
    void onCameraFreezed();
    void onVideoNextFrame();

    // ---- lock screen and start-up duties, single-shot (paintwidget-draw-system.cpp) ----
    void onDetectActivetate();
    void onSwitchScreenSaver();
    void onSendMachineBindedSignal();

protected:
    void timerEvent(QTimerEvent *event) override; // the timer handler: paintwidget-draw-system.cpp
    // Touch entry (paintwidget-mouseevent.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override; // paint entry: paintwidget-draw.cpp

private:
    // The tests' ways in: the screen fixture's (tests/support/screenfixture.h)
    // and one inspector per area (tests/screen/<area>inspector.h).
    friend struct PaintWidgetInspector;
    friend struct FrameInspector;
    friend struct HomeInspector;
    friend struct TuneInspector;
    friend struct UtilitiesInspector;
    friend struct PrintInspector;
    friend struct SettingsInspector;
    friend struct CloudInspector;
    friend struct NetworkInspector;
    friend struct AdvancedInspector;
    friend struct SecurityInspector;
    friend struct SystemInspector;
    friend struct CameraInspector;

    // Private helpers of each area and topic, declared in the header or
    // source named and defined in the area's files; as a member, each
    // reaches every member of the screen.
    struct HomeArea;       // paintwidget-home.h
    struct TuneArea;       // paintwidget-tune.h
    struct UtilitiesArea;  // paintwidget-utilities.h
    struct NotifyArea;     // (none yet)
    struct TimelapseArea;  // (none yet)
    struct PrintArea;      // paintwidget-print.h
    struct SettingsArea;   // paintwidget-settings.h
    struct CloudArea;      // paintwidget-cloud.h
    struct NetworkArea;    // paintwidget-network.h
    struct AdvancedArea;   // paintwidget-advanced.h
    struct SecurityArea;   // paintwidget-security.h
    struct SystemArea;     // paintwidget-system.h
    struct PrintJobEvents; // paintwidget-events-printjob.cpp
    struct ErrorEvents;    // paintwidget-events-errors.cpp
    struct FirmwareEvents; // paintwidget-events-firmware.cpp
    struct RemoteEvents;   // paintwidget-events-remote.h
    struct UploadEvents;   // (none yet)
    struct NetworkEvents;  // paintwidget-events-network.cpp
    struct VersionEvents;  // paintwidget-events-versions.cpp
    struct CameraEvents;   // paintwidget-camera.h

    // The element at index of a list the layout sized, or null when the list
    // has no such slot: a missing slot draws nothing and takes no touch.
    template <class T> static T *listSlot(QList<T> &list, int index)
    {
        return index >= 0 && index < list.size() ? &list[index] : nullptr;
    }
    template <class T> static const T *listSlot(const QList<T> &list, int index)
    {
        return index >= 0 && index < list.size() ? &list[index] : nullptr;
    }

    // =======================================================================
    // Frame: construction, files, formatters, layout frame, registry
    // =======================================================================

    // Print counts and filament counters (paintwidget-stats.cpp).
    void loadExtruderCfg();
    void loadPrintStatCfg();
    void savePrintStatCfg();

    // Value formatters (paintwidget-format.cpp).
    QString getTimeString(qint64 seconds);
    QString getTimeStringNormal(qint64 seconds);
    QString getTimeStringFull(qint64 seconds);
    QString getFilamentString(float grams);
    QString getStorageString(qint64 kilobytes);
    QString getFileSizeString(qint64 bytes);
    QString getFileSizeStringMB(qint64 bytes, int decimals);
    QString getSpeedString(double kilobytesPerSecond);
    QString getLossStateString(LossFileSaveState state);

    // The image rule and the layout frame (paintwidget-init.cpp).
    QString selectResName(QString name);
    QString selectDefaultName(QString name);
    void initUI();
    // The component registry (paintwidget-registry.cpp).
    void initComponents();

    // =======================================================================
    // Painting (paintwidget-draw.cpp, paintwidget-draw-header.cpp)
    // =======================================================================

    // The page the state selects; the tab page under the tab frame.
    ScreenPage visiblePage() const;
    TabPage visibleTabPage() const;
    // One frame of the logical canvas.
    void processPaintEvent(int w, int h, QPainter &painter);
    void drawCursor(QPainter &painter);
    // The closing sequences of the page rows.
    void drawBaseOverlays(int w, int h, QPainter &painter);
    void drawNotifyOverlays(int w, int h, QPainter &painter);
    void drawSettingOverlays(int w, int h, QPainter &painter);
    void drawTabOverlays(int w, int h, QPainter &painter);
    void drawPrintCompletedOverlay(int w, int h, QPainter &painter);
    // The start-up splash (row 3).
    void drawPreLoadingPage(int w, int h, QPainter &painter);
    // The settings frame: header, the sub-page the flags select, the main
    // list with the page of its selected row, the list overlays, the tail.
    void drawSettingFrame(int w, int h, QPainter &painter);
    // The tab frame shared by the four tabs, then the tab page.
    void drawTabFrame(int w, int h, QPainter &painter);
    // The boards that close a folder listing (details, firmware, folder name).
    void drawFolderClosingBoards(int w, int h, QPainter &painter);
    // The canvas on the panel: none in the portrait build, the quarter turn
    // of the default build (canvas x runs up the panel, canvas y to the right).
    QTransform canvasToPanel() const;
    // Header band, status icons and the pressed gauge highlight.
    void drawHeaderBackground(int tabIndex, QString titleStr, int &titleOffset, int titleHeight, int w, int h,
                              QPainter &painter);
    void drawHeader(QPainter &painter);
    void drawCirclePressed(const CircleProgressBar &circle, QPainter &painter);

    // What the visible page shows of the status report, and the repaint of
    // the areas whose readout changed, turned onto the panel
    // (paintwidget-draw-readouts.cpp). Empty while the visible page shows
    // nothing of it.
    StatusReadouts statusReadouts();
    void repaintChangedReadouts(const StatusReadouts &before, const StatusReadouts &after);

    // =======================================================================
    // Touch (paintwidget-mouseevent.cpp, paintwidget-mouseevent-release.cpp)
    // =======================================================================

    // The canvas point of a panel point of this build.
    QPoint canvasPointOf(const QPoint &panelPoint) const;
    void processPressEvent(const QPoint &point, Qt::MouseButton button);
    void processReleaseEvent(const QPoint &point, Qt::MouseButton button);
    void setCurrentTab(int n);
    void setSafeModeState();
    // A popup of the Print or Utilities tab is open: the tab bar takes no touch.
    bool isTabBarBlocked() const;
    // The settings pages (press row 21, release line 21) and the tab bar.
    bool pressSettingPages(const QPoint &point);
    TouchEnd releaseSettingPages(const QPoint &point);
    bool pressTabBar(const QPoint &point);
    TouchEnd releaseTabBar(const QPoint &point);
    bool pressTabPage(const QPoint &point);
    TouchEnd releaseTabPage(const QPoint &point);
    // The start-up splash's safe-mode button (press row 7, release line 7).
    bool pressPreLoading(const QPoint &point);
    TouchEnd releasePreLoading(const QPoint &point);

    // =======================================================================
    // Entries of the areas: one per page, panel and touch branch. Each
    // paint entry draws its page into the canvas w x h; each press entry
    // marks what is under the point and returns true when it marked
    // something; each release entry follows the release rules.
    // =======================================================================

    // ---- home -------------------------------------------------------------
    // Layout (paintwidget-init-home.cpp).
    void initTab1(int w, int h);
    // The Home page, the model preview and the print times the Home tab and
    // the lock screen show (paintwidget-draw-home.cpp).
    void drawHomePage(int w, int h, QPainter &painter);
    void drawModelPreview(int x, int y, float percent, int w, int h, QPainter &painter);
    void getTimeViewData(qint64 &elapsed, qint64 &total);
    // Touch: the print-completed panel and the page; the operation wait's
    // limit (paintwidget-mouseevent-home.cpp).
    bool pressPrintCompletedPanel(const QPoint &point);
    TouchEnd releasePrintCompletedPanel(const QPoint &point);
    bool pressHomePage(const QPoint &point);
    TouchEnd releaseHomePage(const QPoint &point);
    // On each tick of waitTimer (the timer handler): a print operation
    // awaited longer than its limit ends with a message.
    void watchOperationWait();

    // ---- tune -------------------------------------------------------------
    // Layout (paintwidget-init-tune.cpp).
    void initTab2(int w, int h);
    // The Tune page and its panel (paintwidget-draw-tune.cpp).
    void drawTunePage(int w, int h, QPainter &painter);
    // Touch: the Tune and Home parameter panels, the page
    // (paintwidget-mouseevent-tune.cpp).
    bool pressParamChangePanel(const QPoint &point);
    TouchEnd releaseParamChangePanel(const QPoint &point);
    bool pressTab1ParamChangePanel(const QPoint &point);
    TouchEnd releaseTab1ParamChangePanel(const QPoint &point);
    bool pressTunePage(const QPoint &point);
    TouchEnd releaseTunePage(const QPoint &point);

    // ---- utilities --------------------------------------------------------
    // Layout (paintwidget-init-utilities.cpp).
    void initTab3(int w, int h);
    // The Utilities page and the filament load and unload panel
    // (paintwidget-draw-utilities.cpp).
    void drawUtilitiesPage(int w, int h, QPainter &painter);
    void drawFilamentPanel(int w, int h, QPainter &painter);
    // Touch: the motors-off and home-axis panels, the page with the
    // filament panel (paintwidget-mouseevent-utilities.cpp).
    bool pressMotorOnOffPanel(const QPoint &point);
    TouchEnd releaseMotorOnOffPanel(const QPoint &point);
    bool pressHomeAxisPanel(const QPoint &point);
    TouchEnd releaseHomeAxisPanel(const QPoint &point);
    bool pressUtilitiesPage(const QPoint &point);
    TouchEnd releaseUtilitiesPage(const QPoint &point);
    // The calibration picture of a step (portrait build), null for a step
    // outside the five.
    ImageLabel *calibrationPicture(int step);

    // ---- notify: the strip's layout and the hand-added networks
    //      (paintwidget-init-notify.cpp) --------------------------------------
    void initNotifyMessage(int w, int h);
    void setInitialCustomList();

    // ---- timelapse: the viewer's touch (paintwidget-mouseevent-timelapse.cpp)
    bool pressTimelapseViewer(const QPoint &point);
    TouchEnd releaseTimelapseViewer(const QPoint &point);

    // ---- print ------------------------------------------------------------
    // Layout: the storage chooser, the folder page and its panels
    // (paintwidget-init-print.cpp); the upload queue, interrupted tasks and
    // dashboard (paintwidget-init-print-tasks.cpp).
    void initTab4(int w, int h);
    void initUploadTask(int w, int h);
    void initTempTask(int w, int h);
    void initPrintSummary(int w, int h);
    // Lists and previews of the Print tab (paintwidget-init-print-lists.cpp).
    void updateCurrentDirView();
    void updateModelInfos();
    void getPrintFileInfos(const QList<QFileInfo> &infos, QList<ImageButton> &buttons);
    void updateEditModeButtonState();
    void restoreNormalFolderView();
    void loadTempTaskList();
    void updateTempTaskListImages();
    void loadSummaryTaskList();
    void updateFilterSummaryTaskList();
    int getSummaryTaskPages(int totalNum);
    void getSummaryTaskRange(int totalNum, int index, int &start, int &end);
    void updateSummaryTaskListImages(const std::vector<PrintSummmaryItem> &list);
    void getScreenshot(const QFileInfo &info, PrintDataFile &data, QPixmap &target, QPixmap &alpha, int width,
                       int height);
    // Pages: the storage chooser, upload queue and interrupted tasks
    // (paintwidget-draw-print.cpp), the dashboard
    // (paintwidget-draw-print-dashboard.cpp), the folder page and its boards
    // (paintwidget-draw-print-folder.cpp; the frame draws the rest).
    void drawPrintStoragePage(int w, int h, QPainter &painter);
    void drawUploadQueuePage(int w, int h, QPainter &painter);
    void drawTempTaskPage(int w, int h, QPainter &painter);
    void drawDashboardPage(int w, int h, QPainter &painter);
    void drawFolderPage(int w, int h, QPainter &painter);
    void drawFolderPopup(int w, int h, QPainter &painter);
    void drawFirmwareConfirmPanel(int w, int h, QPainter &painter);
    void drawFirmwareUpdatePanel(int w, int h, QPainter &painter);
    // The details pop-up and its text wrapping (paintwidget-draw-print-popup.cpp).
    void getTextMultiplieLine(QSize size, QString text, QFont &font, QPainter &painter, QList<QString> &lines);
    void drawFileNameMultiple(int x, int y, int w, int h, int lineHeight, QString text, int flags, QFont &font,
                              QPainter &painter);
    void drawModelInfoPanel(int marginX, int top, int panelHeight, int canvasW, int canvasH, QPainter &painter);
    // Touch: the storage chooser and the folder page
    // (paintwidget-mouseevent-print.cpp; its edit mode in
    // paintwidget-mouseevent-print-edit.cpp).
    bool pressPrintStoragePage(const QPoint &point);
    TouchEnd releasePrintStoragePage(const QPoint &point);
    bool pressFolderPage(const QPoint &point);
    TouchEnd releaseFolderPage(const QPoint &point);
    // Touch: the power-loss and restart panels, the upload queue and the
    // interrupted tasks (paintwidget-mouseevent-print-tasks.cpp).
    bool pressPowerLossPanel(const QPoint &point);
    TouchEnd releasePowerLossPanel(const QPoint &point);
    bool pressRestartPanel(const QPoint &point);
    TouchEnd releaseRestartPanel(const QPoint &point);
    bool pressUploadQueuePage(const QPoint &point);
    TouchEnd releaseUploadQueuePage(const QPoint &point);
    bool pressTempTaskPage(const QPoint &point);
    TouchEnd releaseTempTaskPage(const QPoint &point);
    // Touch: the dashboard (paintwidget-mouseevent-print-dashboard.cpp).
    bool pressDashboardPage(const QPoint &point);
    TouchEnd releaseDashboardPage(const QPoint &point);

    // ---- settings ---------------------------------------------------------
    // Layout: the frame, the list and the language list
    // (paintwidget-init-settings.cpp); the Machine page and the
    // more-settings entries (paintwidget-init-settings-machine.cpp); the
    // Other page and the pages under it (paintwidget-init-settings-other.cpp).
    void initSettingTab(int w, int h);
    void initSettingCameraTab(int w, int h);
    void updateSettingLanguageList();
    void initSettingMachineTab(int w, int h);
    void initSettingMoreSettingsTab(int w, int h);
    void initSettingOtherTab(int w, int h);
    // Pages: About, date and time, time zone, the list, the Machine page and
    // its name panel, the Wi-Fi connect error, the Language page
    // (paintwidget-draw-settings.cpp).
    void drawSettingAboutPage(int w, int h, QPainter &painter);
    void drawSettingDateTimePage(int w, int h, QPainter &painter);
    void drawSettingTimePage(int w, int h, QPainter &painter);
    void drawSettingTimeZonePage(int w, int h, QPainter &painter);
    void drawSettingListPage(int w, int h, QPainter &painter);
    void drawSettingMachinePage(int w, int h, QPainter &painter);
    void drawMachineNamePanel(int w, int h, QPainter &painter);
    void drawWifiConnectErrorPanel(int w, int h, QPainter &painter);
    void drawLanguageSelectionPage(int w, int h, QPainter &painter);
    // Touch: the list page, its exit button and rows (PassOn: not taken),
    // the Other page and the Language page (paintwidget-mouseevent-settings.cpp).
    bool pressSettingListPage(const QPoint &point);
    TouchEnd releaseSettingListPage(const QPoint &point);
    bool pressSettingOtherPage(const QPoint &point);
    TouchEnd releaseSettingOtherPage(const QPoint &point);
    bool pressLanguageSelectionPanel(const QPoint &point);
    TouchEnd releaseLanguageSelectionPanel(const QPoint &point);
    // Touch: About, the printer name, the release note, the Machine page
    // (paintwidget-mouseevent-settings-machine.cpp).
    bool pressAboutPanel(const QPoint &point);
    TouchEnd releaseAboutPanel(const QPoint &point);
    bool pressMachineNamePanel(const QPoint &point);
    TouchEnd releaseMachineNamePanel(const QPoint &point);
    bool pressReleaseNotePanel(const QPoint &point);
    TouchEnd releaseReleaseNotePanel(const QPoint &point);
    bool pressSettingMachinePage(const QPoint &point);
    TouchEnd releaseSettingMachinePage(const QPoint &point);
    // Touch: date and time, the clock setter, the time-zone chooser
    // (paintwidget-mouseevent-settings-datetime.cpp).
    bool pressDateTimePanel(const QPoint &point);
    TouchEnd releaseDateTimePanel(const QPoint &point);
    bool pressTimePanel(const QPoint &point);
    TouchEnd releaseTimePanel(const QPoint &point);
    bool pressTimeZonePanel(const QPoint &point);
    TouchEnd releaseTimeZonePanel(const QPoint &point);

    // ---- cloud ------------------------------------------------------------
    // Layout (paintwidget-init-cloud.cpp).
    void initSettingMoreCloud(int w, int h);
    // Touch: the result box, the wait, the login page (paintwidget-mouseevent-cloud.cpp).
    bool pressCloudBindMessageBox(const QPoint &point);
    TouchEnd releaseCloudBindMessageBox(const QPoint &point);
    bool pressCloudBindLoadingPanel(const QPoint &point);
    TouchEnd releaseCloudBindLoadingPanel(const QPoint &point);
    bool pressSettingCloudPanel(const QPoint &point);
    TouchEnd releaseSettingCloudPanel(const QPoint &point);

    // ---- network ----------------------------------------------------------
    // Layout: the addresses at start, the Ethernet and WLAN pages
    // (paintwidget-init-network.cpp).
    void initNetwork();
    void initSettingEthernetTab(int w, int h);
    void initSettingWiFiTab(int w, int h);
    // Pages: Ethernet, Wi-Fi, Other, and the list overlays (release note,
    // address editor, key, add network, wait) (paintwidget-draw-network.cpp).
    void drawSettingEthernetPage(int w, int h, QPainter &painter);
    void drawSettingWifiPage(int w, int h, QPainter &painter);
    void drawSettingOtherPage(int w, int h, QPainter &painter);
    void drawReleaseNotePanel(int w, int h, QPainter &painter);
    void drawEthernetParamPanel(int w, int h, QPainter &painter);
    void drawWifiPasswordPanel(int w, int h, QPainter &painter);
    void drawWifiAddPanel(int w, int h, QPainter &painter);
    void drawNetworkLoadingPanel(int w, int h, QPainter &painter);
    // Touch: the Wi-Fi error, wait and information panels, the address
    // editor, the Ethernet page (paintwidget-mouseevent-network.cpp).
    bool pressWifiConnectErrorPanel(const QPoint &point);
    TouchEnd releaseWifiConnectErrorPanel(const QPoint &point);
    bool pressNetworkLoadingPanel(const QPoint &point);
    TouchEnd releaseNetworkLoadingPanel(const QPoint &point);
    bool pressWifiInfoPanel(const QPoint &point);
    TouchEnd releaseWifiInfoPanel(const QPoint &point);
    bool pressEthernetPanel(const QPoint &point);
    TouchEnd releaseEthernetPanel(const QPoint &point);
    bool pressSettingEthernetPage(const QPoint &point);
    TouchEnd releaseSettingEthernetPage(const QPoint &point);
    // Touch: the WLAN page and its delete question
    // (paintwidget-mouseevent-network-wifi.cpp).
    bool pressWifiDeleteConfirmPanel(const QPoint &point);
    TouchEnd releaseWifiDeleteConfirmPanel(const QPoint &point);
    bool pressSettingWifiPage(const QPoint &point);
    TouchEnd releaseSettingWifiPage(const QPoint &point);
    // Touch: the key and add-network panels
    // (paintwidget-mouseevent-network-wifi-panels.cpp).
    bool pressWifiPasswordPanel(const QPoint &point);
    TouchEnd releaseWifiPasswordPanel(const QPoint &point);
    bool pressWifiAddPanel(const QPoint &point);
    TouchEnd releaseWifiAddPanel(const QPoint &point);

    // ---- advanced: the hardware and firmware settings pages ---------------
    // Layout (paintwidget-init-advanced.cpp).
    void initSettingMoreHardware(int w, int h);
    // Pages: hardware, steps per unit, PID, manual tuning, firmware
    // parameters (paintwidget-draw-advanced-hardware.cpp); the auto-tune's
    // progress, chooser and set-up (paintwidget-draw-advanced-autotune.cpp).
    void drawSettingHardwarePage(int w, int h, QPainter &painter);
    void drawSettingStepPerUnitPage(int w, int h, QPainter &painter);
    void drawSettingPIDPage(int w, int h, QPainter &painter);
    void drawPIDManualTuneSelectExtruderPage(int w, int h, QPainter &painter);
    void drawPIDManualTuneSetupPage(int w, int h, QPainter &painter);
    void drawSettingFirmwareParametersPage(int w, int h, QPainter &painter);
    void drawPIDAutoTuneProcessPage(int w, int h, QPainter &painter);
    void drawPIDAutoTuneSelectExtruderPage(int w, int h, QPainter &painter);
    void drawPIDAutoTuneSetupPage(int w, int h, QPainter &painter);
    // Touch: the steps-per-unit page and its entry, the PID, firmware
    // parameter and hardware pages (paintwidget-mouseevent-advanced-hardware.cpp).
    bool pressChangeStepPerUnitPanel(const QPoint &point);
    TouchEnd releaseChangeStepPerUnitPanel(const QPoint &point);
    bool pressSettingStepPerUnitPanel(const QPoint &point);
    TouchEnd releaseSettingStepPerUnitPanel(const QPoint &point);
    bool pressSettingPIDPanel(const QPoint &point);
    TouchEnd releaseSettingPIDPanel(const QPoint &point);
    bool pressSettingFirmwareParametersPanel(const QPoint &point);
    TouchEnd releaseSettingFirmwareParametersPanel(const QPoint &point);
    bool pressSettingHardwarePanel(const QPoint &point);
    TouchEnd releaseSettingHardwarePanel(const QPoint &point);
    // Touch: the auto-tune and the manual tuning with their choosers,
    // boards and waits (paintwidget-mouseevent-advanced-pid.cpp).
    bool pressPIDAutoTuneProcessPanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneProcessPanel(const QPoint &point);
    bool pressPIDAutoTuneStartLoadingPanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneStartLoadingPanel(const QPoint &point);
    bool pressPIDAutoTuneSelectExtruderPanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneSelectExtruderPanel(const QPoint &point);
    bool pressPIDAutoTuneChangeTempPanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneChangeTempPanel(const QPoint &point);
    bool pressPIDAutoTuneChangeCyclePanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneChangeCyclePanel(const QPoint &point);
    bool pressPIDAutoTuneSetupPanel(const QPoint &point);
    TouchEnd releasePIDAutoTuneSetupPanel(const QPoint &point);
    bool pressChangePIDLoadingPanel(const QPoint &point);
    TouchEnd releaseChangePIDLoadingPanel(const QPoint &point);
    bool pressChangePIDPanel(const QPoint &point);
    TouchEnd releaseChangePIDPanel(const QPoint &point);
    bool pressPIDManualTuneSelectExtruderPanel(const QPoint &point);
    TouchEnd releasePIDManualTuneSelectExtruderPanel(const QPoint &point);
    bool pressPIDManualTuneSetupPanel(const QPoint &point);
    TouchEnd releasePIDManualTuneSetupPanel(const QPoint &point);

    // ---- security: Privacy and Security, Advanced Settings, Reset, More
    //      Settings, the password and preheat panels -------------------------
    // Layout (paintwidget-init-security.cpp).
    void initSettingMoreSecurity(int w, int h);
    void initSettingMoreAdvanced(int w, int h);
    void initSettingMoreReset(int w, int h);
    // Pages (paintwidget-draw-security.cpp).
    void drawSettingSecurityPage(int w, int h, QPainter &painter);
    void drawSettingProcessControlPage(int w, int h, QPainter &painter);
    void drawSettingResetPage(int w, int h, QPainter &painter);
    void drawSettingMorePage(int w, int h, QPainter &painter);
    // Touch: the two password panels, the dashboard question, the Privacy
    // and Security and Advanced Settings pages (paintwidget-mouseevent-security.cpp).
    bool pressSSHPasswordPanel(const QPoint &point);
    TouchEnd releaseSSHPasswordPanel(const QPoint &point);
    bool pressScreenLockPassEditPanel(const QPoint &point);
    TouchEnd releaseScreenLockPassEditPanel(const QPoint &point);
    bool pressDashboardSettingConfirm(const QPoint &point);
    TouchEnd releaseDashboardSettingConfirm(const QPoint &point);
    bool pressSettingSecurityPanel(const QPoint &point);
    TouchEnd releaseSettingSecurityPanel(const QPoint &point);
    bool pressSettingProcessControlPanel(const QPoint &point);
    TouchEnd releaseSettingProcessControlPanel(const QPoint &point);
    // Touch: the preheat panel (paintwidget-mouseevent-security-preheat.cpp).
    bool pressPreheatAfterRecoveryPanel(const QPoint &point);
    TouchEnd releasePreheatAfterRecoveryPanel(const QPoint &point);
    // Touch: the Reset page with its questions and wait, More Settings
    // (paintwidget-mouseevent-security-reset.cpp).
    bool pressClearPrintStatLoadingPanel(const QPoint &point);
    TouchEnd releaseClearPrintStatLoadingPanel(const QPoint &point);
    bool pressClearPrintStatConfirm(const QPoint &point);
    TouchEnd releaseClearPrintStatConfirm(const QPoint &point);
    bool pressResetSecuritySettingConfirm(const QPoint &point);
    TouchEnd releaseResetSecuritySettingConfirm(const QPoint &point);
    bool pressRestoreFactoryToRestartConfirm(const QPoint &point);
    TouchEnd releaseRestoreFactoryToRestartConfirm(const QPoint &point);
    bool pressRestoreFactorySettingConfirm(const QPoint &point);
    TouchEnd releaseRestoreFactorySettingConfirm(const QPoint &point);
    bool pressSettingResetPanel(const QPoint &point);
    TouchEnd releaseSettingResetPanel(const QPoint &point);
    bool pressSettingMorePanel(const QPoint &point);
    TouchEnd releaseSettingMorePanel(const QPoint &point);

    // ---- system -----------------------------------------------------------
    // Layout: system panels, serial log, lock screen, factory tests
    // (paintwidget-init-system.cpp).
    void initSystemTab(int w, int h);
    void initLogPanel(int w, int h);
    void initScreenSaverTab(int w, int h);
    void initTestTab(int w, int h);
    // Full-screen pages and the overlays over any page
    // (paintwidget-draw-system-pages.cpp).
    void drawPowerDownPage(int w, int h, QPainter &painter);
    void drawPowerLossPage(int w, int h, QPainter &painter);
    void drawCalibrationPage(int w, int h, QPainter &painter);
    void drawScreenColorTestPage(int w, int h, QPainter &painter);
    void drawScreenTouchTestPage(int w, int h, QPainter &painter);
    void drawSerialPanel(QPainter &painter);
    void drawBoardErrorPanel(int w, int h, QPainter &painter);
    void drawNotifyPanel(int w, int h, QPainter &painter);
    void drawFileLoadingPanel(int w, int h, QPainter &painter);
    void drawFullScreenLoadingPanel(QString text, int w, int h, QPainter &painter);
    // The lock screen (paintwidget-draw-system-lock.cpp).
    void drawScreenSaver(int w, int h, QPainter &painter);
    void drawScreenSaverTextBlockIdle(int x, int y, QPainter &painter);
    void drawScreenSaverTextBlockBusy(int x, int y, QPainter &painter);
    // The form a lock password is stored and compared in: backslashes
    // doubled, then double quotes escaped (the lock-password editor stores
    // with it, the unlock compares with it).
    static QString lockPasswordStoredForm(const QString &typed);
    // The serial-log viewer and its export panel (paintwidget-draw-system-log.cpp).
    void drawSerialLogPanel(int w, int h, QPainter &painter);
    // The timer handler's start-up duties and the lock
    // (paintwidget-draw-system.cpp): the idle lock's reset, the duties after
    // every tick, the splash's end, the lock at that end, the idle watch's
    // start and the unlock entry's close.
    void resetActiveState();
    void runStartupDuties();
    void endSplash();
    void lockAtSplashEnd();
    void armIdleWatch();
    void closeLockEntry();
    // Touch: the overlays of stage A, calibration, notifications and the
    // factory screen tests (paintwidget-mouseevent-system.cpp).
    bool pressScreenSaver(const QPoint &point);
    TouchEnd releaseScreenSaver(const QPoint &point);
    bool pressBoardErrorPanel(const QPoint &point);
    TouchEnd releaseBoardErrorPanel(const QPoint &point);
    bool pressMessageBox(const QPoint &point);
    TouchEnd releaseMessageBox(const QPoint &point);
    bool pressSerialRetryPanel(const QPoint &point);
    TouchEnd releaseSerialRetryPanel(const QPoint &point);
    bool pressListInfoBox(const QPoint &point);
    TouchEnd releaseListInfoBox(const QPoint &point);
    bool pressCopyMoveMessageBox(const QPoint &point);
    TouchEnd releaseCopyMoveMessageBox(const QPoint &point);
    bool pressCalibrationPage(const QPoint &point);
    TouchEnd releaseCalibrationPage(const QPoint &point);
    bool pressNotifyDetailPanel(const QPoint &point);
    TouchEnd releaseNotifyDetailPanel(const QPoint &point);
    bool pressNotifyPanel(const QPoint &point);
    TouchEnd releaseNotifyPanel(const QPoint &point);
    bool pressScreenTouchTest(const QPoint &point);
    TouchEnd releaseScreenTests(const QPoint &point);
    // Touch: the serial-log viewer and its export
    // (paintwidget-mouseevent-system-log.cpp). The viewer opens on its last
    // page from a copy of the shared log taken under its lock; the export
    // writes that copy and ends with a message.
    bool pressSerialLogExportPanel(const QPoint &point);
    TouchEnd releaseSerialLogExportPanel(const QPoint &point);
    bool pressSerialLogPanel(const QPoint &point);
    TouchEnd releaseSerialLogPanel(const QPoint &point);
    void openSerialLogViewer();
    void exportSerialLog();
    void showSerialLogExportMessage(const QString &text, const QString &detail);

    // ---- topics: helpers the slots share ----------------------------------
    void printOperationResetState();               // paintwidget-events-remote.cpp
    void getCurrentHomeInfo(HomeInfo &info);       // paintwidget-events-remote-status.cpp
    void getCurrentSettingInfo(SettingInfo &info); // paintwidget-events-remote-status.cpp
    void getCurrentCameraInfo(CameraInfo &info);   // paintwidget-events-camera.cpp
    void updateCameraListView();                   // the camera list: paintwidget-init-print-lists.cpp

    // =======================================================================
    // State
    // =======================================================================

    // ---- Build (paintwidget.cpp) ----
    UiBuild screenBuild;

    // ---- Canvas and start-up (paintwidget.cpp, paintwidget-draw-system.cpp;
    //      the link's and the networks' start: paintwidget-events-printjob.cpp,
    //      paintwidget-events-errors.cpp, paintwidget-events-network.cpp) ----
    int paintWidth = 0;
    int paintHeight = 0;
    bool isInitialized = false;
    bool isSerialInitialized = false;
    bool isSerialConnected = false;
    bool isWifiInitialized = false;
    bool isEthernetInitialized = false;
    bool showSerialConnectPanel = false;
    bool lastSerialState = false;
    QString lastSerialErrorStr;
    bool showBoardErrorPanel = false;
    QString boardErrorStr;
    bool isPreLoading = true;
    int loadingValue = 0;
    int firstStartupCount = 0;
    bool isSafeMode = false;

    // ---- Serial-log viewer (paintwidget-mouseevent-system-log.cpp) ----
    bool showSerialLogPanel = false;
    int serialLogPageIndex = 0;
    QList<SerialLog::SerialLogItem> serialLogList;
    SerialLog *logManagerPtr = nullptr; // not owned
    bool showSerialLogExportPanel = false;
    int serialLogExportStep = 0;
    FileManager logExportFileManager;

    // ---- Notifications and updates (paintwidget-events-versions.cpp,
    //      paintwidget-mouseevent-system.cpp) ----
    bool showNotifyPanel = false;
    bool showNotifyDetailPanel = false;
    QString updateVersionStr;
    QString updateNotes;
    QString updateFirmwareVersionStr;
    QString updateFirmwareNotes;
    NotifyManager notifyProcessor;
    NotifyItem currentNotifyItem;

    // ---- Firmware values of the motion board (paintwidget-events-firmware.cpp;
    //      the hardware pages' changes: paintwidget-mouseevent-advanced-hardware.cpp,
    //      paintwidget-mouseevent-advanced-pid.cpp) ----
    int firmExtruderCount = 0;
    float firmJerkXY = 0;
    float firmJerkZ = 0;
    float firmJerkE = 0;
    float firmAcceX = 0;
    float firmAcceY = 0;
    float firmAcceZ = 0;
    float firmAcceE = 0;
    float firmStepX = 0;
    float firmStepY = 0;
    float firmStepZ = 0;
    float firmStepE = 0;
    float firmPID_ValueP[2] = {0, 0};
    float firmPID_ValueI[2] = {0, 0};
    float firmPID_ValueD[2] = {0, 0};
    QString firmwareVersionString;

    // ---- Print job (paintwidget-events-printjob.cpp; the print's start and
    //      operations: paintwidget-mouseevent-home.cpp, paintwidget-mouseevent-print*.cpp,
    //      paintwidget-events-remote*.cpp) ----
    QString currentTaskHash;
    qint64 currentTaskGcodeFileSize = 0;
    qint64 currentTaskInitialTimeStamp = 0;
    double totalFilamentUsedInMM[2] = {0, 0};
    double totalFilamentUsedInMG[2] = {0, 0};
    double totalPrintFilamentUsedInMG[2] = {0, 0};
    double backupTotalFilamentUsedInMM[2] = {0, 0};
    double backupTotalPrintFilamentUsedInMM[2] = {0, 0};
    double backupTotalFilamentUsedInMG[2] = {0, 0};
    double backupTotalPrintFilamentUsedInMG[2] = {0, 0};
    int totalPrintFiles = 0;
    int totalPrintCompletedFiles = 0;
    int extruderTemp1 = 0;
    int extruderTemp2 = 0;
    int bedTemp = 0;
    int printSpeed = 100;
    int fanSpeed = 100;
    int flowRate = 100;
    int flowRate2 = 100;
    QString gcodeName;
    QString gcodeFullName;
    float printProgress = 0;
    qint64 printTime = 0;
    float printHeight = 0;
    float totalHeight = 0;
    int printLineNo = 0;
    int printTotalLine = 0;
    int currentLayer = 0;
    int totalLayer = 0;
    qint64 printEstimatedTime = 0;
    qint64 printTotalTime = 0;
    bool showPrintCompletedInfo = false;
    int targetExtruderTemp1 = 0;
    int targetExtruderTemp2 = 0;
    int targetBedTemp = 0;
    int targetPrintSpeed = 100;
    int targetFanSpeed = 0;
    int targetFlowRate1 = 100;
    int targetFlowRate2 = 100;
    float extruderPosX = 0;
    float extruderPosY = 0;
    float extruderPosZ = 0;
    float extruderE1 = 0;
    float extruderE2 = 0;
    float moveSpeedX = 2000;
    float moveSpeedY = 2000;
    float moveSpeedZ = 200;
    float extrudeSpeed = 120;
    bool isFileLoading = false;
    bool isPrintLoading = false;
    bool isPrinting = false;
    bool showPrintData = false;
    PrintState currentPrintState = PRINT_STOP;
    bool isWaitingOperation = false;
    // Set before isWaitingOperation; STOP_PRINT until then, so a status
    // answer before any operation carries 0.
    PRINT_OPERATION operationMode = STOP_PRINT;
    QFileInfo printFileInfo;
    PrintDataFile printData;
    QPixmap modelPrintImg;
    QPixmap modelAlphaImg;
    QDateTime printCompleteTimeRecord;
    qint64 printCompleteTimeUTCOffset = 0;
    bool showLayerData = false;
    bool showCompleteTimeData = false;
    bool showGcodeNameDetail = false;
    bool showTab1ParamChangePanel = false;
    int tab1CurrentParamSelect = 0;
    bool showParamChangePanel = false;

    // ---- Power loss, shutdown and battery (paintwidget-events-errors.cpp,
    //      paintwidget-events-printjob.cpp) ----
    bool showPowerLossPanel = false;
    bool showPowerDownPanel = false;
    int powerLossPanelFileNum = 0;
    PowerLossFile powerFile;
    QString powerDownStr;
    bool isSystemReboot = false;
    LossFileSaveState currentLossState = LOSS_SAVE_NONE;
    bool showPreheatAfterRecoveryPanel = false;
    int preHeatAfterRecoveryTemperature = 0;
    bool useBatteryPower = false;
    float realTimeBatteryValue = 0;
    float filteredBatteryValue = 0;
    int filteredBatteryRatio = 0;
    VoltageFilter volFilter;
    // The wait from the saved power-loss record to the power-off (errors);
    // tests shorten it.
    static constexpr int POWER_OFF_DELAY_MS = 2000;
    int powerOffDelayMs = POWER_OFF_DELAY_MS;

    // ---- Navigation of the four tabs and the Print tab (the tab bar:
    //      paintwidget-mouseevent-release.cpp; the views: paintwidget-mouseevent-print*.cpp) ----
    int currentTab = 0;
    int currentFolderView = 0;
    bool showPath = false;
    bool showPopupPanel = false;
    bool showSettingPanel = false;
    bool showPrintOperation = false;
    bool showFirmwareConfirmPanel = false;
    bool showFirmwareUpdatePanel = false;
    int firmwareUpdateProgress = 0;
    QPixmap popupPanelModelImg;
    QPixmap popupPanelAlphaImg;
    bool showLoadingPanel = false;
    QString loadingStr;
    QString pathName;
    QFileInfo selectFileInfo;
    PrintDataFile selectPrintData;
    GCodeStat selectGcodeFileStat;
    SimpleFileItem selectSummaryFileItem;
    QFileInfo selectFirmwareInfo;
    FileManager fileManager;

    // ---- Network (paintwidget-events-network.cpp, paintwidget-mouseevent-network*.cpp) ----
    int screenBrightness = 0;
    QString networkIP;
    QString networkMask;
    QString networkGate;
    QString networkDNS;
    bool localNetworkConnected = false;
    bool lastAutoNetworkFlag = false;
    bool wifiConnected = false;
    bool wifiPowerOn = false;
    QString wifiIP;
    QString wifiMask;
    QString wifiGate;
    QString wifiDNS;
    QList<WifiInfo> currentWifiList;
    WifiInfo currentSelectAP;
    QList<WifiInfo> customWifiList;
    int wifiListPages = 0;
    int wifiListPageIndex = 0;
    bool isWifiLoading = false;
    bool showEtherernetPanel = false;
    bool showWifiPasswordPanel = false;
    bool showWifiAddPanel = false;
    WifiInfo passwordPanelAP;
    bool showWifiDeleteConfirmPanel = false;
    int wifiDeleteGlobalIndex = 0;
    bool showWifiConnectErrorPanel = false;
    bool showWifiPassInputErrorPanel = false;
    QString wifiErrorStr;
    QString wifiPassErrorStr;
    bool showWifiInfoPanel = false;
    QString wlanMACAddress;
    QString ethernetMACAddress;

    // ---- Print-tab lists (paintwidget-init-print-lists.cpp, paintwidget-events-upload.cpp;
    //      their touch: paintwidget-mouseevent-print-tasks.cpp,
    //      paintwidget-mouseevent-print-dashboard.cpp) ----
    std::vector<UploadFileItem> uploadFiles;
    int uploadPageIndex = 0;
    bool showUploadTaskPopupPanel = false;
    QPixmap uploadTaskPopupPanelModelImg;
    QPixmap uploadTaskPopupPanelAlphaImg;
    std::vector<PowerLossFile> lossFiles;
    int lossPageIndex = 0;
    bool showTempTaskPopupPanel = false;
    QPixmap tempTaskPopupPanelModelImg;
    QPixmap tempTaskPopupPanelAlphaImg;
    PowerLossFile tempTaskPowerFile;
    std::vector<PrintSummmaryItem> printSummaryList;
    std::vector<PrintSummmaryItem> printSummaryFilterList;
    std::vector<int> printSummaryFilterListMap;
    int summaryPageIndex = 0;
    bool showSummaryTaskPopupPanel = false;
    QPixmap summaryTaskPopupPanelModelImg;
    QPixmap summaryTaskPopupPanelAlphaImg;
    bool showSummaryTaskEditTagPopupPanel = false;
    bool showSummaryTaskFilterPanel = false;
    QString summaryTaskFilterKeyword;
    qint64 summaryTaskAllPrintTime = 0;
    float summaryTaskAllFilamentUsed1 = 0;
    float summaryTaskAllFilamentUsed2 = 0;
    qint64 summaryTaskFilterPrintTime = 0;
    float summaryTaskFilterFilamentUsed1 = 0;
    float summaryTaskFilterFilamentUsed2 = 0;
    int summaryFilteredListSelectedIndex = -1;
    int summaryListSelectedIndex = -1;
    bool showSummaryTaskTimelapse = false;
    QList<QPixmap> tempTaskImgList;
    QList<QPixmap> summaryTaskImgList;
    QPixmap tempTaskOverlayImg;
    QPixmap tempTaskDefaultImg;
    QPixmap summaryTaskOverlayImg;
    QPixmap summaryTaskDefaultImg;
    // The lists' scaled previews by print data file (paintwidget-init-print-lists.cpp).
    PreviewCache listPreviewCache;

    // ---- Folder editing on the Print tab (paintwidget-mouseevent-print-edit.cpp) ----
    bool showFileListEditMode = false;
    bool showAddFolderNamePanel = false;
    bool showModelDeleteConfirmPanel = false;
    bool showRenamePanel = false;
    QFileInfo selectRenameFile;
    bool showFileListCopyMoveMode = false;
    QList<QFileInfo> copyMoveSelectedFiles;
    bool isFileListCopyMode = false;
    QBasicTimer copymoveTimer;
    bool showFileCopyMoveResult = false;
    bool lastFileCopyMoveTaskResult = false;

    // ---- Utilities tab (paintwidget-mouseevent-utilities.cpp) ----
    bool showExtrudeRetractPanel = false;
    bool showExtrudeRetractStep = false;
    bool showPreExtrudeStep = false;
    QString titleExtrudeRetract;
    QList<int> extrudeRetractTemperaturesLeft;
    QList<int> extrudeRetractTemperaturesRight;
    int currentExtrudeRetractExtruder = 0;
    bool isExtrudeMode = true;
    bool isWaitForTargetTemp = false;
    int targetLoadUnlodTemp1 = 0;
    int targetLoadUnlodTemp2 = 0;
    bool enableCalibrateMode = false;
    bool showCalibrationPanel = false;
    int calibrateStep = 0;
    bool showMotorOnOffPanel = false;
    bool showHomeAxisPanel = false;
    bool isHomeXYAxis = false;
    bool isHomeZAxis = false;

    // ---- Settings pages (paintwidget-mouseevent-settings*.cpp; the cloud's:
    //      paintwidget-mouseevent-cloud.cpp; the security pages':
    //      paintwidget-mouseevent-security*.cpp) ----
    qint64 storageAvailableInKBytes = 0;
    qint64 storageUsedInKBytes = 0;
    bool showRestartPanel = false;
    bool showAboutPanel = false;
    bool showSettingMorePanel = false;
    bool showMachineNamePanel = false;
    bool showReleaseNotePanel = false;
    bool showSettingHardwarePanel = false;
    bool showSettingSecurityPanel = false;
    bool showSettingProcessControlPanel = false;
    bool showSettingResetPanel = false;
    bool showSettingCloudPanel = false;
    bool showClearPrintStatLoadingPanel = false;
    QString clearPrintStatLoadingStr;
    QBasicTimer clearPrintStatTimer;
    bool showCloudBindLoadingPanel = false;
    QString cloudBindLoadingStr;
    QBasicTimer cloudBindTimer;
    bool isCloudBinded = false;
    QString cloudUserName;
    QString cloudPassword;
    bool isMachineBindSignalSend = false;
    bool showCloudLoginPassInputErrorPanel = false;
    QString cloudLoginPassErrorStr;
    bool showSSHPasswordPanel = false;
    bool showSSHPassInputErrorPanel = false;
    QString sshPassErrorStr;
    int currentExtruderCount = 0;
    QBasicTimer firmUpdateTimer;
    bool showDateTimePanel = false;
    bool showTimeZonePanel = false;
    bool showTimePanel = false;
    QDateTime currentReadyTime;
    QDateTime tempChangeTime;
    TimeZone zoneFilter;
    std::vector<TimeZoneItem> timeZoneSearchResult;
    int timeZoneSearchPageIndex = 0;
    QString currenntLanguageStr;
    bool showLanguageSelectionPanel = false;
    QList<QString> languageStrList;
    int settingLanguagePageIndex = 0;
    int settingLanguageSelectIndex = 0;
    QList<ImageButton *> buttonDateList; // the clock page's ten plus and minus buttons
    int listSettingMachineIndex = -2;
    int listSettingCameraIndex = -2;
    int listSettingEthernetIndex = -2;
    int listSettingWifiIndex = -2;
    int listSettingOtherIndex = -2;

    // ---- Firmware parameter pages (paintwidget-mouseevent-advanced-hardware.cpp,
    //      paintwidget-mouseevent-advanced-pid.cpp; the board's answers:
    //      paintwidget-events-firmware.cpp) ----
    bool showSettingStepPerUnitPanel = false;
    bool showChangeStepPerUnitPanel = false;
    bool showChangeStepPerUnitLoadingPanel = false;
    int changeStepPerUnitIndex = 0;
    QString changeStepPerUnitStr;
    QBasicTimer changeStepPerUnitTimer;
    bool showSettingPIDPanel = false;
    bool showSettingFirmwareParametersPanel = false;
    bool showPIDManualTuneSetupPanel = false;
    bool showPIDManualTuneSelectExtruderPanel = false;
    int PIDManualTuneExtruder = 0;
    bool showChangePIDPanel = false;
    int changePIDIndex = 0;
    bool showChangePIDLoadingPanel = false;
    QString changePIDLoadingStr;
    QBasicTimer changePIDTimer;
    bool showPIDAutoTuneSetupPanel = false;
    bool showPIDAutoTuneSelectExtruderPanel = false;
    bool showPIDAutoTuneChangeTempPanel = false;
    bool showPIDAutoTuneChangeCyclePanel = false;
    bool showPIDAutoTuneStartLoadingPanel = false;
    bool showPIDAutoTuneProcessPanel = false;
    bool PIDAutoTuneIsFinished = true;
    int PIDAutoTuneExtruder = 0;
    int PIDAutoTuneTemperature = 0;
    int PIDAutoTuneCycle = 0;
    int PIDAutoTuneCurrentCycle = 0;
    float PIDAutoTuneBias = 0;
    float PIDAutoTuneD = 0;
    float PIDAutoTuneMin = 0;
    float PIDAutoTuneMax = 0;
    float PIDAutoTuneKu = 0;
    float PIDAutoTuneTu = 0;
    float PIDAutoTuneKp = 0;
    float PIDAutoTuneKi = 0;
    float PIDAutoTuneKd = 0;
    bool PIDAutoTuneProcessOK = false;
    QString PIDAutoTuneProcessMsg;
    QString PIDAutoTuneStartLoadingStr;
    QBasicTimer PIDAutoTuneStartLoadTimer;

    // ---- Camera and time-lapse (paintwidget-events-camera.cpp,
    //      paintwidget-mouseevent-timelapse.cpp) ----
    QPixmap imageTimlapseVideoTitle;
    QPixmap imageTimelapsePreview;
    QPixmap imageCameraIcon;
    QFileInfo selectTimelapseInfo;
    QString selectTimelapsePrintFileName;
    MJPEGParser videoParser;
    VIDEO_PLAY_STATE videoState = VIDEO_NONE;
    bool isCameraTaskInitialized = false;
    bool isCameraConnected = false;
    bool isCameraConnectingState = false;
    bool isCameraClosingState = false;
    bool isCameraTakeShotState = false;
    bool isCameraTakeOk = false;
    int cameraListPageIndex = 0;
    QString cameraReadyToConnectPath;
    QStringList cameraPathList;
    QBasicTimer cameraConnectTimer; // never started
    QString cameraStateText;
    QString cameraConnectedStaticTextOneLine;
    QString cameraConnectedStaticTextTwoLine;
    QString cameraConnectedStaticTextThirdLine;
    bool showCameraCloseConfirmPanel = false;
    bool showCameraSettingPanel = false;
    bool showCameraTimelapseIntervalPanel = false;
    QString currentCameraUserName;
    QString currentCameraPassword; // never logged
    int currentCameraServerPort = 0;

    // ---- Lock screen and screen saver (paintwidget-draw-system.cpp,
    //      paintwidget-mouseevent-system.cpp; the lock password:
    //      paintwidget-mouseevent-security.cpp) ----
    int screenSaverStep = 0;
    bool showScreenSaverPanel = false;
    bool showScreenSaverPasswordPanel = false;
    bool showScreenSaverPasswordErrorPanel = false;
    bool showScreenLockPassEditPanel = false;
    bool showScreenLockPassEditErrorPanel = false;
    QString screenLockPassErrorStr;
    QDateTime lastActiveTime;
    QDateTime lastActiveCheckTickTime;
    bool isActiveDetectStart = false;
    bool isEnableLockScreen = false;

    // ---- Factory test pages (paintwidget-mouseevent-system.cpp) ----
    bool showScreenColorTestPanel = false;
    bool showScreenTouchTestPanel = false;
    int screenColorTestStep = 0;
    QList<QColor> screenColorList;

    // ---- Other members: timers and busy frames (paintwidget-init.cpp,
    //      paintwidget-draw-system.cpp), the registry (paintwidget-registry.cpp) ----
    QBasicTimer loadingTimer;
    QBasicTimer updateTimeTimer;
    QBasicTimer waitTimer;
    QPoint mouseCursorPos{0, 0};
    QList<QPixmap> imgLoading20List;
    QList<QPixmap> imgLoading40List;
    QPixmap loadImg;
    QPixmap tab1_tabImg;
    QPixmap tab3_tabImg;
    QList<UIComponent *> components; // the registry; owns nothing
    bool needScreenShot = false;     // no reader
    int currentScreenShotNum = 0;    // no reader

    // ---- Fonts (paintwidget.cpp; the components keep pointers to them) ----
    QFont tab1_numberFont;
    QFont tab1_textFont;
    QFont tab1_showNumFont;
    QFont tab1_showNumLiteFont;
    QFont tab1_showNumSmallFont;
    QFont tab3_unitFont;
    QFont tab4_filenameFont;
    QFont numberKeyboardFont;
    QFont aboutTextFont;
    QFont text10Font;
    QFont text11BoldFont;
    QFont text15Font;
    QFont text16Font;
    QFont text17Font_underline;

    // =======================================================================
    // Components, by area (the layout of each area places them)
    // =======================================================================

    // ---- frame (laid out in paintwidget-init.cpp): tab bar, header icons, splash,
    //      safe-mode button, the gear button and the title icons ----
    ImageButton buttonTab1;
    ImageButton buttonTab2;
    ImageButton buttonTab3;
    ImageButton buttonTab4;
    ImageButton buttonEnterSafeMode;
    ImageButton buttonSetting;
    ImageLabel headerCameraLabel;
    ImageLabel headerEthernetLabel;
    ImageLabel headerPrintLabel;
    ImageLabel headerPrintPauseLabel;
    ImageLabel headerWifiLabel1;
    ImageLabel headerWifiLabel2;
    ImageLabel headerWifiLabel3;
    ImageLabel headerWifiLabel4;
    RectProgressBar progressLoad;
    ImageLabel settingHeaderIcon;
    ImageLabel tabHeaderIcon1;
    ImageLabel tabHeaderIcon2;
    ImageLabel tabHeaderIcon3;
    ImageLabel tabHeaderIcon4;
    // (frame: add missed members here)

    // ---- home (laid out in paintwidget-init-home.cpp; the temperature
    //      editor in paintwidget-init-settings-other.cpp) ----
    ImageButton circleButton1;
    ImageButton circleButton2;
    ImageButton circleButton3;
    TextLabel gcodeLabel;
    TextLabel gcodeDetailLabel;
    RectProgressBar progressPrint;
    RectProgressBar progressTime;
    RectProgressBar progressHeight;
    ImageButton buttonToggleLayerData;
    ImageButton buttonToggleCompleteTime;
    ImageButton buttonModelView;
    ImageButton buttonPrintPause;
    ImageButton buttonPrintStop;
    ImageButton buttonPrintFinishAdd;
    ImageButton buttonPrintFinishReprint;
    ImageButton buttonPrintFinishDone;
    ImageButton tab1ButtonChangeParamOK;
    ImageButton tab1ButtonChangeParamCancel;
    TextEdit tab1ParamValueEdit;
    NumberKeyboard tab1ParamValueBoard;
    CircleProgressBar circle1;
    CircleProgressBar circle2;
    CircleProgressBar circle3;
    TextLabel completeTimeLabel;
    ImageLabel printFinishInfo;
    TextLabel text1;
    TextLabel text2;
    TextLabel text3;
    // (home: add missed members here)
    // The watch on an awaited print operation (watchOperationWait): when it
    // began on the monotonic clock (-1: none watched), and the operation,
    // print state and task it began with; a change of any starts it anew.
    qint64 operationWaitSinceMs = -1;
    PRINT_OPERATION operationWaitMode = STOP_PRINT;
    PrintState operationWaitState = PRINT_STOP;
    QString operationWaitTask;

    // ---- tune (laid out in paintwidget-init-tune.cpp) ----
    ListBox listParams;
    ImageButton buttonChangeParamOK;
    ImageButton buttonChangeParamCancel;
    TextEdit paramValueEdit;
    NumberKeyboard paramValueBoard;
    // (tune: add missed members here)

    // ---- utilities (laid out in paintwidget-init-utilities.cpp; the calibration
    //      components are laid out and registered in the portrait build only) ----
    ListBox listUnits;
    ImageButton buttonXNeg;
    ImageButton buttonXPos;
    ImageButton buttonYNeg;
    ImageButton buttonYPos;
    ImageButton buttonZNeg;
    ImageButton buttonZPos;
    ImageButton buttonHomeXY;
    ImageButton buttonHomeZ;
    ImageButton buttonExtrudePos;
    ImageButton buttonExtrudeNeg;
    CheckBox checkExtrudeLeft;
    CheckBox checkExtrudeRight;
    ImageButton buttonExtrudeLeft;
    ImageButton buttonRetractLeft;
    ImageButton buttonExtrudeRight;
    ImageButton buttonRetractRight;
    ComboBox comboSelectFilamentLeft;
    ComboBox comboSelectFilamentRight;
    ImageButton buttonStartExtrudeRetract;
    ImageButton buttonCancelExtrudeRetract;
    ImageButton buttonExitExtrudeRetract;
    ImageButton buttonPreExtrude;
    ImageButton buttonCancelPreExtrude;
    ImageLabel labelExtrudeRetractTemperature;
    ImageLabel leftLoadGuide;
    ImageLabel leftUnloadGuide;
    ImageLabel rightLoadGuide;
    ImageLabel rightUnloadGuide;
    ImageLabel leftLoadTextLabel;
    ImageLabel rightLoadTextLabel;
    ImageLabel unloadTextLabel;
    CheckImageButton checkMotorOnOff;
    ImageButton buttonMotor;
    ImageButton homeAxisOK;
    ImageButton homeAxisCancel;
    ImageButton buttonCalibrate;
    ImageButton buttonCalibrateOK;
    ImageButton buttonCalibrateCancel;
    ImageLabel calibrateImg[5];
    ImageLabel labelE;
    ImageLabel labelX;
    ImageLabel labelY;
    ImageLabel labelZ;
    TextLabel textE;
    TextLabel textX;
    TextLabel textY;
    TextLabel textZ;
    // (utilities: add missed members here)

    // ---- notify (laid out in paintwidget-init-notify.cpp) ----
    ImageButton buttonNotifyHide;
    ImageButton buttonNotifyView;
    ImageButton buttonNotifyDetailClose;
    // (notify: add missed members here)

    // ---- print (laid out in paintwidget-init-print.cpp, paintwidget-init-print-tasks.cpp) ----
    ImageButton buttonLocal;
    ImageButton buttonSD;
    ImageButton buttonUSB;
    QList<ImageButton> buttonModels;
    ImageButton buttonBack;
    ImageButton buttonNext;
    ImageButton buttonPrev;
    ImageButton buttonPrint;
    ImageButton buttonClosePanel;
    ImageButton buttonModelDelete;
    InfoConfirmPanel modelDeleteConfirm;
    ImageButton buttonFileListEdit;
    ImageButton buttonFileListDelete;
    ImageButton buttonFileListAddFolder;
    InfoConfirmPanel buttonFileListDeleteConfirm;
    ImageButton buttonFileListCopy;
    ImageButton buttonFileListMove;
    ImageButton buttonFileListRename;
    ImageButton buttonAddDirNameOK;
    ImageButton buttonAddDirNameCancel;
    ImageButton buttonAddDirClear;
    TextEdit addDirNameEdit;
    AlphabetKeyboard addDirNameBoard;
    ImageButton buttonRenameOK;
    ImageButton buttonRenameCancel;
    TextEdit renameEdit;
    AlphabetKeyboard renameBoard;
    ImageButton buttonRenameClear;
    ImageButton buttonFileListPasteOK;
    ImageButton buttonFileListPasteCancel;
    MessageBoxPanel copymoveMessageBox;
    ImageButton buttonUploadTask;
    ImageButton buttonUploadBack;
    TextLabel textUploadFilename;
    RectProgressBar progressUpload;
    TextLabel textProgressUpload;
    TextLabel labelFileInfo;
    TextLabel textUploadSize;
    TextLabel textUploadSpeed;
    TextLabel textUploadLefttime;
    TextLabel textUploadFileList;
    ImageLabel uploadStateOKImg;
    ImageLabel uploadStateErrorImg;
    ImageButton buttonTaskNext;
    ImageButton buttonTaskPrev;
    QList<ImageButton> buttonUploadViewList;
    ImageButton buttonUploadTaskPrint;
    ImageButton buttonUploadTaskClosePanel;
    ImageButton buttonTempTask;
    ImageButton buttonTempBack;
    ImageButton buttonTempTaskNext;
    ImageButton buttonTempTaskPrev;
    TextLabel textTempTaskFilename;
    TextLabel textTempTaskDirname;
    QList<ImageButton> buttonTempTaskList;
    ImageButton buttonTempTaskPrint;
    ImageButton buttonTempTaskClosePanel;
    ImageButton buttonSummaryTask;
    ImageButton buttonSummaryBack;
    ImageButton buttonSummaryTaskNext;
    ImageButton buttonSummaryTaskPrev;
    TextLabel textSummaryTaskFilename;
    TextLabel textSummaryTaskDirname;
    QList<ImageButton> buttonSummaryTaskList;
    ImageButton buttonSummaryTaskPrint;
    ImageButton buttonSummaryTaskClosePanel;
    QList<ImageButton> buttonSummaryEditTags;
    ImageButton buttonSummaryTaskFilter;
    QList<ImageButton> buttonTimelapseVideos;
    ImageButton buttonTimelapsePlay;
    ImageButton buttonTimelapseExport;
    ImageButton buttonTimelapseCancel;
    ImageButton buttonSummaryChangeFilterOK;
    ImageButton buttonSummaryChangeFilterCancel;
    TextEditImage editSummaryFilterName;
    WifiAlphabetKeyboard summaryFilterBoard;
    TextLabel textSummaryFilterName;
    ImageButton buttonSummaryChangeFilterClear;
    ImageButton buttonSummaryEditTagOK;
    ImageButton buttonSummaryEditTagCancel;
    TextEditImage editSummaryTagName;
    WifiAlphabetKeyboard summaryTagBoard;
    TextLabel textSummaryTagName;
    ImageButton buttonSummaryEditTagClear;
    ImageButton buttonTempTaskRestart;
    TextLabel folderPathLabel;
    TextLabel localLabel;
    TextLabel modelInfoName;
    ImageLabel modelInfoPanel;
    TextLabel sdLabel;
    ImageLabel tab4Header1;
    ImageLabel tab4Header2;
    ImageLabel tab4Header3;
    ImageLabel tab4HeaderPath;
    QList<TextLabel> textModels;
    TextLabel textSummaryTaskFilterReport;
    TextLabel textSummaryTaskTotalReport;
    TextLabel textTimelapseTaskName;
    TextLabel usbLabel;
    // (print: add missed members here)
    // The restart question reboots the board this long after its OK, once
    // the printer link has let the serial port go.
    static constexpr int RESTART_DELAY_MS = 3000;
    QTimer restartDelayTimer;

    // ---- settings (laid out in paintwidget-init-settings.cpp,
    //      paintwidget-init-settings-machine.cpp, paintwidget-init-settings-other.cpp) ----
    ImageButton buttonSettingExit;
    ListBox listSettings;
    ImageButton buttonBrightnessPos;
    ImageButton buttonBrightnessNeg;
    ImageButton buttonCheckUpdate;
    ImageButton buttonSettingRestart;
    ImageButton buttonSettingMore;
    ImageButton buttonRestartOK;
    ImageButton buttonRestartCancel;
    ImageButton buttonSettingMoreBack;
    ImageButton buttonSettingAbout;
    ImageButton buttonSettingHardware;
    ImageButton buttonSerialLogView;
    ImageButton buttonSettingSecurity;
    ImageButton buttonSettingProcessControl;
    ImageButton buttonSettingReset;
    ImageButton buttonSettingCloud;
    ImageButton buttonAboutClose;
    ImageButton buttonMachineName;
    ImageButton buttonChangeNameOK;
    ImageButton buttonChangeNameCancel;
    TextEdit machineNameEdit;
    WifiAlphabetKeyboard nameBoard;
    ImageButton buttonReleaseNoteClose;
    InfoConfirmPanel firmUpdateConfirm;
    RectProgressBar progressFirmUpdate;
    MessageBoxPanel firmUpdateResultBox;
    ListBox listNozzle;
    ImageButton buttonNozzle;
    ImageButton buttonLanguage;
    ImageButton buttonSettingLanguageBack;
    ImageButton buttonSettingLanguagOK;
    ImageButton buttonSettingLanguagNext;
    ImageButton buttonSettingLanguagPrev;
    QList<CheckBox> settingLanugageCheckList;
    MessageBoxPanel listInfoBox;
    ImageButton buttonDateTime;
    ImageButton buttonDateTimeBack;
    ImageButton buttonTimeZoneBack;
    ImageButton buttonTimeBack;
    ImageButton buttonTimeZoneSetting;
    ImageButton buttonTimeSetting;
    ImageButton buttonDatePlusYear;
    ImageButton buttonDatePlusMonth;
    ImageButton buttonDatePlusDay;
    ImageButton buttonDatePlusHour;
    ImageButton buttonDatePlusMinute;
    ImageButton buttonDateMinusYear;
    ImageButton buttonDateMinusMonth;
    ImageButton buttonDateMinusDay;
    ImageButton buttonDateMinusHour;
    ImageButton buttonDateMinusMinute;
    ImageButton buttonDateOK;
    TextEdit timeZoneEdit;
    ImageButton timeZoneSearchClear;
    AlphabetKeyboard timeZoneKeyboard;
    ImageButton buttonTimeZoneSearchNext;
    ImageButton buttonTimeZoneSearchPrev;
    QList<ImageButton> timeZoneSearchItems;
    ImageLabel dateActiveImg;
    ImageLabel dateInactiveImg;
    ImageLabel imgAboutText;
    ImageLabel imgMachineNameIndicator;
    ImageLabel labelNotifyInfo;
    LedProgressBar progressBrightness;
    ImageLabel settingEntryImg;
    ImageLabel timeActiveImg;
    ImageLabel timeInactiveImg;
    ImageLabel timeZoneActiveImg;
    ImageLabel timeZoneInactiveImg;
    ImageLabel timeZoneSearchImg;
    // (settings: add missed members here)

    // ---- cloud: the login page (laid out in paintwidget-init-cloud.cpp) ----
    ImageButton buttonCloudLoginOK;
    ImageButton buttonCloudLoginCancel;
    TextEditImage editCloudLoginUserName;
    TextEditImage editCloudLoginPassword;
    CheckBox checkCloudLoginPasswordSecure;
    WifiAlphabetKeyboard cloudLoginAlphaKeyboard;
    ImageButton buttonCloudLoginPassInputErrorClose;
    ImageButton buttonCloseCloudBindLoadingPanel;
    MessageBoxPanel cloudBindMessageBox;
    // A login sent from this screen awaits its result: only then does the
    // result show cloudBindMessageBox (set by the login's OK, cleared by
    // the result).
    bool cloudLoginAwaiting = false;
    // (cloud: add missed members here)

    // ---- network (laid out in paintwidget-init-network.cpp) ----
    CheckBox checkNetworkAuto;
    TextLabel networkStateLabel1;
    TextLabel networkIPV4Label;
    TextLabel networkAutoLabel;
    TextLabel networkIPLabel1;
    TextLabel networkIPLabel2;
    TextLabel networkMaskLabel1;
    TextLabel networkMaskLabel2;
    TextLabel networkGateLabel1;
    TextLabel networkGateLabel2;
    TextLabel networkDNSLabel1;
    TextLabel networkDNSLabel2;
    TextEdit editNetworkIP;
    TextEdit editNetworkMask;
    TextEdit editNetworkGate;
    TextEdit editNetworkDNS;
    ImageButton buttonSetNetorkManualOK;
    ImageButton buttonChangeEthernetOK;
    ImageButton buttonChangeEthernetCancel;
    TextEdit paramEthernetEdit;
    NumberKeyboard numBoard;
    ImageButton buttonCloseNetworkPanel;
    TextLabel wifiLabel;
    TextLabel wifiSelectLabel;
    CheckBox checkWifi;
    ImageLabel wifiSelect;
    WifiImageButton buttonCurrentWifi;
    WifiCustomButton buttonAddCustomAP;
    QList<WifiImageButton> buttonWifiItems;
    QList<ImageButton> buttonWifiDeleteList;
    ImageButton buttonWifiListNext;
    ImageButton buttonWifiListPrev;
    ImageButton buttonWifiAddOK;
    ImageButton buttonWifiAddCancel;
    TextEditImage editWifiAddESSID;
    TextEditImage editWifiAddPassword;
    CheckBox checkPasswordAddSecure;
    WifiAlphabetKeyboard wifiAddAlphaKeyboard;
    InfoConfirmPanel wifiDeleteConfirm;
    ImageButton buttonWifiPWDOK;
    ImageButton buttonWifiPWDCancel;
    TextEditImage editWifiPassword;
    CheckBox checkPasswordSecure;
    WifiAlphabetKeyboard alphaKeyboard;
    ImageButton buttonWifiErrorClose;
    ImageButton buttonWifiPassInputErrorClose;
    TextLabel textCurrentWifiESSID;
    TextLabel textWifiName;
    LoadingAnimator wifiLoadAnim;
    // (network: add missed members here)

    // ---- advanced (laid out in paintwidget-init-advanced.cpp) ----
    ImageButton buttonSettingHardwareBack;
    ImageButton buttonFirmwareStepPerUnit;
    ImageButton buttonSettingFirmwareStepPerUnitBack;
    ImageButton buttonChangeStepPerUnitCancel;
    ImageButton buttonChangeStepPerUnitOK;
    ImageButton buttonSettingStepPerUnitX;
    ImageButton buttonSettingStepPerUnitY;
    ImageButton buttonSettingStepPerUnitZ;
    ImageButton buttonSettingStepPerUnitE;
    ImageButton buttonFirmwarePID;
    ImageButton buttonPIDManualTuneSetupBack;
    ImageButton buttonChangePIDCancel;
    ImageButton buttonChangePIDOK;
    ImageButton buttonPIDManualTuneSetupExtruder;
    ImageButton buttonSettingPID_ValueP;
    ImageButton buttonSettingPID_ValueI;
    ImageButton buttonSettingPID_ValueD;
    ImageButton buttonSettingFirmwarePIDBack;
    ImageButton buttonSettingPIDAutoTune;
    ImageButton buttonSettingPIDManualTune;
    ImageButton buttonFirmwareParameters;
    ImageButton buttonSettingFirmwareParametersBack;
    ImageButton buttonPIDAutoTuneSetupBack;
    ImageButton buttonPIDAutoTuneSetupExtruder;
    ImageButton buttonPIDAutoTuneSetupTemperature;
    ImageButton buttonPIDAutoTuneSetupCycle;
    ImageButton buttonChangePIDAutoTuneTempOK;
    ImageButton buttonChangePIDAutoTuneTempCancel;
    ImageButton buttonChangePIDAutoTuneCycleOK;
    ImageButton buttonChangePIDAutoTuneCycleCancel;
    ImageButton buttonPIDAutoTuneStart;
    ImageButton buttonPIDAutoTuneSelectExtruderBack;
    ImageButton buttonPIDAutoTuneSelectExtruderOK;
    QList<CheckBox> PIDAutoTuneSelectExtruderCheckList;
    ImageButton buttonPIDManualTuneSelectExtruderBack;
    ImageButton buttonPIDManualTuneSelectExtruderOK;
    QList<CheckBox> PIDManualTuneSelectExtruderCheckList;
    ImageButton buttonPIDAutoTuneApply;
    ImageButton buttonPIDAutoTuneCancel;
    // (advanced: add missed members here)
    // When each wait for the board began (platformElapsedMs), for its time-out.
    qint64 changeStepPerUnitSince = 0;
    qint64 changePIDSince = 0;
    qint64 PIDAutoTuneStartSince = 0;
    // What the pages showed before a change was sent (the four steps per
    // unit; the gains of one extruder): a wait that times out shows them
    // again, since the board never confirmed the new value.
    float stepsShownBefore[4] = {};
    int pidShownExtruder = 0;
    float pidShownBefore[3] = {};

    // ---- security (laid out in paintwidget-init-security.cpp) ----
    ImageButton buttonSettingProcessControlBack;
    ImageButton buttonSettingSecurityBack;
    ImageButton buttonSettingResetBack;
    CheckBox checkUseFastStop;
    CheckBox checkUseMonitor;
    CheckBox checkEnableUEIP;
    ImageButton buttonSetSSHPassword;
    CheckBox checkSettingDashboard;
    InfoConfirmPanel dashboardSettingConfirm;
    TextEditImage editSSHPassword;
    CheckBox checkSSHPasswordSecure;
    WifiAlphabetKeyboard sshPasswordBoard;
    ImageButton buttonChangeSSHPassCancel;
    ImageButton buttonChangeSSHPassOK;
    ImageButton buttonSSHPassInputErrorClose;
    ImageButton buttonClearPrintStat;
    ImageButton buttonResetSecuritySetting;
    ImageButton buttonRestoreFactorySetting;
    InfoConfirmPanel clearPrintStatConfirm;
    InfoConfirmPanel resetSecuritySettingConfirm;
    InfoConfirmPanel restoreFactorySettingConfirm;
    InfoConfirmPanel restoreFactoryToRestartConfirm;
    CheckBox checkClearInfoAfterCompleted;
    ImageButton buttonPreheatAfterRecovery;
    ImageButton buttonChangePreheatTempOK;
    ImageButton buttonChangePreheatTempCancel;
    CheckBox checkCoolDownAfterLoadUnload;
    CheckBox checkEnableLockScreen;
    TextLabel textSSHPasswordName;
    // (security: add missed members here)
    // The statistics-clearing wait ends by itself this long after its start
    // when the print-log task has not answered.
    static constexpr int CLEAR_PRINT_STAT_TIMEOUT_MS = 30000;
    QTimer clearPrintStatTimeout;

    // ---- system (laid out in paintwidget-init-system.cpp) ----
    MessageBoxPanel serialRetryPanel;
    ImageButton buttonBoardError;
    TextLabel labelBoardError;
    TextLabel labelBoardErrInfo;
    TextLabel labelBoardErrDetail;
    ImageButton buttonSerialLogPageFirst;
    ImageButton buttonSerialLogPagePrev;
    ImageButton buttonSerialLogPageNext;
    ImageButton buttonSerialLogPageLast;
    ImageButton buttonSerialLogClose;
    ImageButton buttonSerialLogExport;
    QList<TextLabel> labelSerialLogItem;
    QList<ImageButton> buttonExportEnterList;
    ImageButton buttonSerialLogExportOK;
    ImageButton buttonSerialLogExportCancel;
    ImageButton buttonSerialLogExportBack;
    ImageButton buttonSerialLogExportPrev;
    ImageButton buttonSerialLogExportNext;
    MessageBoxPanel serialLogExportMessageBox;
    ImageButton buttonLossRecover;
    ImageButton buttonLossRestart;
    ImageButton buttonLossCancel;
    MessageBoxPanel messageBox;
    TextEditImage editScreenLockPassword;
    ImageButton buttonChangeScreenLockPassOK;
    ImageButton buttonChangeScreenLockPassCancel;
    WifiAlphabetKeyboard screenLockPasswordBoard;
    CheckBox checkScreenLockPasswordEditSecure;
    CheckBox checkScreenLockPasswordInputSecure;
    ImageButton buttonScreenLockPassInputErrorClose;
    ImageButton buttonScreenColorTest;
    ImageButton buttonScreenTouchTest;
    QList<CheckBox> buttonTouchTestList;
    ImageButton buttonWifiTest;
    ImageButton buttonUSBTest;
    ImageButton buttonSDTest;
    ImageButton buttonEthernetTest;
    ImageLabel imgBuildPlate;
    ImageLabel labelExportSD;
    ImageLabel labelExportUSB;
    ImageLabel screenLogoIcon;
    TextLabel textLossFile;
    TextLabel textLossHeight;
    TextLabel textLossProgress;
    TextLabel textLossTime;
    TextLabel textScreenLockPasswordName;
    LoadingAnimator waitLoadAnim;
    // (system: add missed members here)
    // Keeps the start-up duties running after the splash while one waits.
    QBasicTimer startupDutyTimer;
    // The splash has ended (the lock at its end was decided, once per run).
    bool splashLockDone = false;
    // The last touch while the unlock entry is open; the entry closes when
    // it is left this long.
    QDateTime lockEntryTouchTime;
    static constexpr qint64 LOCK_ENTRY_IDLE_MS = 60000;
    // The shared log's start time, copied with its entries.
    QString serialLogStartTimeStr;
    // The export's file seam: open the file and write one line (bytes
    // written, -1 on error). Empty: QFile's own open and write.
    std::function<bool(QFile &file)> logExportOpen;
    std::function<qint64(QFile &file, const QByteArray &line)> logExportWrite;

    // ---- camera (the camera events, paintwidget-events-camera.cpp; no page lays them out) ----
    ImageButton buttonCameraDisconnect;
    QList<ImageButton> buttonCameraItems;
    ImageButton buttonCameraShot;
    CircleProgressBar cameraConnectProgressBar;
    ImageLabel cameraShotImg;
    QList<TextLabel> labelCameraItems;
    // (camera: add missed members here)
};

#endif // PAINTWIDGET_H

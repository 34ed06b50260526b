#ifndef GLOBAL_H
#define GLOBAL_H

// Process-wide values that the shared libraries read, and the layout of the
// application directory. The program's entry sets them once before any
// configuration file is read.

#include "types.h"

#include <QString>

class SerialLog;
class GCodeFile;

// The application directory: the directory of the running program, as a
// host path (see kwqplatform.h; on the device it is DEFAULT_APPLICATION_PATH).
extern QString applicationPath;
// Full path of the filament counters file; follows applicationPath (see
// setApplicationPath), and the entry replaces it in factory mode.
extern QString extruderCfgFileName;
// Verbose output ("-showinfo").
extern bool showDebugMsg;
// Verbose network output ("-shownetwork").
extern bool showNetworkMsg;
// LAN discovery: the port it listens on for requests (30043) and the port
// its announcements go to (20043).
extern int udpServerPort;
extern int udpSendPort;
// Head and tail of the network interfaces file, written around the Ethernet
// stanza; empty until the program loads them from the resources
// ":/txt/network-pre" and ":/txt/network-last".
extern QString networkInterfacePreText;
extern QString networkInterfaceLastText;
// The one serial log of the run.
extern SerialLog *logManager;
// The one print file object of the run.
extern GCodeFile *printFileObj;
// The hardware addresses of the Ethernet and Wi-Fi interfaces without
// colons, which task identities are made from; the entry sets them.
extern QString ethernetHardwareAddress;
extern QString wlanHardwareAddress;

// ---- Values the screen reads (the user interface's entry sets them) ----
// The user interface's own version text, which the settings answer reports
// and the entry sets as the application version.
constexpr const char *KWQ_UI_VERSION = "0.9.2.1026";
// Language of the screen texts and of the worded pictures (LANG_ENGLISH).
extern LanguageType globalLanguage;
// Font family and style name of the screen's fonts ("-font", "-style").
extern QString fontName;
extern QString fontStyle;
// Factory mode: only an applied provisioning file with "factory_mode" sets it.
extern bool isFactoryMode;
// The power-loss monitor daemon watches the power; the main window starts
// its own watcher only when this is false (copied from the configuration).
extern bool useMonitorTask;
// The board's fuse identifier as text and as a number (set at start-up).
extern QString OCOTPValue;
extern quint64 OCOTPValueInt;
// Draw a marker where the screen is touched and log the touches ("-cursor").
extern bool showCursor;
// Full path of the print count file; follows applicationPath (see
// setApplicationPath), and the entry replaces it in factory mode.
extern QString printStatCfgFileName;
// The camera server's defaults, which the camera task and the screen read.
// The password is a setting: the entry replaces this value from the
// program's settings, and nothing logs or shows it.
extern int cameraDefaultServerPort;
extern int cameraDefaultResX;
extern int cameraDefaultResY;
extern int cameraDefaultFPS;
extern QString cameraDefaultUserName;
extern QString cameraDefaultPassword;

// ---- The application directory's layout ----
// Its folders, relative to applicationPath; APP_ROOT_DIR is applicationPath
// itself, where power-loss records and the installed-version file lie.
constexpr const char *APP_ROOT_DIR = "";
constexpr const char *APP_CONFIG_DIR = "config";
constexpr const char *APP_STAT_DIR = "stat";
// The snapshots of printed files and the time-lapse videos, by task.
constexpr const char *APP_PRINT_STAT_DIR = "stat/print";
constexpr const char *APP_VIDEO_STAT_DIR = "stat/video";
constexpr const char *APP_PRINT_LOG_DIR = "logs/print";
constexpr const char *APP_TEMP_DIR = "temp";
constexpr const char *APP_GCODE_CACHE_DIR = "gcode-cache";
// The configuration files in APP_CONFIG_DIR: the printer's settings, the
// services' settings, the Wi-Fi state and the cloud binding.
constexpr const char *PRINTER_CFG_NAME = "printer.cfg";
constexpr const char *SERVICE_SETTINGS_NAME = "services.cfg";
constexpr const char *WIFI_CFG_NAME = "wifi.xml";
constexpr const char *CLOUD_CFG_NAME = "cloud.cfg";
// The print cache in APP_GCODE_CACHE_DIR: the copy of the file being
// printed, its print data and its description. Older installations kept
// the description in APP_ROOT_DIR, where it is still looked for.
constexpr const char *PRINT_CACHE_GCODE_NAME = "current-print.gcode";
constexpr const char *PRINT_CACHE_DATA_NAME = "current-print.data";
constexpr const char *PRINT_CACHE_DESCRIPTION_NAME = "current-print.cfg";
// The filament counters file in APP_CONFIG_DIR.
constexpr const char *EXTRUDER_CFG_NAME = "extruders.cfg";
// The print count file in APP_CONFIG_DIR.
constexpr const char *PRINT_STAT_CFG_NAME = "print-stat.cfg";
// The notification state file in APP_CONFIG_DIR.
constexpr const char *NOTIFY_CFG_NAME = "notify.cfg";
// The time-zone table's folder under applicationPath.
constexpr const char *APP_ZONEINFO_DIR = "resources/zoneinfo";
// Folders the factory restore empties besides the ones above: the print
// files' index, every log, and the cloud's stored files.
constexpr const char *APP_GCODE_INDEX_DIR = "gcode-index";
constexpr const char *APP_LOGS_DIR = "logs";
constexpr const char *APP_CLOUD_STORAGE_DIR = "cloud_storage";
// Files of applicationPath itself: the installed-version file that the user
// interface's "-version" writes, the factory-reset marker, and the journal
// of an installation under way (utility/installjournal.h).
constexpr const char *INSTALLED_VERSION_NAME = "KWQUI-revision";
constexpr const char *FACTORY_RESET_MARKER_NAME = "reset_factory";
constexpr const char *INSTALL_JOURNAL_NAME = ".install-journal";

// Host path of a folder of the application directory (APP_CONFIG_DIR...),
// without a trailing separator; APP_ROOT_DIR gives applicationPath.
QString applicationFolder(const char *folder);
// Host path of the file `name` in a folder of the application directory:
// applicationFile(APP_CONFIG_DIR, "printer.cfg") is applicationPath +
// "/config/printer.cfg".
QString applicationFile(const char *folder, const QString &name);
// Host path of the print cache's description: in APP_GCODE_CACHE_DIR, or
// at its old place in APP_ROOT_DIR when only that one exists; empty when
// there is none.
QString printCacheDescriptionFile();
// Set applicationPath (a host path) and the file names that follow it.
void setApplicationPath(const QString &hostPath);

#endif // GLOBAL_H

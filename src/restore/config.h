#ifndef KWQ_RESTORE_CONFIG_H
#define KWQ_RESTORE_CONFIG_H

// The restore program's printer configuration: the printer configuration
// file of the system's store, in its format, key and cipher, without the
// user interface's firmware and handling settings (steps per unit, PID
// values, auto-tune, cooling after load and unload), which the user
// interface then takes at their defaults. The Wi-Fi and cloud files are
// the system store's own classes (utility/config.h).

#include "types.h"

#include <QString>

namespace kwqrestore {

class Config
{
public:
    Config();

    // Factory values; with reserved the identity stays (version, model,
    // serial number, orientation, language, extruders, factory mode).
    void reset(bool reserved);
    bool loadFile();
    bool saveFile();
    // reset(true), then saveFile.
    bool resetFile();
    bool isPrintCfgValid() const;

    bool loadPrinterCfg();
    bool savePrinterCfg();

    // Host path of the printer configuration.
    static QString filePath();

    int version;
    QString printerName;
    GlobalPrinterType printerType;
    QString printerSerialNo;
    bool isScreenPortrait;
    bool isDeveloperMode;
    QString language;
    bool isAutoDHCP;
    QString portName;
    int baudRate;
    int extruderCount;
    QString timeZoneTZ;
    QString timeZoneShowStr;
    bool useEmergencyStop;
    bool useMonitorTask;
    QString sshPassword;           // plain text in memory, cipher text in the file
    QString screenLockPassword;    // plain text in memory, cipher text in the file
    bool clearInfoAfterCompleted;
    int preHeatAfterRecoveryTemperature;
    QString ethernetManualIP;
    QString ethernetManualMask;
    QString ethernetManualGate;
    QString ethernetManualDNS;
    bool isFactoryMode;
    bool isEnableUEIP;
    bool isEnableLockScreen;
    bool isEnableDashboard;
    int screenBrightness;
    bool isCameraAutoConnect;
    bool isCameraTimeLapse;
    int cameraTimelapseInterval;
    QString cameraDevicePath;
    bool printerCfgValid;
};

} // namespace kwqrestore

#endif // KWQ_RESTORE_CONFIG_H

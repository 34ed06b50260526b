#ifndef CONFIG_H
#define CONFIG_H

// The configuration files as objects, one process-wide instance each:
//   globalCfg       "config/printer.cfg" (JSON)
//   globalWifiCfg   "config/wifi.xml"    (XML)
//   globalCloudCfg  "config/cloud.cfg"   (JSON)
// all under applicationPath. Members are public: callers assign them and
// then call saveFile, which rewrites the whole file from memory.
//
// The files hold secrets (the Wi-Fi keys in clear, the cipher text of the
// other passwords): each is written readable and writable by its owner only,
// and atomically (temporary file, flush, rename), so a power cut leaves the
// old or the new file, never a torn one; a failed write leaves the old file.

#include "types.h"

#include <QRecursiveMutex>
#include <QString>
#include <QVector>

class QJsonObject;

// One lock for the three configuration objects. A thread that changes an
// object and saves it holds this lock around both steps; saveFile takes it
// as well, so saves never interleave.
QRecursiveMutex &configMutex();

// The keys of "config/printer.cfg" that every program writing the file
// keeps: identity, link, network, passwords and screen settings, with the
// values that are never stored beside them. The user interface's Config
// adds its firmware and handling settings; the restore program writes only
// these (and not "enable_ueip").
class PrinterSettings
{
public:
    // Restore the defaults of these members; with reserved true the identity
    // and installation ones (version, printerType, printerSerialNo,
    // isScreenPortrait, language, extruderCount, isFactoryMode) keep their
    // values. `portrait` picks the portrait build's identity. printerCfgValid
    // is never touched.
    void resetPrinterSettings(bool reserved, bool portrait);
    // Take each of these keys the object holds (a value of the wrong type
    // gives 0, false or an empty text; a password that does not decrypt an
    // empty one; a brightness outside 0 to 6 the brightest).
    void readPrinterSettings(const QJsonObject &obj);
    // Write these keys but "enable_ueip", the passwords enciphered.
    void writePrinterSettings(QJsonObject &obj) const;

    int version;
    QString printerName;
    GlobalPrinterType printerType;
    QString printerSerialNo;
    bool isScreenPortrait;
    bool isDeveloperMode;          // never stored
    QString language;
    bool isAutoDHCP;
    QString portName;
    int baudRate;
    int extruderCount;
    QString timeZoneTZ;
    QString timeZoneShowStr;       // never stored; rebuilt from timeZoneTZ on load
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
    bool isFactoryMode;            // never stored
    bool isEnableUEIP;
    bool isEnableLockScreen;
    bool isEnableDashboard;
    int screenBrightness;          // 0 to 6
    bool isCameraAutoConnect;      // never stored
    bool isCameraTimeLapse;        // never stored
    int cameraTimelapseInterval;   // seconds; never stored
    QString cameraDevicePath;      // device path ("/dev/video0"); never stored
    bool printerCfgValid = false;  // result of the last load
};

class Config : public PrinterSettings
{
public:
    Config();

    // Restore the defaults. With reserved true the identity and installation
    // members (version, printerType, printerSerialNo, isScreenPortrait,
    // language, extruderCount, isFactoryMode) keep their values.
    // printerCfgValid is never touched.
    void reset(bool reserved);
    // Read the file; the result is also kept for isPrintCfgValid.
    bool loadFile();
    bool saveFile() const;
    // reset(true), then saveFile.
    bool resetFile();
    bool isPrintCfgValid() const;

    bool loadPrinterCfg();
    bool savePrinterCfg() const;

    // Full path of "config/printer.cfg" under applicationPath.
    static QString filePath();

    // Which user-interface build this is: the portrait build (1024 by 600)
    // or the default build (600 by 1024); three defaults differ. Fixed at
    // compile time by KWQ_PORTRAIT_BUILD (default: the default build); a
    // program may switch it before calling reset.
    static bool isPortraitBuild();
    static void setPortraitBuild(bool portrait);

    QString supportAddress;        // e-mail address the About page gives; none built in
    bool coolDownAfterLoadUnload;
    bool firstSetupFirmStepsPerUnit;
    float firmStepX;
    float firmStepY;
    float firmStepZ;
    float firmStepE;
    bool firstSetupFirmPID[2];
    float firmPID_P[2];
    float firmPID_I[2];
    float firmPID_D[2];
    int PIDAutoTuneExtruder;       // 0 or 1
    int PIDAutoTuneTemperature;
    int PIDAutoTuneCycle;
};

// One stored wireless network.
class WifiRecord
{
public:
    bool keyFlag = true;
    QString ESSID;
    QString Address;
    QString PSK;
    QString PassPSK;
    int priority = 1;

    // Same key flag, same name and same address (case-sensitive).
    bool equalTo(const WifiRecord &other) const;
    // Name and address both non-empty.
    bool isValid() const;
};

class WifiConfig
{
public:
    WifiConfig();

    void reset();
    bool loadFile();
    bool saveFile() const;
    // reset, then saveFile.
    bool resetFile();
    bool isWifiCfgValid() const;

    // Add a scanned network, or update the first stored one with the same
    // key flag, name and address in place.
    void addWifiRecord(QString address, QString essid, QString psk, QString passpsk, int priority, bool keyflag);
    // Add a custom network, or update the first one with the same name.
    void addCustomRecord(QString essid, QString psk);
    // Copy the first scanned network with this name and address into
    // record; false (record unchanged) when there is none.
    bool findWifiRecord(QString essid, QString address, WifiRecord &record) const;
    bool findCustomRecord(QString essid, WifiRecord &record) const;

    bool loadWifiFile();
    bool saveWifiFile() const;

    // Full path of "config/wifi.xml" under applicationPath.
    static QString filePath();

    bool is_wifi_power_on;
    QVector<WifiRecord> wifi_records;
    QVector<WifiRecord> custom_records;
    bool wifiCfgValid;
};

class CloudConfig
{
public:
    CloudConfig();

    // Not bound, no account; cloudCfgValid is not touched.
    void reset();
    bool loadFile();
    bool saveFile() const;
    // reset, then saveFile.
    bool resetFile();
    bool isCloudConfigValid() const;

    bool loadCloudCfg();
    bool saveCloudCfg() const;

    // Full path of "config/cloud.cfg" under applicationPath.
    static QString filePath();

    bool isCloudBinded;
    QString userName;
    QString password;              // plain text in memory, cipher text in the file
    bool cloudCfgValid;
};

extern Config globalCfg;
extern WifiConfig globalWifiCfg;
extern CloudConfig globalCloudCfg;

#endif // CONFIG_H

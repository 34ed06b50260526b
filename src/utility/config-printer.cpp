// "config/printer.cfg": the printer's main settings as one JSON object.

#include "config.h"

#include "config-io.h"
#include "global.h"
#include "kwqplatform.h"
#include "simplecrypt.h"
#include "utility.h"

#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>

#include <atomic>

#ifndef KWQ_PORTRAIT_BUILD
// The build can define this as 1 to start in portrait mode; without a definition the program
// starts in landscape mode.
#define KWQ_PORTRAIT_BUILD 0
#endif

namespace {

// The valid range is 0 to this value. It is also the default, and the replacement for a value out
// of range.
constexpr int MAX_SCREEN_BRIGHTNESS = 6;

// Starts from the build setting and can be switched while the program runs. It is atomic because
// isPortraitBuild and setPortraitBuild take no lock.
std::atomic<bool> portraitBuild{KWQ_PORTRAIT_BUILD != 0};

// Keys of the file; the PID keys take the extruder index for %1.
namespace key {
// Loading and saving share these names. Renaming one makes the value in an existing file go
// unnoticed: the field then keeps its default and the old key disappears at the next save.
const char *const version = "version";
const char *const printerName = "printer_name";
const char *const printerType = "printer_type";
const char *const serialNo = "printer_serial_number";
const char *const screenPortrait = "screen_portrait";
const char *const language = "language";
const char *const autoDhcp = "auto_dhcp";
const char *const serialPort = "serial_port";
const char *const baudRate = "serial_baudrate";
const char *const extruderCount = "extruder_count";
const char *const timezone = "timezone";
const char *const supportAddress = "support_address";
const char *const emergencyStop = "use_emergency_stop";
const char *const monitorTask = "use_monitor_task";
const char *const sshPass = "ssh_pass";
const char *const lockPass = "lock_pass";
const char *const clearInfo = "clear_info_after_completed";
const char *const preheat = "preheat_after_recovery_temperature";
const char *const coolDown = "cool_down_after_loadunload";
const char *const firstSteps = "firmware_first_setup_steps_per_unit";
const char *const stepX = "firmware_steps_per_unit_x";
const char *const stepY = "firmware_steps_per_unit_y";
const char *const stepZ = "firmware_steps_per_unit_z";
const char *const stepE = "firmware_steps_per_unit_e";
const char *const firstPid = "firmware_first_setup_pid%1";
const char *const pidP = "firmware_pid_p%1";
const char *const pidI = "firmware_pid_i%1";
const char *const pidD = "firmware_pid_d%1";
const char *const tuneExtruder = "firmware_autotune_extruder";
const char *const tuneTemperature = "firmware_autotune_temperature";
const char *const tuneCycle = "firmware_autotune_cycle";
const char *const ethIp = "ethernet_ip";
const char *const ethMask = "ethernet_mask";
const char *const ethGate = "ethernet_gate";
const char *const ethDns = "ethernet_dns";
const char *const ueip = "enable_ueip";
const char *const lockScreen = "enable_lockscreen";
const char *const brightness = "screen_brightness";
const char *const dashboard = "enable_dashboard";
} // namespace key

// Puts the extruder index into the pattern: "firmware_pid_p%1" with extruder 1 gives
// "firmware_pid_p1".
QString pidKey(const char *pattern, int extruder)
{
    return QString::fromLatin1(pattern).arg(extruder);
}

// Readers: assign the member only when the key is present; a value of the
// wrong JSON type gives 0, false or an empty text.
class Reader
{
public:
    // Keeps a reference to the object, not a copy, so the object must outlive the reader.
    explicit Reader(const QJsonObject &obj)
        : m_obj(obj)
    {
    }

    bool has(const QString &k) const { return m_obj.contains(k); }
    QJsonValue value(const QString &k) const { return m_obj.value(k); }

    // The type of the member picks the overload and so the JSON type expected. A number with a
    // fraction counts as a wrong type here: 3.5 gives 0, and so does the text "3".
    void read(const QString &k, int &member) const
    {
        if (has(k))
            member = value(k).toInt(0);
    }
    void read(const QString &k, float &member) const
    {
        if (has(k))
            member = float(value(k).toDouble(0.0));
    }
    void read(const QString &k, bool &member) const
    {
        if (has(k))
            member = value(k).toBool(false);
    }
    void read(const QString &k, QString &member) const
    {
        if (has(k))
            member = value(k).toString();
    }
    // A password is cipher text; text that does not decrypt gives an empty
    // password.
    void readPassword(const QString &k, QString &member) const
    {
        if (!has(k))
            return;
        SimpleCrypt crypt(passwordKey());
        member = crypt.decryptToString(value(k).toString());
    }

private:
    const QJsonObject &m_obj;
};

QString k(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

Config globalCfg;

// One mutex for the printer, cloud and Wi-Fi files, so their loads and saves run one at a time. It
// must be recursive: each resetFile holds it while calling saveFile, which locks it again, and a
// plain mutex would block there for good. As a local static it is created at the first call, so it
// is ready even for code that runs during static initialisation.
QRecursiveMutex &configMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// Gives each setting a default before a file is read. That matters because loading skips missing
// keys and would otherwise leave those fields unset.
Config::Config()
{
    reset(false);
}

bool Config::isPortraitBuild()
{
    return portraitBuild.load();
}

// Takes effect at the next reset(false). Settings that already exist, such as those of globalCfg,
// keep their machine type and orientation, and resetFile does not change them either.
void Config::setPortraitBuild(bool portrait)
{
    portraitBuild.store(portrait);
}

QString Config::filePath()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME));
}

// With reserved true, the fields that identify the machine (version, type, serial number,
// orientation, language, extruder count and factory mode) keep their values, and portrait is not
// looked at. With false they get defaults too, portrait choosing the machine type, the serial
// number and the orientation. The fields after the block are reset in both cases.
void PrinterSettings::resetPrinterSettings(bool reserved, bool portrait)
{
    if (!reserved) {
        version = 1;
        printerType = portrait ? KELVO3D_Plover : KELVO3D_Finch;
        printerSerialNo = portrait ? QStringLiteral("10081550001") : QStringLiteral("10091550001");
        isScreenPortrait = portrait;
        language = QStringLiteral("en");
        extruderCount = 2;
        isFactoryMode = false;
    }
    printerName = QStringLiteral("Kelvo3D");
    isDeveloperMode = false;
    isAutoDHCP = true;
    portName = QStringLiteral("ttyACM0");
    baudRate = 230400;
    timeZoneTZ.clear();
    timeZoneShowStr.clear();
    useEmergencyStop = false;
    useMonitorTask = false;
    sshPassword.clear();
    screenLockPassword.clear();
    clearInfoAfterCompleted = false;
    preHeatAfterRecoveryTemperature = 0;
    ethernetManualIP.clear();
    ethernetManualMask.clear();
    ethernetManualGate.clear();
    ethernetManualDNS.clear();
    isEnableUEIP = false;
    isEnableLockScreen = false;
    isEnableDashboard = true;
    screenBrightness = MAX_SCREEN_BRIGHTNESS;
    isCameraAutoConnect = false;
    isCameraTimeLapse = false;
    cameraTimelapseInterval = 600;
    cameraDevicePath = QString::fromLatin1(DEFAULT_CAMERA_DEVICE);
}

// Overlays the fields with the keys present in obj. Factory mode, developer mode and the camera
// settings have no key here, so they keep their current values.
void PrinterSettings::readPrinterSettings(const QJsonObject &obj)
{
    const Reader r(obj);
    r.read(k(key::version), version);
    r.read(k(key::printerName), printerName);
    // The type is stored as text, so the names parseMachineTypeFromString accepts must match those
    // getMachineTypeString writes.
    if (r.has(k(key::printerType)))
        printerType = parseMachineTypeFromString(r.value(k(key::printerType)).toString());
    r.read(k(key::serialNo), printerSerialNo);
    r.read(k(key::screenPortrait), isScreenPortrait);
    r.read(k(key::language), language);
    r.read(k(key::autoDhcp), isAutoDHCP);
    r.read(k(key::serialPort), portName);
    r.read(k(key::baudRate), baudRate);
    r.read(k(key::extruderCount), extruderCount);
    // The text for display is not stored; it is derived from the zone here. Code that sets
    // timeZoneTZ elsewhere must update timeZoneShowStr itself, since the two are separate fields.
    if (r.has(k(key::timezone))) {
        r.read(k(key::timezone), timeZoneTZ);
        timeZoneShowStr = Utility::ConvertToTimeZoneShowString(timeZoneTZ);
    }
    r.read(k(key::emergencyStop), useEmergencyStop);
    r.read(k(key::monitorTask), useMonitorTask);
    r.readPassword(k(key::sshPass), sshPassword);
    r.readPassword(k(key::lockPass), screenLockPassword);
    r.read(k(key::clearInfo), clearInfoAfterCompleted);
    r.read(k(key::preheat), preHeatAfterRecoveryTemperature);
    r.read(k(key::ethIp), ethernetManualIP);
    r.read(k(key::ethMask), ethernetManualMask);
    r.read(k(key::ethGate), ethernetManualGate);
    r.read(k(key::ethDns), ethernetManualDNS);
    r.read(k(key::ueip), isEnableUEIP);
    r.read(k(key::lockScreen), isEnableLockScreen);
    if (r.has(k(key::brightness))) {
        r.read(k(key::brightness), screenBrightness);
        // Anything out of range becomes full brightness, also at the low end: 9 gives 6, and -1
        // gives 6 rather than 0. A value of the wrong type has become 0 by now, which is in range
        // and stays.
        if (screenBrightness < 0 || screenBrightness > MAX_SCREEN_BRIGHTNESS)
            screenBrightness = MAX_SCREEN_BRIGHTNESS;
    }
    r.read(k(key::dashboard), isEnableDashboard);
}

// Adds its keys to obj and leaves the others there, so savePrinterCfg can put the firmware
// settings into the same object. A new setting needs a line here and one in readPrinterSettings,
// or it is lost at the next restart.
void PrinterSettings::writePrinterSettings(QJsonObject &obj) const
{
    SimpleCrypt crypt(passwordKey());
    obj.insert(k(key::version), version);
    obj.insert(k(key::printerName), printerName);
    obj.insert(k(key::printerType), getMachineTypeString(printerType));
    obj.insert(k(key::serialNo), printerSerialNo);
    obj.insert(k(key::screenPortrait), isScreenPortrait);
    obj.insert(k(key::language), language);
    obj.insert(k(key::autoDhcp), isAutoDHCP);
    obj.insert(k(key::serialPort), portName);
    obj.insert(k(key::baudRate), baudRate);
    obj.insert(k(key::extruderCount), extruderCount);
    obj.insert(k(key::timezone), timeZoneTZ);
    obj.insert(k(key::emergencyStop), useEmergencyStop);
    obj.insert(k(key::monitorTask), useMonitorTask);
    // Both passwords are stored as cipher text, made with the key that Reader::readPassword uses;
    // writing plain text here would make the next load fail to recover them.
    obj.insert(k(key::sshPass), crypt.encryptToString(sshPassword));
    obj.insert(k(key::lockPass), crypt.encryptToString(screenLockPassword));
    obj.insert(k(key::clearInfo), clearInfoAfterCompleted);
    obj.insert(k(key::preheat), preHeatAfterRecoveryTemperature);
    obj.insert(k(key::ethIp), ethernetManualIP);
    obj.insert(k(key::ethMask), ethernetManualMask);
    obj.insert(k(key::ethGate), ethernetManualGate);
    obj.insert(k(key::ethDns), ethernetManualDNS);
    obj.insert(k(key::lockScreen), isEnableLockScreen);
    obj.insert(k(key::brightness), screenBrightness);
    obj.insert(k(key::dashboard), isEnableDashboard);
}

// Passes reserved on to the printer settings. The support address, the steps per unit and the PID
// and autotune values go back to their defaults whatever it says.
void Config::reset(bool reserved)
{
    resetPrinterSettings(reserved, isPortraitBuild());
    supportAddress.clear();
    coolDownAfterLoadUnload = true;
    firstSetupFirmStepsPerUnit = true;
    firmStepX = 80;
    firmStepY = 80;
    firmStepZ = 200;
    firmStepE = 94;
    for (int i = 0; i < 2; ++i) {
        firstSetupFirmPID[i] = true;
        firmPID_P[i] = 14.49f;
        firmPID_I[i] = 0.8f;
        firmPID_D[i] = 65.52f;
    }
    PIDAutoTuneExtruder = 0;
    PIDAutoTuneTemperature = 240;
    PIDAutoTuneCycle = 5;
}

// The flag reports the last load. After a failed one the fields still hold what they held before,
// which right after construction means the defaults.
bool Config::loadFile()
{
    QMutexLocker lock(&configMutex());
    printerCfgValid = loadPrinterCfg();
    return printerCfgValid;
}

bool Config::saveFile() const
{
    QMutexLocker lock(&configMutex());
    qDebug() << "[Config]" << "save config file";
    return savePrinterCfg();
}

// Resets with reserved true, so the machine keeps its identity and language. The result is that of
// the save: when it is false the fields in memory have been reset although the old file is still
// in place.
bool Config::resetFile()
{
    QMutexLocker lock(&configMutex());
    reset(true);
    return saveFile();
}

bool Config::isPrintCfgValid() const
{
    return printerCfgValid;
}

bool Config::savePrinterCfg() const
{
    QJsonObject obj;
    writePrinterSettings(obj);
    obj.insert(k(key::supportAddress), supportAddress);
    obj.insert(k(key::coolDown), coolDownAfterLoadUnload);
    obj.insert(k(key::firstSteps), firstSetupFirmStepsPerUnit);
    // A float widens to double without loss, so it comes back unchanged. The file may show more
    // digits than expected: 14.49f is stored as about 14.48999977, and converting that back to
    // float gives 14.49f again.
    obj.insert(k(key::stepX), double(firmStepX));
    obj.insert(k(key::stepY), double(firmStepY));
    obj.insert(k(key::stepZ), double(firmStepZ));
    obj.insert(k(key::stepE), double(firmStepE));
    for (int i = 0; i < 2; ++i) {
        obj.insert(pidKey(key::firstPid, i), firstSetupFirmPID[i]);
        obj.insert(pidKey(key::pidP, i), double(firmPID_P[i]));
        obj.insert(pidKey(key::pidI, i), double(firmPID_I[i]));
        obj.insert(pidKey(key::pidD, i), double(firmPID_D[i]));
    }
    obj.insert(k(key::tuneExtruder), PIDAutoTuneExtruder);
    obj.insert(k(key::tuneTemperature), PIDAutoTuneTemperature);
    obj.insert(k(key::tuneCycle), PIDAutoTuneCycle);
    // Written here and not in writePrinterSettings, although readPrinterSettings reads it; an
    // object filled by writePrinterSettings alone lacks this key.
    obj.insert(k(key::ueip), isEnableUEIP);

    return configio::writeJsonObject(filePath(), obj);
}

bool Config::loadPrinterCfg()
{
    QJsonObject obj;
    // Returns before any field is touched, so a missing, unreadable, malformed or empty file
    // leaves the current settings whole.
    if (!configio::readConfigObject(filePath(), "printer config", obj))
        return false;

    readPrinterSettings(obj);
    const Reader r(obj);
    r.read(k(key::supportAddress), supportAddress);
    r.read(k(key::coolDown), coolDownAfterLoadUnload);
    r.read(k(key::firstSteps), firstSetupFirmStepsPerUnit);
    r.read(k(key::stepX), firmStepX);
    r.read(k(key::stepY), firmStepY);
    r.read(k(key::stepZ), firmStepZ);
    r.read(k(key::stepE), firmStepE);
    // Runs over both array entries whatever extruderCount says, so the values of an unused second
    // extruder survive loading and saving.
    for (int i = 0; i < 2; ++i) {
        r.read(pidKey(key::firstPid, i), firstSetupFirmPID[i]);
        r.read(pidKey(key::pidP, i), firmPID_P[i]);
        r.read(pidKey(key::pidI, i), firmPID_I[i]);
        r.read(pidKey(key::pidD, i), firmPID_D[i]);
    }
    if (r.has(k(key::tuneExtruder))) {
        r.read(k(key::tuneExtruder), PIDAutoTuneExtruder);
        // The number selects one of the two extruders, so anything but 0 or 1 falls back to the
        // first: 2 gives 0.
        if (PIDAutoTuneExtruder != 0 && PIDAutoTuneExtruder != 1)
            PIDAutoTuneExtruder = 0;
    }
    r.read(k(key::tuneTemperature), PIDAutoTuneTemperature);
    r.read(k(key::tuneCycle), PIDAutoTuneCycle);
    return true;
}

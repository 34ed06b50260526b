#include "config.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config-io.h"
#include "utility/simplecrypt.h"
#include "utility/utility.h"

#include <QDebug>
#include <QJsonObject>

namespace kwqrestore {

namespace {

constexpr int MAX_SCREEN_BRIGHTNESS = 6;

QString k(const char *name)
{
    return QString::fromLatin1(name);
}

void readInt(const QJsonObject &o, const char *key, int &member)
{
    if (o.contains(k(key)))
        member = o.value(k(key)).toInt(0);
}

void readBool(const QJsonObject &o, const char *key, bool &member)
{
    if (o.contains(k(key)))
        member = o.value(k(key)).toBool(false);
}

void readString(const QJsonObject &o, const char *key, QString &member)
{
    if (o.contains(k(key)))
        member = o.value(k(key)).toString();
}

void readPassword(const QJsonObject &o, const char *key, QString &member)
{
    if (!o.contains(k(key)))
        return;
    SimpleCrypt crypt(passwordKey());
    member = crypt.decryptToString(o.value(k(key)).toString());
}

} // namespace

Config::Config()
    : printerCfgValid(false)
{
    reset(false);
}

QString Config::filePath()
{
    return applicationDirName() + QStringLiteral("/config/printer.cfg");
}

void Config::reset(bool reserved)
{
    if (!reserved) {
        version = 1;
        printerType = KELVO3D_Plover;
        printerSerialNo = QStringLiteral("10081550001");
        isScreenPortrait = true;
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

bool Config::loadFile()
{
    printerCfgValid = loadPrinterCfg();
    return printerCfgValid;
}

bool Config::saveFile()
{
    qDebug() << "[Config]" << "save config file";
    return savePrinterCfg();
}

bool Config::resetFile()
{
    reset(true);
    return saveFile();
}

bool Config::isPrintCfgValid() const
{
    return printerCfgValid;
}

bool Config::loadPrinterCfg()
{
    QJsonObject o;
    int errorCode = 0;
    switch (configio::readJsonObject(filePath(), o, errorCode)) {
    case configio::JsonRead::Missing:
        return false;
    case configio::JsonRead::CannotOpen:
        qDebug() << "[Config]" << "printer config cannot open";
        return false;
    case configio::JsonRead::Malformed:
        qDebug() << "[Config]" << "printer config error" << errorCode;
        return false;
    case configio::JsonRead::Empty:
        qDebug() << "[Config]" << "printer config is empty";
        return false;
    case configio::JsonRead::Ok:
        break;
    }
    readInt(o, "version", version);
    readString(o, "printer_name", printerName);
    if (o.contains(k("printer_type")))
        printerType = parseMachineTypeFromString(o.value(k("printer_type")).toString());
    readString(o, "printer_serial_number", printerSerialNo);
    readBool(o, "screen_portrait", isScreenPortrait);
    readString(o, "language", language);
    readBool(o, "auto_dhcp", isAutoDHCP);
    readString(o, "serial_port", portName);
    readInt(o, "serial_baudrate", baudRate);
    readInt(o, "extruder_count", extruderCount);
    if (o.contains(k("timezone"))) {
        timeZoneTZ = o.value(k("timezone")).toString();
        timeZoneShowStr = Utility::ConvertToTimeZoneShowString(timeZoneTZ);
    }
    readBool(o, "use_emergency_stop", useEmergencyStop);
    readBool(o, "use_monitor_task", useMonitorTask);
    readPassword(o, "ssh_pass", sshPassword);
    readPassword(o, "lock_pass", screenLockPassword);
    readBool(o, "clear_info_after_completed", clearInfoAfterCompleted);
    readInt(o, "preheat_after_recovery_temperature", preHeatAfterRecoveryTemperature);
    readString(o, "ethernet_ip", ethernetManualIP);
    readString(o, "ethernet_mask", ethernetManualMask);
    readString(o, "ethernet_gate", ethernetManualGate);
    readString(o, "ethernet_dns", ethernetManualDNS);
    readBool(o, "enable_ueip", isEnableUEIP);
    readBool(o, "enable_lockscreen", isEnableLockScreen);
    readBool(o, "enable_dashboard", isEnableDashboard);
    readInt(o, "screen_brightness", screenBrightness);
    // Above the brightest level, negative values included, is the brightest.
    if (unsigned(screenBrightness) > unsigned(MAX_SCREEN_BRIGHTNESS))
        screenBrightness = MAX_SCREEN_BRIGHTNESS;
    return true;
}

bool Config::savePrinterCfg()
{
    SimpleCrypt crypt(passwordKey());
    QJsonObject o;
    o.insert(k("version"), version);
    o.insert(k("printer_name"), printerName);
    o.insert(k("printer_type"), getMachineTypeString(printerType));
    o.insert(k("printer_serial_number"), printerSerialNo);
    o.insert(k("screen_portrait"), isScreenPortrait);
    o.insert(k("language"), language);
    o.insert(k("auto_dhcp"), isAutoDHCP);
    o.insert(k("serial_port"), portName);
    o.insert(k("serial_baudrate"), baudRate);
    o.insert(k("extruder_count"), extruderCount);
    o.insert(k("timezone"), timeZoneTZ);
    o.insert(k("use_emergency_stop"), useEmergencyStop);
    o.insert(k("use_monitor_task"), useMonitorTask);
    o.insert(k("ssh_pass"), crypt.encryptToString(sshPassword));
    o.insert(k("lock_pass"), crypt.encryptToString(screenLockPassword));
    o.insert(k("clear_info_after_completed"), clearInfoAfterCompleted);
    o.insert(k("preheat_after_recovery_temperature"), preHeatAfterRecoveryTemperature);
    o.insert(k("ethernet_ip"), ethernetManualIP);
    o.insert(k("ethernet_mask"), ethernetManualMask);
    o.insert(k("ethernet_gate"), ethernetManualGate);
    o.insert(k("ethernet_dns"), ethernetManualDNS);
    o.insert(k("enable_lockscreen"), isEnableLockScreen);
    o.insert(k("screen_brightness"), screenBrightness);
    o.insert(k("enable_dashboard"), isEnableDashboard);
    // The file holds cipher texts: owner only, replaced whole.
    return configio::writeJsonObject(filePath(), o);
}

} // namespace kwqrestore

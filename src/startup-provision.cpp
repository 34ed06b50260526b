// The factory provisioning file and the device identifier. A USB stick or
// an SD card carrying "KWQUI-develop.cfg" gives the printer its model,
// name, serial number, orientation, language and modes; the entry writes
// the file back with the serial number advanced, so that printers
// provisioned one after another get consecutive numbers.

#include "startup.h"

#include "global.h"
#include "kwqplatform.h"
#include "types.h"
#include "utility/config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace {

const QLatin1String KEY_VERSION("version");
const QLatin1String KEY_DEVELOPER_MODE("developer_mode");
const QLatin1String KEY_PRINTER_TYPE("printer_type");
const QLatin1String KEY_PRINTER_NAME("printer_name");
const QLatin1String KEY_SERIAL_NUMBER("printer_serial_number");
const QLatin1String KEY_SCREEN_PORTRAIT("screen_portrait");
const QLatin1String KEY_LANGUAGE("language");
const QLatin1String KEY_EXTRUDER_COUNT("extruder_count");
const QLatin1String KEY_SERIAL_PORT("serial_port");
const QLatin1String KEY_MONITOR("use_monitor_task");
const QLatin1String KEY_FACTORY_MODE("factory_mode");

// A serial number longer than this ends in a three-digit counter.
constexpr int SERIAL_MIN_LENGTH = 11;
constexpr int SERIAL_COUNTER_DIGITS = 3;
// The largest value that fits SERIAL_COUNTER_DIGITS; change the two together, or an advanced
// number could grow longer.
constexpr int SERIAL_COUNTER_MAX = 999;

// The type each value is forced to when it is copied out of a provisioning file.
enum class KeyType { Bool, String, Integer };

struct ProvisionKey
{
    QLatin1String key;
    KeyType type;
};

// The keys a provisioning file may carry, in the order they are read.
const ProvisionKey PROVISION_KEYS[] = {
    {KEY_DEVELOPER_MODE, KeyType::Bool}, {KEY_PRINTER_TYPE, KeyType::String},
    {KEY_PRINTER_NAME, KeyType::String}, {KEY_SERIAL_NUMBER, KeyType::String},
    {KEY_SCREEN_PORTRAIT, KeyType::Bool}, {KEY_LANGUAGE, KeyType::String},
    {KEY_EXTRUDER_COUNT, KeyType::Integer}, {KEY_SERIAL_PORT, KeyType::String},
    {KEY_MONITOR, KeyType::Bool}, {KEY_FACTORY_MODE, KeyType::Bool},
};

QJsonValue converted(const QJsonValue &value, KeyType type)
{
    // A value of the wrong JSON type is not refused but becomes false, an empty string or 0: the
    // text "2" under an integer key yields 0.
    switch (type) {
    case KeyType::Bool:
        return value.toBool();
    case KeyType::String:
        return value.toString();
    case KeyType::Integer:
        return value.toInt();
    }
    return value;
}

// Test the files directly in a folder (a host path); true at the first
// usable provisioning file, whose path goes to path.
bool searchFolder(const QString &folder, QJsonObject &object, QString &path)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.fileName() != QLatin1String(PROVISIONING_FILE_NAME))
            continue;
        // A file that fails the test leaves object untouched, so the search can go on with the
        // same object.
        if (TestDeveloperCfg(file.absoluteFilePath(), object)) {
            path = file.absoluteFilePath();
            return true;
        }
    }
    return false;
}

// Take a valid serial number into the configuration and advance the
// object's copy by one (999 stays 999).
void applySerialNumber(QJsonObject &object)
{
    if (!object.contains(KEY_SERIAL_NUMBER)) {
        qDebug() << "[System]" << "cfg serial number is not found";
        return;
    }
    const QString serial = object.value(KEY_SERIAL_NUMBER).toString();
    // Eleven characters are enough: eight of prefix and three of counter. A number refused here or
    // below leaves both globalCfg and object as they were, and the other settings are still
    // applied.
    if (serial.size() < SERIAL_MIN_LENGTH) {
        qDebug() << "[System]" << "cfg serial number length is invalid";
        return;
    }
    const QString counter = serial.right(SERIAL_COUNTER_DIGITS);
    // The digits are checked one by one because toInt alone would also accept a sign, as in "+41".
    for (const QChar c : counter) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            qDebug() << "[System]" << "cfg serial number is invalid";
            return;
        }
    }
    // This printer keeps the number as read, while object receives the next one: a serial ending
    // in 041 is stored as it is and object gets 042. Nothing is written to disk here; the caller
    // saves object.
    globalCfg.printerSerialNo = serial;
    int n = counter.toInt();
    if (n < SERIAL_COUNTER_MAX)
        ++n;
    // Padding keeps the length constant, so 009 becomes 010 and not 10. The prefix is joined
    // outside arg(), so a percent sign in it is not taken for a placeholder.
    object.insert(KEY_SERIAL_NUMBER, serial.left(serial.size() - SERIAL_COUNTER_DIGITS)
                                         + QStringLiteral("%1").arg(n, SERIAL_COUNTER_DIGITS, 10, QLatin1Char('0')));
}

} // namespace

// Accepts a file only when it parses as a JSON object with a high enough version, and changes
// object only after these checks have passed.
bool TestDeveloperCfg(const QString &path, QJsonObject &object)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject found = document.object();
    const QJsonValue version = found.value(KEY_VERSION);
    // The version must be a JSON number, not text, and strictly greater than the one object
    // already holds; a missing version there counts as 0. With the 0 set by TestDeveloperMode,
    // version 1 passes and version 0 is refused.
    if (!version.isDouble() || version.toInt() <= object.value(KEY_VERSION).toInt())
        return false;
    object.insert(KEY_VERSION, version.toInt());
    // Listed keys that the file lacks are removed, so no value from an earlier use of object
    // survives. Keys outside the table are not copied, so they are lost when the caller writes
    // object back over the file.
    for (const ProvisionKey &k : PROVISION_KEYS) {
        if (found.contains(k.key))
            object.insert(k.key, converted(found.value(k.key), k.type));
        else
            object.remove(k.key);
    }
    return true;
}

// Searches the sticks first and the SD card after them, then copies the settings found into
// globalCfg. On success, object and path are what the caller needs to write the file back.
bool TestDeveloperMode(QJsonObject &object, QString &path)
{
    // The baseline that TestDeveloperCfg compares against; it makes any version from 1 upwards
    // acceptable.
    object.insert(KEY_VERSION, 0);
    bool found = false;
    const QDir media(devicePath(QString::fromLatin1(MEDIA_ROOT)));
    // The first usable file ends the search, in whatever order the file system lists the folders;
    // versions on different sticks are not compared.
    for (const QString &stick : media.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!stick.startsWith(QLatin1String("sd")))
            continue;
        qDebug() << "[System]" << "test cfg dir" << stick;
        if (searchFolder(media.filePath(stick), object, path)) {
            found = true;
            break;
        }
    }
    if (!found)
        found = searchFolder(devicePath(QString::fromLatin1(SD_CARD_ROOT)), object, path);
    if (!found || !object.contains(KEY_VERSION)) {
        qDebug() << "[System]" << "cfg is not found";
        return false;
    }
    const int version = object.value(KEY_VERSION).toInt();
    if (version <= 0) {
        qDebug() << "[System]" << "cfg version is " << version;
        return false;
    }
    // A key missing from the file leaves its setting in globalCfg alone. The configuration file
    // therefore has to be loaded before this call, since a later load could overwrite what is
    // applied here.
    if (object.contains(KEY_DEVELOPER_MODE))
        globalCfg.isDeveloperMode = object.value(KEY_DEVELOPER_MODE).toBool();
    if (object.contains(KEY_PRINTER_TYPE))
        globalCfg.printerType = parseMachineTypeFromString(object.value(KEY_PRINTER_TYPE).toString());
    if (object.contains(KEY_PRINTER_NAME))
        globalCfg.printerName = object.value(KEY_PRINTER_NAME).toString();
    // From here on object differs from the file on the stick or card if the serial number was
    // valid and below 999 in its counter.
    applySerialNumber(object);
    if (object.contains(KEY_SCREEN_PORTRAIT))
        globalCfg.isScreenPortrait = object.value(KEY_SCREEN_PORTRAIT).toBool();
    if (object.contains(KEY_LANGUAGE))
        globalCfg.language = object.value(KEY_LANGUAGE).toString();
    if (object.contains(KEY_MONITOR))
        globalCfg.useMonitorTask = object.value(KEY_MONITOR).toBool();
    if (object.contains(KEY_FACTORY_MODE))
        globalCfg.isFactoryMode = object.value(KEY_FACTORY_MODE).toBool();
    return true;
}

// Joins three globals that start-up must fill first, so a call before the addresses are recorded
// gives a different identifier. Only the two network addresses are lowercased: "12", "AABB" and
// "CCDD" give "12-aabb-ccdd". Both dashes remain even when a part is empty.
QString GetHardwareUID()
{
    return QStringLiteral("%1-%2-%3").arg(OCOTPValue, ethernetHardwareAddress.toLower(), wlanHardwareAddress.toLower());
}

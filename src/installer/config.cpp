/*
 * Fills the installer's Config from the JSON printer configuration. The constructor sets defaults
 * and loadFile then overwrites those whose keys are present, so an absent key keeps its default.
 * The path is built from applicationPath at the time of the call, so setApplicationPath has to run
 * first.
 */
#include "config.h"

#include "installerglobals.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace kwqinstaller {

Config::Config()
    : printerName(QStringLiteral("Kelvo3D"))
    , printerType(KELVO3D_Finch)
    , printerSerialNo(QStringLiteral("1234567890"))
    , isScreenPortrait(false)
    , isDeveloperMode(false)
{
}

bool Config::loadFile()
{
    return loadPrinterCfg();
}

bool Config::loadPrinterCfg()
{
    QFile file(applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME)));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return false;
    // A top-level array parses without error but gives an empty object here, so it is refused just
    // like "{}".
    const QJsonObject obj = doc.object();
    if (obj.isEmpty())
        return false;
    if (obj.contains(QLatin1String("printer_name")))
        printerName = obj.value(QLatin1String("printer_name")).toString();
    if (obj.contains(QLatin1String("printer_type")))
        printerType = parseMachineTypeFromString(obj.value(QLatin1String("printer_type")).toString());
    if (obj.contains(QLatin1String("printer_serial_number")))
        printerSerialNo = obj.value(QLatin1String("printer_serial_number")).toString();
    // Anything but a JSON boolean, such as 1 or "true", reads as false.
    if (obj.contains(QLatin1String("screen_portrait")))
        isScreenPortrait = obj.value(QLatin1String("screen_portrait")).toBool(false);
    return true;
}

} // namespace kwqinstaller

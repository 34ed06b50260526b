/*
 * Moves the printer settings between memory and the printer configuration file as one JSON object.
 * The constructor fills in factory values, loading hands the file's object to readPrinterSettings,
 * and saving writes the current fields back. A caller that must keep the printer's identity loads
 * first, because a reserved reset can keep only what is already in memory.
 */
#include "config.h"

#include "restoreglobals.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QJsonObject>

namespace kwqrestore {

Config::Config()
{
    reset(false);
}

QString Config::filePath()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME));
}

void Config::reset(bool reserved)
{
    resetPrinterSettings(reserved, true);
}

bool Config::loadFile()
{
    // Remembered for isPrintCfgValid, so the outcome can be asked later.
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
    // Reached only after a good read: a missing, unreadable, malformed or empty file leaves the
    // fields as they were.
    readPrinterSettings(o);
    return true;
}

bool Config::savePrinterCfg()
{
    QJsonObject o;
    writePrinterSettings(o);
    // The file holds cipher texts: owner only, replaced whole.
    return configio::writeJsonObject(filePath(), o);
}

} // namespace kwqrestore

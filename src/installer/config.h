#ifndef KWQ_INSTALLER_CONFIG_H
#define KWQ_INSTALLER_CONFIG_H

// The installer's configuration store: a reader of four keys of the
// printer configuration that the system's store writes, so that the
// progress screen draws in the printer's orientation. It never writes.

#include "types.h"

#include <QString>

namespace kwqinstaller {

class Config
{
public:
    Config();

    // Read the printer configuration of the application directory; false
    // (members unchanged) when it is missing, unreadable, not JSON or
    // empty.
    bool loadFile();
    bool loadPrinterCfg();

    QString printerName;
    GlobalPrinterType printerType;
    QString printerSerialNo;
    bool isScreenPortrait;
    bool isDeveloperMode;
};

} // namespace kwqinstaller

#endif // KWQ_INSTALLER_CONFIG_H

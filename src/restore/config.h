#ifndef KWQ_RESTORE_CONFIG_H
#define KWQ_RESTORE_CONFIG_H

// The restore program's printer configuration: the printer configuration
// file of the system's store, in its format, key and cipher, without the
// user interface's firmware and handling settings (steps per unit, PID
// values, auto-tune, cooling after load and unload), which the user
// interface then takes at their defaults. The keys it shares with the
// user interface are read and written by the system store's
// PrinterSettings; the Wi-Fi and cloud files are the system store's own
// classes (utility/config.h).

#include "utility/config.h"

#include <QString>

namespace kwqrestore {

class Config : public PrinterSettings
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
};

} // namespace kwqrestore

#endif // KWQ_RESTORE_CONFIG_H

#ifndef KWQ_RESTOREGLOBALS_H
#define KWQ_RESTOREGLOBALS_H

// The restore program's process-wide values. It always works on the
// device's application directory, whatever directory it runs from.

// The shared process-wide values (the screen font fontName and fontStyle,
// globalLanguage, showDebugMsg, the network interfaces templates
// networkInterfacePreText and networkInterfaceLastText, which the window
// reads from the resources) and the application directory's layout of
// src/global.h.
#include "global.h"

#include <QString>

namespace kwqrestore {

// True: the unrotated layout and the portrait build of the user interface;
// false: the rotated layout and the default build.
extern bool isScreenPortrait;

// The factory Wi-Fi network written into the supplicant configuration:
// settings of the installation, beside its service settings
// (SERVICE_SETTINGS_NAME in APP_CONFIG_DIR, keys "factory_wifi_ssid" and "factory_wifi_psk"),
// shipped as the factory's network. Never logged.
struct FactoryWifi
{
    QString ssid;
    QString passphrase;
};
FactoryWifi factoryWifi();

// The restore program's own version, "0.1.0.840".
QString restoreVersion();

} // namespace kwqrestore

#endif // KWQ_RESTOREGLOBALS_H

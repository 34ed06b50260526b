#ifndef UIGLOBALS_H
#define UIGLOBALS_H

// Process-wide values of the touchscreen program that its background
// services read. The program's entry sets them once at start-up, before any
// task starts; afterwards they are only read.

#include <QString>

// The touchscreen program's version, as it reports itself to the services.
constexpr const char *UI_APPLICATION_VERSION = "0.9.2.1026";
// Its program name in each build, as the services' requests carry it.
constexpr const char *UI_PROGRAM_NAME = "KWQUI";
constexpr const char *UI_PORTRAIT_PROGRAM_NAME = "KWQUI_portrait";

// Factory mode: set when a provisioning file put the printer into it.
extern bool isFactoryMode;
// Hardware addresses of "eth0" and "mlan0" without colons; empty until set.
extern QString ethernetHardwareAddress;
extern QString wlanHardwareAddress;

// The camera server's picture size, frame rate and HTTP port (on
// 127.0.0.1): 320, 240, 10 and 30216.
extern int cameraDefaultResX;
extern int cameraDefaultResY;
extern int cameraDefaultFPS;
extern int cameraDefaultServerPort;
// The camera server's user name, and the password used when a caller gives
// none. The password is a setting of the installation: the entry replaces
// this default from the installation's settings. It is never logged.
extern QString cameraDefaultUserName;
extern QString cameraDefaultPassword;

#endif // UIGLOBALS_H

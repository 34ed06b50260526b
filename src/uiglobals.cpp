/*
 * Defines the process-wide values with the defaults that hold until start-up code or a service
 * replaces them.
 */
#include "uiglobals.h"

bool isFactoryMode = false;
QString ethernetHardwareAddress;
QString wlanHardwareAddress;

int cameraDefaultResX = 320;
int cameraDefaultResY = 240;
int cameraDefaultFPS = 10;
int cameraDefaultServerPort = 30216;
QString cameraDefaultUserName = QStringLiteral("kelvo3d_camera");
QString cameraDefaultPassword = QStringLiteral("plumb7q");

#ifndef KWQ_NETWORKTASKTYPE_H
#define KWQ_NETWORKTASKTYPE_H

// The kinds of job one network configuration task runs.

#include <QMetaType>

enum NetworkTaskType {
    AUTO_LOCAL_NETWORK = 0,   // Ethernet "eth0" by DHCP
    MANUAL_LOCAL_NETWORK = 1, // Ethernet "eth0" with a fixed address
    WIFI_SCAN = 2,            // scan the networks around "mlan0"
    WIFI_SCAN_WITH_UP = 3,    // radio on, join the saved network, then scan
    WIFI_CONNECT = 4,         // join the network given in the request
    WIFI_CLOSE = 5,           // radio off
    WIFI_INIT = 6,            // at program start: follow the saved radio setting
};

Q_DECLARE_METATYPE(NetworkTaskType)

#endif // KWQ_NETWORKTASKTYPE_H

#ifndef VERSIONUTILITY_H
#define VERSIONUTILITY_H

// Version arithmetic (a dotted version text to a 64-bit value and back),
// the reader of the update service's version document, and the query URLs
// by which the printer identifies itself to the update and cloud services.

#include "types.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>

enum OSType {
    WINDOWS_OS = 0,
    MACOSX_OS = 1,
    LINUX_OS = 2,
    ARM_OS = 3,
};

// Where the printer's requests go, and the time suffix of request time
// stamps. The suffix is a secret shared with the log upload's signature:
// it is never logged.
struct ServiceSettings
{
    // Hosts, each optionally followed by ":port" (1 to 65535).
    QString updateHost;   // host of the update and time service (HTTP)
    QString cloudHost;    // host of the cloud service (HTTPS)
    QString timeSuffix;   // exactly 6 characters
    // Longest time in milliseconds a request to a service may take; 0 when
    // not set. It can only shorten a requester's own limit.
    int requestTimeoutMs = 0;
    // A PEM file of certificate authorities trusted for the cloud service
    // besides the system's own (a host path, or a name in the configuration
    // folder); empty: the system's only. The service's certificate is
    // verified either way.
    QString cloudCaFile;
};

class VersionUtility
{
public:
    // High 32 bits: (major * 256 + minor) * 256 + revision; low 32 bits:
    // the build. Fewer than four parts give 0.
    static quint64 ConvertVersionStringToValue(std::string str);
    static std::string ConvertValueToVersionString(quint64 value);

    // Read the version document. True when a valid application release for
    // this board ("os" "ARM" under "kwq") was found (in newVer); mcuFlag
    // tells the same of a motion-board firmware release ("os" "MCU" under
    // "firmware", in mcuVer). Release notes are taken in Chinese when
    // langStr is "cn", otherwise in English.
    static bool ParseVersionFromXML(const QByteArray &buffer, int &msgid1, int &msgid2, VersionType &newVer,
                                    bool &mcuFlag, VersionType &mcuVer, QString langStr);

    // Query URL of the update and time service. Every value is
    // percent-encoded. Empty when the update host is not configured or
    // is no valid host (with a port from 1 to 65535 when it names one).
    static QString GetVersionRequestURL(QString urlPath, QString appName, QString idStr, QString printerStr,
                                        QString verStr, QString serialNoStr, QString langStr, QString eth0addr,
                                        QString mlan0addr);
    // Query URL of the cloud service's log post; hands back the hash and the
    // local time stamp that went into it. Empty (outputs untouched) when the
    // cloud host is not configured or not valid.
    static QString GetLogPostURL(QString urlPath, QString appName, QString printerStr, QString verStr,
                                 QString serialNoStr, QString langStr, QString eth0addr, QString mlan0addr,
                                 QString &targetHash, QString &targetLocalTime);

    // The service settings. Unless set, they are read once from
    // applicationPath + "/config/services.cfg", a JSON object with the keys
    // "update_host", "cloud_host", "time_suffix", "request_timeout_ms"
    // (a number of milliseconds above 0) and the optional "cloud_ca_file".
    static ServiceSettings serviceSettings();
    static void setServiceSettings(const ServiceSettings &settings);
    // Read the settings file again (false when it is missing or malformed;
    // the settings are then empty).
    static bool loadServiceSettings();
};

#endif // VERSIONUTILITY_H

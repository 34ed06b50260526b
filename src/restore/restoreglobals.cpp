#include "restoreglobals.h"

#include "kwqplatform.h"
#include "utility/config-io.h"

#include <QJsonObject>

namespace kwqrestore {

namespace {

// The factory's network as shipped, when the settings file does not name one.
constexpr const char *SHIPPED_WIFI_SSID = "eozmt4i";
constexpr const char *SHIPPED_WIFI_PSK = "pelican7kx";

// A value that can stand between double quotes on one line of the
// supplicant configuration.
bool quotable(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return false;
    for (const QChar c : value.toString())
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

} // namespace

bool isScreenPortrait = false;

FactoryWifi factoryWifi()
{
    FactoryWifi wifi{QString::fromLatin1(SHIPPED_WIFI_SSID), QString::fromLatin1(SHIPPED_WIFI_PSK)};
    QJsonObject settings;
    int errorCode = 0;
    if (configio::readJsonObject(applicationFile(APP_CONFIG_DIR, QLatin1String(SERVICE_SETTINGS_NAME)), settings, errorCode)
        == configio::JsonRead::Ok) {
        const QJsonValue ssid = settings.value(QLatin1String("factory_wifi_ssid"));
        const QJsonValue psk = settings.value(QLatin1String("factory_wifi_psk"));
        if (quotable(ssid))
            wifi.ssid = ssid.toString();
        if (quotable(psk))
            wifi.passphrase = psk.toString();
    }
    return wifi;
}

QString restoreVersion()
{
    return QStringLiteral("%1.%2.%3.%4").arg(0).arg(1).arg(0).arg(840);
}

} // namespace kwqrestore

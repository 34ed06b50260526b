// The factory network files: the interfaces file from its two templates
// around the fixed Ethernet stanza, and the supplicant configuration with
// the factory Wi-Fi network. Neither service is restarted; the files take
// effect when the system next brings its interfaces up.

#include "restoretask.h"

#include "restoreglobals.h"
#include "kwqplatform.h"
#include "utility/config-io.h"

namespace kwqrestore {

QString RestoreTask::interfacesText()
{
    return networkInterfacePreText
        + QStringLiteral("auto eth0\n"
                         "iface eth0 inet dhcp\n"
                         "iface eth1 inet dhcp\n"
                         "\n\n")
        + networkInterfaceLastText;
}

QString RestoreTask::supplicantText()
{
    const FactoryWifi wifi = factoryWifi();
    return QStringLiteral("ctrl_interface=/var/run/wpa_supplicant\n"
                          "ctrl_interface_group=0\n"
                          "update_config=1\n"
                          "network={\n"
                          "\t#key_mgmt=NONE\n"
                          "\tssid=\"%1\"\n"
                          "\tpsk=\"%2\"\n"
                          "}\n")
        .arg(wifi.ssid, wifi.passphrase);
}

bool RestoreTask::resetNetwork()
{
    const QFileDevice::Permissions readable
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const bool interfaces = configio::writeFileAtomicallyWithMode(
        devicePath(QString::fromLatin1(NETWORK_INTERFACES_FILE)), interfacesText().toUtf8(), readable);
    // The passphrase: owner only.
    const bool supplicant = configio::writeFileAtomically(devicePath(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE)),
                                                          supplicantText().toUtf8(), true);
    return interfaces && supplicant;
}

} // namespace kwqrestore

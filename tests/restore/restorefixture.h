#ifndef KWQ_RESTOREFIXTURE_H
#define KWQ_RESTOREFIXTURE_H

// A printer as its owner left it, for the restore tests: the application
// directory with every kind of file the restore deletes or keeps, internal
// storage with hidden entries, SSH keys and links out of it, the network
// files, and stand-ins for chpasswd (records its standard input) and passwd.

#include "installkit.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace restorefixture {

inline QString app()
{
    return kwqtest::path(QString::fromLatin1(DEFAULT_APPLICATION_PATH));
}

inline QString storage()
{
    return kwqtest::path(QString::fromLatin1(LOCAL_STORAGE_ROOT));
}

inline QString outside()
{
    return kwqtest::root() + QStringLiteral("/outside");
}

// chpasswd records what it reads and exits with `exitCode`; passwd's
// record is cleared.
inline void installChpasswd(int exitCode)
{
    kwqtest::FakeRun run;
    run.exitCode = exitCode;
    kwqtest::installScriptedTool(QString::fromLatin1(TOOL_CHPASSWD), {run}, true);
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_CHPASSWD));
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_PASSWD));
}

inline void write(const QString &hostPath, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    kwqtest::writeHostFile(hostPath, content);
}

// The owner's printer, written by the system's store as the user interface
// writes it (firmware keys included).
inline void writeOwnersPrinterConfig()
{
    Config c;
    c.printerName = QStringLiteral("Workshop");
    c.printerType = KELVO3D_Finch;
    c.printerSerialNo = QStringLiteral("10081550777");
    c.isScreenPortrait = false;
    c.language = QStringLiteral("fr");
    c.extruderCount = 1;
    c.version = 4;
    c.screenLockPassword = QStringLiteral("2468");
    c.sshPassword = QStringLiteral("oldpass");
    c.timeZoneTZ = QStringLiteral("Europe/Paris");
    c.isEnableLockScreen = true;
    c.screenBrightness = 2;
    c.saveFile();
}

inline void build()
{
    QDir(app()).removeRecursively();
    QDir(storage()).removeRecursively();
    QDir(outside()).removeRecursively();
    QDir().mkpath(app() + QStringLiteral("/config"));
    QDir().mkpath(storage());
    const QString a = app();
    writeOwnersPrinterConfig();
    WifiConfig wifi;
    wifi.is_wifi_power_on = true;
    wifi.addWifiRecord(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Home"), QStringLiteral("secret1"),
                       QStringLiteral("hash1"), 2, true);
    wifi.addCustomRecord(QStringLiteral("Shop"), QStringLiteral("secret2"));
    wifi.saveFile();
    CloudConfig cloud;
    cloud.isCloudBinded = true;
    cloud.userName = QStringLiteral("owner@example.com");
    cloud.password = QStringLiteral("cloudpass");
    cloud.saveFile();
    passwordKey(); // the key file, as every program makes it
    for (const char *name : {"extruders.cfg", "print-stat.cfg", "notify.cfg", "timestat.cfg", "timestat-backup.cfg"})
        write(a + QStringLiteral("/config/") + QLatin1String(name), "{\"n\": 1}");
    write(a + QStringLiteral("/config/services.cfg"), "{\"update_host\": \"u.example\"}");
    write(a + QStringLiteral("/config/x.cfg/inner"), "a folder named like a file");
    write(a + QStringLiteral("/config/notes.txt"), "not a cfg");
    write(a + QStringLiteral("/job.powerloss"), "record");
    write(a + QStringLiteral("/old.cfg"), "{}");
    write(a + QStringLiteral("/dir.cfg/inner"), "kept");
    write(a + QStringLiteral("/.hidden.cfg"), "kept");
    write(a + QStringLiteral("/reset_factory"), "");
    write(a + QStringLiteral("/KWQUI"), "the program");
    write(a + QStringLiteral("/resources/zoneinfo/UTC"), "TZif2");
    write(a + QStringLiteral("/gcode-cache/current-print.gcode"), "G28\n");
    write(a + QStringLiteral("/gcode-cache/.keep"), "");
    write(a + QStringLiteral("/logs/print/print_log.dat"), "[log]");
    write(a + QStringLiteral("/stat/video/1.mjpg"), "video");
    write(a + QStringLiteral("/temp/t"), "t");
    write(a + QStringLiteral("/cloud_storage/c"), "c");

    const QString s = storage();
    write(s + QStringLiteral("/model.gcode"), "G1\n");
    write(s + QStringLiteral("/sub/.hidden-in-sub"), "gone with sub");
    write(s + QStringLiteral("/.hidden"), "kept");
    write(s + QStringLiteral("/.hiddendir/x"), "kept");
    write(s + QStringLiteral("/.ssh/authorized_keys"), "ssh-ed25519 AAAA owner");
    write(outside() + QStringLiteral("/keep.txt"), "outside");
    QFile::link(outside(), s + QStringLiteral("/outlink"));
    QFile::link(outside() + QStringLiteral("/keep.txt"), s + QStringLiteral("/sub/innerlink"));

    QDir().mkpath(kwqtest::path("/etc/network"));
    QDir(kwqtest::path(QString::fromLatin1(NETWORK_INTERFACES_FILE))).removeRecursively();
    kwqtest::writeFile(QString::fromLatin1(NETWORK_INTERFACES_FILE), "auto owner0\n");
    kwqtest::writeFile(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE), "network={ssid=\"owner\"}\n");
    installChpasswd(0);
}

// The application directory after a restore of build()'s tree.
inline QStringList appAfter()
{
    return {".hidden.cfg", "KWQUI", "cloud_storage/", "config/", "config/.password.key", "config/cloud.cfg",
            "config/notes.txt", "config/printer.cfg", "config/services.cfg", "config/wifi.xml", "config/x.cfg/",
            "config/x.cfg/inner", "dir.cfg/", "dir.cfg/inner", "gcode-cache/", "gcode-cache/.keep", "logs/",
            "resources/", "resources/zoneinfo/", "resources/zoneinfo/UTC", "stat/", "temp/"};
}

inline QStringList storageAfter()
{
    return {".hidden", ".hiddendir/", ".hiddendir/x"};
}

// What chpasswd read, one entry per call ("root:<password>", the line
// feed taken off).
inline QStringList passwordsGiven()
{
    QStringList out;
    for (const QByteArray &input : kwqtest::toolInputs(QString::fromLatin1(TOOL_CHPASSWD)))
        out << QString::fromUtf8(input.endsWith('\n') ? input.chopped(1) : input);
    return out;
}

} // namespace restorefixture

#endif // KWQ_RESTOREFIXTURE_H

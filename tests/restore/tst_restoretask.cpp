// The factory restore's worker, in process with the pauses shortened:
// what stays, what is reset and what is gone afterwards, root's fresh
// password (given to chpasswd on its standard input, stored enciphered,
// never logged), a second run, and the failures that make the result false
// while every step still runs.

#include "restore/config.h"
#include "restore/restoreglobals.h"
#include "restore/mainwindow.h"
#include "restore/restoretask.h"

#include "logcapture.h"
#include "restorefixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace restorefixture;

namespace {

// What one restore reported. The result starts as false, so a task that never emits taskResult
// counts as failed, and signalOrder holds the signals in the order they came.
struct Outcome
{
    QStringList signalOrder;
    bool result = false;
    QStringList log;
};

// Runs one whole restore in the calling thread. The lambdas are called directly from the emitting
// code, so once processLoop returns, both signals and the log are complete and can be copied out.
Outcome runRestore()
{
    Outcome o;
    kwqrestore::RestoreTask task;
    QObject::connect(&task, &kwqrestore::RestoreTask::taskResult, [&](bool r) {
        o.result = r;
        o.signalOrder << QStringLiteral("taskResult");
    });
    QObject::connect(&task, &kwqrestore::RestoreTask::taskFinished,
                     [&] { o.signalOrder << QStringLiteral("taskFinished"); });
    LogCapture log;
    task.processLoop();
    o.log = log.lines();
    return o;
}

// Reads the file from disk each time, so a call after a second restore sees the new content. A
// missing file gives an empty object.
QJsonObject printerCfg()
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(app() + QStringLiteral("/config/printer.cfg"))).object();
}

// Works on texts stored before and after a restore alike, because the key file
// config/.password.key is among the files that stay.
QString decrypt(const QString &cipher)
{
    SimpleCrypt crypt(passwordKey());
    return crypt.decryptToString(cipher);
}

// QMap hands out its keys sorted, so the expected lists must be in the same order: ".hidden.cfg"
// comes before "KWQUI", and capitals before small letters. Folders end in a slash.
QStringList keys(const QMap<QString, QByteArray> &tree)
{
    return tree.keys();
}

// The factory interfaces file: the two templates around the Ethernet lines.
const QByteArray FACTORY_INTERFACES = "# /etc/network/interfaces -- configuration file for ifup(8), ifdown(8)\n"
                                      " \n"
                                      "# The loopback interface\n"
                                      "auto lo\n"
                                      "iface lo inet loopback\n"
                                      "\n"
                                      "# Wireless interfaces\n"
                                      "iface wlan0 inet dhcp\n"
                                      "\twireless_mode managed\n"
                                      "\twireless_essid any\n"
                                      "\twpa-driver wext\n"
                                      "\twpa-conf /etc/wpa_supplicant.conf\n"
                                      "\n"
                                      "iface atml0 inet dhcp\n"
                                      "\n"
                                      "# Wired or wireless interfaces\n"
                                      "auto eth0\n"
                                      "iface eth0 inet dhcp\n"
                                      "iface eth1 inet dhcp\n"
                                      "\n"
                                      "\n"
                                      "# Ethernet/RNDIS gadget (g_ether)\n"
                                      "# ... or on host side, usbnet and random hwaddr\n"
                                      "iface usb0 inet static\n"
                                      "\taddress 192.168.7.2\n"
                                      "\tnetmask 255.255.255.0\n"
                                      "\tnetwork 192.168.7.0\n"
                                      "\tgateway 192.168.7.1\n"
                                      "\n"
                                      "# Bluetooth networking\n"
                                      "iface bnep0 inet dhcp \n"
                                      " \n";

// Expected whenever services.cfg names no usable network of its own, as with the one build()
// writes, which holds only update_host. The comparison is byte for byte, tabs and the commented
// line included.
const QByteArray FACTORY_SUPPLICANT = "ctrl_interface=/var/run/wpa_supplicant\n"
                                      "ctrl_interface_group=0\n"
                                      "update_config=1\n"
                                      "network={\n"
                                      "\t#key_mgmt=NONE\n"
                                      "\tssid=\"eozmt4i\"\n"
                                      "\tpsk=\"pelican7kx\"\n"
                                      "}\n";

} // namespace

class TestRestoreTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void leavesTheFactoryState();
    void secondRunGivesTheSameTreeAndANewPassword();
    void withoutPrinterConfigTheFactoryIdentity();
    void failuresShowButEveryStepRuns_data();
    void failuresShowButEveryStepRuns();
    void factoryWifiIsASetting_data();
    void factoryWifiIsASetting();
};

// The two template texts live in globals and are filled here once, before the first restore writes
// the interfaces file. The check on the first one tells a missing resource apart from a wrong file
// later.
void TestRestoreTask::initTestCase()
{
    kwqrestore::setRestorePauses({0, 0});
    networkInterfacePreText = kwqrestore::resourceText(QStringLiteral(":/txt/network-pre"));
    networkInterfaceLastText = kwqrestore::resourceText(QStringLiteral(":/txt/network-last"));
    QVERIFY(!networkInterfacePreText.isEmpty());
}

// QtTest calls this before each test function and each data row. A restore destroys the tree it
// works on, so it is built anew every time; build() also installs a chpasswd that succeeds and
// clears the tool records.
void TestRestoreTask::init()
{
    build();
}

void TestRestoreTask::leavesTheFactoryState()
{
    const Outcome o = runRestore();
    QCOMPARE(o.signalOrder, (QStringList{"taskResult", "taskFinished"}));
    QVERIFY(o.result);

    // The network files, factory content and modes.
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(NETWORK_INTERFACES_FILE)), FACTORY_INTERFACES);
    QCOMPARE(FACTORY_INTERFACES.count('\n'), 32);
    QCOMPARE(kwqinstall::fileMode(kwqtest::path(QString::fromLatin1(NETWORK_INTERFACES_FILE))), 0644);
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE)), FACTORY_SUPPLICANT);
    // This file holds the network's key in plain text, so only its owner may read it, while the
    // interfaces file is readable by all.
    QCOMPARE(kwqinstall::fileMode(kwqtest::path(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE))), 0600);

    // What stays and what goes.
    QCOMPARE(keys(kwqinstall::treeSnapshot(app())), appAfter());
    // Hidden entries stay only at the top level: .hidden-in-sub goes with its folder. The folder
    // .ssh goes although it is hidden, so the owner's keys no longer open the printer.
    QCOMPARE(keys(kwqinstall::treeSnapshot(storage())), storageAfter());
    // The storage held a link to this folder and one to the file in it. Both links must go without
    // being followed; a delete that went through them would empty this tree.
    QCOMPARE(kwqinstall::treeSnapshot(outside()), (QMap<QString, QByteArray>{{"keep.txt", "outside"}}));
    QCOMPARE(kwqtest::readHostFile(app() + QStringLiteral("/config/services.cfg")),
             QByteArray("{\"update_host\": \"u.example\"}"));

    // The printer's identity stays, everything else is factory.
    const QJsonObject cfg = printerCfg();
    QCOMPARE(cfg.value("printer_serial_number").toString(), QStringLiteral("10081550777"));
    QCOMPARE(cfg.value("language").toString(), QStringLiteral("fr"));
    QCOMPARE(cfg.value("printer_type").toString(), QStringLiteral("Kelvo3D Finch"));
    // The default of true makes a missing key fail the check; with the usual default of false it
    // would pass unnoticed.
    QCOMPARE(cfg.value("screen_portrait").toBool(true), false);
    QCOMPARE(cfg.value("extruder_count").toInt(), 1);
    QCOMPARE(cfg.value("version").toInt(), 4);
    QCOMPARE(cfg.value("printer_name").toString(), QStringLiteral("Kelvo3D"));
    QCOMPARE(decrypt(cfg.value("lock_pass").toString()), QString());
    QCOMPARE(cfg.value("timezone").toString(), QString());
    QCOMPARE(cfg.value("screen_brightness").toInt(), 6);
    for (const QString &key : cfg.keys())
        QVERIFY2(!key.startsWith(QLatin1String("firmware_")) && key != QLatin1String("cool_down_after_loadunload"),
                 qPrintable(key));
    // Compares the number of keys exactly, so a key added or lost under any other name shows here.
    QCOMPARE(cfg.size(), 24);

    // Root's fresh password: on chpasswd's standard input, stored
    // enciphered, in no log line.
    const QStringList given = passwordsGiven();
    QCOMPARE(given.size(), 1);
    QVERIFY(given.first().startsWith(QLatin1String("root:")));
    // "root:" is five characters long, so mid(5) leaves the bare password.
    const QString password = given.first().mid(5);
    QCOMPARE(password.size(), 6);
    // The configuration must hold exactly what root was given, or the owner would be shown a
    // password that does not work.
    QCOMPARE(decrypt(cfg.value("ssh_pass").toString()), password);
    QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_PASSWD)).isEmpty());
    for (const QString &line : o.log)
        QVERIFY2(!line.contains(password), qPrintable(line));

    // The system's store reads the files back.
    ::Config system;
    QVERIFY(system.loadFile());
    QCOMPARE(system.printerSerialNo, QStringLiteral("10081550777"));
    QCOMPARE(system.language, QStringLiteral("fr"));
    QCOMPARE(system.printerType, KELVO3D_Finch);
    QCOMPARE(system.sshPassword, password);
    QCOMPARE(system.screenLockPassword, QString());
    WifiConfig wifi;
    QVERIFY(wifi.loadFile());
    // build() had switched Wi-Fi on with one record of each kind and bound the cloud account. Both
    // loads succeed, so the files were written anew with empty settings and not just deleted.
    QVERIFY(!wifi.is_wifi_power_on);
    QVERIFY(wifi.wifi_records.isEmpty() && wifi.custom_records.isEmpty());
    CloudConfig cloud;
    QVERIFY(cloud.loadFile());
    QVERIFY(!cloud.isCloudBinded);
    QVERIFY(cloud.userName.isEmpty() && cloud.password.isEmpty());
    QVERIFY(o.log.contains(QStringLiteral("[Restore] reset storage")));
}

// The second run starts from the result of the first, with no build() in between, so the records
// of chpasswd add up to two calls.
void TestRestoreTask::secondRunGivesTheSameTreeAndANewPassword()
{
    QVERIFY(runRestore().result);
    QJsonObject first = printerCfg();
    const QMap<QString, QByteArray> tree = kwqinstall::treeSnapshot(storage());
    const QStringList appTree = keys(kwqinstall::treeSnapshot(app()));
    QVERIFY(runRestore().result);
    QJsonObject second = printerCfg();
    // Only the names are compared here, as printer.cfg changes with each new password. The storage
    // is compared with its contents.
    QCOMPARE(keys(kwqinstall::treeSnapshot(app())), appTree);
    QCOMPARE(kwqinstall::treeSnapshot(storage()), tree);
    const QStringList given = passwordsGiven();
    QCOMPARE(given.size(), 2);
    QVERIFY(given.at(0) != given.at(1));
    // Entry 1 belongs to the second run: the password stored last must be the one given last.
    QCOMPARE(decrypt(second.value("ssh_pass").toString()), given.at(1).mid(5));
    // Apart from the passwords' cipher texts, the same file.
    for (QJsonObject *o : {&first, &second}) {
        o->remove("ssh_pass");
        o->remove("lock_pass");
    }
    QCOMPARE(second, first);
}

// A missing configuration is no failure: the result is still true, and the identity that is
// otherwise kept comes from the factory values, such as version 1 instead of the owner's 4.
void TestRestoreTask::withoutPrinterConfigTheFactoryIdentity()
{
    QFile::remove(app() + QStringLiteral("/config/printer.cfg"));
    QVERIFY(runRestore().result);
    const QJsonObject cfg = printerCfg();
    QCOMPARE(cfg.value("version").toInt(), 1);
    QCOMPARE(cfg.value("printer_type").toString(), QStringLiteral("Kelvo3D Plover"));
    QCOMPARE(cfg.value("printer_serial_number").toString(), QStringLiteral("10081550001"));
    QCOMPARE(cfg.value("screen_portrait").toBool(), true);
    QCOMPARE(cfg.value("language").toString(), QStringLiteral("en"));
    QCOMPARE(cfg.value("extruder_count").toInt(), 2);
}

void TestRestoreTask::failuresShowButEveryStepRuns_data()
{
    QTest::addColumn<bool>("folderAtInterfaces");
    QTest::addColumn<int>("chpasswdExit");
    QTest::newRow("a folder at the interfaces file") << true << 0;
    QTest::newRow("chpasswd fails: the old password is locked") << false << 1;
}

// Each row breaks one step and expects a false result. The checks that follow then show that the
// steps around it did their work.
void TestRestoreTask::failuresShowButEveryStepRuns()
{
    QFETCH(bool, folderAtInterfaces);
    QFETCH(int, chpasswdExit);
    const QString interfaces = kwqtest::path(QString::fromLatin1(NETWORK_INTERFACES_FILE));
    // The file has to go first, since mkpath cannot make a folder where a file stands. A folder at
    // this path cannot be opened for writing, which makes the interfaces step fail.
    if (folderAtInterfaces) {
        QFile::remove(interfaces);
        QVERIFY(QDir().mkpath(interfaces));
    }
    // Comes after init(), whose build() installed a chpasswd that exits with 0; this call replaces
    // it and clears the records again.
    installChpasswd(chpasswdExit);

    const Outcome o = runRestore();
    QCOMPARE(o.signalOrder, (QStringList{"taskResult", "taskFinished"}));
    QVERIFY(!o.result);
    // The rest of the restore ran all the same.
    QCOMPARE(keys(kwqinstall::treeSnapshot(app())), appAfter());
    QCOMPARE(keys(kwqinstall::treeSnapshot(storage())), storageAfter());
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE)), FACTORY_SUPPLICANT);
    // The restore leaves the folder where it is and does not put a file in its place.
    QCOMPARE(QFileInfo(interfaces).isDir(), folderAtInterfaces);
    const QString stored = decrypt(printerCfg().value("ssh_pass").toString());
    const QList<QStringList> locks = kwqtest::toolCalls(QString::fromLatin1(TOOL_PASSWD));
    // When chpasswd fails, root's password is locked with "passwd -l root" and an empty one is
    // stored, so the configuration does not show a password that was never set. In the other row
    // the password step succeeds although the result as a whole is false.
    if (chpasswdExit != 0) {
        QCOMPARE(locks, (QList<QStringList>{{"-l", "root"}}));
        QCOMPARE(stored, QString());
    } else {
        QVERIFY(locks.isEmpty());
        QCOMPARE(stored, passwordsGiven().value(0).mid(5));
    }
}

// Each row gives the content of services.cfg and the network name and key that must end up in the
// supplicant file.
void TestRestoreTask::factoryWifiIsASetting_data()
{
    QTest::addColumn<QByteArray>("services");
    QTest::addColumn<QByteArray>("ssid");
    QTest::addColumn<QByteArray>("psk");
    QTest::newRow("the installation's own")
        << QByteArray(R"({"factory_wifi_ssid": "line-7", "factory_wifi_psk": "s3cret pass"})") << QByteArray("line-7")
        << QByteArray("s3cret pass");
    // Decoded, the name is x, a quote, a line feed and network={, which would close the quoted
    // string and open a block of its own in the supplicant file. Name and key fall back together
    // to the shipped pair.
    QTest::newRow("a value that would leave its quotes: the shipped one")
        << QByteArray(R"({"factory_wifi_ssid": "x\"\nnetwork={", "factory_wifi_psk": "p\\q"})")
        << QByteArray("eozmt4i") << QByteArray("pelican7kx");
    QTest::newRow("not set: the shipped one") << QByteArray("{\"update_host\": \"u\"}") << QByteArray("eozmt4i")
                                              << QByteArray("pelican7kx");
}

void TestRestoreTask::factoryWifiIsASetting()
{
    QFETCH(QByteArray, services);
    QFETCH(QByteArray, ssid);
    QFETCH(QByteArray, psk);
    write(app() + QStringLiteral("/config/services.cfg"), services);
    // Only the network step is run, on a task that never enters processLoop, so the result of
    // resetNetwork is its own and not that of a whole restore.
    kwqrestore::RestoreTask task;
    LogCapture log;
    QVERIFY(task.resetNetwork());
    const QByteArray written = kwqtest::readFile(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE));
    // The text searched for runs from the name to the closing brace, so nothing may stand between
    // the two lines or after the key.
    QVERIFY2(written.contains("\tssid=\"" + ssid + "\"\n\tpsk=\"" + psk + "\"\n}\n"), written.constData());
    for (const QString &line : log.lines())
        QVERIFY(!line.contains(QString::fromUtf8(psk)));
}

KWQ_TEST_MAIN(TestRestoreTask)
#include "tst_restoretask.moc"

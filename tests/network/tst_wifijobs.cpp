// The Wi-Fi jobs against stand-in tools (a radio whose state follows
// "ifconfig mlan0 up/down"): the supplicant file and its mode, the real
// wpa_passphrase, refused keys and access points that change nothing,
// records and priorities, the Ethernet stanza kept, concurrent saves of
// the Wi-Fi configuration, and the start-up, switch-on, switch-off and
// scan jobs.

#include "global.h"
#include "nettestutil.h"
#include "network/networktiming.h"
#include "utility/config.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QMutexLocker>

#include <sys/stat.h>

using kwqtest::FakeRun;
using kwqtest::toolCalls;

namespace {

// The cells stand in the order Cafe, Home, Office with qualities of 35, 70 and 52 out of 70. Tests
// that expect Home, Office, Cafe therefore check that the jobs sort by strength and do not just
// pass on the tool's order.
const QByteArray SCAN = "mlan0     Scan completed :\n"
                        "          Cell 01 - Address: 00:11:22:33:44:01\n"
                        "                    ESSID:\"Cafe\"\n"
                        "                    Quality=35/70  Signal level=-75 dBm\n"
                        "                    Encryption key:off\n"
                        "          Cell 02 - Address: 00:11:22:33:44:55\n"
                        "                    ESSID:\"Home\"\n"
                        "                    Quality=70/70  Signal level=-40 dBm\n"
                        "                    Encryption key:on\n"
                        "          Cell 03 - Address: 00:11:22:33:44:03\n"
                        "                    ESSID:\"Office\"\n"
                        "                    Quality=52/70  Signal level=-55 dBm\n"
                        "                    Encryption key:on\n";

// The name goes in exactly as given, so a caller with a non-ASCII name passes the escaped form the
// tool would print. The quality is fixed at 70/70, unlike Cafe's 35/70 in SCAN, which lets a test
// tell which report a value came from.
QByteArray joinedReport(const QByteArray &essid, const QByteArray &address)
{
    return "mlan0     IEEE 802.11-DS  ESSID:\"" + essid + "\"\n"
           "          Mode:Managed  Frequency:2.437 GHz  Access Point: " + address + "\n"
           "          Link Quality=70/70  Signal level=-45 dBm\n";
}
const QByteArray NOT_ASSOCIATED = "mlan0     IEEE 802.11  ESSID:off/any\n"
                                  "          Mode:Managed  Access Point: Not-Associated   Tx-Power=13 dBm\n";
// Names the same address as the ifconfig script, but no mask, gateway or DNS server; those come
// from the other tools' answers.
const QByteArray LEASE = "udhcpc: lease of 10.1.1.50 obtained from 10.1.1.1, lease time 3600\n";
// Deliberately not valid supplicant syntax: a comparison with it shows whether a job has written
// the file at all.
const QByteArray OLD_CONF = "old supplicant configuration";
// Ends with a line feed, so the expected files that continue with "\nnetwork={" have one blank
// line between the header and the network block.
const QByteArray HEADER = "ctrl_interface=/var/run/wpa_supplicant\nctrl_interface_group=0\nupdate_config=1\n";

QString tool(const char *name)
{
    return QString::fromLatin1(name);
}

// The marker files in here are the link between the two sides: setRadio() and the ifconfig script
// write them, radioUp() and the script read them.
QString stateFolder()
{
    return kwqtest::root() + QStringLiteral("/.radio");
}

// The radio: listed by ifconfig while up; its address once set.
void setRadio(bool up, bool addressed = true)
{
    // Opening a file for writing creates the file but not its folder, so the folder has to exist
    // first.
    QDir().mkpath(stateFolder());
    // Both markers go first, so the result depends on the arguments alone and not on what an
    // earlier test or job left behind.
    QFile::remove(stateFolder() + "/up");
    QFile::remove(stateFolder() + "/addr");
    // Opening the temporary QFile creates an empty file, and its destructor closes it at the end
    // of the statement. Only the file's existence counts.
    if (up)
        QFile(stateFolder() + "/up").open(QIODevice::WriteOnly);
    if (addressed)
        QFile(stateFolder() + "/addr").open(QIODevice::WriteOnly);
}

// Reads the marker that the script changes, so after a job it tells what the job's ifconfig calls
// did, not what the job reported.
bool radioUp()
{
    return QFile::exists(stateFolder() + "/up");
}

// With upWorks false, "ifconfig mlan0 up" exits with 1 and leaves the marker alone, so the radio
// stays down however often a job tries.
void installRadio(bool upWorks = true)
{
    const QByteArray s = stateFolder().toUtf8();
    // The recording lines come first because the branches below leave the script early; a call
    // would otherwise go unrecorded.
    QByteArray script = kwqtest::recordingLines(tool(TOOL_IFCONFIG));
    // Without arguments the script lists eth0 and, while the marker exists, mlan0. "ifconfig
    // mlan0" matches the "mlan0:" case since $2 is empty, and fails while the radio is down. The
    // explicit "exit 0" after each marker test matters: a missing marker would otherwise become
    // the script's exit status. Other arguments succeed silently.
    script += "s='" + s + "'\n"
              "if [ $# -eq 0 ]; then\n"
              "  echo 'eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E'\n"
              "  echo '          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0'\n"
              "  [ -e \"$s/up\" ] && echo 'mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F'\n"
              "  exit 0\n"
              "fi\n"
              "case \"$1:$2\" in\n"
              "  mlan0:up) "
              + QByteArray(upWorks ? "touch \"$s/up\"; exit 0" : "exit 1")
              + ";;\n"
                "  mlan0:down) rm -f \"$s/up\"; exit 0;;\n"
                "  mlan0:) [ -e \"$s/up\" ] || exit 1\n"
                "    echo 'mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F'\n"
                "    [ -e \"$s/addr\" ] && echo '          inet addr:10.1.1.50  Bcast:10.1.1.255  Mask:255.255.255.0'\n"
                "    exit 0;;\n"
                "esac\n"
                "exit 0\n";
    kwqtest::installScript(tool(TOOL_IFCONFIG), script);
}

WifiInfo network(const QString &essid, const QString &address, const QString &psk)
{
    WifiInfo ap;
    ap.ESSID = essid;
    ap.Address = address;
    ap.PSK = psk;
    // The key decides whether the network counts as secured. A secured network without a key has
    // to be built by setting keyFlag afterwards.
    ap.keyFlag = !psk.isEmpty();
    return ap;
}

// The access point has to be in the job before it runs, as this is how the request reaches it.
NetworkConfigTask *connectJob(const WifiInfo &ap)
{
    NetworkConfigTask *job = nettest::makeJob(WIFI_CONNECT);
    job->selectAP = ap;
    return job;
}

QByteArray supplicantFile()
{
    return kwqtest::readFile(tool(WPA_SUPPLICANT_CONF_FILE));
}

// Loads a separate object from the file, so the tests check what was really saved and not what
// globalWifiCfg happens to hold in memory. They call it when their jobs have finished.
WifiConfig savedWifi()
{
    WifiConfig cfg;
    cfg.loadFile();
    return cfg;
}

// Creates one record per priority, numbered from 0: {1, 3, 2} gives saved0 at ...:10 with priority
// 1, saved1 at ...:11 with 3 and saved2 at ...:12 with 2. The lock covers both the additions and
// the save, so memory and file agree when it is released.
void saveRecords(const QList<int> &priorities)
{
    QMutexLocker lock(&configMutex());
    for (int i = 0; i < priorities.size(); ++i)
        globalWifiCfg.addWifiRecord(QStringLiteral("00:11:22:33:44:%1").arg(10 + i), QStringLiteral("saved%1").arg(i),
                                    QStringLiteral("savedpass%1").arg(i), QString(), priorities.at(i), true);
    globalWifiCfg.saveFile();
}

// PBKDF2-HMAC-SHA1, the key derivation of WPA passphrases.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray key;
    // A SHA-1 block has 20 bytes, so a 32-byte key takes two rounds, 40 bytes, and is cut at the
    // end. Blocks count from 1, as the standard requires; starting from 0 would give a different
    // key.
    for (quint32 block = 1; key.size() < length; ++block) {
        QByteArray s = salt;
        // The block number follows the salt as four bytes, highest first: block 1 appends 00 00 00
        // 01.
        s.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        // The message comes first and the key second in this call: the password is the HMAC key,
        // the salt the message.
        QByteArray u = QMessageAuthenticationCode::hash(s, password, QCryptographicHash::Sha1);
        QByteArray t = u;
        // Starts at 1 because the first HMAC is already done above; 4096 iterations mean 4095
        // passes here.
        for (int i = 1; i < iterations; ++i) {
            u = QMessageAuthenticationCode::hash(u, password, QCryptographicHash::Sha1);
            // The block is the XOR of all the intermediate hashes, not the last one alone.
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(length);
}

// Keeps the order of the list, so comparing the names also checks the sorting.
QStringList names(const QList<WifiInfo> &list)
{
    QStringList out;
    for (const WifiInfo &info : list)
        out << info.ESSID;
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init() before each test and each
// data row. The tests therefore share no state they need to pass on: each one changes the defaults
// from init() before it starts its job.
class TestWifiJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void joinOpenNetworkWritesTheSupplicantFile();
    void passphraseGoesOnStandardInput();
    void realWpaPassphraseGivesTheReferenceKey();
    // Qt Test pairs this with the test of the same name and runs that test once per row.
    void refusedRequestChangesNothing_data();
    void refusedRequestChangesNothing();
    void wrongPassphraseStillStoresTheRecord();
    void customNetworkJoinsByName();
    void escapedNameIsJoinedAndFoundAgain();
    void staticEthernetStanzaSurvivesAJoin();
    void screenAddsNetworksWhileJobsSave();

    void startUpWithRadioUpButSavedOff();
    void startUpJoinsTheSavedNetwork();
    void startUpWhenTheRadioCannotRise();
    void switchOnWhileUp();
    void switchOnWhileDown();
    void switchOff();
    void scanWithRadioDown();
};

void TestWifiJobs::initTestCase()
{
    nettiming::setNetworkTimeScale(0.01);
}

void TestWifiJobs::init()
{
    for (const QString &t : platformSystemTools()) {
        kwqtest::installFakeTool(t);
        // Calls recorded by the previous test would spoil the checks that a tool was not called or
        // was called exactly once.
        kwqtest::clearToolCalls(t);
    }
    // Has to follow the loop, or a plain fake could take the place of the ifconfig script that
    // keeps the radio's state.
    installRadio();
    setRadio(true);
    nettest::answer(TOOL_IWLIST, SCAN);
    // By default the radio is joined to Cafe. A test for another network or a failed join replaces
    // this answer before it runs its job.
    nettest::answer(TOOL_IWCONFIG, joinedReport("Cafe", "00:11:22:33:44:01"));
    nettest::answer(TOOL_UDHCPC, "Adding DNS 10.1.1.53\n", 0, LEASE);
    nettest::answer(TOOL_IP, "default via 10.1.1.1 dev mlan0\n");
    QVERIFY(kwqtest::writeFile(tool(WPA_SUPPLICANT_CONF_FILE), OLD_CONF));
    QVERIFY(kwqtest::writeFile(tool(NETWORK_INTERFACES_FILE), "interfaces before\n"));
    // Memory and file are reset together: jobs work with the shared configuration, while
    // savedWifi() reads the file. Held to the end of the function, so no save can come between the
    // two steps.
    QMutexLocker lock(&configMutex());
    globalWifiCfg.reset();
    globalWifiCfg.saveFile();
}

// ---- Join ----

void TestWifiJobs::joinOpenNetworkWritesTheSupplicantFile()
{
    nettest::JobRun job(connectJob(network("Cafe", "00:11:22:33:44:01", QString())));
    QVERIFY(job.run());

    // An open network gets key_mgmt=NONE and no psk line; the comparison covers the whole file,
    // including the order of the lines.
    QCOMPARE(supplicantFile(), HEADER + "\nnetwork={\n\tkey_mgmt=NONE\n\tssid=\"Cafe\"\n\tbssid=00:11:22:33:44:01\n}");
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(kwqtest::path(tool(WPA_SUPPLICANT_CONF_FILE))).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. The file can hold network keys,
    // so only its owner may read or write it.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    const QString conf = kwqtest::path(tool(WPA_SUPPLICANT_CONF_FILE));
    QCOMPARE(toolCalls(tool(TOOL_WPA_SUPPLICANT)), (QList<QStringList>{{"-B", "-imlan0", "-c", conf}}));
    const QString run = kwqtest::path(tool(WPA_SUPPLICANT_RUN_DIR));
    // The interface's own entry is removed before the folder that contains it.
    QCOMPARE(toolCalls(tool(TOOL_RM)), (QList<QStringList>{{"-rf", run + "/mlan0"}, {"-rf", run}}));
    QVERIFY(toolCalls(tool(TOOL_WPA_PASSPHRASE)).isEmpty());

    QCOMPARE(job.connect.count(), 1);
    const QList<QVariant> r = job.connect.at(0);
    QCOMPARE(r.at(0).toBool(), true);
    // The values come from different tools: the mask from ifconfig, the gateway from the default
    // route of ip, and the DNS server from the output of udhcpc.
    QCOMPARE((QStringList{r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), r.at(4).toString()}),
             (QStringList{"10.1.1.50", "255.255.255.0", "10.1.1.1", "10.1.1.53"}));
    QCOMPARE(r.at(5).value<WifiInfo>().quality, 1.0); // from the association
    // Sorted by 70, 52 and 35 out of 70. The open network just joined stays in this list.
    QCOMPARE(names(r.at(6).value<QList<WifiInfo>>()), (QStringList{"Home", "Office", "Cafe"}));

    const WifiConfig saved = savedWifi();
    QCOMPARE(saved.wifi_records.size(), 1);
    QCOMPARE(saved.wifi_records.at(0).ESSID, QStringLiteral("Cafe"));
    QCOMPARE(saved.wifi_records.at(0).PassPSK, QString());
    QCOMPARE(saved.wifi_records.at(0).keyFlag, false);
    // The first record in an empty configuration gets 2. With records present the new one goes
    // above the highest, as wrongPassphraseStillStoresTheRecord() shows.
    QCOMPARE(saved.wifi_records.at(0).priority, 2);
}

void TestWifiJobs::passphraseGoesOnStandardInput()
{
    const QByteArray key(64, 'e');
    FakeRun derive;
    derive.out = "network={\n\tssid=\"Home\"\n\t#psk=\"home pass 1\"\n\tpsk=" + key + "\n}\n";
    kwqtest::installScriptedTool(tool(TOOL_WPA_PASSPHRASE), {derive}, true);
    nettest::answer(TOOL_IWCONFIG, joinedReport("Home", "00:11:22:33:44:55"));
    nettest::JobRun job(connectJob(network("Home", "00:11:22:33:44:55", "home pass 1")));
    QVERIFY(job.run());
    // The name is the sole argument. Arguments can be seen in the process list, so the passphrase
    // must not be among them.
    QCOMPARE(toolCalls(tool(TOOL_WPA_PASSPHRASE)), (QList<QStringList>{{"Home"}}));
    QCOMPARE(kwqtest::toolInputs(tool(TOOL_WPA_PASSPHRASE)), (QList<QByteArray>{"home pass 1\n"}));
    // The tool's output also repeats the passphrase in a "#psk" line; the exact comparison shows
    // that this line does not reach the file.
    QCOMPARE(supplicantFile(), HEADER + "\nnetwork={\n\tssid=\"Home\"\n\tbssid=00:11:22:33:44:55\n\tpsk=" + key + "\n}");
    QCOMPARE(job.connect.at(0).at(0).toBool(), true);
    // The derived key is stored with the record, in PassPSK, apart from the passphrase in PSK.
    QCOMPARE(savedWifi().wifi_records.value(0).PassPSK, QString::fromLatin1(key));
}

void TestWifiJobs::realWpaPassphraseGivesTheReferenceKey()
{
    const QString real = QStringLiteral("/usr/bin/wpa_passphrase");
    if (!QFileInfo(real).isExecutable())
        KWQ_SKIP_MISSING("wpa_passphrase is not installed (scripts/setup.sh installs wpasupplicant)");
    // The wrapper records the call and then becomes the real program; exec keeps standard input
    // open, so the passphrase still arrives there.
    kwqtest::installScript(tool(TOOL_WPA_PASSPHRASE),
                           kwqtest::recordingLines(tool(TOOL_WPA_PASSPHRASE)) + "exec " + real.toUtf8() + " \"$@\"\n");
    const QString essid = QString::fromUtf8("Caf\xc3\xa9 Home");
    const QString passphrase = QStringLiteral("correct horse battery");
    nettest::answer(TOOL_IWCONFIG, joinedReport("Caf\\xC3\\xA9 Home", "00:11:22:33:44:55"));
    // Tracing is switched on for the run so that the log check at the end has real lines to
    // search.
    showNetworkMsg = true;
    showDebugMsg = true;
    nettest::LogCapture log;
    nettest::JobRun job(connectJob(network(essid, "00:11:22:33:44:55", passphrase)));
    QVERIFY(job.run());
    showNetworkMsg = false;
    showDebugMsg = false;

    // WPA uses the name's bytes as the salt, 4096 iterations and 32 bytes, written as 64 hex
    // digits. Computed here independently of the tool, so a wrong name or passphrase handed to it
    // shows up as a different key.
    const QByteArray reference = pbkdf2(passphrase.toUtf8(), essid.toUtf8(), 4096, 32).toHex();
    // A name with bytes outside ASCII is written as hex digits without quotes, unlike ssid="Home".
    QCOMPARE(supplicantFile(), HEADER + "\nnetwork={\n\tssid=" + essid.toUtf8().toHex() + "\n\tbssid=00:11:22:33:44:55\n\tpsk="
                                   + reference + "\n}");
    QCOMPARE(toolCalls(tool(TOOL_WPA_PASSPHRASE)), (QList<QStringList>{{essid}}));
    QCOMPARE(job.connect.at(0).at(0).toBool(), true);
    QCOMPARE(savedWifi().wifi_records.value(0).PassPSK, QString::fromLatin1(reference));
    // Neither the passphrase nor the key in any argument list or trace.
    for (const QString &t : platformSystemTools()) {
        for (const QStringList &call : toolCalls(t))
            QVERIFY2(!call.join(' ').contains(passphrase) && !call.join(' ').contains(reference), qPrintable(t));
    }
    // With an empty log the loop below would pass without checking anything.
    QVERIFY(!log.captured().isEmpty());
    for (const QString &line : log.captured())
        QVERIFY2(!line.contains(passphrase) && !line.contains(QString::fromLatin1(reference)), qPrintable(line));
}

// Each row breaks one rule. A key has to be a passphrase of 8 to 63 ASCII characters or exactly 64
// hex digits, so 7 characters, 64 times "x" and 65 times "a" all fall outside.
void TestWifiJobs::refusedRequestChangesNothing_data()
{
    QTest::addColumn<WifiInfo>("ap");
    QTest::newRow("7-character key") << network("Home", "00:11:22:33:44:55", "1234567");
    QTest::newRow("64 characters, not hex") << network("Home", "00:11:22:33:44:55", QString(64, 'x'));
    QTest::newRow("65 hex digits") << network("Home", "00:11:22:33:44:55", QString(65, 'a'));
    QTest::newRow("key not ASCII") << network("Home", "00:11:22:33:44:55", QString::fromUtf8("p\xc3\xa4ssword1"));
    // Written out unchecked, this key would end the network block and open a second one in the
    // supplicant file.
    QTest::newRow("key with a line feed") << network("Home", "00:11:22:33:44:55", "password\n}\nnetwork={");
    // network() clears keyFlag for an empty key, so the flag is set by hand.
    WifiInfo flagged = network("Home", "00:11:22:33:44:55", QString());
    flagged.keyFlag = true;
    QTest::newRow("secured without a key") << flagged;
    QTest::newRow("bssid of five groups") << network("Home", "00:11:22:33:44", "password1");
    QTest::newRow("bssid with more lines") << network("Home", "00:11:22:33:44:55\n\tpsk=00", "password1");
    // An empty address is refused because isCustom is not set; customNetworkJoinsByName() shows
    // the case where it is allowed.
    QTest::newRow("no access point") << network("Home", QString(), "password1");
    QTest::newRow("no name") << network(QString(), "00:11:22:33:44:55", "password1");
}

void TestWifiJobs::refusedRequestChangesNothing()
{
    QFETCH(WifiInfo, ap);
    const QByteArray wifiXml = kwqtest::readHostFile(WifiConfig::filePath());
    // Makes sure the later comparison is not between two failed reads, which would be equal as
    // well.
    QVERIFY(!wifiXml.isEmpty());
    nettest::JobRun job(connectJob(ap));
    // The job itself runs to its end; the refusal is reported in the first value of its signal.
    QVERIFY(job.run());
    QCOMPARE(job.connect.count(), 1);
    QCOMPARE(job.connect.at(0).at(0).toBool(), false);
    QCOMPARE(job.connect.at(0).at(5).value<WifiInfo>().ESSID, QString());
    QCOMPARE(job.connect.at(0).at(6).value<QList<WifiInfo>>().size(), 3); // a fresh scan
    // The running supplicant and every file are left alone.
    for (const char *t : {TOOL_PIDOF, TOOL_KILL, TOOL_RM, TOOL_WPA_PASSPHRASE, TOOL_WPA_SUPPLICANT, TOOL_UDHCPC})
        QVERIFY2(toolCalls(tool(t)).isEmpty(), t);
    QCOMPARE(supplicantFile(), OLD_CONF);
    QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), wifiXml);
    QCOMPARE(kwqtest::readFile(tool(NETWORK_INTERFACES_FILE)), QByteArray("interfaces before\n"));
}

void TestWifiJobs::wrongPassphraseStillStoresTheRecord()
{
    // The highest priority is deliberately not the last one, so taking the last record's priority
    // plus one would give 3 and fail.
    saveRecords({1, 3, 2});
    nettest::answer(TOOL_IWCONFIG, NOT_ASSOCIATED);
    // The radio is up but has no address, which together with the missing association makes the
    // join fail.
    setRadio(true, false);
    nettest::JobRun job(connectJob(network("Office", "00:11:22:33:44:03", "wrong pass")));
    QVERIFY(job.run());
    QCOMPARE(job.connect.at(0).at(0).toBool(), false);
    // Without an association there is nothing to ask for a lease, so DHCP must not be started.
    QVERIFY(toolCalls(tool(TOOL_UDHCPC)).isEmpty());
    WifiRecord stored;
    QVERIFY(savedWifi().findWifiRecord(QStringLiteral("Office"), QStringLiteral("00:11:22:33:44:03"), stored));
    // Highest saved priority 3, plus one. The record is kept although the join failed, and the
    // passphrase with it.
    QCOMPARE(stored.priority, 4);
    QCOMPARE(stored.PSK, QStringLiteral("wrong pass"));
    QCOMPARE(stored.keyFlag, true);
    QCOMPARE(savedWifi().wifi_records.size(), 4);
}

void TestWifiJobs::customNetworkJoinsByName()
{
    nettest::answer(TOOL_IWCONFIG, joinedReport("Hidden", "00:11:22:33:44:77"));
    // No address is known for a network entered by name, and isCustom is what makes this
    // acceptable.
    WifiInfo ap = network("Hidden", QString(), QString(64, 'A'));
    ap.isCustom = true;
    nettest::JobRun job(connectJob(ap));
    QVERIFY(job.run());
    // A 64-digit key is the key itself: nothing to derive.
    QVERIFY(toolCalls(tool(TOOL_WPA_PASSPHRASE)).isEmpty());
    // scan_ssid=1 stands where the bssid line would be: the supplicant then probes for the name,
    // which a hidden network needs in order to answer.
    QCOMPARE(supplicantFile(), HEADER + "\nnetwork={\n\tssid=\"Hidden\"\n\tscan_ssid=1\n\tpsk=" + QByteArray(64, 'A') + "\n}");
    // The record takes the access point the association found.
    QCOMPARE(job.connect.at(0).at(5).value<WifiInfo>().Address, QStringLiteral("00:11:22:33:44:77"));
    QCOMPARE(savedWifi().wifi_records.value(0).Address, QStringLiteral("00:11:22:33:44:77"));
}

void TestWifiJobs::escapedNameIsJoinedAndFoundAgain()
{
    // The tools print the name's UTF-8 bytes as "\xHH".
    const QByteArray printed = "Caf\\xC3\\xA9";
    nettest::answer(TOOL_IWLIST, "Cell 01 - Address: 00:11:22:33:44:66\nESSID:\"" + printed
                                     + "\"\nQuality=40/70  Signal level=-60 dBm\nEncryption key:off\n");
    nettest::answer(TOOL_IWCONFIG, joinedReport(printed, "00:11:22:33:44:66"));
    nettest::JobRun scan(nettest::makeJob(WIFI_SCAN));
    QVERIFY(scan.run());
    // value(0) gives an empty WifiInfo if the scan found nothing, so the comparison below fails
    // cleanly instead of reading past the list.
    const WifiInfo scanned = scan.scan.at(0).at(1).value<QList<WifiInfo>>().value(0);
    QCOMPARE(scanned.ESSID, QString::fromUtf8("Caf\xc3\xa9"));

    nettest::JobRun join(connectJob(scanned));
    QVERIFY(join.run());
    QCOMPARE(join.connect.at(0).at(0).toBool(), true);
    // 43 61 66 are the letters "Caf" and c3 a9 is the accented letter in UTF-8: the decoded name
    // is written, not the escaped text.
    QVERIFY(supplicantFile().contains("\tssid=436166c3a9\n"));
    // The record matches the network the next scan shows.
    WifiRecord record;
    QVERIFY(savedWifi().findWifiRecord(scanned.ESSID, scanned.Address, record));
    // Index 6 is the list from the scan made by the join job. If names were decoded differently
    // when saving and when scanning, the record would not be found.
    const WifiInfo again = join.connect.at(0).at(6).value<QList<WifiInfo>>().value(0);
    QVERIFY(savedWifi().findWifiRecord(again.ESSID, again.Address, record));
}

void TestWifiJobs::staticEthernetStanzaSurvivesAJoin()
{
    // The double blank line and the trailing comment are there on purpose: the file has to come
    // back byte for byte, not just with the same settings.
    const QByteArray interfaces = "auto lo\niface lo inet loopback\n\niface eth0 inet static\n\taddress 10.0.0.5\n"
                                  "\tnetmask 255.255.255.0\n\tgateway 10.0.0.1\n\n\n# Bluetooth networking\n";
    QVERIFY(kwqtest::writeFile(tool(NETWORK_INTERFACES_FILE), interfaces));
    nettest::JobRun job(connectJob(network("Cafe", "00:11:22:33:44:01", QString())));
    QVERIFY(job.run());
    QCOMPARE(job.connect.at(0).at(0).toBool(), true);
    QCOMPARE(kwqtest::readFile(tool(NETWORK_INTERFACES_FILE)), interfaces);
}

void TestWifiJobs::screenAddsNetworksWhileJobsSave()
{
    constexpr int CUSTOM = 60;
    // Atomic because the screen thread writes it and the test thread reads it.
    std::atomic_bool done{false};
    QThread *screen = QThread::create([&] {
        for (int i = 0; i < CUSTOM; ++i) {
            // Taken anew in each round: it covers one addition with its save, so no job can save a
            // half-made change, and it is released in between so that the jobs get their turn.
            QMutexLocker lock(&configMutex());
            globalWifiCfg.addCustomRecord(QStringLiteral("custom%1").arg(i), QStringLiteral("pass%1word").arg(i));
            globalWifiCfg.saveFile();
        }
        done = true;
    });
    screen->start();
    std::vector<std::unique_ptr<nettest::JobRun>> jobs;
    jobs.push_back(std::make_unique<nettest::JobRun>(connectJob(network("Cafe", "00:11:22:33:44:01", QString()))));
    for (int i = 0; i < 3; ++i)
        jobs.push_back(std::make_unique<nettest::JobRun>(nettest::makeJob(WIFI_SCAN, 100 + i)));
    // The jobs are started together before the first wait; waiting inside this loop would run them
    // one after another and leave nothing to compete.
    for (auto &job : jobs)
        job->start();
    for (auto &job : jobs)
        QVERIFY(job->thread.wait(20000));
    QVERIFY(screen->wait(20000));
    // The thread belongs to the caller of QThread::create() and may be deleted only after it has
    // finished, hence after the wait.
    delete screen;
    QVERIFY(done);

    const WifiConfig saved = savedWifi();
    QVERIFY(saved.isWifiCfgValid());
    // A save from an outdated copy would lose records of the other side. All 60 custom networks
    // and the one joined network have to be there.
    QCOMPARE(saved.custom_records.size(), CUSTOM);
    QCOMPARE(saved.wifi_records.size(), 1);
    QCOMPARE(saved.wifi_records.at(0).ESSID, QStringLiteral("Cafe"));
}

// ---- Start-up, switch on, switch off, scan ----

void TestWifiJobs::startUpWithRadioUpButSavedOff()
{
    // init() leaves the radio up and the configuration reset, so the two disagree. The saved
    // setting wins: the radio is taken down and an empty list is reported.
    nettest::JobRun job(nettest::makeJob(WIFI_INIT));
    QVERIFY(job.run());
    QVERIFY(toolCalls(tool(TOOL_IFCONFIG)).contains(QStringList{"mlan0", "down"}));
    QVERIFY(!radioUp());
    QCOMPARE(job.init.count(), 1);
    QCOMPARE(job.init.at(0).at(0).toBool(), false);
    QCOMPARE(job.init.at(0).at(1).value<QList<WifiInfo>>().size(), 0);
    QCOMPARE(savedWifi().is_wifi_power_on, false);
}

void TestWifiJobs::startUpJoinsTheSavedNetwork()
{
    // Down, but with the address marker set: once the job brings the radio up, ifconfig shows an
    // address at once.
    setRadio(false);
    nettest::answer(TOOL_IWCONFIG, joinedReport("Home", "00:11:22:33:44:55"));
    {
        // The inner block releases the mutex before the job starts; a job that needs the
        // configuration would otherwise wait for this thread for ever.
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = true;
        globalWifiCfg.addWifiRecord(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Home"),
                                    QStringLiteral("homepass1"), QString(64, 'd'), 3, true);
        globalWifiCfg.saveFile();
    }
    nettest::JobRun job(nettest::makeJob(WIFI_INIT));
    QVERIFY(job.run());
    QVERIFY(radioUp());
    const QList<QVariant> r = job.init.at(0);
    QCOMPARE(r.at(0).toBool(), true);
    // The joined (secured) network is reported on its own, not in the list.
    QCOMPARE(names(r.at(1).value<QList<WifiInfo>>()), (QStringList{"Office", "Cafe"}));
    const WifiInfo joined = r.at(2).value<WifiInfo>();
    QCOMPARE(joined.ESSID, QStringLiteral("Home"));
    // iwconfig does not report a passphrase, so this value has to come from the saved record.
    QCOMPARE(joined.PSK, QStringLiteral("homepass1"));
    QVERIFY(joined.keyFlag);
    QVERIFY(joined.keyUsedConnected);
    // The address was there: no DHCP, no supplicant start.
    QVERIFY(toolCalls(tool(TOOL_UDHCPC)).isEmpty());
    QVERIFY(toolCalls(tool(TOOL_WPA_SUPPLICANT)).isEmpty());
    const WifiConfig saved = savedWifi();
    QVERIFY(saved.is_wifi_power_on);
    QCOMPARE(saved.wifi_records.size(), 1);
    // Finding the saved network joined at start-up neither adds a record nor raises its priority.
    QCOMPARE(saved.wifi_records.at(0).priority, 3);
}

void TestWifiJobs::startUpWhenTheRadioCannotRise()
{
    // Replaces the script that init() installed with one whose "up" fails.
    installRadio(false);
    setRadio(false);
    {
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = true;
        globalWifiCfg.saveFile();
    }
    nettest::JobRun job(nettest::makeJob(WIFI_INIT));
    QVERIFY(job.run());
    QCOMPARE(job.init.at(0).at(0).toBool(), false);
    QVERIFY(!job.init.at(0).at(2).value<WifiInfo>().keyUsedConnected);
    // With the radio down there is no association to ask about, so the job stops before that step.
    QVERIFY(toolCalls(tool(TOOL_IWCONFIG)).isEmpty());
    // The setting was saved as on above, so this shows that the job corrected it to match the
    // radio.
    QCOMPARE(savedWifi().is_wifi_power_on, false);
}

void TestWifiJobs::switchOnWhileUp()
{
    nettest::JobRun job(nettest::makeJob(WIFI_SCAN_WITH_UP));
    QVERIFY(job.run());
    const QList<QVariant> r = job.scanWithUp.at(0);
    QCOMPARE(r.at(0).toBool(), true);
    // iwconfig reports Cafe as joined here too, yet it stays in the list and the separate network
    // below is empty. Compare switchOnWhileDown(), where the joined network is reported on its
    // own.
    QCOMPARE(names(r.at(1).value<QList<WifiInfo>>()), (QStringList{"Home", "Office", "Cafe"}));
    QCOMPARE(r.at(2).value<WifiInfo>().ESSID, QString());
    QVERIFY(savedWifi().is_wifi_power_on);
}

void TestWifiJobs::switchOnWhileDown()
{
    // Nothing in the script ever creates the address marker, so ifconfig shows no address even
    // after the radio is up, and the job has to turn to DHCP.
    setRadio(false, false);
    // Not joined at first: the supplicant starts with the saved file, then
    // the association holds and DHCP gives the address.
    FakeRun notYet;
    notYet.out = NOT_ASSOCIATED;
    FakeRun joined;
    joined.out = joinedReport("Cafe", "00:11:22:33:44:01");
    // The answers are given in order: the first query finds no association, the next one finds
    // Cafe.
    kwqtest::installScriptedTool(tool(TOOL_IWCONFIG), {notYet, joined});
    nettest::JobRun job(nettest::makeJob(WIFI_SCAN_WITH_UP));
    QVERIFY(job.run());
    const QString conf = kwqtest::path(tool(WPA_SUPPLICANT_CONF_FILE));
    QCOMPARE(toolCalls(tool(TOOL_WPA_SUPPLICANT)), (QList<QStringList>{{"-B", "-imlan0", "-c", conf}}));
    // Three discovery attempts, then udhcpc gives up and exits (-n) instead of staying in the
    // background without a lease.
    QCOMPARE(toolCalls(tool(TOOL_UDHCPC)), (QList<QStringList>{{"-t", "3", "-n", "-i", "mlan0"}}));
    const QList<QVariant> r = job.scanWithUp.at(0);
    QCOMPARE(r.at(0).toBool(), true);
    // Cafe, the weakest of the three, is missing because it is reported separately as the joined
    // network.
    QCOMPARE(names(r.at(1).value<QList<WifiInfo>>()), (QStringList{"Home", "Office"}));
    QCOMPARE(r.at(2).value<WifiInfo>().ESSID, QStringLiteral("Cafe"));
    QVERIFY(savedWifi().is_wifi_power_on);
    QCOMPARE(supplicantFile(), OLD_CONF); // only a join writes it
}

void TestWifiJobs::switchOff()
{
    nettest::answer(TOOL_PIDOF, "900\n");
    nettest::JobRun job(nettest::makeJob(WIFI_CLOSE));
    QVERIFY(job.run());
    QCOMPARE(toolCalls(tool(TOOL_PIDOF)), (QList<QStringList>{{"wpa_supplicant"}}));
    // The number has to be the one pidof answered, which shows that the output of one tool is
    // passed on to the other.
    QCOMPARE(toolCalls(tool(TOOL_KILL)), (QList<QStringList>{{"900"}}));
    QVERIFY(!radioUp());
    QCOMPARE(job.close.at(0).at(0).toBool(), true);
    QCOMPARE(savedWifi().is_wifi_power_on, false);
}

void TestWifiJobs::scanWithRadioDown()
{
    setRadio(false);
    // A failing scan: no output, an error status and the message kept apart from the output.
    nettest::answer(TOOL_IWLIST, QByteArray(), 255, "mlan0     Interface doesn't support scanning : Network is down\n");
    {
        QMutexLocker lock(&configMutex());
        // Saved as on, so that the change to off by the failed scan can be seen at the end.
        globalWifiCfg.is_wifi_power_on = true;
        globalWifiCfg.saveFile();
    }
    nettest::JobRun job(nettest::makeJob(WIFI_SCAN));
    QVERIFY(job.run());
    QCOMPARE(job.scan.at(0).at(0).toBool(), false);
    QCOMPARE(job.scan.at(0).at(1).value<QList<WifiInfo>>().size(), 0);
    QCOMPARE(savedWifi().is_wifi_power_on, false);
}

KWQ_TEST_MAIN(TestWifiJobs)
#include "tst_wifijobs.moc"

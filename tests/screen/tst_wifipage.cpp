// The WLAN page's rules: which keys the password and add-network panels
// take (and the message for the others), and the paging of the network
// list at each build's rows per page; the page through its touches in both
// builds: paging and deleting hand-added networks (wifi.xml read back), the
// password panel (a stored key stays off the screen, a refused key, the
// join through the network job and its stand-in tools with the key on no
// command line), and the add-network panel's checks.

#include "../network/nettestutil.h"
#include "componentinspector.h"
#include "paintwidget-network.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "networkinspector.h"
#include "settingsinspector.h"

#include "network/networktiming.h"
#include "utility/config.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <list>
#include <memory>

using namespace kwqscreen;

namespace {

// A scanned network.
WifiInfo scanned(const QString &essid, const QString &address, bool secured)
{
    WifiInfo ap;
    ap.ESSID = essid;
    ap.Address = address;
    ap.keyFlag = secured;
    ap.quality = 0.8;
    ap.signal = -50;
    return ap;
}

QStringList names(const QList<WifiInfo> &list)
{
    QStringList out;
    for (const WifiInfo &info : list)
        out << info.ESSID;
    return out;
}

// The hand-added networks as wifi.xml holds them now.
QStringList savedCustomNames()
{
    WifiConfig cfg;
    cfg.loadFile();
    QStringList out;
    for (const WifiRecord &r : cfg.custom_records)
        out << r.ESSID;
    return out;
}

QStringList recordedTexts(ScreenFixture &fx)
{
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    return rec.textStrings();
}

// The iwlist report of n networks "scan0".."scan<n-1>", strongest first,
// the even ones secured.
QByteArray scanReport(int n)
{
    QByteArray out = "mlan0     Scan completed :\n";
    for (int i = 0; i < n; ++i) {
        out += "          Cell " + QByteArray::number(i + 1).rightJustified(2, '0') + " - Address: 00:11:22:33:44:"
               + QByteArray::number(10 + i) + "\n"
               + "                    ESSID:\"scan" + QByteArray::number(i) + "\"\n"
               + "                    Quality=" + QByteArray::number(70 - i) + "/70  Signal level=-" + QByteArray::number(40 + i)
               + " dBm\n"
               + "                    Encryption key:" + (i % 2 ? "off" : "on") + "\n";
    }
    return out;
}

// The network jobs the main window would run for the screen's Wi-Fi
// requests: each request a job on a thread of its own against the stand-in
// tools, its results delivered to the screen's slots on the GUI thread.
class WifiJobs
{
public:
    explicit WifiJobs(PaintWidget &screen)
    {
        QObject::connect(&screen, &PaintWidget::triggerWifiTask, &screen, [this, &screen](NetworkTaskType type, WifiInfo ap) {
            NetworkConfigTask *job = nettest::makeJob(type);
            job->selectAP = ap;
            auto run = std::make_unique<nettest::JobRun>(job);
            QObject::connect(job, &NetworkConfigTask::taskWifiScanResult, &screen, &PaintWidget::onWifiScanResult);
            QObject::connect(job, &NetworkConfigTask::taskWifiConnectResult, &screen, &PaintWidget::onWifiConnectResult);
            QObject::connect(job, &NetworkConfigTask::taskWifiCloseResult, &screen, &PaintWidget::onWifiCloseResult);
            QObject::connect(job, &NetworkConfigTask::taskWifiInitResult, &screen, &PaintWidget::onWifiTaskInitResult);
            QObject::connect(job, &NetworkConfigTask::taskWifiScanWithUpResult, &screen, &PaintWidget::onWifiTaskInitResult);
            run->start();
            runs.push_back(std::move(run));
        });
    }
    // Wait until every job started so far has ended and its results are in.
    bool settle()
    {
        for (auto &run : runs) {
            if (!run->thread.wait(20000))
                return false;
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }
    int count() const { return int(runs.size()); }

    std::list<std::unique_ptr<nettest::JobRun>> runs;
};

// Stand-ins for every tool; the radio up with no network joined, the
// given networks around it.
void installRadio(int networks)
{
    for (const QString &t : platformSystemTools()) {
        kwqtest::installFakeTool(t);
        kwqtest::clearToolCalls(t);
    }
    nettest::answer(TOOL_IFCONFIG, "mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F\n");
    nettest::answer(TOOL_IWLIST, scanReport(networks));
    nettest::answer(TOOL_IWCONFIG, "mlan0     IEEE 802.11  ESSID:off/any\n");
    // The key derivation reads the passphrase on its input; it is recorded.
    kwqtest::FakeRun derive;
    derive.out = "network={\n\tssid=\"scan0\"\n\tpsk=" + QByteArray(64, 'a') + "\n}\n";
    kwqtest::installScriptedTool(QString::fromLatin1(TOOL_WPA_PASSPHRASE), {derive}, true);
}

} // namespace

struct WifiPageTests {
    using Net = NetworkInspector;

    static void keyRules()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        const QString tooShort = QStringLiteral("Password is too short");
        const QString invalid = QStringLiteral("Invalid password");
        struct Case {
            QString key;
            bool emptyAllowed;
            QString error;
        };
        const QString hex64 = QString(QStringLiteral("0123456789abcdefABCDEF")).repeated(3).left(64);
        const Case cases[] = {
            {QString(), true, QString()},              // open network added by hand
            {QString(), false, tooShort},              // a secured network needs a key
            {QStringLiteral("1234567"), false, tooShort},
            {QStringLiteral("1234567"), true, tooShort}, // a typed key is checked all the same
            {QStringLiteral("12345678"), false, QString()},
            {QStringLiteral("with space ~!\"'\\"), false, QString()},
            {QString(63, QLatin1Char('x')), false, QString()},
            {hex64, false, QString()},
            {QString(63, QLatin1Char('x')) + QLatin1Char('g'), false, invalid}, // 64, not hex
            {QString(65, QLatin1Char('a')), false, invalid},
            {QStringLiteral("pass\tword"), false, invalid},              // control character
            {QStringLiteral("pässwörd"), false, invalid},                // outside ASCII
            {QStringLiteral("\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801"), false, invalid},
        };
        for (const Case &c : cases)
            QVERIFY2(Net::wifiKeyError(c.key, c.emptyAllowed) == c.error, qPrintable(c.key));
    }

    static void keyMessagesTranslated()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("ru"));
        QCOMPARE(Net::wifiKeyError(QStringLiteral("short"), false), QStringLiteral("Слишком короткий пароль"));
        QCOMPARE(Net::wifiKeyError(QString(70, QLatin1Char('a')), false), QStringLiteral("Неверный пароль"));
    }

    static void paging()
    {
        struct Case {
            UiBuild build;
            int rows;
            int pagesOf7;
            int lastAfterDelete; // the page in view after a delete on the last page of 7
        };
        const Case cases[] = {{UiBuild::Portrait, 3, 3, 1}, {UiBuild::Default, 5, 2, 1}};
        for (const Case &c : cases) {
            ScreenFixture fx(c.build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            QCOMPARE(s.pageSizes().wifiRows, c.rows);
            QCOMPARE(Net::wifiPageCount(s, 0), 0);
            QCOMPARE(Net::wifiPageCount(s, 1), 1);
            QCOMPARE(Net::wifiPageCount(s, c.rows), 1);
            QCOMPARE(Net::wifiPageCount(s, c.rows + 1), 2);
            QCOMPARE(Net::wifiPageCount(s, 7), c.pagesOf7);
            // A row of the second page names the entry after the first page's.
            QCOMPARE(Net::wifiEntryIndex(s, 1, 0), c.rows);
            QCOMPARE(Net::wifiEntryIndex(s, 1, 1), c.rows + 1);
            const int last = c.pagesOf7 - 1;
            // Portrait: 7 -> 6 empties page 3; default: 7 -> 6 keeps page 2.
            QCOMPARE(Net::wifiPageAfterDelete(s, last, 6), c.lastAfterDelete);
            QCOMPARE(Net::wifiPageAfterDelete(s, last, c.rows), 0);
            QCOMPARE(Net::wifiPageAfterDelete(s, 0, 6), 0);
            QCOMPARE(Net::wifiPageAfterDelete(s, last, 0), 0); // the list emptied
        }
    }

    // ---- The page through its touches ----

    // A screen of the build with six hand-added networks, "custom0" to
    // "custom5" with the keys "pass0word" to "pass5word".
    static ScreenSetup sixHandAdded(UiBuild build)
    {
        ScreenSetup setup;
        setup.build = build;
        for (int i = 0; i < 6; ++i)
            setup.customNetworks << qMakePair(QStringLiteral("custom%1").arg(i), QStringLiteral("pass%1word").arg(i));
        return setup;
    }

    static void open(PaintWidget &s)
    {
        FrameInspector frame(s);
        SettingsInspector settings(s);
        splashOver(s);
        frame.showSettingPanel() = true;
        frame.isWifiInitialized() = true;
        settings.listSettings().setSelected(settings.listSettingWifiIndex());
    }

    // The list as a finished scan leaves it: the radio on, the hand-added
    // networks first, page 1.
    static void showNetworks(PaintWidget &s, const QList<WifiInfo> &found)
    {
        NetworkInspector network(s);
        network.wifiPowerOn() = true;
        network.checkWifi().setChecked(true);
        network.isWifiLoading() = false;
        network.currentWifiList() = network.customWifiList() + found;
        network.wifiListPages() = Net::wifiPageCount(s, network.currentWifiList().size());
        Net::fillWifiPage(s, 0);
    }

    static QPoint centre(QPoint pos, QSize size) { return pos + QPoint(size.width() / 2, size.height() / 2); }
    static QPoint rowCentre(PaintWidget &s, int r)
    {
        NetworkInspector network(s);
        return centre(network.buttonWifiItems().at(r).getPos(), network.buttonWifiItems().at(r).getSize());
    }
    static void tapCheck(ScreenFixture &fx, const CheckBox &box)
    {
        fx.paint();
        fx.tap(centre(ComponentInspector::spotPos(box), ComponentInspector::spotSize(box)));
    }
    static QStringList rowNames(PaintWidget &s)
    {
        NetworkInspector network(s);
        QStringList out;
        for (const WifiImageButton &row : network.buttonWifiItems()) {
            if (row.isVisible())
                out << row.getInfo().ESSID;
        }
        return out;
    }

    // Type a text on a Wi-Fi keyboard, switching its pages as a person
    // would.
    static void type(ScreenFixture &fx, WifiAlphabetKeyboard &board, const QString &text)
    {
        const QPoint origin = board.getPos();
        for (QChar c : text) {
            if (c == QLatin1Char(' ')) {
                fx.tap(origin + ScreenFixture::centreOf(ComponentInspector::spaceButton(board)));
                continue;
            }
            bool typed = false;
            for (int attempt = 0; attempt < 8 && !typed; ++attempt) {
                for (int i = 1; i <= board.getNormalButtonsNum(); ++i) {
                    if (board.getKey(i) == QString(c)) {
                        fx.tap(origin + ScreenFixture::centreOf(ComponentInspector::buttons(board).at(i - 1)));
                        typed = true;
                        break;
                    }
                }
                if (!typed) {
                    const CheckBox &toggle = attempt % 2 ? ComponentInspector::capsButton(board) : ComponentInspector::symbolButton(board);
                    fx.tap(origin + centre(ComponentInspector::spotPos(toggle), ComponentInspector::spotSize(toggle)));
                }
            }
            QVERIFY2(typed, qPrintable(QStringLiteral("no key for ") + c));
        }
    }

    // Paging on both builds; a delete on page 2 names and removes that
    // page's entry (also from wifi.xml); No keeps it; the page count and
    // page follow the shorter list.
    static void pagingAndDelete()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(sixHandAdded(build));
            PaintWidget &s = fx.screen();
            NetworkInspector network(s);
            open(s);
            showNetworks(s, {scanned(QStringLiteral("Cafe"), QStringLiteral("00:11:22:33:44:01"), false)});
            const int rows = s.pageSizes().wifiRows;
            QCOMPARE(network.buttonWifiItems().size(), rows);
            QCOMPARE(rowNames(s).size(), rows);
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("1 / %1").arg(Net::wifiPageCount(s, 7))));

            // Previous on page 1 is neither drawn nor taken.
            fx.tap(ScreenFixture::centreOf(network.buttonWifiListPrev()));
            QCOMPARE(network.wifiListPageIndex(), 0);
            fx.tapComponent(network.buttonWifiListNext());
            QCOMPARE(network.wifiListPageIndex(), 1);
            QCOMPARE(rowNames(s).first(), QStringLiteral("custom%1").arg(rows));

            // No keeps the network.
            fx.paint();
            fx.tapComponent(network.buttonWifiDeleteList()[0]);
            QVERIFY(network.showWifiDeleteConfirmPanel());
            QCOMPARE(network.wifiDeleteGlobalIndex(), rows);
            fx.tap(network.wifiDeleteConfirm().cancelButtonPos() + QPoint(10, 10));
            QVERIFY(!network.showWifiDeleteConfirmPanel());
            QCOMPARE(network.currentWifiList().size(), 7);

            // Yes removes page 2's first entry, not page 1's.
            fx.tapComponent(network.buttonWifiDeleteList()[0]);
            fx.tap(network.wifiDeleteConfirm().okButtonPos() + QPoint(10, 10));
            QVERIFY(!network.showWifiDeleteConfirmPanel());
            const QString gone = QStringLiteral("custom%1").arg(rows);
            QVERIFY(!names(network.currentWifiList()).contains(gone));
            QVERIFY(!names(network.customWifiList()).contains(gone));
            QCOMPARE(network.currentWifiList().size(), 6);
            QStringList expected;
            for (int i = 0; i < 6; ++i) {
                if (i != rows)
                    expected << QStringLiteral("custom%1").arg(i);
            }
            QCOMPARE(savedCustomNames(), expected);
            QCOMPARE(network.wifiListPages(), Net::wifiPageCount(s, 6));
            QCOMPARE(network.wifiListPageIndex(), 1);
            QCOMPARE(rowNames(s).first(), names(network.currentWifiList()).at(rows));

            // Next on the last page is not taken.
            fx.tap(ScreenFixture::centreOf(network.buttonWifiListNext()));
            QCOMPARE(network.wifiListPageIndex(), 1);
            QFile::remove(WifiConfig::filePath());
        }
    }

    // Deleting the only entry of the last page shows the page before; the
    // last entry of all leaves no row and page 0.
    static void deleteLastEntries()
    {
        ScreenSetup setup;
        setup.build = UiBuild::Portrait;
        for (int i = 0; i < 4; ++i)
            setup.customNetworks << qMakePair(QStringLiteral("net%1").arg(i), QString());
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        NetworkInspector network(s);
        open(s);
        showNetworks(s, {});
        fx.tapComponent(network.buttonWifiListNext());
        QCOMPARE(rowNames(s), QStringList{QStringLiteral("net3")});
        fx.tapComponent(network.buttonWifiDeleteList()[0]);
        fx.tap(network.wifiDeleteConfirm().okButtonPos() + QPoint(10, 10));
        QCOMPARE(network.wifiListPageIndex(), 0);
        QCOMPARE(network.wifiListPages(), 1);
        QCOMPARE(rowNames(s), (QStringList{"net0", "net1", "net2"}));
        for (int left = 3; left > 0; --left) {
            fx.tapComponent(network.buttonWifiDeleteList()[0]);
            fx.tap(network.wifiDeleteConfirm().okButtonPos() + QPoint(10, 10));
        }
        QVERIFY(rowNames(s).isEmpty());
        QCOMPARE(network.wifiListPages(), 0);
        QCOMPARE(network.wifiListPageIndex(), 0);
        QVERIFY(savedCustomNames().isEmpty());
        QFile::remove(WifiConfig::filePath());
    }

    // A secured network with a stored key: the panel opens empty and
    // masked and an untouched field joins with the stored key. Without
    // one: 7 characters are refused (the box takes the taps until closed),
    // 8 join, through the network job with its stand-in tools, the key on
    // no command line.
    static void passwordPanelJoins()
    {
        nettiming::setNetworkTimeScale(0.01);
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            NetworkInspector network(s);
            open(s);
            const QString storedKey = QStringLiteral("stored secret 1");
            {
                QMutexLocker lock(&configMutex());
                globalWifiCfg.addWifiRecord(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Home"), storedKey,
                                            QString(), 2, true);
            }
            showNetworks(s, {scanned(QStringLiteral("Home"), QStringLiteral("00:11:22:33:44:55"), true),
                             scanned(QStringLiteral("Office"), QStringLiteral("00:11:22:33:44:03"), true)});
            QSignalSpy jobs(&s, &PaintWidget::triggerWifiTask);

            fx.paint();
            fx.tap(rowCentre(s, 0));
            QVERIFY(network.showWifiPasswordPanel());
            QCOMPARE(network.editWifiPassword().getText(), QString());
            QVERIFY(network.editWifiPassword().IsSecure());
            tapCheck(fx, network.checkPasswordSecure()); // the eye shows only what is typed now
            QVERIFY(!network.editWifiPassword().IsSecure());
            for (const QString &t : recordedTexts(fx))
                QVERIFY2(!t.contains(storedKey), qPrintable(t));
            fx.tapComponent(network.buttonWifiPWDOK());
            QVERIFY(!network.showWifiPasswordPanel());
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs.at(0).at(0).value<NetworkTaskType>(), WIFI_CONNECT);
            QCOMPARE(jobs.at(0).at(1).value<WifiInfo>().PSK, storedKey);
            frame.showLoadingPanel() = false;

            // No stored key: a 7-character key is refused.
            fx.paint();
            fx.tap(rowCentre(s, 1));
            QVERIFY(network.showWifiPasswordPanel());
            QVERIFY(network.editWifiPassword().IsSecure());
            type(fx, network.alphaKeyboard(), QStringLiteral("1234567"));
            QCOMPARE(network.editWifiPassword().getText(), QStringLiteral("1234567"));
            fx.tapComponent(network.buttonWifiPWDOK());
            QVERIFY(network.showWifiPassInputErrorPanel());
            QCOMPARE(network.wifiPassErrorStr(), QStringLiteral("Password is too short"));
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("Password is too short")));
            fx.tapComponent(network.buttonWifiPWDOK()); // the box takes it
            QCOMPARE(jobs.size(), 1);
            fx.tapComponent(network.buttonWifiPassInputErrorClose());
            QVERIFY(!network.showWifiPassInputErrorPanel());
            type(fx, network.alphaKeyboard(), QStringLiteral("8"));
            fx.tapComponent(network.buttonWifiPWDOK());
            QCOMPARE(jobs.size(), 2);
            const WifiInfo ap = jobs.at(1).at(1).value<WifiInfo>();
            QCOMPARE(ap.PSK, QStringLiteral("12345678"));
            QVERIFY(ap.keyFlag);
            QCOMPARE(network.editWifiPassword().getText(), QString());
            QVERIFY(frame.showLoadingPanel());
            QCOMPARE(frame.loadingStr(), QStringLiteral("Connecting..."));

            // The job the main window starts for it, against stand-in tools.
            for (const QString &t : platformSystemTools()) {
                kwqtest::installFakeTool(t);
                kwqtest::clearToolCalls(t);
            }
            nettest::answer(TOOL_IWLIST, QByteArray());
            nettest::answer(TOOL_IWCONFIG, "mlan0     IEEE 802.11  ESSID:off/any\n");
            kwqtest::FakeRun derive;
            derive.out = "network={\n\tssid=\"Office\"\n\tpsk=" + QByteArray(64, 'a') + "\n}\n";
            kwqtest::installScriptedTool(QString::fromLatin1(TOOL_WPA_PASSPHRASE), {derive});
            NetworkConfigTask *job = nettest::makeJob(jobs.at(1).at(0).value<NetworkTaskType>());
            job->selectAP = ap;
            nettest::JobRun run(job);
            QVERIFY(run.run());
            QCOMPARE(run.connect.count(), 1);
            QVERIFY(!kwqtest::toolCalls(QString::fromLatin1(TOOL_WPA_PASSPHRASE)).isEmpty());
            for (const QString &t : platformSystemTools()) {
                for (const QStringList &call : kwqtest::toolCalls(t))
                    QVERIFY2(!call.join(' ').contains(QStringLiteral("12345678")), qPrintable(t));
            }
            QFile::remove(WifiConfig::filePath());
        }
    }

    // The add-network panel's checks, each refusal leaving the panel and
    // wifi.xml as they were; an accepted network goes right after the
    // hand-added ones, into wifi.xml, and the list shows page 1.
    static void addNetworkChecks()
    {
        struct Case {
            QString name, key, error;
        };
        const Case cases[] = {
            {QString(), QStringLiteral("12345678"), QStringLiteral("Network name is too short")},
            {QStringLiteral("Attic"), QStringLiteral("1234"), QStringLiteral("Password is too short")},
            {QStringLiteral("Attic"), QStringLiteral("1234567"), QStringLiteral("Password is too short")},
            {QStringLiteral("Attic"), QString(64, QLatin1Char('x')), QStringLiteral("Invalid password")}, // 64, not hex
            {QStringLiteral("Garden"), QStringLiteral("key for garden"), QStringLiteral("Network already exists")},
            {QStringLiteral("garden"), QStringLiteral("key for garden"), QString()}, // differs in case only
            {QStringLiteral("Open"), QString(), QString()},                             // an open network
        };
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenSetup setup;
            setup.build = build;
            setup.customNetworks = {qMakePair(QStringLiteral("Garden"), QStringLiteral("garden key"))};
            ScreenFixture fx(setup);
            PaintWidget &s = fx.screen();
            NetworkInspector network(s);
            open(s);
            const QList<WifiInfo> custom = network.customWifiList();
            const QVector<WifiRecord> records = globalWifiCfg.custom_records;
            QList<WifiInfo> found;
            for (int i = 0; i < 6; ++i)
                found << scanned(QStringLiteral("scan%1").arg(i), QStringLiteral("00:11:22:33:44:%1").arg(10 + i), true);
            for (const Case &c : cases) {
                // Back to the one hand-added network, the panel closed.
                {
                    QMutexLocker lock(&configMutex());
                    globalWifiCfg.custom_records = records;
                    QVERIFY(globalWifiCfg.saveFile());
                }
                network.customWifiList() = custom;
                network.showWifiAddPanel() = false;
                network.showWifiPassInputErrorPanel() = false;
                network.wifiAddAlphaKeyboard().setVisible(false);
                showNetworks(s, found);
                fx.tapComponent(network.buttonWifiListNext());
                fx.paint();
                fx.tap(centre(ComponentInspector::pos(network.buttonAddCustomAP()), ComponentInspector::size(network.buttonAddCustomAP())));
                QVERIFY(network.showWifiAddPanel());
                QVERIFY(network.editWifiAddESSID().isFocused());
                type(fx, network.wifiAddAlphaKeyboard(), c.name);
                fx.paint();
                fx.tap(centre(ComponentInspector::pos(network.editWifiAddPassword()), QSize(ComponentInspector::width(network.editWifiAddPassword()), ComponentInspector::height(network.editWifiAddPassword()))));
                QVERIFY(network.editWifiAddPassword().isFocused());
                type(fx, network.wifiAddAlphaKeyboard(), c.key);
                QCOMPARE(network.editWifiAddESSID().getText(), c.name);
                QCOMPARE(network.editWifiAddPassword().getText(), c.key);
                fx.tapComponent(network.buttonWifiAddOK());
                if (!c.error.isEmpty()) {
                    QVERIFY2(network.showWifiPassInputErrorPanel(), qPrintable(c.name + '/' + c.key));
                    QCOMPARE(network.wifiPassErrorStr(), c.error);
                    QVERIFY(network.showWifiAddPanel());
                    QCOMPARE(savedCustomNames(), QStringList{QStringLiteral("Garden")});
                    QCOMPARE(network.currentWifiList().size(), 7);
                    continue;
                }
                QVERIFY(!network.showWifiAddPanel());
                QCOMPARE(savedCustomNames(), (QStringList{QStringLiteral("Garden"), c.name}));
                QCOMPARE(names(network.currentWifiList()).mid(0, 3), (QStringList{QStringLiteral("Garden"), c.name, "scan0"}));
                QCOMPARE(network.currentWifiList().at(1).keyFlag, !c.key.isEmpty());
                QCOMPARE(network.wifiListPageIndex(), 0);
                QCOMPARE(network.wifiListPages(), Net::wifiPageCount(s, 8));
                QCOMPARE(rowNames(s).at(1), c.name);
            }
            QFile::remove(WifiConfig::filePath());
        }
    }

    // ---- End to end, with the network jobs ----

    // Switch on: the radio job scans 7 networks, which fill the page after
    // the hand-added ones; a delete on page 2 removes that page's entry
    // from wifi.xml; a 7-character key is refused, 8 start the join, the
    // key on no command line; the key then stored opens an empty panel
    // whose empty OK joins with it.
    static void endToEnd()
    {
        nettiming::setNetworkTimeScale(0.01);
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(sixHandAdded(build));
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            NetworkInspector network(s);
            open(s);
            installRadio(7);
            WifiJobs jobs(s);
            const int rows = s.pageSizes().wifiRows;

            tapCheck(fx, network.checkWifi());
            QCOMPARE(jobs.count(), 1);
            QVERIFY(jobs.settle());
            QCOMPARE(jobs.runs.front()->scanWithUp.count(), 1);
            QCOMPARE(jobs.runs.front()->scanWithUp.at(0).at(1).value<QList<WifiInfo>>().size(), 7);
            QVERIFY(network.wifiPowerOn());
            QVERIFY(!network.isWifiLoading());
            QVERIFY(!frame.showLoadingPanel());
            QCOMPARE(network.currentWifiList().size(), 13);
            QCOMPARE(names(network.currentWifiList()).mid(0, 7),
                     (QStringList{"custom0", "custom1", "custom2", "custom3", "custom4", "custom5", "scan0"}));
            QCOMPARE(rowNames(s).size(), rows);
            QCOMPARE(network.wifiListPages(), Net::wifiPageCount(s, 13));
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("1 / %1").arg(network.wifiListPages())));

            // Page 2 and its first entry deleted.
            fx.tapComponent(network.buttonWifiListNext());
            const QString gone = QStringLiteral("custom%1").arg(rows);
            QCOMPARE(rowNames(s).first(), gone);
            fx.tapComponent(network.buttonWifiDeleteList()[0]);
            fx.tap(network.wifiDeleteConfirm().okButtonPos() + QPoint(10, 10));
            QVERIFY(!savedCustomNames().contains(gone));
            QCOMPARE(savedCustomNames().size(), 5);
            QCOMPARE(network.wifiListPageIndex(), 1);

            // A key for scan0, on page 2 now: 7 characters are refused, 8
            // start the join. The radio never associates, so the join fails
            // with its error box; the network's key is stored all the same.
            const int row = rowNames(s).indexOf(QStringLiteral("scan0"));
            QVERIFY(row >= 0);
            fx.paint();
            fx.tap(rowCentre(s, row));
            QVERIFY(network.showWifiPasswordPanel());
            type(fx, network.alphaKeyboard(), QStringLiteral("1234567"));
            fx.tapComponent(network.buttonWifiPWDOK());
            QVERIFY(network.showWifiPassInputErrorPanel());
            QCOMPARE(network.wifiPassErrorStr(), QStringLiteral("Password is too short"));
            QCOMPARE(jobs.count(), 1);
            fx.tapComponent(network.buttonWifiPassInputErrorClose());
            type(fx, network.alphaKeyboard(), QStringLiteral("8"));
            fx.tapComponent(network.buttonWifiPWDOK());
            QCOMPARE(jobs.count(), 2);
            QCOMPARE(jobs.runs.back()->task->selectAP.PSK, QStringLiteral("12345678"));
            QVERIFY(jobs.settle());
            QCOMPARE(jobs.runs.back()->connect.count(), 1);
            QVERIFY(!frame.showLoadingPanel());
            QVERIFY(!network.wifiConnected());
            QVERIFY(network.showWifiConnectErrorPanel());
            QCOMPARE(kwqtest::toolInputs(QString::fromLatin1(TOOL_WPA_PASSPHRASE)), QList<QByteArray>{"12345678\n"});
            fx.tapComponent(network.buttonWifiErrorClose());
            QVERIFY(!network.showWifiConnectErrorPanel());

            // Now the radio associates with scan0 and gets a lease.
            nettest::answer(TOOL_IFCONFIG, "mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F\n"
                                           "          inet addr:10.1.1.50  Bcast:10.1.1.255  Mask:255.255.255.0\n");
            nettest::answer(TOOL_IWCONFIG, "mlan0     IEEE 802.11-DS  ESSID:\"scan0\"\n"
                                           "          Mode:Managed  Frequency:2.437 GHz  Access Point: 00:11:22:33:44:10\n"
                                           "          Link Quality=70/70  Signal level=-45 dBm\n");
            nettest::answer(TOOL_UDHCPC, "Adding DNS 10.1.1.53\n", 0,
                            "udhcpc: lease of 10.1.1.50 obtained from 10.1.1.1, lease time 3600\n");
            nettest::answer(TOOL_IP, "default via 10.1.1.1 dev mlan0\n");

            // The stored key: the panel opens empty and masked, nothing of
            // the key on screen; an empty OK joins with it. The failed
            // join's list shows page 1 again; scan0 is on page 2.
            QCOMPARE(network.wifiListPageIndex(), 0);
            fx.tapComponent(network.buttonWifiListNext());
            const int again = rowNames(s).indexOf(QStringLiteral("scan0"));
            QVERIFY(again >= 0);
            fx.paint();
            fx.tap(rowCentre(s, again));
            QVERIFY(network.showWifiPasswordPanel());
            QCOMPARE(network.editWifiPassword().getText(), QString());
            QVERIFY(network.editWifiPassword().IsSecure());
            for (const QString &t : recordedTexts(fx))
                QVERIFY2(!t.contains(QStringLiteral("12345678")), qPrintable(t));
            fx.tapComponent(network.buttonWifiPWDOK());
            QCOMPARE(jobs.count(), 3);
            QCOMPARE(jobs.runs.back()->task->selectAP.PSK, QStringLiteral("12345678"));
            QVERIFY(jobs.settle());
            QCOMPARE(jobs.runs.back()->connect.count(), 1);
            QVERIFY(jobs.runs.back()->connect.at(0).at(0).toBool());
            QVERIFY(network.wifiConnected());
            QVERIFY(!network.showWifiConnectErrorPanel());
            QCOMPARE(network.currentSelectAP().ESSID, QStringLiteral("scan0"));
            QCOMPARE(network.wifiIP(), QStringLiteral("10.1.1.50"));
            QVERIFY(!rowNames(s).contains(QStringLiteral("scan0"))); // the joined row, not a list row
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("scan0")));

            // Neither join put the key on a command line.
            for (const QString &t : platformSystemTools()) {
                for (const QStringList &call : kwqtest::toolCalls(t))
                    QVERIFY2(!call.join(' ').contains(QStringLiteral("12345678")), qPrintable(t));
            }
            QFile::remove(WifiConfig::filePath());
        }
    }

    // ---- Painting ----

    static bool drewImage(const RecordingDevice &rec, const QString &part)
    {
        for (const ImageItem &item : rec.images()) {
            if (item.name.contains(part))
                return true;
        }
        return false;
    }

    // The page's states in both builds: initialising, off, scanning, on
    // with 0, 1 and 2 pages; the counter and the paging buttons follow the
    // page count; the joined network shows only while joined.
    static void paintStates()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            NetworkInspector network(s);
            open(s);
            const int rows = s.pageSizes().wifiRows;
            struct State {
                const char *name;
                bool initialised, on, loading;
                int networks;
                bool heading, addRow, counter;
                QString counterText;
                bool next;
            };
            const State states[] = {
                {"initialising", false, true, false, 3, false, false, false, QString(), false},
                {"off", true, false, false, 0, false, false, false, QString(), false},
                {"scanning", true, true, true, 3, true, true, false, QString(), false},
                {"on, 0 pages", true, true, false, 0, true, true, false, QString(), false},
                {"on, 1 page", true, true, false, rows, true, true, true, QStringLiteral("1 / 1"), false},
                {"on, 2 pages", true, true, false, rows + 1, true, true, true, QStringLiteral("1 / 2"), true},
            };
            for (const State &st : states) {
                QList<WifiInfo> found;
                for (int i = 0; i < st.networks; ++i)
                    found << scanned(QStringLiteral("net%1").arg(i), QStringLiteral("00:11:22:33:44:%1").arg(10 + i), i % 2);
                showNetworks(s, found);
                frame.isWifiInitialized() = st.initialised;
                network.wifiPowerOn() = st.on;
                network.isWifiLoading() = st.loading;
                RecordingDevice rec(fx.canvasSize());
                fx.record(rec);
                const QStringList texts = rec.textStrings();
                const QString at = QString::fromLatin1(st.name);
                QCOMPARE(texts.contains(QStringLiteral("WLAN module is initializing, please wait...")), !st.initialised);
                QVERIFY2(drewImage(rec, QStringLiteral("setting/network-o")) == st.initialised, qPrintable(at));
                QVERIFY2(texts.contains(QStringLiteral("Choose A Network...")) == st.heading, qPrintable(at));
                QVERIFY2(texts.contains(QStringLiteral("Add Other Network")) == st.addRow, qPrintable(at));
                const bool listed = st.on && !st.loading && st.initialised;
                QVERIFY2(texts.contains(QStringLiteral("net0")) == (listed && st.networks > 0), qPrintable(at));
                QVERIFY2(!texts.contains(QStringLiteral("net%1").arg(rows)), qPrintable(at)); // page 2's entry
                bool counter = false;
                for (const QString &t : texts)
                    counter = counter || t.contains(QStringLiteral(" / "));
                QVERIFY2(counter == st.counter, qPrintable(at));
                if (st.counter)
                    QVERIFY2(texts.contains(st.counterText), qPrintable(at));
                QVERIFY2(drewImage(rec, QStringLiteral("wifi-list-next")) == st.next, qPrintable(at));
                QVERIFY2(!drewImage(rec, QStringLiteral("wifi-list-prev")), qPrintable(at));
                QVERIFY2(drewImage(rec, QStringLiteral("load-20")) == (st.loading && st.initialised), qPrintable(at));
                QVERIFY2(!drewImage(rec, QStringLiteral("wifi-select")), qPrintable(at)); // nothing joined
            }
            // On page 2: Previous, no Next, "2 / 2".
            fx.tapComponent(network.buttonWifiListNext());
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            QVERIFY(rec.textStrings().contains(QStringLiteral("2 / 2")));
            QVERIFY(drewImage(rec, QStringLiteral("wifi-list-prev")));
            QVERIFY(!drewImage(rec, QStringLiteral("wifi-list-next")));
            // Joined: its row with the mark; an address-less one is not shown.
            network.wifiConnected() = true;
            network.currentSelectAP() = scanned(QStringLiteral("Joined"), QStringLiteral("00:11:22:33:44:99"), true);
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("Joined")));
            network.currentSelectAP().Address.clear();
            network.buttonCurrentWifi().setWifiInfo(WifiInfo());
            QVERIFY(!recordedTexts(fx).contains(QStringLiteral("Joined")));
        }
    }

    // The switch takes touches where it was painted, right after its
    // caption's text, whatever the language makes of the caption.
    static void switchTakesTouchWherePainted()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            for (const QString &language : {QStringLiteral("en"), QStringLiteral("ru")}) {
                ScreenFixture fx(build, language);
                PaintWidget &s = fx.screen();
                FrameInspector frame(s);
                NetworkInspector network(s);
                open(s);
                QSignalSpy jobs(&s, &PaintWidget::triggerWifiTask);
                RecordingDevice rec(fx.canvasSize());
                fx.record(rec);
                const ImageItem *painted = nullptr;
                for (const ImageItem &item : rec.images()) {
                    if (item.name.contains(QStringLiteral("network-off")))
                        painted = &item;
                }
                QVERIFY(painted);
                const QRect where = painted->target.toRect();
                QCOMPARE(where.topLeft(), network.checkWifi().getPos());
                QCOMPARE(QRect(ComponentInspector::spotPos(network.checkWifi()), ComponentInspector::spotSize(network.checkWifi())), where.adjusted(-15, -15, 15, 15));
                // Just outside the painted spot: nothing; on the switch: on.
                fx.tap(where.topLeft() + QPoint(-17, where.height() / 2));
                QCOMPARE(jobs.size(), 0);
                fx.tap(where.center());
                QCOMPARE(jobs.size(), 1);
                QCOMPARE(jobs.at(0).at(0).value<NetworkTaskType>(), WIFI_SCAN_WITH_UP);
                QVERIFY(network.isWifiLoading());
                QVERIFY(!network.wifiPowerOn());
                QVERIFY(frame.showLoadingPanel());
                // Off at once, while the scan runs: the list empties and
                // the scan animation stops.
                frame.showLoadingPanel() = false;
                network.wifiPowerOn() = true;
                fx.paint();
                fx.tap(QRect(network.checkWifi().getPos(), network.checkWifi().getSize()).center());
                QCOMPARE(jobs.size(), 2);
                QCOMPARE(jobs.at(1).at(0).value<NetworkTaskType>(), WIFI_CLOSE);
                QVERIFY(!network.isWifiLoading());
                QVERIFY(!network.wifiPowerOn());
                QVERIFY(network.currentWifiList().isEmpty());
                QCOMPARE(frame.loadingStr(), language == QLatin1String("en") ? QStringLiteral("Power off WLAN...")
                                                                      : QStringLiteral("Отключение WLAN..."));
            }
        }
    }

    // ---- Paint and touch agree ----

    // For each stack of panels the page's own flows open, the panel painted
    // on top takes the next tap, and nothing under it acts.
    static void topPanelTakesTheTap()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenSetup setup;
            setup.build = build;
            setup.customNetworks = {qMakePair(QStringLiteral("Garden"), QStringLiteral("garden key"))};
            ScreenFixture fx(setup);
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            NetworkInspector network(s);
            open(s);
            const QList<WifiInfo> found = {scanned(QStringLiteral("Home"), QStringLiteral("00:11:22:33:44:55"), true),
                                           scanned(QStringLiteral("Cafe"), QStringLiteral("00:11:22:33:44:01"), false)};
            showNetworks(s, found);
            network.wifiConnected() = true;
            network.currentSelectAP() = found.at(1);
            QSignalSpy jobs(&s, &PaintWidget::triggerWifiTask);
            QSignalSpy cancels(&s, &PaintWidget::closeNetworkTask);
            const QPoint addRow = centre(ComponentInspector::pos(network.buttonAddCustomAP()), ComponentInspector::size(network.buttonAddCustomAP()));
            const QPoint current = centre(network.buttonCurrentWifi().getPos(), network.buttonCurrentWifi().getSize());

            // The delete question over the page: a tap on a row under it
            // joins nothing; No closes it.
            fx.tapComponent(network.buttonWifiDeleteList()[0]);
            QVERIFY(network.showWifiDeleteConfirmPanel());
            fx.tap(rowCentre(s, 1));
            QVERIFY(network.showWifiDeleteConfirmPanel());
            QVERIFY(!network.showWifiPasswordPanel());
            fx.tap(network.wifiDeleteConfirm().cancelButtonPos() + QPoint(10, 10));
            QVERIFY(!network.showWifiDeleteConfirmPanel());

            // The details over the page: a tap on the add row only closes them.
            fx.paint();
            fx.tap(current);
            QVERIFY(network.showWifiInfoPanel());
            fx.tap(addRow);
            QVERIFY(!network.showWifiInfoPanel());
            QVERIFY(!network.showWifiAddPanel());

            // The password panel and its error box over it: the box takes
            // the tap on Connect under it; Dismiss closes the box alone.
            fx.paint();
            fx.tap(rowCentre(s, 1));
            QVERIFY(network.showWifiPasswordPanel());
            fx.tapComponent(network.buttonWifiPWDOK());
            QVERIFY(network.showWifiPassInputErrorPanel());
            fx.tap(ScreenFixture::centreOf(network.buttonWifiPWDCancel()));
            QVERIFY(network.showWifiPasswordPanel());
            fx.tapComponent(network.buttonWifiPassInputErrorClose());
            QVERIFY(!network.showWifiPassInputErrorPanel());
            QVERIFY(network.showWifiPasswordPanel());
            fx.tapComponent(network.buttonWifiPWDCancel());
            QVERIFY(!network.showWifiPasswordPanel());

            // The add panel with its error box: the same.
            fx.paint();
            fx.tap(addRow);
            QVERIFY(network.showWifiAddPanel());
            fx.tapComponent(network.buttonWifiAddOK());
            QVERIFY(network.showWifiPassInputErrorPanel());
            fx.tap(ScreenFixture::centreOf(network.buttonWifiAddCancel()));
            QVERIFY(network.showWifiAddPanel());
            fx.tapComponent(network.buttonWifiPassInputErrorClose());
            fx.tapComponent(network.buttonWifiAddCancel());
            QVERIFY(!network.showWifiAddPanel());

            // The wait of a join over the page: its Cancel, not the row under it.
            fx.paint();
            fx.tap(rowCentre(s, 2)); // the open network joins at once
            QVERIFY(frame.showLoadingPanel());
            QCOMPARE(jobs.size(), 1);
            fx.tap(rowCentre(s, 0));
            QCOMPARE(jobs.size(), 1);
            fx.tapComponent(network.buttonCloseNetworkPanel());
            QVERIFY(!frame.showLoadingPanel());
            QCOMPARE(cancels.size(), 1);

            // A failed join's box over the page: a row under it opens no
            // panel and starts no job; Dismiss closes it.
            s.onWifiConnectResult(false, QString(), QString(), QString(), QString(), found.at(0), found);
            QVERIFY(network.showWifiConnectErrorPanel());
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("Failed to join WLAN")));
            fx.tap(rowCentre(s, 1));
            QVERIFY(!network.showWifiPasswordPanel());
            QCOMPARE(jobs.size(), 1);
            QVERIFY(network.showWifiConnectErrorPanel());
            fx.tapComponent(network.buttonWifiErrorClose());
            QVERIFY(!network.showWifiConnectErrorPanel());
            fx.paint();
            fx.tap(rowCentre(s, 1));
            QVERIFY(network.showWifiPasswordPanel());
        }
    }
};
using Tests = WifiPageTests;

class TestWifiPage : public QObject
{
    Q_OBJECT
private slots:
    void keyRules() { Tests::keyRules(); }
    void keyMessagesTranslated() { Tests::keyMessagesTranslated(); }
    void paging() { Tests::paging(); }
    void pagingAndDelete() { Tests::pagingAndDelete(); }
    void deleteLastEntries() { Tests::deleteLastEntries(); }
    void passwordPanelJoins() { Tests::passwordPanelJoins(); }
    void addNetworkChecks() { Tests::addNetworkChecks(); }
    void endToEnd() { Tests::endToEnd(); }
    void paintStates() { Tests::paintStates(); }
    void switchTakesTouchWherePainted() { Tests::switchTakesTouchWherePainted(); }
    void topPanelTakesTheTap() { Tests::topPanelTakesTheTap(); }
};

KWQ_SCREEN_TEST_MAIN(TestWifiPage)
#include "tst_wifipage.moc"

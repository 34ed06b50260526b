// The hardware pages end to end: a real main window, whose printer link
// runs on its own thread joined to the screen by the window's own
// connections, against the simulated board. Steps per unit set through the
// keypad reach the board as "M92" and the overlay closes on its
// acknowledgement, the same value again sends nothing; a PID auto-tune set
// up and started through taps reaches the board as "M303", its dialogue
// gives the progress lines cycle by cycle and then the result, and Apply
// sends "M301" with the overlay closing on the board's report. Both builds.

#include "componentinspector.h"
#include "linkharness.h"
#include "mainwindowinspector.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "tuneinspector.h"

#include "global.h"
#include "utility/config.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using kwqapp::TestWindow;
using namespace kwqscreen;

struct AdvancedLinkTests
{
    // The board on its port and a main window of one build on it, with the
    // window's screen past its start-up and on the hardware page.
    struct Joined
    {
        simboard::SimBoard board;
        std::unique_ptr<TestWindow> window;

        explicit Joined(const simboard::Options &o) : board(o) {}
        ~Joined()
        {
            window.reset();
            board.stop();
        }
        bool begin(UiBuild build)
        {
            freshApplication();
            if (!kwqscreen::useBuild(build) || !useLanguage(QStringLiteral("en")) || !linktest::plugIn(board))
                return false;
            window = std::make_unique<TestWindow>(build);
            PaintWidget &s = screen();
            FrameInspector frame(s);
            AdvancedInspector advanced(s);
            SecurityInspector security(s);
            if (!linktest::waitFor([&] { return frame.isSerialConnected(); }, 10000))
                return false;
            splashOver(s);
            frame.showSettingPanel() = true;
            security.showSettingMorePanel() = true;
            advanced.showSettingHardwarePanel() = true;
            return true;
        }
        PaintWidget &screen() { return window->screen(); }
        SerialManagerTask *link() { return window->in().link(); }

        // The canvas as the screen paints it (paint-time placements apply).
        void paint()
        {
            QImage image(PaintWidgetInspector::canvasOf(screen()), QImage::Format_RGB32);
            QPainter painter(&image);
            PaintWidgetInspector::paintCanvas(screen(), painter);
        }
        void tap(const QPoint &canvasPoint) { kwqscreen::tap(&screen(), canvasPoint); }
        void tapComponent(const ImageButton &button)
        {
            paint();
            tap(ScreenFixture::centreOf(button));
        }

        // Whether the board carried out a command starting with `text`.
        bool executed(const std::string &text) const { return count(text) > 0; }
        int count(const std::string &text) const
        {
            int n = 0;
            for (const std::string &e : linktest::executedStream(board))
                n += e.rfind("-:" + text, 0) == 0 ? 1 : 0;
            return n;
        }
    };

    // The application directory and the settings each window starts with.
    static void freshApplication()
    {
        QDir(applicationFolder(APP_CONFIG_DIR)).removeRecursively();
        QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
        QDir().mkpath(applicationFolder(APP_STAT_DIR) + QStringLiteral("/print"));
        linktest::removeRecords();
        Config::setPortraitBuild(false);
        globalCfg.reset(false);
        useMonitorTask = false;
        setApplicationPath(applicationPath);
        // Other test runs share this machine: no well-known discovery ports.
        udpServerPort = 0;
        udpSendPort = 0;
    }

    // Type a number on the keypad through taps.
    static void typeKeys(Joined &j, const QString &keys)
    {
        PaintWidget &s = j.screen();
        TuneInspector tune(s);
        for (QChar c : keys) {
            j.paint();
            j.tap(ComponentInspector::pos(tune.paramValueBoard()) + ScreenFixture::centreOf(ComponentInspector::buttons(tune.paramValueBoard())[numberKeyOf(c) - 1]));
        }
    }

    // The progress page's status lines in this frame.
    static QStringList progressLines(Joined &j)
    {
        PaintWidget &s = j.screen();
        RecordingDevice rec(PaintWidgetInspector::canvasOf(s));
        kwqscreen::record(rec, [&](QPainter &p) { PaintWidgetInspector::paintCanvas(s, p); });
        const int top = s.build() == UiBuild::Portrait ? 305 : 390;
        QStringList out;
        for (const TextItem &t : rec.texts())
            if (t.baseline.y() >= top && t.baseline.y() < top + 5 * 40)
                out << t.text;
        return out;
    }

    static void stepsThroughTheBoard_data();
    static void stepsThroughTheBoard();
    static void autoTuneThroughTheBoard_data();
    static void autoTuneThroughTheBoard();
};
using Tests = AdvancedLinkTests;

void Tests::stepsThroughTheBoard_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void Tests::stepsThroughTheBoard()
{
    QFETCH(UiBuild, build);
    Joined j(linktest::quickBoard());
    QVERIFY(j.begin(build));
    PaintWidget &s = j.screen();
    TuneInspector tune(s);
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);

    j.tapComponent(advanced.buttonFirmwareStepPerUnit());
    int m92 = 0;
    for (int round = 0; round < 2; ++round) {
        j.tapComponent(advanced.buttonSettingStepPerUnitX());
        QVERIFY(advanced.showChangeStepPerUnitPanel());
        typeKeys(j, QStringLiteral("81"));
        QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("81"));
        j.tapComponent(advanced.buttonChangeStepPerUnitOK());
        if (round == 0) {
            QVERIFY(advanced.showChangeStepPerUnitLoadingPanel());
            QVERIFY(linktest::waitFor([&] { return j.executed("M92 X81.000"); }));
            // The acknowledgement closes the overlay.
            QVERIFY(linktest::waitFor([&] { return !advanced.showChangeStepPerUnitLoadingPanel(); }));
            QVERIFY(!advanced.changeStepPerUnitTimer().isActive());
            QVERIFY(!settings.listInfoBox().isVisible());
            QCOMPARE(advanced.firmStepX(), 81.0f);
            m92 = j.count("M92");
        }
    }
    // The same value again sends nothing.
    QCOMPARE(steps.count(), 1);
    QVERIFY(!advanced.showChangeStepPerUnitLoadingPanel());
    QTest::qWait(100);
    QCOMPARE(j.count("M92"), m92);
    QCOMPARE(j.count("M92 X81.000"), 1);
}

void Tests::autoTuneThroughTheBoard_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void Tests::autoTuneThroughTheBoard()
{
    QFETCH(UiBuild, build);
    simboard::Options o = linktest::quickBoard();
    o.timeScale = 0.005; // a cycle of the tune takes 0.1 s
    Joined j(o);
    QVERIFY(j.begin(build));
    PaintWidget &s = j.screen();
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);

    // The lines of the progress page as each report reaches the screen
    // (these run after the screen's own slots).
    QList<QPair<int, QStringList>> seen;
    const auto note = [&] { seen.append({advanced.PIDAutoTuneCurrentCycle(), progressLines(j)}); };
    QObject::connect(j.link(), &SerialManagerTask::firmwarePIDAutoTuneStarted, &s, note, Qt::QueuedConnection);
    QObject::connect(j.link(), &SerialManagerTask::firmwarePIDAutoTuneBiasUpdated, &s, note, Qt::QueuedConnection);

    j.tapComponent(advanced.buttonFirmwarePID());
    j.tapComponent(advanced.buttonSettingPIDAutoTune());
    QVERIFY(advanced.showPIDAutoTuneSetupPanel());
    j.tapComponent(advanced.buttonPIDAutoTuneSetupTemperature());
    typeKeys(j, QStringLiteral("210"));
    j.tapComponent(advanced.buttonChangePIDAutoTuneTempOK());
    j.tapComponent(advanced.buttonPIDAutoTuneSetupCycle());
    typeKeys(j, QStringLiteral("5"));
    j.tapComponent(advanced.buttonChangePIDAutoTuneCycleOK());
    QCOMPARE(advanced.PIDAutoTuneTemperature(), 210);
    QCOMPARE(advanced.PIDAutoTuneCycle(), 5);
    j.tapComponent(advanced.buttonPIDAutoTuneStart());
    QVERIFY(advanced.showPIDAutoTuneStartLoadingPanel());

    QVERIFY(linktest::waitFor([&] { return j.executed("M303 S210 E0 C5"); }));
    QVERIFY(linktest::waitFor([&] { return advanced.PIDAutoTuneIsFinished() && advanced.showPIDAutoTuneProcessPanel(); }, 20000));
    QVERIFY(!advanced.showPIDAutoTuneStartLoadingPanel());

    // Cycle 0: the running line alone; 1 and 2: with the cycle's values;
    // 3 and more: with the gains too.
    bool cycle0 = false, cycle1to2 = false, cycle3 = false;
    for (const auto &entry : seen) {
        const QStringList &lines = entry.second;
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first(), QStringLiteral("PID Autotune is running at cycle %1").arg(entry.first + 1));
        if (entry.first == 0) {
            QCOMPARE(lines.size(), 1);
            cycle0 = true;
        } else if (entry.first <= 2) {
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.at(1), QStringLiteral("Value at cycle %1:").arg(entry.first));
            QVERIFY(lines.at(2).startsWith(QLatin1String("Bias: ")));
            cycle1to2 = true;
        } else {
            QCOMPARE(lines.size(), 5);
            QVERIFY(lines.at(3).startsWith(QLatin1String("Ku: ")));
            QVERIFY(lines.at(4).startsWith(QLatin1String("Kp: ")));
            cycle3 = true;
        }
    }
    QVERIFY(cycle0 && cycle1to2 && cycle3);

    // The result, with Apply.
    const QStringList result = progressLines(j);
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(0), QStringLiteral("PID Autotune is performed successfully!"));
    QCOMPARE(result.at(2), QStringLiteral("P: %1  I: %2  D: %3")
                               .arg(double(advanced.PIDAutoTuneKp()), 0, 'f', 2)
                               .arg(double(advanced.PIDAutoTuneKi()), 0, 'f', 2)
                               .arg(double(advanced.PIDAutoTuneKd()), 0, 'f', 2));
    QVERIFY(advanced.buttonPIDAutoTuneApply().isVisible());
    // The command carries each found gain that moved from the board's, in
    // three decimals.
    QString m301 = QStringLiteral("M301 E0");
    const float found[] = {advanced.PIDAutoTuneKp(), advanced.PIDAutoTuneKi(), advanced.PIDAutoTuneKd()};
    const float before[] = {advanced.firmPID_ValueP()[0], advanced.firmPID_ValueI()[0], advanced.firmPID_ValueD()[0]};
    for (int i = 0; i < 3; ++i)
        if (qAbs(double(found[i]) - double(before[i])) > 0.001)
            m301 += QStringLiteral(" %1%2").arg(QLatin1Char("PID"[i])).arg(double(found[i]), 0, 'f', 3);
    QVERIFY(m301.size() > 7);
    j.tapComponent(advanced.buttonPIDAutoTuneApply());
    QVERIFY(!advanced.showPIDAutoTuneProcessPanel());
    QVERIFY(advanced.showChangePIDLoadingPanel());
    QVERIFY(linktest::waitFor([&] { return j.executed(m301.toStdString()); }));
    QVERIFY(linktest::waitFor([&] { return !advanced.showChangePIDLoadingPanel(); }));
    QVERIFY(!advanced.changePIDTimer().isActive());
    QVERIFY(!settings.listInfoBox().isVisible());
    QCOMPARE(advanced.firmPID_ValueP()[0], advanced.PIDAutoTuneKp());
}

class TestAdvancedLink : public QObject
{
    Q_OBJECT
private slots:
    void stepsThroughTheBoard_data() { Tests::stepsThroughTheBoard_data(); }
    void stepsThroughTheBoard() { Tests::stepsThroughTheBoard(); }
    void autoTuneThroughTheBoard_data() { Tests::autoTuneThroughTheBoard_data(); }
    void autoTuneThroughTheBoard() { Tests::autoTuneThroughTheBoard(); }
};

KWQ_SCREEN_TEST_MAIN(TestAdvancedLink)
#include "tst_advancedlink.moc"

// The hardware pages end to end: the screen and the printer link on its own
// thread, joined as the main window joins them, against the simulated
// board. Steps per unit set through the keypad reach the board as "M92" and
// the overlay closes on its acknowledgement, the same value again sends
// nothing; a PID auto-tune set up and started through taps reaches the
// board as "M303", its dialogue gives the progress lines cycle by cycle and
// then the result, and Apply sends "M301" with the overlay closing on the
// board's report.

#include "paintwidget-advanced.h"
#include "screenfixture.h"

#include "linkharness.h"

#include <QTest>

using namespace kwqscreen;

struct AdvancedLinkTests;
template <> struct PaintWidgetInspector::Area<AdvancedLinkTests>
{
    // The link on its thread against the simulated board, joined to the
    // screen as the main window joins them.
    struct Joined
    {
        simboard::SimBoard board;
        linktest::PrintFile print;
        SerialManagerTask *task = nullptr;
        std::unique_ptr<TaskRunner<SerialManagerTask>> runner;
        std::unique_ptr<QSignalSpy> connected;

        explicit Joined(const simboard::Options &o) : board(o) {}
        ~Joined()
        {
            runner.reset();
            board.stop();
        }
        bool begin(PaintWidget &s)
        {
            if (!print.load(linktest::makePrint(5)) || !linktest::plugIn(board))
                return false;
            task = new SerialManagerTask(linktest::boardPort(), &print.file, nullptr, nullptr, nullptr, nullptr);
            LinkInspector(*task).setBannerWait(linktest::kBannerWaitMs);
            connected.reset(new QSignalSpy(task, &SerialManagerTask::serialConnected));
            using S = SerialManagerTask;
            const auto Q = Qt::QueuedConnection;
            QObject::connect(task, &S::firmwareStepPerUnitUpdated, &s, &PaintWidget::onFirmwareStepPerUnitUpdated, Q);
            QObject::connect(task, &S::firmwarePIDUpdated, &s, &PaintWidget::onFirmwarePIDUpdated, Q);
            QObject::connect(task, &S::firmwarePIDAutoTuneStarted, &s, &PaintWidget::onFirmwareAutoTuneStarted, Q);
            QObject::connect(task, &S::firmwarePIDAutoTuneFinished, &s, &PaintWidget::onFirmwareAutoTuneFinished, Q);
            QObject::connect(task, &S::firmwarePIDAutoTuneBiasUpdated, &s,
                             &PaintWidget::onFirmwarePIDAutoTuneBiasUpdated, Q);
            QObject::connect(task, &S::firmwarePIDAutoTunePIDValueUpdated, &s,
                             &PaintWidget::onFirmwarePIDAutoTunePIDValueUpdated, Q);
            QObject::connect(task, &S::gcodeCommandTaskSendCompleted, &s,
                             &PaintWidget::onGCodeCommandTaskSendCompleted, Q);
            QObject::connect(task, &S::invalidExtruderFounded, &s, &PaintWidget::onInvalidExtruderFounded, Q);
            QObject::connect(&s, &PaintWidget::triggerUpdateStepsPerUnit, task, &S::handleUpdateStepsPerUnit, Q);
            QObject::connect(&s, &PaintWidget::triggerUpdatePID, task, &S::handleUpdatePID, Q);
            QObject::connect(&s, &PaintWidget::triggerPIDAutoTuneStart, task, &S::handlePIDAutoTuneStart, Q);
            runner.reset(new TaskRunner<SerialManagerTask>(task));
            runner->start();
            return linktest::waitFor([&] { return !connected->isEmpty(); }, 10000);
        }
        // Whether the board carried out a command starting with `text`.
        bool executed(const std::string &text) const
        {
            for (const std::string &e : linktest::executedStream(board))
                if (e.rfind("-:" + text, 0) == 0)
                    return true;
            return false;
        }
        int count(const std::string &text) const
        {
            int n = 0;
            for (const std::string &e : linktest::executedStream(board))
                n += e.rfind("-:" + text, 0) == 0 ? 1 : 0;
            return n;
        }
    };

    static void started(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.isSerialConnected = true;
        s.showSettingPanel = true;
        s.showSettingMorePanel = true;
        s.showSettingHardwarePanel = true;
    }

    // Type a number on the keypad through taps.
    static void typeKeys(ScreenFixture &fx, const QString &keys)
    {
        PaintWidget &s = fx.screen();
        for (QChar c : keys) {
            const int key = c == QLatin1Char('.')   ? NumberKeyboard::KEY_POINT
                            : c == QLatin1Char('0') ? NumberKeyboard::KEY_ZERO
                                                    : c.digitValue();
            fx.paint();
            fx.tap(s.paramValueBoard.pos + ScreenFixture::centreOf(s.paramValueBoard.buttons[key - 1]));
        }
    }

    // The progress page's status lines in this frame.
    static QStringList progressLines(ScreenFixture &fx)
    {
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        const int top = fx.screen().build() == UiBuild::Portrait ? 305 : 390;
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
using Tests = PaintWidgetInspector::Area<AdvancedLinkTests>;

void Tests::stepsThroughTheBoard_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void Tests::stepsThroughTheBoard()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    Joined j(linktest::quickBoard());
    QVERIFY(j.begin(s));
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);

    fx.tapComponent(s.buttonFirmwareStepPerUnit);
    int m92 = 0;
    for (int round = 0; round < 2; ++round) {
        fx.tapComponent(s.buttonSettingStepPerUnitX);
        QVERIFY(s.showChangeStepPerUnitPanel);
        typeKeys(fx, QStringLiteral("81"));
        QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("81"));
        fx.tapComponent(s.buttonChangeStepPerUnitOK);
        if (round == 0) {
            QVERIFY(s.showChangeStepPerUnitLoadingPanel);
            QVERIFY(linktest::waitFor([&] { return j.executed("M92 X81.000"); }));
            // The acknowledgement closes the overlay.
            QVERIFY(linktest::waitFor([&] { return !s.showChangeStepPerUnitLoadingPanel; }));
            QVERIFY(!s.changeStepPerUnitTimer.isActive());
            QVERIFY(!s.listInfoBox.isVisible());
            QCOMPARE(s.firmStepX, 81.0f);
            m92 = j.count("M92");
        }
    }
    // The same value again sends nothing.
    QCOMPARE(steps.count(), 1);
    QVERIFY(!s.showChangeStepPerUnitLoadingPanel);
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
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    simboard::Options o = linktest::quickBoard();
    o.timeScale = 0.005; // a cycle of the tune takes 0.1 s
    Joined j(o);
    QVERIFY(j.begin(s));

    // The lines of the progress page as each report reaches the screen
    // (these run after the screen's own slots).
    QList<QPair<int, QStringList>> seen;
    const auto note = [&] { seen.append({s.PIDAutoTuneCurrentCycle, progressLines(fx)}); };
    QObject::connect(j.task, &SerialManagerTask::firmwarePIDAutoTuneStarted, &s, note, Qt::QueuedConnection);
    QObject::connect(j.task, &SerialManagerTask::firmwarePIDAutoTuneBiasUpdated, &s, note, Qt::QueuedConnection);

    fx.tapComponent(s.buttonFirmwarePID);
    fx.tapComponent(s.buttonSettingPIDAutoTune);
    QVERIFY(s.showPIDAutoTuneSetupPanel);
    fx.tapComponent(s.buttonPIDAutoTuneSetupTemperature);
    typeKeys(fx, QStringLiteral("210"));
    fx.tapComponent(s.buttonChangePIDAutoTuneTempOK);
    fx.tapComponent(s.buttonPIDAutoTuneSetupCycle);
    typeKeys(fx, QStringLiteral("5"));
    fx.tapComponent(s.buttonChangePIDAutoTuneCycleOK);
    QCOMPARE(s.PIDAutoTuneTemperature, 210);
    QCOMPARE(s.PIDAutoTuneCycle, 5);
    fx.tapComponent(s.buttonPIDAutoTuneStart);
    QVERIFY(s.showPIDAutoTuneStartLoadingPanel);

    QVERIFY(linktest::waitFor([&] { return j.executed("M303 S210 E0 C5"); }));
    QVERIFY(linktest::waitFor([&] { return s.PIDAutoTuneIsFinished && s.showPIDAutoTuneProcessPanel; }, 20000));
    QVERIFY(!s.showPIDAutoTuneStartLoadingPanel);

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
    const QStringList result = progressLines(fx);
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(0), QStringLiteral("PID Autotune is performed successfully!"));
    QCOMPARE(result.at(2), QStringLiteral("P: %1  I: %2  D: %3")
                               .arg(double(s.PIDAutoTuneKp), 0, 'f', 2)
                               .arg(double(s.PIDAutoTuneKi), 0, 'f', 2)
                               .arg(double(s.PIDAutoTuneKd), 0, 'f', 2));
    QVERIFY(s.buttonPIDAutoTuneApply.isVisible());
    fx.tapComponent(s.buttonPIDAutoTuneApply);
    QVERIFY(!s.showPIDAutoTuneProcessPanel);
    QVERIFY(s.showChangePIDLoadingPanel);
    const std::string m301 = QStringLiteral("M301 E0 P%1").arg(double(s.PIDAutoTuneKp), 0, 'f', 3).toStdString();
    QVERIFY(linktest::waitFor([&] { return j.executed(m301); }));
    QVERIFY(linktest::waitFor([&] { return !s.showChangePIDLoadingPanel; }));
    QVERIFY(!s.changePIDTimer.isActive());
    QVERIFY(!s.listInfoBox.isVisible());
    QCOMPARE(s.firmPID_ValueP[0], s.PIDAutoTuneKp);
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

// The screen's firmware parameter and flashing events: confirmed values
// are stored only when they differ, PID reports for a missing extruder
// change nothing, the autotune's buttons by canvas width, and the flash
// result's text by language.

#include "componentinspector.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"

#include "testroot.h"
#include "utility/config.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;


namespace {

// The configuration file's modification stamp, to see whether a slot saved.
QByteArray configText()
{
    // Callers take these bytes before and after an event and compare them, so a save that wrote
    // the same text again would not show.
    return kwqtest::readHostFile(Config::filePath());
}

} // namespace

// The test bodies are static and share no fixture: each builds its own ScreenFixture and Inspector
// views on that screen. What they do share is process-wide, namely globalCfg and globalLanguage,
// so a body sets the values it depends on before it sends an event.
struct FirmwareTests {
    // Puts the same four values in memory and on disk, so that a later difference in the file
    // comes from the event under test. A failing QVERIFY in here returns from this helper alone;
    // the calling test goes on.
    static void storedSteps(float x, float y, float z, float e)
    {
        globalCfg.firmStepX = x;
        globalCfg.firmStepY = y;
        globalCfg.firmStepZ = z;
        globalCfg.firmStepE = e;
        // Raised so that both outcomes can be told apart: it is still set after a confirmation
        // that changes nothing and cleared after a real change.
        globalCfg.firstSetupFirmStepsPerUnit = true;
        QVERIFY(globalCfg.saveFile());
    }

    // A confirmation within 0.001 of the stored values closes the wait and
    // saves nothing; a real change is stored and saved.
    static void stepsConfirmation()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        AdvancedInspector advanced(s);
        storedSteps(80, 80, 400, 93);
        advanced.showChangeStepPerUnitLoadingPanel() = true;
        advanced.changeStepPerUnitTimer().start(80, &s);
        // 1 is neither the stored 80 nor the reported 80.0005, so finding it unchanged shows that
        // the near-equal confirmation does not write the shown field either.
        advanced.firmStepX() = 1;
        const QByteArray before = configText();
        // The first axis is off by 0.0005, under the 0.001 tolerance, and the others are equal.
        // The single repaint is for the loading panel going away.
        QCOMPARE(fx.countRepaints([&] { s.onGCodeCommandTaskSendCompleted(80.0005f, 80, 400, 93); }), 1);
        QVERIFY(!advanced.showChangeStepPerUnitLoadingPanel() && !advanced.changeStepPerUnitTimer().isActive());
        QCOMPARE(advanced.firmStepX(), 1.0f);
        QCOMPARE(configText(), before);
        QVERIFY(globalCfg.firstSetupFirmStepsPerUnit);

        // Here the difference is 1, well past the tolerance: the shown value, the stored value and
        // the first-setup flag all change.
        s.onGCodeCommandTaskSendCompleted(81, 80, 400, 93);
        QCOMPARE(advanced.firmStepX(), 81.0f);
        QCOMPARE(globalCfg.firmStepX, 81.0f);
        QVERIFY(!globalCfg.firstSetupFirmStepsPerUnit);
        // A second Config filled from disk shows that 81 reached the file; globalCfg alone would
        // hold it even without a save.
        Config reread;
        QVERIFY(reread.loadFile());
        QCOMPARE(reread.firmStepX, 81.0f);
    }

    // PID reports: an extruder other than 0 or 1 only closes the wait.
    static void pidReports()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        AdvancedInspector advanced(s);
        globalCfg.firmPID_P[1] = 20;
        globalCfg.firmPID_I[1] = 1;
        globalCfg.firmPID_D[1] = 50;
        frame.showSettingPanel() = true;
        advanced.showSettingHardwarePanel() = true;
        advanced.showChangePIDLoadingPanel() = true;
        // The shown gain is not set by this test, so it is remembered here to be compared after
        // the rejected report.
        const float shown = advanced.firmPID_ValueP()[1];
        // The arrays are indexed by extruder, 0 or 1, and 2 must not reach them. The loading panel
        // still closes, but the report itself asks for no repaint.
        QCOMPARE(fx.countRepaints([&] { s.onFirmwarePIDUpdated(2, 9, 9, 9); }), 0);
        QVERIFY(!advanced.showChangePIDLoadingPanel());
        QCOMPARE(advanced.firmPID_ValueP()[1], shown);
        QCOMPARE(globalCfg.firmPID_P[1], 20.0f);

        // One differing gain out of three is enough to store the report, show it, clear this
        // extruder's first-setup flag and repaint once.
        QCOMPARE(fx.countRepaints([&] { s.onFirmwarePIDUpdated(1, 21, 1, 50); }), 1);
        QCOMPARE(advanced.firmPID_ValueP()[1], 21.0f);
        QCOMPARE(globalCfg.firmPID_P[1], 21.0f);
        QVERIFY(!globalCfg.firstSetupFirmPID[1]);
    }

    // A PID command the firmware refused restores the shown gains.
    static void invalidExtruder()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        AdvancedInspector advanced(s);
        globalCfg.firmPID_P[0] = 30;
        advanced.showChangePIDLoadingPanel() = true;
        // Tells the handler, which gets no arguments, whose gains to put back: the shown 5 has to
        // return to the stored 30 of extruder 0.
        advanced.PIDManualTuneExtruder() = 0;
        advanced.firmPID_ValueP()[0] = 5;
        s.onInvalidExtruderFounded();
        QCOMPARE(advanced.firmPID_ValueP()[0], 30.0f);
        QVERIFY(settings.listInfoBox().isVisible());
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), QStringLiteral("PID settings update failed!"));
        QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), QStringLiteral("Error: Invalid extruder"));
    }

    // The autotune's end: Cancel beside Apply on success, a centred Close on
    // failure, by each build's canvas width.
    static void autotuneButtons_data()
    {
        QTest::addColumn<UiBuild>("build");
        // Holds the position after a success. The failure position needs no column, as the test
        // works it out from the canvas width.
        QTest::addColumn<int>("cancelX");
        QTest::newRow("portrait") << UiBuild::Portrait << 268;
        QTest::newRow("default") << UiBuild::Default << 56;
    }
    static void autotuneButtons()
    {
        QFETCH(UiBuild, build);
        ScreenSetup setup;
        // The build has to be chosen before the fixture is constructed from the setup.
        setup.build = build;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        AdvancedInspector advanced(s);
        // While the tune runs neither button is offered; they appear with the result.
        s.onFirmwareAutoTuneStarted();
        QVERIFY(advanced.showPIDAutoTuneProcessPanel() && !advanced.PIDAutoTuneIsFinished());
        QVERIFY(!advanced.buttonPIDAutoTuneApply().isVisible() && !advanced.buttonPIDAutoTuneCancel().isVisible());
        // The same values are sent twice on purpose: a repeated report still counts as a cycle, so
        // the number reaches 2.
        s.onFirmwarePIDAutoTuneBiasUpdated(1, 2, 3, 4);
        s.onFirmwarePIDAutoTuneBiasUpdated(1, 2, 3, 4);
        QCOMPARE(advanced.PIDAutoTuneCurrentCycle(), 2);
        s.onFirmwareAutoTuneFinished(true, QString());
        QTEST(advanced.buttonPIDAutoTuneCancel().getPos().x(), "cancelX");
        QVERIFY(advanced.buttonPIDAutoTuneApply().isVisible() && advanced.buttonPIDAutoTuneCancel().isVisible());
        // A second result without a new start: the Cancel button placed for the success must be
        // moved again. Both halves in the expected position are integer divisions, so a button 101
        // wide would start 50 left of the middle.
        s.onFirmwareAutoTuneFinished(false, QStringLiteral("PID Autotune failed! timeout"));
        QCOMPARE(advanced.buttonPIDAutoTuneCancel().getPos().x(),
                 frame.paintWidth() / 2 - advanced.buttonPIDAutoTuneCancel().getSize().width() / 2);
        QCOMPARE(advanced.PIDAutoTuneProcessMsg(), QStringLiteral("PID Autotune failed! timeout"));
    }

    // Extruder counts other than 1 and 2 are ignored.
    static void extruderCount()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        AdvancedInspector advanced(s);
        // Starting from 1 makes each step visible: 3 leaves it at 1, the first 2 changes it and
        // repaints, and the second 2 changes nothing and repaints nothing.
        advanced.firmExtruderCount() = 1;
        QCOMPARE(fx.countRepaints([&] { s.onFirmwareExtruderCount(3); }), 0);
        QCOMPARE(advanced.firmExtruderCount(), 1);
        QCOMPARE(fx.countRepaints([&] { s.onFirmwareExtruderCount(2); }), 1);
        QCOMPARE(fx.countRepaints([&] { s.onFirmwareExtruderCount(2); }), 0);
    }

    // The flash result closes the panel; a failure's text is on the title
    // line or on a line of its own by language.
    static void flashResult_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        const QString msg = QStringLiteral("Verify failed");
        // With the text on the title line the detail stays empty. In the split form the title
        // keeps its trailing space, so the comparison is exact.
        QTest::newRow("english") << int(LANG_ENGLISH) << QStringLiteral("Update Failed: Verify failed") << QString();
        QTest::newRow("japanese") << int(LANG_JAPANESE) << QStringLiteral("Update Failed: Verify failed") << QString();
        QTest::newRow("spanish") << int(LANG_SPANISH) << QStringLiteral("Update Failed: ") << msg;
        QTest::newRow("russian") << int(LANG_RUSSIAN) << QStringLiteral("Update Failed: ") << msg;
    }
    static void flashResult()
    {
        QFETCH(int, language);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        SettingsInspector settings(s);
        // The language counts at the moment the result arrives. English is put back before the
        // texts are read, and the split between title and detail still follows the language set
        // here.
        globalLanguage = LanguageType(language);
        QSignalSpy close(&s, &PaintWidget::triggrtFirmwareTaskClose);
        print.showFirmwareUpdatePanel() = true;
        settings.firmUpdateTimer().start(80, &s);
        s.onFirmwareUpdateProgress(55);
        QCOMPARE(print.firmwareUpdateProgress(), 55);
        s.onFirmwareUpdateResult(false, QStringLiteral("Verify failed"));
        globalLanguage = LANG_ENGLISH;
        QTEST(ComponentInspector::textStr(settings.firmUpdateResultBox()), "title");
        QTEST(ComponentInspector::detailStr(settings.firmUpdateResultBox()), "detail");
        QVERIFY(settings.firmUpdateResultBox().isVisible() && !print.showFirmwareUpdatePanel() && !settings.firmUpdateTimer().isActive());
        // The result moves the progress from 55 to 100, on a failure as well.
        QCOMPARE(print.firmwareUpdateProgress(), 100);
        // Checked before the second result is sent, so the count covers the failure alone.
        QCOMPARE(close.size(), 1);
        s.onFirmwareUpdateResult(true, QString());
        QCOMPARE(ComponentInspector::textStr(settings.firmUpdateResultBox()), QStringLiteral("Firmware update successfully!"));
    }
};

using Tests = FirmwareTests;

// Qt Test finds the slots through the meta-object and pairs a test with its table by the "_data"
// suffix, so the two names must change together.
class TestFirmwareEvents : public QObject
{
    Q_OBJECT
private slots:
    void stepsConfirmation() { Tests::stepsConfirmation(); }
    void pidReports() { Tests::pidReports(); }
    void invalidExtruder() { Tests::invalidExtruder(); }
    void autotuneButtons_data() { Tests::autotuneButtons_data(); }
    void autotuneButtons() { Tests::autotuneButtons(); }
    void extruderCount() { Tests::extruderCount(); }
    void flashResult_data() { Tests::flashResult_data(); }
    void flashResult() { Tests::flashResult(); }

    // A report's repaints are its own: a screen timer that falls due while
    // they are counted (a loaded machine) adds none.
    void repaintCountLeavesTicksOut()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        // The inspector is a temporary that ends with this statement, while the timer is used
        // further down; the reference must therefore be to an object that outlives the inspector.
        QBasicTimer &busy = FrameInspector(s).waitTimer();
        // A timeout of 0 falls due on every pass of the event loop, the worst case for a repaint
        // count.
        busy.start(0, &s);
        // The report for extruder 2 asks for no repaint and update() asks for one, so anything
        // above 1 would come from the timer.
        const int paints = fx.countRepaints([&] { s.onFirmwarePIDUpdated(2, 9, 9, 9); s.update(); });
        // Stopped before the comparison, because a failing QCOMPARE returns at once and would
        // leave it running.
        busy.stop();
        QCOMPARE(paints, 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included here,
// after the class.
KWQ_SCREEN_TEST_MAIN(TestFirmwareEvents)
#include "tst_firmwareevents.moc"

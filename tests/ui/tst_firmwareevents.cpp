// The screen's firmware parameter and flashing events: confirmed values
// are stored only when they differ, PID reports for a missing extruder
// change nothing, the autotune's buttons by canvas width, and the flash
// result's text by language.

#include "screenfixture.h"

#include "testroot.h"
#include "utility/config.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;

// Calls the screen's firmware slots directly on a PaintWidget built by ScreenFixture, then
// compares the screen's own fields with the shared globalCfg and, for the steps, with the
// configuration file as well. The tests are static functions in a specialisation of
// PaintWidgetInspector::Area, picked by the tag FirmwareTests, and the QObject class at the end
// forwards Qt Test's slots to them. Tests that depend on stored values write these into globalCfg
// before the slot runs, since that object outlives a single test. Repaint counts show whether a
// slot treated a report as a change.
struct FirmwareTests;

namespace {

// The configuration file's modification stamp, to see whether a slot saved.
QByteArray configText()
{
    // Returns the file's whole content, so equal results before and after a slot mean that the
    // stored values are the same.
    return kwqtest::readHostFile(Config::filePath());
}

} // namespace

template <> struct PaintWidgetInspector::Area<FirmwareTests> {
    // Puts known steps into globalCfg and into the file, with the first-setup flag raised, so that
    // a later look at either shows whether a slot stored something. A failed QVERIFY leaves this
    // helper alone; the calling test runs on.
    static void storedSteps(float x, float y, float z, float e)
    {
        globalCfg.firmStepX = x;
        globalCfg.firmStepY = y;
        globalCfg.firmStepZ = z;
        globalCfg.firmStepE = e;
        globalCfg.firstSetupFirmStepsPerUnit = true;
        QVERIFY(globalCfg.saveFile());
    }

    // A confirmation within 0.001 of the stored values closes the wait and
    // saves nothing; a real change is stored and saved.
    static void stepsConfirmation()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        storedSteps(80, 80, 400, 93);
        s.showChangeStepPerUnitLoadingPanel = true;
        s.changeStepPerUnitTimer.start(80, &s);
        // A marker far from the stored 80. If the slot copied the confirmed value in the unchanged
        // case, the check below would find about 80 instead of 1.
        s.firmStepX = 1;
        // Read after storedSteps() has saved, or the comparison would pick up that save instead of
        // the slot's.
        const QByteArray before = configText();
        // 80.0005 is 0.0005 away from the stored 80, under the 0.001 limit, and the other three
        // are equal, so nothing counts as changed. One repaint is still due because the wait panel
        // goes away.
        QCOMPARE(fx.countRepaints([&] { s.onGCodeCommandTaskSendCompleted(80.0005f, 80, 400, 93); }), 1);
        QVERIFY(!s.showChangeStepPerUnitLoadingPanel && !s.changeStepPerUnitTimer.isActive());
        QCOMPARE(s.firmStepX, 1.0f);
        QCOMPARE(configText(), before);
        QVERIFY(globalCfg.firstSetupFirmStepsPerUnit);

        // Now X is a full 1 away from 80. The wait was closed by the first call, so this also
        // shows that storing does not need an open wait.
        s.onGCodeCommandTaskSendCompleted(81, 80, 400, 93);
        QCOMPARE(s.firmStepX, 81.0f);
        QCOMPARE(globalCfg.firmStepX, 81.0f);
        QVERIFY(!globalCfg.firstSetupFirmStepsPerUnit);
        // A second Config reads the file, since globalCfg would hold 81 even if the save had been
        // left out.
        Config reread;
        QVERIFY(reread.loadFile());
        QCOMPARE(reread.firmStepX, 81.0f);
    }

    // PID reports: an extruder other than 0 or 1 only closes the wait.
    static void pidReports()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        // The later report of 21, 1, 50 differs from these gains in P alone, so one changed gain
        // is enough to store the set.
        globalCfg.firmPID_P[1] = 20;
        globalCfg.firmPID_I[1] = 1;
        globalCfg.firmPID_D[1] = 50;
        s.showSettingPanel = true;
        s.showSettingHardwarePanel = true;
        s.showChangePIDLoadingPanel = true;
        // Taken from the screen itself, because the shown gain need not match the 20 just put into
        // globalCfg.
        const float shown = s.firmPID_ValueP[1];
        // The 9s differ from the stored gains of extruder 1, so a report for index 2 that landed
        // there by mistake would show.
        QCOMPARE(fx.countRepaints([&] { s.onFirmwarePIDUpdated(2, 9, 9, 9); }), 0);
        QVERIFY(!s.showChangePIDLoadingPanel);
        QCOMPARE(s.firmPID_ValueP[1], shown);
        QCOMPARE(globalCfg.firmPID_P[1], 20.0f);

        QCOMPARE(fx.countRepaints([&] { s.onFirmwarePIDUpdated(1, 21, 1, 50); }), 1);
        QCOMPARE(s.firmPID_ValueP[1], 21.0f);
        QCOMPARE(globalCfg.firmPID_P[1], 21.0f);
        QVERIFY(!globalCfg.firstSetupFirmPID[1]);
    }

    // A PID command the firmware refused restores the shown gains.
    static void invalidExtruder()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        globalCfg.firmPID_P[0] = 30;
        s.showChangePIDLoadingPanel = true;
        // The slot takes no argument, so this field is what tells it whose gains to put back.
        s.PIDManualTuneExtruder = 0;
        // Plays the part of a gain that was entered but refused: the slot must replace 5 with the
        // stored 30.
        s.firmPID_ValueP[0] = 5;
        s.onInvalidExtruderFounded();
        QCOMPARE(s.firmPID_ValueP[0], 30.0f);
        QVERIFY(s.listInfoBox.isVisible());
        QCOMPARE(s.listInfoBox.textStr, QStringLiteral("PID settings update failed!"));
        QCOMPARE(s.listInfoBox.detailStr, QStringLiteral("Error: Invalid extruder"));
    }

    // The autotune's end: Cancel beside Apply on success, a centred Close on
    // failure, by each build's canvas width.
    static void autotuneButtons_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("cancelX");
        QTest::newRow("portrait") << UiBuild::Portrait << 268;
        QTest::newRow("default") << UiBuild::Default << 56;
    }
    static void autotuneButtons()
    {
        QFETCH(UiBuild, build);
        ScreenSetup setup;
        setup.build = build;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        s.onFirmwareAutoTuneStarted();
        QVERIFY(s.showPIDAutoTuneProcessPanel && !s.PIDAutoTuneIsFinished);
        QVERIFY(!s.buttonPIDAutoTuneApply.isVisible() && !s.buttonPIDAutoTuneCancel.isVisible());
        s.onFirmwarePIDAutoTuneBiasUpdated(1, 2, 3, 4);
        s.onFirmwarePIDAutoTuneBiasUpdated(1, 2, 3, 4);
        QCOMPARE(s.PIDAutoTuneCurrentCycle, 2);
        s.onFirmwareAutoTuneFinished(true, QString());
        // QTEST takes the expected value from the named column of the current row, so cancelX
        // needs no QFETCH.
        QTEST(s.buttonPIDAutoTuneCancel.getPos().x(), "cancelX");
        QVERIFY(s.buttonPIDAutoTuneApply.isVisible() && s.buttonPIDAutoTuneCancel.isVisible());
        // Ends the same panel a second time, so the Cancel button has to leave its place beside
        // Apply and move to the centre.
        s.onFirmwareAutoTuneFinished(false, QStringLiteral("PID Autotune failed! timeout"));
        QCOMPARE(s.buttonPIDAutoTuneCancel.getPos().x(),
                 s.paintWidth / 2 - s.buttonPIDAutoTuneCancel.getSize().width() / 2);
        QCOMPARE(s.PIDAutoTuneProcessMsg, QStringLiteral("PID Autotune failed! timeout"));
    }

    // Extruder counts other than 1 and 2 are ignored.
    static void extruderCount()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        s.firmExtruderCount = 1;
        QCOMPARE(fx.countRepaints([&] { s.onFirmwareExtruderCount(3); }), 0);
        QCOMPARE(s.firmExtruderCount, 1);
        QCOMPARE(fx.countRepaints([&] { s.onFirmwareExtruderCount(2); }), 1);
        // The count is already 2, so a repeated report repaints nothing.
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
        // Where the message joins the title, the detail stays empty. Where it has a line of its
        // own, the title keeps its colon and trailing space.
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
        // Set after the fixture is built, so just the layout follows it: the expected titles are
        // English in all four rows.
        globalLanguage = LanguageType(language);
        QSignalSpy close(&s, &PaintWidget::triggrtFirmwareTaskClose);
        s.showFirmwareUpdatePanel = true;
        s.firmUpdateTimer.start(80, &s);
        s.onFirmwareUpdateProgress(55);
        QCOMPARE(s.firmwareUpdateProgress, 55);
        s.onFirmwareUpdateResult(false, QStringLiteral("Verify failed"));
        // Put back before the checks, because a failing check returns at once and would leave the
        // language set for later tests.
        globalLanguage = LANG_ENGLISH;
        QTEST(s.firmUpdateResultBox.textStr, "title");
        QTEST(s.firmUpdateResultBox.detailStr, "detail");
        QVERIFY(s.firmUpdateResultBox.isVisible() && !s.showFirmwareUpdatePanel && !s.firmUpdateTimer.isActive());
        // A failed flash also moves the progress from 55 to 100.
        QCOMPARE(s.firmwareUpdateProgress, 100);
        QCOMPARE(close.size(), 1);
        s.onFirmwareUpdateResult(true, QString());
        QCOMPARE(s.firmUpdateResultBox.textStr, QStringLiteral("Firmware update successfully!"));
    }
};

using Tests = PaintWidgetInspector::Area<FirmwareTests>;

// Qt Test finds tests by slot name and pairs a slot with its _data namesake, so these names must
// match in pairs. The class sits in a .cpp file, which is why the .moc include below has to stay.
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
};

KWQ_SCREEN_TEST_MAIN(TestFirmwareEvents)
#include "tst_firmwareevents.moc"

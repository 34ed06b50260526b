// The settings panel: the list and the page of its row (scan and storage
// requests), Exit, the Machine page's values and name editor, the Other
// page's brightness and nozzle count, and what the settings pages paint
// (sub-page order, clock setter, zone pages, the error box on top).

#include "componentinspector.h"
#include "paintwidget-settings.h"
#include "screenfixture.h"
#include "cloudinspector.h"
#include "frameinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networktasktype.h"
#include "network/protocol-ui.h"
#include "network/wifiinfo.h"
#include "utility/config.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace kwqscreen;

namespace {

// Reads the saved configuration from disk again at each call, so a check through it proves that
// the value was written and not just changed in memory. Text that does not parse gives an empty
// object, where a missing key reads as 0, false or an empty string.
QJsonObject printerCfg()
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(Config::filePath())).object();
}

// Paints one frame of the screen as it stands now into a fresh recording and returns the drawn
// strings in drawing order. subPagesPaint depends on that order to tell what lies on top, so it
// must not be sorted or stripped of duplicates.
QStringList recordedTexts(ScreenFixture &fx)
{
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    return rec.textStrings();
}

} // namespace

// The bodies of the tests and their helpers, all static; the slots of TestSettingsPages at the end
// call them. QVERIFY and QCOMPARE return from the function they stand in, so a helper that uses
// them has to return void, and a failure inside it ends that helper while its caller goes on.
struct SettingsTests {
    // Shows the panel by setting its flag instead of tapping through the main screen, so the tests
    // do not depend on the button that opens it. The selected row is left alone: ethernetDhcp
    // calls this again after Exit and still finds the Ethernet page.
    static void open(PaintWidget &s)
    {
        FrameInspector frame(s);
        splashOver(s);
        frame.showSettingPanel() = true;
    }

    // The centre of row i of the settings list, on the canvas.
    static QPoint rowCentre(PaintWidget &s, int i)
    {
        SettingsInspector settings(s);
        const ListItem *item = settings.listSettings().getItem(i);
        // An item's position is relative to its list, so the list's own position is added to get a
        // canvas point. The row must exist: an index such as the -2 of an absent row cannot be
        // passed here.
        return settings.listSettings().getPos() + item->getPos() +
               QPoint(item->getSize().width() / 2, item->getSize().height() / 2);
    }

    static void listRowsAndRequests()
    {
        // Both builds run the same steps, each with a fixture of its own, because the rows and
        // buttons may stand at other places in the two layouts.
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            SettingsInspector settings(s);
            NetworkInspector network(s);
            open(s);
            QCOMPARE(settings.listSettings().getItemCount(), 4);
            QCOMPARE(settings.listSettings().getCurrentSelect(), settings.listSettingMachineIndex());
            // Without factory mode the camera row is absent. Its index of -2 equals no row number
            // and also differs from the -1 that isHit() gives below when no row is pressed.
            // factoryTestRow sees the same index become 4.
            QCOMPARE(settings.listSettingCameraIndex(), -2);
            // The spies start after open(), so they count only what the taps cause. The counts are
            // running totals: storage still at 1 after the Wi-Fi and Other taps shows that these
            // rows ask for no measure.
            QSignalSpy scans(&s, &PaintWidget::triggerWifiTask);
            QSignalSpy storage(&s, &PaintWidget::triggerCalcStorageTask);

            // Machine again: a new storage measure each time.
            fx.tap(rowCentre(s, settings.listSettingMachineIndex()));
            QCOMPARE(storage.size(), 1);
            // Wi-Fi with the radio off: selected, no scan.
            fx.tap(rowCentre(s, settings.listSettingWifiIndex()));
            QCOMPARE(settings.listSettings().getCurrentSelect(), settings.listSettingWifiIndex());
            QCOMPARE(scans.size(), 0);
            // Radio on and ready: a scan only when the row changes.
            network.wifiPowerOn() = true;
            // The scan depends on two states, the radio being on and Wi-Fi being initialized. Both
            // are set by hand, so no real adapter is involved.
            frame.isWifiInitialized() = true;
            // The row is already selected from the tap with the radio off, so this tap changes
            // nothing and must not scan. Only the detour over the Other row below turns the next
            // Wi-Fi tap into a change of row.
            fx.tap(rowCentre(s, settings.listSettingWifiIndex()));
            QCOMPARE(scans.size(), 0);
            fx.tap(rowCentre(s, settings.listSettingOtherIndex()));
            fx.tap(rowCentre(s, settings.listSettingWifiIndex()));
            QCOMPARE(scans.size(), 1);
            // The spy keeps each signal's arguments as QVariants; the first one carries the kind
            // of task.
            QCOMPARE(scans.first().at(0).value<NetworkTaskType>(), WIFI_SCAN);
            QVERIFY(network.isWifiLoading());
            QVERIFY(frame.updateTimeTimer().isActive());
            QCOMPARE(storage.size(), 1);

            // A press on one row released on another selects nothing.
            fx.press(rowCentre(s, settings.listSettingMachineIndex()));
            fx.release(rowCentre(s, settings.listSettingEthernetIndex()));
            QCOMPARE(settings.listSettings().getCurrentSelect(), settings.listSettingWifiIndex());
            // The release must also clear the pressed row; a hit left behind could be taken for
            // part of the next touch.
            QCOMPARE(settings.listSettings().isHit(), -1);

            // Exit puts the unapplied address mode back and closes.
            network.lastAutoNetworkFlag() = true;
            network.checkNetworkAuto().setChecked(false);
            // The nozzle list is opened by hand to show that Exit closes it along with the panel.
            settings.listNozzle().setVisible(true);
            fx.tapComponent(settings.buttonSettingExit());
            QVERIFY(!frame.showSettingPanel());
            QVERIFY(network.checkNetworkAuto().isChecked());
            QVERIFY(!settings.listNozzle().isVisible());
        }
    }

    static void machinePageValues()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            SystemInspector system(s);
            open(s);
            // One kilobyte below 1024 * 1024. Divided by 1024 this is 1023.999 MB, and the
            // expected text of 1023 MB shows that the fraction is cut off, not rounded up to 1024.
            // One kilobyte more, below, switches the unit and reads 1.0 GB.
            settings.storageAvailableInKBytes() = 1048575;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            QVERIFY(rec.findText(QStringLiteral("Not available")));
            QVERIFY(rec.findText(QString::fromLatin1(KWQ_UI_VERSION)));
            QVERIFY(rec.findText(QStringLiteral("1023 MB")));
            // Only the name's indicator: no update button without an update.
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/check-update")), 1);
            settings.storageAvailableInKBytes() = 1048576;
            system.updateVersionStr() = QStringLiteral("1.0.0.1");
            // Drops the first frame, so the missing "Not available" and the image count of 2 speak
            // for the second frame alone.
            rec.clear();
            fx.record(rec);
            QVERIFY(rec.findText(QStringLiteral("1.0 GB")));
            QVERIFY(rec.findText(QStringLiteral("1.0.0.1")));
            QVERIFY(!rec.findText(QStringLiteral("Not available")));
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/check-update")), 2);

            // The update button opens the release note only when one is known.
            fx.tapComponent(settings.buttonCheckUpdate());
            QVERIFY(settings.showReleaseNotePanel());
            fx.tapComponent(settings.buttonReleaseNoteClose());
            QVERIFY(!settings.showReleaseNotePanel());
            system.updateVersionStr().clear();
            fx.tapComponent(settings.buttonCheckUpdate());
            QVERIFY(!settings.showReleaseNotePanel());
            // The restart button only opens the question; the test stops there and confirms
            // nothing.
            fx.tapComponent(settings.buttonSettingRestart());
            QVERIFY(settings.showRestartPanel());
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("Do you want to restart printer?")));
        }
    }

    // Type a key of the name board by its text.
    static void typeKey(ScreenFixture &fx, PaintWidget &s, int key)
    {
        SettingsInspector settings(s);
        // A null point, which is (0, 0), stands for a key not found yet; it also ends the outer
        // loop once the inner one has set it.
        QPoint at;
        // Walks the canvas in steps of 4 pixels and takes the first point where the board itself
        // reports the wanted key. The test thus needs no key geometry, but a key narrower or lower
        // than 4 pixels could fall between the points.
        for (int y = 0; y < fx.canvasSize().height() && at.isNull(); y += 4) {
            for (int x = 0; x < fx.canvasSize().width(); x += 4) {
                int hit = 0;
                if (settings.nameBoard().hitTest(QPoint(x, y), hit) && hit == key) {
                    at = QPoint(x, y);
                    break;
                }
            }
        }
        // A failure here leaves only typeKey. The test is marked as failed, yet the loop that
        // called it goes on with its next key.
        QVERIFY2(!at.isNull(), qPrintable(QStringLiteral("key %1 not found").arg(key)));
        // The key is pressed by a real tap at that point, so the touch goes the same way as a
        // user's and not straight into the text field.
        fx.tap(at);
    }

    static void machineNameEditor()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        open(s);
        // Set in memory before the editor opens, because opening loads the field from this value.
        // Its five letters are what the loops of five deletes below remove.
        globalCfg.printerName = QStringLiteral("Bench");
        fx.tapComponent(settings.buttonMachineName());
        QVERIFY(settings.showMachineNamePanel());
        QCOMPARE(settings.machineNameEdit().getText(), QStringLiteral("Bench"));
        QVERIFY(settings.nameBoard().isVisible());
        // The id of the delete key is counted from the number of normal keys, so it follows the
        // board's layout instead of being a fixed number.
        const int deleteKey = settings.nameBoard().getNormalButtonsNum() + 1;
        for (int i = 0; i < 5; ++i)
            typeKey(fx, s, deleteKey);
        QCOMPARE(settings.machineNameEdit().getText(), QString());
        // An empty OK keeps the name.
        fx.tapComponent(settings.buttonChangeNameOK());
        QVERIFY(!settings.showMachineNamePanel());
        QCOMPARE(globalCfg.printerName, QStringLiteral("Bench"));

        // The empty OK has closed the editor with the name kept, so reopening it loads "Bench"
        // again and five more deletes are needed before typing.
        fx.tapComponent(settings.buttonMachineName());
        for (int i = 0; i < 5; ++i)
            typeKey(fx, s, deleteKey);
        // The text of key 1 is read from the board, so the expected names below hold for whatever
        // character the layout puts there.
        const QString key = settings.nameBoard().getKey(1);
        // One press more than the field takes: fifteen presses leave fourteen characters and the
        // error flag set. One delete brings the text down to thirteen, the flag goes out, and OK
        // accepts the name.
        for (int i = 0; i < 15; ++i)
            typeKey(fx, s, 1);
        QCOMPARE(settings.machineNameEdit().getText(), key.repeated(14));
        QVERIFY(ComponentInspector::errorFlag(settings.machineNameEdit()));
        typeKey(fx, s, deleteKey);
        QVERIFY(!ComponentInspector::errorFlag(settings.machineNameEdit()));
        QCOMPARE(settings.machineNameEdit().getText().size(), 13);
        fx.tapComponent(settings.buttonChangeNameOK());
        // An accepted name has to arrive in three places: the configuration in memory, the saved
        // file and the caption of the button on the Machine page.
        QCOMPARE(globalCfg.printerName, key.repeated(13));
        QCOMPARE(printerCfg().value(QStringLiteral("printer_name")).toString(), key.repeated(13));
        QCOMPARE(settings.buttonMachineName().getText(), key.repeated(13));
        QVERIFY(!settings.nameBoard().isVisible());

        // Cancel drops what was typed.
        fx.tapComponent(settings.buttonMachineName());
        typeKey(fx, s, deleteKey);
        fx.tapComponent(settings.buttonChangeNameCancel());
        QCOMPARE(globalCfg.printerName, key.repeated(13));
        // Cancel also empties the field. The next opening fills it from the configured name, so
        // nothing typed before can return.
        QCOMPARE(settings.machineNameEdit().getText(), QString());
    }

    static void brightnessBounds()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        NetworkInspector network(s);
        open(s);
        settings.listSettings().setSelected(settings.listSettingOtherIndex());
        // The backlight file starts with 1, a value that neither later check expects, so reading 0
        // or 5 afterwards proves a write.
        kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "1\n");
        // The level is held both by the screen and by the configuration; both start at 5, so one
        // step up reaches the upper bound of 6.
        network.screenBrightness() = 5;
        globalCfg.screenBrightness = 5;
        fx.tapComponent(settings.buttonBrightnessPos());
        QCOMPARE(network.screenBrightness(), 6);
        QCOMPARE(printerCfg().value(QStringLiteral("screen_brightness")).toInt(), 6);
        // The value written to the backlight runs against the level and equals 6 minus it: level 6
        // writes 0, and level 1, at the end of this test, writes 5.
        QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("0"));
        // At the top: nothing changes and nothing is written.
        QFile::remove(Config::filePath());
        fx.tapComponent(settings.buttonBrightnessPos());
        QCOMPARE(network.screenBrightness(), 6);
        QVERIFY(!QFile::exists(Config::filePath()));
        // The lower bound is 0. A step down from there saves nothing either, as the file deleted
        // above is still absent, and the step up that follows reaches level 1.
        network.screenBrightness() = 0;
        fx.tapComponent(settings.buttonBrightnessNeg());
        QCOMPARE(network.screenBrightness(), 0);
        QVERIFY(!QFile::exists(Config::filePath()));
        fx.tapComponent(settings.buttonBrightnessPos());
        QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("5"));
    }

    static void nozzleCountNote()
    {
        struct Case {
            UiBuild build;
            const char *language;
            // Whether the note is divided into a main text and a detail text. It takes both the
            // build and the language to decide: French is divided in the Default build but not in
            // Portrait, and English is not divided even in Default.
            bool split;
        };
        const Case cases[] = {{UiBuild::Portrait, "fr", false}, {UiBuild::Default, "fr", true},
                              {UiBuild::Default, "en", false}, {UiBuild::Default, "es", true}};
        for (const Case &c : cases) {
            ScreenFixture fx(c.build, QString::fromLatin1(c.language));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            open(s);
            settings.listSettings().setSelected(settings.listSettingOtherIndex());
            fx.tapComponent(settings.buttonNozzle());
            QVERIFY(settings.listNozzle().isVisible());
            const ListItem *one = settings.listNozzle().getItem(0);
            // Item positions are relative to the list, so both positions are added; 20 pixels
            // further in lies inside the first entry. Entry 0 stands for one nozzle, so the count
            // is the index plus one.
            fx.tap(settings.listNozzle().getPos() + one->getPos() + QPoint(20, 20));
            QCOMPARE(globalCfg.extruderCount, 1);
            QCOMPARE(printerCfg().value(QStringLiteral("extruder_count")).toInt(), 1);
            QVERIFY(!settings.listNozzle().isVisible());
            QVERIFY(settings.listInfoBox().isVisible());
            // The detail text must be empty exactly when the note is not divided; comparing the
            // two booleans covers both directions in one check.
            QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()).isEmpty(), !c.split);
        }
    }

    static void dateTimeRefusedWhilePrinting()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SystemInspector system(s);
        // A client's print runs as the link reports it.
        QVERIFY(runningPrint(s));
        open(s);
        settings.listSettings().setSelected(settings.listSettingOtherIndex());
        fx.tapComponent(settings.buttonDateTime());
        QVERIFY(!settings.showDateTimePanel());
        QVERIFY(system.messageBox().isVisible());
        // Hidden by hand so that the second tap on the date button meets the page and not the
        // message about the running print.
        system.messageBox().setVisible(false);
        // Ends the print through the handler for a completed stop. The same tap that was refused
        // before must now open the panel, which shows that the print was the reason for the
        // refusal.
        s.onPrintStopCompleted(0, 0, 0, 0, 0, 0, 0);
        fx.tapComponent(settings.buttonDateTime());
        QVERIFY(settings.showDateTimePanel());
    }

    static void clockSteps()
    {
        struct Case {
            QDateTime from;
            // Index into the ten date buttons: 0 to 4 add a year, month, day, hour or minute, 5 to
            // 9 take one away in the same order. So 1 is plus one month, 5 minus one year and 9
            // minus one minute.
            int button; // plus year, month, day, hour, minute, then minus
            QDateTime to;
        };
        // Steps by month or year keep the day if it exists and otherwise take the last day of the
        // month: 31 January plus a month gives 29 February in 2024 and 28 February in 2023. Hour
        // and minute steps carry over into the date: 23:30 on 31 December plus an hour is 00:30 on
        // 1 January of the next year.
        const Case cases[] = {
            {QDateTime(QDate(2024, 1, 31), QTime(10, 0)), 1, QDateTime(QDate(2024, 2, 29), QTime(10, 0))},
            {QDateTime(QDate(2023, 1, 31), QTime(10, 0)), 1, QDateTime(QDate(2023, 2, 28), QTime(10, 0))},
            {QDateTime(QDate(2024, 2, 29), QTime(10, 0)), 5, QDateTime(QDate(2023, 2, 28), QTime(10, 0))},
            {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 9, QDateTime(QDate(2024, 2, 29), QTime(23, 59))},
            {QDateTime(QDate(2024, 12, 31), QTime(23, 30)), 3, QDateTime(QDate(2025, 1, 1), QTime(0, 30))},
        };
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        open(s);
        settings.showTimePanel() = true;
        for (const Case &c : cases) {
            // Every case sets its own start time, so no result depends on the case before it.
            settings.tempChangeTime() = c.from;
            fx.tapComponent(*settings.buttonDateList()[c.button]);
            QCOMPARE(settings.tempChangeTime(), c.to);
        }
    }

    static void clockSetByArgumentList()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            open(s);
            settings.showDateTimePanel() = true;
            // The seconds have no button in the setter. The 7 has to survive the edit and appear
            // in the command as 23:59:07.
            settings.currentReadyTime() = QDateTime(QDate(2024, 2, 28), QTime(23, 59, 7));
            fx.tapComponent(settings.buttonTimeSetting());
            QVERIFY(settings.showTimePanel());
            QVERIFY(!settings.showDateTimePanel());
            fx.tapComponent(*settings.buttonDateList()[2]); // plus one day
            // Back drops the edit and runs nothing.
            fx.tapComponent(settings.buttonTimeBack());
            QVERIFY(settings.showDateTimePanel());
            QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)).isEmpty());
            QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).isEmpty());

            // Reopened, the setter starts from 28 February again, so one press of plus one day
            // gives the 29th of the leap year. Had Back kept the first press, the command would
            // carry 1 March.
            fx.tapComponent(settings.buttonTimeSetting());
            fx.tapComponent(*settings.buttonDateList()[2]);
            fx.tapComponent(settings.buttonDateOK());
            QVERIFY(settings.showDateTimePanel());
            QVERIFY(!settings.showTimePanel());
            // Date and time form one argument with a space inside. Comparing whole argument lists
            // shows that the program gets exactly two arguments and that no command line is split
            // at spaces.
            const QList<QStringList> dateCalls{{QStringLiteral("-s"), QStringLiteral("20240229 23:59:07")}};
            // With -w hwclock copies the system time into the hardware clock, so the new time
            // outlasts a restart.
            const QList<QStringList> clockCalls{{QStringLiteral("-w")}};
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)), dateCalls);
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)), clockCalls);
            // The call logs are emptied so that the checks for no calls after Back start from
            // nothing in the next build's round.
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_DATE));
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));
        }
    }

    // A zone table of seven zones; the files of all but the last are
    // Debian's, copied into the application directory.
    static ScreenSetup zoneSetup(UiBuild build)
    {
        ScreenSetup setup;
        setup.build = build;
        // The lines have the form of the system's zone.tab: country code, coordinates and zone
        // name, separated by tabs. The tabs must stay tabs, and the count of seven is checked by
        // zonePickLinksLocalTime.
        setup.zoneTab = "FR\t+4852+00220\tEurope/Paris\n"
                        "DE\t+5230+01322\tEurope/Berlin\n"
                        "ES\t+4024-00341\tEurope/Madrid\n"
                        "IT\t+4154+01229\tEurope/Rome\n"
                        "NO\t+5955+01045\tEurope/Oslo\n"
                        "AT\t+4813+01620\tEurope/Vienna\n"
                        "XX\t+0000+00000\tEurope/Nowhere\n";
        return setup;
    }
    // The path where the application looks for a zone's file. Zone names contain a slash, so the
    // region becomes a folder below zoneinfo.
    static QString zoneFileOf(const QString &zone)
    {
        return applicationPath + QStringLiteral("/resources/zoneinfo/") + zone;
    }
    // Needs the system's own zone files under /usr/share/zoneinfo. The callers build their fixture
    // first and copy afterwards. Europe/Nowhere is left out here, and both zoneNamesChecked and
    // zoneRefusals depend on its file being absent.
    static void copyZones()
    {
        for (const char *zone : {"Europe/Paris", "Europe/Berlin", "Europe/Madrid", "Europe/Rome", "Europe/Oslo",
                                 "Europe/Vienna"}) {
            const QString name = QString::fromLatin1(zone);
            QFile debian(QStringLiteral("/usr/share/zoneinfo/") + name);
            QVERIFY(debian.open(QIODevice::ReadOnly));
            // Creates the region's folder first, since writing a file does not create the folders
            // above it.
            QVERIFY(QDir().mkpath(QFileInfo(zoneFileOf(name)).absolutePath()));
            QVERIFY(kwqtest::writeHostFile(zoneFileOf(name), debian.readAll()));
        }
    }

    static void zoneNamesChecked()
    {
        ScreenFixture fx(zoneSetup(UiBuild::Default));
        PaintWidget &s = fx.screen();
        copyZones();
        // A name is usable only if it stands in the table and has its file. Europe/../Europe/Paris
        // shows that the name itself counts: as a path it would lead to the existing file of
        // Paris, but it is no entry of the table. The same holds for Paris with a space or further
        // text behind it.
        const struct {
            const char *name;
            bool usable;
        } cases[] = {
            {"Europe/Paris", true},        {"Europe/Nowhere", false},     // in the table, no file
            {"Asia/Tokyo", false},         // a file elsewhere, not in the table
            {"../../etc/shadow", false},   {"Europe/../Europe/Paris", false},
            {"/etc/passwd", false},        {"Europe/Paris;reboot", false},
            {"Europe/Paris ", false},      {"", false},
        };
        // An empty path means the name was refused. The check passes when exactly one of the two
        // is true: an empty path or a name marked usable.
        for (const auto &c : cases)
            QVERIFY2(SettingsInspector::zoneFile(s, QString::fromLatin1(c.name)).isEmpty() != c.usable, c.name);
    }

    static void zonePickLinksLocalTime()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(zoneSetup(build));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            copyZones();
            open(s);
            settings.showDateTimePanel() = true;
            // Without a configured zone the chooser opens with no results. The search for an empty
            // text below then fills it with the whole table.
            globalCfg.timeZoneTZ.clear();
            fx.tapComponent(settings.buttonTimeZoneSetting());
            QVERIFY(settings.showTimeZonePanel());
            QVERIFY(settings.timeZoneSearchResult().empty());
            settings.zoneFilter().find(QString(), settings.timeZoneSearchResult());
            QCOMPARE(int(settings.timeZoneSearchResult().size()), 7);
            // With the keyboard hidden none of its keys can take the taps meant for the pager and
            // the result rows.
            settings.timeZoneKeyboard().setVisible(false);
            const int perPage = s.pageSizes().timeZoneRows;
            fx.paint();
            // Only a layout with fewer than seven rows has a second page. Portrait shows four
            // rows, so Next is tested there; the Default build fits all seven zones on its page of
            // ten.
            if (perPage < 7) {
                fx.tapComponent(settings.buttonTimeZoneSearchNext());
                QCOMPARE(settings.timeZoneSearchPageIndex(), 1);
                // Painted again after the page change, because painting brings the row items up to
                // date with the page before one of them is tapped.
                fx.paint();
            }
            // The result on the first row of the current page: index 1 * 4 = 4 in Portrait, 0 in
            // Default. It is copied, not referenced, because the result list is replaced when the
            // chooser opens again further down.
            const TimeZoneItem picked = settings.timeZoneSearchResult()[size_t(settings.timeZoneSearchPageIndex() * perPage)];
            // The row items belong to positions on the page, not to results, so item 0 is the
            // first row whatever page is shown.
            fx.tapComponent(settings.timeZoneSearchItems()[0]);
            QVERIFY(!settings.showTimeZonePanel());
            QVERIFY(settings.showDateTimePanel());
            const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
            // Picking a zone makes the local time file a symbolic link to the zone's file; the
            // link's target is compared, so a copy of the file would not pass.
            QCOMPARE(QFileInfo(localtime).symLinkTarget(), zoneFileOf(picked.rawStr));
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).size(), 1);
            QCOMPARE(printerCfg().value(QStringLiteral("timezone")).toString(), picked.rawStr);
            QCOMPARE(globalCfg.timeZoneTZ, picked.rawStr);
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));

            // Reopened, the configured zone is the one result.
            fx.tapComponent(settings.buttonTimeZoneSetting());
            QCOMPARE(int(settings.timeZoneSearchResult().size()), 1);
            QCOMPARE(settings.timeZoneSearchResult().front().rawStr, picked.rawStr);
            fx.tapComponent(settings.buttonTimeZoneBack());
            // Removes the link itself, not the zone file it points to, so the next build starts
            // without a local time link.
            QFile::remove(localtime);
        }
    }

    static void zoneRefusals()
    {
        ScreenFixture fx(zoneSetup(UiBuild::Default));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SystemInspector system(s);
        copyZones();
        open(s);
        const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
        // A configured zone that leaves the zone folder opens an empty chooser.
        globalCfg.timeZoneTZ = QStringLiteral("../../etc/shadow");
        settings.showDateTimePanel() = true;
        fx.tapComponent(settings.buttonTimeZoneSetting());
        QVERIFY(settings.timeZoneSearchResult().empty());
        QCOMPARE(settings.timeZoneEdit().getText(), QString());
        // A zone of the table without its file: the message, nothing changed.
        settings.zoneFilter().find(QStringLiteral("Nowhere"), settings.timeZoneSearchResult());
        QCOMPARE(int(settings.timeZoneSearchResult().size()), 1);
        settings.timeZoneKeyboard().setVisible(false);
        fx.paint();
        fx.tapComponent(settings.timeZoneSearchItems()[0]);
        QVERIFY(settings.showTimeZonePanel());
        QVERIFY(system.messageBox().isVisible());
        QVERIFY(!QFileInfo(localtime).isSymLink());
        QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).isEmpty());
        // The configured zone keeps its earlier value; a failed pick must not replace it, not even
        // when that value is itself unusable.
        QCOMPARE(globalCfg.timeZoneTZ, QStringLiteral("../../etc/shadow"));
    }

    static void otherPageValues()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            SystemInspector system(s);
            open(s);
            settings.listSettings().setSelected(settings.listSettingOtherIndex());
            // More decimals than the page shows: 12.3456 must appear as 12.35, rounded to two
            // places and not cut to 12.34.
            system.realTimeBatteryValue() = 12.3456f;
            const QStringList texts = recordedTexts(fx);
            QVERIFY(texts.contains(QStringLiteral("12.35 v")));
            QVERIFY(texts.contains(QStringLiteral("English")));
            QVERIFY(texts.contains(QStringLiteral("2"))); // the nozzle count configured

            // The nozzle row's entry arrow is placed at the row's top; its
            // ink stands in the middle of the row, as the language row's does.
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            const ImageItem *arrow = rec.findImage(QStringLiteral(":/cn/setting/setting-item-entry"));
            const TextItem *caption = rec.findText(QStringLiteral("Number of Nozzles"));
            // Both items are needed below, so a missing one ends the test before its pointer is
            // used.
            QVERIFY(arrow && caption);
            const QImage picture(arrow->name);
            // The picture must be drawn at its natural size. Otherwise its pixel rows could not be
            // added to the target's top without scaling.
            QCOMPARE(picture.size(), arrow->size);
            // First and last pixel row that holds anything not fully transparent; -1 means no ink
            // has been seen yet.
            int top = -1, bottom = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) > 0) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
            QVERIFY(top >= 0);
            // The + 1 takes in the full height of the last row: ink in rows 10 to 19 covers 10 to
            // 20 and has its middle at 15.
            const qreal inkCentre = arrow->target.top() + (top + bottom + 1) / 2.0;
            // The top of the nozzle row in each build plus 33 down to its middle: 258 + 33 = 291
            // in Portrait and 351 + 33 = 384 in Default. These numbers have to follow the layout
            // if the row moves. This local name hides the helper function rowCentre.
            const qreal rowCentre = (build == UiBuild::Portrait ? 258 : 351) + 33;
            QVERIFY2(qAbs(inkCentre - rowCentre) <= 3,
                     qPrintable(QStringLiteral("arrow at %1, row centre %2").arg(inkCentre).arg(rowCentre)));
            QVERIFY(caption->rect.top() < inkCentre && inkCentre < caption->rect.bottom());
        }
    }

    static void cloudLogin()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        CloudInspector cloud(s);
        open(s);
        cloud.showSettingCloudPanel() = true;
        QSignalSpy sent(&s, &PaintWidget::signalBroadcastMachineBindRequest);
        // Both empty: the user name's message first; nothing is sent.
        fx.tapComponent(cloud.buttonCloudLoginOK());
        QVERIFY(cloud.showCloudLoginPassInputErrorPanel());
        QCOMPARE(cloud.cloudLoginPassErrorStr(), QStringLiteral("Username is too short"));
        fx.tapComponent(cloud.buttonCloudLoginPassInputErrorClose());
        QVERIFY(!cloud.showCloudLoginPassInputErrorPanel());
        // Now only the password is missing, so the second message has to come up. The two tries
        // show the order of the checks: user name first, then password.
        cloud.editCloudLoginUserName().setText(QStringLiteral("maker"));
        fx.tapComponent(cloud.buttonCloudLoginOK());
        QCOMPARE(cloud.cloudLoginPassErrorStr(), QStringLiteral("Password is too short"));
        fx.tapComponent(cloud.buttonCloudLoginPassInputErrorClose());
        // Neither refused try may have sent a request, so the count of 1 after the next tap
        // belongs to the valid login alone.
        QCOMPARE(sent.size(), 0);

        // The password holds a space, which has to reach the command unchanged.
        cloud.editCloudLoginPassword().setText(QStringLiteral("s3cret pass"));
        fx.tapComponent(cloud.buttonCloudLoginOK());
        QCOMPARE(sent.size(), 1);
        const MachineBindCommand command = sent.first().at(0).value<MachineBindCommand>();
        QCOMPARE(command.bindType, qint32(BIND_COMMAND_LOGIN));
        QCOMPARE(command.userName, QStringLiteral("maker"));
        QCOMPARE(command.password, QStringLiteral("s3cret pass"));
        // A request made on this screen carries the descriptor -1.
        QCOMPARE(command.descriptor, qint64(-1));
        QVERIFY(!cloud.showSettingCloudPanel());
        QVERIFY(cloud.showCloudBindLoadingPanel());
        QVERIFY(cloud.cloudBindTimer().isActive());

        // The answer to this screen's login shows its box.
        MachineBindInfo info;
        info.resultType = BIND_RESULT_REG_FAILED_NAMEPASS_INVALID;
        s.on_request_machinebindinfo(info, true);
        QVERIFY(!cloud.showCloudBindLoadingPanel());
        QVERIFY(cloud.cloudBindMessageBox().isVisible());
        // Hidden by hand, since otherwise the later check for no box would find this one still
        // open.
        cloud.cloudBindMessageBox().setVisible(false);

        // A result nobody here asked for changes the state and shows no box:
        // the next tap reaches the settings list.
        cloud.isCloudBinded() = true;
        s.on_request_machinebindinfo(info, true);
        QVERIFY(!cloud.isCloudBinded());
        QVERIFY(!cloud.cloudBindMessageBox().isVisible());
        fx.tap(rowCentre(s, settings.listSettingOtherIndex()));
        QCOMPARE(settings.listSettings().getCurrentSelect(), settings.listSettingOtherIndex());
    }

    // The touch spot of a check box has a position and size of its own, apart from the whole
    // component, so the tap is aimed at the spot and not at the component's middle.
    static QPoint spotCentre(const CheckBox &box)
    {
        return ComponentInspector::spotPos(box) + QPoint(ComponentInspector::spotSize(box).width() / 2, ComponentInspector::spotSize(box).height() / 2);
    }
    static QPoint fieldCentre(const TextEdit &field)
    {
        return field.getPos() + QPoint(field.getSize().width() / 2, field.getSize().height() / 2);
    }

    static void ethernetDhcp()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenSetup setup;
            setup.build = build;
            ScreenFixture fx(setup);
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            SettingsInspector settings(s);
            NetworkInspector network(s);
            open(s);
            frame.isEthernetInitialized() = true;
            // Selected in code and not by a tap, so the choice of the row itself is no part of
            // what this test checks.
            settings.listSettings().setSelected(settings.listSettingEthernetIndex());
            QVERIFY(network.checkNetworkAuto().isChecked()); // the default configuration
            // Counts network jobs from here on. The total of 1 further down therefore also covers
            // the two times the box is switched off, which must start none.
            QSignalSpy jobs(&s, &PaintWidget::triggerNetworkTask);
            // Off: nothing starts; Exit shows the mode applied, automatic.
            fx.tap(spotCentre(network.checkNetworkAuto()));
            QVERIFY(!network.checkNetworkAuto().isChecked());
            QCOMPARE(jobs.size(), 0);
            fx.tapComponent(settings.buttonSettingExit());
            QVERIFY(network.checkNetworkAuto().isChecked());
            open(s);
            fx.tap(spotCentre(network.checkNetworkAuto()));
            // On again: the automatic job at once, saved.
            globalCfg.isAutoDHCP = false;
            fx.tap(spotCentre(network.checkNetworkAuto()));
            QVERIFY(network.checkNetworkAuto().isChecked());
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs.first().at(0).value<NetworkTaskType>(), AUTO_LOCAL_NETWORK);
            QVERIFY(globalCfg.isAutoDHCP);
            QCOMPARE(printerCfg().value(QStringLiteral("auto_dhcp")).toBool(), true);
            QVERIFY(frame.showLoadingPanel());
            QVERIFY(network.lastAutoNetworkFlag());
            // With DHCP on, the fields take no touch.
            fx.tap(fieldCentre(network.editNetworkIP()));
            QVERIFY(!network.showEtherernetPanel());
        }
    }

    static void ethernetManual()
    {
        struct Case {
            // The texts put into the four address fields of the page, in the order in which they
            // are checked.
            const char *ip, *mask, *gate, *dns;
            const char *message; // empty: applied
        };
        // The valid case must stay last. Each refused case expects that no job has started yet,
        // and the accepted one opens the wait panel, which takes the taps that follow. An empty
        // router is refused but an empty DNS server is not, and the leading zeros of the last case
        // are dropped as decimal digits, so 010 becomes 10.
        const Case cases[] = {
            {"192.168.1.256", "255.255.255.0", "192.168.1.1", "", "Invalid IP Address"},
            {"192.168.1", "255.255.255.0", "192.168.1.1", "", "Invalid IP Address"},
            {"192.168.1.10", "255.255.0", "192.168.1.1", "", "Invalid Subnet Mask"},
            {"192.168.1.10", "255.255.255.0", "", "", "Invalid Router"},
            {"192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8", "Invalid DNS Address"},
            {"192.168.001.010", "255.255.255.000", "192.168.1.1", "", ""},
        };
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        SystemInspector system(s);
        open(s);
        frame.isEthernetInitialized() = true;
        settings.listSettings().setSelected(settings.listSettingEthernetIndex());
        fx.tap(spotCentre(network.checkNetworkAuto()));
        QVERIFY(!network.checkNetworkAuto().isChecked());
        QSignalSpy jobs(&s, &PaintWidget::triggerNetworkTask);
        for (const Case &c : cases) {
            network.editNetworkIP().setText(QLatin1String(c.ip));
            network.editNetworkMask().setText(QLatin1String(c.mask));
            network.editNetworkGate().setText(QLatin1String(c.gate));
            network.editNetworkDNS().setText(QLatin1String(c.dns));
            // Clears the message of the case before, so a visible box can only come from the tap
            // that follows.
            system.messageBox().setVisible(false);
            fx.tapComponent(network.buttonSetNetorkManualOK());
            if (*c.message) {
                QVERIFY2(system.messageBox().isVisible(), c.ip);
                QCOMPARE(ComponentInspector::textStr(system.messageBox()), QLatin1String(c.message));
                QCOMPARE(jobs.size(), 0);
            }
        }
        QCOMPARE(jobs.size(), 1);
        // The arguments after the task are the address at 1, the mask at 2 and the DNS server at
        // 4, already without their leading zeros.
        const QList<QVariant> job = jobs.first();
        QCOMPARE(job.at(0).value<NetworkTaskType>(), MANUAL_LOCAL_NETWORK);
        QCOMPARE(job.at(1).toString(), QStringLiteral("192.168.1.10"));
        QCOMPARE(job.at(2).toString(), QStringLiteral("255.255.255.0"));
        QCOMPARE(job.at(4).toString(), QString()); // an empty DNS server
        const QJsonObject cfg = printerCfg();
        QCOMPARE(cfg.value(QStringLiteral("auto_dhcp")).toBool(), false);
        QCOMPARE(cfg.value(QStringLiteral("ethernet_ip")).toString(), QStringLiteral("192.168.1.10"));
        QVERIFY(!network.lastAutoNetworkFlag());

        // The wait panel is drawn on top and takes the next tap: Cancel
        // abandons the job.
        QVERIFY(frame.showLoadingPanel());
        QVERIFY(recordedTexts(fx).contains(QStringLiteral("Connecting to Ethernet...")));
        QSignalSpy abandoned(&s, &PaintWidget::closeNetworkTask);
        // The OK button still lies below the wait panel. Tapping its place again must not start a
        // second job.
        fx.tapComponent(network.buttonSetNetorkManualOK());
        QCOMPARE(jobs.size(), 1);
        fx.tapComponent(network.buttonCloseNetworkPanel());
        QCOMPARE(abandoned.size(), 1);
        QVERIFY(!frame.showLoadingPanel());
        // The wait timer must stop with the panel, or it could run out later for a job that was
        // given up.
        QVERIFY(!frame.waitTimer().isActive());
    }

    static void ethernetEditor()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        SystemInspector system(s);
        open(s);
        frame.isEthernetInitialized() = true;
        settings.listSettings().setSelected(settings.listSettingEthernetIndex());
        // With DHCP on the fields take no touch, so the box is cleared first. Setting it in code
        // starts no job and needs no tap on the spot.
        network.checkNetworkAuto().setChecked(false);
        fx.paint();
        fx.tap(fieldCentre(network.editNetworkGate()));
        QVERIFY(network.showEtherernetPanel());
        // One editor serves all the address fields. The focus tells which field it was opened for,
        // and with it which check applies and where the accepted text goes.
        QVERIFY(network.editNetworkGate().isFocused());
        QVERIFY(network.numBoard().isVisible());
        network.paramEthernetEdit().setText(QStringLiteral("10.0.0.256"));
        fx.tapComponent(network.buttonChangeEthernetOK());
        QVERIFY(network.showEtherernetPanel());
        // The editor's message ends with an exclamation mark, while the page's own OK button,
        // tested in ethernetManual, reports "Invalid Router" without one. They are separate texts
        // and both are compared exactly.
        QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("Invalid Router!"));
        // The refused entry leaves the editor open behind the message, so once the box is hidden
        // the text can be corrected and confirmed without tapping the field again.
        system.messageBox().setVisible(false);
        network.paramEthernetEdit().setText(QStringLiteral("10.0.0.1"));
        fx.tapComponent(network.buttonChangeEthernetOK());
        QVERIFY(!network.showEtherernetPanel());
        QCOMPARE(network.editNetworkGate().getText(), QStringLiteral("10.0.0.1"));
        // An empty DNS server is accepted without a message.
        fx.tap(fieldCentre(network.editNetworkDNS()));
        network.paramEthernetEdit().setText(QString());
        fx.tapComponent(network.buttonChangeEthernetOK());
        QVERIFY(!network.showEtherernetPanel());
        QVERIFY(!system.messageBox().isVisible());
        QCOMPARE(network.editNetworkDNS().getText(), QString());
    }

    static void subPagesPaint()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            NetworkInspector network(s);
            open(s);
            // Two flags: the earlier one in the order wins.
            settings.showAboutPanel() = true;
            settings.showTimePanel() = true;
            // The five parts all differ, so each text found belongs to one part. Month, day, hour
            // and minute have one digit and must be drawn with a leading zero.
            settings.tempChangeTime() = QDateTime(QDate(2018, 3, 5), QTime(7, 4));
            QVERIFY(!recordedTexts(fx).contains(QStringLiteral("2018")));
            settings.showAboutPanel() = false;
            const QStringList setter = recordedTexts(fx);
            for (const char *value : {"2018", "03", "05", "07", "04"})
                QVERIFY2(setter.contains(QLatin1String(value)), value);
            settings.showTimePanel() = false;

            // Nine zones: three pages of four, or one of ten.
            settings.showTimeZonePanel() = true;
            // The results are filled in directly, so this test needs no zone table and no search.
            settings.timeZoneSearchResult().clear();
            for (int i = 0; i < 9; ++i)
                settings.timeZoneSearchResult().push_back({QStringLiteral("Zone%1").arg(i), QStringLiteral("Region"), {}});
            const bool portrait = build == UiBuild::Portrait;
            QStringList zones = recordedTexts(fx);
            // The number of pages is rounded up: nine zones at four to a page make 3 pages, at ten
            // to a page just 1.
            QVERIFY(zones.contains(portrait ? QStringLiteral("1 / 3") : QStringLiteral("1 / 1")));
            QCOMPARE(zones.filter(QStringLiteral(", Region")).size(), portrait ? 4 : 9);
            if (portrait) {
                // The page index counts from 0, so 2 is the last page. It starts at zone 2 * 4 =
                // 8, which leaves one filled row and the second row item hidden.
                settings.timeZoneSearchPageIndex() = 2;
                zones = recordedTexts(fx);
                QVERIFY(zones.contains(QStringLiteral("3 / 3")));
                QCOMPARE(zones.filter(QStringLiteral(", Region")), QStringList{QStringLiteral("Zone8, Region")});
                QVERIFY(!settings.timeZoneSearchItems()[1].isVisible());
            }
            settings.showTimeZonePanel() = false;

            // The Wi-Fi error box over the name panel is drawn last.
            settings.showMachineNamePanel() = true;
            network.showWifiConnectErrorPanel() = true;
            network.wifiErrorStr() = QStringLiteral("Could not join");
            const QStringList both = recordedTexts(fx);
            // The drawn texts come in painting order, so the first error text behind the last
            // "Machine Name" means the box lies on top. An error text that is not drawn gives -1
            // and fails the check.
            QVERIFY(both.indexOf(QStringLiteral("Could not join")) > both.lastIndexOf(QStringLiteral("Machine Name")));
        }
    }

    // Factory mode: a fifth row, "Factory Test", whose page shows the six
    // test buttons in the content rectangle and runs each test.
    static void factoryTestRow()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            struct Case {
                // Index into the six factory buttons, in the order of the captions checked below.
                int button;
                // Tells from the screen's state whether the button's test has started. It takes
                // the screen as a parameter because each case builds a new one.
                std::function<bool(PaintWidget &)> ran;
            };
            const Case cases[] = {
                {0, [](PaintWidget &s) { return SystemInspector(s).showScreenColorTestPanel() && SystemInspector(s).screenColorTestStep() == 0; }},
                {1, [](PaintWidget &s) { return SystemInspector(s).showScreenTouchTestPanel() && !SystemInspector(s).buttonTouchTestList().first().isChecked(); }},
                {2, [](PaintWidget &s) { return SettingsInspector(s).listSettings().getCurrentSelect() == SettingsInspector(s).listSettingWifiIndex(); }},
                {3, [](PaintWidget &s) { return SettingsInspector(s).listSettings().getCurrentSelect() == SettingsInspector(s).listSettingEthernetIndex(); }},
                {4, [](PaintWidget &s) { return !FrameInspector(s).showSettingPanel() && FrameInspector(s).currentTab() == 3 && PrintInspector(s).currentFolderView() == 3; }},
                {5, [](PaintWidget &s) { return !FrameInspector(s).showSettingPanel() && FrameInspector(s).currentTab() == 3 && PrintInspector(s).currentFolderView() == 2; }},
            };
            // A fresh screen for each button, since a started test changes the selected row, the
            // tab or the open panel and would spoil the next case.
            for (const Case &c : cases) {
                ScreenSetup setup;
                setup.build = build;
                setup.factoryMode = true;
                ScreenFixture fx(setup);
                PaintWidget &s = fx.screen();
                FrameInspector frame(s);
                SettingsInspector settings(s);
                NetworkInspector network(s);
                SystemInspector system(s);
                open(s);
                QCOMPARE(settings.listSettings().getItemCount(), 5);
                // In factory mode the camera index is 4, the place of the fifth row.
                QCOMPARE(settings.listSettingCameraIndex(), 4);
                QCOMPARE(settings.listSettings().getItem(4)->getText(), QStringLiteral("Factory Test"));
                // Radio on and ready, as the scan needs, so that the Wi-Fi test button can be seen
                // to ask for a scan as a tap on the row does.
                network.wifiPowerOn() = true;
                frame.isWifiInitialized() = true;
                QSignalSpy scans(&s, &PaintWidget::triggerWifiTask);
                fx.tap(rowCentre(s, 4));
                QCOMPARE(settings.listSettings().getCurrentSelect(), 4);
                const QStringList texts = recordedTexts(fx);
                for (const char *name : {"Color Test", "Touch Test", "WiFi Test", "Ethernet Test", "USB Test", "SD Card Test"})
                    QVERIFY2(texts.contains(QString::fromLatin1(name)), name);
                ImageButton *const button = SettingsInspector::factoryButtons(s)[c.button];
                // The whole rectangle of the button has to lie inside the content area, not just
                // its corner or centre.
                QVERIFY(SettingsInspector::contentRect(s).contains(QRect(button->getPos(), button->getSize())));
                // The touch test must start with its fields cleared. One is checked beforehand, so
                // finding it unchecked afterwards proves the reset.
                if (c.button == 1)
                    system.buttonTouchTestList().first().setChecked(true);
                fx.tapComponent(*button);
                QVERIFY2(c.ran(s), qPrintable(QString::number(c.button)));
                QCOMPARE(scans.size(), c.button == 2 ? 1 : 0); // the Wi-Fi row's scan with the radio on
            }
        }
    }
};
using Tests = SettingsTests;

// Qt Test runs the private slots in the order they are declared, and each one forwards to the body
// of the same name through the alias Tests. A new test needs both the body above and a slot here;
// without the slot it never runs.
class TestSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void factoryTestRow() { Tests::factoryTestRow(); }
    void listRowsAndRequests() { Tests::listRowsAndRequests(); }
    void machinePageValues() { Tests::machinePageValues(); }
    void machineNameEditor() { Tests::machineNameEditor(); }
    void brightnessBounds() { Tests::brightnessBounds(); }
    void nozzleCountNote() { Tests::nozzleCountNote(); }
    void dateTimeRefusedWhilePrinting() { Tests::dateTimeRefusedWhilePrinting(); }
    void clockSteps() { Tests::clockSteps(); }
    void clockSetByArgumentList() { Tests::clockSetByArgumentList(); }
    void zoneNamesChecked() { Tests::zoneNamesChecked(); }
    void zonePickLinksLocalTime() { Tests::zonePickLinksLocalTime(); }
    void zoneRefusals() { Tests::zoneRefusals(); }
    void otherPageValues() { Tests::otherPageValues(); }
    void cloudLogin() { Tests::cloudLogin(); }
    void ethernetDhcp() { Tests::ethernetDhcp(); }
    void ethernetManual() { Tests::ethernetManual(); }
    void ethernetEditor() { Tests::ethernetEditor(); }
    void subPagesPaint() { Tests::subPagesPaint(); }
};

// Supplies the program's entry point for this test class. The moc file is included after it
// because a Q_OBJECT class defined in a source file needs its generated code in the same unit.
KWQ_SCREEN_TEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"

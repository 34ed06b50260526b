// The settings panel: the list and the page of its row (scan and storage
// requests), Exit, the Machine page's values and name editor, the Other
// page's brightness and nozzle count, and what the settings pages paint
// (sub-page order, clock setter, zone pages, the error box on top).

#include "paintwidget-settings.h"
#include "screenfixture.h"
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

// Exercises the settings panel by taps on its list and pages, and checks the widget's state, the
// signals it emits, the saved configuration, the recorded tool calls and the recorded painting. A
// test builds a ScreenFixture, opens the panel with open(), picks a row by tap or by
// setSelected(), and acts on the page of that row. Work that leaves the screen is caught at its
// border: QSignalSpy holds requests for network, storage and cloud, and toolCalls() lists the
// arguments given to the clock tools. The tests are static functions reached through the
// forwarding QObject class at the end. Loops over both builds create a new fixture each time and
// remove what would carry over.
QJsonObject printerCfg()
{
    // Text that does not parse as a JSON object yields an empty object, so later lookups give an
    // empty string, 0 or false instead of failing here.
    return QJsonDocument::fromJson(kwqtest::readHostFile(Config::filePath())).object();
}

// Uses a new device for each call, so the list holds the texts of this one painting. They keep the
// order of drawing, which subPagesPaint relies on to tell what lies on top.
QStringList recordedTexts(ScreenFixture &fx)
{
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    return rec.textStrings();
}

} // namespace

struct SettingsTests;
// The specialisation for this test's tag gives the functions below their access to the widget's
// members and to its SettingsArea.
template <> struct PaintWidgetInspector::Area<SettingsTests> {
    // Raises the panel by its flags rather than by a tap from another screen. It leaves the list's
    // selection alone, so a test that needs another page selects the row itself.
    static void open(PaintWidget &s)
    {
        s.isPreLoading = false;
        s.showSettingPanel = true;
    }

    // The centre of row i of the settings list, on the canvas.
    static QPoint rowCentre(PaintWidget &s, int i)
    {
        // The item's position counts from the list's corner, so the list's own position is added.
        // The item is used without a check, so i must be an existing row; the -2 of an absent row
        // must not come here.
        const ListItem *item = s.listSettings.getItem(i);
        return s.listSettings.getPos() + item->getPos() +
               QPoint(item->getSize().width() / 2, item->getSize().height() / 2);
    }

    // Separates two kinds of row: Machine asks for a storage measure even when it is already
    // selected, whereas Wi-Fi asks for a scan only when it becomes the selection with the radio on
    // and ready.
    static void listRowsAndRequests()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            open(s);
            QCOMPARE(s.listSettings.getItemCount(), 4);
            QCOMPARE(s.listSettings.getCurrentSelect(), s.listSettingMachineIndex);
            // Outside factory mode this row does not exist, and -2 marks it as absent. The list
            // has four rows.
            QCOMPARE(s.listSettingCameraIndex, -2);
            // The spies are attached after opening, so they count only what the taps below cause.
            QSignalSpy scans(&s, &PaintWidget::triggerWifiTask);
            QSignalSpy storage(&s, &PaintWidget::triggerCalcStorageTask);

            // Machine again: a new storage measure each time.
            fx.tap(rowCentre(s, s.listSettingMachineIndex));
            QCOMPARE(storage.size(), 1);
            // Wi-Fi with the radio off: selected, no scan.
            fx.tap(rowCentre(s, s.listSettingWifiIndex));
            QCOMPARE(s.listSettings.getCurrentSelect(), s.listSettingWifiIndex);
            QCOMPARE(scans.size(), 0);
            // Radio on and ready: a scan only when the row changes.
            s.wifiPowerOn = true;
            s.isWifiInitialized = true;
            // The row is already selected from the tap made with the radio off. Tapping it again
            // is no change, so no scan starts although the radio is now ready.
            fx.tap(rowCentre(s, s.listSettingWifiIndex));
            QCOMPARE(scans.size(), 0);
            // Leaves for another row and returns, which makes the next tap on Wi-Fi a real change.
            fx.tap(rowCentre(s, s.listSettingOtherIndex));
            fx.tap(rowCentre(s, s.listSettingWifiIndex));
            QCOMPARE(scans.size(), 1);
            QCOMPARE(scans.first().at(0).value<NetworkTaskType>(), WIFI_SCAN);
            QVERIFY(s.isWifiLoading);
            QVERIFY(s.updateTimeTimer.isActive());
            // Still the one measure from the first tap: neither Wi-Fi nor the Other row asks for
            // storage.
            QCOMPARE(storage.size(), 1);

            // A press on one row released on another selects nothing.
            fx.press(rowCentre(s, s.listSettingMachineIndex));
            fx.release(rowCentre(s, s.listSettingEthernetIndex));
            QCOMPARE(s.listSettings.getCurrentSelect(), s.listSettingWifiIndex);
            // -1 means no row is held. A press left over here would take part in the next release.
            QCOMPARE(s.listSettings.isHit(), -1);

            // Exit puts the unapplied address mode back and closes.
            s.lastAutoNetworkFlag = true;
            s.checkNetworkAuto.setChecked(false);
            // Opens the nozzle drop-down as well, to show that Exit also closes what is still open
            // on a page.
            s.listNozzle.setVisible(true);
            fx.tapComponent(s.buttonSettingExit);
            QVERIFY(!s.showSettingPanel);
            QVERIFY(s.checkNetworkAuto.isChecked());
            QVERIFY(!s.listNozzle.isVisible());
        }
    }

    // Checks the values of the Machine page just below and at a change of unit, and with and
    // without a known update.
    static void machinePageValues()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            open(s);
            // One kilobyte short of a gigabyte: 1048575 / 1024 is 1023.999, shown as "1023 MB". It
            // is cut and not rounded, so "1024 MB" does not appear.
            s.storageAvailableInKBytes = 1048575;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            QVERIFY(rec.findText(QStringLiteral("Not available")));
            QVERIFY(rec.findText(QString::fromLatin1(KWQ_UI_VERSION)));
            QVERIFY(rec.findText(QStringLiteral("1023 MB")));
            // Only the name's indicator: no update button without an update.
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/check-update")), 1);
            // One kilobyte more is exactly 1024 * 1024, where the display changes to gigabytes
            // with one decimal.
            s.storageAvailableInKBytes = 1048576;
            s.updateVersionStr = QStringLiteral("1.0.0.1");
            // The device is used again. Without clearing it, the "Not available" of the first
            // painting would still be found.
            rec.clear();
            fx.record(rec);
            QVERIFY(rec.findText(QStringLiteral("1.0 GB")));
            QVERIFY(rec.findText(QStringLiteral("1.0.0.1")));
            QVERIFY(!rec.findText(QStringLiteral("Not available")));
            // The picture now appears twice: once for the machine name and once for the update
            // button.
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/check-update")), 2);

            // The update button opens the release note only when one is known.
            fx.tapComponent(s.buttonCheckUpdate);
            QVERIFY(s.showReleaseNotePanel);
            fx.tapComponent(s.buttonReleaseNoteClose);
            QVERIFY(!s.showReleaseNotePanel);
            // Clears the version but taps the same place, which shows that the button depends on a
            // known version and not only on being drawn.
            s.updateVersionStr.clear();
            fx.tapComponent(s.buttonCheckUpdate);
            QVERIFY(!s.showReleaseNotePanel);
            fx.tapComponent(s.buttonSettingRestart);
            QVERIFY(s.showRestartPanel);
            // The flag alone does not show that the question is painted, so the text is looked up
            // as well.
            QVERIFY(recordedTexts(fx).contains(QStringLiteral("Do you want to restart printer?")));
        }
    }

    // Type a key of the name board by its text.
    static void typeKey(ScreenFixture &fx, PaintWidget &s, int key)
    {
        // Searches the canvas in steps of four pixels until the board reports the wanted key
        // number, so the test needs no key positions. A null point, (0, 0), stands for "not found
        // yet" and also ends the outer loop after a hit.
        QPoint at;
        for (int y = 0; y < fx.canvasSize().height() && at.isNull(); y += 4) {
            for (int x = 0; x < fx.canvasSize().width(); x += 4) {
                int hit = 0;
                if (s.nameBoard.hitTest(QPoint(x, y), hit) && hit == key) {
                    at = QPoint(x, y);
                    break;
                }
            }
        }
        // A failure here leaves only this helper. The test counts as failed, but its caller goes
        // on with the next line.
        QVERIFY2(!at.isNull(), qPrintable(QStringLiteral("key %1 not found").arg(key)));
        fx.tap(at);
    }

    // Follows the name through the editor: an empty entry is refused, the length is limited, OK
    // saves to each place that holds the name, and Cancel drops the change.
    static void machineNameEditor()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        // Five letters, which is why five presses of the delete key below empty the field.
        globalCfg.printerName = QStringLiteral("Bench");
        fx.tapComponent(s.buttonMachineName);
        QVERIFY(s.showMachineNamePanel);
        QCOMPARE(s.machineNameEdit.getText(), QStringLiteral("Bench"));
        QVERIFY(s.nameBoard.isVisible());
        // The delete key's number follows from the count of normal keys, so the test holds for a
        // board with another number of keys.
        const int deleteKey = s.nameBoard.getNormalButtonsNum() + 1;
        for (int i = 0; i < 5; ++i)
            typeKey(fx, s, deleteKey);
        QCOMPARE(s.machineNameEdit.getText(), QString());
        // An empty OK keeps the name.
        fx.tapComponent(s.buttonChangeNameOK);
        QVERIFY(!s.showMachineNamePanel);
        QCOMPARE(globalCfg.printerName, QStringLiteral("Bench"));

        fx.tapComponent(s.buttonMachineName);
        for (int i = 0; i < 5; ++i)
            typeKey(fx, s, deleteKey);
        // Takes the character from the board itself and builds the expected names from it, so the
        // test does not depend on which letter key 1 carries.
        const QString key = s.nameBoard.getKey(1);
        // One press more than fits: fifteen presses leave fourteen characters, and the error flag
        // reports the full field.
        for (int i = 0; i < 15; ++i)
            typeKey(fx, s, 1);
        QCOMPARE(s.machineNameEdit.getText(), key.repeated(14));
        QVERIFY(s.machineNameEdit.errorFlag);
        // One deletion leads back to thirteen characters and clears the error, after which OK
        // accepts the name.
        typeKey(fx, s, deleteKey);
        QVERIFY(!s.machineNameEdit.errorFlag);
        QCOMPARE(s.machineNameEdit.getText().size(), 13);
        fx.tapComponent(s.buttonChangeNameOK);
        // The name is held in the global configuration, in the saved file and on the page's
        // button. All three must agree after OK.
        QCOMPARE(globalCfg.printerName, key.repeated(13));
        QCOMPARE(printerCfg().value(QStringLiteral("printer_name")).toString(), key.repeated(13));
        QCOMPARE(s.buttonMachineName.getText(), key.repeated(13));
        QVERIFY(!s.nameBoard.isVisible());

        // Cancel drops what was typed.
        fx.tapComponent(s.buttonMachineName);
        // Deletes a character first, so that there is a change for Cancel to drop. Without it,
        // keeping the name would prove nothing.
        typeKey(fx, s, deleteKey);
        fx.tapComponent(s.buttonChangeNameCancel);
        QCOMPARE(globalCfg.printerName, key.repeated(13));
        QCOMPARE(s.machineNameEdit.getText(), QString());
    }

    // The steps run from 0 to 6, and the backlight file takes the reverse: step 6 writes 0 and
    // step 1 writes 5, that is 6 minus the step.
    static void brightnessBounds()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        s.listSettings.setSelected(s.listSettingOtherIndex);
        // The file starts with a value that differs from the expected 0, so the check below shows
        // that the tap really wrote it.
        kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "1\n");
        s.screenBrightness = 5;
        globalCfg.screenBrightness = 5;
        fx.tapComponent(s.buttonBrightnessPos);
        QCOMPARE(s.screenBrightness, 6);
        QCOMPARE(printerCfg().value(QStringLiteral("screen_brightness")).toInt(), 6);
        QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("0"));
        // At the top: nothing changes and nothing is written.
        QFile::remove(Config::filePath());
        fx.tapComponent(s.buttonBrightnessPos);
        QCOMPARE(s.screenBrightness, 6);
        // The saved file was removed just before the tap, so its absence proves that nothing was
        // saved at the upper limit. The lower limit is tested the same way.
        QVERIFY(!QFile::exists(Config::filePath()));
        s.screenBrightness = 0;
        fx.tapComponent(s.buttonBrightnessNeg);
        QCOMPARE(s.screenBrightness, 0);
        QVERIFY(!QFile::exists(Config::filePath()));
        // From 0 to 1, still inside the range, so this tap writes again.
        fx.tapComponent(s.buttonBrightnessPos);
        QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("5"));
    }

    // Picks the first nozzle count and checks that it is saved, that the list closes and that the
    // note appears. Whether the note splits depends on build and language: French splits in the
    // default build only.
    static void nozzleCountNote()
    {
        struct Case {
            UiBuild build;
            const char *language;
            bool split;
        };
        const Case cases[] = {{UiBuild::Portrait, "fr", false}, {UiBuild::Default, "fr", true},
                              {UiBuild::Default, "en", false}, {UiBuild::Default, "es", true}};
        for (const Case &c : cases) {
            ScreenFixture fx(c.build, QString::fromLatin1(c.language));
            PaintWidget &s = fx.screen();
            open(s);
            s.listSettings.setSelected(s.listSettingOtherIndex);
            fx.tapComponent(s.buttonNozzle);
            QVERIFY(s.listNozzle.isVisible());
            const ListItem *one = s.listNozzle.getItem(0);
            // The item's position is relative to the list. Twenty pixels in from its corner is
            // taken as a point inside the first item.
            fx.tap(s.listNozzle.getPos() + one->getPos() + QPoint(20, 20));
            // The first item, index 0, stands for a count of 1.
            QCOMPARE(globalCfg.extruderCount, 1);
            QCOMPARE(printerCfg().value(QStringLiteral("extruder_count")).toInt(), 1);
            QVERIFY(!s.listNozzle.isVisible());
            QVERIFY(s.listInfoBox.isVisible());
            QCOMPARE(s.listInfoBox.detailStr.isEmpty(), !c.split);
        }
    }

    // Tries the same tap twice, with and without a print running, so the refusal is tied to
    // isPrinting alone.
    static void dateTimeRefusedWhilePrinting()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        s.listSettings.setSelected(s.listSettingOtherIndex);
        s.isPrinting = true;
        fx.tapComponent(s.buttonDateTime);
        QVERIFY(!s.showDateTimePanel);
        QVERIFY(s.messageBox.isVisible());
        // Hides the message by hand, so that it is not in the way of the second tap.
        s.messageBox.setVisible(false);
        s.isPrinting = false;
        fx.tapComponent(s.buttonDateTime);
        QVERIFY(s.showDateTimePanel);
    }

    // Steps a single field of the clock and checks how the others follow: a missing day is moved
    // to the end of the month, and an overflow carries on into the next field.
    static void clockSteps()
    {
        struct Case {
            QDateTime from;
            int button; // plus year, month, day, hour, minute, then minus
            QDateTime to;
        };
        // Buttons 0 to 4 add and 5 to 9 subtract. Button 1 adds a month, so 31 January becomes 29
        // February in 2024 but 28 February in 2023. Button 9 takes a minute from midnight on 1
        // March 2024 and lands on 29 February, 23:59.
        const Case cases[] = {
            {QDateTime(QDate(2024, 1, 31), QTime(10, 0)), 1, QDateTime(QDate(2024, 2, 29), QTime(10, 0))},
            {QDateTime(QDate(2023, 1, 31), QTime(10, 0)), 1, QDateTime(QDate(2023, 2, 28), QTime(10, 0))},
            {QDateTime(QDate(2024, 2, 29), QTime(10, 0)), 5, QDateTime(QDate(2023, 2, 28), QTime(10, 0))},
            {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 9, QDateTime(QDate(2024, 2, 29), QTime(23, 59))},
            {QDateTime(QDate(2024, 12, 31), QTime(23, 30)), 3, QDateTime(QDate(2025, 1, 1), QTime(0, 30))},
        };
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        s.showTimePanel = true;
        for (const Case &c : cases) {
            // Each case sets its own start, so no result depends on the case before it.
            s.tempChangeTime = c.from;
            fx.tapComponent(*s.buttonDateList[c.button]);
            QCOMPARE(s.tempChangeTime, c.to);
        }
    }

    // Edits the date twice, leaving once by Back and once by OK, and looks at the exact arguments
    // given to the two clock tools.
    static void clockSetByArgumentList()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            open(s);
            s.showDateTimePanel = true;
            // The seven seconds have no button in the setter, so they show that OK passes on the
            // part that was not edited.
            s.currentReadyTime = QDateTime(QDate(2024, 2, 28), QTime(23, 59, 7));
            fx.tapComponent(s.buttonTimeSetting);
            QVERIFY(s.showTimePanel);
            QVERIFY(!s.showDateTimePanel);
            fx.tapComponent(*s.buttonDateList[2]); // plus one day
            // Back drops the edit and runs nothing.
            fx.tapComponent(s.buttonTimeBack);
            QVERIFY(s.showDateTimePanel);
            // Setting the time needs both tools, so both must have been left alone after Back.
            QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)).isEmpty());
            QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).isEmpty());

            fx.tapComponent(s.buttonTimeSetting);
            // The same single step again. The result below is 29 February; had the edit dropped by
            // Back survived, it would be 1 March.
            fx.tapComponent(*s.buttonDateList[2]);
            fx.tapComponent(s.buttonDateOK);
            QVERIFY(s.showDateTimePanel);
            QVERIFY(!s.showTimePanel);
            // Date and time form one argument with a space inside. Comparing the list of
            // arguments, not a joined line, would reveal them being split in two.
            const QList<QStringList> dateCalls{{QStringLiteral("-s"), QStringLiteral("20240229 23:59:07")}};
            const QList<QStringList> clockCalls{{QStringLiteral("-w")}};
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)), dateCalls);
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)), clockCalls);
            // The recorded calls would otherwise still be there for the second build, whose first
            // check expects none.
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_DATE));
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));
        }
    }

    // A zone table of seven zones; the files of all but the last are
    // Debian's, copied into the application directory.
    static ScreenSetup zoneSetup(UiBuild build)
    {
        // The last zone is in the table on purpose without a file, for the tests of refusal. Seven
        // entries are also more than the four rows of a portrait page, so paging comes into play.
        ScreenSetup setup;
        setup.build = build;
        // Each line gives country, coordinates and zone name, separated by tabs.
        setup.zoneTab = "FR\t+4852+00220\tEurope/Paris\n"
                        "DE\t+5230+01322\tEurope/Berlin\n"
                        "ES\t+4024-00341\tEurope/Madrid\n"
                        "IT\t+4154+01229\tEurope/Rome\n"
                        "NO\t+5955+01045\tEurope/Oslo\n"
                        "AT\t+4813+01620\tEurope/Vienna\n"
                        "XX\t+0000+00000\tEurope/Nowhere\n";
        return setup;
    }
    // Gives the place where a zone's file is expected. The tests use it both to put files there
    // and to check where the link points.
    static QString zoneFileOf(const QString &zone)
    {
        return applicationPath + QStringLiteral("/resources/zoneinfo/") + zone;
    }
    // The tests call this once the fixture exists and before they choose a zone. A zone not copied
    // counts as one without a file.
    static void copyZones()
    {
        for (const char *zone : {"Europe/Paris", "Europe/Berlin", "Europe/Madrid", "Europe/Rome", "Europe/Oslo",
                                 "Europe/Vienna"}) {
            const QString name = QString::fromLatin1(zone);
            QFile debian(QStringLiteral("/usr/share/zoneinfo/") + name);
            // Needs the system's own zone files. If one is missing, the helper stops here and the
            // test is marked as failed.
            QVERIFY(debian.open(QIODevice::ReadOnly));
            // The zone name contains a folder, so "Europe" must exist before the file can be
            // written.
            QVERIFY(QDir().mkpath(QFileInfo(zoneFileOf(name)).absolutePath()));
            QVERIFY(kwqtest::writeHostFile(zoneFileOf(name), debian.readAll()));
        }
    }

    // A name is usable only if it stands in the table exactly as written and its file exists. Each
    // condition is broken by itself in at least one case.
    static void zoneNamesChecked()
    {
        ScreenFixture fx(zoneSetup(UiBuild::Default));
        PaintWidget &s = fx.screen();
        copyZones();
        // "Europe/../Europe/Paris" would lead to an existing file and is still refused, because
        // the name is compared and not the place it leads to. The trailing space fails for the
        // same reason.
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
        // zoneFile() answers with an empty string for a refused name, so being empty must be the
        // opposite of usable.
        for (const auto &c : cases)
            QVERIFY2(PaintWidget::SettingsArea::zoneFile(s, QString::fromLatin1(c.name)).isEmpty() != c.usable, c.name);
    }

    // Picks a zone from the list and checks everything that must change with it: the local time
    // link, one call of the clock tool, the saved setting and the global one. Reopening then
    // starts from the saved zone.
    static void zonePickLinksLocalTime()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(zoneSetup(build));
            PaintWidget &s = fx.screen();
            copyZones();
            open(s);
            s.showDateTimePanel = true;
            // With no zone configured the chooser opens without results, which the check after the
            // tap expects.
            globalCfg.timeZoneTZ.clear();
            fx.tapComponent(s.buttonTimeZoneSetting);
            QVERIFY(s.showTimeZonePanel);
            QVERIFY(s.timeZoneSearchResult.empty());
            // An empty search text matches the whole table, so all seven zones are listed without
            // typing.
            s.zoneFilter.find(QString(), s.timeZoneSearchResult);
            QCOMPARE(int(s.timeZoneSearchResult.size()), 7);
            s.timeZoneKeyboard.setVisible(false);
            const int perPage = s.pageSizes().timeZoneRows;
            // Painting also decides which result rows are shown, so the page is painted before its
            // rows are tapped, and again after a change of page.
            fx.paint();
            // Runs only where seven results need more than one page. With four rows to a page the
            // test moves to the second one; with ten it stays on the first.
            if (perPage < 7) {
                fx.tapComponent(s.buttonTimeZoneSearchNext);
                QCOMPARE(s.timeZoneSearchPageIndex, 1);
                fx.paint();
            }
            // The first row of the page has the index page * rows: 1 * 4 = 4 in portrait, 0 in the
            // default build. The item is copied, because the result list changes when the chooser
            // is opened again.
            const TimeZoneItem picked = s.timeZoneSearchResult[size_t(s.timeZoneSearchPageIndex * perPage)];
            fx.tapComponent(s.timeZoneSearchItems[0]);
            QVERIFY(!s.showTimeZonePanel);
            QVERIFY(s.showDateTimePanel);
            const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
            // Compares the target of the link and not the content of the file, so a copy of the
            // zone file would not pass.
            QCOMPARE(QFileInfo(localtime).symLinkTarget(), zoneFileOf(picked.rawStr));
            QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).size(), 1);
            QCOMPARE(printerCfg().value(QStringLiteral("timezone")).toString(), picked.rawStr);
            QCOMPARE(globalCfg.timeZoneTZ, picked.rawStr);
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));

            // Reopened, the configured zone is the one result.
            fx.tapComponent(s.buttonTimeZoneSetting);
            QCOMPARE(int(s.timeZoneSearchResult.size()), 1);
            QCOMPARE(s.timeZoneSearchResult.front().rawStr, picked.rawStr);
            fx.tapComponent(s.buttonTimeZoneBack);
            // Removes the link, so that the second build has to create its own.
            QFile::remove(localtime);
        }
    }

    // Two ways to be refused: a configured name that points out of the zone folder, and a listed
    // zone without a file. Neither may touch the link, the clock tool or the setting.
    static void zoneRefusals()
    {
        ScreenFixture fx(zoneSetup(UiBuild::Default));
        PaintWidget &s = fx.screen();
        copyZones();
        open(s);
        const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
        // A configured zone that leaves the zone folder opens an empty chooser.
        globalCfg.timeZoneTZ = QStringLiteral("../../etc/shadow");
        s.showDateTimePanel = true;
        fx.tapComponent(s.buttonTimeZoneSetting);
        // The bad name must appear neither as a result nor in the search field.
        QVERIFY(s.timeZoneSearchResult.empty());
        QCOMPARE(s.timeZoneEdit.getText(), QString());
        // A zone of the table without its file: the message, nothing changed.
        s.zoneFilter.find(QStringLiteral("Nowhere"), s.timeZoneSearchResult);
        QCOMPARE(int(s.timeZoneSearchResult.size()), 1);
        s.timeZoneKeyboard.setVisible(false);
        fx.paint();
        fx.tapComponent(s.timeZoneSearchItems[0]);
        // The chooser stays open after the message, so another zone can be picked.
        QVERIFY(s.showTimeZonePanel);
        QVERIFY(s.messageBox.isVisible());
        QVERIFY(!QFileInfo(localtime).isSymLink());
        QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)).isEmpty());
        // The old setting stays even though it is unusable itself: a failed choice does not clean
        // it up.
        QCOMPARE(globalCfg.timeZoneTZ, QStringLiteral("../../etc/shadow"));
    }

    // Checks the texts of the Other page, then measures where the arrow of the nozzle row really
    // appears, because its picture has transparent edges and its rectangle says little about that.
    static void otherPageValues()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            open(s);
            s.listSettings.setSelected(s.listSettingOtherIndex);
            // Shown with two decimals and rounded: 12.3456 becomes "12.35 v".
            s.realTimeBatteryValue = 12.3456f;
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
            QVERIFY(arrow && caption);
            // Loads the arrow by its recorded name to look at its pixels. The size check below
            // makes sure that it is drawn unscaled, so rows of the picture equal rows on the
            // canvas.
            const QImage picture(arrow->name);
            QCOMPARE(picture.size(), arrow->size);
            // Finds the first and last pixel row holding anything not fully transparent. -1 means
            // none was found yet.
            int top = -1, bottom = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) > 0) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
            QVERIFY(top >= 0);
            // The 1 is added because both rows are included: ink in rows 10 to 19 has its centre
            // at 15.
            const qreal inkCentre = arrow->target.top() + (top + bottom + 1) / 2.0;
            // The top of the row in each build plus 33 pixels to its middle.
            const qreal rowCentre = (build == UiBuild::Portrait ? 258 : 351) + 33;
            // Allows three pixels of deviation, and the message gives both numbers for a failure.
            QVERIFY2(qAbs(inkCentre - rowCentre) <= 3,
                     qPrintable(QStringLiteral("arrow at %1, row centre %2").arg(inkCentre).arg(rowCentre)));
            QVERIFY(caption->rect.top() < inkCentre && inkCentre < caption->rect.bottom());
        }
    }

    // Goes through a login from the empty form to the answer. The inputs are checked in order,
    // user name before password, and nothing is sent until both pass.
    static void cloudLogin()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        s.showSettingCloudPanel = true;
        QSignalSpy sent(&s, &PaintWidget::signalBroadcastMachineBindRequest);
        // Both empty: the user name's message first; nothing is sent.
        fx.tapComponent(s.buttonCloudLoginOK);
        QVERIFY(s.showCloudLoginPassInputErrorPanel);
        QCOMPARE(s.cloudLoginPassErrorStr, QStringLiteral("Username is too short"));
        fx.tapComponent(s.buttonCloudLoginPassInputErrorClose);
        QVERIFY(!s.showCloudLoginPassInputErrorPanel);
        s.editCloudLoginUserName.setText(QStringLiteral("maker"));
        fx.tapComponent(s.buttonCloudLoginOK);
        QCOMPARE(s.cloudLoginPassErrorStr, QStringLiteral("Password is too short"));
        fx.tapComponent(s.buttonCloudLoginPassInputErrorClose);
        // Counted after both refusals, so neither of them may have sent anything.
        QCOMPARE(sent.size(), 0);

        s.editCloudLoginPassword.setText(QStringLiteral("s3cret pass"));
        fx.tapComponent(s.buttonCloudLoginOK);
        QCOMPARE(sent.size(), 1);
        // The command must carry the entries unchanged, including the space in the password.
        const MachineBindCommand command = sent.first().at(0).value<MachineBindCommand>();
        QCOMPARE(command.bindType, qint32(BIND_COMMAND_LOGIN));
        QCOMPARE(command.userName, QStringLiteral("maker"));
        QCOMPARE(command.password, QStringLiteral("s3cret pass"));
        QCOMPARE(command.descriptor, qint64(-1));
        QVERIFY(!s.showSettingCloudPanel);
        QVERIFY(s.showCloudBindLoadingPanel);
        // The timer runs while the answer is awaited, alongside the loading panel.
        QVERIFY(s.cloudBindTimer.isActive());

        // The answer to this screen's login shows its box.
        MachineBindInfo info;
        // The answer is handed to the handler directly, so the test needs no server.
        info.resultType = BIND_RESULT_REG_FAILED_NAMEPASS_INVALID;
        s.on_request_machinebindinfo(info, true);
        QVERIFY(!s.showCloudBindLoadingPanel);
        QVERIFY(s.cloudBindMessageBox.isVisible());
        s.cloudBindMessageBox.setVisible(false);

        // A result nobody here asked for changes the state and shows no box:
        // the next tap reaches the settings list.
        s.isCloudBinded = true;
        s.on_request_machinebindinfo(info, true);
        // The loading panel was closed by the first answer, so no login is pending now. The same
        // failed result still clears the binding, but quietly.
        QVERIFY(!s.isCloudBinded);
        QVERIFY(!s.cloudBindMessageBox.isVisible());
        // A message box left open would take this tap, and the selection would not change.
        fx.tap(rowCentre(s, s.listSettingOtherIndex));
        QCOMPARE(s.listSettings.getCurrentSelect(), s.listSettingOtherIndex);
    }

    // Aims at the spot of the box, whose position and size are used as they stand, without adding
    // the position of the box.
    static QPoint spotCentre(const CheckBox &box)
    {
        return box.spotPos + QPoint(box.spotSize.width() / 2, box.spotSize.height() / 2);
    }
    // Gives the middle of a field from its position and size, so the tests do not depend on the
    // layout of a build.
    static QPoint fieldCentre(const TextEdit &field)
    {
        return field.getPos() + QPoint(field.width / 2, field.height / 2);
    }

    // The two directions differ: turning DHCP off only prepares a manual entry, while turning it
    // on starts a job and saves at once.
    static void ethernetDhcp()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenSetup setup;
            setup.build = build;
            ScreenFixture fx(setup);
            PaintWidget &s = fx.screen();
            open(s);
            s.isEthernetInitialized = true;
            s.listSettings.setSelected(s.listSettingEthernetIndex);
            QVERIFY(s.checkNetworkAuto.isChecked()); // the default configuration
            QSignalSpy jobs(&s, &PaintWidget::triggerNetworkTask);
            // Off: nothing starts; Exit shows the mode applied, automatic.
            fx.tap(spotCentre(s.checkNetworkAuto));
            // The switch is off on screen, but nothing has been applied, so Exit must restore it.
            QVERIFY(!s.checkNetworkAuto.isChecked());
            QCOMPARE(jobs.size(), 0);
            fx.tapComponent(s.buttonSettingExit);
            QVERIFY(s.checkNetworkAuto.isChecked());
            // Exit closed the panel, so it is opened again before the switch is turned off a
            // second time.
            open(s);
            fx.tap(spotCentre(s.checkNetworkAuto));
            // On again: the automatic job at once, saved.
            globalCfg.isAutoDHCP = false;
            // The global value was set to false just before, so finding it true afterwards proves
            // that this tap set it.
            fx.tap(spotCentre(s.checkNetworkAuto));
            QVERIFY(s.checkNetworkAuto.isChecked());
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs.first().at(0).value<NetworkTaskType>(), AUTO_LOCAL_NETWORK);
            QVERIFY(globalCfg.isAutoDHCP);
            QCOMPARE(printerCfg().value(QStringLiteral("auto_dhcp")).toBool(), true);
            QVERIFY(s.showLoadingPanel);
            // The applied mode is now automatic, which is the value Exit returns to.
            QVERIFY(s.lastAutoNetworkFlag);
            // With DHCP on, the fields take no touch.
            fx.tap(fieldCentre(s.editNetworkIP));
            QVERIFY(!s.showEtherernetPanel);
        }
    }

    // Presses OK with one bad field at a time and ends with a valid set. The checks come in the
    // order address, mask, router, DNS; an empty router is refused, but an empty DNS server is
    // allowed.
    static void ethernetManual()
    {
        struct Case {
            const char *ip, *mask, *gate, *dns;
            const char *message; // empty: applied
        };
        // The valid row must stay last: the refused rows expect that no job has started yet. Its
        // leading zeros show that the parts are read as decimal numbers, so "001.010" becomes
        // "1.10".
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
        open(s);
        s.isEthernetInitialized = true;
        s.listSettings.setSelected(s.listSettingEthernetIndex);
        fx.tap(spotCentre(s.checkNetworkAuto));
        QVERIFY(!s.checkNetworkAuto.isChecked());
        QSignalSpy jobs(&s, &PaintWidget::triggerNetworkTask);
        for (const Case &c : cases) {
            s.editNetworkIP.setText(QLatin1String(c.ip));
            s.editNetworkMask.setText(QLatin1String(c.mask));
            s.editNetworkGate.setText(QLatin1String(c.gate));
            s.editNetworkDNS.setText(QLatin1String(c.dns));
            // Hides the message of the row before, so that a visible one can only come from this
            // row.
            s.messageBox.setVisible(false);
            fx.tapComponent(s.buttonSetNetorkManualOK);
            // The first character of an empty text is the terminating zero, which counts as false,
            // so the valid row skips the checks for a message.
            if (*c.message) {
                QVERIFY2(s.messageBox.isVisible(), c.ip);
                QCOMPARE(s.messageBox.textStr, QLatin1String(c.message));
                QCOMPARE(jobs.size(), 0);
            }
        }
        QCOMPARE(jobs.size(), 1);
        const QList<QVariant> job = jobs.first();
        QCOMPARE(job.at(0).value<NetworkTaskType>(), MANUAL_LOCAL_NETWORK);
        // The address goes out in its normal form, not as typed.
        QCOMPARE(job.at(1).toString(), QStringLiteral("192.168.1.10"));
        QCOMPARE(job.at(2).toString(), QStringLiteral("255.255.255.0"));
        QCOMPARE(job.at(4).toString(), QString()); // an empty DNS server
        const QJsonObject cfg = printerCfg();
        QCOMPARE(cfg.value(QStringLiteral("auto_dhcp")).toBool(), false);
        // The saved address has the same form as the one sent.
        QCOMPARE(cfg.value(QStringLiteral("ethernet_ip")).toString(), QStringLiteral("192.168.1.10"));
        QVERIFY(!s.lastAutoNetworkFlag);

        // The wait panel is drawn on top and takes the next tap: Cancel
        // abandons the job.
        QVERIFY(s.showLoadingPanel);
        QVERIFY(recordedTexts(fx).contains(QStringLiteral("Connecting to Ethernet...")));
        QSignalSpy abandoned(&s, &PaintWidget::closeNetworkTask);
        // Taps the OK button that now lies under the wait panel. The number of jobs stays at one,
        // so the panel takes the touch.
        fx.tapComponent(s.buttonSetNetorkManualOK);
        QCOMPARE(jobs.size(), 1);
        fx.tapComponent(s.buttonCloseNetworkPanel);
        QCOMPARE(abandoned.size(), 1);
        QVERIFY(!s.showLoadingPanel);
        // The timer stops together with the panel, so it cannot act on the abandoned job later.
        QVERIFY(!s.waitTimer.isActive());
    }

    // Edits one address field in its own panel. A wrong value keeps the panel open for correction,
    // and a valid one is copied to the field on the page.
    static void ethernetEditor()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        open(s);
        s.isEthernetInitialized = true;
        s.listSettings.setSelected(s.listSettingEthernetIndex);
        // Set directly and not by a tap: the fields take no touch while DHCP is on.
        s.checkNetworkAuto.setChecked(false);
        fx.paint();
        fx.tap(fieldCentre(s.editNetworkGate));
        QVERIFY(s.showEtherernetPanel);
        QVERIFY(s.editNetworkGate.isFocused());
        QVERIFY(s.numBoard.isVisible());
        // 256 is one above the largest part of an address, so the text has the right shape but a
        // wrong value.
        s.paramEthernetEdit.setText(QStringLiteral("10.0.0.256"));
        fx.tapComponent(s.buttonChangeEthernetOK);
        QVERIFY(s.showEtherernetPanel);
        // This panel's message ends in an exclamation mark, unlike the one shown by OK on the
        // page, so the two texts are not interchangeable.
        QCOMPARE(s.messageBox.textStr, QStringLiteral("Invalid Router!"));
        s.messageBox.setVisible(false);
        s.paramEthernetEdit.setText(QStringLiteral("10.0.0.1"));
        fx.tapComponent(s.buttonChangeEthernetOK);
        QVERIFY(!s.showEtherernetPanel);
        QCOMPARE(s.editNetworkGate.getText(), QStringLiteral("10.0.0.1"));
        // An empty DNS server is accepted without a message.
        fx.tap(fieldCentre(s.editNetworkDNS));
        // The DNS server is the optional field, so emptiness has to be accepted here as it is on
        // the page.
        s.paramEthernetEdit.setText(QString());
        fx.tapComponent(s.buttonChangeEthernetOK);
        QVERIFY(!s.showEtherernetPanel);
        QVERIFY(!s.messageBox.isVisible());
        QCOMPARE(s.editNetworkDNS.getText(), QString());
    }

    // Raises page flags by hand, also in combinations, and reads from the recorded texts which
    // page is painted and in which order.
    static void subPagesPaint()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            open(s);
            // Two flags: the earlier one in the order wins.
            s.showAboutPanel = true;
            s.showTimePanel = true;
            s.tempChangeTime = QDateTime(QDate(2018, 3, 5), QTime(7, 4));
            // The year would be drawn by the clock setter, so its absence shows that the About
            // page was painted instead.
            QVERIFY(!recordedTexts(fx).contains(QStringLiteral("2018")));
            s.showAboutPanel = false;
            const QStringList setter = recordedTexts(fx);
            // Month, day, hour and minute are padded to two digits, which the date was chosen to
            // show: March is "03".
            for (const char *value : {"2018", "03", "05", "07", "04"})
                QVERIFY2(setter.contains(QLatin1String(value)), value);
            s.showTimePanel = false;

            // Nine zones: three pages of four, or one of ten.
            s.showTimeZonePanel = true;
            s.timeZoneSearchResult.clear();
            for (int i = 0; i < 9; ++i)
                s.timeZoneSearchResult.push_back({QStringLiteral("Zone%1").arg(i), QStringLiteral("Region"), {}});
            const bool portrait = build == UiBuild::Portrait;
            QStringList zones = recordedTexts(fx);
            QVERIFY(zones.contains(portrait ? QStringLiteral("1 / 3") : QStringLiteral("1 / 1")));
            // Counts the entries containing ", Region", one for each painted result: a full page
            // of four in portrait, all nine on the single page.
            QCOMPARE(zones.filter(QStringLiteral(", Region")).size(), portrait ? 4 : 9);
            if (portrait) {
                // Page 2 starts at 2 * 4 = 8, so only the last zone is left, and the rows after
                // the first must be hidden.
                s.timeZoneSearchPageIndex = 2;
                zones = recordedTexts(fx);
                QVERIFY(zones.contains(QStringLiteral("3 / 3")));
                QCOMPARE(zones.filter(QStringLiteral(", Region")), QStringList{QStringLiteral("Zone8, Region")});
                QVERIFY(!s.timeZoneSearchItems[1].isVisible());
            }
            s.showTimeZonePanel = false;

            // The Wi-Fi error box over the name panel is drawn last.
            s.showMachineNamePanel = true;
            s.showWifiConnectErrorPanel = true;
            s.wifiErrorStr = QStringLiteral("Could not join");
            const QStringList both = recordedTexts(fx);
            // Texts are recorded in the order they are drawn, so a higher index lies on top.
            // lastIndexOf() makes the error text come after every drawing of the caption.
            QVERIFY(both.indexOf(QStringLiteral("Could not join")) > both.lastIndexOf(QStringLiteral("Machine Name")));
        }
    }

    // Factory mode: a fifth row, "Factory Test", whose page shows the six
    // test buttons in the content rectangle and runs each test.
    static void factoryTestRow()
    {
        // Each button gets its own case with its own fixture, since a test may close the panel or
        // change the tab and would spoil the start of the next one.
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            struct Case {
                int button;
                // Takes the widget as an argument because the cases are listed before their
                // screens exist.
                std::function<bool(PaintWidget &)> ran;
            };
            const Case cases[] = {
                {0, [](PaintWidget &s) { return s.showScreenColorTestPanel && s.screenColorTestStep == 0; }},
                {1, [](PaintWidget &s) { return s.showScreenTouchTestPanel && !s.buttonTouchTestList.first().isChecked(); }},
                {2, [](PaintWidget &s) { return s.listSettings.getCurrentSelect() == s.listSettingWifiIndex; }},
                {3, [](PaintWidget &s) { return s.listSettings.getCurrentSelect() == s.listSettingEthernetIndex; }},
                {4, [](PaintWidget &s) { return !s.showSettingPanel && s.currentTab == 3 && s.currentFolderView == 3; }},
                {5, [](PaintWidget &s) { return !s.showSettingPanel && s.currentTab == 3 && s.currentFolderView == 2; }},
            };
            for (const Case &c : cases) {
                ScreenSetup setup;
                setup.build = build;
                setup.factoryMode = true;
                ScreenFixture fx(setup);
                PaintWidget &s = fx.screen();
                open(s);
                QCOMPARE(s.listSettings.getItemCount(), 5);
                // In factory mode the index that is otherwise -2 points to the fifth row.
                QCOMPARE(s.listSettingCameraIndex, 4);
                QCOMPARE(s.listSettings.getItem(4)->getText(), QStringLiteral("Factory Test"));
                // With the radio ready, the Wi-Fi button must behave like a tap on the Wi-Fi row
                // and start a scan, which is counted at the end.
                s.wifiPowerOn = true;
                s.isWifiInitialized = true;
                QSignalSpy scans(&s, &PaintWidget::triggerWifiTask);
                fx.tap(rowCentre(s, 4));
                QCOMPARE(s.listSettings.getCurrentSelect(), 4);
                const QStringList texts = recordedTexts(fx);
                for (const char *name : {"Color Test", "Touch Test", "WiFi Test", "Ethernet Test", "USB Test", "SD Card Test"})
                    QVERIFY2(texts.contains(QString::fromLatin1(name)), name);
                ImageButton *const button = PaintWidget::SettingsArea::factoryButtons(s)[c.button];
                // The whole button must lie inside the content rectangle, not just its centre,
                // where the tap lands.
                QVERIFY(PaintWidget::SettingsArea::contentRect(s).contains(QRect(button->getPos(), button->getSize())));
                // Marks the first touch field beforehand. The case expects it unchecked, so
                // starting the test has to reset the fields.
                if (c.button == 1)
                    s.buttonTouchTestList.first().setChecked(true);
                fx.tapComponent(*button);
                QVERIFY2(c.ran(s), qPrintable(QString::number(c.button)));
                QCOMPARE(scans.size(), c.button == 2 ? 1 : 0); // the Wi-Fi row's scan with the radio on
            }
        }
    }
};
using Tests = PaintWidgetInspector::Area<SettingsTests>;

// Gives Qt Test a slot for each test, since it finds tests through the meta-object of this class.
// A test function without a slot here is not run.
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

// Creates the program's main function for the class. The generated .moc file follows because the
// Q_OBJECT class is defined in this source file.
KWQ_SCREEN_TEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"

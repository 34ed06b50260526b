// The security area's settings: the switches with their notes, the
// usage-statistics switch that takes no touch, the statistics confirmation,
// the preheat panel, the language page, More Settings, and what the
// Advanced and Reset pages paint.

#include "cloudinspector.h"
#include "componentinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "tuneinspector.h"
#include "advancedinspector.h"
#include "systeminspector.h"
#include "securitytest.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;
using namespace securitytest;

// Works the settings pages by simulated taps and compares three things that must agree: the
// control on the screen, the value in the configuration and the text that is painted or shown in
// the note. Most tests open a page through its flag, note the value before, act, and read the
// printer's configuration again. Where layout matters, the screen is painted into a recording
// device and its texts, fills and image names are searched. Several tests run for both builds and
// chosen languages, because line splits and positions depend on the two together. Labels are given
// as English source text and translated at the comparison.
struct SecuritySettingsTests {
    using Kit = SecurityKit;
    // Takes the flag by reference, since opening a page means changing the widget's own flag.
    static void open(PaintWidget &s, bool &page) { Kit::open(s, page); }
    static QPoint centre(const CheckBox &box) { return Kit::centre(box); }
    static QPoint yes(const InfoConfirmPanel &panel) { return Kit::yes(panel); }
    static QPoint no(const InfoConfirmPanel &panel) { return Kit::no(panel); }

    // key names the entry in the configuration file, and first and second are the lines of the
    // note. An empty first means that the switch must change silently; an empty second means that
    // the note fits on one line.
    static void switchTable_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("which"); // 0 FastStop, 1 Monitor, 2 clear info, 3 cool down
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The second half is the same for both notes. Whether it is used depends on switch, build
        // and language together: in portrait Russian the FastStop note is split while the Monitor
        // note stays whole.
        const QString later = QStringLiteral("take effect after restart.");
        QTest::newRow("FastStop portrait en") << UiBuild::Portrait << "en" << 0 << "use_emergency_stop"
                                              << "\"FastStop\" setting will take effect after restart." << "";
        QTest::newRow("FastStop portrait ru") << UiBuild::Portrait << "ru" << 0 << "use_emergency_stop"
                                              << "\"FastStop\" setting will" << later;
        QTest::newRow("FastStop default es") << UiBuild::Default << "es" << 0 << "use_emergency_stop"
                                             << "\"FastStop\" setting will" << later;
        QTest::newRow("Monitor portrait ru") << UiBuild::Portrait << "ru" << 1 << "use_monitor_task"
                                             << "\"Monitor\" setting will take effect after restart." << "";
        QTest::newRow("Monitor default fr") << UiBuild::Default << "fr" << 1 << "use_monitor_task"
                                            << "\"Monitor\" setting will" << later;
        QTest::newRow("clear info") << UiBuild::Default << "en" << 2 << "clear_info_after_completed" << "" << "";
        QTest::newRow("cool down") << UiBuild::Portrait << "cn" << 3 << "cool_down_after_loadunload" << "" << "";
    }
    // One body serves four switches. It compares with the value found at the start and not with a
    // fixed one, so it holds whichever way a switch is set by default.
    static void switchTable()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(int, which);
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Fresh f(build, language);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SecurityInspector security(s);
        open(s, security.showSettingProcessControlPanel());
        // The order must follow the numbers of the which column, because that number is used as
        // the index: 2, for example, picks the clear-info switch.
        CheckBox *boxes[] = {&security.checkUseFastStop(), &security.checkUseMonitor(), &security.checkClearInfoAfterCompleted(),
                             &security.checkCoolDownAfterLoadUnload()};
        CheckBox &box = *boxes[which];
        const bool before = printerCfg().value(key).toBool();
        // The box has to agree with the file before anything is touched; otherwise the flips below
        // would be measured from different starting points.
        QCOMPARE(box.isChecked(), before);
        // A touch that slides off the switch changes nothing.
        fx.press(centre(box));
        fx.release(QPoint(5, 5));
        QCOMPARE(box.isChecked(), before);
        // A complete tap flips the box and the file in the same step; these switches have no OK
        // button.
        fx.tap(centre(box));
        QCOMPARE(box.isChecked(), !before);
        QCOMPARE(printerCfg().value(key).toBool(), !before);
        // Turns the empty first column into an expectation: the note is visible exactly when the
        // row names a text.
        QCOMPARE(settings.listInfoBox().isVisible(), !first.isEmpty());
        if (!first.isEmpty()) {
            QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr(first.toUtf8().constData()));
            QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()),
                     second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
        }
    }

    // The usage-statistics box is shown but disabled, so a tap must neither flip it, nor repaint,
    // nor raise a note.
    static void ueipIgnoresTouches()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SecurityInspector security(s);
        open(s, security.showSettingProcessControlPanel());
        QVERIFY(!security.checkEnableUEIP().isEnabled());
        const bool before = security.checkEnableUEIP().isChecked();
        // In the portrait build its place is the cool-down switch's but for
        // its right edge, which only it covers.
        const QPoint edge(995, 200);
        // Confirms the choice of the point: it lies inside this box and outside its neighbour. If
        // the layout moved, the test would stop here instead of tapping the wrong switch and
        // blaming this one.
        QVERIFY(security.checkEnableUEIP().hitTest(edge) && !security.checkCoolDownAfterLoadUnload().hitTest(edge));
        // Painting once beforehand settles what opening the page left to draw, so the count that
        // follows belongs to the tap alone.
        fx.paint();
        QCOMPARE(fx.countRepaints([&] { fx.tap(edge); }), 0);
        QCOMPARE(security.checkEnableUEIP().isChecked(), before);
        QVERIFY(!settings.listInfoBox().isVisible());
    }

    // The statistics switch asks before it changes. The test answers No and then Yes, and checks
    // that box and file move only with the second answer.
    static void statisticsConfirm()
    {
        Fresh f(UiBuild::Default, QStringLiteral("ru"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SecurityInspector security(s);
        open(s, security.showSettingSecurityPanel());
        const bool before = security.checkSettingDashboard().isChecked();
        QCOMPARE(before, globalCfg.isEnableDashboard);
        fx.tap(centre(security.checkSettingDashboard()));
        QVERIFY(security.dashboardSettingConfirm().isVisible());
        // While the question is open the box still shows the old state, so closing it with No
        // leaves nothing to restore.
        QCOMPARE(security.checkSettingDashboard().isChecked(), before);
        // The question names the coming change and not the present state: with statistics on, it
        // asks about disabling them.
        QCOMPARE(ComponentInspector::textStr(security.dashboardSettingConfirm()),
                 before ? PaintWidget::tr("Do you want to disable statistics collection?")
                        : PaintWidget::tr("Do you want to enable statistics collection?"));
        QCOMPARE(ComponentInspector::detailStrLines(security.dashboardSettingConfirm()).size(), 2); // Russian: two lines
        fx.tap(no(security.dashboardSettingConfirm()));
        QVERIFY(!security.dashboardSettingConfirm().isVisible());
        QCOMPARE(security.checkSettingDashboard().isChecked(), before);
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), before);
        fx.tap(centre(security.checkSettingDashboard()));
        fx.tap(yes(security.dashboardSettingConfirm()));
        QCOMPARE(security.checkSettingDashboard().isChecked(), !before);
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), !before);
    }

    // ---- Preheat ----

    static void preheatEntry_data()
    {
        // The limit is 30. The row 29.9 sits just below it and must give 0; rounding before the
        // comparison would turn it into 30 and switch preheating on by mistake.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("note");
        QTest::newRow("29.9 switches it off") << "29.9" << 0 << true;
        QTest::newRow("30 switches it on") << "30" << 30 << false;
        QTest::newRow("310") << "310" << 310 << false;
        // An entry without a number, empty or a lone point, keeps the earlier 200. It must not be
        // read as 0, which would switch the function off.
        QTest::newRow("empty changes nothing") << "" << 200 << false;
        QTest::newRow("lone point changes nothing") << "." << 200 << false;
    }
    // Types a temperature on the shared value board, confirms it, and compares the widget's copy,
    // the configuration in memory and, where a number was entered, the file.
    static void preheatEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, note);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        TuneInspector tune(s);
        SettingsInspector settings(s);
        SecurityInspector security(s);
        // Both copies start at 200, a value that no typed row produces, so a kept value and a
        // stored one can be told apart.
        security.preHeatAfterRecoveryTemperature() = 200;
        globalCfg.preHeatAfterRecoveryTemperature = 200;
        open(s, security.showSettingProcessControlPanel());
        fx.tapComponent(security.buttonPreheatAfterRecovery());
        // The panel borrows the edit and the board of the tuning pages, so the two have to open
        // together and, after OK, close together.
        QVERIFY(security.showPreheatAfterRecoveryPanel() && tune.paramValueBoard().isVisible());
        QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("200"));
        tune.paramValueEdit().setHighlighted(false);
        tune.paramValueEdit().setText(typed);
        fx.tapComponent(security.buttonChangePreheatTempOK());
        // A board left visible would remain on the screen without the panel it belongs to.
        QVERIFY(!security.showPreheatAfterRecoveryPanel() && !tune.paramValueBoard().isVisible());
        QCOMPARE(security.preHeatAfterRecoveryTemperature(), stored);
        QCOMPARE(globalCfg.preHeatAfterRecoveryTemperature, stored);
        // The file is skipped for the two entries without a number: the 200 was only put in memory
        // by this test, so the file need not contain it.
        if (!typed.isEmpty() && typed != QLatin1String("."))
            QCOMPARE(printerCfg().value(QStringLiteral("preheat_after_recovery_temperature")).toInt(), stored);
        // The note appears only for the entry below 30, since there the stored value differs from
        // what was typed.
        QCOMPARE(settings.listInfoBox().isVisible(), note);
        if (note) {
            QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr("Preheat function will be disabled"));
            // The limit is inserted after translation, because the catalogue is looked up with the
            // placeholder still in the text.
            QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), PaintWidget::tr("if the target temperature is lower than %1")
                                                  .arg(QStringLiteral("30\u00B0C")));
        }
    }

    // ---- Language and More Settings ----

    static void languageCodes_data()
    {
        // The list index is also the row on the page, so the order of the codes is what is tested:
        // a language moved in the list without its code would save the wrong one. Six codes and
        // two builds give twelve rows.
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        const char *codes[] = {"en", "cn", "fr", "ru", "jp", "es"};
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("portrait %s", codes[i]) << UiBuild::Portrait << i << codes[i];
            QTest::addRow("default %s", codes[i]) << UiBuild::Default << i << codes[i];
        }
    }
    // Picks a language by its row, confirms, and expects the matching code in the file.
    static void languageCodes()
    {
        QFETCH(UiBuild, build);
        QFETCH(int, row);
        QFETCH(QString, code);
        Fresh f(build);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SecurityInspector security(s);
        open(s, settings.showLanguageSelectionPanel());
        // Six names fit on one page of eight, so a row on the page equals an index in the list and
        // needs no offset.
        QCOMPARE(SettingsInspector::languagePages(s), 1);
        fx.tap(centre(settings.settingLanugageCheckList().at(row)));
        // The tap changes the selection, its check mark and the shown name together; the code in
        // the file is read only after OK.
        QCOMPARE(settings.settingLanguageSelectIndex(), row);
        QVERIFY(settings.settingLanugageCheckList().at(row).isChecked());
        QCOMPARE(settings.currenntLanguageStr(), settings.languageStrList().at(row));
        // One page: Next changes nothing.
        fx.tapComponent(settings.buttonSettingLanguagNext());
        // The page index must not run past the last page, which here is also the first.
        QCOMPARE(settings.settingLanguagePageIndex(), 0);
        fx.tapComponent(settings.buttonSettingLanguagOK());
        QVERIFY(!settings.showLanguageSelectionPanel());
        QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), code);
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), QStringLiteral("Language setting will take effect after restart."));
    }

    // Checks when the restart note takes a second line. The language alone does not decide it:
    // Russian stays on one line in the portrait build and is split in the other.
    static void languageNoteSplits()
    {
        struct Row {
            UiBuild build;
            const char *language;
            bool split;
        };
        const Row rows[] = {{UiBuild::Portrait, "fr", true}, {UiBuild::Portrait, "ru", false},
                            {UiBuild::Default, "ru", true}, {UiBuild::Default, "jp", false}};
        for (const Row &r : rows) {
            Fresh f(r.build, QString::fromLatin1(r.language));
            PaintWidget &s = f.fx->screen();
            SettingsInspector settings(s);
            SecurityInspector security(s);
            open(s, settings.showLanguageSelectionPanel());
            // An index outside the list stores "en".
            settings.settingLanguageSelectIndex() = 9;
            f.fx->tapComponent(settings.buttonSettingLanguagOK());
            // The index was set to 9, beyond the six names, so there is no matching code and the
            // fallback is used instead of a read past the end.
            QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
            // The second line of the note is filled exactly in the rows marked as split.
            QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()).isEmpty(), !r.split);
        }
    }

    static void languagePaging()
    {
        // Nine names in the portrait build: two pages of eight; the second
        // shows one slot, highlighted by slot, with Prev and no Next.
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        open(s, settings.showLanguageSelectionPanel());
        // The extra names take the indices 6, 7 and 8 after the six real ones, so the last one,
        // "Extra 2", is the first entry of the second page.
        for (int i = 0; i < 3; ++i)
            settings.languageStrList().append(QStringLiteral("Extra %1").arg(i));
        // Nine names at eight to a page round up to two pages.
        QCOMPARE(SettingsInspector::languagePages(s), 2);
        // Index 8 lies on the second page in slot 0, since 8 minus the 8 names of the first page
        // is 0. The check boxes belong to slots, so box 0 has to be the checked one there.
        settings.settingLanguageSelectIndex() = 8;
        fx.tapComponent(settings.buttonSettingLanguagNext());
        QCOMPARE(settings.settingLanguagePageIndex(), 1);
        QVERIFY(settings.settingLanugageCheckList().at(0).isChecked());
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(rec.findText(QStringLiteral("2 / 2")));
        QVERIFY(rec.findText(QStringLiteral("Extra 2")));
        // "Extra 1" has index 7, the last slot of the first page, so its absence shows that the
        // pages do not overlap.
        QVERIFY(!rec.findText(QStringLiteral("Extra 1")));
        int highlights = 0;
        // Counts fills that have both the highlight's colour and the exact rectangle of the first
        // slot; the true or false result is added as 1 or 0.
        for (const FillItem &fill : rec.fills())
            highlights += fill.color == QColor(77, 77, 77) && fill.rect == QRectF(54, 141, 450, 64);
        QCOMPARE(highlights, 1);
        // The last page: Next does nothing, Prev goes back.
        fx.tapComponent(settings.buttonSettingLanguagNext());
        // Next on the last page must not move on to an empty third page.
        QCOMPARE(settings.settingLanguagePageIndex(), 1);
        fx.tapComponent(settings.buttonSettingLanguagPrev());
        QCOMPARE(settings.settingLanguagePageIndex(), 0);
        // Back on the first page, slot 0 stands for index 0, which is not selected. A check mark
        // that stayed here would show that the boxes were not updated with the page.
        QVERIFY(!settings.settingLanugageCheckList().at(0).isChecked());
    }

    static void moreSettingsEntries()
    {
        // Taps the six entries one after another in both builds, then treats the cloud entry
        // separately, because it must not react.
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            SecurityInspector security(s);
            CloudInspector cloud(s);
            // page is a reference to the widget's flag, so it shows the state after the tap, and
            // writing to it closes the page again.
            struct Entry {
                ImageButton *button;
                bool &page;
            };
            // Two of the inspectors are temporaries that are gone after this statement, so what
            // they return has to refer to the widget and not to the inspector.
            const Entry entries[] = {
                {&settings.buttonSettingAbout(), settings.showAboutPanel()},
                {&security.buttonSettingHardware(), AdvancedInspector(s).showSettingHardwarePanel()},
                {&security.buttonSerialLogView(), SystemInspector(s).showSerialLogPanel()},
                {&security.buttonSettingSecurity(), security.showSettingSecurityPanel()},
                {&security.buttonSettingProcessControl(), security.showSettingProcessControlPanel()},
                {&security.buttonSettingReset(), security.showSettingResetPanel()},
            };
            for (const Entry &e : entries) {
                // More Settings is opened anew for each entry, as the tap before has led away from
                // it.
                open(s, security.showSettingMorePanel());
                fx.tapComponent(*e.button);
                QVERIFY(e.page);
                // Closing the page by its flag keeps it from lying over the next entry's turn.
                e.page = false;
            }
            // The cloud entry is neither drawn nor touched.
            open(s, security.showSettingMorePanel());
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            // The entries share one background image, so its count equals the number of entries
            // drawn. A visible cloud entry would make it seven.
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/setting-about-inactive")), 6);
            // The tap goes to where the button would be; no repaint and no opened page show that
            // the place is dead.
            QCOMPARE(fx.countRepaints([&] { fx.tap(ScreenFixture::centreOf(security.buttonSettingCloud())); }), 0);
            QVERIFY(!cloud.showSettingCloudPanel());
            fx.tapComponent(security.buttonSettingMoreBack());
            QVERIFY(!security.showSettingMorePanel());
        }
    }

    // ---- Painting ----

    static void longTextsStayInTheirCells()
    {
        // A bound account name wider than its cell ends in three dots; a
        // long translated language name keeps its end inside its row.
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build, QStringLiteral("ru"));
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            SecurityInspector security(s);
            SettingsInspector settings(s);
            CloudInspector cloud(s);
            const bool portrait = build == UiBuild::Portrait;
            open(s, security.showSettingMorePanel());
            // The account name is drawn as a value only when an account is bound, so the flag is
            // set along with a name that is too long for the cell.
            cloud.isCloudBinded() = true;
            cloud.cloudUserName() = QStringLiteral("a.very.long.account.name@example.org");
            RecordingDevice more(fx.canvasSize());
            fx.record(more);
            // The value colour's runs (a glyph of another font is a run of
            // its own), left to right.
            QString account;
            QRectF drawn;
            for (const TextItem &t : more.texts())
                if (t.pen == QColor(174, 174, 174)) {
                    // The text may arrive in several runs, so they are put together again and
                    // their rectangles united. Only then can the ending and the full width be
                    // judged.
                    account += t.text;
                    drawn |= t.rect;
                }
            QVERIFY2(account.endsWith(QLatin1String("...")), qPrintable(account));
            // The beginning has to survive, so the name is shortened at its right end and not in
            // the middle or at the start.
            QVERIFY(account.startsWith(QLatin1String("a.very.")));
            // The cell has the same size in both builds, 200 by 93, but sits in a different place.
            // One pixel is allowed at the right edge.
            const QRectF cell = portrait ? QRectF(782, 326, 200, 93) : QRectF(362, 698, 200, 93);
            QVERIFY(drawn.left() >= cell.left() && drawn.right() <= cell.right() + 1);

            // The first page is closed before the next is opened, so its texts do not mix into the
            // second recording.
            security.showSettingMorePanel() = false;
            open(s, settings.showLanguageSelectionPanel());
            // A name longer than any catalogue's, so the case does not
            // hang on the screen font's widths.
            settings.languageStrList()[1] = QStringLiteral("Китайский (упрощённое письмо)");
            // Two paintings are made: the recording tells where a text was meant to go, and the
            // image tells whether its pixels really arrived. Clipping can only be seen in the
            // second.
            RecordingDevice language(fx.canvasSize());
            fx.record(language);
            const QImage canvas = fx.paint();
            int wide = 0;
            for (int i = 0; i < settings.languageStrList().size(); ++i) {
                const TextItem *name = language.findText(settings.languageStrList().at(i));
                QVERIFY2(name, qPrintable(settings.languageStrList().at(i)));
                // The portrait build has two columns, the first four names ending at 504 and the
                // rest at 971; the other build has one column ending at 600.
                const qreal rowRight = !portrait ? 600 : i < 4 ? 504 : 971;
                QVERIFY2(name->rect.right() <= rowRight, qPrintable(settings.languageStrList().at(i)));
                if (name->rect.width() <= 300)
                    continue;
                // The part past the first 300 pixels is painted, not clipped.
                ++wide;
                bool inked = false;
                // Cuts off the first 300 pixels of the name and limits the rest to the canvas. A
                // name 340 pixels wide leaves a strip of 40 to search.
                const QRect tail = name->rect.toRect().adjusted(300, 0, 0, 0) & canvas.rect();
                // Both loops stop at the first pixel brighter than 128, which is enough to show
                // that the end was painted.
                for (int y = tail.top(); y <= tail.bottom() && !inked; ++y)
                    for (int x = tail.left(); x <= tail.right() && !inked; ++x)
                        inked = qGray(canvas.pixel(x, y)) > 128;
                QVERIFY2(inked, qPrintable(settings.languageStrList().at(i)));
            }
            // Without this the test could pass with no name long enough to reach the pixel search.
            QVERIFY(wide > 0); // the long name is wider than 300 pixels
        }
    }

    // Paints the process page for values around the limit. The page is opened once and only the
    // configuration changes, so the value has to be read anew at each painting.
    static void preheatShown()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, SecurityInspector(s).showSettingProcessControlPanel());
        // 29 and 30 enclose the limit: below 30 the page says "Disabled" even if the stored number
        // is not 0, and from 30 on it shows the number.
        const QList<QPair<int, QString>> cases = {{0, QStringLiteral("Disabled")},
                                                  {29, QStringLiteral("Disabled")},
                                                  {30, QStringLiteral("30\u00B0C")},
                                                  {31, QStringLiteral("31\u00B0C")}};
        for (const auto &c : cases) {
            globalCfg.preHeatAfterRecoveryTemperature = c.first;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            const TextItem *value = rec.findText(c.second);
            QVERIFY2(value, qPrintable(c.second));
            QCOMPARE(value->pen, QColor(174, 174, 174));
        }
    }

    // whole lists labels expected on one line, and halves lists the first parts of labels expected
    // on two. Both hold English source texts; in portrait French the first list is empty, because
    // all three labels are split.
    static void labelSplits_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("whole"); // drawn on one line
        QTest::addColumn<QStringList>("halves"); // drawn as halves
        const QString cool = QStringLiteral("Cool down after loading or unloading filaments");
        const QString preheat = QStringLiteral("Preheat after print recovery");
        const QString clear = QStringLiteral("Clear info after a print completed");
        QTest::newRow("portrait cn") << UiBuild::Portrait << "cn" << QStringList{cool, preheat, clear} << QStringList{};
        QTest::newRow("portrait en") << UiBuild::Portrait << "en" << QStringList{preheat, clear}
                                     << QStringList{QStringLiteral("Cool down")};
        QTest::newRow("portrait fr") << UiBuild::Portrait << "fr" << QStringList{}
                                     << QStringList{QStringLiteral("Cool down"), QStringLiteral("Preheat after"),
                                                    QStringLiteral("Clear info")};
        QTest::newRow("portrait jp") << UiBuild::Portrait << "jp" << QStringList{preheat, clear}
                                     << QStringList{QStringLiteral("Cool down")};
        QTest::newRow("default en") << UiBuild::Default << "en" << QStringList{cool, preheat, clear} << QStringList{};
        QTest::newRow("default jp") << UiBuild::Default << "jp" << QStringList{cool, preheat, clear} << QStringList{};
        QTest::newRow("default fr") << UiBuild::Default << "fr" << QStringList{preheat, clear}
                                    << QStringList{QStringLiteral("Cool down")};
        QTest::newRow("default es") << UiBuild::Default << "es" << QStringList{}
                                    << QStringList{QStringLiteral("Cool down"), QStringLiteral("Preheat after"),
                                                   QStringLiteral("Clear info")};
    }
    // Compares the painted texts with the expected lines for one build and language, first on the
    // process page and then on the reset page.
    static void labelSplits()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, halves);
        Fresh f(build, language);
        PaintWidget &s = f.fx->screen();
        SecurityInspector security(s);
        open(s, security.showSettingProcessControlPanel());
        const QStringList drawn = textsOf(*f.fx);
        for (const QString &t : whole)
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
        for (const QString &t : halves) {
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
            // Finding the half is not enough, as the full label could be drawn too. The half is
            // therefore mapped to its full label, with "Clear info" as the remaining case, and
            // that label must be absent.
            QVERIFY2(!drawn.contains(PaintWidget::tr((t == QLatin1String("Cool down")
                                                          ? "Cool down after loading or unloading filaments"
                                                      : t == QLatin1String("Preheat after")
                                                          ? "Preheat after print recovery"
                                                          : "Clear info after a print completed"))),
                     qPrintable(t));
        }
        // The Reset page: Japanese splits its second row in the portrait build only.
        security.showSettingProcessControlPanel() = false;
        // The process page was closed just before, so the texts gathered next come from the reset
        // page.
        security.showSettingResetPanel() = true;
        // In the portrait build each listed language but English and Chinese splits the row; in
        // the other build only Spanish does. So jp gives true in portrait and false in default.
        const bool resetSplit = build == UiBuild::Portrait ? language != QLatin1String("en") &&
                                                                 language != QLatin1String("cn")
                                                           : language == QLatin1String("es");
        // "Reset Privacy" is drawn as a text of its own only when the row is split, so its
        // presence has to match the expectation in both directions.
        QCOMPARE(textsOf(*f.fx).contains(PaintWidget::tr("Reset Privacy")), resetSplit);
    }
};
using Tests = SecuritySettingsTests;

// The test runner calls these private slots and matches the _data ones by name. A body added above
// stays unused until a slot here forwards to it, and renaming one slot of a pair separates the
// test from its table.
class TestSecuritySettings : public QObject
{
    Q_OBJECT
private slots:
    void switchTable_data() { Tests::switchTable_data(); }
    void switchTable() { Tests::switchTable(); }
    void ueipIgnoresTouches() { Tests::ueipIgnoresTouches(); }
    void statisticsConfirm() { Tests::statisticsConfirm(); }
    void preheatEntry_data() { Tests::preheatEntry_data(); }
    void preheatEntry() { Tests::preheatEntry(); }
    void languageCodes_data() { Tests::languageCodes_data(); }
    void languageCodes() { Tests::languageCodes(); }
    void languageNoteSplits() { Tests::languageNoteSplits(); }
    void languagePaging() { Tests::languagePaging(); }
    void moreSettingsEntries() { Tests::moreSettingsEntries(); }
    void longTextsStayInTheirCells() { Tests::longTextsStayInTheirCells(); }
    void preheatShown() { Tests::preheatShown(); }
    void labelSplits_data() { Tests::labelSplits_data(); }
    void labelSplits() { Tests::labelSplits(); }
};

// Makes this source a test program of its own. The generated moc code is included after it because
// the class with Q_OBJECT is defined here and not in a header.
KWQ_SCREEN_TEST_MAIN(TestSecuritySettings)
#include "tst_securitysettings.moc"

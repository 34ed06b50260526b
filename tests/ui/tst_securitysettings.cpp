// The security area's settings: the switches with their notes, the
// usage-statistics switch that takes no touch, the statistics confirmation,
// the preheat panel, the language page, More Settings, and what the
// Advanced and Reset pages paint.

#include "securitytest.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;
using namespace securitytest;

// Puts a PaintWidget through taps on its security and language settings, then compares up to three
// things: the widget's own fields, the configuration read back with printerCfg(), and what a
// RecordingDevice or a painted image shows. A test builds a Fresh fixture for a build and a
// language, opens a page by its flag through open(), taps, and checks. The tests are static
// functions of a PaintWidgetInspector::Area specialisation, through which they reach the widget's
// members. The QObject class at the end forwards to them, because Qt Test runs slots. A table test
// gets its rows from the function of the same name ending in _data, and the column names and types
// must match its QFETCH lines.
struct SecuritySettingsTests;
// The tag type is a mere template argument, so its forward declaration is enough. Kit is the
// specialisation for another tag, and the four one-line functions below pass on to it, so the
// tests can call them unqualified.
template <> struct PaintWidgetInspector::Area<SecuritySettingsTests> {
    using Kit = PaintWidgetInspector::Area<SecurityKit>;
    // The page is named by a pointer to its bool member, so one function opens whichever page a
    // test asks for.
    static void open(PaintWidget &s, bool PaintWidget::*page) { Kit::open(s, page); }
    static QPoint centre(const CheckBox &box) { return Kit::centre(box); }
    static QPoint yes(const InfoConfirmPanel &panel) { return Kit::yes(panel); }
    static QPoint no(const InfoConfirmPanel &panel) { return Kit::no(panel); }

    // An empty "first" means the switch shows no note, and an empty "second" means the note fits
    // on one line. Where the note splits depends on switch, build and language together: in the
    // portrait build Russian splits the "FastStop" note but keeps the "Monitor" note whole.
    static void switchTable_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("which"); // 0 FastStop, 1 Monitor, 2 clear info, 3 cool down
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The second half is the same for both switches, so the split rows share it. It must match
        // the source text exactly, since the test passes it to tr().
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
    // Starts from whatever value the configuration holds and expects its opposite after one tap,
    // so a row stays valid whichever way a default is set.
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
        open(s, &PaintWidget::showSettingProcessControlPanel);
        // The order here gives "which" its meaning. Moving an entry would pair a switch with the
        // configuration key of another one.
        CheckBox *boxes[] = {&s.checkUseFastStop, &s.checkUseMonitor, &s.checkClearInfoAfterCompleted,
                             &s.checkCoolDownAfterLoadUnload};
        CheckBox &box = *boxes[which];
        const bool before = printerCfg().value(key).toBool();
        // The page must show the saved value on opening; otherwise the flip checked below would
        // start from the wrong side.
        QCOMPARE(box.isChecked(), before);
        // A touch that slides off the switch changes nothing.
        fx.press(centre(box));
        // The release point must lie outside the switch, here near the canvas corner. A release on
        // the switch would be the full tap that is tested next.
        fx.release(QPoint(5, 5));
        QCOMPARE(box.isChecked(), before);
        fx.tap(centre(box));
        QCOMPARE(box.isChecked(), !before);
        // The widget and the saved configuration are checked separately: a switch that flips on
        // screen without being saved fails here.
        QCOMPARE(printerCfg().value(key).toBool(), !before);
        // Ties the note to the row in both directions: "clear info" and "cool down" have an empty
        // first text, so a note appearing for them is a failure too.
        QCOMPARE(s.listInfoBox.isVisible(), !first.isEmpty());
        if (!first.isEmpty()) {
            // The text arrives at run time, so tr() looks it up by the same source string the
            // table holds. The temporary from toUtf8() lives until the comparison ends, which
            // keeps its constData() valid for the call.
            QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr(first.toUtf8().constData()));
            QCOMPARE(s.listInfoBox.detailStr,
                     second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
        }
    }

    // Shows that a disabled switch neither changes nor answers a touch. The difficulty is finding
    // a point that belongs to it alone, since the cool-down switch shares most of its place.
    static void ueipIgnoresTouches()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        QVERIFY(!s.checkEnableUEIP.isEnabled());
        const bool before = s.checkEnableUEIP.isChecked();
        // In the portrait build its place is the cool-down switch's but for
        // its right edge, which only it covers.
        const QPoint edge(995, 200);
        // Guards the chosen point. If the layout moves, the test stops here instead of passing
        // because the tap hit nothing, or failing because it hit the cool-down switch.
        QVERIFY(s.checkEnableUEIP.hitTest(edge) && !s.checkCoolDownAfterLoadUnload.hitTest(edge));
        // The page is drawn once beforehand, so that the count below starts from a painted page.
        fx.paint();
        // Zero repaints is stricter than an unchanged value: the touch must not even cause a
        // redraw, such as a pressed look.
        QCOMPARE(fx.countRepaints([&] { fx.tap(edge); }), 0);
        QCOMPARE(s.checkEnableUEIP.isChecked(), before);
        QVERIFY(!s.listInfoBox.isVisible());
    }

    // Follows the two-step change: the tap only asks, No leaves everything as it was, and Yes
    // flips the value and saves it. No is tried first so that the Yes path starts from a state
    // known to be unchanged.
    static void statisticsConfirm()
    {
        Fresh f(UiBuild::Default, QStringLiteral("ru"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const bool before = s.checkSettingDashboard.isChecked();
        QCOMPARE(before, globalCfg.isEnableDashboard);
        fx.tap(centre(s.checkSettingDashboard));
        QVERIFY(s.dashboardSettingConfirm.isVisible());
        // While the question is open the switch still shows the old value; it must not run ahead
        // of the answer.
        QCOMPARE(s.checkSettingDashboard.isChecked(), before);
        // The question names the action, which is the opposite of the current state: with
        // statistics on it offers to disable them.
        QCOMPARE(s.dashboardSettingConfirm.textStr,
                 before ? PaintWidget::tr("Do you want to disable statistics collection?")
                        : PaintWidget::tr("Do you want to enable statistics collection?"));
        QCOMPARE(s.dashboardSettingConfirm.detailStrLines.size(), 2); // Russian: two lines
        fx.tap(no(s.dashboardSettingConfirm));
        QVERIFY(!s.dashboardSettingConfirm.isVisible());
        QCOMPARE(s.checkSettingDashboard.isChecked(), before);
        // The saved value is checked after No as well, since a flip written before the answer
        // would not show in the switch alone.
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), before);
        fx.tap(centre(s.checkSettingDashboard));
        fx.tap(yes(s.dashboardSettingConfirm));
        QCOMPARE(s.checkSettingDashboard.isChecked(), !before);
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), !before);
    }

    // ---- Preheat ----

    static void preheatEntry_data()
    {
        // "stored" is the temperature expected afterwards. The test starts from 200, so a row with
        // 200 means that the entry was ignored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("note");
        // The limit applies to the number as typed: 29.9 is below 30, so it becomes 0 and brings
        // the note, and is not rounded up to 30. The next row is the limit itself, which is
        // accepted.
        QTest::newRow("29.9 switches it off") << "29.9" << 0 << true;
        QTest::newRow("30 switches it on") << "30" << 30 << false;
        QTest::newRow("310") << "310" << 310 << false;
        QTest::newRow("empty changes nothing") << "" << 200 << false;
        QTest::newRow("lone point changes nothing") << "." << 200 << false;
    }
    // Opens the panel, replaces its text and confirms with OK. Each row expects the panel and its
    // number board to close, even when the entry changes nothing.
    static void preheatEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, note);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        // The temperature exists twice, in the widget and in the global configuration. Both are
        // set, so that the 200 shown by the editor and the values compared after OK have a known
        // start.
        s.preHeatAfterRecoveryTemperature = 200;
        globalCfg.preHeatAfterRecoveryTemperature = 200;
        open(s, &PaintWidget::showSettingProcessControlPanel);
        fx.tapComponent(s.buttonPreheatAfterRecovery);
        QVERIFY(s.showPreheatAfterRecoveryPanel && s.paramValueBoard.isVisible());
        QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("200"));
        s.paramValueEdit.setHighlighted(false);
        // Sets the text directly rather than through the number board, so entries such as a lone
        // point reach OK whatever the board would let through.
        s.paramValueEdit.setText(typed);
        fx.tapComponent(s.buttonChangePreheatTempOK);
        QVERIFY(!s.showPreheatAfterRecoveryPanel && !s.paramValueBoard.isVisible());
        QCOMPARE(s.preHeatAfterRecoveryTemperature, stored);
        QCOMPARE(globalCfg.preHeatAfterRecoveryTemperature, stored);
        // The starting 200 was put in memory only and not in the saved file. For the ignored
        // entries the file therefore need not hold 200, and the check is left out.
        if (!typed.isEmpty() && typed != QLatin1String("."))
            QCOMPARE(printerCfg().value(QStringLiteral("preheat_after_recovery_temperature")).toInt(), stored);
        QCOMPARE(s.listInfoBox.isVisible(), note);
        if (note) {
            QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Preheat function will be disabled"));
            // The translated sentence keeps its %1, and the limit with its unit is filled in
            // afterwards, so the catalogue needs no fixed number.
            QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("if the target temperature is lower than %1")
                                                  .arg(QStringLiteral("30\u00B0C")));
        }
    }

    // ---- Language and More Settings ----

    static void languageCodes_data()
    {
        // Produces twelve rows, six codes in each of two builds.
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        // The position in this array is the row of the language on the page, so the order must
        // follow the screen's own list. Row 1, for example, has to store "cn".
        const char *codes[] = {"en", "cn", "fr", "ru", "jp", "es"};
        for (int i = 0; i < 6; ++i) {
            // The row name includes the build, because the same code occurs once for each build
            // and a failure must tell them apart.
            QTest::addRow("portrait %s", codes[i]) << UiBuild::Portrait << i << codes[i];
            QTest::addRow("default %s", codes[i]) << UiBuild::Default << i << codes[i];
        }
    }
    // Goes from a tap on a row to the code that is saved. The choice first lives in the index and
    // the displayed name; the saved code is checked after OK.
    static void languageCodes()
    {
        QFETCH(UiBuild, build);
        QFETCH(int, row);
        QFETCH(QString, code);
        Fresh f(build);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showLanguageSelectionPanel);
        // Six names fit on one page in both builds, which is why the row number can be used
        // directly as the index into the list.
        QCOMPARE(PaintWidget::SettingsArea::languagePages(s), 1);
        fx.tap(centre(s.settingLanugageCheckList.at(row)));
        QCOMPARE(s.settingLanguageSelectIndex, row);
        QVERIFY(s.settingLanugageCheckList.at(row).isChecked());
        QCOMPARE(s.currenntLanguageStr, s.languageStrList.at(row));
        // One page: Next changes nothing.
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 0);
        fx.tapComponent(s.buttonSettingLanguagOK);
        QVERIFY(!s.showLanguageSelectionPanel);
        QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), code);
        // Compared with the plain source text for each code, so the note must not switch to the
        // language just chosen: that one waits for the restart.
        QCOMPARE(s.listInfoBox.textStr, QStringLiteral("Language setting will take effect after restart."));
    }

    // Checks when the language note needs a second line. The two builds differ: French splits in
    // portrait and Russian does not, while Russian splits in the default build.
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
            open(s, &PaintWidget::showLanguageSelectionPanel);
            // An index outside the list stores "en".
            s.settingLanguageSelectIndex = 9;
            f.fx->tapComponent(s.buttonSettingLanguagOK);
            QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
            // An empty detail line is the sign of a note that stayed whole.
            QCOMPARE(s.listInfoBox.detailStr.isEmpty(), !r.split);
        }
    }

    static void languagePaging()
    {
        // Nine names in the portrait build: two pages of eight; the second
        // shows one slot, highlighted by slot, with Prev and no Next.
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showLanguageSelectionPanel);
        // Three names added to the six make nine, and nine at eight to a page need two pages.
        for (int i = 0; i < 3; ++i)
            s.languageStrList.append(QStringLiteral("Extra %1").arg(i));
        QCOMPARE(PaintWidget::SettingsArea::languagePages(s), 2);
        // Index 8 is the ninth name. On page 1 it falls in slot 8 - 1 * 8 = 0, so the selected
        // name is the one the second page shows.
        s.settingLanguageSelectIndex = 8;
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 1);
        QVERIFY(s.settingLanugageCheckList.at(0).isChecked());
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(rec.findText(QStringLiteral("2 / 2")));
        QVERIFY(rec.findText(QStringLiteral("Extra 2")));
        // "Extra 1" has index 7 and is the last name of the first page. Finding it here would mean
        // the page starts one name too early.
        QVERIFY(!rec.findText(QStringLiteral("Extra 1")));
        int highlights = 0;
        // Each fill is matched by exact colour and by the rectangle of the first slot, and a match
        // adds 1. The result must be exactly one, so a highlight that is missing or drawn twice
        // fails.
        for (const FillItem &fill : rec.fills())
            highlights += fill.color == QColor(77, 77, 77) && fill.rect == QRectF(54, 141, 450, 64);
        QCOMPARE(highlights, 1);
        // The last page: Next does nothing, Prev goes back.
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 1);
        fx.tapComponent(s.buttonSettingLanguagPrev);
        QCOMPARE(s.settingLanguagePageIndex, 0);
        // Slot 0 now stands for index 0 while index 8 is still selected, so its check mark has to
        // go. A mark kept by slot alone would stay.
        QVERIFY(!s.settingLanugageCheckList.at(0).isChecked());
    }

    // Opens More Settings anew for each entry, taps the entry and expects the flag of its page.
    // Both builds run, since the buttons may sit elsewhere in each.
    static void moreSettingsEntries()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            struct Entry {
                ImageButton *button;
                bool PaintWidget::*page;
            };
            // Pairs a button with the member flag it must raise, so a button wired to another page
            // fails on its own entry.
            const Entry entries[] = {
                {&s.buttonSettingAbout, &PaintWidget::showAboutPanel},
                {&s.buttonSettingHardware, &PaintWidget::showSettingHardwarePanel},
                {&s.buttonSerialLogView, &PaintWidget::showSerialLogPanel},
                {&s.buttonSettingSecurity, &PaintWidget::showSettingSecurityPanel},
                {&s.buttonSettingProcessControl, &PaintWidget::showSettingProcessControlPanel},
                {&s.buttonSettingReset, &PaintWidget::showSettingResetPanel},
            };
            for (const Entry &e : entries) {
                open(s, &PaintWidget::showSettingMorePanel);
                fx.tapComponent(*e.button);
                QVERIFY(s.*e.page);
                // Closes the page by hand, so that it is not still open when the next entry is
                // tapped.
                s.*e.page = false;
            }
            // The cloud entry is neither drawn nor touched.
            open(s, &PaintWidget::showSettingMorePanel);
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            // The row picture is drawn once for each entry, so six copies match the six entries
            // above and a seventh would be the cloud entry.
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/setting-about-inactive")), 6);
            // The cloud button still has a place, and its centre is tapped on purpose. No repaint
            // and no flag show that the touch finds nothing there.
            QCOMPARE(fx.countRepaints([&] { fx.tap(ScreenFixture::centreOf(s.buttonSettingCloud)); }), 0);
            QVERIFY(!s.showSettingCloudPanel);
            fx.tapComponent(s.buttonSettingMoreBack);
            QVERIFY(!s.showSettingMorePanel);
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
            const bool portrait = build == UiBuild::Portrait;
            open(s, &PaintWidget::showSettingMorePanel);
            s.isCloudBinded = true;
            s.cloudUserName = QStringLiteral("a.very.long.account.name@example.org");
            RecordingDevice more(fx.canvasSize());
            fx.record(more);
            // The value colour's runs (a glyph of another font is a run of
            // its own), left to right.
            QString account;
            QRectF drawn;
            // Joins the runs of that one colour into a single text and a single rectangle. The
            // rectangle starts empty, so the first union simply takes over the first run.
            for (const TextItem &t : more.texts())
                if (t.pen == QColor(174, 174, 174)) {
                    account += t.text;
                    drawn |= t.rect;
                }
            QVERIFY2(account.endsWith(QLatin1String("...")), qPrintable(account));
            // The beginning must survive, which proves that the name is cut at its end and not at
            // the front or in the middle.
            QVERIFY(account.startsWith(QLatin1String("a.very.")));
            // The cell depends on the build. The right edge gets one pixel of tolerance: in
            // portrait the text may reach 782 + 200 + 1 = 983.
            const QRectF cell = portrait ? QRectF(782, 326, 200, 93) : QRectF(362, 698, 200, 93);
            QVERIFY(drawn.left() >= cell.left() && drawn.right() <= cell.right() + 1);

            s.showSettingMorePanel = false;
            open(s, &PaintWidget::showLanguageSelectionPanel);
            // A name longer than any catalogue's, so the case does not
            // hang on the screen font's widths.
            s.languageStrList[1] = QStringLiteral("Китайский (упрощённое письмо)");
            RecordingDevice language(fx.canvasSize());
            fx.record(language);
            // The recording gives the place of a text, and the image shows which pixels were
            // really painted. Both are needed, since a clipped text could still be recorded at
            // full width.
            const QImage canvas = fx.paint();
            int wide = 0;
            for (int i = 0; i < s.languageStrList.size(); ++i) {
                const TextItem *name = language.findText(s.languageStrList.at(i));
                QVERIFY2(name, qPrintable(s.languageStrList.at(i)));
                // The default build has one column ending at 600. Portrait has two: names 0 to 3
                // end at 504, the others at 971.
                const qreal rowRight = !portrait ? 600 : i < 4 ? 504 : 971;
                QVERIFY2(name->rect.right() <= rowRight, qPrintable(s.languageStrList.at(i)));
                if (name->rect.width() <= 300)
                    continue;
                // The part past the first 300 pixels is painted, not clipped.
                ++wide;
                bool inked = false;
                // Moves the left edge 300 pixels in, so a name 380 wide leaves a tail of 80. The
                // intersection with the canvas keeps the pixel reads below inside the image.
                const QRect tail = name->rect.toRect().adjusted(300, 0, 0, 0) & canvas.rect();
                for (int y = tail.top(); y <= tail.bottom() && !inked; ++y)
                    for (int x = tail.left(); x <= tail.right() && !inked; ++x)
                        inked = qGray(canvas.pixel(x, y)) > 128;
                QVERIFY2(inked, qPrintable(s.languageStrList.at(i)));
            }
            // Without this, the loop could pass with no name long enough to be tested.
            QVERIFY(wide > 0); // the long name is wider than 300 pixels
        }
    }

    // Paints the temperature on both sides of the limit: 29 still reads "Disabled", and 30 is the
    // first value shown as a number.
    static void preheatShown()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        const QList<QPair<int, QString>> cases = {{0, QStringLiteral("Disabled")},
                                                  {29, QStringLiteral("Disabled")},
                                                  {30, QStringLiteral("30\u00B0C")},
                                                  {31, QStringLiteral("31\u00B0C")}};
        for (const auto &c : cases) {
            // Changing the global configuration is enough, because the page takes the value from
            // it at each painting.
            globalCfg.preHeatAfterRecoveryTemperature = c.first;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            const TextItem *value = rec.findText(c.second);
            QVERIFY2(value, qPrintable(c.second));
            QCOMPARE(value->pen, QColor(174, 174, 174));
        }
    }

    // Every row accounts for all three labels, either under "whole" or under "halves". A split
    // label is listed by its first half only.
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
    // A whole label must be drawn as one text. For a split label the first half must be there and
    // the full text must not.
    static void labelSplits()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, halves);
        Fresh f(build, language);
        PaintWidget &s = f.fx->screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        // contains() compares complete entries, so "Cool down" is not found inside the unsplit
        // label by accident.
        const QStringList drawn = textsOf(*f.fx);
        for (const QString &t : whole)
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
        for (const QString &t : halves) {
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
            // Leads the half back to its full label. The last branch takes whatever is left, so a
            // new split label needs a branch of its own.
            QVERIFY2(!drawn.contains(PaintWidget::tr((t == QLatin1String("Cool down")
                                                          ? "Cool down after loading or unloading filaments"
                                                      : t == QLatin1String("Preheat after")
                                                          ? "Preheat after print recovery"
                                                          : "Clear info after a print completed"))),
                     qPrintable(t));
        }
        // The Reset page: Japanese splits its second row in the portrait build only.
        s.showSettingProcessControlPanel = false;
        // The other page's flag is cleared first, so that only the Reset page is open when the
        // texts are taken again.
        s.showSettingResetPanel = true;
        // In portrait the row splits for the tested languages other than English and Chinese; in
        // the default build only Spanish splits it. "portrait jp" thus expects a split and
        // "default fr" does not.
        const bool resetSplit = build == UiBuild::Portrait ? language != QLatin1String("en") &&
                                                                 language != QLatin1String("cn")
                                                           : language == QLatin1String("es");
        QCOMPARE(textsOf(*f.fx).contains(PaintWidget::tr("Reset Privacy")), resetSplit);
    }
};
using Tests = PaintWidgetInspector::Area<SecuritySettingsTests>;

// Qt Test finds tests through the slots in the meta-object, which static functions of the
// specialisation are not part of. A new test needs a slot here, and a table test needs its _data
// slot as well.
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

// Supplies the program's entry point for this class. The .moc file is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same file, once the
// class is complete.
KWQ_SCREEN_TEST_MAIN(TestSecuritySettings)
#include "tst_securitysettings.moc"

// The layout frame and the screen's resources: the image rule, what initUI
// lays out in both builds and languages, every image it loads, every
// resource name the sources use, the value formatters and the component
// registry.

#include "componentinspector.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "camerainspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"

#include "ui/uiimage.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTest>

#include <functional>

using namespace kwqscreen;

// Checks a freshly built screen against fixed tables of expected values. A typical test builds a
// ScreenFixture for a build, language and extruder count, wraps its PaintWidget in inspectors that
// give access to the screen's own members, and compares those with the expected geometry, names or
// text. The bodies here are static; the QObject class further down forwards its slots to them, and
// addBuilds or addBuildsAndLanguages supply the rows they fetch. The press tests also send input
// and compare pressed marks or whole painted pages. The scan of the source files for resource
// names needs no screen and stands apart.
struct FrameTests
{
    static void imageRule();
    static void oneExtruderArtwork();
    static void homeCaptionsUnderTheirGauges();
    static void safeModeButton();
    static void tabBarAndHeader();
    static void busyAnimationFrames();
    static void everyImageLoads();
    static void formatters();
    static void formattersTranslateUnits();
    static void lossStateText();
    static void registryEntries();
    static void nextPressReleasesWhatAPressMarked();
    static void registryListsInPlace();
    static void pressClearsStaleMarksAnywhere();

    // The elements of the lists the registry takes whole, as the layouts
    // filled them.
    static QSet<const UIComponent *> registeredListElements(PaintWidget &s)
    {
        // The inspectors are all views of the same screen, so the lists reached through them are
        // the screen's own and not copies.
        PrintInspector print(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        AdvancedInspector advanced(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        CameraInspector camera(s);
        // The set holds addresses, not components. It means something only while the screen and
        // the elements of its lists stay where they are, so collect it again after a list is
        // changed.
        QSet<const UIComponent *> elements;
        // Taking the list by non-const reference matters: a copy could hold its elements at other
        // addresses, and none of them would be found in the registry. The auto parameter lets one
        // lambda serve lists of different element types, as long as the element derives from
        // UIComponent.
        auto add = [&elements](auto &list) {
            for (auto &element : list)
                elements.insert(&element);
        };
        add(system.labelSerialLogItem());
        add(system.buttonExportEnterList());
        add(print.buttonModels());
        add(print.buttonUploadViewList());
        add(print.buttonTempTaskList());
        add(print.buttonSummaryTaskList());
        add(print.buttonSummaryEditTags());
        add(camera.buttonTimelapseVideos());
        add(advanced.PIDAutoTuneSelectExtruderCheckList());
        add(advanced.PIDManualTuneSelectExtruderCheckList());
        add(network.buttonWifiItems());
        add(network.buttonWifiDeleteList());
        add(settings.settingLanugageCheckList());
        add(settings.timeZoneSearchItems());
        add(system.buttonTouchTestList());
        return elements;
    }
};
using Tests = FrameTests;

namespace {

// Makes one row for each pairing of build and language, named after both. The column names and
// types must match the QFETCH lines of the tests that use them, or the fetch fails at run time.
void addBuildsAndLanguages()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    for (UiBuild b : allBuilds())
        for (const QString &lang : QStringList{"en", "cn", "fr", "ru", "jp", "es"})
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + lang)) << b << lang;
}

// For tests that choose their own language or need none. A test fed from here must not fetch
// "language", as that column does not exist.
void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// Used in two ways by the source scan: to recognise a name that already carries its language
// folder, and to spell out a worded picture once for each language.
const QStringList LANGUAGE_FOLDERS = {"cn", "en", "fr", "ru", "jp", "es"};

} // namespace

void Tests::imageRule()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    // The rule puts a language folder behind the leading ":/", so ":/1/tab-1" becomes
    // ":/fr/1/tab-1" in French, while the default name takes "cn" whatever the language. Values
    // outside the known languages, here 7 and -1, fall back to "en". A name that does not begin
    // with ":/" comes back unchanged from both functions: a file path, ":1/tab-1" without the
    // slash, and the empty name.
    const struct
    {
        // Kept as a plain int so that the table can hold numbers that are no language at all.
        int language;
        const char *in, *res, *def;
    } table[] = {
        {LANG_FRENCH, ":/1/tab-1", ":/fr/1/tab-1", ":/cn/1/tab-1"},
        {LANG_JAPANESE, ":/3/tab-3", ":/jp/3/tab-3", ":/cn/3/tab-3"},
        {7, ":/3/tab-3", ":/en/3/tab-3", ":/cn/3/tab-3"},
        {-1, ":/3/tab-3", ":/en/3/tab-3", ":/cn/3/tab-3"},
        {LANG_SIMPLIFIEDCHINESE, ":/1/print-view-pause-inactive", ":/cn/1/print-view-pause-inactive",
         ":/cn/1/print-view-pause-inactive"},
        {LANG_RUSSIAN, "/home/root/model.png", "/home/root/model.png", "/home/root/model.png"},
        {LANG_SPANISH, ":1/tab-1", ":1/tab-1", ":1/tab-1"},
        {LANG_SPANISH, "", "", ""},
    };
    for (const auto &row : table) {
        // The rule reads the language from this global, so it has to be set before the two calls
        // below.
        globalLanguage = LanguageType(row.language);
        QCOMPARE(frame.selectResName(QString::fromLatin1(row.in)), QString::fromLatin1(row.res));
        QCOMPARE(frame.selectDefaultName(QString::fromLatin1(row.in)), QString::fromLatin1(row.def));
    }
    // The last row leaves Spanish in the global, which outlives this test's fixture.
    globalLanguage = LANG_ENGLISH;
}

// One extruder takes the "-one" artwork in the screen's language.
void Tests::oneExtruderArtwork()
{
    QFETCH(UiBuild, build);
    for (int extruders : {1, 2}) {
        ScreenSetup setup;
        setup.build = build;
        setup.language = QStringLiteral("ru");
        setup.extruders = extruders;
        ScreenFixture fx(setup);
        // The suffix is empty for two extruders, so the same comparison covers both names:
        // ":/ru/1/tab-1" with two and ":/ru/1/tab-1-one" with one.
        const QString one = extruders > 1 ? QString() : QStringLiteral("-one");
        QCOMPARE(uiPixmapName(FrameInspector(fx.screen()).tab1_tabImg()), QStringLiteral(":/ru/1/tab-1") + one);
        QCOMPARE(uiPixmapName(FrameInspector(fx.screen()).tab3_tabImg()), QStringLiteral(":/ru/3/tab-3") + one);
        QCOMPARE(uiPixmapName(FrameInspector(fx.screen()).loadImg()), QStringLiteral(":/loading"));
        // The loading picture has no language folder and no "-one" form, but it must fill the
        // canvas of either build.
        QCOMPARE(FrameInspector(fx.screen()).loadImg().size(), canvasSize(build));
        const QSize home = build == UiBuild::Portrait ? QSize(540, 400) : QSize(600, 400);
        QCOMPARE(FrameInspector(fx.screen()).tab1_tabImg().size(), home);
        // In portrait the size does not depend on the extruder count. In the other build the
        // picture for one extruder is 160 pixels shorter, 656 against 816.
        const QSize utilities = build == UiBuild::Portrait ? QSize(1024, 398)
                                : extruders > 1              ? QSize(600, 816)
                                                             : QSize(600, 656);
        QCOMPARE(FrameInspector(fx.screen()).tab3_tabImg().size(), utilities);
    }
}

// The Home picture's gauge captions each stand centred under their gauge,
// with one extruder or two, in every language.
void Tests::homeCaptionsUnderTheirGauges()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    for (int extruders : {1, 2}) {
        ScreenSetup setup;
        setup.build = build;
        setup.language = language;
        setup.extruders = extruders;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        // The x centres of the gauges in use, from left to right. With one extruder the second
        // ring is left out, so the list has two entries and entry 1 belongs to circle3.
        QList<double> gauges;
        for (const CircleProgressBar *ring : {&home.circle1(), &home.circle2(), &home.circle3()})
            if (ring != &home.circle2() || extruders > 1)
                gauges << ring->getRect().center().x();
        // The picture is drawn at the canvas's left edge; each caption is
        // the ink within its gauge's share of the width.
        const QImage picture = frame.tab1_tabImg().toImage();
        // The corner pixel stands for the background, and the caption ink is told apart from it.
        // Artwork that reached into the top left corner would upset the measurement.
        const QColor bg = QColor::fromRgba(picture.pixel(0, 0));
        const QList<InkSpan> captions = inkSpans(picture, gauges, bg);
        for (int i = 0; i < gauges.size(); ++i) {
            const QString what = QStringLiteral("%1 extruder(s), caption %2").arg(extruders).arg(i + 1);
            // An empty span has no meaningful centre, so a missing caption is reported before its
            // position is compared.
            QVERIFY2(!captions[i].isEmpty(), qPrintable(what + " is missing"));
            // Three pixels of play allow for glyph shapes and rounding, since the centre is
            // measured from the drawn ink and not from a text box.
            QVERIFY2(qAbs(captions[i].centre() - gauges[i]) <= 3,
                     qPrintable(QStringLiteral("%1 centred at %2, its gauge at %3")
                                    .arg(what)
                                    .arg(captions[i].centre())
                                    .arg(gauges[i])));
        }
    }
}

void Tests::safeModeButton()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    ScreenFixture fx(build, language);
    const ImageButton &b = FrameInspector(fx.screen()).buttonEnterSafeMode();
    // English and Chinese have captions short enough for the small box; the other four languages
    // need the larger one.
    const bool longLanguage = language != QLatin1String("en") && language != QLatin1String("cn");
    QVERIFY(!b.isVisible());
    // Portrait has room to widen the box instead of breaking the text. Both widths keep the middle
    // at x 512, half of the 1024 canvas: 87 + 425 and 237 + 275.
    if (build == UiBuild::Portrait) {
        QCOMPARE(b.getRect(), longLanguage ? QRect(87, 530, 850, 50) : QRect(237, 530, 550, 50));
        QVERIFY(!b.getText().contains(QLatin1Char('\n')));
    } else {
        // Two lines grow the box about the same middle, high enough for
        // both lines of text15Font.
        QCOMPARE(b.getRect(), longLanguage ? QRect(25, 918, 550, 62) : QRect(25, 924, 550, 50));
        QCOMPARE(b.getText().contains(QLatin1Char('\n')), longLanguage);
    }
    // This compares pointers, so the button has to refer to the screen's own font object; an equal
    // copy would not do.
    QCOMPARE(ComponentInspector::textFont(b), &FrameInspector(fx.screen()).text15Font());
}

// The tab bar tiles the canvas's bottom edge; the header icons stand at
// their y with their pictures' sizes; the gear's touch area is grown.
void Tests::tabBarAndHeader()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    const bool portrait = build == UiBuild::Portrait;
    // A quarter of the canvas width: 4 * 256 = 1024 in portrait and 4 * 150 = 600 otherwise.
    const int step = portrait ? 256 : 150;
    const ImageButton *tabs[] = {&frame.buttonTab1(), &frame.buttonTab2(), &frame.buttonTab3(), &frame.buttonTab4()};
    static const QSize iconSizes[] = {{32, 21}, {32, 32}, {32, 31}, {31, 33}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tabs[i]->getRect(), QRect(i * step, portrait ? 520 : 939, step, portrait ? 80 : 85));
        // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the + 1 to
        // reach the canvas height.
        QCOMPARE(tabs[i]->getRect().bottom() + 1, frame.paintHeight());
        QCOMPARE(tabs[i]->getActiveImg().size(), iconSizes[i]);
        // The icon is centred by halving each width separately in integers, so the 31 pixel icon
        // gets 75 - 15 = 60 in a 150 pixel tab. Halving the difference instead would give 59.
        QCOMPARE(ComponentInspector::imgOffset(*tabs[i]), QPoint(step / 2 - iconSizes[i].width() / 2, 11));
        QCOMPARE(tabs[i]->isChecked(), i == 0);
        QVERIFY(tabs[i]->isEnabled());
    }
    QCOMPARE(frame.buttonTab4().getText(), QStringLiteral("Print"));
    // The four pictures share one place and size, so changing from one to another does not shift
    // the header.
    for (const ImageLabel *wifi : {&frame.headerWifiLabel1(), &frame.headerWifiLabel2(), &frame.headerWifiLabel3(), &frame.headerWifiLabel4()})
        QCOMPARE(QRect(wifi->getPos(), wifi->getSize()), QRect(0, 11, 26, 28));
    QCOMPARE(frame.headerEthernetLabel().getSize(), QSize(21, 28));
    QCOMPARE(frame.headerPrintLabel().getSize(), QSize(18, 28));
    QCOMPARE(frame.headerPrintPauseLabel().getSize(), QSize(16, 28));
    QCOMPARE(frame.headerCameraLabel().getSize(), QSize(21, 28));
    const QRect gear = portrait ? QRect(966, 30, 58, 53) : QRect(542, 30, 58, 57);
    QCOMPARE(frame.buttonSetting().getRect(), gear);
    // The area grows by 15 pixels to the left and upwards only. The gear already ends at the
    // canvas's right edge (966 + 58 = 1024), and the wider area ends there too: 951 + 73 = 1024.
    QCOMPARE(QRect(ComponentInspector::hotPos(frame.buttonSetting()), ComponentInspector::hotSize(frame.buttonSetting())),
             QRect(gear.x() - 15, gear.y() - 15, gear.width() + 15, gear.height() + 15));
    // The screen is in English, yet the name lies under "cn": the gear comes from the default set
    // and not from the language's folder.
    QCOMPARE(uiPixmapName(frame.buttonSetting().getInactiveImg()), QStringLiteral(":/cn/setting/setting-inactive"));
    QCOMPARE(uiPixmapName(ComponentInspector::image(frame.tabHeaderIcon2())), QStringLiteral(":/main/btn-tab2-active"));
    QCOMPARE(frame.tabHeaderIcon1().getPos(), portrait ? QPoint(464, 46) : QPoint(252, 47));
    QCOMPARE(frame.settingHeaderIcon().getPos(), portrait ? QPoint(451, 30) : QPoint(226, 30));
    // A QRect made from two corner points includes both of them, so the portrait bar is 645 - 377
    // + 1 = 269 wide and 32 high.
    const QRect bar = portrait ? QRect(QPoint(377, 496), QPoint(645, 527)) : QRect(QPoint(165, 864), QPoint(434, 895));
    QCOMPARE(QRect(frame.progressLoad().getPos(), bar.size()), bar);
    QCOMPARE(frame.progressLoad().getMaxValue(), 100);
}

void Tests::busyAnimationFrames()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    QCOMPARE(frame.imgLoading20List().size(), 22);
    QCOMPARE(frame.imgLoading40List().size(), 22);
    QSet<QString> names;
    for (int i = 0; i < 22; ++i) {
        // List positions count from 0 and picture names from 1, so entry 21 is "load-20-22".
        QCOMPARE(uiPixmapName(frame.imgLoading20List()[i]), QStringLiteral(":/main/load-20/load-20-%1").arg(i + 1));
        QCOMPARE(frame.imgLoading20List()[i].size(), QSize(20, 20));
        QCOMPARE(frame.imgLoading40List()[i].size(), QSize(40, 40));
        names << QString::number(frame.imgLoading40List()[i].toImage().cacheKey());
    }
    // The frames differ: the animation turns.
    QVERIFY(frame.imgLoading40List()[0].toImage() != frame.imgLoading40List()[5].toImage());
}

// Every picture the layout frame loads exists in each build and language.
void Tests::everyImageLoads()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    for (int extruders : {1, 2}) {
        ScreenSetup setup;
        setup.build = build;
        setup.language = language;
        setup.extruders = extruders;
        ScreenFixture fx(setup);
        // Building the fixture is what loads the pictures, so no page has to be opened first. Both
        // extruder counts are built because each selects its own tab artwork.
        QCOMPARE(uiMissingImages(), QStringList());
    }
}

void Tests::formatters()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    const qint64 H = 3600;
    // The time rows fix the limits of three formats. getTimeString drops the seconds (3725 s gives
    // 01:02) and stops at 999:59, so 1000 hours still show that. getTimeStringNormal holds the
    // hours at 99 but keeps minutes and seconds, so 100:05:05 becomes 99:05:05. getTimeStringFull
    // splits off days from 100 hours on: 99 h 5 min stays in hours, while 100 h 5 min is 4d 4h 5m.
    const struct
    {
        // Filled while the table is built, so all the formatters have run before the first
        // comparison.
        QString got;
        const char *want;
    } table[] = {
        {frame.getTimeString(3725), "01:02"},
        {frame.getTimeString(359999), "99:59"},
        {frame.getTimeString(360000), "100:00"},
        {frame.getTimeString(999 * H + 59 * 60 + 59), "999:59"},
        {frame.getTimeString(3600000), "999:59"},
        {frame.getTimeString(0), "00:00"},
        {frame.getTimeStringNormal(3661), "01:01:01"},
        {frame.getTimeStringNormal(100 * H + 5 * 60 + 5), "99:05:05"},
        {frame.getTimeStringNormal(0), "00:00:00"},
        {frame.getTimeStringFull(100 * H + 5 * 60), "4d 4h 5m"},
        {frame.getTimeStringFull(99 * H + 5 * 60), "99h 5m"},
        {frame.getTimeStringFull(3700), "1h 1m"},
        {frame.getTimeStringFull(90), "1 minutes"},
        {frame.getTimeStringFull(59), "59 seconds"},
        {frame.getTimeStringFull(0), "0 seconds"},
        {frame.getFilamentString(999.9f), "999.9 g"},
        {frame.getFilamentString(1000), "1.00 kg"},
        {frame.getFilamentString(12345.6f), "12.35 kg"},
        {frame.getFilamentString(0), "0.0 g"},
        {frame.getStorageString(1048575), "1023 MB"},
        {frame.getStorageString(1048576), "1.0 GB"},
        {frame.getStorageString(0), "0 MB"},
        {frame.getStorageString(1536 * 1024), "1.5 GB"},
        {frame.getFileSizeString(1048576), "1024.0 KB"},
        {frame.getFileSizeString(1048577), "1.0 MB"},
        {frame.getFileSizeString(0), "0.0 KB"},
        {frame.getFileSizeStringMB(5 * 1048576, 2), "Size: 5.00 MB"},
        {frame.getFileSizeStringMB(1572864, 0), "Size: 2 MB"},
        {frame.getSpeedString(0.5), "0.50 KB/s"},
        {frame.getSpeedString(50), "50.0 KB/s"},
        {frame.getSpeedString(512.25), "512.25 KB/s"},
        {frame.getSpeedString(1023.9999999), "1024 KB/s"},
        {frame.getSpeedString(2048), "2.00 MB/s"},
    };
    // The size rows sit on the unit changes. Storage is given in KB and cut to whole MB, so
    // 1048575 shows 1023 MB. File sizes are in bytes, and exactly 1048576 still counts as KB; one
    // byte more turns it into MB. For speed the unit is chosen before rounding, so 1023.9999999
    // shows as 1024 KB/s and not as 1.00 MB/s.
    for (const auto &row : table)
        QCOMPARE(row.got, QString::fromLatin1(row.want));
    // Not-a-number has to come out in grams. Only the unit is compared, which leaves the wording
    // of the number open.
    QVERIFY(frame.getFilamentString(qQNaN()).endsWith(QLatin1String(" g")));
}

// Units and words of the formatters come from the catalogue; the numbers
// keep their point.
void Tests::formattersTranslateUnits()
{
    const struct
    {
        const char *lang;
        // A function pointer and not a finished string, because the formatter must run after the
        // fixture has set the row's language. The lambdas can convert to it only while they
        // capture nothing.
        QString (*format)(PaintWidget &);
        const char *want;
    } table[] = {
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(90); }, "1 мин"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(59); }, "59 с"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(3700); }, "1 ч 1 мин"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(100 * 3600 + 300); }, "4 д 4 ч 5 мин"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getFilamentString(12345.6f); }, "12.35 кг"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getFilamentString(999.9f); }, "999.9 г"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getStorageString(1048575); }, "1023 МБ"},
        {"ru", [](PaintWidget &s) { return FrameInspector(s).getSpeedString(50); }, "50.0 КБ/с"},
        {"fr", [](PaintWidget &s) { return FrameInspector(s).getStorageString(1536 * 1024); }, "1.5 Go"},
        {"fr", [](PaintWidget &s) { return FrameInspector(s).getFileSizeString(1048577); }, "1.0 Mo"},
        {"es", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(90); }, "1 minutos"},
        {"jp", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(3700); }, "1時間 1分"},
        {"cn", [](PaintWidget &s) { return FrameInspector(s).getTimeStringFull(59); }, "59 秒"},
    };
    for (const auto &row : table) {
        // A new fixture for each row brings the screen up in that row's language, so no row
        // depends on the one before.
        ScreenFixture fx(UiBuild::Default, QString::fromLatin1(row.lang));
        // The expected texts hold Cyrillic and Japanese characters, so they are read as UTF-8;
        // fromLatin1 would break them up.
        QCOMPARE(row.format(fx.screen()), QString::fromUtf8(row.want));
    }
}

void Tests::lossStateText()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("es"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    QCOMPARE(frame.getLossStateString(LOSS_SAVE_FAILED), QStringLiteral("No se pudo guardar el archivo de volcado."));
    // The success message is two lines long, so its translation has to keep the line break.
    QCOMPARE(frame.getLossStateString(LOSS_SAVE_OK).split(QLatin1Char('\n')).size(), 2);
    // States without a message give an empty string and no fallback text.
    for (int state : {0, 3, 4, 5, 7})
        QCOMPARE(frame.getLossStateString(LossFileSaveState(state)), QString());
    // The word before the number is translated as well, while the decimal point stays a point in
    // Spanish.
    QCOMPARE(frame.getFileSizeStringMB(1048576, 1), QStringLiteral("Tamaño: 1.0 MB"));
}

// The registry holds the elements of every list the layouts fill, each
// entry once and a part of this screen; the calibration components only
// in the portrait build, whose layout places them.
void Tests::registryEntries()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    SystemInspector system(s);
    const QList<UIComponent *> &r = frame.components();
    const bool portrait = build == UiBuild::Portrait;
    const QSet<const UIComponent *> listed = registeredListElements(s);
    for (const UIComponent *element : listed)
        QVERIFY(r.contains(const_cast<UIComponent *>(element)));
    // A set drops duplicates, so equal sizes prove that no component is registered twice.
    QCOMPARE(QSet<UIComponent *>(r.begin(), r.end()).size(), r.size());
    // A component that is a direct member lies within the bytes of the PaintWidget object itself.
    // List elements may be stored elsewhere, so they are accepted through the set collected above.
    // A pointer that passes neither test does not belong to this screen.
    const char *const begin = reinterpret_cast<const char *>(&s);
    for (UIComponent *c : r) {
        const char *at = reinterpret_cast<const char *>(c);
        QVERIFY(listed.contains(c) || (at >= begin && at < begin + sizeof(PaintWidget)));
    }
    // The first and last entries pin both ends of the registration order.
    QCOMPARE(r.first(), static_cast<UIComponent *>(&system.serialRetryPanel()));
    QCOMPARE(r.last(), static_cast<UIComponent *>(&system.buttonEthernetTest()));
    QCOMPARE(r.contains(&utilities.buttonCalibrateOK()), portrait);
    QCOMPARE(r.contains(&utilities.calibrateImg()[4]), portrait);
    // Placed but not registered.
    QVERIFY(!r.contains(&settings.labelNotifyInfo()));
    QVERIFY(!r.contains(&settings.progressBrightness()));
    QVERIFY(!r.contains(&frame.tabHeaderIcon1()));
}

// Each list's elements follow the members before it, in list order, and
// grown lists are registered whole.
void Tests::registryListsInPlace()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    NetworkInspector network(s);
    // Appending may move a list's elements and leaves the new ones unregistered, so the registry
    // has to be built again before it is read.
    for (int i = 0; i < 3; ++i)
        print.buttonModels().append(ImageButton());
    for (int i = 0; i < 2; ++i)
        network.buttonWifiItems().append(WifiImageButton());
    const int before = frame.components().size();
    frame.initComponents();
    const QList<UIComponent *> &r = frame.components();
    // Three models and two networks were added. A difference of exactly 5 also shows that
    // initComponents starts the registry afresh, since adding to the old one would nearly double
    // it.
    QCOMPARE(r.size(), before + 5);
    // From here the expected order is buttonUSB, then all the models, then buttonBack. The list's
    // size is read after the growth, so entries made by the layout are covered as well as the
    // three added ones.
    const int usb = r.indexOf(&print.buttonUSB());
    const int models = print.buttonModels().size();
    for (int i = 0; i < models; ++i)
        QCOMPARE(r.at(usb + 1 + i), static_cast<UIComponent *>(&print.buttonModels()[i]));
    QCOMPARE(r.at(usb + 1 + models), static_cast<UIComponent *>(&print.buttonBack()));
    // Two lists follow one another here with no member between them: the networks, then the delete
    // buttons, then buttonWifiListNext. Each offset therefore adds the lengths of the lists before
    // it.
    const int addAP = r.indexOf(&network.buttonAddCustomAP());
    const int wifi = network.buttonWifiItems().size();
    for (int i = 0; i < wifi; ++i)
        QCOMPARE(r.at(addAP + 1 + i), static_cast<UIComponent *>(&network.buttonWifiItems()[i]));
    const int deletes = network.buttonWifiDeleteList().size();
    for (int i = 0; i < deletes; ++i)
        QCOMPARE(r.at(addAP + 1 + wifi + i), static_cast<UIComponent *>(&network.buttonWifiDeleteList()[i]));
    QCOMPARE(r.at(addAP + 1 + wifi + deletes), static_cast<UIComponent *>(&network.buttonWifiListNext()));
}

// A press anywhere releases a component another page left pressed.
void Tests::pressClearsStaleMarksAnywhere()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    NetworkInspector network(s);
    AdvancedInspector advanced(s);
    splashOver(s);
    frame.currentTab() = 3;
    // The marks are set directly because these components stand on different pages and could not
    // all be pressed on the page now showing.
    home.buttonPrintPause().setPressed(true);            // Home tab
    advanced.buttonSettingPID_ValueP().setPressed(true);     // a settings page
    network.alphaKeyboard().setPressed(3, true);            // a keyboard
    fx.press(QPoint(5, 300));
    QVERIFY(!home.buttonPrintPause().isPressed());
    QVERIFY(!advanced.buttonSettingPID_ValueP().isPressed());
    // A keyboard reports the index of its pressed key, with -1 for none, so it is compared with a
    // number and not tested as a bool.
    QCOMPARE(network.alphaKeyboard().isPressed(), -1);
    // And a left release clears whatever the press marked.
    fx.press(frame.buttonTab2().getRect().center());
    // Proves there is a mark to clear; without it the check after the release could pass for
    // nothing.
    QVERIFY(frame.buttonTab2().isPressed());
    // The release comes far from the tab, so clearing the mark must not depend on where the finger
    // is lifted.
    fx.release(QPoint(5, 300));
    QVERIFY(!frame.buttonTab2().isPressed());
}

// Whatever a press marks on a page, the next press takes away: after a
// press on anything the page draws and a press on the header's edge, the
// page looks as after that second press alone. A component the registry
// missed would stay drawn pressed. The portrait build, whose registry
// holds the most (the calibration components).
void Tests::nextPressReleasesWhatAPressMarked()
{
    const UiBuild build = UiBuild::Portrait;
    // Each entry brings a fresh screen to the page under test. The functions return nothing
    // because a failing QVERIFY leaves the function it stands in with a plain return.
    const struct
    {
        const char *name;
        std::function<void(ScreenFixture &)> open;
    } pages[] = {
        {"home with a print",
         [](ScreenFixture &fx) {
             QVERIFY(printLoaded(fx.screen()));
             printRunning(fx.screen());
         }},
        {"tune", [](ScreenFixture &fx) { fx.tapComponent(FrameInspector(fx.screen()).buttonTab2()); }},
        {"utilities", [](ScreenFixture &fx) { fx.tapComponent(FrameInspector(fx.screen()).buttonTab3()); }},
        {"print", [](ScreenFixture &fx) { fx.tapComponent(FrameInspector(fx.screen()).buttonTab4()); }},
        {"settings", [](ScreenFixture &fx) { fx.tapComponent(FrameInspector(fx.screen()).buttonSetting()); }},
    };
    for (const auto &page : pages) {
        // Every page starts from its own fixture, so neither marks nor an open page carry over
        // from the one before.
        ScreenFixture fx(build, QStringLiteral("en"));
        splashOver(fx.screen());
        page.open(fx);
        const QPoint edge(fx.canvasSize().width() / 2, 1);
        // The reference picture is painted after the same edge press that ends each round below,
        // so whatever that press does itself is in both pictures.
        fx.press(edge);
        const QImage clean = fx.paint();
        // The centre of every picture and text the page draws, once.
        RecordingDevice rec(fx.canvasSize());
        // The recording device keeps the rectangles of the pictures and texts as they are drawn,
        // which gives places to press without a list of the components. Something newly drawn on
        // the page is covered without a change here.
        fx.record(rec);
        QList<QPoint> spots;
        auto note = [&spots](const QRectF &r) {
            const QPoint c = r.center().toPoint();
            // Centres less than 8 pixels apart, counted as |dx| + |dy|, are taken as one spot. An
            // icon at (100, 100) and a text at (103, 104) are 7 apart and pressed once, which
            // spares a repaint of the whole page.
            for (const QPoint &seen : qAsConst(spots))
                if ((seen - c).manhattanLength() < 8)
                    return;
            spots << c;
        };
        for (const ImageItem &image : rec.images())
            note(image.target);
        for (const TextItem &text : rec.texts())
            note(text.rect);
        for (const QPoint &spot : qAsConst(spots)) {
            // No release comes between the two presses, so the second press itself has to clear
            // what the first one marked.
            fx.press(spot);
            fx.press(edge);
            QVERIFY2(fx.paint() == clean,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(page.name).arg(spot.x()).arg(spot.y())));
        }
    }
}

// Qt Test runs the private slots, and a slot ending in "_data" fills the rows for its namesake. A
// new test therefore needs its declaration and body in FrameTests and a forwarding slot here, plus
// a "_data" slot as soon as the body uses QFETCH.
class TestScreenFrame : public QObject
{
    Q_OBJECT
private slots:
    void imageRule() { Tests::imageRule(); }
    void oneExtruderArtwork_data() { addBuilds(); }
    void oneExtruderArtwork() { Tests::oneExtruderArtwork(); }
    void homeCaptionsUnderTheirGauges_data() { addBuildsAndLanguages(); }
    void homeCaptionsUnderTheirGauges() { Tests::homeCaptionsUnderTheirGauges(); }
    void safeModeButton_data() { addBuildsAndLanguages(); }
    void safeModeButton() { Tests::safeModeButton(); }
    void tabBarAndHeader_data() { addBuilds(); }
    void tabBarAndHeader() { Tests::tabBarAndHeader(); }
    void busyAnimationFrames() { Tests::busyAnimationFrames(); }
    void everyImageLoads_data() { addBuildsAndLanguages(); }
    void everyImageLoads() { Tests::everyImageLoads(); }
    void sourceResourceNamesExist_data() { addBuilds(); }
    void sourceResourceNamesExist();
    void formatters() { Tests::formatters(); }
    void formattersTranslateUnits() { Tests::formattersTranslateUnits(); }
    void lossStateText() { Tests::lossStateText(); }
    void registryEntries_data() { addBuilds(); }
    void registryEntries() { Tests::registryEntries(); }
    void nextPressReleasesWhatAPressMarked() { Tests::nextPressReleasesWhatAPressMarked(); }
    void registryListsInPlace() { Tests::registryListsInPlace(); }
    void pressClearsStaleMarksAnywhere_data() { addBuilds(); }
    void pressClearsStaleMarksAnywhere() { Tests::pressClearsStaleMarksAnywhere(); }
};

// Every resource name a source file of the screen spells out exists in both
// builds' sets: names under a folder of their own as they stand, the others
// in the default set (":/cn/"), and a worded picture in all six language
// folders. "%1" stands for the first of a numbered run.
void TestScreenFrame::sourceResourceNamesExist()
{
    QFETCH(UiBuild, build);
    // No fixture is built in this test, so the build's resources are selected by hand before any
    // name is looked up.
    QVERIFY(useBuild(build));
    // Captures what follows ":/" up to the closing quote. It runs over the raw text of the file,
    // so a quoted name inside a comment is checked like one in code.
    static const QRegularExpression literal(QStringLiteral("\":/([^\"]+)\""));
    static const QStringList ownFolders = {"main", "keyboard", "loading", "translation", "txt"};
    // Collects the names that were verified, so that the end of the test can tell a real pass from
    // a scan that found nothing.
    QStringList checked;
    // A program's own resource files (the installer's watcher script) are
    // not the screen's: their names are not looked for in the sets.
    QStringList ownResources;
    static const QRegularExpression qrcPrefix(QStringLiteral("<qresource prefix=\"([^\"]*)\">"));
    static const QRegularExpression qrcFile(QStringLiteral("<file>([^<]+)</file>"));
    QDirIterator qrcs(QStringLiteral(KWQ_SOURCE_DIR "/src"), {"*.qrc"}, QDir::Files, QDirIterator::Subdirectories);
    while (qrcs.hasNext()) {
        QFile f(qrcs.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The first prefix in the file is used for all of its entries. With prefix "/tool" and
        // file "run.sh" the name becomes ":/tool/run.sh", the form in which the sources spell it.
        const QString prefix = qrcPrefix.match(text).captured(1);
        for (auto m = qrcFile.globalMatch(text); m.hasNext();)
            ownResources << QStringLiteral(":") + prefix + QLatin1Char('/') + m.next().captured(1);
    }
    QDirIterator it(QStringLiteral(KWQ_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            QString rest = m.next().captured(1);
            // The capture left out the leading ":/", so it is put back before the comparison with
            // the full names.
            if (ownResources.contains(QStringLiteral(":/") + rest))
                continue;
            // A name without any slash is skipped too, except "loading", which is a picture at the
            // top level.
            if (rest.endsWith(QLatin1Char('/')) || (!rest.contains(QLatin1Char('/')) && rest != QLatin1String("loading")))
                continue; // a folder prefix, not a picture
            // For example "main/load-40/load-40-%1" is looked up as "main/load-40/load-40-1". The
            // later pictures of a run are not checked here.
            rest.replace(QLatin1String("%1"), QLatin1String("1"));
            const QString first = rest.section(QLatin1Char('/'), 0, 0);
            QStringList names;
            // These names already say which folder they mean, so they are checked exactly as
            // written.
            if (ownFolders.contains(first) || LANGUAGE_FOLDERS.contains(first)) {
                names << QStringLiteral(":/") + rest;
            } else {
                names << QStringLiteral(":/cn/") + rest;
                // A copy under "en" marks the picture as worded. "1/tab-1-one" is then expected in
                // all six folders, while a picture without an English copy needs to exist only
                // under "cn".
                if (QResource(QStringLiteral(":/en/") + rest).isValid())
                    for (const QString &lang : LANGUAGE_FOLDERS)
                        names << QStringLiteral(":/%1/").arg(lang) + rest;
            }
            for (const QString &name : names) {
                // The message names the source file as well, since the same picture may be spelled
                // out in several places.
                QVERIFY2(QResource(name).isValid(), qPrintable(name + QStringLiteral(" (") + file + QLatin1Char(')')));
                checked << name;
            }
        }
    }
    // Without these two checks a wrong path or a pattern that matches nothing would pass with no
    // name looked up. The first name can come from the expansion over the languages, the second
    // from the "%1" replacement.
    QVERIFY(checked.contains(QStringLiteral(":/jp/1/tab-1-one")));
    QVERIFY(checked.contains(QStringLiteral(":/main/load-40/load-40-1")));
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// below, after the class.
KWQ_SCREEN_TEST_MAIN(TestScreenFrame)
#include "tst_screenframe.moc"

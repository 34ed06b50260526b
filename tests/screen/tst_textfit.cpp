// The text-fit check over every scene of the screenshot tool, every
// language, one build per program run: a text wider than its box, a text
// whose ink leaves its box, and a caption, button text or message cut with
// "..." fail, unless the known list carries them. The check itself is
// tried first on small drawings that show each fault.

#include "textfit.h"

#include "scenes.h"
#include "screenfixture.h"
#include "ui/imagebutton.h"
#include "ui/textlabel.h"
#include "paintwidget-kit.h"
#include "ui/uiimage.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace kwqscreen;

// Records drawings into a RecordingDevice and hands them to textfit::check, which returns a list
// of findings. Small drawings with a known answer go through it first, then each scene for one
// build and language per data row. Scene findings are reduced to strings in two forms, key() and
// textfit::describe(), and compared with textfit::knownOverflows() in both directions. A finding
// missing from that list fails the row, and so does a listed entry that no longer occurs, so the
// list has to follow the screens exactly.
Q_DECLARE_METATYPE(textfit::Fault)

namespace {

const QString CATALOGUES = QStringLiteral(KWQ_SOURCE_DIR "/src/resources/translations");

// The toolkit's scenes that show its "..." rule on purpose.
const QStringList ELISION_SCENES = {
    QStringLiteral("toolkit/text-label/elided"),
    QStringLiteral("toolkit/wifi-row/long-name"),
    QStringLiteral("toolkit/image-button/panel-long-caption"),
    QStringLiteral("toolkit/confirm-panel/long-title"),
};

// The scene that shows the touch cursor over the page it touches.
const QString CURSOR_SCENE = QStringLiteral("frame/cursor");

// Box and width are part of the identity, so a known entry matches only while the geometry is
// unchanged: an entry with box 10,10,60,60 goes stale as soon as that box becomes 10,10,62,60. The
// fault is written as its enum number, which is harmless because both sides of the comparison are
// built by this function.
QString key(const QString &scene, const QString &build, const QString &lang, const QString &text,
            textfit::Fault fault, const QRect &box, int width)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6,%7,%8,%9|%10")
        .arg(scene, build, lang, text)
        .arg(int(fault))
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(width);
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void checkFindsEachFault_data();
    void checkFindsEachFault();
    void elisionOfDataTextsIsAllowed_data();
    void elisionOfDataTextsIsAllowed();
    void checkFindsLayoutFaults_data();
    void checkFindsLayoutFaults();
    void scenesFit_data();
    void scenesFit();
};

// Each faulty row expects exactly one finding, so the check must not report one text under two
// faults: the 60 pixel wide box gives Wider alone, the 8 pixel high one gives Ink alone. The fault
// of a row with 0 faults is only a filler and is not compared.
void TestTextFit::checkFindsEachFault_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("faults");
    QTest::addColumn<textfit::Fault>("fault");
    const QString wide = QStringLiteral("Resume Print");
    QTest::newRow("fits") << wide << QRect(10, 10, 400, 60) << 0 << textfit::Fault::Wider;
    QTest::newRow("wider than its box") << wide << QRect(10, 10, 60, 60) << 1 << textfit::Fault::Wider;
    QTest::newRow("cut at top and bottom") << wide << QRect(10, 10, 400, 8) << 1 << textfit::Fault::Ink;
}

void TestTextFit::checkFindsEachFault()
{
    QFETCH(QString, text);
    QFETCH(QRect, box);
    QFETCH(int, faults);
    QFETCH(textfit::Fault, fault);
    // The canvas is larger than each box in the table (the widest ends at x 410 of 600), so a
    // finding comes from the box and not from the canvas edge.
    RecordingDevice rec(QSize(600, 200));
    record(rec, [&](QPainter &p) {
        p.setFont(screenFont(19));
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    });
    const QList<textfit::Finding> found = textfit::check(rec, textfit::Screen());
    QCOMPARE(found.size(), faults);
    if (faults) {
        QCOMPARE(found.first().fault, fault);
        QCOMPARE(found.first().box, box);
        QCOMPARE(found.first().text, text);
    }
}

// Rows are judged against the texts listed in the test function. A cut is a fault when it hits the
// program's own words, and allowed when it falls in data such as a file name. "Unl" fits into 60
// pixels, so nothing is cut and nothing may be found.
void TestTextFit::elisionOfDataTextsIsAllowed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fault");
    QTest::newRow("caption") << QStringLiteral("Unload") << 60 << true;
    QTest::newRow("message with a value") << QStringLiteral("Estimated time: 3 minutes and more") << 60 << true;
    QTest::newRow("file name") << QStringLiteral("a_long_model_file_name_v2.gcode") << 60 << false;
    QTest::newRow("short, never cut") << QStringLiteral("Unl") << 60 << false;
    // The message's own words are under half of what is left; the rest is
    // another of the screen's texts.
    QTest::newRow("message naming a text") << QStringLiteral("Serial error: Board does not answer.") << 200 << true;
    QTest::newRow("message naming a file, cut in the name")
        << QStringLiteral("Serial error: /media/sda1/a_long_model_file_name.gcode") << 320 << false;
}

void TestTextFit::elisionOfDataTextsIsAllowed()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, fault);
    // "Serial error: %1." and "Board does not answer" are both listed, so a message made from the
    // two counts as the program's own wording throughout. With a file path in place of %1 the cut
    // lands in a part that matches none of these texts.
    const QStringList texts = {QStringLiteral("Unload"), QStringLiteral("Estimated time: %1"),
                               QStringLiteral("%1 minutes"), QStringLiteral("Serial error: %1."),
                               QStringLiteral("Board does not answer")};
    QFont font = screenFont(15);
    TextLabel label(0, 0, width, 30, Qt::white, &font, Qt::AlignLeft | Qt::AlignVCenter, text);
    RecordingDevice rec(QSize(600, 200));
    record(rec, [&](QPainter &p) { label.draw(p); });
    // Proves that the label drew one text. Without it the rows that expect no finding would also
    // pass on an empty recording.
    QCOMPARE(rec.texts().size(), 1);
    const QList<textfit::Finding> found = textfit::check(rec, {texts, {}});
    QCOMPARE(found.size(), fault ? 1 : 0);
    if (fault)
        QCOMPARE(found.first().fault, textfit::Fault::Elided);
}

// What a page draws around its texts: a button's face with its caption
// held high or in the middle, a panel's heading at its top, and a worded
// picture whose caption a later drawing covers (or an overlay after a dim
// layer, which may).
enum class Layout { Centred, High, PanelHeading, CaptionCovered, CaptionUnderOverlay };
Q_DECLARE_METATYPE(Layout)

void TestTextFit::checkFindsLayoutFaults_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("faults");
    QTest::addColumn<textfit::Fault>("fault");
    QTest::newRow("caption in the middle of its face") << Layout::Centred << 0 << textfit::Fault::OffCentre;
    QTest::newRow("caption 15 pixels high") << Layout::High << 1 << textfit::Fault::OffCentre;
    QTest::newRow("heading at the top of a panel") << Layout::PanelHeading << 0 << textfit::Fault::OffCentre;
    QTest::newRow("picture caption under a button") << Layout::CaptionCovered << 1 << textfit::Fault::Covered;
    QTest::newRow("picture caption under a dimmed overlay") << Layout::CaptionUnderOverlay << 0
                                                            << textfit::Fault::Covered;
}

// Draws one layout per row and lets the check judge the text or picture caption by what is painted
// before and after it.
void TestTextFit::checkFindsLayoutFaults()
{
    QFETCH(Layout, layout);
    QFETCH(int, faults);
    QFETCH(textfit::Fault, fault);
    const QString picture = QStringLiteral(":/cn/3/tab-3");
    const QPixmap art = uiLoadPixmap(picture);
    // A null picture would leave nothing to cover, and the overlay row would then pass without
    // testing anything.
    QVERIFY(!art.isNull());
    const QRect face(100, 100, 276, 82);
    // The caption takes x 40 to 219 and y 10 to 36 of the picture drawn at 0,0. The later fill at
    // x 150 to 249, y 0 to 99 therefore hides its right part, from x 150 on.
    const QRect caption(40, 10, 180, 27);
    textfit::Screen screen;
    screen.captions.insert(picture, {{QStringLiteral("Move Axis"), caption}});
    RecordingDevice rec(QSize(1024, 600));
    record(rec, [&](QPainter &p) {
        p.setFont(screenFont(13));
        switch (layout) {
        case Layout::Centred:
        case Layout::High:
            p.fillRect(face, pagekit::palette::PANEL);
            // Only the text rectangle moves, the painted face stays: for High the text is centred
            // in a box whose top is at y 85, while the face starts at y 100.
            p.drawText(face.translated(0, layout == Layout::High ? -15 : 0), Qt::AlignCenter,
                       QStringLiteral("Temp Task"));
            break;
        case Layout::PanelHeading:
            // The text rectangle equals the panel, so the heading lies far above its middle. The
            // check has to accept that on a panel this size, though it reports 15 pixels on the
            // smaller face.
            p.fillRect(QRect(0, 0, 600, 400), pagekit::palette::PANEL);
            p.drawText(QRect(0, 0, 600, 400), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Dashboard"));
            break;
        case Layout::CaptionCovered:
        case Layout::CaptionUnderOverlay:
            p.drawPixmap(0, 0, art);
            // The shade is painted after the picture and before the covering fill. That order is
            // the only difference from the covered case, and it turns the same fill into an
            // accepted overlay.
            if (layout == Layout::CaptionUnderOverlay)
                p.fillRect(QRect(QPoint(0, 0), art.size()), pagekit::palette::SHADE);
            p.fillRect(QRect(150, 0, 100, 100), pagekit::palette::PANEL);
            break;
        }
    });
    const QList<textfit::Finding> found = textfit::check(rec, screen);
    QCOMPARE(found.size(), faults);
    if (faults)
        QCOMPARE(found.first().fault, fault);
}

// Each build and language pair is a row of its own, tagged "build-language", so a single pair can
// be run by its tag and a failure names it.
void TestTextFit::scenesFit_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("lang");
    for (UiBuild build : allBuilds())
        for (const QString &lang : QStringList{QStringLiteral("en")} + catalogueLanguages())
            QTest::newRow(qPrintable(kwqscreen::buildName(build) + QLatin1Char('-') + lang)) << build << lang;
}

// Runs in three steps: record and check each scene, compare the findings with the known list in
// both directions, then print both lists before failing. The printing comes first because QVERIFY2
// leaves the function at the first failure.
void TestTextFit::scenesFit()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, lang);
    const QString buildName = kwqscreen::buildName(build);
    QVERIFY(useBuild(build));
    QVERIFY(useLanguage(lang));
    // The artwork's captions are looked at on the screen's pages only (the
    // art sheets lay the images out side by side, small ones enlarged).
    const textfit::Screen pages{textfit::screenTexts(CATALOGUES), textfit::artworkCaptions(buildName, lang)};
    const textfit::Screen sheets{pages.texts, {}};
    // Empty texts or captions would leave the check with nothing to compare against, and cut texts
    // or covered captions could pass unnoticed.
    QVERIFY(!pages.texts.isEmpty());
    QVERIFY(!pages.captions.isEmpty());

    // The same findings are kept in two forms: keys here, to tell which known entries still occur,
    // and described lines in unexpected, to report and to match against the list. Despite its
    // name, unexpected also holds the known ones until they are filtered out below.
    QSet<QString> found;
    QStringList unexpected;
    const kwqshot::SceneContext context{build, lang, canvasSize(build)};
    int scenes = 0;
    for (const kwqshot::Scene &scene : kwqshot::collectScenes(context)) {
        ++scenes;
        QList<textfit::Finding> findings;
        if (scene.isScreen()) {
            const auto fixture = kwqshot::makeScreen(scene, context);
            RecordingDevice rec(fixture->canvasSize());
            fixture->record(rec);
            // The cursor scene gets the variant without captions, since the cursor is painted over
            // the page and may lie on a picture's caption.
            findings = textfit::check(rec, scene.name == CURSOR_SCENE ? sheets : pages);
        } else {
            // A scene without a size of its own is recorded on the build's full canvas.
            RecordingDevice rec(scene.size.isEmpty() ? context.canvas : scene.size);
            record(rec, [&](QPainter &p) { scene.draw(p, context); });
            findings = textfit::check(rec, sheets);
        }
        // A screen scene leaves the catalogue at English.
        QVERIFY(useBuild(build));
        // Repeated for each scene because the next one, and the drawing it records, would
        // otherwise come out in English under this row's language.
        QVERIFY(useLanguage(lang));
        // Only the Elided findings are dropped; a text in these scenes that is too wide or loses
        // ink still fails.
        if (ELISION_SCENES.contains(scene.name))
            findings.erase(std::remove_if(findings.begin(), findings.end(),
                                          [](const textfit::Finding &f) { return f.fault == textfit::Fault::Elided; }),
                           findings.end());
        // Taken by reference: the scene, build and language filled in here are what describe()
        // reads in the loop after this one.
        for (textfit::Finding &f : findings) {
            f.scene = scene.name;
            f.build = buildName;
            f.lang = lang;
            const QString k = key(f.scene, f.build, f.lang, f.text, f.fault, f.box, f.width);
            if (found.contains(k))
                continue;
            found.insert(k);
        }
        for (const textfit::Finding &f : findings)
            if (!unexpected.contains(textfit::describe(f)))
                unexpected << textfit::describe(f);
    }
    // With no scenes collected there would be no findings, and a language without known entries
    // would pass untested.
    QVERIFY(scenes > 0);

    QStringList stale;
    QSet<QString> known;
    for (const textfit::KnownOverflow &k : textfit::knownOverflows()) {
        // Entries of other builds or languages cannot occur in this row and would all look stale.
        if (buildName != QLatin1String(k.build) || lang != QLatin1String(k.lang))
            continue;
        const QString kk = key(QString::fromUtf8(k.scene), buildName, lang, QString::fromUtf8(k.text), k.fault,
                               k.box, k.width);
        known.insert(kk);
        if (!found.contains(kk))
            stale << QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(k.scene), QString::fromUtf8(k.text));
    }
    QStringList fresh;
    // Matches by described line instead of by key, so each listed entry is first copied into a
    // Finding and described the same way.
    for (const QString &line : unexpected) {
        bool listed = false;
        for (const textfit::KnownOverflow &k : textfit::knownOverflows()) {
            textfit::Finding f;
            f.scene = QString::fromUtf8(k.scene);
            f.build = QString::fromUtf8(k.build);
            f.lang = QString::fromUtf8(k.lang);
            f.text = QString::fromUtf8(k.text);
            f.fault = k.fault;
            f.box = k.box;
            f.width = k.width;
            if (textfit::describe(f) == line) {
                listed = true;
                break;
            }
        }
        if (!listed)
            fresh << line;
    }
    if (!fresh.isEmpty())
        qWarning().noquote() << "texts that do not fit:\n" + fresh.join(QLatin1Char('\n'));
    // KWQ_TEXTFIT_OUT names a folder for every finding of the run, in the
    // known list's form (what a font or catalogue change moves).
    if (qEnvironmentVariableIsSet("KWQ_TEXTFIT_OUT")) {
        // One file per row, so the rows of a run do not overwrite each other. It is written before
        // the final checks and is therefore there after a failing row too, with known and new
        // findings alike.
        QFile out(qEnvironmentVariable("KWQ_TEXTFIT_OUT") + QStringLiteral("/%1-%2.txt").arg(buildName, lang));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(unexpected.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    if (!stale.isEmpty())
        qWarning().noquote() << "listed but fitting now (remove them):\n" + stale.join(QLatin1Char('\n'));
    QVERIFY2(fresh.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(fresh.size())));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 listed texts fit now").arg(stale.size())));
}

KWQ_SCREEN_TEST_MAIN(TestTextFit)
#include "tst_textfit.moc"

// The artwork: every manifest draws what it names, the generator refuses a
// bad manifest without touching its output, and every image the toolkit
// loads is in both builds' resource sets at the size the screen expects.

#include "artwork.h"
#include "resourceareas.h"
#include "screenkit.h"

#include "ui/uiimage.h"

#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kwqscreen;

namespace {

// Pixels of `color`, or within `tolerance` of it on every channel.
int countColor(const QImage &image, const QColor &color, int tolerance = 0)
{
    // Alpha is not compared, and the bounds are inclusive: for white with a tolerance of 24, a
    // pixel counts when its red, green and blue are each 231 or more. With the default of 0 only
    // the exact colour counts, so blended edge pixels drop out.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - color.red()) <= tolerance && qAbs(qGreen(p) - color.green()) <= tolerance
                && qAbs(qBlue(p) - color.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// How near a text's stroke comes to its colour: the companion font's thin
// strokes cover few pixels whole at small sizes (an "X" of 14 pixels has
// no pixel of the full colour), but more than a few come within this.
constexpr int TEXT_STROKE_TOLERANCE = 24;

// Run the generator; returns its exit code and fills `err`.
int runGenerator(const QStringList &args, QString *err)
{
    QProcess p;
    p.start(kwqtest::builtProgram(QStringLiteral("kwqartgen")), args);
    // A generator that does not start or runs past 60 seconds gives -1 and leaves `err` as it was.
    // A crash gives -1 too, but with `err` filled. Since the tests compare with 0 or 1, neither
    // case can pass for a success or for an orderly refusal.
    if (!p.waitForFinished(60000))
        return -1;
    *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A snapshot of a folder: file name -> content.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // The keys are full paths, since the iterator returns each name with `dir` in front, so
    // callers look files up by path and not by bare name. Comparing two snapshots finds added,
    // removed and changed files at once. Modification times are not recorded, so a file rewritten
    // with the same bytes counts as unchanged.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        files.insert(f, file.readAll());
    }
    return files;
}

// Where the ink of each caption is centred: one value per column, taken
// over the column's share of the width (halfway to its neighbours, or the
// image's edge); -1 where the share holds no ink.
QList<double> inkCentres(const QImage &image, const QList<double> &columns)
{
    // The ink is whatever differs from the top left pixel, which is taken as the background. A
    // caption must therefore never reach that corner. A caption that was not drawn comes back as
    // -1, which is far enough from every column used here to fail the distance check.
    QList<double> centres;
    for (const InkSpan &span : inkSpans(image, columns, QColor::fromRgba(image.pixel(0, 0))))
        centres << span.centre();
    return centres;
}

void writeTextFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray frenchCatalogue(const QByteArray &source, const QByteArray &translation)
{
    // Both texts go into the XML as they are, so a caller has to escape characters such as & and <
    // itself. The catalogue holds this one message, and its source must repeat the manifest's text
    // exactly, separators included, for the translation to be found.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"fr_FR\">"
           "<context><name>PaintWidget</name><message><source>" + source + "</source>"
           "<translation>" + translation + "</translation></message></context></TS>";
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first. A slot
// ending in _data fills the table for the slot of the same name without the ending, which then
// runs once per row. The tests that run the generator each work in a temporary folder of their
// own, so they share no files.
class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void manifestGlyphsDrawPixels();
    void unknownGlyphDrawsNothing_data();
    void unknownGlyphDrawsNothing();
    void badManifestsAreRefused_data();
    void badManifestsAreRefused();
    void generatorWritesNothingForABadManifest();
    void listChangesWithEveryPicture();
    void textImagesAreDrawnPerLanguage();
    void captionsStandOnTheirColumns();
    void toolkitImagesExistInBothSets_data();
    void toolkitImagesExistInBothSets();
};

void TestArtwork::initTestCase()
{
    // A failure here makes Qt Test skip the other tests, so a missing font or generator is
    // reported once and not as a row of confusing drawing errors.
    QVERIFY(kwqart::loadFonts().isEmpty());
    QVERIFY2(!kwqtest::builtProgram(QStringLiteral("kwqartgen")).isEmpty(), "kwqartgen is not built");
}

void TestArtwork::manifestGlyphsDrawPixels()
{
    const QList<ResourceArea> areas = readResourceAreas();
    // Without this check an area list that could not be read would leave the loop with nothing to
    // do, and the test would pass without looking at a single image.
    QVERIFY(!areas.isEmpty());
    for (const ResourceArea &area : areas) {
        const kwqart::Manifest m = kwqart::readManifest(area.manifest);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        for (const kwqart::ImageSpec &spec : m.images) {
            for (const QString &build : kwqart::buildNames()) {
                const QImage image = kwqart::drawImage(spec, build, {});
                // A build without an entry in `sizes` yields an invalid QSize of -1 by -1, which
                // no drawn image has, so a forgotten build fails here as well as a wrong size.
                QCOMPARE(image.size(), spec.sizes.value(build));
                const QString what = QStringLiteral("%1 (%2)").arg(spec.name, build);
                if (spec.plain) {
                    // A text field's face: its background, nothing else.
                    QVERIFY2(countPixelsNot(image, spec.bg) == 0, qPrintable(what + " is not plain"));
                    // The checks below ask for ink in the foreground colour, which a plain face
                    // does not have.
                    continue;
                }
                QVERIFY2(countPixelsNot(image, spec.bg) > 0, qPrintable(what + " draws nothing"));
                // The glyph's own colour is there, solid, not only its edges.
                const int tolerance = spec.glyph.isEmpty() ? TEXT_STROKE_TOLERANCE : 0;
                // At least five pixels must match. An entry with both a glyph and a text is held
                // to the exact colour, because the looser tolerance applies only when there is no
                // glyph whose solid areas can supply it.
                QVERIFY2(countColor(image, spec.fg, tolerance) > 4, qPrintable(what + " has no solid glyph"));
                // The background shows at the corner.
                QCOMPARE(QColor::fromRgba(image.pixel(0, 0)), spec.bg);
            }
        }
    }
}

void TestArtwork::unknownGlyphDrawsNothing_data()
{
    // The two flags are separate because the font and the generator can disagree: "backspaec" and
    // "Back Space" both put ink on the image when drawn as text, yet must be refused. Ink alone is
    // thus no proof of a valid name, and glyphPath has to judge the name itself.
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<bool>("drawsWithTheFont");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ligature") << "backspace" << true << true;
    QTest::newRow("code point") << "U+E14A" << false << true;
    // An unknown name shapes into empty letter glyphs and draws nothing.
    QTest::newRow("unknown name") << "xqzxq" << false << false;
    // A typo may hold another icon's name ("space") and draw that one.
    QTest::newRow("typo holding another name") << "backspaec" << true << false;
    QTest::newRow("code point without glyph") << "U+0041" << false << false;
    QTest::newRow("not a name") << "Back Space" << true << false;
}

void TestArtwork::unknownGlyphDrawsNothing()
{
    QFETCH(QString, glyph);
    QFETCH(bool, drawsWithTheFont);
    QFETCH(bool, accepted);
    // A "U+" entry is a notation for a code point. Drawn as text it would be shaped as its letters
    // and digits, which says nothing about the glyph it stands for, so these rows skip the font
    // check and their `drawsWithTheFont` value is not used.
    if (!glyph.startsWith(QLatin1String("U+"))) {
        const QImage image = render(
            [&](QPainter &p) {
                p.setFont(iconFont(40));
                p.setPen(Qt::white);
                p.drawText(QRect(0, 0, 600, 60), Qt::AlignCenter, glyph);
            },
            QSize(600, 60));
        // Counts against black because that is the ground the white text is expected to stand on.
        // This records how the font itself behaves; the generator's own decision is tested
        // separately below.
        QCOMPARE(countPixelsNot(image, Qt::black) > 0, drawsWithTheFont);
    }
    QString error;
    QCOMPARE(!kwqart::glyphPath(glyph, 24, &error).isEmpty(), accepted);
    if (!accepted)
        QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(glyph)) || error.contains(glyph), qPrintable(error));
}

void TestArtwork::badManifestsAreRefused_data()
{
    // `reason` is a part of the expected message, not the whole of it. Where a row includes "image
    // 1 (:/a)" it also pins down that entries are counted from 1 and named by their path.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    // The valid remainder of an entry, without braces or path. A row puts its own path and its one
    // mistake in front, so that the mistake is the only thing left to refuse. Rows that test the
    // size, glyph or colours write the entry out in full, as a second key of the same name would
    // muddy the case.
    const QByteArray good = R"("size": [10, 10], "fg": "#ffffff", "bg": "#000000", "glyph": "lock")";
    QTest::newRow("not json") << QByteArray("{\"images\": [") << "bad.json: offset";
    QTest::newRow("no images") << QByteArray("{}") << "\"images\" must be a list";
    QTest::newRow("unknown top key") << QByteArray(R"({"images": [], "image": []})") << "unknown key \"image\"";
    QTest::newRow("unknown entry key")
        << QByteArray(R"({"images": [{"path": ":/a/b", "colour": "#fff", )" + good + "}]}")
        << "image 1 (:/a/b): unknown key \"colour\"";
    QTest::newRow("path without colon")
        << QByteArray(R"({"images": [{"path": "/a/b", )" + good + "}]}") << "\"path\" must be a resource path";
    QTest::newRow("size of zero")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [0, 10], "fg": "#fff000", "bg": "#000000", "glyph": "lock"}]})")
        << "\"size\" must be";
    QTest::newRow("size for one build only")
        << QByteArray(R"({"images": [{"path": ":/a", "size": {"portrait": [5, 5]}, "fg": "#fff000", "bg": "#000000", "glyph": "lock"}]})")
        << "\"size\" must be";
    QTest::newRow("unknown glyph")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "#fff000", "bg": "#000000", "glyph": "lokc"}]})")
        << "image 1 (:/a): unknown glyph \"lokc\"";
    QTest::newRow("neither glyph nor text")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "#fff000", "bg": "#000000"}]})")
        << "needs a \"glyph\" or a \"text\"";
    QTest::newRow("plain with a glyph")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "#fff000", "bg": "#000000", "plain": true, "glyph": "lock"}]})")
        << "\"plain\" must be true and takes no \"glyph\" or \"text\"";
    QTest::newRow("plain that is not true")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "#fff000", "bg": "#000000", "plain": "yes"}]})")
        << "\"plain\" must be true";
    QTest::newRow("bad colour")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "white", "bg": "#000000", "glyph": "lock"}]})")
        << "needs \"fg\" and \"bg\" colours";
    // There is no "palettes" object at all here, so the lookup fails on the palette's name. The
    // next row defines the palette but not the state, which must give a different message.
    QTest::newRow("unknown palette")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "palette": "key", "states": ["on"], "glyph": "lock"}]})")
        << "unknown palette \"key\"";
    QTest::newRow("unknown state")
        << QByteArray(R"({"palettes": {"key": {"on": {"fg": "#ffffff", "bg": "#000000"}}},
                         "images": [{"path": ":/a", "size": [9, 9], "palette": "key", "states": ["off"], "glyph": "lock"}]})")
        << "palette \"key\" has no state \"off\"";
    // Each entry is valid alone; only the pair is wrong. The message has to name the second one,
    // where the repetition shows.
    QTest::newRow("name given twice")
        << QByteArray(R"({"images": [{"path": ":/a", )" + good + R"(}, {"path": ":/a", )" + good + "}]}")
        << "image 2 (:/a): \":/a\" is given twice";
    // An entry that lacks only its columns: three captions, on an image 300 wide in the portrait
    // build and 240 in the default one. The rows below add columns that break one rule each.
    const QByteArray captions = R"("path": ":/1/tab", "size": {"portrait": [300, 40], "default": [240, 40]},
                                   "fg": "#ffffff", "bg": "#000000", "text": "A|B|C")";
    QTest::newRow("columns with a glyph")
        << QByteArray(R"({"images": [{"path": ":/a", "size": [9, 9], "fg": "#fff000", "bg": "#000000", "glyph": "lock", "columns": [4]}]})")
        << "image 1 (:/a): \"columns\" need a \"text\" and take no \"glyph\"";
    QTest::newRow("columns falling")
        << QByteArray(R"({"images": [{)" + captions + R"(, "columns": [50, 40, 200]}]})")
        << "\"columns\" must be [x1, x2, ...] or {\"portrait\": [...], \"default\": [...]}: rising pixel positions";
    // A plain list applies to both builds. The column at 250 lies inside the portrait width of 300
    // but outside the default width of 240, so a check against the wider image alone would let it
    // through.
    QTest::newRow("column past the narrower build's width")
        << QByteArray(R"({"images": [{)" + captions + R"(, "columns": [50, 150, 250]}]})")
        << "inside the image (240 wide in the default build)";
    QTest::newRow("columns for one build only")
        << QByteArray(R"({"images": [{)" + captions + R"(, "columns": {"portrait": [50, 150, 250]}}]})")
        << "\"columns\" must be";
    // The portrait list matches the three captions and the default list does not, so the count has
    // to be checked per build and the message has to say which build is wrong.
    QTest::newRow("fewer columns than captions")
        << QByteArray(R"({"images": [{)" + captions + R"(, "columns": {"portrait": [50, 150, 250], "default": [40, 200]}}]})")
        << "image 1 (:/1/tab): the default build has 2 columns but the text has 3 captions between \"|\"";
    QTest::newRow("empty caption")
        << QByteArray(R"({"images": [{"path": ":/1/tab", "size": [300, 40], "fg": "#ffffff", "bg": "#000000",
                         "text": "A||C", "columns": [50, 150, 250]}]})")
        << "has an empty caption between \"|\"";
    // The images of a text are written once per language, each below a folder named after the
    // language. A path that already starts with such a folder would clash with that scheme.
    QTest::newRow("text image in a language folder")
        << QByteArray(R"({"images": [{"path": ":/fr/1/tab", "size": [9, 9], "fg": "#fff000", "bg": "#000000", "text": "Home"}]})")
        << "its path names none";
}

void TestArtwork::badManifestsAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    // The second argument is only the label for messages, which is why every error must start with
    // "bad.json: ".
    const kwqart::Manifest m = kwqart::parseManifest(json, QStringLiteral("bad.json"));
    QVERIFY2(m.error.contains(reason), qPrintable(m.error));
    QVERIFY(m.error.startsWith(QLatin1String("bad.json: ")));
    // A refused manifest must not hand over the entries that were good. In the "name given twice"
    // row, for instance, the first entry is valid and still has to be missing from the result.
    QVERIFY(m.images.isEmpty());
}

void TestArtwork::generatorWritesNothingForABadManifest()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString manifest = dir.filePath(QStringLiteral("area.json"));
    const QString list = dir.filePath(QStringLiteral("area.list"));
    auto writeManifest = [&](const QByteArray &json) {
        // The file closes when the lambda ends, so its content is on disk before the generator, a
        // separate process, opens it.
        QFile f(manifest);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    };
    writeManifest(R"({"images": [{"path": ":/keyboard/k", "size": [20, 10], "fg": "#ffffff", "bg": "#606060", "glyph": "lock"}]})");
    QString err;
    QCOMPARE(runGenerator({"draw", "--manifest", manifest, "--out", out, "--list", list}, &err), 0);
    const auto before = snapshot(dir.path());
    QCOMPARE(before.size(), 4); // list, manifest and the image of each build
    QVERIFY(before.contains(out + QStringLiteral("/portrait/keyboard/k.png")));

    // A second image with a typo: the run fails, says why, and the earlier
    // images and list stay as they were.
    writeManifest(R"({"images": [{"path": ":/keyboard/k", "size": [30, 10], "fg": "#ffffff", "bg": "#606060", "glyph": "lock"},
                                 {"path": ":/keyboard/m", "size": [20, 10], "fg": "#ffffff", "bg": "#606060", "glyph": "lcok"}]})");
    // The first image is valid and has changed from 20 to 30 pixels wide. A generator that wrote
    // images as it went would have replaced k.png before reaching the bad second entry, and the
    // comparison below would show it.
    QCOMPARE(runGenerator({"draw", "--manifest", manifest, "--out", out, "--list", list}, &err), 1);
    QVERIFY2(err.contains(QLatin1String("image 2 (:/keyboard/m): unknown glyph \"lcok\"")), qPrintable(err));
    auto after = snapshot(dir.path());
    // The test rewrote the manifest itself, so it differs for a good reason and is taken out of
    // both snapshots. What remains is the generator's output: the list and the images.
    after.remove(manifest);
    auto expected = before;
    expected.remove(manifest);
    QCOMPARE(after, expected);

    // A catalogue that cannot be read is refused the same way.
    QCOMPARE(runGenerator({"draw", "--manifest", manifest, "--out", out, "--list", list, "--catalogue",
                           "fr=" + dir.filePath("missing.ts")}, &err), 1);
}

// The list the resource sets are packed from changes with every picture, so
// a new colour or size reaches the programs without a clean build.
void TestArtwork::listChangesWithEveryPicture()
{
    QTemporaryDir dir;
    const QString manifest = dir.filePath(QStringLiteral("area.json"));
    const QString list = dir.filePath(QStringLiteral("area.list"));
    // Returns the list's content after one run, or an empty array when any step fails, since the
    // QVERIFY macros cannot return from a lambda that yields a value. Every call reuses the same
    // manifest, output folder and list, as a repeated build would.
    auto draw = [&](const QByteArray &json) {
        QFile f(manifest);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QByteArray();
        f.write(json);
        // The file object lives on until the lambda returns, so without this close the generator
        // could read a manifest whose text is still in the buffer.
        f.close();
        QString err;
        if (runGenerator({"draw", "--manifest", manifest, "--out", dir.filePath("out"), "--list", list}, &err) != 0)
            return QByteArray();
        QFile l(list);
        return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
    };
    const QByteArray white = draw(R"({"images": [{"path": ":/main/k", "size": [20, 10], "fg": "#ffffff", "bg": "transparent", "glyph": "lock"}]})");
    const QByteArray again = draw(R"({"images": [{"path": ":/main/k", "size": [20, 10], "fg": "#ffffff", "bg": "transparent", "glyph": "lock"}]})");
    const QByteArray grey = draw(R"({"images": [{"path": ":/main/k", "size": [20, 10], "fg": "#808080", "bg": "transparent", "glyph": "lock"}]})");
    QVERIFY(!white.isEmpty());
    // The same manifest must give the same list byte for byte. Otherwise the next check would
    // prove nothing, as any second run would look like a changed picture.
    QCOMPARE(again, white);
    QVERIFY(grey != white);
    // Only the colour changed, so the list keeps its number of lines and the difference lies
    // within them. This also catches a failed third run, whose empty result would differ from
    // `white` as well.
    QCOMPARE(grey.count('\n'), white.count('\n'));
}

void TestArtwork::textImagesAreDrawnPerLanguage()
{
    QTemporaryDir dir;
    const QString manifest = dir.filePath(QStringLiteral("area.json"));
    const QString catalogue = dir.filePath(QStringLiteral("area_fr.ts"));
    QFile m(manifest);
    QVERIFY(m.open(QIODevice::WriteOnly));
    m.write(R"({"images": [{"path": ":/1/tab-1", "size": {"portrait": [200, 40], "default": [150, 40]},
                            "fg": "#ffffff", "bg": "#1c2023", "text": "Home", "glyph": "home"}]})");
    m.close();
    QFile c(catalogue);
    QVERIFY(c.open(QIODevice::WriteOnly));
    c.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"fr_FR\">"
            "<context><name>PaintWidget</name><message><source>Home</source>"
            "<translation>Accueil</translation></message></context></TS>");
    c.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    QString err;
    QCOMPARE(runGenerator({"draw", "--manifest", manifest, "--out", out, "--list", dir.filePath("a.list"),
                           "--catalogue", "fr=" + catalogue}, &err), 0);
    QStringList drawn;
    // Images are collected build by build, and by language within a build. An index into
    // imageLanguages() therefore points directly at that language in the first build, which the
    // lookups of `fr` and `en` below rely on.
    for (const QString &build : kwqart::buildNames())
        for (const QString &lang : kwqart::imageLanguages()) {
            const QImage image(QStringLiteral("%1/%2/%3/1/tab-1.png").arg(out, build, lang));
            QVERIFY2(!image.isNull(), qPrintable(build + "/" + lang));
            // A hash of the raw pixels stands in for the image, so equal entries mean equal
            // pictures. The two builds cannot match each other by way of the fallback text,
            // because their images are 200 and 150 pixels wide.
            drawn << QString::number(qHash(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes())));
        }
    // French shows its translation; the other languages fall back to the
    // source text, which is drawn the same in each of them.
    const int fr = kwqart::imageLanguages().indexOf(QStringLiteral("fr"));
    const int en = kwqart::imageLanguages().indexOf(QStringLiteral("en"));
    QVERIFY(drawn[fr] != drawn[en]);
    QCOMPARE(drawn.count(drawn[en]), 5); // en, cn, ru, jp and es of the first build

    // A translation too long for its image is refused, naming the image.
    QVERIFY(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
    c.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"fr_FR\">"
            "<context><name>PaintWidget</name><message><source>Home</source>"
            "<translation>Page d'accueil de l'imprimante</translation></message></context></TS>");
    c.close();
    // Taken after the successful run, so it holds the images with the short translation. The
    // refused run must leave exactly these in place.
    const auto before = snapshot(out);
    QCOMPARE(runGenerator({"draw", "--manifest", manifest, "--out", out, "--list", dir.filePath("a.list"),
                           "--catalogue", "fr=" + catalogue}, &err), 1);
    // The manifest says :/1/tab-1, but the message must give the path with the language folder
    // added, together with the build, so that the faulty translation can be found from the message
    // alone.
    QVERIFY2(err.contains(QLatin1String(":/fr/1/tab-1 (portrait): \"Page d'accueil de l'imprimante\" needs")),
             qPrintable(err));
    QCOMPARE(snapshot(out), before);
}

// A text set in columns: each caption, in each build and language, centred
// on its own column, not spread across the width as one string; a
// translation whose caption overflows its column's share, or that lost a
// separator, is refused naming image, build and language, and nothing is
// written.
void TestArtwork::captionsStandOnTheirColumns()
{
    QTemporaryDir dir;
    const QString manifest = dir.filePath(QStringLiteral("area.json"));
    const QString catalogue = dir.filePath(QStringLiteral("area_fr.ts"));
    // Uneven columns, other ones in each build; the French translation
    // spaces its separators, which the captions drop.
    writeTextFile(manifest, R"({"images": [{"path": ":/1/tab-1", "size": {"portrait": [300, 40], "default": [240, 40]},
                                "fg": "#ffffff", "bg": "#000000", "text": "Left|Middle|R",
                                "columns": {"portrait": [40, 150, 270], "default": [30, 110, 215]}}]})");
    writeTextFile(catalogue, frenchCatalogue("Left|Middle|R", "G | Milieu|D"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // The arguments stay the same for every run in this test. Only the catalogue's content changes
    // between runs, so a refusal further down can come only from the translation.
    const QStringList args = {"draw", "--manifest", manifest, "--out", out, "--list", dir.filePath("a.list"),
                              "--catalogue", "fr=" + catalogue};
    QString err;
    QCOMPARE(runGenerator(args, &err), 0);
    // Repeats the positions from the manifest above; the two must be changed together.
    const QHash<QString, QList<double>> columns = {{"portrait", {40, 150, 270}}, {"default", {30, 110, 215}}};
    for (const QString &build : kwqart::buildNames())
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("fr")}) {
            const QImage image(QStringLiteral("%1/%2/%3/1/tab-1.png").arg(out, build, lang));
            QVERIFY2(!image.isNull(), qPrintable(build + "/" + lang));
            // Each caption is measured within its own share of the width. Ink may sit up to 2
            // pixels off its column, which leaves room for rounding and for letters whose shapes
            // are not symmetrical, while captions spread evenly would miss these uneven columns.
            const QList<double> centres = inkCentres(image, columns.value(build));
            for (int i = 0; i < centres.size(); ++i)
                QVERIFY2(qAbs(centres[i] - columns.value(build)[i]) <= 2,
                         qPrintable(QStringLiteral("%1/%2 caption %3 centred at %4, its column is at %5")
                                        .arg(build, lang)
                                        .arg(i + 1)
                                        .arg(centres[i])
                                        .arg(columns.value(build)[i])));
        }

    // Refused translations, each naming image, build and language: a
    // middle caption too wide for its share (though the whole line would
    // fit the picture), a lost separator, an empty caption.
    const auto before = snapshot(out);
    const QString image = QStringLiteral(":/fr/1/tab-1 (portrait, fr): ");
    // The room of 110 in the first row follows from the portrait columns 40, 150 and 270. The
    // middle share runs from 95 to 210, which is 55 pixels to the left of 150 and 60 to the right.
    // A centred caption can use only twice the smaller side, so 2 * 55 = 110.
    const struct
    {
        const char *translation;
        QStringList says;
    } refused[] = {
        {"G|Une legende trop longue|D",
         {image + "caption 2 \"Une legende trop longue\" needs ", "pixels, its column at 150 has room for 110"}},
        {"Gauche Milieu|D", {image + "\"Gauche Milieu|D\" has 2 captions between \"|\", the image has 3 columns"}},
        {"G| |D", {image + "caption 2 of \"G| |D\" is empty"}},
    };
    for (const auto &r : refused) {
        writeTextFile(catalogue, frenchCatalogue("Left|Middle|R", r.translation));
        QCOMPARE(runGenerator(args, &err), 1);
        // Several parts are checked one by one because the measured width of the caption stands
        // between them and depends on how the font is rendered.
        for (const QString &part : r.says)
            QVERIFY2(err.contains(part), qPrintable(err));
        // No refused run may change the output, so the one snapshot taken before the loop serves
        // for all rows.
        QCOMPARE(snapshot(out), before);
    }
}

void TestArtwork::toolkitImagesExistInBothSets_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // What the toolkit's keyboards and Wi-Fi row load, at the size each
    // build places them at.
    struct Image
    {
        // The name has no ":/" and no file ending; the prefix is added when the rows are built.
        // The second size is called `deflt` because `default` is a C++ keyword.
        const char *name;
        QSize portrait, deflt;
    };
    const Image images[] = {
        {"keyboard/keyboard-del-inactive", {340, 81}, {198, 99}},
        {"keyboard/keyboard-del-active", {340, 81}, {198, 99}},
        {"keyboard/full-del-inactive", {135, 50}, {67, 68}},
        {"keyboard/full-del-active", {135, 50}, {67, 68}},
        {"keyboard/full-capslock-inactive", {134, 50}, {66, 68}},
        {"keyboard/full-capslock-active", {134, 50}, {66, 68}},
        {"keyboard/full-number-inactive", {125, 50}, {64, 68}},
        {"keyboard/full-number-active", {125, 50}, {64, 68}},
        {"keyboard/full-number-disabled", {125, 50}, {64, 68}},
        {"keyboard/full-symbol-inactive", {125, 50}, {64, 68}},
        {"keyboard/full-symbol-active", {125, 50}, {64, 68}},
        {"keyboard/full-symbol-disabled", {125, 50}, {64, 68}},
        {"keyboard/full-space-inactive", {448, 50}, {290, 68}},
        {"keyboard/full-space-active", {448, 50}, {290, 68}},
        {"keyboard/full-hide-inactive", {263, 50}, {138, 68}},
        {"keyboard/full-hide-active", {263, 50}, {138, 68}},
        {"cn/setting/wifi-lock", {16, 20}, {16, 17}},
        {"cn/setting/wifi-icon-1", {26, 26}, {17, 17}},
        {"cn/setting/wifi-icon-2", {26, 26}, {17, 17}},
        {"cn/setting/wifi-icon-3", {26, 26}, {17, 17}},
        {"cn/setting/wifi-icon-4", {26, 26}, {17, 17}},
        {"cn/setting/wifi-custom-icon", {20, 20}, {20, 20}},
    };
    // Each image gets a row per build, with the build in the row's name, so a picture missing from
    // one set is reported on its own and does not hide the others.
    for (UiBuild build : allBuilds())
        for (const Image &i : images)
            QTest::addRow("%s %s", qPrintable(buildName(build)), i.name)
                << build << QStringLiteral(":/") + QLatin1String(i.name)
                << (build == UiBuild::Portrait ? i.portrait : i.deflt);
}

void TestArtwork::toolkitImagesExistInBothSets()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // The build has to be chosen before the image is loaded. The name is the same in both sets,
    // and only the active build decides whether "keyboard-del-active" comes out as 340 by 81 or
    // 198 by 99.
    QVERIFY(useBuild(build));
    const QPixmap pixmap = uiLoadPixmap(name);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(uiPixmapName(pixmap), name);
    // The size check shows that this image arrived; this one shows that the toolkit noted no image
    // as missing along the way.
    QCOMPARE(uiMissingImages(), QStringList());
    // Key states carry the key's own background.
    const QImage image = pixmap.toImage();
    const QColor corner = QColor::fromRgba(image.pixel(0, 0));
    // The hyphen matters: "-inactive" ends in "active" but not in "-active", so inactive keys fall
    // through to the next branch. Disabled keys go there too and share the #606060 ground.
    // Comparing QColor values includes alpha, so a key's corner must also be opaque.
    if (name.endsWith(QLatin1String("-active")) && name.contains(QLatin1String("keyboard/")))
        QCOMPARE(corner, QColor("#999999"));
    else if (name.contains(QLatin1String("keyboard/")))
        QCOMPARE(corner, QColor("#606060"));
    else
        QCOMPARE(corner.alpha(), 0); // row icons show the row's colour through
}

// Because the class with Q_OBJECT is defined in this source file and not in a header, its moc
// output has to be included at the end, after the class is complete; without it the meta-object
// code would be missing at link time.
KWQ_SCREEN_TEST_MAIN(TestArtwork)
#include "tst_artwork.moc"

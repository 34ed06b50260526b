// Manifest reading of the artwork generator (drawing: artwork-draw.cpp).

#include "artwork.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace kwqart {

namespace {

// These two numbers also stand as the initial values in ImageSpec, so changing a default means
// editing both places.
constexpr double DEFAULT_GLYPH_SIZE = 0.6;
constexpr double DEFAULT_TEXT_SIZE = 0.4;
// Largest image side the generator accepts.
constexpr int MAX_SIDE = 4096;

// Every key parseManifest reads from an entry has to be listed here too, or a manifest using it
// fails with "unknown key".
const QStringList ENTRY_KEYS = {"path", "palette", "states", "fg", "bg", "size", "plain", "glyph",
                                "glyphSize", "glyphX", "rotate", "text", "textSize", "textY", "columns"};
// What splits a text set in columns into its captions.
constexpr QChar CAPTION_SEPARATOR = QLatin1Char('|');

// Errors of one manifest, each naming the file and the entry.
class Problems
{
public:
    explicit Problems(const QString &file) : m_file(file) {}
    // An empty `where` gives "file: what", otherwise "file: where: what". The three texts go into
    // one arg() call, so a "%1" inside a file name or message is not replaced in turn.
    void add(const QString &where, const QString &what)
    {
        m_list << QStringLiteral("%1: %2%3").arg(m_file, where.isEmpty() ? QString() : where + QStringLiteral(": "), what);
    }
    bool any() const { return !m_list.isEmpty(); }
    // parseManifest also compares the length of this text before and after an entry to see whether
    // the entry added a problem.
    QString text() const { return m_list.join(QLatin1Char('\n')); }

private:
    QString m_file;
    QStringList m_list;
};

// "transparent" or #rrggbb / #aarrggbb.
bool readColor(const QJsonValue &v, QColor *out)
{
    if (!v.isString())
        return false;
    const QString s = v.toString();
    if (s == QLatin1String("transparent")) {
        *out = QColor(0, 0, 0, 0);
        return true;
    }
    // The anchors and the two fixed lengths keep out other forms QColor would take, such as "red"
    // or "#fff".
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!hex.match(s).hasMatch())
        return false;
    *out = QColor(s);
    return out->isValid();
}

// JSON numbers arrive as doubles, so whole pixels are tested by hand: [67.5, 68] is refused
// because 67.5 differs from 67. `out` is written only on success.
bool readSize(const QJsonValue &v, QSize *out)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
        return false;
    const double w = a[0].toDouble(), h = a[1].toDouble();
    if (w != int(w) || h != int(h) || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    *out = QSize(int(w), int(h));
    return true;
}

struct Colors
{
    QColor fg, bg;
};

bool readColors(const QJsonObject &o, Colors *out)
{
    // With exactly two members and both names found, no third or misspelt key can be present.
    return o.size() == 2 && readColor(o.value(QLatin1String("fg")), &out->fg)
           && readColor(o.value(QLatin1String("bg")), &out->bg);
}

// A missing key is fine and gives the fallback; a key of the wrong type is a failure, not a
// fallback. Shares run from above 0 up to 4, so 1.2, a glyph larger than the image height, passes.
bool readShare(const QJsonObject &entry, const char *key, double fallback, double *out)
{
    const QJsonValue v = entry.value(QLatin1String(key));
    if (v.isUndefined()) {
        *out = fallback;
        return true;
    }
    *out = v.toDouble(-1);
    return v.isDouble() && *out > 0 && *out <= 4;
}

// One build's columns: rising pixel positions inside the image's width.
bool readColumnList(const QJsonValue &v, int width, QList<double> *out)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.isEmpty())
        return false;
    for (const QJsonValue &x : a) {
        // Both edges are excluded and equal neighbours are refused: at width 540, neither 0 nor
        // 540 nor [90, 90] passes. The list must come in empty, since the first position is
        // compared with nothing and each later one with last().
        if (!x.isDouble() || x.toDouble() <= 0 || x.toDouble() >= width || (!out->isEmpty() && x.toDouble() <= out->last()))
            return false;
        out->append(x.toDouble());
    }
    return true;
}

// "columns" of an entry whose sizes are read: one list for both builds or
// one per build, as many columns as the text has captions.
void readColumns(const QJsonValue &v, ImageSpec *spec, const QString &where, Problems *problems)
{
    if (spec->text.isEmpty() || !spec->glyph.isEmpty()) {
        problems->add(where, QStringLiteral("\"columns\" need a \"text\" and take no \"glyph\""));
        return;
    }
    // Without a size for this build the width below would be -1, and every column would be
    // reported as outside the image.
    if (spec->sizes.size() != buildNames().size())
        return; // the size is reported already
    const QStringList captionList = captionsOf(spec->text);
    const int captions = captionList.size();
    // The captions are trimmed already, so "A| |B" is caught as well as "A||B".
    if (captionList.contains(QString())) {
        problems->add(where, QStringLiteral("\"text\" set in columns has an empty caption between \"|\""));
        return;
    }
    for (const QString &b : buildNames()) {
        // A single list serves both builds but is checked against each build's own width: [100,
        // 300] fits an image 540 wide and fails in one 200 wide.
        const QJsonValue list = v.isObject() ? v.toObject().value(b) : v;
        QList<double> columns;
        const int width = spec->sizes.value(b).width();
        // The member count rules out extra keys, and a missing build name gives an undefined value
        // that readColumnList refuses, so an object passes only with exactly the two builds.
        if ((v.isObject() && v.toObject().size() != buildNames().size()) || !readColumnList(list, width, &columns)) {
            problems->add(where, QStringLiteral("\"columns\" must be [x1, x2, ...] or {\"portrait\": [...], \"default\": [...]}: "
                                                "rising pixel positions inside the image (%1 wide in the %2 build)")
                                     .arg(width)
                                     .arg(b));
            return;
        }
        if (columns.size() != captions) {
            problems->add(where, QStringLiteral("the %1 build has %2 columns but the text has %3 captions between \"|\"")
                                     .arg(b)
                                     .arg(columns.size())
                                     .arg(captions));
            return;
        }
        // If the second build fails, the first one's columns stay in `spec`; the reported problem
        // makes parseManifest drop the whole entry.
        spec->columns.insert(b, columns);
    }
}

} // namespace

// A text without a separator gives one caption, and an empty text gives one empty caption, not an
// empty list. Empty parts are kept so that the count still matches the columns.
QStringList captionsOf(const QString &text)
{
    QStringList captions = text.split(CAPTION_SEPARATOR);
    for (QString &c : captions)
        c = c.trimmed();
    return captions;
}

// The checks in parseManifest compare sizes with the length of this list, and the first name
// supplies the single textSize when shares are given per build, so the order matters.
const QStringList &buildNames()
{
    static const QStringList names = {QStringLiteral("portrait"), QStringLiteral("default")};
    return names;
}

// A text image is expanded once per entry here, in this order, and the same list tells which
// folder names its path may not start with.
const QStringList &imageLanguages()
{
    static const QStringList langs = {"cn", "en", "fr", "ru", "jp", "es"};
    return langs;
}

// The same codes as imageLanguages() without "en". The lists are separate, so a new language takes
// an edit in each.
const QStringList &catalogueLanguages()
{
    static const QStringList langs = {"cn", "fr", "ru", "jp", "es"};
    return langs;
}

// A file that cannot be opened comes back as a manifest without images and with `error` set, the
// same form a parse failure has, so callers test one field.
Manifest readManifest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Manifest m;
        m.file = file;
        m.error = QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString());
        return m;
    }
    return parseManifest(f.readAll(), file);
}

// Problems are collected across the whole manifest instead of stopping at the first, so one run
// reports as many as possible. Palettes are read first because entries look up their states there.
// Each entry is then checked into one `base` spec, which is copied for every colour variant and
// language.
Manifest parseManifest(const QByteArray &json, const QString &file)
{
    Manifest m;
    m.file = file;
    Problems problems(file);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        problems.add(QStringLiteral("offset %1").arg(parseError.offset), parseError.errorString());
        m.error = problems.text();
        return m;
    }
    // A root that is not an object reads as an empty one and is reported below through its missing
    // "images".
    const QJsonObject root = doc.object();
    for (const QString &key : root.keys())
        if (key != QLatin1String("palettes") && key != QLatin1String("images"))
            problems.add(QString(), QStringLiteral("unknown key \"%1\"").arg(key));
    if (!root.value(QLatin1String("images")).isArray())
        problems.add(QString(), QStringLiteral("\"images\" must be a list"));

    // Palettes: name -> state -> colours.
    QHash<QString, QHash<QString, Colors>> palettes;
    const QJsonObject palettesJson = root.value(QLatin1String("palettes")).toObject();
    for (auto p = palettesJson.begin(); p != palettesJson.end(); ++p) {
        const QJsonObject states = p.value().toObject();
        if (states.isEmpty())
            problems.add(QStringLiteral("palette \"%1\"").arg(p.key()), QStringLiteral("has no states"));
        for (auto s = states.begin(); s != states.end(); ++s) {
            Colors c;
            if (!readColors(s.value().toObject(), &c))
                problems.add(QStringLiteral("palette \"%1\" state \"%2\"").arg(p.key(), s.key()),
                             QStringLiteral("needs exactly \"fg\" and \"bg\" colours (#rrggbb, #aarrggbb or \"transparent\")"));
            // The state is stored even when its colours were bad, which keeps images that use it
            // from being reported as naming an unknown state.
            palettes[p.key()].insert(s.key(), c);
        }
    }

    // Names are collected over all entries, since two different entries can arrive at the same
    // resource name.
    QSet<QString> names;
    const QJsonArray images = root.value(QLatin1String("images")).toArray();
    for (int i = 0; i < images.size(); ++i) {
        const QJsonObject e = images[i].toObject();
        const QString path = e.value(QLatin1String("path")).toString();
        const QString where = QStringLiteral("image %1 (%2)").arg(i + 1).arg(path.isEmpty() ? QStringLiteral("no path") : path);
        // The length here, compared again after the checks, tells whether this entry added a
        // problem.
        const int before = problems.text().size();
        if (!images[i].isObject()) {
            problems.add(where, QStringLiteral("must be an object"));
            continue;
        }
        for (const QString &key : e.keys())
            if (!ENTRY_KEYS.contains(key))
                problems.add(where, QStringLiteral("unknown key \"%1\"").arg(key));
        // At least one non-empty segment is required and no trailing slash is allowed, so the name
        // building below can cut off ":/" and put a language folder in front.
        static const QRegularExpression pathRule(QStringLiteral("^:/[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
        if (!pathRule.match(path).hasMatch())
            problems.add(where, QStringLiteral("\"path\" must be a resource path such as \":/keyboard/full-del\""));

        ImageSpec base;
        // Sizes.
        const QJsonValue size = e.value(QLatin1String("size"));
        QSize both;
        if (readSize(size, &both)) {
            for (const QString &b : buildNames())
                base.sizes.insert(b, both);
        } else if (size.isObject() && size.toObject().size() == buildNames().size()) {
            for (const QString &b : buildNames()) {
                QSize s;
                if (readSize(size.toObject().value(b), &s))
                    base.sizes.insert(b, s);
            }
        }
        // One count covers every way the size can fail: a bad list, a bad side or a wrongly named
        // build each leave fewer than two sizes.
        if (base.sizes.size() != buildNames().size())
            problems.add(where, QStringLiteral("\"size\" must be [w, h] or {\"portrait\": [w, h], \"default\": [w, h]} with sides 1 to %1").arg(MAX_SIDE));

        // Glyph and text.
        base.glyph = e.value(QLatin1String("glyph")).toString();
        base.text = e.value(QLatin1String("text")).toString();
        // A plain image is its background alone (the face of a text field,
        // whose text would run over any mark); said outright, so a
        // misspelt "glyph" is still caught.
        const QJsonValue plain = e.value(QLatin1String("plain"));
        base.plain = plain.toBool();
        // With "plain": false, a glyph or text is refused here and the lack of both by the next
        // branch, so true is the only value that passes.
        if (e.contains(QLatin1String("plain")) && (!plain.isBool() || !base.glyph.isEmpty() || !base.text.isEmpty()))
            problems.add(where, QStringLiteral("\"plain\" must be true and takes no \"glyph\" or \"text\""));
        else if (!base.plain && base.glyph.isEmpty() && base.text.isEmpty())
            problems.add(where, QStringLiteral("needs a \"glyph\" or a \"text\" (or \"plain\": true)"));
        if (!base.glyph.isEmpty()) {
            QString why;
            // Only whether an outline comes back counts here; the path itself is dropped, so the
            // 24 pixels do not affect the drawn size.
            if (glyphPath(base.glyph, 24, &why).isEmpty())
                problems.add(where, why);
        }
        if (!readShare(e, "glyphSize", DEFAULT_GLYPH_SIZE, &base.glyphSize))
            problems.add(where, QStringLiteral("\"glyphSize\" must be a share of the height above 0"));
        const QJsonValue textSize = e.value(QLatin1String("textSize"));
        if (textSize.isObject()) {
            const QJsonObject byBuild = textSize.toObject();
            for (const QString &b : buildNames()) {
                const double share = byBuild.value(b).toDouble(-1);
                if (share > 0 && share <= 4)
                    base.textSizes.insert(b, share);
            }
            // The first count finds a missing or out-of-range share, the second an extra key.
            if (base.textSizes.size() != buildNames().size() || byBuild.size() != buildNames().size())
                problems.add(where, QStringLiteral("\"textSize\" must be a share of the height above 0, or one per build"));
            // textSizes is filled only in the per-build form; textSize then holds the first
            // build's share.
            base.textSize = base.textSizes.value(buildNames().constFirst(), DEFAULT_TEXT_SIZE);
        } else if (!readShare(e, "textSize", DEFAULT_TEXT_SIZE, &base.textSize)) {
            problems.add(where, QStringLiteral("\"textSize\" must be a share of the height above 0"));
        }
        if (e.contains(QLatin1String("rotate"))) {
            if (!e.value(QLatin1String("rotate")).isDouble() || base.glyph.isEmpty())
                problems.add(where, QStringLiteral("\"rotate\" must be a number of degrees and needs a \"glyph\""));
            base.rotate = e.value(QLatin1String("rotate")).toDouble();
        }
        // Without the key, glyphX keeps its -1, which stands for centred; that is why given values
        // must lie from 0 to 1.
        if (e.contains(QLatin1String("glyphX"))) {
            const QJsonValue x = e.value(QLatin1String("glyphX"));
            if (!x.isDouble() || x.toDouble() < 0 || x.toDouble() > 1 || base.glyph.isEmpty() || !base.text.isEmpty())
                problems.add(where, QStringLiteral("\"glyphX\" must be a share of the width from 0 to 1 and needs a \"glyph\" without a \"text\""));
            base.glyphX = x.toDouble();
        }
        if (e.contains(QLatin1String("textY"))) {
            const QJsonValue y = e.value(QLatin1String("textY"));
            if (!y.isDouble() || y.toDouble() < 0 || y.toDouble() > 1 || base.text.isEmpty())
                problems.add(where, QStringLiteral("\"textY\" must be a share of the height from 0 to 1 and needs a \"text\""));
            base.textY = y.toDouble();
        }
        // This has to follow the reading of size, glyph and text, which readColumns takes from
        // `base`.
        if (e.contains(QLatin1String("columns")))
            readColumns(e.value(QLatin1String("columns")), &base, where, &problems);
        if (!base.text.isEmpty()) {
            // For ":/cn/setting/wifi-lock" the section between the first two slashes is "cn". Such
            // a path would otherwise be expanded to names like ":/en/cn/setting/wifi-lock".
            const QString first = path.section(QLatin1Char('/'), 1, 1);
            if (imageLanguages().contains(first))
                problems.add(where, QStringLiteral("a text image is drawn into every language folder: its path names none (\":/1/tab-1\")"));
        }

        // Colours: one image, or one per state.
        QList<QPair<QString, Colors>> variants;
        if (e.contains(QLatin1String("states"))) {
            const QString paletteName = e.value(QLatin1String("palette")).toString();
            if (!palettes.contains(paletteName))
                problems.add(where, QStringLiteral("unknown palette \"%1\"").arg(paletteName));
            if (e.contains(QLatin1String("fg")) || e.contains(QLatin1String("bg")))
                problems.add(where, QStringLiteral("takes its colours from the palette: no \"fg\" or \"bg\""));
            const QJsonArray states = e.value(QLatin1String("states")).toArray();
            if (states.isEmpty())
                problems.add(where, QStringLiteral("\"states\" must be a list of the palette's states"));
            for (const QJsonValue &s : states) {
                const QString state = s.toString();
                // value() adds nothing to the hash. With [] an unknown palette would be created
                // here, and the next entry naming it would pass the contains() test above.
                if (!palettes.value(paletteName).contains(state))
                    problems.add(where, QStringLiteral("palette \"%1\" has no state \"%2\"").arg(paletteName, state));
                else
                    variants.append({QLatin1Char('-') + state, palettes.value(paletteName).value(state)});
            }
        } else {
            Colors c;
            if (e.contains(QLatin1String("palette")))
                problems.add(where, QStringLiteral("a \"palette\" needs \"states\""));
            if (!readColor(e.value(QLatin1String("fg")), &c.fg) || !readColor(e.value(QLatin1String("bg")), &c.bg))
                problems.add(where, QStringLiteral("needs \"fg\" and \"bg\" colours (#rrggbb, #aarrggbb or \"transparent\")"));
            // An empty suffix makes an entry without states a single variant, so one loop below
            // serves both forms.
            variants.append({QString(), c});
        }
        if (problems.text().size() != before)
            continue;

        // The one empty language lets an image without text run through the same loop once.
        const QStringList languages = base.text.isEmpty() ? QStringList{QString()} : imageLanguages();
        for (const auto &variant : variants) {
            for (const QString &lang : languages) {
                ImageSpec spec = base;
                spec.fg = variant.second.fg;
                spec.bg = variant.second.bg;
                spec.language = lang;
                // ":/1/tab-1" in "cn" with state "active" becomes ":/cn/1/tab-1-active". A text
                // entry with two states gives 2 x 6 = 12 images.
                spec.name = lang.isEmpty() ? path + variant.first
                                           : QStringLiteral(":/%1/%2%3").arg(lang, path.mid(2), variant.first);
                // Besides a repeated path, this catches a state listed twice, or a path ending in
                // "-active" that meets another entry's "active" state. The entry is past its own
                // check by now, but the problem still fails the manifest at the end.
                if (names.contains(spec.name))
                    problems.add(where, QStringLiteral("\"%1\" is given twice").arg(spec.name));
                names.insert(spec.name);
                m.images.append(spec);
            }
        }
        if (!base.text.isEmpty() && !m.texts.contains(base.text))
            m.texts.append(base.text);
    }
    // A manifest is taken whole or not at all: one bad entry empties the images and texts, so
    // nobody draws a partial set.
    if (problems.any()) {
        m.images.clear();
        m.texts.clear();
        m.error = problems.text();
    }
    return m;
}

} // namespace kwqart

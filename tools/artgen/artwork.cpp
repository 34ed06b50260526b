// Manifest reading and image drawing of the artwork generator.

#include "artwork.h"

#include "ui/uifonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace kwqart {

namespace {

// The installed font files (found by the build; see cmake/KWQScreen.cmake).
const char *const FONT_FILES[] = {KWQ_FONT_FALLBACK, KWQ_FONT_LATIN, KWQ_FONT_LATIN_BOLD,
                                  KWQ_FONT_ICONS};
constexpr const char *ICON_FAMILY = "Material Icons";
constexpr double DEFAULT_GLYPH_SIZE = 0.6;
constexpr double DEFAULT_TEXT_SIZE = 0.4;
// Space between a glyph and the text beside it, as a share of the height.
constexpr double GLYPH_TEXT_GAP = 0.15;
// Largest image side the generator accepts.
constexpr int MAX_SIDE = 4096;

const QStringList ENTRY_KEYS = {"path", "palette", "states", "fg", "bg", "size", "plain",
                                "glyph", "glyphSize", "glyphX", "rotate", "text", "textSize", "textY"};

// Errors of one manifest, each naming the file and the entry.
class Problems
{
public:
    explicit Problems(const QString &file) : m_file(file) {}
    void add(const QString &where, const QString &what)
    {
        m_list << QStringLiteral("%1: %2%3").arg(m_file, where.isEmpty() ? QString() : where + QStringLiteral(": "), what);
    }
    bool any() const { return !m_list.isEmpty(); }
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
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!hex.match(s).hasMatch())
        return false;
    *out = QColor(s);
    return out->isValid();
}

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
    return o.size() == 2 && readColor(o.value(QLatin1String("fg")), &out->fg)
           && readColor(o.value(QLatin1String("bg")), &out->bg);
}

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

} // namespace

const QStringList &buildNames()
{
    static const QStringList names = {QStringLiteral("portrait"), QStringLiteral("default")};
    return names;
}

const QStringList &imageLanguages()
{
    static const QStringList langs = {"cn", "en", "fr", "ru", "jp", "es"};
    return langs;
}

const QStringList &catalogueLanguages()
{
    static const QStringList langs = {"cn", "fr", "ru", "jp", "es"};
    return langs;
}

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
            palettes[p.key()].insert(s.key(), c);
        }
    }

    QSet<QString> names;
    const QJsonArray images = root.value(QLatin1String("images")).toArray();
    for (int i = 0; i < images.size(); ++i) {
        const QJsonObject e = images[i].toObject();
        const QString path = e.value(QLatin1String("path")).toString();
        const QString where = QStringLiteral("image %1 (%2)").arg(i + 1).arg(path.isEmpty() ? QStringLiteral("no path") : path);
        const int before = problems.text().size();
        if (!images[i].isObject()) {
            problems.add(where, QStringLiteral("must be an object"));
            continue;
        }
        for (const QString &key : e.keys())
            if (!ENTRY_KEYS.contains(key))
                problems.add(where, QStringLiteral("unknown key \"%1\"").arg(key));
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
        if (e.contains(QLatin1String("plain")) && (!plain.isBool() || !base.glyph.isEmpty() || !base.text.isEmpty()))
            problems.add(where, QStringLiteral("\"plain\" must be true and takes no \"glyph\" or \"text\""));
        else if (!base.plain && base.glyph.isEmpty() && base.text.isEmpty())
            problems.add(where, QStringLiteral("needs a \"glyph\" or a \"text\" (or \"plain\": true)"));
        if (!base.glyph.isEmpty()) {
            QString why;
            if (glyphPath(base.glyph, 24, &why).isEmpty())
                problems.add(where, why);
        }
        if (!readShare(e, "glyphSize", DEFAULT_GLYPH_SIZE, &base.glyphSize))
            problems.add(where, QStringLiteral("\"glyphSize\" must be a share of the height above 0"));
        if (!readShare(e, "textSize", DEFAULT_TEXT_SIZE, &base.textSize))
            problems.add(where, QStringLiteral("\"textSize\" must be a share of the height above 0"));
        if (e.contains(QLatin1String("rotate"))) {
            if (!e.value(QLatin1String("rotate")).isDouble() || base.glyph.isEmpty())
                problems.add(where, QStringLiteral("\"rotate\" must be a number of degrees and needs a \"glyph\""));
            base.rotate = e.value(QLatin1String("rotate")).toDouble();
        }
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
        if (!base.text.isEmpty()) {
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
            variants.append({QString(), c});
        }
        if (problems.text().size() != before)
            continue;

        const QStringList languages = base.text.isEmpty() ? QStringList{QString()} : imageLanguages();
        for (const auto &variant : variants) {
            for (const QString &lang : languages) {
                ImageSpec spec = base;
                spec.fg = variant.second.fg;
                spec.bg = variant.second.bg;
                spec.language = lang;
                spec.name = lang.isEmpty() ? path + variant.first
                                           : QStringLiteral(":/%1/%2%3").arg(lang, path.mid(2), variant.first);
                if (names.contains(spec.name))
                    problems.add(where, QStringLiteral("\"%1\" is given twice").arg(spec.name));
                names.insert(spec.name);
                m.images.append(spec);
            }
        }
        if (!base.text.isEmpty() && !m.texts.contains(base.text))
            m.texts.append(base.text);
    }
    if (problems.any()) {
        m.images.clear();
        m.texts.clear();
        m.error = problems.text();
    }
    return m;
}

QString loadFonts()
{
    for (const char *file : FONT_FILES) {
        if (!QFile::exists(QString::fromUtf8(file)))
            return QStringLiteral("font file %1 is missing (run scripts/setup.sh)").arg(QString::fromUtf8(file));
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0)
            return QStringLiteral("font file %1 does not load").arg(QString::fromUtf8(file));
    }
    uiInstallFontSubstitutions();
    return QString();
}

QPainterPath glyphPath(const QString &glyph, qreal emPixels, QString *error)
{
    QFont font(QString::fromLatin1(ICON_FAMILY));
    font.setPixelSize(qMax(1, qRound(emPixels)));
    if (QFontInfo(font).family() != QLatin1String(ICON_FAMILY)) {
        *error = QStringLiteral("the icon font \"%1\" is not loaded").arg(QLatin1String(ICON_FAMILY));
        return QPainterPath();
    }
    static const QRegularExpression codePoint(QStringLiteral("^U\\+([0-9A-Fa-f]{4,5})$"));
    static const QRegularExpression ligature(QStringLiteral("^[a-z0-9_]+$"));
    const QRegularExpressionMatch cp = codePoint.match(glyph);
    if (cp.hasMatch()) {
        const QRawFont raw = QRawFont::fromFont(font);
        const uint ucs4 = cp.captured(1).toUInt(nullptr, 16);
        const QString s = QString::fromUcs4(&ucs4, 1);
        const QVector<quint32> indexes = raw.glyphIndexesForString(s);
        const QPainterPath path = indexes.size() == 1 && indexes[0] != 0 ? raw.pathForGlyph(indexes[0]) : QPainterPath();
        if (path.isEmpty())
            *error = QStringLiteral("the icon font has no glyph at %1").arg(glyph);
        return path;
    }
    if (!ligature.match(glyph).hasMatch()) {
        *error = QStringLiteral("unknown glyph \"%1\": give a ligature name such as \"backspace\" or a code point such as \"U+E14A\"").arg(glyph);
        return QPainterPath();
    }
    // A ligature name shapes into exactly one glyph; an unknown name stays
    // a row of empty letter glyphs.
    QTextLayout layout(glyph, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QPainterPath path;
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1)
        path = runs[0].rawFont().pathForGlyph(runs[0].glyphIndexes()[0]);
    if (path.isEmpty())
        *error = QStringLiteral("unknown glyph \"%1\": the icon font has no ligature of that name").arg(glyph);
    return path;
}

namespace {

// Where an image's glyph and text go.
struct Layout
{
    QPainterPath glyph;
    QRectF glyphBox;
    QString text;
    QFont font;
    qreal textWidth = 0;
    qreal gap = 0;
    qreal width() const { return glyphBox.width() + gap + textWidth; }
};

Layout layOut(const ImageSpec &spec, const QSize &size, const Translations &translations)
{
    Layout l;
    const int h = size.height();
    QPainterPath &glyph = l.glyph;
    QRectF &glyphBox = l.glyphBox;
    if (!spec.glyph.isEmpty()) {
        QString ignored;
        glyph = glyphPath(spec.glyph, spec.glyphSize * h, &ignored);
        glyphBox = glyph.boundingRect();
        // Shrink a glyph that would not fit, keeping its shape.
        const qreal fit = std::min({qreal(1.0), size.width() / glyphBox.width(), h / glyphBox.height()});
        if (fit < 1.0) {
            glyph = QTransform::fromScale(fit, fit).map(glyph);
            glyphBox = glyph.boundingRect();
        }
    }
    l.font = QFont(QString::fromLatin1(UI_FONT_FAMILY));
    l.font.setStyleName(QString::fromLatin1(UI_FONT_STYLE));
    l.font.setPixelSize(qMax(1, qRound(spec.textSize * h)));
    if (!spec.text.isEmpty()) {
        QImage device(1, 1, QImage::Format_ARGB32);
        l.text = spec.language == QLatin1String("en") ? spec.text : translations.value(spec.text, spec.text);
        l.textWidth = QFontMetricsF(l.font, &device).horizontalAdvance(l.text);
    }
    l.gap = glyph.isEmpty() || l.text.isEmpty() ? 0 : GLYPH_TEXT_GAP * h;
    return l;
}

} // namespace

QString fitProblem(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    const QSize size = spec.sizes.value(build);
    const Layout l = layOut(spec, size, translations);
    if (l.width() <= size.width())
        return QString();
    return QStringLiteral("%1 (%2): \"%3\" needs %4 pixels, the image is %5 wide")
        .arg(spec.name, build, l.text)
        .arg(qCeil(l.width()))
        .arg(size.width());
}

QImage drawImage(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    const QSize size = spec.sizes.value(build);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(spec.bg);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Layout l = layOut(spec, size, translations);
    const int h = size.height();
    // The glyph and the text stand side by side, centred as a group; a lone
    // glyph may be centred elsewhere on the width.
    qreal x = qRound((size.width() - l.width()) / 2);
    if (spec.glyphX >= 0 && l.text.isEmpty())
        x = qRound(spec.glyphX * size.width() - l.glyphBox.width() / 2);
    if (!l.glyph.isEmpty()) {
        const QPointF offset(x - l.glyphBox.left(), qRound((h - l.glyphBox.height()) / 2) - l.glyphBox.top());
        QPainterPath glyph = l.glyph.translated(offset);
        if (spec.rotate != 0) {
            // Turn the glyph about its own centre (busy-animation frames).
            const QPointF c = glyph.boundingRect().center();
            QTransform turn;
            turn.translate(c.x(), c.y());
            turn.rotate(spec.rotate);
            turn.translate(-c.x(), -c.y());
            glyph = turn.map(glyph);
        }
        p.fillPath(glyph, spec.fg);
        x += l.glyphBox.width() + l.gap;
    }
    if (!l.text.isEmpty()) {
        p.setFont(l.font);
        p.setPen(spec.fg);
        p.drawText(QRectF(x, spec.textY * h - h / 2.0, l.textWidth + 1, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   l.text);
    }
    return image;
}

} // namespace kwqart

// Image drawing of the artwork generator: the fonts, the icon glyphs and
// the layout of an image's glyph and text or of its captions in columns.

#include "artwork.h"

#include "ui/uifonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace kwqart {

namespace {

// The installed font files (found by the build; see cmake/KWQScreen.cmake).
const char *const FONT_FILES[] = {KWQ_FONT_FALLBACK, KWQ_FONT_LATIN, KWQ_FONT_LATIN_BOLD,
                                  KWQ_FONT_ICONS};
constexpr const char *ICON_FAMILY = "Material Icons";
// Space between a glyph and the text beside it, as a share of the height.
constexpr double GLYPH_TEXT_GAP = 0.15;

} // namespace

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
    // Set in columns: the captions of the text, their widths and centres.
    QStringList captions;
    QList<qreal> captionWidths;
    QList<double> columns;
    qreal width() const { return glyphBox.width() + gap + textWidth; }
};

Layout layOut(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    Layout l;
    const QSize size = spec.sizes.value(build);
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
    l.font.setPixelSize(qMax(1, qRound(spec.textSizes.value(build, spec.textSize) * h)));
    if (!spec.text.isEmpty()) {
        QImage device(1, 1, QImage::Format_ARGB32);
        l.text = spec.language == QLatin1String("en") ? spec.text : translations.value(spec.text, spec.text);
        const QFontMetricsF metrics(l.font, &device);
        l.textWidth = metrics.horizontalAdvance(l.text);
        l.columns = spec.columns.value(build);
        if (!l.columns.isEmpty()) {
            l.captions = captionsOf(l.text);
            for (const QString &caption : l.captions)
                l.captionWidths.append(metrics.horizontalAdvance(caption));
        }
    }
    l.gap = glyph.isEmpty() || l.text.isEmpty() ? 0 : GLYPH_TEXT_GAP * h;
    return l;
}

// Why the captions of a text set in columns do not stand each within its
// column's share of the width, or empty.
QString columnProblem(const ImageSpec &spec, const QString &build, const Layout &l)
{
    const QString image = QStringLiteral("%1 (%2, %3)").arg(spec.name, build, spec.language);
    if (l.captions.size() != l.columns.size())
        return QStringLiteral("%1: \"%2\" has %3 captions between \"|\", the image has %4 columns")
            .arg(image, l.text, QString::number(l.captions.size()), QString::number(l.columns.size()));
    const int width = spec.sizes.value(build).width();
    for (int i = 0; i < l.columns.size(); ++i) {
        const double at = l.columns[i];
        const double left = i == 0 ? 0 : (l.columns[i - 1] + at) / 2;
        const double right = i + 1 == l.columns.size() ? width : (at + l.columns[i + 1]) / 2;
        const double room = 2 * std::min(at - left, right - at);
        if (l.captions[i].isEmpty())
            return QStringLiteral("%1: caption %2 of \"%3\" is empty").arg(image, QString::number(i + 1), l.text);
        if (l.captionWidths[i] > room)
            return QStringLiteral("%1: caption %2 \"%3\" needs %4 pixels, its column at %5 has room for %6")
                .arg(image, QString::number(i + 1), l.captions[i], QString::number(qCeil(l.captionWidths[i])),
                     QString::number(at), QString::number(qFloor(room)));
    }
    return QString();
}

} // namespace

QString fitProblem(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    const QSize size = spec.sizes.value(build);
    const Layout l = layOut(spec, build, translations);
    if (!l.columns.isEmpty())
        return columnProblem(spec, build, l);
    if (l.width() <= size.width())
        return QString();
    return QStringLiteral("%1 (%2): \"%3\" needs %4 pixels, the image is %5 wide")
        .arg(spec.name, build, l.text)
        .arg(qCeil(l.width()))
        .arg(size.width());
}

namespace {

// The captions of a laid-out image: each text with its line box in the
// image's pixels, `x` the left edge of what follows the glyph.
QList<Caption> placedCaptions(const ImageSpec &spec, const QSize &size, const Layout &l, qreal x)
{
    QList<Caption> out;
    if (l.text.isEmpty())
        return out;
    QImage device(1, 1, QImage::Format_ARGB32);
    const qreal lineHeight = QFontMetricsF(l.font, &device).height();
    const qreal top = spec.textY * size.height() - lineHeight / 2;
    if (!l.columns.isEmpty()) {
        // Each caption centred on its column (a caption the translation
        // lacks is not drawn; the fit check refuses such a translation).
        for (int i = 0; i < std::min(l.captions.size(), l.columns.size()); ++i)
            out.append({l.captions[i],
                        QRectF(qRound(l.columns[i] - l.captionWidths[i] / 2), top, l.captionWidths[i], lineHeight)});
    } else {
        out.append({l.text, QRectF(x, top, l.textWidth, lineHeight)});
    }
    return out;
}

// Where the glyph starts: the glyph and the text stand side by side,
// centred as a group; a lone glyph may be centred elsewhere on the width.
qreal groupLeft(const ImageSpec &spec, const QSize &size, const Layout &l)
{
    if (spec.glyphX >= 0 && l.text.isEmpty())
        return qRound(spec.glyphX * size.width() - l.glyphBox.width() / 2);
    return qRound((size.width() - l.width()) / 2);
}

qreal textLeft(const ImageSpec &spec, const QSize &size, const Layout &l)
{
    const qreal x = groupLeft(spec, size, l);
    return l.glyph.isEmpty() ? x : x + l.glyphBox.width() + l.gap;
}

} // namespace

QList<Caption> captionsDrawn(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    const QSize size = spec.sizes.value(build);
    const Layout l = layOut(spec, build, translations);
    return placedCaptions(spec, size, l, textLeft(spec, size, l));
}

QImage drawImage(const ImageSpec &spec, const QString &build, const Translations &translations)
{
    const QSize size = spec.sizes.value(build);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(spec.bg);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Layout l = layOut(spec, build, translations);
    const int h = size.height();
    if (!l.glyph.isEmpty()) {
        const qreal x = groupLeft(spec, size, l);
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
    }
    p.setFont(l.font);
    p.setPen(spec.fg);
    for (const Caption &c : placedCaptions(spec, size, l, textLeft(spec, size, l)))
        p.drawText(QRectF(c.box.x(), spec.textY * h - h / 2.0, c.box.width() + 1, h),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, c.text);
    return image;
}

} // namespace kwqart

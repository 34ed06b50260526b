// The text-fit check: the faults of a recorded drawing, the screen's texts
// read from the catalogue sources, and the known overflows' form.

#include "textfit.h"

#include "catalogue.h"
#include "resourceareas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace textfit {

namespace {

// The screen's context for translated texts.
constexpr const char *CONTEXT = "PaintWidget";
const QString DOTS = QStringLiteral("...");
// A glyph may touch its box's edge by this much (antialiasing, not a cut).
constexpr qreal INK_SLACK = 0.5;
// Rounding slack of the width comparison.
constexpr qreal WIDTH_SLACK = 0.01;

// A placeholder of a screen text ("%1", "%2", "%n").
const QRegularExpression &placeholder()
{
    static const QRegularExpression re(QStringLiteral("%(\\d+|n)"));
    return re;
}

QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::Wider:
        return "Fault::Wider";
    case Fault::Ink:
        return "Fault::Ink";
    case Fault::Elided:
        return "Fault::Elided";
    case Fault::OffCentre:
        return "Fault::OffCentre";
    case Fault::Covered:
        return "Fault::Covered";
    }
    return "?";
}

} // namespace

QStringList screenTexts(const QString &catalogueFolder)
{
    // The sources (with their disambiguation) of every area's catalogues;
    // the areas' five languages hold the same sources.
    QSet<QString> seen;
    QStringList texts;
    const QDir dir(catalogueFolder);
    for (const QString &name : dir.entryList({QStringLiteral("*_fr.ts")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString source, comment;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
                source.clear();
                comment.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("comment")) {
                comment = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                const QByteArray src = source.toUtf8();
                const QByteArray dis = comment.toUtf8();
                const QString shown = QCoreApplication::translate(CONTEXT, src.constData(),
                                                                  dis.isEmpty() ? nullptr : dis.constData());
                for (const QString &t : {shown, source})
                    if (!seen.contains(t)) {
                        seen.insert(t);
                        texts << t;
                    }
            }
        }
    }
    return texts;
}

namespace {

// The most literal characters a match of `stem` as the start of an
// expansion of the pieces can hold (placeholders fill the rest), or -1
// when the stem starts no expansion. Piece i is a literal for even i and a
// placeholder between them.
int literalCover(const QStringList &literals, int piece, const QString &stem, int pos)
{
    if (pos == stem.size())
        return 0;
    if (piece >= 2 * literals.size() - 1)
        return -1;
    if (piece % 2 == 0) {
        const QString &lit = literals.at(piece / 2);
        const QStringRef rest = stem.midRef(pos);
        if (rest.size() <= lit.size())
            return lit.startsWith(rest) ? int(rest.size()) : -1;
        if (!rest.startsWith(lit))
            return -1;
        const int more = literalCover(literals, piece + 1, stem, pos + lit.size());
        return more < 0 ? -1 : int(lit.size()) + more;
    }
    int best = -1;
    for (int end = pos; end <= stem.size(); ++end)
        best = qMax(best, literalCover(literals, piece + 1, stem, end));
    return best;
}

} // namespace

bool isElidedScreenText(const QString &drawn, const QStringList &texts)
{
    if (!drawn.endsWith(DOTS) || drawn.size() <= DOTS.size())
        return false;
    const QString stem = drawn.chopped(DOTS.size());
    // A whole text that ends in "..." itself is drawn as it is.
    for (const QString &t : texts) {
        if (t == drawn)
            return false;
        // Only a message whose own words end in "..." ("Loading %1...");
        // a message that ends in a full stop is cut when it ends in "...".
        if (!t.contains(placeholder()) || !t.endsWith(DOTS))
            continue;
        QString pattern = QStringLiteral("^");
        const QStringList literals = t.split(placeholder());
        for (int i = 0; i < literals.size(); ++i)
            pattern += (i > 0 ? QStringLiteral("(?s:.*)") : QString()) + QRegularExpression::escape(literals[i]);
        if (QRegularExpression(pattern + QLatin1Char('$')).match(drawn).hasMatch())
            return false;
    }
    // Cut from a message whose placeholder holds another of the screen's
    // texts (what the serial link said, in the catalogue's words): those
    // words count as the message's own. A few letters after the message's
    // start may be data that happens to begin like a text, so a cut this
    // early is left to the rule below.
    constexpr int MIN_NAMED_TEXT = 6;
    for (const QString &t : texts) {
        const QStringList literals = t.split(placeholder());
        if (literals.size() != 2 || literals[0].isEmpty() || !stem.startsWith(literals[0]))
            continue;
        const QString rest = stem.mid(literals[0].size());
        if (rest.size() < MIN_NAMED_TEXT)
            continue;
        for (const QString &u : texts) {
            if (!u.contains(placeholder()) && (u + literals[1]).startsWith(rest))
                return true;
        }
    }
    // Cut from a text when more than half of what is left is the text's
    // own words (placeholders hold the data, such as a file name).
    for (const QString &t : texts) {
        if (t.size() <= stem.size() && !t.contains(placeholder()))
            continue;
        const int cover = literalCover(t.split(placeholder()), 0, stem, 0);
        if (cover > 0 && 2 * cover > stem.size()) {
            return true;
        }
    }
    return false;
}

namespace {

// A face's middle and a text's may differ by this much (pixel rounding of
// the layout).
constexpr qreal CENTRE_SLACK = 2;
// A face at most this many lines high holds its text in the middle (a
// button); a taller one is a panel with its texts at the top.
constexpr qreal FACE_LINES = 4;
// A caption counts as covered from this many square pixels drawn over it.
constexpr qreal COVER_SLACK = 4;

QRectF itemRect(const kwqscreen::RecordingDevice &device, const kwqscreen::PaintItem &item)
{
    switch (item.kind) {
    case kwqscreen::PaintItem::Text:
        return device.texts().at(item.index).rect;
    case kwqscreen::PaintItem::Image:
        return device.images().at(item.index).target;
    case kwqscreen::PaintItem::Fill:
        return device.fills().at(item.index).rect;
    case kwqscreen::PaintItem::Line:
        break;
    }
    return QRectF();
}

// What a text may stand on: an image, or a filled shape.
bool isFilled(const kwqscreen::RecordingDevice &device, const kwqscreen::PaintItem &item)
{
    if (item.kind == kwqscreen::PaintItem::Image)
        return true;
    return item.kind == kwqscreen::PaintItem::Fill && device.fills().at(item.index).brush.style() != Qt::NoBrush;
}

// A button's face: an image, or a filled rectangle (a bubble with its tail
// is no face).
bool isFace(const kwqscreen::RecordingDevice &device, const kwqscreen::PaintItem &item)
{
    return isFilled(device, item)
           && (item.kind == kwqscreen::PaintItem::Image || device.fills().at(item.index).shape == kwqscreen::FillItem::Rect);
}

// A dim layer: a see-through fill over the whole of `area`. What follows it
// is an overlay over the page, not a part of it.
bool isDimOver(const kwqscreen::RecordingDevice &device, const kwqscreen::PaintItem &item, const QRectF &area)
{
    if (item.kind != kwqscreen::PaintItem::Fill)
        return false;
    const kwqscreen::FillItem &f = device.fills().at(item.index);
    return f.color.alpha() < 255 && f.rect.contains(area);
}

// The texts of a button: a face (an image or a filled shape) and the lines
// of text drawn straight after it within it, horizontally centred on it.
// A line held in the middle of the face stands with its block's middle
// there too.
void checkCentring(const kwqscreen::RecordingDevice &device, QList<Finding> &out)
{
    const QList<kwqscreen::PaintItem> &order = device.order();
    for (int i = 1; i < order.size(); ++i) {
        if (order[i].kind != kwqscreen::PaintItem::Text || !isFace(device, order[i - 1]))
            continue;
        const QRectF face = itemRect(device, order[i - 1]);
        const kwqscreen::TextItem &first = device.texts().at(order[i].index);
        QRectF block = first.rect;
        QString text = first.text;
        for (int j = i + 1; j < order.size() && order[j].kind == kwqscreen::PaintItem::Text; ++j) {
            const kwqscreen::TextItem &line = device.texts().at(order[j].index);
            if (line.font != first.font || line.pen != first.pen || line.baseline.y() <= block.bottom() - 1)
                break;
            block |= line.rect;
            text += QLatin1Char('\n') + line.text;
        }
        if (text.trimmed().isEmpty() || !face.adjusted(-1, -1, 1, 1).contains(block)
            || face.height() > FACE_LINES * first.rect.height()
            || qAbs(block.center().x() - face.center().x()) > CENTRE_SLACK
            || qAbs(block.center().y() - face.center().y()) <= CENTRE_SLACK)
            continue;
        Finding f;
        f.text = text;
        f.fault = Fault::OffCentre;
        f.box = face.toAlignedRect();
        f.width = int(std::ceil(block.width() - WIDTH_SLACK));
        out << f;
    }
}

// The captions of artwork images: nothing of the same page may be drawn
// over them (an overlay after a dim layer may).
void checkCaptions(const kwqscreen::RecordingDevice &device, const ArtworkCaptions &captions, QList<Finding> &out)
{
    const QList<kwqscreen::PaintItem> &order = device.order();
    for (int i = 0; i < order.size(); ++i) {
        if (order[i].kind != kwqscreen::PaintItem::Image)
            continue;
        const kwqscreen::ImageItem &image = device.images().at(order[i].index);
        const QList<kwqart::Caption> shown = captions.value(image.name);
        if (shown.isEmpty() || image.size.isEmpty())
            continue;
        const qreal sx = image.target.width() / image.size.width();
        const qreal sy = image.target.height() / image.size.height();
        for (const kwqart::Caption &caption : shown) {
            const QRectF box(image.target.x() + caption.box.x() * sx, image.target.y() + caption.box.y() * sy,
                             caption.box.width() * sx, caption.box.height() * sy);
            for (int j = i + 1; j < order.size(); ++j) {
                if (isDimOver(device, order[j], image.target))
                    break;
                if (order[j].kind == kwqscreen::PaintItem::Line || (order[j].kind == kwqscreen::PaintItem::Fill
                                                                    && !isFilled(device, order[j])))
                    continue;
                const QRectF over = itemRect(device, order[j]).intersected(box);
                if (over.width() * over.height() < COVER_SLACK)
                    continue;
                Finding f;
                f.text = caption.text;
                f.fault = Fault::Covered;
                f.box = box.toAlignedRect();
                f.width = int(std::ceil(box.width() - WIDTH_SLACK));
                out << f;
                break;
            }
        }
    }
}

} // namespace

QList<Finding> check(const kwqscreen::RecordingDevice &device, const Screen &screen)
{
    QList<Finding> out;
    for (const kwqscreen::TextItem &t : device.texts()) {
        if (t.text.trimmed().isEmpty())
            continue;
        Finding f;
        f.text = t.text;
        f.width = int(std::ceil(t.rect.width() - WIDTH_SLACK));
        if (isElidedScreenText(t.text, screen.texts)) {
            f.fault = Fault::Elided;
            f.box = t.rect.toAlignedRect();
            out << f;
            continue;
        }
        if (!t.clipped)
            continue;
        f.box = t.clip.toAlignedRect();
        if (t.rect.width() > t.clip.width() + WIDTH_SLACK) {
            f.fault = Fault::Wider;
            out << f;
        } else if (!t.ink.isEmpty()
                   && !t.clip.adjusted(-INK_SLACK, -INK_SLACK, INK_SLACK, INK_SLACK).contains(t.ink)) {
            f.fault = Fault::Ink;
            out << f;
        }
    }
    checkCentring(device, out);
    checkCaptions(device, screen.captions, out);
    return out;
}

ArtworkCaptions artworkCaptions(const QString &build, const QString &lang)
{
    ArtworkCaptions out;
    for (const ResourceArea &area : readResourceAreas()) {
        const kwqart::Manifest manifest = kwqart::readManifest(area.manifest);
        const kwqart::Translations translations =
            lang == QLatin1String("en") ? kwqart::Translations()
                                        : kwqart::finishedTranslations(kwqart::readCatalogue(area.catalogues.value(lang)));
        for (const kwqart::ImageSpec &spec : manifest.images) {
            if (spec.language != lang)
                continue;
            const QList<kwqart::Caption> shown = kwqart::captionsDrawn(spec, build, translations);
            if (!shown.isEmpty())
                out.insert(spec.name, shown);
        }
    }
    return out;
}

QString describe(const Finding &f)
{
    return QStringLiteral("{Mend::Layout, \"%1\", \"%2\", \"%3\", \"%4\", %5, {%6, %7, %8, %9}, %10},")
        .arg(f.scene, f.build, f.lang, escaped(f.text), QLatin1String(faultName(f.fault)))
        .arg(f.box.x())
        .arg(f.box.y())
        .arg(f.box.width())
        .arg(f.box.height())
        .arg(f.width);
}

} // namespace textfit

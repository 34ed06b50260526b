// The text-fit check: the faults of a recorded drawing, the screen's texts
// read from the catalogue sources, and the known overflows' form.

#include "textfit.h"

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
        if (!t.contains(placeholder()))
            continue;
        QString pattern = QStringLiteral("^");
        const QStringList literals = t.split(placeholder());
        for (int i = 0; i < literals.size(); ++i)
            pattern += (i > 0 ? QStringLiteral("(?s:.*)") : QString()) + QRegularExpression::escape(literals[i]);
        if (QRegularExpression(pattern + QLatin1Char('$')).match(drawn).hasMatch())
            return false;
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

QList<Finding> check(const kwqscreen::RecordingDevice &device, const QStringList &texts)
{
    QList<Finding> out;
    for (const kwqscreen::TextItem &t : device.texts()) {
        if (t.text.trimmed().isEmpty())
            continue;
        Finding f;
        f.text = t.text;
        f.width = int(std::ceil(t.rect.width() - WIDTH_SLACK));
        if (isElidedScreenText(t.text, texts)) {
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

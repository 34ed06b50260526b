// Shared drawing helpers: canvas size, font fallback, elision.

#include "ui/uidraw.h"

#include "ui/uibuild.h"

#include <QPen>
#include <QTransform>

#include <cmath>

namespace uidraw {

QSize canvasSize()
{
    return uiIsPortrait() ? QSize(1024, 600) : QSize(600, 1024);
}

const QFont &fontOr(const QFont *font, const QPainter &painter)
{
    // The reference may point into the painter's own state, so it is good only until the painter's
    // font changes.
    return font ? *font : painter.font();
}

QFontMetrics metrics(const QFont &font, QPainter &painter)
{
    return QFontMetrics(font, painter.device());
}

QString elide(const QString &text, const QFontMetrics &fm, int available)
{
    if (fm.horizontalAdvance(text) < available)
        return text;
    const QString dots = QStringLiteral("...");
    // The dots replace at least three characters: "Settings" tries "Setti...", then "Sett...", and
    // so on. A text of three characters starts at n = 0 and skips the loop.
    for (int n = text.size() - 3; n >= 1; --n) {
        if (text.at(n - 1).isHighSurrogate())
            continue;
        const QString candidate = text.left(n) + dots;
        if (fm.horizontalAdvance(candidate) < available)
            return candidate;
    }
    return text;
}

QString fittingEnding(const QString &text, const QFontMetrics &fm, int maxWidth)
{
    // The whole text is never tried, so this suits a text already known to be too wide: "abcd"
    // starts with "bcd".
    for (int n = text.size() - 1; n >= 1; --n) {
        const int start = text.size() - n;
        if (text.at(start).isLowSurrogate())
            continue;
        const QString ending = text.mid(start);
        if (fm.horizontalAdvance(ending) <= maxWidth)
            return ending;
    }
    return QString();
}

bool isQuarterTurn(const QPainter &painter)
{
    if (painter.viewTransformEnabled())
        return false;
    const QTransform &t = painter.worldTransform();
    // These terms send canvas (x, y) to panel (y + dx, dy - x): with dx 0 and dy 600, (10, 20)
    // lands on (20, 590). The comparisons are exact, so a scaled or fractionally moved canvas
    // takes the ordinary drawing path.
    return t.type() == QTransform::TxRotate && t.m11() == 0 && t.m22() == 0 && t.m12() == -1 && t.m21() == 1 &&
           t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

void fillRect(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (rect.isValid() && isQuarterTurn(painter)) {
        // This has to be a copy, because the painter's transform is reset before the rectangle is
        // mapped and put back afterwards.
        const QTransform world = painter.worldTransform();
        painter.setWorldTransform(QTransform());
        painter.fillRect(world.mapRect(rect), color);
        painter.setWorldTransform(world);
        return;
    }
    painter.fillRect(rect, color);
}

void setTextColor(QPainter &painter, const QColor &color)
{
    painter.setPen(color);
    painter.setBrush(QBrush(color, Qt::SolidPattern));
}

void drawFrame(QPainter &painter, int x0, int y0, int w, int h, const QColor &color, int width)
{
    painter.save();
    painter.setPen(QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The lines run through x0 + w and y0 + h, one pixel beyond a QRect of that size, and a wide
    // pen spreads to both sides of them.
    painter.drawLine(x0, y0, x0 + w, y0);
    painter.drawLine(x0 + w, y0, x0 + w, y0 + h);
    painter.drawLine(x0 + w, y0 + h, x0, y0 + h);
    painter.drawLine(x0, y0 + h, x0, y0);
    painter.restore();
}

} // namespace uidraw

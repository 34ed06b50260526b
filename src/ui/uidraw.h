#ifndef KWQ_UIDRAW_H
#define KWQ_UIDRAW_H

// Drawing helpers shared by the components (not part of their interface).

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

namespace uidraw {

// The canvas of this build: 1024 x 600 portrait, 600 x 1024 default.
QSize canvasSize();

// The font a component draws with: its own, or the painter's when the
// owner never gave it one (so a caption set before its font draws in the
// painter's font instead of crashing).
const QFont &fontOr(const QFont *font, const QPainter &painter);

// Metrics of a font on the painter's device.
QFontMetrics metrics(const QFont &font, QPainter &painter);

// The screen's "..." elision: the text itself when narrower than
// `available`; otherwise the longest form made of its first n characters
// (n from length - 3 down to 1) and "..." that is narrower than `available`;
// the text itself when none is (texts of three characters or fewer are
// never cut). A cut never splits a surrogate pair.
QString elide(const QString &text, const QFontMetrics &fm, int available);

// The longest ending of `text` at most `maxWidth` wide (n from length - 1
// down to 1, never starting inside a surrogate pair), or an empty text
// when not even one character fits.
QString fittingEnding(const QString &text, const QFontMetrics &fm, int maxWidth);

// The default build's quarter turn of the canvas onto the panel to whole
// pixels, as the painter's world transform holds it (no view transform).
bool isQuarterTurn(const QPainter &painter);

// Fill a rectangle with a colour, as QPainter::fillRect does. Under the
// quarter turn the turned rectangle is filled on the panel directly: a
// fill of whole rows in place of a turned shape, with the same pixels.
void fillRect(QPainter &painter, const QRect &rect, const QColor &color);
inline void fillRect(QPainter &painter, int x, int y, int w, int h, const QColor &color)
{
    fillRect(painter, QRect(x, y, w, h), color);
}

// Set pen and solid brush to one colour, as captions are drawn.
void setTextColor(QPainter &painter, const QColor &color);

// The round-capped frame of four lines the Wi-Fi rows and buttons draw.
void drawFrame(QPainter &painter, int x0, int y0, int w, int h, const QColor &color, int width);

} // namespace uidraw

#endif // KWQ_UIDRAW_H

// TextLabel and ImageLabel.

#include "ui/textlabel.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPaintDevice>
#include <QPainter>

// ---- TextLabel ------------------------------------------------------------

TextLabel::TextLabel(int x, int y, int w, int h, const QColor &color, QFont *font, int flags, const QString &caption)
{
    setData(x, y, w, h, color, font, flags, caption);
}

void TextLabel::setData(int x, int y, int w, int h, const QColor &color, QFont *font, int flags,
                        const QString &caption)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
    textColor = color;
    // A press changes no colour until setTextPressedColor is called, and that call has to come
    // after this one, which resets the pressed colour too.
    pressedColor = color;
    textFont = font;
    textFlags = flags;
    labelText = caption;
}

void TextLabel::setMetrics(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
}

void TextLabel::setTextColor(const QColor &color)
{
    textColor = color;
    pressedColor = color;
}

bool TextLabel::hitTest(int x, int y) const
{
    // Both far edges count as inside: a label at x 10 with width 100 answers from 10 through 110,
    // so two labels placed edge to edge both answer on the shared line.
    return pos.x() <= x && x <= pos.x() + width && pos.y() <= y && y <= pos.y() + height;
}

// The text as drawn: elided once its width reaches the label's width.
QString TextLabel::shownText(QPainter &painter, const QString &str) const
{
    if (!textDotted)
        return str;
    const QFontMetrics fm = uidraw::metrics(uidraw::fontOr(textFont, painter), painter);
    return uidraw::elide(str, fm, width);
}

int TextLabel::getRealTextWidth(QPainter &painter, const QString &str) const
{
    const QFontMetrics fm = uidraw::metrics(uidraw::fontOr(textFont, painter), painter);
    // Goes past the cached caption, since str need not be the label's own text.
    return fm.horizontalAdvance(shownText(painter, str));
}

int TextLabel::getTextWidth(const QString &str, const QFont &font, QPainter &painter)
{
    return uidraw::metrics(font, painter).horizontalAdvance(str);
}

const QString &TextLabel::shownCaption(QPainter &painter)
{
    const QFont &font = uidraw::fontOr(textFont, painter);
    const int dpi = painter.device()->logicalDpiY();
    // The font is compared by value, not by pointer, because its owner can change the font behind
    // textFont without telling the label. With no font set, the painter's font is compared
    // instead.
    if (!elision.valid || elision.text != labelText || elision.width != width || elision.dotted != textDotted ||
        elision.dpi != dpi || !(elision.font == font))
        elision = {true, labelText, font, width, textDotted, dpi, shownText(painter, labelText)};
    return elision.shown;
}

void TextLabel::draw(QPainter &painter)
{
    const QString &shown = shownCaption(painter);
    painter.setFont(uidraw::fontOr(textFont, painter));
    uidraw::setTextColor(painter, pressed ? pressedColor : textColor);
    // The offset moves the box without narrowing it: at x 0 with width 100 and offset 10, the box
    // ends at 110, while elision still measured against 100.
    painter.drawText(QRect(pos.x() + textOffset.x(), pos.y() + textOffset.y(), width, height), textFlags, shown);
}

// ---- ImageLabel -----------------------------------------------------------

ImageLabel::ImageLabel(const QString &path, int x, int y)
{
    setData(path, x, y);
}

void ImageLabel::setData(const QString &path, int x, int y)
{
    image = uiLoadPixmap(path);
    pos = QPoint(x, y);
    width = image.width();
    height = image.height();
}

void ImageLabel::setImage(const QString &path)
{
    // The width and height from setData stay, so getSize may differ from what is painted: draw
    // uses the picture's own size.
    image = uiLoadPixmap(path);
}

void ImageLabel::setTextInfo(const QColor &color, QFont *font, int flags)
{
    textColor = color;
    textFont = font;
    textFlags = flags;
}

void ImageLabel::draw(QPainter &painter)
{
    uiDrawPixmap(painter, pos, image);
    if (text.isEmpty())
        return;
    // Unlike in TextLabel::draw, the caption's font, pen and brush are undone afterwards.
    painter.save();
    painter.setFont(uidraw::fontOr(textFont, painter));
    uidraw::setTextColor(painter, textColor);
    painter.drawText(QRect(pos + textOffset, textSize), textFlags, text);
    painter.restore();
}

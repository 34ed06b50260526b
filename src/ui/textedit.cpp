// TextEdit and TextEditImage: text keeping, painting and hit test.

#include "ui/textedit.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPainter>
#include <QPen>

namespace {

const QColor kCursorColor(0x00, 0xd2, 0xff);
const QColor kOutlineColor(0x58, 0x5a, 0x5d);
const QColor kHighlightColor(0xb5, 0xdd, 0xff);
const QColor kErrorColor(0xff, 0x00, 0x00);
constexpr int kCursorWidth = 2;
constexpr int kCursorGap = 2;       // cursor stands this far right of the text
constexpr int kErrorLineGap = 5;    // error line starts this far below the field
constexpr int kErrorLineHeight = 30;

// The part of a text an entry field shows, and its width: the whole text
// when it fits (or there is no limit), else its longest ending at most
// maxWidth wide. `whenNoneFits` is the width reported when not even one
// character fits (the whole text is shown then).
struct ShownText
{
    QString text;
    int width;
};

ShownText fitEnding(const QString &text, const QFontMetrics &fm, int maxWidth, bool fullWidthWhenNoneFits)
{
    const int whole = fm.horizontalAdvance(text);
    if (maxWidth <= 0 || whole < maxWidth)
        return {text, whole};
    const QString ending = uidraw::fittingEnding(text, fm, maxWidth);
    if (ending.isEmpty())
        return {text, fullWidthWhenNoneFits ? whole : 0};
    return {ending, fm.horizontalAdvance(ending)};
}

void drawCursor(QPainter &painter, int x, int top, int bottom)
{
    painter.setPen(QPen(QBrush(kCursorColor), kCursorWidth));
    painter.drawLine(x, top, x, bottom);
}

} // namespace

// ---- TextEdit -------------------------------------------------------------

void TextEdit::initData()
{
    *this = TextEdit();
}

void TextEdit::setData(int x, int y, int w, int h, const QColor &color, const QColor &background, QFont *font,
                       int flags, const QString &text)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
    backgroundColor = background;
    textColor = color;
    textFont = font;
    textFlags = flags;
    labelText = text;
}

void TextEdit::setBackgroundSwitch(const QColor &unfocused, const QColor &focusedFill)
{
    backgroundColorInActive = unfocused;
    backgroundColorActive = focusedFill;
    isBackgroundSwitch = true;
}

void TextEdit::setCursorMargin(int top, int bottom)
{
    cursorMarginTop = top;
    cursorMarginBottom = bottom;
}

void TextEdit::DeleteEnd()
{
    labelText.chop(1);
}

void TextEdit::Clear()
{
    labelText.clear();
    errorFlag = false;
}

bool TextEdit::hitTest(int x, int y) const
{
    return pos.x() <= x && x <= pos.x() + width && pos.y() <= y && y <= pos.y() + height;
}

void TextEdit::draw(QPainter &painter)
{
    painter.save();
    const QRect r(pos.x(), pos.y(), width, height);
    const QRect textBox(pos + textOffset, QSize(width, height));

    if (focused) {
        uidraw::fillRect(painter, r, isBackgroundSwitch ? backgroundColorActive : backgroundColor);
    } else if (noFocuseChange) {
        uidraw::fillRect(painter, r, isBackgroundSwitch ? backgroundColorInActive : backgroundColor);
    } else {
        painter.setPen(QPen(QBrush(kOutlineColor), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }

    if (errorFlag) {
        painter.setPen(QPen(QBrush(kErrorColor), 2));
        painter.setBrush(Qt::NoBrush);
        const int x = pos.x(), y = pos.y();
        painter.drawLine(x, y, x + width, y);
        painter.drawLine(x + width, y, x + width, y + height);
        painter.drawLine(x + width, y + height, x, y + height);
        painter.drawLine(x, y + height, x, y);
        painter.setFont(uidraw::fontOr(errorFont, painter));
        uidraw::setTextColor(painter, kErrorColor);
        painter.drawText(QRect(x, y + height + kErrorLineGap, width, kErrorLineHeight), Qt::AlignLeft | Qt::AlignTop,
                         errorText);
    }

    const QFont &font = uidraw::fontOr(textFont, painter);
    painter.setFont(font);
    if (highlighted) {
        const QRect bounds = painter.boundingRect(textBox, textFlags, labelText);
        uidraw::fillRect(painter, bounds, kHighlightColor);
    }

    const ShownText shown = fitEnding(labelText, uidraw::metrics(font, painter), maxViewTextWidth, true);
    uidraw::setTextColor(painter, textColor);
    painter.drawText(textBox, textFlags, shown.text);

    if (needCursor && focused)
        drawCursor(painter, pos.x() + textOffset.x() + shown.width + kCursorGap, pos.y() + cursorMarginTop,
                   pos.y() + height - cursorMarginBottom);
    painter.restore();
}

// ---- TextEditImage --------------------------------------------------------

void TextEditImage::initData()
{
    *this = TextEditImage();
}

void TextEditImage::setData(int x, int y, int w, int h, const QColor &color, QFont *font, int flags,
                            const QString &text)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
    textColor = color;
    textFont = font;
    textFlags = flags;
    labelText = text;
}

void TextEditImage::setText(const QString &text)
{
    labelText = text;
    passwordText = QString(text.size(), QLatin1Char('*'));
}

void TextEditImage::AppendText(const QString &text)
{
    labelText += text;
    passwordText += QString(text.size(), QLatin1Char('*'));
}

void TextEditImage::DeleteEnd()
{
    labelText.chop(1);
    passwordText = QString(labelText.size(), QLatin1Char('*'));
}

void TextEditImage::Clear()
{
    labelText.clear();
    passwordText.clear();
}

void TextEditImage::setBackgroundImage(const QString &path)
{
    backgroundImage = uiLoadPixmap(path);
}

void TextEditImage::setFocusColor(const QColor &color)
{
    focusBorderColor = color;
    useFocusColor = true;
}

void TextEditImage::setCursorMargin(int top, int bottom)
{
    cursorMarginTop = top;
    cursorMarginBottom = bottom;
}

bool TextEditImage::hitTest(int x, int y) const
{
    return pos.x() <= x && x <= pos.x() + width && pos.y() <= y && y <= pos.y() + height;
}

void TextEditImage::draw(QPainter &painter)
{
    painter.save();
    const int x = pos.x(), y = pos.y();
    const QRect textBox(pos + textOffset, QSize(width, height));

    if (focused) {
        // Drawn first: the picture covers the inside of the frame.
        painter.setPen(QPen(QBrush(focusBorderColor), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x + width, y + height)));
    }
    uiDrawPixmap(painter, pos, backgroundImage);

    const QString &source = isSecure ? passwordText : labelText;
    int textWidth = 0;
    if (source.isEmpty()) {
        if (!placeholder.isEmpty()) {
            painter.setFont(uidraw::fontOr(placeholderFont, painter));
            uidraw::setTextColor(painter, placeholderColor);
            painter.drawText(textBox, textFlags, placeholder);
            textWidth = -2 * kCursorGap; // the cursor stands 2 pixels left of the text box
        }
    } else {
        const QFont &font = uidraw::fontOr(textFont, painter);
        painter.setFont(font);
        const ShownText shown = fitEnding(source, uidraw::metrics(font, painter), maxViewTextWidth, false);
        textWidth = shown.width;
        uidraw::setTextColor(painter, textColor);
        painter.drawText(textBox, textFlags, shown.text);
    }

    if (needCursor && focused)
        drawCursor(painter, x + textOffset.x() + textWidth + kCursorGap, y + cursorMarginTop,
                   y + height - cursorMarginBottom);
    painter.restore();
}

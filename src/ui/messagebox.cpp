// MessageBoxPanel and InfoConfirmPanel: geometry, painting and hit tests.

#include "ui/messagebox.h"

#include "ui/uibuild.h"
#include "ui/uidraw.h"

#include <QPainter>

namespace {

// The alpha of 242 out of 255 leaves the screen behind about 5 percent visible; the box below, at
// 230, lets about 10 percent through.
const QColor kDimColor(0, 0, 0, 242);
const QColor kBoxColor(0x57, 0x57, 0x57, 230);
const QColor kButtonTextColor(0x57, 0x57, 0x57);
const QColor kButtonTextPressedColor(0xff, 0xff, 0xff);
constexpr int kButtonHeight = 62;
constexpr int kConfirmButtonWidth = 170;
// With a height of 62 this leaves 15 pixels between the button and the box's bottom edge, so the
// two constants should change together.
constexpr int kButtonBottom = 77;      // button top above the box's bottom edge
constexpr int kMessageDetailGrowth = 30; // the message box grows this much up and down
constexpr int kConfirmLineHeight = 30; // the confirm box grows this much up per line
constexpr int kConfirmButtonGap = 20;  // each button stands this far from the centre
constexpr int kTitleTop = 25;
constexpr int kDetailTop = 75;
// The title's area (25 to 132) reaches past the detail's top at 75. Top alignment keeps them apart
// as long as the title is a single short line.
constexpr int kTextHeight = 107;
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop;

// Style one panel button: gradient by pressed state, grey caption turning
// white while pressed, centred in `font`.
void styleButton(ImageButton &button, QFont *font, int w)
{
    // The position is provisional: draw() moves the button to its computed place. The size is
    // final and is read by the hit tests, so a panel's init() must run before them.
    button.setData(0, 0, w, kButtonHeight);
    button.setActiveGradientColorMode();
    button.setTextSwitchColor(kButtonTextColor, kButtonTextPressedColor);
    button.setTextInfo(kButtonTextColor, font, Qt::AlignHCenter | Qt::AlignVCenter);
}

// The title, cut with "..." once it reaches the available width.
void drawTitle(QPainter &painter, const QFont *font, const QColor &color, const QString &title, const QRect &box)
{
    const QFont &f = uidraw::fontOr(font, painter);
    painter.setFont(f);
    uidraw::setTextColor(painter, color);
    // The limit is measured with the same font that paints; another font would cut the title too
    // early or too late.
    painter.drawText(box, kTextFlags, uidraw::elide(title, uidraw::metrics(f, painter), box.width()));
}

// Switch to the detail font and colour when a detail font is set.
void useDetailFont(QPainter &painter, const QFont *font, const QColor &color)
{
    // Without a detail font the detail colour is ignored too, and the text keeps the font and
    // colour that drawTitle() left on the painter. Call this after drawTitle().
    if (!font)
        return;
    painter.setFont(*font);
    uidraw::setTextColor(painter, color);
}

// Tests against a position computed by the panel instead of the button's own hot spot, so the
// result is right even before the first draw() or after the text has changed the layout. Both
// edges count.
bool inButton(int px, int py, const QPoint &at, const ImageButton &button)
{
    const QSize s = button.getSize();
    return at.x() <= px && px <= at.x() + s.width() && at.y() <= py && py <= at.y() + s.height();
}

} // namespace

// ---- MessageBoxPanel ------------------------------------------------------

void MessageBoxPanel::setData(int x, int y, int w, int h, int wholeW, int wholeH)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
    // The whole size is the area dimmed behind the box, counted from (0, 0) and independent of x
    // and y.
    totalWidth = wholeW;
    totalHeight = wholeH;
}

void MessageBoxPanel::init(QFont *font, int buttonWidth)
{
    styleButton(buttonClose, font, buttonWidth);
}

void MessageBoxPanel::setTextInfo(QFont *font, const QColor &color)
{
    // The panel keeps the pointer, not a copy; the font has to stay alive while the panel is
    // drawn.
    textFont = font;
    fontColor = color;
}

void MessageBoxPanel::setDetailTextInfo(QFont *font, const QColor &color)
{
    detailTextFont = font;
    detailFontColor = color;
}

void MessageBoxPanel::setText(const QString &title, const QString &detail)
{
    textStr = title;
    detailStr = detail;
}

QRect MessageBoxPanel::boxRect() const
{
    if (detailStr.isEmpty())
        return QRect(pos.x(), pos.y(), width, height);
    // Growing both ways keeps the box centred: y = 200 and height 300 become y = 170 and height
    // 360, with the middle still at 350.
    return QRect(pos.x(), pos.y() - kMessageDetailGrowth, width, height + 2 * kMessageDetailGrowth);
}

QPoint MessageBoxPanel::closeButtonPos() const
{
    const QRect box = boxRect();
    // Derived from the grown box, so a detail text lowers the button by 30. For a box at x = 100,
    // 400 wide, a button of 170 starts at 100 + 200 - 85 = 215.
    return QPoint(box.x() + width / 2 - buttonClose.getSize().width() / 2, box.y() + box.height() - kButtonBottom);
}

bool MessageBoxPanel::hitTest(int x, int y) const
{
    return inButton(x, y, closeButtonPos(), buttonClose);
}

void MessageBoxPanel::draw(QPainter &painter)
{
    const QRect box = boxRect();
    const int x = box.x(), y0 = box.y(), w = box.width();
    const int available = w - 60;
    painter.save();
    // The dimming goes first, since it would otherwise darken the box as well.
    uidraw::fillRect(painter, QRect(0, 0, totalWidth, totalHeight), kDimColor);
    uidraw::fillRect(painter, box, kBoxColor);
    drawTitle(painter, textFont, fontColor, textStr, QRect(x + 30, y0 + kTitleTop, available, kTextHeight));
    if (!detailStr.isEmpty()) {
        useDetailFont(painter, detailTextFont, detailFontColor);
        // The detail is not elided as the title is; its text has to fit the box or bring its own
        // line breaks.
        painter.drawText(QRect(x + 30, y0 + kDetailTop, w - 60, kTextHeight), kTextFlags, detailStr);
    }
    painter.restore();
    const QPoint at = closeButtonPos();
    // Uses the same position as hitTest(), so the picture and the touch area agree. Moving the
    // button is why draw() is not const.
    buttonClose.setPos(at.x(), at.y());
    buttonClose.draw(painter, QPoint(0, 0), false);
}

// ---- InfoConfirmPanel -----------------------------------------------------

void InfoConfirmPanel::clearPressed()
{
    buttonCancel.setPressed(false);
    buttonOK.setPressed(false);
}

void InfoConfirmPanel::setData(int x, int y, int w, int h, int wholeW, int wholeH)
{
    pos = QPoint(x, y);
    width = w;
    height = h;
    totalWidth = wholeW;
    totalHeight = wholeH;
}

void InfoConfirmPanel::init(QFont *font)
{
    // Both buttons must have this width, because okButtonPos() subtracts the constant and not the
    // button's own size.
    styleButton(buttonCancel, font, kConfirmButtonWidth);
    styleButton(buttonOK, font, kConfirmButtonWidth);
}

void InfoConfirmPanel::setTextInfo(QFont *font, const QColor &color)
{
    textFont = font;
    fontColor = color;
}

void InfoConfirmPanel::setDetailTextInfo(QFont *font, const QColor &color)
{
    detailTextFont = font;
    detailFontColor = color;
}

void InfoConfirmPanel::setButtonText(InfoConfirmButtonType which, const QString &caption)
{
    // BUTTON_NONE changes neither caption, unlike in setPressed(), where it stands for both
    // buttons.
    if (which == BUTTON_CANCEL)
        buttonCancel.setText(caption);
    else if (which == BUTTON_OK)
        buttonOK.setText(caption);
}

void InfoConfirmPanel::setText(const QString &title, const QString &detail)
{
    // The title is replaced, but the detail is added after the lines already held.
    textStr = title;
    addDetailText(detail);
}

void InfoConfirmPanel::addDetailText(const QString &line)
{
    // An empty line would still make the box 30 pixels taller, so it is not stored.
    if (!line.isEmpty())
        detailStrLines.append(line);
}

void InfoConfirmPanel::setPressed(bool flag, InfoConfirmButtonType type)
{
    // BUTTON_NONE applies the flag to both buttons, which allows releasing them in one call.
    if (type == BUTTON_CANCEL || type == BUTTON_NONE)
        buttonCancel.setPressed(flag);
    if (type == BUTTON_OK || type == BUTTON_NONE)
        buttonOK.setPressed(flag);
}

InfoConfirmPanel::InfoConfirmButtonType InfoConfirmPanel::isPressed() const
{
    // If both are pressed, cancel is reported.
    if (buttonCancel.isPressed())
        return BUTTON_CANCEL;
    if (buttonOK.isPressed())
        return BUTTON_OK;
    return BUTTON_NONE;
}

QRect InfoConfirmPanel::boxRect() const
{
    const int grow = kConfirmLineHeight * detailStrLines.size();
    // Growth goes upwards only: with two lines, y = 200 and height 300 become y = 140 and height
    // 360, and the bottom stays at 500.
    return QRect(pos.x(), pos.y() - grow, width, height + grow);
}

// The buttons stay on the box's bottom edge, which does not move.
QPoint InfoConfirmPanel::okButtonPos() const
{
    // OK stands left of the centre. For a box at x = 100, 500 wide, the centre is 350, so OK
    // covers 160 to 330 and cancel starts at 370, a gap of 40.
    return QPoint(pos.x() + width / 2 - kConfirmButtonGap - kConfirmButtonWidth,
                  pos.y() + height - kButtonBottom);
}

QPoint InfoConfirmPanel::cancelButtonPos() const
{
    return QPoint(pos.x() + width / 2 + kConfirmButtonGap, pos.y() + height - kButtonBottom);
}

InfoConfirmPanel::InfoConfirmButtonType InfoConfirmPanel::hitTest(int x, int y) const
{
    // The gap keeps the two areas apart, so the order of these tests does not affect the result.
    if (inButton(x, y, cancelButtonPos(), buttonCancel))
        return BUTTON_CANCEL;
    if (inButton(x, y, okButtonPos(), buttonOK))
        return BUTTON_OK;
    return BUTTON_NONE;
}

void InfoConfirmPanel::draw(QPainter &painter)
{
    const QRect box = boxRect();
    const int x = box.x(), y0 = box.y(), w = box.width();
    // The default build's narrower canvas gives the title more room.
    const int margin = uiIsPortrait() ? 30 : 20;
    // The margin is taken off both sides: 500 wide with 30 leaves 440, which limits the title and
    // sets the width of the detail lines.
    const int available = w - 2 * margin;
    painter.save();
    uidraw::fillRect(painter, QRect(0, 0, totalWidth, totalHeight), kDimColor);
    uidraw::fillRect(painter, box, kBoxColor);
    drawTitle(painter, textFont, fontColor, textStr, QRect(x + margin, y0 + kTitleTop, available, kTextHeight));
    useDetailFont(painter, detailTextFont, detailFontColor);
    // Each line starts 30 below the one before. As the box grows by the same 30 per line, the
    // distance from the last line to the buttons is the same for one line as for five.
    for (int i = 0; i < detailStrLines.size(); ++i)
        painter.drawText(QRect(x + margin, y0 + kDetailTop + kConfirmLineHeight * i, available, kTextHeight),
                         kTextFlags, detailStrLines.at(i));
    // Restored before the buttons are drawn, so they do not start from the detail font and colour.
    painter.restore();
    const QPoint cancelAt = cancelButtonPos();
    const QPoint okAt = okButtonPos();
    // Both positions come from the methods hitTest() uses; a layout change made there moves
    // drawing and touch together.
    buttonCancel.setPos(cancelAt.x(), cancelAt.y());
    buttonOK.setPos(okAt.x(), okAt.y());
    buttonCancel.draw(painter, QPoint(0, 0), false);
    buttonOK.draw(painter, QPoint(0, 0), false);
}

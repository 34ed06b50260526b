// ImageButton: geometry, colours, pictures, painting and hit test.

#include "ui/imagebutton.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace {

// Turn a picture by 180 degrees; a null picture stays null.
QPixmap rotated180(const QPixmap &pixmap)
{
    // Returning early keeps rotated180() usable on whatever uiLoadPixmap() gives, and draw() then
    // gets a null picture instead of a transformed one.
    if (pixmap.isNull())
        return pixmap;
    // A half turn keeps width and height, so getRotatedSize() and the rotated hit test see the
    // same dimensions as the upright source.
    return pixmap.transformed(QTransform().rotate(180), Qt::SmoothTransformation);
}

} // namespace

ImageButton::ImageButton() = default;

ImageButton::ImageButton(int x, int y, int w, int h)
{
    // Everything else keeps its in-class default: all colour and picture modes off, enabled,
    // visible, caption centred.
    setData(x, y, w, h);
}

// ---- Geometry -------------------------------------------------------------

void ImageButton::initData()
{
    // Resets modes, state and offsets only. Geometry, hot spot, caption, font, colours and loaded
    // pictures stay. With the switches off the state pictures are no longer chosen until a setter
    // turns a mode on again, while the pictures in imgList are still drawn.
    useColor = false;
    pressed = false;
    checked = false;
    activeSwitch = false;
    enabledSwitch = false;
    activeSwitchColor = false;
    enabledSwitchColor = false;
    activeSwitchTextColor = false;
    enabledSwitchTextColor = false;
    activeSwitchGradientColor = false;
    enableSwitchGradientColor = false;
    enabled = true;
    visible = true;
    textFlags = Qt::AlignHCenter | Qt::AlignVCenter;
    imgOffset = QPoint(0, 0);
    textOffset = QPoint(0, 0);
}

// Text box and hot spot are reset to the rectangle, so setTextSize(), setHotSpot() and
// enlargeHotSpot() must come after this call to have an effect.
void ImageButton::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
    textSize = QSize(w, h);
    hotPos = pos;
    hotSize = size;
}

// The hot spot's origin follows the button but its size is kept. An origin chosen by setHotSpot()
// or enlargeHotSpot() is replaced by the new position.
void ImageButton::setPos(int x, int y)
{
    pos = QPoint(x, y);
    hotPos = pos;
}

// As in setData(), the text box and hot spot snap back to the full rectangle; custom ones have to
// be set again afterwards.
void ImageButton::setSize(int w, int h)
{
    size = QSize(w, h);
    textSize = size;
    hotSize = size;
    hotPos = pos;
}

// The hot spot uses the same coordinates as `pos`. hitTest() adds no parent offset, so a caller
// that draws with a parentPos must pass points relative to that parent.
void ImageButton::setHotSpot(int x, int y, int w, int h)
{
    hotPos = QPoint(x, y);
    hotSize = QSize(w, h);
}

// Computed from pos and size, not from the current hot spot, so repeated calls do not add up. A
// button at (100, 50) of 80 x 40 with dx = 10 and dy = 5 gets a hot spot at (90, 45) of 100 x 50.
void ImageButton::enlargeHotSpot(int dx, int dy)
{
    hotPos = QPoint(pos.x() - dx, pos.y() - dy);
    hotSize = QSize(size.width() + 2 * dx, size.height() + 2 * dy);
}

// ---- Colours --------------------------------------------------------------

void ImageButton::setColor(const QColor &color)
{
    // This colour is filled after the background and the state picture, so an opaque one hides
    // both; only the caption is painted later.
    buttonColor = color;
    useColor = true;
}

// Flat colours take precedence over gradients. A disabled button uses the inactive colour unless
// setEnabledSwitchColor() was called too.
void ImageButton::setSwitchColor(const QColor &inactive, const QColor &active)
{
    inactiveColor = inactive;
    activeColor = active;
    activeSwitchColor = true;
}

// Can be combined with setSwitchColor(): while enabled the pressed-state pair decides and
// enabledFill is not used, while disabled disabledFill wins.
void ImageButton::setEnabledSwitchColor(const QColor &disabledFill, const QColor &enabledFill)
{
    disabledColor = disabledFill;
    enabledColor = enabledFill;
    enabledSwitchColor = true;
}

// Colour 0 is the top of the gradient and colour 1 the bottom: dark red while active, white to
// light grey otherwise. A flat colour mode, if on, hides it.
void ImageButton::setActiveGradientColorMode()
{
    activeGradientColor0 = QColor(0xc3, 0x0d, 0x22);
    activeGradientColor1 = QColor(0x78, 0x00, 0x0e);
    inactiveGradientColor0 = QColor(0xff, 0xff, 0xff);
    inactiveGradientColor1 = QColor(0xcc, 0xcc, 0xcc);
    activeSwitchGradientColor = true;
}

// Grey while disabled, white to light grey while enabled. If the active gradient mode is on as
// well, that one paints the enabled button and this one only the disabled button.
void ImageButton::setEnableGradientColorMode()
{
    disableGradientColor0 = QColor(0x7c, 0x7c, 0x7c);
    disableGradientColor1 = QColor(0x62, 0x62, 0x62);
    enableGradientColor0 = QColor(0xff, 0xff, 0xff);
    enableGradientColor1 = QColor(0xcc, 0xcc, 0xcc);
    enableSwitchGradientColor = true;
}

void ImageButton::setTextSwitchColor(const QColor &inactive, const QColor &active)
{
    textInactiveColor = inactive;
    textActiveColor = active;
    activeSwitchTextColor = true;
}

void ImageButton::setTextEnabledSwitchColor(const QColor &disabledText, const QColor &enabledText)
{
    textDisabledColor = disabledText;
    textEnabledColor = enabledText;
    enabledSwitchTextColor = true;
}

// Only the pointer is stored, so the font must outlive its use by draw(). The colour is a fallback
// for when neither caption switch is on.
void ImageButton::setTextInfo(const QColor &color, QFont *font, int flags)
{
    textColor = color;
    textFont = font;
    textFlags = flags;
}

// ---- Pictures -------------------------------------------------------------

void ImageButton::setImage(const QString &inactivePath, const QString &activePath)
{
    setImage(uiLoadPixmap(inactivePath), uiLoadPixmap(activePath));
}

void ImageButton::setImage(const QPixmap &inactive, const QPixmap &active)
{
    inactiveImg = inactive;
    activeImg = active;
    activeSwitch = true;
}

void ImageButton::setEnabledImage(const QString &disabledPath, const QString &enabledPath)
{
    disabledImg = uiLoadPixmap(disabledPath);
    enabledImg = uiLoadPixmap(enabledPath);
    enabledSwitch = true;
}

// Turns no mode on: these pictures appear only if setImage() has set activeSwitch and draw() is
// called with `rotated`. The inactive one also sets the hit area of a rotated button.
void ImageButton::setRotatedImage(const QString &inactivePath, const QString &activePath)
{
    rotateInactiveImg = rotated180(uiLoadPixmap(inactivePath));
    rotateActiveImg = rotated180(uiLoadPixmap(activePath));
}

// The position in the list is the index that changeImage() and setImageColor() take; later
// pictures are painted over earlier ones.
void ImageButton::addImage(const QString &path)
{
    imgList.append(uiLoadPixmap(path));
}

void ImageButton::addImage(const QPixmap &image)
{
    imgList.append(image);
}

bool ImageButton::changeImage(const QString &path, int n)
{
    if (n < 0 || n >= imgList.size())
        return false;
    imgList[n] = uiLoadPixmap(path);
    return true;
}

bool ImageButton::changeImage(const QPixmap &image, int n)
{
    if (n < 0 || n >= imgList.size())
        return false;
    imgList[n] = image;
    return true;
}

bool ImageButton::setImageColor(const QColor &color, int n)
{
    if (n < 0 || n >= imgList.size())
        return false;
    // The whole picture becomes one colour at its present size. QPixmap shares its data on copy
    // and detaches here, so other holders of the picture keep theirs.
    imgList[n].fill(color);
    return true;
}

// ---- Painting -------------------------------------------------------------

void ImageButton::drawBackground(QPainter &painter, const QRect &r) const
{
    const bool gradient = activeSwitchGradientColor || enableSwitchGradientColor;
    // Both gradient ends share one x, so the colour changes with y alone: for a rectangle at y =
    // 10 with height 40 it runs from 10 to 50. The pen and brush set here are undone by the
    // restore() in draw().
    auto fillGradient = [&](const QColor &top, const QColor &bottom) {
        const int cx = r.x() + r.width() / 2;
        QLinearGradient g(cx, r.y(), cx, r.y() + r.height());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawRect(r);
    };

    // One background at most is painted, and with no mode on none is. The order of the tests is
    // the priority, which stateImage() and captionColor() follow as well.
    if (enabled) {
        // Enabled: the pressed-state colours win over the enabled-state ones.
        if (activeSwitchColor)
            uidraw::fillRect(painter, r, isActive() ? activeColor : inactiveColor);
        else if (enabledSwitchColor)
            uidraw::fillRect(painter, r, enabledColor);
        else if (gradient) {
            if (activeSwitchGradientColor) {
                if (isActive())
                    fillGradient(activeGradientColor0, activeGradientColor1);
                else
                    fillGradient(inactiveGradientColor0, inactiveGradientColor1);
            } else {
                fillGradient(enableGradientColor0, enableGradientColor1);
            }
        }
    } else {
        // Disabled: the enabled-state colours win.
        if (enabledSwitchColor)
            uidraw::fillRect(painter, r, disabledColor);
        else if (activeSwitchColor)
            uidraw::fillRect(painter, r, inactiveColor);
        else if (gradient) {
            // With only the active gradient on, a disabled button gets the inactive colours even
            // if it is still pressed or checked.
            if (enableSwitchGradientColor)
                fillGradient(disableGradientColor0, disableGradientColor1);
            else
                fillGradient(inactiveGradientColor0, inactiveGradientColor1);
        }
    }
}

// Returns a pointer to a member, valid while the button lives, or null when no picture mode is on.
// `rotated` affects only the active and inactive pair; enabled and disabled pictures have no
// turned variant.
const QPixmap *ImageButton::stateImage(bool rotated) const
{
    const QPixmap &inactive = rotated ? rotateInactiveImg : inactiveImg;
    const QPixmap &active = rotated ? rotateActiveImg : activeImg;
    if (enabled) {
        if (activeSwitch)
            return isActive() ? &active : &inactive;
        if (enabledSwitch)
            return &enabledImg;
    } else {
        if (enabledSwitch)
            return &disabledImg;
        if (activeSwitch)
            return &inactive;
    }
    return nullptr;
}

QColor ImageButton::captionColor() const
{
    if (enabled) {
        if (activeSwitchTextColor)
            return isActive() ? textActiveColor : textInactiveColor;
        if (enabledSwitchTextColor)
            return textEnabledColor;
        return textColor;
    }
    if (enabledSwitchTextColor)
        return textDisabledColor;
    if (activeSwitchTextColor)
        return textInactiveColor;
    return textColor;
}

void ImageButton::draw(QPainter &painter, QPoint parentPos, bool rotated)
{
    const int x0 = parentPos.x() + pos.x();
    const int y0 = parentPos.y() + pos.y();
    const QRect r(x0, y0, size.width(), size.height());

    // Extra pictures first, centred; a filled background covers them.
    for (const QPixmap &m : qAsConst(imgList))
        uiDrawPixmap(painter, x0 + size.width() / 2 - m.width() / 2, y0 + size.height() / 2 - m.height() / 2, m);

    // Brackets the pen and brush changes made by the background fills, so the caller's painter
    // state survives.
    painter.save();
    drawBackground(painter, r);
    if (const QPixmap *img = stateImage(rotated))
        uiDrawPixmap(painter, x0 + imgOffset.x(), y0 + imgOffset.y(), *img);
    if (useColor)
        uidraw::fillRect(painter, r, buttonColor);
    painter.restore();

    if (text.isEmpty())
        return;
    const QFont &font = uidraw::fontOr(textFont, painter);
    // Measuring and eliding run only when the caption differs from the one last drawn, which
    // spares repeated frames that work. This cache is why draw() is not const.
    if (text != lastText) {
        // A caption with line breaks is kept whole. Others are cut to the text width less the x
        // offset: width 100 and offset 10 leave 90.
        if (text.contains(QLatin1Char('\n')))
            trimText = text;
        else
            trimText = uidraw::elide(text, uidraw::metrics(font, painter), textSize.width() - textOffset.x());
        lastText = text;
    }
    painter.save();
    painter.setFont(font);
    uidraw::setTextColor(painter, captionColor());
    painter.drawText(QRect(x0 + textOffset.x(), y0 + textOffset.y(), textSize.width(), textSize.height()), textFlags,
                     trimText);
    painter.restore();
}

bool ImageButton::hitTest(int x, int y, bool rotated) const
{
    // A rotated button without a rotated picture has a 0 x 0 area, so only the exact point hotPos
    // hits.
    const QSize area = rotated ? rotateInactiveImg.size() : hotSize;
    // Both edges count: a hot spot at x = 100 with width 80 accepts 100 to 180, so adjoining
    // buttons share their border and the caller's test order decides.
    return hotPos.x() <= x && x <= hotPos.x() + area.width() && hotPos.y() <= y && y <= hotPos.y() + area.height();
}

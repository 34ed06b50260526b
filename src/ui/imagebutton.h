#ifndef KWQ_IMAGEBUTTON_H
#define KWQ_IMAGEBUTTON_H

// ImageButton: the button component and the building block of list pages,
// panels and keyboards. A rectangle with an optional background (flat,
// by pressed state, by enabled state or a vertical gradient), a state
// picture, extra centred pictures and an elided caption; a hot spot that
// may differ from the drawn rectangle. "Active" means pressed or checked.
// The owner (the screen's dispatchers) tests `visible` and `enabled`
// before it draws or hit-tests; the button itself ignores `visible`.

#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

class ImageButton : public UIComponent
{
public:
    ImageButton();
    ImageButton(int x, int y, int w, int h);

    bool isComponentPressed() const override { return pressed; }
    // Releases the button; a latched `checked` stays.
    void clearPressed() override { pressed = false; }

    // Geometry.
    void initData();
    void setData(int x, int y, int w, int h);
    void setPos(int x, int y);
    void setSize(int w, int h);
    void setHotSpot(int x, int y, int w, int h);
    void enlargeHotSpot(int dx, int dy);
    QPoint getPos() const { return pos; }
    QSize getSize() const { return size; }
    QRect getRect() const { return QRect(pos, size); }
    QSize getRotatedSize() const { return rotateInactiveImg.size(); }

    // Backgrounds and colours: each setter switches its own mode on.
    void setColor(const QColor &color);
    void setSwitchColor(const QColor &inactive, const QColor &active);
    void setEnabledSwitchColor(const QColor &disabledFill, const QColor &enabledFill);
    void setActiveGradientColorMode();
    void setEnableGradientColorMode();
    void setTextSwitchColor(const QColor &inactive, const QColor &active);
    void setTextEnabledSwitchColor(const QColor &disabledText, const QColor &enabledText);

    // Pictures.
    void setImage(const QString &inactivePath, const QString &activePath);
    void setImage(const QPixmap &inactive, const QPixmap &active);
    void setEnabledImage(const QString &disabledPath, const QString &enabledPath);
    void setRotatedImage(const QString &inactivePath, const QString &activePath);
    void addImage(const QString &path);
    void addImage(const QPixmap &image);
    bool changeImage(const QString &path, int n);
    bool changeImage(const QPixmap &image, int n);
    bool setImageColor(const QColor &color, int n);
    const QPixmap &getActiveImg() const { return activeImg; }
    const QPixmap &getInactiveImg() const { return inactiveImg; }

    // Caption.
    void setText(const QString &caption) { text = caption; }
    QString getText() const { return text; }
    void setTextInfo(const QColor &color, QFont *font, int flags);
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    QPoint getTextOffset() const { return textOffset; }
    void setTextSize(int w, int h) { textSize = QSize(w, h); }
    void setImageOffset(int x, int y) { imgOffset = QPoint(x, y); }

    // State flags.
    void setPressed(bool flag) { pressed = flag; }
    bool isPressed() const { return pressed; }
    void setChecked(bool flag) { checked = flag; }
    bool isChecked() const { return checked; }
    void setEnabled(bool flag) { enabled = flag; }
    bool isEnabled() const { return enabled; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // Paint at pos + parentPos; `rotated` picks the 180-degree pictures.
    void draw(QPainter &painter, QPoint parentPos, bool rotated);
    // Inclusive test against the hot spot (rotated: the rotated picture's
    // size from hotPos). Ignores `visible` and `enabled`.
    bool hitTest(int x, int y, bool rotated) const;
    bool hitTest(const QPoint &point, bool rotated) const { return hitTest(point.x(), point.y(), rotated); }

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    // State.
    bool pressed = false;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool activeSwitch = false;
    bool enabledSwitch = false;

    // Geometry.
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPoint hotPos{0, 0};
    QSize hotSize{-1, -1};
    QPoint imgOffset{0, 0};

    // Pictures.
    QList<QPixmap> imgList;
    QPixmap inactiveImg, activeImg;
    QPixmap rotateInactiveImg, rotateActiveImg;
    QPixmap disabledImg, enabledImg;

    // Backgrounds.
    QColor buttonColor;
    bool useColor = false;
    QColor inactiveColor, activeColor;
    bool activeSwitchColor = false;
    QColor disabledColor, enabledColor;
    bool enabledSwitchColor = false;
    bool activeSwitchGradientColor = false;
    bool enableSwitchGradientColor = false;
    QColor inactiveGradientColor0, inactiveGradientColor1;
    QColor activeGradientColor0, activeGradientColor1;
    QColor disableGradientColor0, disableGradientColor1;
    QColor enableGradientColor0, enableGradientColor1;

    // Caption colours.
    bool activeSwitchTextColor = false;
    QColor textInactiveColor, textActiveColor;
    bool enabledSwitchTextColor = false;
    QColor textDisabledColor, textEnabledColor;
    QColor textColor;

    // Caption.
    QPoint textOffset{0, 0};
    QSize textSize{-1, -1};
    QString text;
    QString lastText; // caption trimText was computed for
    QString trimText; // caption as last drawn, after elision
    QFont *textFont = nullptr; // owned by the screen object
    int textFlags = Qt::AlignHCenter | Qt::AlignVCenter;

    bool isActive() const { return pressed || checked; }
    void drawBackground(QPainter &painter, const QRect &r) const;
    const QPixmap *stateImage(bool rotated) const;
    QColor captionColor() const;
};

#endif // KWQ_IMAGEBUTTON_H

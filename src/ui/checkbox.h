#ifndef KWQ_CHECKBOX_H
#define KWQ_CHECKBOX_H

// CheckBox: a two-state box drawn with pictures or colours and a caption,
// with a touch spot that may differ from its drawn rectangle. The
// keyboards use it for their switch keys. CheckImageButton: an on/off
// toggle drawn with four pictures.

#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class CheckBox : public UIComponent
{
public:
    CheckBox() = default;
    CheckBox(int x, int y, int w, int h);

    bool isComponentPressed() const override { return hit; }
    void clearPressed() override { hit = false; }

    // Resets the flags to their defaults.
    void initData();
    // Place and size; the caption box and the touch spot follow.
    void setData(int x, int y, int w, int h);
    // Move; the touch spot moves to the same corner and keeps its size.
    void setPos(int x, int y);
    void setHotSpot(int x, int y, int w, int h);
    void setHotSpot(const QPoint &spot, const QSize &area);

    void setColor(const QColor &color);
    void setSwitchColor(const QColor &unchecked, const QColor &checkedFill);
    void setImage(const QString &uncheckedPath, const QString &checkedPath);
    void setDisabledImage(const QString &path);
    void addImage(const QPixmap &image) { imgList.append(image); }

    void setText(const QString &caption) { text = caption; }
    // Caption colour (the disabled colour too) and font.
    void setTextInfo(const QColor &color, QFont *font);
    void setTextDisabledColor(const QColor &color) { textDisabledColor = color; }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setTextSize(int w, int h) { textSize = QSize(w, h); }
    void setTextFlags(int flags) { textFlags = flags; }

    void setChecked(bool flag) { checked = flag; }
    bool isChecked() const { return checked; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }
    void setHoverFlag(bool flag) { hover = flag; }
    bool isHover() const { return hover; }
    void setEnabled(bool flag) { enabled = flag; }
    bool isEnabled() const { return enabled; }
    QSize getSize() const { return size; }
    QPoint getPos() const { return pos; }

    // Inclusive test against the touch spot.
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    // Pictures, fills and caption; the caption colour ignores the state.
    void draw(QPainter &painter, QPoint offset);
    // The checked-state fill, the flat fill and the caption (disabled
    // colour when disabled); no pictures.
    void drawNoImage(QPainter &painter, QPoint offset);
    // Pictures and the flat fill; no checked-state fill, no caption.
    void drawNoText(QPainter &painter, QPoint offset);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool checked = false;
    bool hit = false;
    bool hover = false; // set by the touch input; painting ignores it
    bool enabled = true;
    bool activeSwitch = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPoint spotPos{0, 0};
    QSize spotSize{-1, -1};
    QList<QPixmap> imgList;
    QPixmap inactiveImg, activeImg;
    QColor buttonColor;
    bool useColor = false;
    bool enabledSwitch = false;
    QPixmap disabledImg;
    QColor inactiveColor, activeColor;
    bool activeSwitchColor = false;
    QColor textColor;
    QColor textDisabledColor;
    QString text;
    QFont *textFont = nullptr; // owned by the screen object
    QPoint textOffset{0, 0};
    QSize textSize{-1, -1};
    int textFlags = Qt::AlignHCenter | Qt::AlignVCenter;

    void drawExtraImages(QPainter &painter, int x0, int y0) const;
    void drawStateFill(QPainter &painter, const QRect &r) const;
    void drawStateImage(QPainter &painter, int x0, int y0) const;
    void drawFlatFill(QPainter &painter, const QRect &r) const;
    void drawCaption(QPainter &painter, int x0, int y0, const QColor &color) const;
};

class CheckImageButton : public UIComponent
{
public:
    CheckImageButton() = default;
    CheckImageButton(int x, int y, int w, int h);

    bool isComponentPressed() const override { return hit; }
    void clearPressed() override { hit = false; }

    void setData(int x, int y, int w, int h);
    void setPos(int x, int y) { pos = QPoint(x, y); }
    void setCheckOnImage(const QString &normalPath, const QString &hitPath);
    void setCheckOffImage(const QString &normalPath, const QString &hitPath);
    void setText(const QString &caption) { text = caption; }
    void setTextInfo(const QColor &color, QFont *font);
    void setChecked(bool flag) { checked = flag; }
    bool isChecked() const { return checked; }
    void setHitFlag(bool flag) { hit = flag; }
    bool isHit() const { return hit; }
    QSize getSize() const { return size; }
    QPoint getPos() const { return pos; }

    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter, QPoint offset);

private:
    bool checked = false;
    bool hit = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPixmap onInactiveImg, onActiveImg;
    QPixmap offInactiveImg, offActiveImg;
    QColor textColor;
    QString text;
    QFont *textFont = nullptr; // owned by the screen object
};

#endif // KWQ_CHECKBOX_H

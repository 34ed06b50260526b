#ifndef KWQ_WIFIBUTTONS_H
#define KWQ_WIFIBUTTONS_H

// WifiImageButton: one row of the Wi-Fi network list, with the network's
// name, its signal icon (one of four), a lock icon for secured networks and
// a marker for networks entered by hand; it carries the network's record.
// WifiCustomButton: a framed text button with a picture left of its
// centred caption (the entry that adds a network by hand).

#include "network/wifiinfo.h"
#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class WifiImageButton : public UIComponent
{
public:
    WifiImageButton() = default;

    bool isComponentPressed() const override { return pressed; }
    void clearPressed() override { pressed = false; }

    // Load the lock, signal and marker icons.
    void init();
    void setData(int x, int y, int w, int h);
    QPoint getPos() const { return pos; }
    QSize getSize() const { return size; }
    void setSwitchColor(const QColor &inactive, const QColor &active);
    void setTextInfo(const QColor &color, QFont *font, int offsetx, int offsety);
    void setWifiInfo(const WifiInfo &other) { info = other; }
    WifiInfo getInfo() const { return info; }
    bool isCustom() const { return info.isCustom; }
    void setPressed(bool flag) { pressed = flag; }
    bool isPressed() const { return pressed; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // Inclusive test against the row; `visible` is not consulted.
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    // The signal icon for the network's signal level.
    const QPixmap &signalImage() const;
    // drawCustom: a hand-entered network shows its marker instead of the
    // signal icon (the scanned list); false shows the signal icon.
    void draw(QPainter &painter, QPoint parentPos, bool drawCustom);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    bool pressed = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QPixmap keyImg;
    QPixmap wifiImg1, wifiImg2, wifiImg3, wifiImg4; // weakest to strongest
    QPixmap customImg;
    WifiInfo info;
    QColor inactiveColor, activeColor;
    bool activeSwitchColor = false;
    QPoint textOffset{0, 0};
    QColor textColor;
    QFont *textFont = nullptr; // owned by the screen object
};

class WifiCustomButton : public UIComponent
{
public:
    WifiCustomButton() = default;

    bool isComponentPressed() const override { return pressed; }
    void clearPressed() override { pressed = false; }

    void setData(int x, int y, int w, int h)
    {
        pos = QPoint(x, y);
        size = QSize(w, h);
    }
    void setSwitchColor(const QColor &inactive, const QColor &active)
    {
        inactiveColor = inactive;
        activeColor = active;
        activeSwitchColor = true;
    }
    void setTextSwitchColor(const QColor &inactive, const QColor &active)
    {
        textInactiveColor = inactive;
        textActiveColor = active;
        activeSwitchTextColor = true;
    }
    void setTextInfo(const QColor &color, QFont *font, int flags)
    {
        textColor = color;
        textFont = font;
        textFlags = flags;
    }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setText(const QString &caption) { text = caption; }
    QString getText() const { return text; }
    void setImage(const QString &inactivePath, const QString &activePath);
    void setImageOffset(int x, int y) { imgOffset = QPoint(x, y); }
    void setPressed(bool flag) { pressed = flag; }
    bool isPressed() const { return pressed; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    bool hitTest(int x, int y) const
    {
        return pos.x() <= x && x <= pos.x() + size.width() && pos.y() <= y && y <= pos.y() + size.height();
    }
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    void draw(QPainter &painter, QPoint parentPos);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    bool pressed = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QString text;
    QPoint imgOffset{0, 0}; // only its y is used
    QPixmap inactiveImg, activeImg;
    bool activeSwitch = false;
    QColor inactiveColor, activeColor;
    bool activeSwitchColor = false;
    bool activeSwitchTextColor = false;
    QColor textInactiveColor, textActiveColor;
    QPoint textOffset{0, 0};
    QColor textColor;
    QFont *textFont = nullptr; // owned by the screen object
    int textFlags = 0;
};

#endif // KWQ_WIFIBUTTONS_H

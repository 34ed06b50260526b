#ifndef KWQ_TEXTLABEL_H
#define KWQ_TEXTLABEL_H

// TextLabel: a line of text in a box, elided with "..." when too wide.
// ImageLabel: a picture with an optional caption.

#include "ui/uicomponent.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class TextLabel : public UIComponent
{
public:
    TextLabel() = default;
    TextLabel(int x, int y, int w, int h, const QColor &color, QFont *font, int flags, const QString &caption);

    bool isComponentPressed() const override { return pressed; }
    void clearPressed() override { pressed = false; }

    void setData(int x, int y, int w, int h, const QColor &color, QFont *font, int flags, const QString &caption);
    void setMetrics(int x, int y, int w, int h);
    void setWidth(int w) { width = w; }
    void setPos(int x, int y) { pos = QPoint(x, y); }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setTextFont(QFont *font) { textFont = font; }
    void setFlags(int flags) { textFlags = flags; }
    void setText(const QString &caption) { labelText = caption; }
    void setTextDotted(bool flag) { textDotted = flag; }
    // The normal colour and the pressed colour together.
    void setTextColor(const QColor &color);
    QColor getTextColor() const { return textColor; }
    void setTextPressedColor(const QColor &color) { pressedColor = color; }
    // The pressed colour, so a painter that recolours a label for one frame
    // can restore both colours afterwards.
    QColor getTextPressedColor() const { return pressedColor; }

    QString getText() const { return labelText; }
    QFont *getFont() const { return textFont; }
    QPoint getPos() const { return pos; }
    QSize getSize() const { return QSize(width, height); }
    void setPressed(bool flag) { pressed = flag; }
    bool isPressed() const { return pressed; }

    // Inclusive test against the label box.
    bool hitTest(int x, int y) const;
    bool hitTest(const QPoint &point) const { return hitTest(point.x(), point.y()); }

    // Width of `str` as this label would draw it (after elision).
    int getRealTextWidth(QPainter &painter, const QString &str) const;
    // Width of `str` in `font` on the painter's device.
    static int getTextWidth(const QString &str, const QFont &font, QPainter &painter);

    // Leaves the painter's font, pen and brush set.
    void draw(QPainter &painter);

private:
    bool pressed = false;
    bool textDotted = true;
    QString labelText;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    QFont *textFont = nullptr; // owned by the screen object
    QColor textColor;
    int textFlags = 0;
    QPoint textOffset{0, 0};
    QColor pressedColor;

    // The caption as last drawn and what it was drawn for: measuring and
    // eliding runs again only when the text, the font, the width, the
    // elision switch or the device's resolution changed.
    struct Elision
    {
        bool valid = false;
        QString text;
        QFont font;
        int width = 0;
        bool dotted = true;
        int dpi = 0;
        QString shown;
    };
    Elision elision;

    QString shownText(QPainter &painter, const QString &str) const;
    const QString &shownCaption(QPainter &painter);
};

class ImageLabel : public UIComponent
{
public:
    ImageLabel() = default;
    ImageLabel(const QString &path, int x, int y);

    bool isComponentPressed() const override { return false; }
    void clearPressed() override {}

    // Load the picture, place it and take its size (0 x 0 when it fails).
    void setData(const QString &path, int x, int y);
    // Replace the picture; the size stays.
    void setImage(const QPixmap &picture) { image = picture; }
    void setImage(const QString &path);
    void setPos(int x, int y) { pos = QPoint(x, y); }
    void setPos(const QPoint &point) { pos = point; }
    void setText(const QString &caption) { text = caption; }
    QString getText() const { return text; }
    void setTextOffset(int x, int y) { textOffset = QPoint(x, y); }
    void setTextSize(int w, int h) { textSize = QSize(w, h); }
    void setTextInfo(const QColor &color, QFont *font, int flags);
    QPoint getPos() const { return pos; }
    QSize getSize() const { return QSize(width, height); }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    QPixmap image;
    QPoint pos{0, 0};
    int width = 0;
    int height = 0;
    QColor textColor;
    QPoint textOffset{0, 0};
    QSize textSize{-1, -1};
    QString text;
    QFont *textFont = nullptr; // owned by the screen object
    int textFlags = 0;
};

#endif // KWQ_TEXTLABEL_H

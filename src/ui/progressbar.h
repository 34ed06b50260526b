#ifndef KWQ_PROGRESSBAR_H
#define KWQ_PROGRESSBAR_H

// Display-only components: a ring gauge, a horizontal bar, a row of
// segments and a frame animation over a shared list of pictures. They take
// no touches. The screen sets their values just before it paints them;
// values are clamped when drawn, and an empty range draws no value part.

#include "ui/uicomponent.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

class CircleProgressBar : public UIComponent
{
public:
    CircleProgressBar() = default;
    CircleProgressBar(const QRectF &rect, const QColor &bar, const QColor &base, int penWidth, int min, int max);

    bool isComponentPressed() const override { return false; }
    void clearPressed() override {}

    // The current value stays.
    void setData(const QRectF &rect, const QColor &bar, const QColor &base, int penWidth, int min, int max);
    void setRect(const QRectF &rect) { barRect = rect; }
    void setValue(int value) { currentValue = value; }
    void setColor(const QColor &color) { barColor = color; }
    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }
    int getCurrentValue() const { return currentValue; }
    int getPenWidth() const { return barPenWidth; }
    QRectF getRect() const { return barRect; }

    // Arc angle in whole degrees (0 to 360) for the current value.
    int arcDegrees() const;
    // The base ring, then the value arc ending at six o'clock.
    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    QRectF barRect;
    QColor barColor;
    QColor barBaseColor;
    int barPenWidth = 0;
    int minValue = 0;
    int maxValue = 0;
    int currentValue = 0;
};

// What the horizontal bar and the row of segments share: a rectangle, the
// value and base colours and a value range.
class RangeBar : public UIComponent
{
public:
    RangeBar() = default;
    RangeBar(int x, int y, int w, int h, const QColor &bar, const QColor &base, int min, int max);

    bool isComponentPressed() const override { return false; }
    void clearPressed() override {}

    // The current value starts at the minimum.
    void setData(int x, int y, int w, int h, const QColor &bar, const QColor &base, int min, int max);
    void setValue(int value) { currentValue = value; }
    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }
    int getCurrentValue() const { return currentValue; }

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
protected:
    QRect barRect;
    QColor barColor;
    QColor barBaseColor;
    int minValue = 0;
    int maxValue = 0;
    int currentValue = 0;
};

class RectProgressBar : public RangeBar
{
public:
    RectProgressBar() = default;
    using RangeBar::RangeBar;

    void setColor(const QColor &color) { barColor = color; }
    // Move the bar; its size stays.
    void setPos(const QPoint &topLeft) { barRect.moveTopLeft(topLeft); }
    QPoint getPos() const { return barRect.topLeft(); }
    QSize getSize() const { return barRect.size(); }

    // Filled width in pixels (0 to the bar width) for the current value.
    int filledWidth() const;
    void draw(QPainter &painter);
};

class LedProgressBar : public RangeBar
{
public:
    LedProgressBar() = default;
    using RangeBar::RangeBar;

    // One segment per value from min to max, 2-pixel gaps, lit up to the
    // current value; a range whose maximum is below its minimum draws the
    // base only. Leaves the pen set to the bar colour.
    void draw(QPainter &painter);
};

class LoadingAnimator : public UIComponent
{
public:
    LoadingAnimator() = default;

    bool isComponentPressed() const override { return false; }
    void clearPressed() override {}

    void SetData(int x, int y) { pos = QPoint(x, y); }
    // The frame list is the screen's, shared by several animators; the
    // current frame is not reset.
    void setImageList(const QList<QPixmap> *frames) { imgList = frames; }
    // Next frame, wrapping; nothing without frames.
    void Step();
    QPoint getPos() const { return pos; }
    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    QPoint pos{0, 0};
    const QList<QPixmap> *imgList = nullptr; // owned by the screen object
    int currentFrame = 0;
};

#endif // KWQ_PROGRESSBAR_H

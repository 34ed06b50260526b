// Ring, bar and segment gauges and the loading animator.

#include "ui/progressbar.h"

#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr int kLedGap = 2;           // pixels between two segments
constexpr int kSixteenths = 16;      // Qt arc angles are in 1/16 degree
constexpr int kArcEnd = 270;         // six o'clock, where the value arc ends

// (value - min) / (max - min) in single precision, 0 for an empty range.
float fraction(int value, int min, int max)
{
    if (max <= min)
        return 0.0f;
    return float(value - min) / float(max - min);
}

} // namespace

// ---- CircleProgressBar ----------------------------------------------------

CircleProgressBar::CircleProgressBar(const QRectF &rect, const QColor &bar, const QColor &base, int penWidth, int min,
                                     int max)
{
    setData(rect, bar, base, penWidth, min, max);
}

void CircleProgressBar::setData(const QRectF &rect, const QColor &bar, const QColor &base, int penWidth, int min,
                                int max)
{
    barRect = rect;
    barColor = bar;
    barBaseColor = base;
    barPenWidth = penWidth;
    minValue = min;
    maxValue = max;
}

int CircleProgressBar::arcDegrees() const
{
    const int d = int(fraction(currentValue, minValue, maxValue) * 360.0f);
    return qBound(0, d, 360);
}

void CircleProgressBar::draw(QPainter &painter)
{
    const int d = arcDegrees();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(barBaseColor), barPenWidth, Qt::SolidLine));
    painter.drawArc(barRect, 0, 360 * kSixteenths);
    if (d > 0) {
        painter.setPen(QPen(QBrush(barColor), barPenWidth, Qt::SolidLine));
        painter.drawArc(barRect, (kArcEnd - d) * kSixteenths, d * kSixteenths);
    }
    painter.restore();
}

// ---- RangeBar -------------------------------------------------------------

RangeBar::RangeBar(int x, int y, int w, int h, const QColor &bar, const QColor &base, int min, int max)
{
    setData(x, y, w, h, bar, base, min, max);
}

void RangeBar::setData(int x, int y, int w, int h, const QColor &bar, const QColor &base, int min, int max)
{
    barRect = QRect(x, y, w, h);
    barColor = bar;
    barBaseColor = base;
    minValue = min;
    maxValue = max;
    currentValue = min;
}

// ---- RectProgressBar ------------------------------------------------------

int RectProgressBar::filledWidth() const
{
    const int w = barRect.width();
    const int f = int(fraction(currentValue, minValue, maxValue) * float(w));
    return qBound(0, f, qMax(0, w));
}

void RectProgressBar::draw(QPainter &painter)
{
    const int f = filledWidth();
    painter.save();
    uidraw::fillRect(painter, barRect, barBaseColor);
    if (f > 0)
        uidraw::fillRect(painter, QRect(barRect.x(), barRect.y(), f, barRect.height()), barColor);
    painter.restore();
}

// ---- LedProgressBar -------------------------------------------------------

void LedProgressBar::draw(QPainter &painter)
{
    uidraw::fillRect(painter, barRect, barBaseColor);
    if (maxValue < minValue)
        return;
    const int n = maxValue - minValue;
    const int segment = qMax(0, (barRect.width() - kLedGap * n) / (n + 1));
    const int v = qBound(minValue, currentValue, maxValue);
    painter.setPen(barColor);
    const int right = barRect.x() + barRect.width();
    int x = barRect.x();
    for (int i = minValue; i <= v && x < right; ++i) {
        // The last segment runs to the bar's right edge (the rounding rest);
        // with more values than the bar has room for, nothing leaves the bar.
        const int w = i == maxValue ? right - x : qMin(segment, right - x);
        if (w > 0)
            uidraw::fillRect(painter, QRect(x, barRect.y(), w, barRect.height()), barColor);
        x += w + kLedGap;
    }
}

// ---- LoadingAnimator ------------------------------------------------------

void LoadingAnimator::Step()
{
    if (!imgList || imgList->isEmpty())
        return;
    currentFrame = (currentFrame + 1) % imgList->size();
}

void LoadingAnimator::draw(QPainter &painter)
{
    if (!imgList || currentFrame < 0 || currentFrame >= imgList->size())
        return;
    uiDrawPixmap(painter, pos, imgList->at(currentFrame));
}

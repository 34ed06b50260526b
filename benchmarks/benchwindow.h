#ifndef KWQ_BENCHWINDOW_H
#define KWQ_BENCHWINDOW_H

// Touches handed to a shown window as the device's touch input hands them
// to Qt (a touch point pressed and released through the window system
// interface, here by Qt Test's touch sequence, which Qt turns into the
// mouse events the screen takes), and the wait for the frame a touch
// causes: the event loop runs until the widget's paint event has been
// handled.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QTest>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace benchwindow {

// Counts the paint events a widget handles.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &w) : widget(w) { widget.installEventFilter(this); }
    ~PaintWatch() override { widget.removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    QWidget &widget;
    int paints = 0;
};

// Run every event that is due, a few rounds (earlier requests flushed).
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A touch screen on one window.
class TouchPanel
{
public:
    explicit TouchPanel(QWindow *w) : window(w)
    {
        static QTouchDevice *device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
        touch = device;
    }

    // Hand a finger down or up at a point of the window (panel pixels).
    void press(const QPoint &point) { QTest::touchEvent(window, touch).press(0, point, window); }
    void release(const QPoint &point) { QTest::touchEvent(window, touch).release(0, point, window); }

private:
    QWindow *window;
    QTouchDevice *touch = nullptr;
};

// Milliseconds from handing `touch` in to the end of the first paint it
// causes; -1 when no paint follows within limitMs.
template <class Touch>
double msToFrame(QWidget &widget, Touch &&touch, int limitMs = 500)
{
    settle();
    PaintWatch watch(widget);
    const auto start = std::chrono::steady_clock::now();
    touch();
    QElapsedTimer limit;
    limit.start();
    while (watch.paints == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (limit.elapsed() > limitMs)
            return -1.0;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The floor of touch to frame: a widget of the panel's size whose press and
// release each ask for a repaint, and whose paint is one fill.
class FloorWidget : public QWidget
{
public:
    FloorWidget()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(1024, 600);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), (++frames & 1) ? QColor(28, 32, 35) : QColor(40, 44, 48));
    }

private:
    int frames = 0;
};

} // namespace benchwindow

#endif // KWQ_BENCHWINDOW_H

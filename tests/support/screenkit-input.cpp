// Touch and clock of the screen test kit.

#include "screenkit.h"

#include "kwqplatform.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <atomic>

namespace kwqscreen {

// ---------------------------------------------------------------- touch

namespace {

// The panel is 600 pixels high; the default build's canvas runs up it.
constexpr int PANEL_HEIGHT = 600;

} // namespace

QPoint panelPoint(const QPoint &canvas, UiBuild build)
{
    if (build == UiBuild::Portrait)
        return canvas;
    return QPoint(canvas.y(), PANEL_HEIGHT - canvas.x());
}

QPoint canvasPoint(const QPoint &panel, UiBuild build)
{
    if (build == UiBuild::Portrait)
        return panel;
    return QPoint(PANEL_HEIGHT - panel.y(), panel.x());
}

void press(QWidget *widget, const QPoint &canvas)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, panelPoint(canvas));
}

void move(QWidget *widget, const QPoint &canvas)
{
    // QTest moves the cursor instead of sending an event to a widget that
    // is not shown; send the drag the screen would receive.
    const QPoint p = panelPoint(canvas);
    QMouseEvent event(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void release(QWidget *widget, const QPoint &canvas)
{
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, panelPoint(canvas));
}

void tap(QWidget *widget, const QPoint &canvas)
{
    press(widget, canvas);
    release(widget, canvas);
}

// ---------------------------------------------------------------- clock

struct FakeClock::State
{
    std::atomic<qint64> msecs{0};
};

FakeClock::FakeClock(const QDateTime &start)
    : m_state(std::make_shared<State>())
{
    m_state->msecs = start.toMSecsSinceEpoch();
    std::shared_ptr<State> state = m_state;
    setPlatformClock([state]() { return QDateTime::fromMSecsSinceEpoch(state->msecs.load()); });
}

FakeClock::~FakeClock()
{
    setPlatformClock(nullptr);
}

QDateTime FakeClock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(m_state->msecs.load());
}

void FakeClock::set(const QDateTime &time)
{
    m_state->msecs = time.toMSecsSinceEpoch();
}

void FakeClock::advance(qint64 ms)
{
    m_state->msecs += ms;
}

} // namespace kwqscreen

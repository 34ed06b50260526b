#ifndef KWQ_WAITFOR_H
#define KWQ_WAITFOR_H

// Wait for a condition while the test's event loop runs, so that queued
// signals, socket and timer events reach their receivers meanwhile.

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace kwqtest {

// Process events until cond holds, looking every 2 ms; false when ms
// milliseconds ran out first.
inline bool waitFor(const std::function<bool()> &cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(2);
    }
    return true;
}

} // namespace kwqtest

#endif // KWQ_WAITFOR_H

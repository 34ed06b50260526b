#ifndef KWQ_STEPPEDCLOCK_H
#define KWQ_STEPPEDCLOCK_H

// The seam's monotonic clock (platformElapsedMs) held still for a test: it
// moves only when the test steps it, so time-outs are tested without
// waiting. The real clock comes back when the object goes. Safe to read
// from any thread.

#include "kwqplatform.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

class SteppedClock
{
public:
    explicit SteppedClock(qint64 startMs = 1000000) : nowMs(std::make_shared<std::atomic<qint64>>(startMs))
    {
        std::shared_ptr<std::atomic<qint64>> now = nowMs;
        setPlatformElapsedClock([now] { return now->load(); });
    }
    ~SteppedClock() { setPlatformElapsedClock(nullptr); }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;

    void advance(qint64 ms) { *nowMs += ms; }
    qint64 now() const { return nowMs->load(); }

private:
    std::shared_ptr<std::atomic<qint64>> nowMs;
};

#endif // KWQ_STEPPEDCLOCK_H

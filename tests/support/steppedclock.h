#ifndef KWQ_STEPPEDCLOCK_H
#define KWQ_STEPPEDCLOCK_H

// The seam's monotonic clock (platformElapsedMs) in a test's hands. Safe to
// read from any thread; the real clock comes back when the object goes, so
// the object outlives whatever reads the clock meanwhile (a window, a link,
// the simulated board).
//
// SteppedClock holds the clock still: it moves only when the test steps
// it, so time-outs are tested without waiting.
//
// RunningClock lets it run with real time, and a step moves it on at once:
// the board's boot, wire and turnaround go on by themselves while a test
// skips the minute a nozzle takes to heat. hold() stands it still (steps
// still move it), run() lets it go on from there; it never goes back.

#include "kwqplatform.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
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

class RunningClock
{
public:
    RunningClock() : state(std::make_shared<State>())
    {
        std::shared_ptr<State> s = state;
        setPlatformElapsedClock([s] { return s->read(); });
    }
    ~RunningClock() { setPlatformElapsedClock(nullptr); }
    RunningClock(const RunningClock &) = delete;
    RunningClock &operator=(const RunningClock &) = delete;

    void advance(qint64 ms)
    {
        state->offsetMs += ms;
        if (state->heldAtMs.load() >= 0)
            state->heldAtMs += ms;
    }
    void hold() { state->heldAtMs = state->read(); }
    void run()
    {
        const qint64 held = state->heldAtMs.exchange(-1);
        if (held >= 0)
            state->offsetMs += held - (State::realMs() + state->offsetMs.load());
    }
    qint64 now() const { return state->read(); }

private:
    struct State {
        std::atomic<qint64> offsetMs{0};
        std::atomic<qint64> heldAtMs{-1}; // the reading while held; -1: running
        static qint64 realMs()
        {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        }
        qint64 read() const
        {
            const qint64 held = heldAtMs.load();
            return held >= 0 ? held : realMs() + offsetMs.load();
        }
    };
    std::shared_ptr<State> state;
};

#endif // KWQ_STEPPEDCLOCK_H

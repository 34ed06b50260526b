#ifndef PRINTTIMER_H
#define PRINTTIMER_H

// The duration of the running print in whole seconds, paused spans left
// out. Used on the serial link's thread only. The clock is the platform's
// (platformNow), so tests can move it.

#include "kwqplatform.h"

#include <QDateTime>

class PrintTimer
{
public:
    PrintTimer() { reset(); }

    // Stopped, with nothing accumulated.
    void reset()
    {
        started = false;
        currentTime = platformNow();
        startTime = currentTime;
        lastIncTimeSecs = 0;
        totalTime = 0;
    }

    // Start afresh from zero.
    void start()
    {
        currentTime = platformNow();
        startTime = currentTime;
        lastIncTimeSecs = 0;
        totalTime = 0;
        started = true;
    }

    // Stop counting and keep what was counted.
    void pause()
    {
        if (!started)
            return;
        currentTime = platformNow();
        lastIncTimeSecs += startTime.secsTo(currentTime);
        startTime = currentTime;
        totalTime = lastIncTimeSecs;
        started = false;
    }

    // Count on from what was counted before the pause.
    void resume()
    {
        if (started)
            return;
        started = true;
        currentTime = platformNow();
        startTime = currentTime;
        totalTime = lastIncTimeSecs;
    }

    void stop() { pause(); }

    // Seconds counted so far.
    qint64 getCurrentTime()
    {
        if (!started)
            return totalTime;
        currentTime = platformNow();
        return startTime.secsTo(currentTime) + lastIncTimeSecs;
    }

    bool started;
    QDateTime startTime;
    QDateTime currentTime;
    qint64 lastIncTimeSecs;
    qint64 totalTime;
};

#endif // PRINTTIMER_H

// The serial link's acknowledgement watchdog.

#include "ackwatchdog.h"

#include "kwqplatform.h"

#include <algorithm>

AckWatchdog::AckWatchdog() : silenceSinceMs(platformElapsedMs()) {}

int AckWatchdog::tickInterval() const
{
    return std::min(MAX_TICK_MS, std::max(10, silenceTimeoutMs / 4));
}

void AckWatchdog::reset()
{
    silenceSinceMs = platformElapsedMs();
    awaiting = probing = lineSinceProbe = coversLostReply = lastWriteWasProbe = false;
    probesOutstanding = 0;
    silentProbes = 0;
}

void AckWatchdog::noteWrite(bool probe)
{
    expectReply();
    lastWriteWasProbe = probe;
}

void AckWatchdog::expectReply()
{
    if (!awaiting)
        silenceSinceMs = platformElapsedMs();
    awaiting = true;
}

void AckWatchdog::noteLine()
{
    silenceSinceMs = platformElapsedMs();
    silentProbes = 0;
    lineSinceProbe = true;
}

AckWatchdog::Tick AckWatchdog::tick()
{
    if (!awaiting)
        return Tick::Nothing;
    const qint64 now = platformElapsedMs();
    if (now - silenceSinceMs < silenceTimeoutMs)
        return Tick::Nothing;
    silenceSinceMs = now;
    if (silentProbes >= PROBE_LIMIT) {
        silentProbes = 0;
        return Tick::GiveUp;
    }
    ++silentProbes;
    if (!probing) {
        probing = true;
        coversLostReply = !lastWriteWasProbe;
        probesOutstanding = 0;
    }
    else if (lineSinceProbe) {
        // The board spoke, but did not answer the probes: they are lost.
        probesOutstanding = 0;
    }
    ++probesOutstanding;
    lineSinceProbe = false;
    return Tick::Probe;
}

AckWatchdog::Answer AckWatchdog::noteTemperatureAnswer()
{
    if (probing && probesOutstanding > 1) {
        --probesOutstanding;
        return Answer::MoreProbesDue;
    }
    const bool lost = probing && coversLostReply;
    probing = coversLostReply = false;
    probesOutstanding = 0;
    awaiting = false;
    return lost ? Answer::LostReply : Answer::Answered;
}

bool AckWatchdog::noteAcknowledgement()
{
    if (probing) {
        coversLostReply = false;
        return false;
    }
    awaiting = false;
    return true;
}

bool AckWatchdog::noteRelease()
{
    if (probing)
        return false;
    awaiting = false;
    return true;
}

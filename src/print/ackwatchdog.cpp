// The serial link's acknowledgement watchdog.

#include "ackwatchdog.h"

#include "kwqplatform.h"

#include <algorithm>

namespace {

// Weight of a new answer time in the running mean.
constexpr double kAnswerTimeWeight = 1.0 / 8;

} // namespace

AckWatchdog::AckWatchdog() : silenceSinceMs(platformElapsedMs()) {}

qint64 AckWatchdog::dueAt() const
{
    if (!awaiting)
        return -1;
    return silenceSinceMs + (probing ? silenceTimeoutMs : earlyProbeMs());
}

int AckWatchdog::earlyProbeMs() const
{
    // A negative mean, before any answer is measured, counts as zero, so the minimum applies. With
    // the default time-out, a mean of 30 ms gives 120 ms, while 2000 ms gives 8000, cut to 4000.
    const double usual = EARLY_PROBE_FACTOR * std::max(0.0, usualAnswerMs);
    return int(std::min<double>(silenceTimeoutMs, std::max<double>(EARLY_PROBE_MIN_MS, usual)));
}

void AckWatchdog::reset()
{
    silenceSinceMs = platformElapsedMs();
    awaiting = probing = lineSinceProbe = coversLostReply = lastWriteWasProbe = false;
    probesOutstanding = 0;
    silentProbes = 0;
    commandWrittenMs = -1;
    linesSinceCommand = answersSinceCommand = 0;
}

void AckWatchdog::noteWrite(bool probe)
{
    const qint64 now = platformElapsedMs(); // read once: this runs for every line
    if (!probe) {
        commandWrittenMs = now;
        linesSinceCommand = answersSinceCommand = 0;
    }
    expectReplyFrom(now);
    lastWriteWasProbe = probe;
}

void AckWatchdog::expectReply()
{
    expectReplyFrom(platformElapsedMs());
}

void AckWatchdog::expectReplyFrom(qint64 now)
{
    // While a reply is already owed, further writes leave the start of the silence alone;
    // otherwise steady writing would keep pushing the probe back.
    if (!awaiting)
        silenceSinceMs = now;
    awaiting = true;
}

void AckWatchdog::noteLine()
{
    silenceSinceMs = platformElapsedMs();
    silentProbes = 0;
    lineSinceProbe = true;
    ++linesSinceCommand;
}

void AckWatchdog::startProbing(qint64 now)
{
    probing = true;
    // Read before the caller writes this probe and reports it to noteWrite(), which overwrites the
    // flag.
    coversLostReply = !lastWriteWasProbe;
    probesOutstanding = 1;
    lineSinceProbe = false;
    silenceSinceMs = now;
}

AckWatchdog::Tick AckWatchdog::tick()
{
    if (!awaiting)
        return Tick::Nothing;
    const qint64 now = platformElapsedMs();
    if (!probing) {
        if (now - silenceSinceMs < earlyProbeMs())
            return Tick::Nothing;
        startProbing(now);
        return Tick::Probe;
    }
    if (now - silenceSinceMs < silenceTimeoutMs)
        return Tick::Nothing;
    silenceSinceMs = now;
    // The early probe is not counted here. A board silent from then on gets three more and is
    // given up at the fourth expiry, 16 s after the early probe by default.
    if (silentProbes >= PROBE_LIMIT) {
        silentProbes = 0;
        return Tick::GiveUp;
    }
    ++silentProbes;
    if (lineSinceProbe) {
        // The board spoke, but did not answer the probes: they are lost.
        probesOutstanding = 0;
    }
    ++probesOutstanding;
    lineSinceProbe = false;
    return Tick::Probe;
}

AckWatchdog::Answer AckWatchdog::noteTemperatureAnswer()
{
    ++answersSinceCommand;
    // Probes sent into silence may all still be answered, so only the last answer releases the
    // link. With two out, the first gives MoreProbesDue.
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
        // The command's own reply came late, so the last probe's answer will report Answered
        // instead of LostReply.
        coversLostReply = false;
        return false;
    }
    if (commandWrittenMs >= 0) {
        // Only answers that came by themselves tell how long the board takes.
        const double took = double(platformElapsedMs() - commandWrittenMs);
        // The first time is taken whole; after that, a mean of 40 ms and an answer after 120 ms
        // give 50.
        usualAnswerMs = usualAnswerMs < 0 ? took : usualAnswerMs + kAnswerTimeWeight * (took - usualAnswerMs);
        commandWrittenMs = -1;
    }
    awaiting = false;
    return true;
}

bool AckWatchdog::noteRelease()
{
    if (probing)
        return false;
    // The time of a refused line is dropped and never enters the mean.
    commandWrittenMs = -1;
    awaiting = false;
    return true;
}

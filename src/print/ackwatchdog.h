#ifndef ACKWATCHDOG_H
#define ACKWATCHDOG_H

// The serial link's acknowledgement watchdog. The board answers every
// command; when it has said nothing while something written is unanswered,
// its answer was probably lost or damaged. The watchdog then has the link
// probe it with an unnumbered "M105" (a numbered line is never written
// twice for this: the board drops a repeated number without a word); the
// probe's answer stands in for the lost one.
//
// A probe costs one short exchange and no harm: the board queues it behind
// the line it is working on and answers it after that line's answer. So the
// first probe goes out early, once the board has been quiet for a few times
// as long as it usually takes to answer (at least EARLY_PROBE_MIN_MS); a
// long move or a heat-up that keeps the board quiet costs one probe. Further
// probes wait for the full silence time-out each, and a board that leaves
// PROBE_LIMIT of those in a row unanswered is given up.
//
// Pure state on the link's thread: the link tells it what it wrote and
// what the board said, and calls tick() when dueAt() has come (from a
// single-shot timer armed for that moment; while nothing is owed no timer
// runs). Time is read from platformElapsedMs(), so tests step it.

#include <QtGlobal>

class AckWatchdog
{
public:
    // How long the board may be completely silent while a command is
    // outstanding before a further probe, and how many of those it may
    // leave unanswered before it is given up.
    static constexpr int DEFAULT_SILENCE_MS = 4000;
    static constexpr int PROBE_LIMIT = 3;
    // The early probe: after EARLY_PROBE_FACTOR times the usual answer
    // time, never sooner than EARLY_PROBE_MIN_MS (the scheduling slack of a
    // busy machine) nor later than the silence time-out.
    static constexpr int EARLY_PROBE_MIN_MS = 50;
    static constexpr int EARLY_PROBE_FACTOR = 4;

    enum class Tick {
        Nothing, // not silent for long enough, or nothing is owed
        Probe,   // write "M105" now
        GiveUp,  // the probes went unanswered
    };

    // What a temperature answer ("ok T:") means.
    enum class Answer {
        MoreProbesDue, // more probes are still on their way: it releases nothing
        Answered,      // the link may write again
        LostReply,     // the last probe's answer stands in for a lost acknowledgement
    };

    AckWatchdog();

    void setSilenceTimeout(int ms) { silenceTimeoutMs = ms; }
    int silenceTimeout() const { return silenceTimeoutMs; }
    // When tick() may next have something to do (platformElapsedMs()); -1
    // while nothing is owed. Writes and lines move it later, a reset and
    // the answers clear it.
    qint64 dueAt() const;
    // How long the board may be quiet before the first probe, from the
    // answer times seen so far.
    int earlyProbeMs() const;

    // Nothing is owed either way: no reply is awaited, no probe is out. The
    // silence counts from now. The answer times seen are kept.
    void reset();
    // Something was written (probe: a temperature probe). The silence counts
    // from the first unanswered write.
    void noteWrite(bool probe);
    // A reply is owed although nothing was written (the rest of a stop waits
    // for the board after its restart): a silent board is probed.
    void expectReply();
    // The board sent a line: it is not silent.
    void noteLine();

    // Look at the silence (the moment dueAt() named has come, or any
    // other).
    Tick tick();

    // The board answered with a temperature report ("ok T:").
    Answer noteTemperatureAnswer();
    // An acknowledgement ("ok:") that acknowledges the last write. True when
    // the link may write again (no probe is out); while probing it came
    // after all, and the probes' answers only release.
    bool noteAcknowledgement();
    // The "ok" after a refused line. True when the link may write again.
    bool noteRelease();

    bool awaitingReply() const { return awaiting; }
    bool isProbing() const { return probing; }
    // Since the last command was written the board has sent nothing but
    // the answers to probes: it said not a word about the command (it may
    // have dropped it as a repeated number).
    bool silentSinceCommand() const { return linesSinceCommand == answersSinceCommand; }

private:
    // A reply is owed from now on (the silence counts from now unless it
    // was owed already).
    void expectReplyFrom(qint64 now);
    // Start probing: the first probe goes out now.
    void startProbing(qint64 now);

    qint64 silenceSinceMs;        // since the board last sent a line (or the first unanswered write)
    int silenceTimeoutMs = DEFAULT_SILENCE_MS;
    bool awaiting = false;        // something written has not been answered
    bool probing = false;         // probes are out and their answers awaited
    int probesOutstanding = 0;    // probes not yet answered
    bool lineSinceProbe = false;  // the board sent a line since the last probe
    bool coversLostReply = false; // the command before the probes got no answer
    bool lastWriteWasProbe = false;
    int silentProbes = 0;         // probes in a row without a line from the board, the early one apart

    // ---- answer times ----
    qint64 commandWrittenMs = -1; // when the command now awaited was written; -1: none
    double usualAnswerMs = -1;    // running mean of the answer times of commands; < 0: none yet
    int linesSinceCommand = 0;    // lines from the board since the last command was written
    int answersSinceCommand = 0;  // of them, temperature answers
};

#endif // ACKWATCHDOG_H

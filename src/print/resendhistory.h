#ifndef RESENDHISTORY_H
#define RESENDHISTORY_H

// The numbered lines the serial link wrote lately, from which the board's
// resend requests are served whatever produced the line (print file,
// recovery block, pause, resume or stop sequence), and the state of a
// refusal under way. Used on the link's thread only.
//
// The board refuses a line that did not arrive intact with an error line,
// a resend request ("Resend: n") and an "ok". The request names the first
// line the board lacks: that line and every line written after it go out
// again, exactly as they went out before, and the "ok" only lets the first
// of them out. A request the history cannot place (a damaged number, or a
// board that lost its count) sends the refused line again; the same number
// asked for again is the caller's to end the print on, and so is one line
// asked for more than RESEND_LIMIT times in a row (the board cannot take it).
//
// A line refused directly after a renumbering ("M110") goes out again
// behind that renumbering: the board may not have taken it, and taking it
// twice is harmless.

#include "commandlist.h"

#include <cstdint>
#include <deque>

class ResendHistory
{
public:
    // How many numbered lines written are kept, and how many of the newest a
    // request may reach back to.
    static constexpr int KEPT_LINES = 64;
    static constexpr int WINDOW_LINES = 16;
    // How often in a row the board may ask for one line before it is taken
    // to be unable to take it. A line damaged on the wire that often in a
    // row is beyond any noise a print survives.
    static constexpr int RESEND_LIMIT = 10;

    // What a resend request found.
    enum class Request {
        AlreadyWaiting, // the line asked for waits to go out again already
        Served,         // it and the lines written after it wait to go out again
        Unplaced,       // not a line written lately: the refused line goes out again
        UnplacedAgain,  // the same unplaceable number once more
        TooOften,       // the same line more than RESEND_LIMIT times in a row
    };

    // Forget what is in flight: no line waits to go out again and no
    // refusal, resend request or unconfirmed line is pending. The lines
    // written stay, so that a board that restarted in the middle of a stop
    // can still be given the stop's lines.
    void reset();
    // A new numbered sequence begins (a print's start, a stop, the end of a
    // print or of a connection): no line written before is sent again, and
    // none waits to go out again.
    void beginSequence();

    // A numbered line was written; printLine: written while printing, so
    // that it moves the line the board has acknowledged through.
    void remember(CommandInfo command, bool printLine);
    // An unnumbered command was written: no numbered line is unconfirmed.
    void noteUnnumberedWrite();
    // The board acknowledged what was written last.
    void noteAcknowledged();

    // An error line said the last line did not arrive intact.
    void noteRefusal();
    // A resend request for line n. On Served, *rewindsPrint tells whether
    // the board's count of print lines taken goes back to n - 1: the line
    // asked for is a print line (or, for a renumbering line asked for by
    // its successor, the line before it is).
    Request request(int32_t n, bool *rewindsPrint);
    // A resend request without a usable number: the refused line goes out
    // again.
    void requestWithoutNumber();
    // An "ok" arrived. True when it follows a refusal: it acknowledges
    // nothing and only lets the line asked for go out (the refused line
    // itself when the request did not name one the history could place).
    bool takeRelease();
    // Send the last line written again, first of all, when it has not been
    // confirmed (behind the renumbering it directly follows, if so); false
    // when there is none.
    bool replayRefused();

    // A line waits to go out again.
    bool hasReplay() const { return !replayQueue.empty(); }
    int replayCount() const { return int(replayQueue.size()); }
    // Take the next line to write again; it counts as written. False when
    // none waits.
    bool takeReplay(CommandInfo &command, bool &printLine);
    // The last line written is an unconfirmed renumbering ("M110").
    bool lastIsUnconfirmedRenumbering() const;
    // The last line written is unconfirmed and directly follows a
    // renumbering to the number before it.
    bool lastFollowsRenumbering() const;
    // The board refused a line and its "ok" has not come yet.
    bool refusalPending() const { return releasePending; }
    // A line waits to go out again or a refusal has not been released yet:
    // the board has not taken everything it was given.
    bool resending() const { return !replayQueue.empty() || releasePending; }

private:
    // A numbered line as it was written.
    struct SentLine
    {
        CommandInfo command;
        bool printLine; // written while printing
    };

    // Append a line written, dropping the oldest beyond KEPT_LINES.
    void keep(SentLine line);

    // Both hold lines of the current numbered sequence only.
    std::deque<SentLine> sentLines;   // newest last
    std::deque<SentLine> replayQueue; // lines the board asked for again, next first
    bool releasePending = false;      // the board refused a line; its next "ok" only releases
    bool replayDecided = false;       // the refusal named a line to send again
    bool unconfirmed = false;         // the last numbered line written has no acknowledgement yet
    int32_t unplacedLineNo = INT32_MIN; // the last request the history could not place
    int unplacedCount = 0;            // how many in a row
    int32_t servedLineNo = INT32_MIN; // the last line a request was served for
    int servedCount = 0;              // how many in a row, without an acknowledgement
};

#endif // RESENDHISTORY_H

// The simulated board's event loop with its wire and turnaround model, the
// output to the host with its faults, and the reset.

#include "simboard.h"

#include "kwqplatform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace simboard {

namespace {

// While nobody has the port open the loop looks again this often.
constexpr double kClosedPollSeconds = 0.01;
// A test's stepped clock moves without waking the loop: it sleeps at most
// this long before it reads the clock again.
constexpr double kLongestSleepSeconds = 0.005;
// Waits shorter than this are spent polling instead of sleeping.
constexpr double kSpinSeconds = 0.00008;

} // namespace

// ---- event loop ----------------------------------------------------------
//
// Time is logical: a received byte arrives 1 / wireRate after the one
// before it (or after it was read, when the wire was idle); a line is
// answered a turnaround after its arrival or after the previous answer,
// whichever is later; an answer's bytes reach the host after their own wire
// time. Lines are worked off as soon as they are read, with those times;
// only the writes to the host wait for their moment, so the loop sleeps
// once per answer.

// The seam's monotonic clock: real time, unless a test in this process
// steps it, and then heating, moves, the wire and the link's time-outs all
// follow the one clock. Never back: a test that gives its clock up while
// the board runs leaves the board's time standing until the real clock
// catches up.
double SimBoard::now()
{
    const double t = double(platformElapsedUs()) * 1e-6;
    if (t > lastNow)
        lastNow = t;
    return lastNow;
}

void SimBoard::at(double t, std::function<void()> fn)
{
    events.push_back({t, eventSeq++, std::move(fn)});
    std::push_heap(events.begin(), events.end(), Later());
}

double SimBoard::simToWall(double simSeconds) const
{
    return simSeconds * opts.timeScale;
}

bool SimBoard::chance(double p)
{
    if (p <= 0.0)
        return false;
    // xorshift64*: small, fast and the same on every machine.
    prng ^= prng >> 12;
    prng ^= prng << 25;
    prng ^= prng >> 27;
    const uint64_t r = prng * 0x2545F4914F6CDD1DULL;
    return double(r >> 11) * (1.0 / 9007199254740992.0) < p;
}

void SimBoard::run()
{
#ifdef PR_SET_TIMERSLACK
    prctl(PR_SET_TIMERSLACK, 1UL); // wake on time: the wire model is in microseconds
#endif
    std::string backlog; // bytes to the host that the terminal did not take yet
    while (running) {
        double t = now();
        double timeout = -1;
        if (!events.empty()) {
            timeout = std::max(0.0, events.front().t - t);
            // The last stretch before a write is waited out awake: a sleep
            // overshoots by tens of microseconds.
            if (timeout < kSpinSeconds)
                timeout = 0.0;
        }
        if (!hostOpen)
            timeout = timeout < 0 ? kClosedPollSeconds : std::min(timeout, kClosedPollSeconds);
        if (!backlog.empty())
            timeout = timeout < 0 ? 0.001 : std::min(timeout, 0.001);
        timeout = timeout < 0 ? kLongestSleepSeconds : std::min(timeout, kLongestSleepSeconds);

        // Without a slave the master reports a hang-up at once, so it is
        // only watched while the host has the port open.
        pollfd fds[3] = {{wakeFd[0], POLLIN, 0}, {notifyFd, POLLIN, 0}, {masterFd, POLLIN, 0}};
        timespec ts{}, *tsp = nullptr;
        if (timeout >= 0) {
            ts.tv_sec = time_t(timeout);
            ts.tv_nsec = long((timeout - double(ts.tv_sec)) * 1e9);
            tsp = &ts;
        }
        ::ppoll(fds, hostOpen ? 3 : 2, tsp, nullptr);
        t = now();

        auto setHostOpen = [&](bool open) {
            if (open == hostOpen)
                return;
            {
                std::lock_guard<std::mutex> lock(mutex);
                hostOpen = open;
                if (open)
                    ++counters.opens;
            }
            openCond.notify_all();
            if (open && opts.resetOnOpen)
                doReset(t); // opening the port resets a real board (DTR)
            else
                backlog.clear();
        };
        if (notifyFd >= 0) {
            // Each open and close in the order they happened.
            alignas(inotify_event) char buf[4096];
            ssize_t n;
            while ((n = ::read(notifyFd, buf, sizeof buf)) > 0) {
                for (char *p = buf; p < buf + n;) {
                    const auto *ev = reinterpret_cast<const inotify_event *>(p);
                    if (ev->mask & IN_OPEN)
                        ++slaveOpens;
                    if ((ev->mask & IN_CLOSE) && slaveOpens > 0)
                        --slaveOpens;
                    setHostOpen(slaveOpens > 0 && masterFd >= 0);
                    p += sizeof(inotify_event) + ev->len;
                }
            }
            if (masterFd < 0) // an unplugged terminal is closed for good
                setHostOpen(false);
        }
        else {
            bool open = hostOpen && masterFd >= 0;
            if (open) {
                open = !(fds[2].revents & POLLHUP);
            }
            else if (masterFd >= 0) {
                pollfd probe{masterFd, POLLIN, 0};
                ::poll(&probe, 1, 0);
                open = !(probe.revents & POLLHUP);
            }
            setHostOpen(open);
        }

        if (fds[0].revents & POLLIN) {
            char buf[64];
            while (::read(wakeFd[0], buf, sizeof buf) > 0) {
            }
            std::vector<std::function<void(double)>> todo;
            {
                std::lock_guard<std::mutex> lock(mutex);
                todo.swap(requests);
            }
            for (auto &fn : todo)
                fn(t);
        }
        if (hostOpen && (fds[2].revents & POLLIN))
            readInput(t);

        auto writeOut = [&] {
            if (!outQueue.empty()) {
                backlog += outQueue;
                outQueue.clear();
            }
            if (hostOpen && !backlog.empty()) {
                const ssize_t n = ::write(masterFd, backlog.data(), backlog.size());
                if (n > 0)
                    backlog.erase(0, size_t(n));
            }
        };
        t = now();
        while (!events.empty() && events.front().t <= t) {
            std::pop_heap(events.begin(), events.end(), Later());
            Event ev = std::move(events.back());
            events.pop_back();
            ev.fn();
            // Pieces of a split reply go out one write each, also when the
            // loop is late and several are due.
            if (opts.replyPieces != ReplyPieces::Lines)
                writeOut();
        }
        writeOut();
    }
}

// ---- output --------------------------------------------------------------

void SimBoard::emitLine(const std::string &text, double t)
{
    std::string line = text + "\n";
    for (auto it = opts.replyFaults.begin(); it != opts.replyFaults.end(); ++it) {
        if (text.compare(0, it->startsWith.size(), it->startsWith) != 0)
            continue;
        line[std::min(it->offset, text.size())] = it->byte; // at the end: in place of the line end
        opts.replyFaults.erase(it);
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.bytesCorruptedToHost;
        break;
    }
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (chance(opts.dropToHostRate)) {
            std::lock_guard<std::mutex> lock(mutex);
            ++counters.bytesDroppedToHost;
            continue;
        }
        if (chance(opts.corruptToHostRate)) {
            c = char(uint8_t(c) ^ uint8_t(1 + (prng % 255)));
            std::lock_guard<std::mutex> lock(mutex);
            ++counters.bytesCorruptedToHost;
        }
        out.push_back(c);
    }
    const double startT = std::max(t, outWireFree);
    const double byteTime = opts.wireBytesPerSec > 0 ? 1.0 / opts.wireBytesPerSec : 0.0;
    const double doneT = startT + double(text.size() + 1) * byteTime;
    outWireFree = doneT;
    // Always through the event queue: its order (time, then sequence) keeps
    // the lines in the order they were said, also when some are due at once.
    const uint64_t ep = epoch;
    if (opts.replyPieces == ReplyPieces::Lines) {
        at(doneT, [this, out, ep] {
            if (ep == epoch)
                outQueue += out;
        });
        return;
    }
    // Each piece leaves when its last byte is off the wire, and a gap after
    // the piece before it, so that the host reads it apart.
    const double gap = std::max(0.0, opts.pieceGapMs) / 1000.0;
    for (size_t from = 0; from < out.size();) {
        size_t n = 1;
        if (opts.replyPieces == ReplyPieces::Random) {
            piecePrng ^= piecePrng >> 12;
            piecePrng ^= piecePrng << 25;
            piecePrng ^= piecePrng >> 27;
            n = 1 + size_t((piecePrng * 0x2545F4914F6CDD1DULL) >> 33) % kMaxReplyPiece;
        }
        n = std::min(n, out.size() - from);
        const double due = std::max(startT + double(from + n) * byteTime, lastPieceAt + gap);
        lastPieceAt = due;
        at(due, [this, piece = out.substr(from, n), ep] {
            if (ep == epoch)
                outQueue += piece;
        });
        from += n;
    }
    outWireFree = std::max(outWireFree, lastPieceAt);
}

// ---- reset ---------------------------------------------------------------

void SimBoard::doReset(double t)
{
    ++epoch; // what was not sent yet is lost
    inBuf.clear();
    inBufCorrupted = false;
    pendingLines.clear();
    const double ready = t + opts.bootDelayMs / 1000.0;
    busyUntil = ready;
    drainUntil = ready; // a booting board hears nothing
    outWireFree = std::max(outWireFree, t);
    lastN = 0;
    silentForever = false;
    planner.clear();
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.resets;
        state.halted = false;
        state.target[0] = state.target[1] = state.target[2] = 0;
        state.fan = 0;
        for (double &p : state.pos)
            p = 0;
    }
    for (const std::string &line : bannerLines())
        emitLine(line, ready);
}

void SimBoard::updateTemperatures(double t)
{
    const double dt = t - lastTempUpdate;
    lastTempUpdate = t;
    for (int i = 0; i < 3; ++i) {
        const double goal = state.target[i] > 0 ? state.target[i] : 25.0;
        if (opts.timeScale <= 0.0) {
            state.temp[i] = goal;
            continue;
        }
        const double step = kHeatRatePerSimSecond * dt / opts.timeScale;
        if (std::fabs(goal - state.temp[i]) <= step)
            state.temp[i] = goal;
        else
            state.temp[i] += goal > state.temp[i] ? step : -step;
    }
}

} // namespace simboard

// The simulated board's engine: the pseudo-terminal, the event loop with its
// wire and turnaround model, the line checks of the firmware's serial
// protocol, and the faults. The commands themselves are answered by the
// handlers of simmachine.cpp.

#include "simboard.h"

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

// Bytes of one line collected before the line limit is applied; beyond
// this a line without end is cut already while it arrives.
constexpr size_t kMaxRawLine = 4096;
// While nobody has the port open the loop looks again this often.
constexpr double kClosedPollSeconds = 0.01;
// Waits shorter than this are spent polling instead of sleeping.
constexpr double kSpinSeconds = 0.00008;

double monotonicSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool makeParents(const std::string &path)
{
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        const std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

int checksum(const std::string &text)
{
    int cs = 0;
    for (char c : text) {
        if (c == '*')
            break;
        cs ^= static_cast<unsigned char>(c);
    }
    return cs & 0xff;
}

// ---- Command -------------------------------------------------------------

bool Command::has(char letter) const
{
    size_t p = text.find(' ');
    while (p != std::string::npos) {
        ++p;
        if (p < text.size() && text[p] == letter)
            return true;
        p = text.find(' ', p);
    }
    return false;
}

double Command::value(char letter, double def) const
{
    size_t p = text.find(' ');
    while (p != std::string::npos) {
        ++p;
        if (p < text.size() && text[p] == letter) {
            char *end = nullptr;
            const double v = std::strtod(text.c_str() + p + 1, &end);
            return end == text.c_str() + p + 1 ? def : v;
        }
        p = text.find(' ', p);
    }
    return def;
}

// ---- life cycle ----------------------------------------------------------

SimBoard::SimBoard(const Options &options)
    : opts(options), prng(options.seed ? options.seed : 0x9e3779b97f4a7c15ULL)
{
    installDefaultHandlers();
}

SimBoard::~SimBoard()
{
    stop();
    if (masterFd >= 0)
        ::close(masterFd);
    if (notifyFd >= 0)
        ::close(notifyFd);
    for (int fd : wakeFd)
        if (fd >= 0)
            ::close(fd);
    if (logFile)
        std::fclose(logFile);
}

bool SimBoard::open(std::string *error)
{
    masterFd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (masterFd < 0 || grantpt(masterFd) != 0 || unlockpt(masterFd) != 0) {
        if (error)
            *error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char *name = ptsname(masterFd);
    if (!name) {
        if (error)
            *error = "no slave name";
        return false;
    }
    slaveName = name;
    // Raw mode on the slave side; the setting outlives this descriptor.
    const int s = ::open(name, O_RDWR | O_NOCTTY);
    if (s >= 0) {
        termios t;
        if (tcgetattr(s, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(s, TCSANOW, &t);
        }
        ::close(s);
    }
    // Every open and close of the slave is queued here in order, so a host
    // that closes and at once reopens the port still resets the board; the
    // hang-up seen on the master only tells the state at the moment of the
    // poll. Without it the loop falls back to watching for the hang-up.
    notifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notifyFd >= 0 && inotify_add_watch(notifyFd, name, IN_OPEN | IN_CLOSE) < 0) {
        ::close(notifyFd);
        notifyFd = -1;
    }
    if (pipe(wakeFd) != 0) {
        if (error)
            *error = "cannot create the wake pipe";
        return false;
    }
    fcntl(wakeFd[0], F_SETFL, O_NONBLOCK);
    fcntl(wakeFd[1], F_SETFL, O_NONBLOCK);
    return true;
}

bool SimBoard::createLink(const std::string &path, std::string *error)
{
    if (slaveName.empty()) {
        if (error)
            *error = "board not open";
        return false;
    }
    if (!makeParents(path)) {
        if (error)
            *error = "cannot create the folders of " + path;
        return false;
    }
    ::unlink(path.c_str());
    if (::symlink(slaveName.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot link " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void SimBoard::start()
{
    if (running.exchange(true))
        return;
    worker = std::thread([this] { run(); });
}

void SimBoard::stop()
{
    if (!running.exchange(false))
        return;
    const char c = 'q';
    if (::write(wakeFd[1], &c, 1) < 0) {
        // The loop also wakes on its own poll time-out.
    }
    worker.join();
}

void SimBoard::setHandler(const std::string &code, Handler handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    handlers[code] = std::move(handler);
}

bool SimBoard::setLogFile(const std::string &path)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (logFile)
        std::fclose(logFile);
    logFile = std::fopen(path.c_str(), "w");
    return logFile != nullptr;
}

std::vector<Executed> SimBoard::executed() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return done;
}

Stats SimBoard::stats() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return counters;
}

Machine SimBoard::machine() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return state;
}

void SimBoard::resetNow()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back([this](double t) { doReset(t); });
    }
    const char c = 'r';
    if (::write(wakeFd[1], &c, 1) < 0) {
    }
}

void SimBoard::setSilent(bool on)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back([this, on](double t) {
            silentForever = on;
            if (!on) {
                busyUntil = std::max(busyUntil, t);
                pump();
            }
        });
    }
    const char c = 's';
    if (::write(wakeFd[1], &c, 1) < 0) {
    }
}

void SimBoard::unplug()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back([this](double) {
            if (masterFd >= 0)
                ::close(masterFd);
            masterFd = -1;
        });
    }
    const char c = 'u';
    if (::write(wakeFd[1], &c, 1) < 0) {
    }
}

void SimBoard::sendLine(const std::string &text)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back([this, text](double t) { emitLine(text, t); });
    }
    const char c = 'l';
    if (::write(wakeFd[1], &c, 1) < 0) {
    }
}

bool SimBoard::waitForOpen(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return openCond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return hostOpen; });
}

// ---- event loop ----------------------------------------------------------
//
// Time is logical: a received byte arrives 1 / wireRate after the one
// before it (or after it was read, when the wire was idle); a line is
// answered a turnaround after its arrival or after the previous answer,
// whichever is later; an answer's bytes reach the host after their own wire
// time. Lines are worked off as soon as they are read, with those times;
// only the writes to the host wait for their moment, so the loop sleeps
// once per answer.

double SimBoard::now() const
{
    return monotonicSeconds();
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

        t = now();
        while (!events.empty() && events.front().t <= t) {
            std::pop_heap(events.begin(), events.end(), Later());
            Event ev = std::move(events.back());
            events.pop_back();
            ev.fn();
        }
        if (!outQueue.empty()) {
            backlog += outQueue;
            outQueue.clear();
        }
        if (hostOpen && !backlog.empty()) {
            const ssize_t n = ::write(masterFd, backlog.data(), backlog.size());
            if (n > 0)
                backlog.erase(0, size_t(n));
        }
    }
}

// ---- input ---------------------------------------------------------------

void SimBoard::readInput(double t)
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd, buf, sizeof buf);
        if (n <= 0)
            break;
        const double byteTime = opts.wireBytesPerSec > 0 ? 1.0 / opts.wireBytesPerSec : 0.0;
        double arrival = std::max(t, inWireFree);
        for (ssize_t i = 0; i < n; ++i) {
            arrival += byteTime;
            char c = buf[i];
            if (chance(opts.dropToBoardRate)) {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.bytesDroppedToBoard;
                continue;
            }
            bool altered = false;
            if (chance(opts.corruptToBoardRate)) {
                c = char(uint8_t(c) ^ uint8_t(1 + (prng % 255)));
                altered = true;
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.bytesCorruptedToBoard;
            }
            if (arrival < drainUntil) // the board is flushing its input
                continue;
            if (c == '\n' || c == '\r') {
                completeLine(arrival);
                continue;
            }
            if (inBuf.size() < kMaxRawLine)
                inBuf.push_back(c);
            inBufCorrupted = inBufCorrupted || altered;
        }
        inWireFree = arrival;
        if (size_t(n) < sizeof buf)
            break;
    }
    pump();
}

// A line end arrived: apply a chosen byte fault to the line, cut it where
// the fault put a line end, keep the firmware's line limit of each part and
// queue the parts.
void SimBoard::completeLine(double arrival)
{
    std::string line;
    line.swap(inBuf);
    bool corrupted = inBufCorrupted;
    inBufCorrupted = false;
    if (line.empty())
        return;
    if (line[0] == 'N' && !opts.lineFaults.empty()) {
        const long long n = std::strtoll(line.c_str() + 1, nullptr, 10);
        for (auto it = opts.lineFaults.begin(); it != opts.lineFaults.end(); ++it) {
            if (it->line != n)
                continue;
            const LineFault fault = *it;
            opts.lineFaults.erase(it);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.bytesCorruptedToBoard;
            }
            if (fault.offset >= line.size()) {
                // The line end is gone: the line runs into the next one.
                inBuf = line + fault.byte;
                inBufCorrupted = true;
                return;
            }
            line[fault.offset] = fault.byte;
            corrupted = true;
            break;
        }
    }
    size_t from = 0;
    while (from <= line.size()) {
        size_t end = line.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = line.size();
        std::string part = line.substr(from, end - from);
        if (opts.lineLimit > 0 && part.size() > opts.lineLimit)
            part.resize(opts.lineLimit);
        if (!part.empty())
            pendingLines.push_back({std::move(part), corrupted, arrival});
        from = end + 1;
    }
}

// Work off the received lines in order, each at its logical time.
void SimBoard::pump()
{
    while (!pendingLines.empty() && !silentForever) {
        Pending &front = pendingLines.front();
        const double t = std::max(front.arrival, busyUntil);
        // Silent spell: from this line on the board says nothing; what
        // arrives waits until the spell is over.
        if (opts.silentAtLine != kUnnumbered && front.text[0] == 'N'
            && std::strtoll(front.text.c_str() + 1, nullptr, 10) == opts.silentAtLine) {
            opts.silentAtLine = kUnnumbered;
            if (opts.silentMs < 0) {
                silentForever = true;
                return;
            }
            busyUntil = t + opts.silentMs / 1000.0;
            continue;
        }
        if (front.arrival < busyUntil && trim(front.text) != "M105") {
            std::lock_guard<std::mutex> lock(mutex);
            ++counters.overlaps;
        }
        Pending line = std::move(front);
        pendingLines.pop_front();
        processLine(std::move(line.text), line.corrupted, t);
    }
}

// Apply the firmware's checks to one received line, then run it.
void SimBoard::processLine(std::string raw, bool corrupted, double t)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.linesReceived;
    }
    std::string line = trim(raw);

    // A fault switch may alter one byte of a given numbered line.
    if (!line.empty() && line[0] == 'N' && !opts.corruptLines.empty()) {
        const long long n = std::strtoll(line.c_str() + 1, nullptr, 10);
        auto it = opts.corruptLines.find(n);
        if (it != opts.corruptLines.end()) {
            opts.corruptLines.erase(it);
            const size_t pos = line.find(' ') != std::string::npos ? line.find(' ') + 1 : line.size() / 2;
            if (pos < line.size()) {
                line[pos] = char(line[pos] ^ 0x01);
                corrupted = true;
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.bytesCorruptedToBoard;
            }
        }
    }

    const size_t semi = line.find(';');
    if (semi != std::string::npos)
        line = trim(line.substr(0, semi));
    if (line.empty())
        return;

    if (state.halted) {
        answer({"Error:Printer stopped due to errors. Fix the error and use M999 to restart. "
                "(Temperature is reset. Set it after restarting)"},
               t, false, kUnnumbered);
        return;
    }

    long long lineNo = kUnnumbered;
    std::string text = line;
    if (line[0] == 'N') {
        const bool m110 = line.find("M110") != std::string::npos;
        const char *npos = line.c_str();
        if (m110) {
            const char *second = std::strchr(line.c_str() + 1, 'N');
            if (second)
                npos = second;
        }
        const long long n = std::strtoll(npos + 1, nullptr, 10);
        if (n != lastN + 1 && !m110) {
            if (n == lastN || n == lastN - 1) {
                // Current firmware drops a repeated line without a word.
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.duplicatesDropped;
                return;
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.lineNumberErrors;
            }
            answerError("Line Number is not Last Line Number+1, Last Line: " + std::to_string(lastN), t);
            return;
        }
        const size_t star = line.rfind('*');
        if (star == std::string::npos) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.missingChecksumErrors;
            }
            answerError("No Checksum with line number, Last Line: " + std::to_string(lastN), t);
            return;
        }
        if (std::strtol(line.c_str() + star + 1, nullptr, 10) != checksum(line.substr(0, star))) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.checksumErrors;
            }
            answerError("checksum mismatch, Last Line: " + std::to_string(lastN), t);
            return;
        }
        lastN = n;
        lineNo = std::strtoll(line.c_str() + 1, nullptr, 10);
        size_t b = 1;
        while (b < star && (std::isdigit(static_cast<unsigned char>(line[b])) || line[b] == '-'))
            ++b;
        text = trim(line.substr(b, star - b));
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.numberedAccepted;
    }
    else if (line.find('*') != std::string::npos) {
        // Older firmware's complaint; current firmware takes such a line as it is.
        text = trim(line.substr(0, line.find('*')));
    }

    Command cmd;
    cmd.lineNo = lineNo;
    cmd.text = text;
    cmd.code = text.substr(0, text.find(' '));
    for (char &c : cmd.code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    executeCommand(cmd, corrupted, t);
}

// Answer a bad line as the firmware does: error, drain, resend, ok.
void SimBoard::answerError(const std::string &what, double t)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.resendsSent;
    }
    const double start = answer({"Error:" + what, "Resend: " + std::to_string(lastN + 1)}, t, false, kUnnumbered);
    // Everything the host had in flight until then is lost; the
    // acknowledgement counts the slots free after that.
    drainUntil = std::max(drainUntil, start);
    while (!pendingLines.empty() && pendingLines.front().arrival < start)
        pendingLines.pop_front();
    if (inWireFree < start) {
        inBuf.clear();
        inBufCorrupted = false;
    }
    emitLine(acknowledgement(), start);
}

std::string SimBoard::acknowledgement() const
{
    return "ok:" + std::to_string(std::max(0, opts.bufferSlots - 1 - int(pendingLines.size())));
}

// Run an accepted command through its handler and send the answer.
void SimBoard::executeCommand(const Command &cmd, bool corrupted, double t)
{
    if (cmd.lineNo != kUnnumbered && cmd.lineNo == opts.resetAtLine) {
        opts.resetAtLine = kUnnumbered;
        doReset(t);
        return;
    }
    if (cmd.lineNo != kUnnumbered && cmd.lineNo == opts.thermalAtLine) {
        opts.thermalAtLine = kUnnumbered;
        state.halted = true;
        answer({"Error:Thermal Runaway, system stopped! Heater_ID: 0", "Error:Printer halted. kill() called!"},
               t, false, kUnnumbered);
        return;
    }

    Reply reply;
    clock = t;
    {
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back({cmd.lineNo, cmd.text, corrupted});
        if (logFile) {
            if (cmd.lineNo == kUnnumbered)
                std::fprintf(logFile, "-\t%s\n", cmd.text.c_str());
            else
                std::fprintf(logFile, "%lld\t%s\n", cmd.lineNo, cmd.text.c_str());
            std::fflush(logFile);
        }
        updateTemperatures(t);
        auto it = handlers.find(cmd.code);
        if (it != handlers.end() && it->second)
            it->second(*this, state, cmd, reply);
        else {
            reply.line("echo:Unknown command: \"" + cmd.text + "\"");
            reply.ack();
        }
    }

    std::vector<std::string> lines;
    std::vector<double> offsets;
    for (const auto &out : reply.lines) {
        lines.push_back(out.text);
        offsets.push_back(out.atMs);
    }
    const bool dropAck = cmd.lineNo != kUnnumbered && opts.dropAckLines.erase(cmd.lineNo) > 0;
    if (dropAck) {
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.acksDropped;
    }
    answer(lines, t, reply.acked && !dropAck, cmd.lineNo, offsets, reply.waitMs, reply.waitReport);
}

// Send the answer of one line after the turnaround (and any blocking time),
// with busy and wait reports while it blocks; the processor is free again
// when the acknowledgement goes out. Returns when the answer starts.
double SimBoard::answer(const std::vector<std::string> &lines, double t, bool withAck, long long lineNo,
                        const std::vector<double> &offsetsMs, double blockMs,
                        std::function<std::string()> waitReport)
{
    double jitter = 0.0;
    if (opts.turnaroundJitterMs > 0.0) {
        chance(1.0); // advance the generator
        jitter = double(prng >> 11) * (1.0 / 9007199254740992.0) * opts.turnaroundJitterMs;
    }
    const double start = t + (opts.turnaroundMs + jitter) / 1000.0;
    const double blockWall = simToWall(blockMs / 1000.0);

    // Reports while the command blocks, in time order with the lines.
    std::vector<std::pair<double, std::function<std::string()>>> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double off = i < offsetsMs.size() ? simToWall(offsetsMs[i] / 1000.0) : 0.0;
        const std::string text = lines[i];
        out.push_back({start + off, [text] { return text; }});
    }
    if (blockWall > 0.0) {
        if (waitReport) {
            const double step = opts.waitReportIntervalMs / 1000.0;
            for (double w = step; w < blockWall; w += step)
                out.push_back({start + w, [this, waitReport, w, start] {
                                   {
                                       std::lock_guard<std::mutex> lock(mutex);
                                       updateTemperatures(start + w);
                                   }
                                   return waitReport();
                               }});
        }
        else if (opts.busyIntervalMs > 0.0) {
            const double busy = opts.busyIntervalMs / 1000.0;
            for (double w = busy; w < blockWall; w += busy)
                out.push_back({start + w, [] { return std::string("echo:busy: processing"); }});
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const double end = start + blockWall;
    for (auto &o : out)
        emitLine(o.second(), o.first);
    if (withAck) {
        std::string ok = acknowledgement();
        if (lineNo != kUnnumbered && opts.corruptReplyLines.erase(lineNo) > 0 && ok.size() > 1) {
            ok[1] = char(ok[1] ^ 0x04);
            std::lock_guard<std::mutex> lock(mutex);
            ++counters.bytesCorruptedToHost;
        }
        emitLine(ok, end);
    }
    busyUntil = std::max(busyUntil, end);
    return start;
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
    const double doneT = startT + (opts.wireBytesPerSec > 0 ? double(text.size() + 1) / opts.wireBytesPerSec : 0.0);
    outWireFree = doneT;
    // Always through the event queue: its order (time, then sequence) keeps
    // the lines in the order they were said, also when some are due at once.
    const uint64_t ep = epoch;
    at(doneT, [this, out, ep] {
        if (ep == epoch)
            outQueue += out;
    });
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

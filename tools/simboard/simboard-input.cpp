// The simulated board's input: bytes read into lines, the faults on the
// way in, the line checks of the firmware's serial protocol (line number,
// checksum, resend requests), the command's execution and its answer.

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

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

} // namespace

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
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++counters.silentSpells;
            }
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
    if (opts.bareAck)
        return "ok";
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

} // namespace simboard

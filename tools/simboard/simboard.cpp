// The simulated board's engine, life cycle: the pseudo-terminal, the link
// to it, the thread and the thread-safe controls. The event loop with its
// wire and turnaround model, the output and the reset are in
// simboard-loop.cpp; the line checks of the firmware's serial protocol and
// the faults on input in simboard-input.cpp. The commands themselves are
// answered by the handlers of simmachine.cpp.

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
    : opts(options), prng(options.seed ? options.seed : 0x9e3779b97f4a7c15ULL),
      piecePrng((options.seed ? options.seed : 0x9e3779b97f4a7c15ULL) ^ 0x5851f42d4c957f2dULL)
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

} // namespace simboard

/*
 * Carries a watch mode from a signal handler to ordinary code. The handler turns SIGUSR1 or
 * SIGUSR2 into a byte written to one end of g_pair, and takeLastMode drains the other end later,
 * outside signal context. install() must succeed first: until then both ends are -1, the handler
 * writes nothing and takeLastMode returns NONE.
 */
#include "monitor/modesignals.h"

#include <QtDebug>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int g_pair[2] = {-1, -1};

constexpr char WATCH_BYTE = 'W';
constexpr char NO_WATCH_BYTE = 'N';

// Only an async-signal-safe write; errno is kept for the interrupted code.
void onModeSignal(int signal)
{
    const int saved = errno;
    const char byte = signal == SIGUSR1 ? WATCH_BYTE : NO_WATCH_BYTE;
    if (g_pair[1] >= 0) {
        const ssize_t written = ::write(g_pair[1], &byte, 1);
        (void)written;
    }
    errno = saved;
}

} // namespace

namespace ModeSignals {

bool install()
{
    // A second call keeps the existing pair. It exists before the handlers are set, so a signal
    // finds its descriptor. Being non-blocking, a full buffer cannot stall the handler.
    if (g_pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        qWarning() << "[KWQMonitor]" << "no socket pair for the mode signals";
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onModeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGUSR1, &action, nullptr) == 0 && ::sigaction(SIGUSR2, &action, nullptr) == 0;
}

int readDescriptor()
{
    return g_pair[0];
}

Mode takeLastMode()
{
    Mode mode = NONE;
    if (g_pair[0] < 0)
        return mode;
    char bytes[64];
    // Non-blocking reads run until none is left: "WNW" gives WATCH, and of 70 bytes the second
    // read's last one decides.
    for (;;) {
        const ssize_t n = ::read(g_pair[0], bytes, sizeof(bytes));
        if (n <= 0)
            break;
        mode = bytes[n - 1] == WATCH_BYTE ? WATCH : NO_WATCH;
    }
    return mode;
}

void handOver(const QList<qint64> &pids, Mode mode)
{
    const int signal = mode == WATCH ? SIGUSR1 : SIGUSR2;
    for (const qint64 pid : pids) {
        const bool sent = ::kill(pid_t(pid), signal) == 0;
        qDebug() << "[KWQMonitor]" << "hand over" << (mode == WATCH ? "watch" : "no watch") << "to" << pid << sent;
    }
}

} // namespace ModeSignals

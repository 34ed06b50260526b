// The process runner: every program the system starts goes through the
// three functions at the top of this file, which map the program's device
// path once and never run a shell. The platform start functions and the
// file-system sync are built on them.
//
// A blocking run and a detached start spawn their program with posix_spawn:
// its child does nothing but exec, so it can never stall between fork and
// exec (a child made by fork copies the parent's locks, and one held by
// another thread at that moment, such as a sanitizer allocator's, is never
// released in it). The programs whose channels are read or written go
// through QProcess, whose child only execs as well.

#include "kwqplatform.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace {

// A program's argument vector for exec: the program first, then `args`,
// each kept as one element whatever it contains.
class ArgVector
{
public:
    ArgVector(const QString &program, const QStringList &args)
    {
        storage.reserve(args.size() + 1);
        storage.push_back(QFile::encodeName(program));
        for (const QString &arg : args)
            storage.push_back(arg.toLocal8Bit());
        pointers.reserve(storage.size() + 1);
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
    const char *program() const { return pointers.front(); }
    char *const *argv() const { return pointers.data(); }

private:
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
};

// How a spawned program starts: its own session for a detached one, the
// broken-pipe signal back to its default (we ignore it), no signal blocked,
// and for a blocking run an empty standard input.
struct SpawnSetup
{
    bool newSession = false;
    bool nullInput = false;
};

// Spawn `program` (a host path) with `args`; the child's id, or -1 with
// errno set when it could not be started.
pid_t spawnProgram(const QString &program, const QStringList &args, const SpawnSetup &setup)
{
    const ArgVector argv(program, args);
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);

    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t mask;
    sigemptyset(&mask);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (setup.newSession)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr, flags);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &mask);
    if (setup.nullInput)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, argv.program(), &actions, &attr, argv.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

// Wait for child `pid` to end; its wait status, or -1 when it cannot be
// waited for.
// Reaper threads of detached programs that have not yet ended.
std::atomic<int> detachedReapers{0};

int waitForChild(pid_t pid)
{
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid)
            return status;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace

void platformStartProcess(QProcess &process, const QString &program, const QStringList &args,
                          QIODevice::OpenMode mode)
{
    process.start(devicePath(program), args, mode);
}

int platformRunProcess(const QString &program, const QStringList &args)
{
    if (program.isEmpty())
        return -1;
    SpawnSetup setup;
    setup.nullInput = true;
    const pid_t pid = spawnProgram(devicePath(program), args, setup);
    if (pid < 0)
        return 127 << 8;
    const int status = waitForChild(pid);
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return (WEXITSTATUS(status) & 0xff) << 8;
}

bool platformStartDetached(const QString &program, const QStringList &args, qint64 *pid)
{
    if (pid)
        *pid = 0;
    if (program.isEmpty())
        return false;
    SpawnSetup setup;
    setup.newSession = true;
    const pid_t child = spawnProgram(devicePath(program), args, setup);
    if (child < 0)
        return false;
    if (pid)
        *pid = child;
    // The program outlives this call and may outlive us; a thread of its own
    // reaps it when it ends, so no finished program is left behind.
    ++detachedReapers;
    std::thread([child] {
        waitForChild(child);
        --detachedReapers;
    }).detach();
    return true;
}

int platformDetachedReapers()
{
    return detachedReapers;
}

QStringList PlatformProcessArguments(const QStringList &args)
{
    QStringList all;
    if (!platformStr.isEmpty())
        all << QStringLiteral("-platform") << platformStr;
    all << args;
    return all;
}

int RunPlatformProcessArgs(const QString &proc, const QStringList &args)
{
    return platformRunProcess(proc, PlatformProcessArguments(args));
}

bool RunPlatformProcessNonBlockedArgs(const QString &proc, const QStringList &args)
{
    return platformStartDetached(proc, PlatformProcessArguments(args));
}

int RunPlatformProcess(const QString &proc, const QString &param)
{
    if (proc.isEmpty())
        return -1;
    QString text = param.trimmed();
    if (text.endsWith('&')) {
        text.chop(1);
        return RunPlatformProcessNonBlockedArgs(proc, QProcess::splitCommand(text)) ? 0 : (127 << 8);
    }
    return RunPlatformProcessArgs(proc, QProcess::splitCommand(text));
}

bool RunPlatformProcessNonBlocked(const QString &proc, const QString &param)
{
    // No shell runs: a trailing "&" reaches the program as an ordinary
    // argument, as the callers that start the daemons expect.
    return RunPlatformProcessNonBlockedArgs(proc, QProcess::splitCommand(param));
}

int SetGlobalFileSync()
{
    return platformRunProcess(QString::fromLatin1(TOOL_SYNC), QStringList());
}

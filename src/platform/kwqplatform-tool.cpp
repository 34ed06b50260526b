// The bounded tool run: a tool whose answer is read, started through the
// process runner in a process group of its own, polled until it ends, its
// time limit passes or a stop flag is set, and then killed with its group.

#include "kwqplatform.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// How long to wait for a killed tool to be reaped.
constexpr int KILL_REAP_MS = 2000;

// A process that leads a process group of its own, so that killing the
// group also ends the helpers it started.
class GroupLeaderProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

// Kill a tool that is still running, and its group. The tool is not reaped
// yet, so its id (and with it the group's) still belongs to it.
void killRunningTool(QProcess &proc)
{
    const qint64 pid = proc.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    proc.kill();
    proc.waitForFinished(KILL_REAP_MS);
}

bool isSet(const std::atomic_bool *stop)
{
    return stop && stop->load();
}

} // namespace

PlatformToolResult platformRunTool(const PlatformToolRun &run, const std::atomic_bool *stop)
{
    PlatformToolResult result;
    if (isSet(stop)) {
        result.end = PlatformToolEnd::Stopped;
        return result;
    }
    if (run.program.isEmpty())
        return result;

    GroupLeaderProcess proc;
    if (run.mergeOutput)
        proc.setProcessChannelMode(QProcess::MergedChannels);
    if (!run.outputFile.isEmpty())
        proc.setStandardOutputFile(run.outputFile, QIODevice::Truncate);
    const qint64 started = platformElapsedMs();
    platformStartProcess(proc, run.program, run.args, QIODevice::ReadWrite);
    if (!proc.waitForStarted(qMax(run.timeoutMs, PLATFORM_TOOL_POLL_MS)))
        return result;
    if (!run.input.isEmpty())
        proc.write(run.input);
    proc.closeWriteChannel();

    for (;;) {
        if (proc.waitForFinished(PLATFORM_TOOL_POLL_MS) || proc.state() == QProcess::NotRunning)
            break;
        if (isSet(stop) || platformElapsedMs() - started >= run.timeoutMs) {
            result.end = isSet(stop) ? PlatformToolEnd::Stopped : PlatformToolEnd::TimedOut;
            killRunningTool(proc);
            result.output = proc.readAllStandardOutput();
            return result;
        }
    }

    result.output = proc.readAllStandardOutput();
    if (proc.error() == QProcess::FailedToStart) {
        result.end = PlatformToolEnd::NotStarted;
    } else if (proc.exitStatus() != QProcess::NormalExit) {
        result.end = PlatformToolEnd::Crashed;
    } else {
        result.exitCode = proc.exitCode();
        result.end = result.exitCode == 0 ? PlatformToolEnd::Exited : PlatformToolEnd::Failed;
    }
    return result;
}

const char *platformToolEndName(PlatformToolEnd end)
{
    switch (end) {
    case PlatformToolEnd::Exited:
        return "exited";
    case PlatformToolEnd::Failed:
        return "failed";
    case PlatformToolEnd::Crashed:
        return "crashed";
    case PlatformToolEnd::NotStarted:
        return "not started";
    case PlatformToolEnd::TimedOut:
        return "timed out";
    case PlatformToolEnd::Stopped:
        return "stopped";
    }
    return "unknown";
}

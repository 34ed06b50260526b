#ifndef POWERLOSSTASK_H
#define POWERLOSSTASK_H

// Power-loss watcher: runs the battery watch script and reports, once, that
// the printer has switched to its battery.

#include "kwqplatform.h"

#include <QByteArray>
#include <QPointer>
#include <QProcess>
#include <QThread>

#include <atomic>

class PowerLossTask : public QThread
{
    Q_OBJECT

public:
    explicit PowerLossTask(QObject *parent = nullptr);

    // Ask the task to stop; safe from any thread. Only the first call acts.
    void Close();

    // The watch script as the device names it, and the shell that runs it.
    static constexpr const char *SHELL_PATH = TOOL_SH;
    static constexpr const char *SCRIPT_PATH = POWER_WATCH_SCRIPT;
    // Longest unterminated script output kept while waiting for its line feed.
    static constexpr int MAX_PENDING_LINE = 4096;

signals:
    void triggerPowerLoss();
    void triggerProcessKill();
    void taskFinished();

public slots:
    void processLoop();
    void onReadData();
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessError(QProcess::ProcessError error);
    void onProcessDestroyed();
    void onTest();

private:
    // Report the power loss once and stop the script.
    void reportPowerLoss();

    std::atomic_bool forceStop{false};
    QPointer<QProcess> procs;
    QByteArray output;
    std::atomic_bool closeRequested{false};
};

#endif // POWERLOSSTASK_H

#ifndef SYSTEMCOMMANDTASK_H
#define SYSTEMCOMMANDTASK_H

// The touchscreen program's worker for system commands. Its one job is the
// storage measurement: on request it runs the disk-usage tool and reports
// the used and available KiB of the root device ("/dev/root").

#include "kwqplatform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class SystemCommandTask : public QThread
{
    Q_OBJECT

public:
    explicit SystemCommandTask(QObject *parent = nullptr);

    // Ask the task to stop; safe from any thread. Only the first call acts:
    // it ends the task's event loop and kills a command that is running.
    void Close();

    // Run `program` (a device path) with `args` to its end and collect its
    // standard output in outputStr, through the seam's bounded tool run
    // (polled every PLATFORM_TOOL_POLL_MS). When *forceToExit becomes true
    // meanwhile the command is killed and the result is false with
    // outputStr empty. A command that cannot start gives true with empty
    // output.
    bool runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                          const std::atomic_bool *forceToExit);

    // The disk-usage tool and its argument, and the device whose line counts.
    static constexpr const char *DF_TOOL = TOOL_DF;
    static constexpr const char *DF_ARGUMENT = "-k";
    static constexpr const char *ROOT_DEVICE = ROOT_FS_DEVICE;

signals:
    void taskFinished();
    // One measurement of the root device, in KiB.
    void calcStorageTask(qint64 used, qint64 available);

public slots:
    void processLoop();
    void onNewCalcStorageTask();

private:
    std::atomic_bool forceStop{false};
};

#endif // SYSTEMCOMMANDTASK_H

// KWQMonitor: the power-loss monitor. Runs for as long as the board has
// power; see mainprocesstask.h.

#include "monitor/mainprocesstask.h"
#include "monitor/modesignals.h"
#include "monitor/monitoroptions.h"
#include "auxframe.h"
#include "recordtypes.h"
#include "server/daemonglobals.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QtDebug>

int main(int argc, char *argv[])
{
    // Parsed before the application object exists, so a version request ends without building
    // anything.
    const MonitorOptions options = parseMonitorOptions(auxArguments(argc, argv));
    if (options.version) {
        qDebug().noquote() << MONITOR_PROGRAM.version;
        return 0;
    }
    isFactoryMode = options.factory;
    qDebug().noquote() << "[KWQMonitor] start KWQMonitor instance";

    // Comes before the instance test, so that this process is ready to receive a mode as soon as a
    // later start can find it.
    ModeSignals::install();
    QList<qint64> others;
    if (!testOnlyOneInstance(QString::fromLatin1(MONITOR_PROGRAM.name), MONITOR_PROGRAM.tag, &others)) {
        qDebug() << "[KWQMonitor]" << "only one KWQMonitor instance can running";
        // The running monitor follows this start's setting.
        ModeSignals::handOver(others, options.enableBatteryMonitor ? ModeSignals::WATCH : ModeSignals::NO_WATCH);
        return 0;
    }

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication app(argc, argv);
    // applicationDirPath() needs the application object, so this cannot move above it.
    setDaemonApplicationPath(QCoreApplication::applicationDirPath());
    registerRecordTypes();
    // The worker reads the statistics at the start of its loop, so the file names must be set
    // before it runs.
    setTimeStatFileNames();

    return runAuxWorker(app, new MainProcessTask(options.enableBatteryMonitor, nullptr));
}

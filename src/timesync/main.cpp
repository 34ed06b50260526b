// KWQTimeSync: the clock correction, one request per run; see
// mainprocesstask.h.

#include "auxframe.h"
#include "recordtypes.h"
#include "server/daemonglobals.h"
#include "timesync/mainprocesstask.h"
#include "timesync/timesyncoptions.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QtDebug>

int main(int argc, char *argv[])
{
    // Parsed before the application object exists, so a version request or a second instance ends
    // without creating one.
    const TimeSyncOptions options = parseTimeSyncOptions(auxArguments(argc, argv));
    if (options.version) {
        qDebug().noquote() << TIMESYNC_PROGRAM.version;
        return 0;
    }
    if (!testOnlyOneInstance(QString::fromLatin1(TIMESYNC_PROGRAM.name), TIMESYNC_PROGRAM.tag))
        return 0;

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication app(argc, argv);
    // Comes after app is built, since applicationDirPath relies on the application object.
    setDaemonApplicationPath(QCoreApplication::applicationDirPath());
    registerRecordTypes();
    readHardwareAddresses();

    // No parent is given because a QObject cannot be moved to another thread while it has one, and
    // the task works on the frame's worker thread.
    auto *task = new MainProcessTask(options.id, options.printer, options.ver, options.firmVer, options.serial,
                                     options.lang, options.sleepSeconds, nullptr);
    return runAuxWorker(app, task);
}

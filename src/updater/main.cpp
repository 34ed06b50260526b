// KWQUpdater: the update checker, one request per run; see
// mainprocesstask.h.

#include "auxframe.h"
#include "recordtypes.h"
#include "server/daemonglobals.h"
#include "updater/mainprocesstask.h"
#include "updater/updateroptions.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QtDebug>

int main(int argc, char *argv[])
{
    const UpdaterOptions options = parseUpdaterOptions(auxArguments(argc, argv));
    // Answered before the single-instance test, so the version can be asked for while another run
    // is active.
    if (options.version) {
        qDebug().noquote() << UPDATER_PROGRAM.version;
        return 0;
    }
    isFactoryMode = options.factory;
    if (!testOnlyOneInstance(QString::fromLatin1(UPDATER_PROGRAM.name), UPDATER_PROGRAM.tag))
        return 0;

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication app(argc, argv);
    // The directory is known to Qt once the application object exists, so this has to follow it.
    setDaemonApplicationPath(QCoreApplication::applicationDirPath());
    registerRecordTypes();
    // Must precede the task's request, which puts both hardware addresses into its URL.
    readHardwareAddresses();
    setTimeStatFileNames();

    // The task reads its versions, usage figures and identity from these options, so they are
    // complete before the worker starts.
    auto *task = new MainProcessTask(options.id, options.printer, options.ver, options.firmVer, options.serial,
                                     options.lang, options.sleepSeconds, options.totalUsed1, options.totalUsed2,
                                     options.totalPrintUsed1, options.totalPrintUsed2, options.count, nullptr);
    return runAuxWorker(app, task);
}

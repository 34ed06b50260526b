#ifndef KWQ_MAINWINDOWINSPECTOR_H
#define KWQ_MAINWINDOWINSPECTOR_H

// What the tests may read and call of the main window, and the test window:
// a real MainWindow on the offscreen platform whose tasks are ended and
// deleted when it goes.

#include "mainwindow.h"
#include "network/localservertask.h"
#include "paintwidget.h"
#include "print/serialmanagertask.h"
#include "tasks/batteryvoltask.h"
#include "tasks/powerlosstask.h"
#include "tasks/printlogprocesstask.h"
#include "tasks/systemcommandtask.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QThread>

#include <memory>

struct MainWindowInspector
{
    explicit MainWindowInspector(MainWindow &window) : w(window) {}
    MainWindow &w;

    PaintWidget &screen() { return *w.mainWidget; }
    SerialManagerTask *link() { return w.serialTask.data(); }
    PrintFileLoadTask *loader() { return w.loadTask.data(); }
    PrintLogProcessTask *printLog() { return w.printLogTask.data(); }
    PowerLossTask *powerWatcher() { return w.powerTask.data(); }
    LocalServerTask *localServer() { return w.localTask.data(); }
    NetworkStatusCheckTask *checker() { return w.networkCheckTask.data(); }
    DiscoveryPrinterTask *discovery() { return w.discoveryTask.data(); }
    SystemCommandTask *system() { return w.systemTask.data(); }
    BatteryVolTask *battery() { return w.batteryTask.data(); }
    const std::vector<qint64> &networkJobs() const { return w.networkTaskIDList; }
    QList<QThread *> taskThreads() const
    {
        QList<QThread *> out;
        for (const QPointer<QThread> &t : w.taskThreads)
            if (t)
                out << t.data();
        return out;
    }
    double counter(int which, int extruder) const
    {
        const double *arrays[] = {w.backupTotalFilamentUsedInMM, w.backupTotalPrintFilamentUsedInMM,
                                  w.backupTotalFilamentUsedInMG, w.backupTotalPrintFilamentUsedInMG};
        return arrays[which][extruder];
    }
    bool updateAvailable() const { return w.isNewUpdateAvailable; }
    bool updateTimerActive() const { return w.updateTimer.isActive(); }
    bool timeSyncDue() const { return w.firstTimeSync; }
    QString &firmwareVersion() { return w.firmwareVersionString; }
};

namespace kwqapp {

// Pick a loopback port free now for the window's local message service
// (other engineers' test runs share this machine) and hand it to the seam.
inline quint16 chooseLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = probe.serverPort();
    qputenv("KWQ_LOCAL_PORT", QByteArray::number(port));
    return port;
}

// A main window for one test, of the program's build unless one is given:
// built with the shared objects the entry makes, its local message service
// on a port of the test's choosing, closed and emptied of pending deletions
// when it goes.
class TestWindow
{
public:
    // The screen of `build`; the test makes that build's resource set
    // current first (kwqscreen::useBuild).
    explicit TestWindow(UiBuild build = KWQ_MAINWINDOW_BUILD)
        : localPort(chooseLocalPort()), file(std::make_unique<GCodeFile>()),
          log(std::make_unique<SerialLog>(1000)),
          window(std::make_unique<MainWindow>(file.get(), log.get(), nullptr, build))
    {
        log->init();
    }
    ~TestWindow() { end(); }
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    void end()
    {
        if (!window)
            return;
        window->close();
        window->endTasks();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainWindowInspector in() { return MainWindowInspector(*window); }
    PaintWidget &screen() { return *window->screen(); }

    quint16 localPort = 0;
    std::unique_ptr<GCodeFile> file;
    std::unique_ptr<SerialLog> log;
    std::unique_ptr<MainWindow> window;
};

} // namespace kwqapp

#endif // KWQ_MAINWINDOWINSPECTOR_H

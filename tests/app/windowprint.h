#ifndef KWQ_WINDOWPRINT_H
#define KWQ_WINDOWPRINT_H

// What the main window tests with a print on the simulated board share: a
// fresh application directory with the settings each window starts with,
// and a print request as the screen's Print tab makes it.

#include "linkharness.h"
#include "mainwindowinspector.h"
#include "screenfixture.h"
#include "homeinspector.h"

#include "global.h"
#include "kwqplatform.h"
#include "print/printlogtypes.h"
#include "utility/config.h"

#include <QDir>
#include <QFileInfo>


struct WindowPrintTag {
    // What the Print tab does before it asks for a print. Set by hand, not
    // tapped: the tests name the task, and a second start made through the
    // screen would be refused there, never reaching the window's guards.
    static void chooseFile(PaintWidget &s, const QString &path, const QString &hash)
    {
        HomeInspector home(s);
        home.printFileInfo() = QFileInfo(path);
        home.isFileLoading() = true;
        home.currentTaskHash() = hash;
    }
};

namespace kwqapp {

// The print file the requests name, a device path.
inline const QString PRINT_PATH = QStringLiteral("/home/root/test-print.gcode");

// The application directory and the settings each window starts with: no
// records, an empty print history on disk and in the process-wide stores,
// the configuration's defaults for the build, no well-known discovery ports
// and the board's port found again.
inline void freshApplication(bool portrait = false)
{
    QDir(applicationFolder(APP_CONFIG_DIR)).removeRecursively();
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    QDir().mkpath(applicationFolder(APP_STAT_DIR) + QStringLiteral("/print"));
    linktest::removeRecords();
    QDir(applicationFolder("logs")).removeRecursively();
    printLogServer->clear();
    printSummaryServer->clearLocked();
    Config::setPortraitBuild(portrait);
    globalCfg.reset(false);
    globalCfg.isEnableDashboard = true;
    useMonitorTask = false;
    setApplicationPath(applicationPath);
    // Other test runs share this machine: no well-known discovery ports.
    udpServerPort = 0;
    udpSendPort = 0;
    qunsetenv("KWQ_SERIAL_PORTS");
}

// Choose the print file on the screen and ask for its print.
inline void chooseFile(PaintWidget &s, const QString &path, const QString &hash)
{
    WindowPrintTag::chooseFile(s, path, hash);
}

inline void requestPrint(TestWindow &w, const QString &hash = QStringLiteral("task-hash"))
{
    chooseFile(w.screen(), kwqtest::path(PRINT_PATH), hash);
    emit w.screen().printStart(hash, kwqtest::path(PRINT_PATH), true, 1000, 1700000000, 0);
}

} // namespace kwqapp

#endif // KWQ_WINDOWPRINT_H

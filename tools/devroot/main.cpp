// devroot: make a device root for running the system on this machine. It
// creates, under the given folder, every folder of the platform seam's
// catalogue and the application directory's configuration folder, so that
// the programs can run with KWQ_SYSROOT set to that folder. With
// --list-tools it prints the catalogue's system tools (device paths), one a
// line, so that test harnesses outside C++ install the same stand-ins.

#include "global.h"
#include "kwqplatform.h"

#include <QByteArray>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc == 2 && QByteArray(argv[1]) == "--list-tools") {
        for (const QString &tool : platformSystemTools())
            std::printf("%s\n", qPrintable(tool));
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <root folder> | --list-tools\n", argv[0]);
        return 2;
    }
    setDeviceRoot(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QStringList folders;
    for (const QString &folder : platformRootFolders())
        folders << devicePath(folder);
    folders << applicationFolder(APP_CONFIG_DIR);
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "%s: cannot create %s\n", argv[0], qPrintable(folder));
            return 1;
        }
    }
    return 0;
}

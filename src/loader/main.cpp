// KWQLoader: the package loader, run at boot before the user interface. It
// has no application object; main does all the work and always exits 0.
//
//   KWQLoader            look for an update package and unpack the newest
//   KWQLoader -version   print the loader's own version

#include "global.h"
#include "packageloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "-version") == 0) {
        std::printf("%s\n", kwqloader::loaderVersion().toLatin1().constData());
        return 0;
    }
    // The application directory is the loader's own, named by the path it
    // was started with.
    const QString self = argc > 0 ? QFile::decodeName(argv[0]) : QString();
    setApplicationPath(QDir::cleanPath(QFileInfo(self).absolutePath()));
    kwqloader::runLoader();
    return 0;
}

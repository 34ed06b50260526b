// KWQLoader: the package loader, run at boot before the user interface. It
// has no application object; main does all the work and always exits 0.
//
//   KWQLoader            look for an update package and unpack the newest
//   KWQLoader -version   print the loader's own version

#include "global.h"
#include "kwqplatform.h"
#include "packageloader.h"
#include "recordtypes.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "-version") == 0) {
        std::printf("%s\n", kwqloader::loaderVersion().toLatin1().constData());
        return 0;
    }
    // The installed system's fixed directory, whatever path (a link, PATH,
    // a copy elsewhere) started the loader: it is the user interface there
    // whose version decides which package is newer.
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    registerRecordTypes();
    kwqloader::runLoader();
    return 0;
}

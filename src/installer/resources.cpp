// Registers the installer's own resources (the watcher script), which a
// static library would otherwise leave out of the program.

#include <QtGlobal>

#include <mutex>

void initInstallerResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(installer); });
}

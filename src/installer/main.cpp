// KWQUI_installer: installs the data payload the package loader left, with
// a progress screen; see installer.h.

#include "installer.h"

int main(int argc, char *argv[])
{
    return kwqinstaller::installerMain(argc, argv);
}

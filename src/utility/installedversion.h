#ifndef KWQ_INSTALLEDVERSION_H
#define KWQ_INSTALLEDVERSION_H

// The version of the installed user interface, as the package loader and
// the installer ask for it: the user interface's "-version" writes its
// version text (four decimal numbers joined by ".") into the
// installed-version file of its application directory.

#include <QString>

struct InstalledVersion
{
    // The four numbers in the order they stand in the text; all 0 when the
    // file was missing, empty or not four parts (a part that is no number
    // reads as 0).
    int parts[4] = {0, 0, 0, 0};
    bool read = false;
};

// Remove the installed-version file of applicationPath, run the installed
// user interface (PROGRAM_KWQUI) with "-version" and the platform arguments
// and wait for it, read the file and remove it again, so that it exists
// only while the caller asks.
InstalledVersion askInstalledVersion();

// Read the version text of an installed-version file (up to its first NUL
// byte, trimmed).
InstalledVersion readInstalledVersionFile(const QString &path);

#endif // KWQ_INSTALLEDVERSION_H

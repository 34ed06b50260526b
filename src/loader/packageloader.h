#ifndef KWQ_PACKAGELOADER_H
#define KWQ_PACKAGELOADER_H

// The package loader: at boot, before the user interface, it looks for
// update packages ("*.kelvopack") on the SD card and on USB sticks, keeps
// those newer than the installed user interface, and unpacks the newest one
// that is whole into the installer program and its data payload, which the
// installer then consumes.
//
// Update package, little-endian:
//   0   21  tag "KELVO - KWQ - PACKAGE"
//   21  16  kind identifier PACKAGE_GUID
//   37  16  major, minor, build, revision (signed 32-bit each)
//   53  8   N, installer length (signed 64-bit, at least 1)
//   61  N   the installer program
//   61+N 8  M, payload length (signed 64-bit, 0 or more)
//   69+N M  the installer data payload
// and nothing after it: the package is exactly N + M + 69 bytes.
//
// A package that fails any check writes nothing: its lengths are checked
// against its size before an output is opened, and the outputs are written
// under temporary names that are renamed into place only when both are
// whole.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace kwqloader {

// One candidate package.
struct VersionInfo
{
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;
    QString filename; // host path of the package

    // "major.minor.build.revision".
    QString toString() const;
};

// The installed user interface's version (0.0.0.0 until read).
extern int currentMajor;
extern int currentMinor;
extern int currentBuild;
extern int currentRevision;

// True when a is older than b (major, then minor, build, revision).
bool compareVersion(const VersionInfo &a, const VersionInfo &b);

// Check a package's head and version against the installed version; on
// true its four numbers are in info (its file name is left alone).
bool checkPackFile(QString filename, VersionInfo &info);
// Check the package again, lengths included, and write its installer and
// payload to the output paths; true only when both are complete.
bool extractPackFile(QString filename);

// Host paths of the two outputs and their temporary names.
QString targetInstallerPath();
QString targetDataPath();
QString temporaryPath(const QString &target);

// The whole run: an installation cut short finished, the installed
// version, the search, the unpacking. The application directory is
// applicationPath, which the program sets to the installed system's.
void runLoader();

// The loader's own version, "0.1.4.2820".
QString loaderVersion();

} // namespace kwqloader

#endif // KWQ_PACKAGELOADER_H

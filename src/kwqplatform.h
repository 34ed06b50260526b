#ifndef KWQPLATFORM_H
#define KWQPLATFORM_H

// The platform seam: the one place that knows the device's paths, tools,
// serial ports, clock and Qt platform plugin. Everything else names device
// paths as the device sees them ("/sys/...", "/opt/Kelvo3D", "/bin/./sync")
// and passes them through devicePath(), which prefixes the root taken from
// the environment variable KWQ_SYSROOT (empty on the device).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Qt platform plugin name handed to started programs ("eglfs" unless the
// environment variable KWQ_PLATFORM says otherwise).
extern QString platformStr;

// Default application directory, as the device names it.
constexpr const char *DEFAULT_APPLICATION_PATH = "/opt/Kelvo3D";

// The back-light control file, as the device names it.
constexpr const char *BACKLIGHT_FILE = "/sys/class/backlight/backlight.36/brightness";

// Return the root prefixed to every device path (empty on the device).
QString deviceRoot();
// Replace the root; tests call this after creating their temporary root.
void setDeviceRoot(const QString &root);
// Map an absolute device path to the path on this machine. Relative paths
// and paths already under the root are returned unchanged.
QString devicePath(const QString &path);
// Map a path on this machine back to the device's own spelling.
QString deviceDisplayPath(const QString &hostPath);

// Serial ports that may hold the motion board, as full paths. When the
// environment variable KWQ_SERIAL_PORTS is set (a ':'-separated list, for
// example a pseudo-terminal), those are used in place of the system list.
QStringList platformSerialPorts();

// The wall clock, replaceable by tests.
QDateTime platformNow();
void setPlatformClock(std::function<QDateTime()> clock);

// Start a program of the system with " -platform " and platformStr between
// its path and its own arguments, and wait for it. The parameter text is
// split by QProcess::splitCommand's rules (double quotes group); no shell
// runs. A parameter text ending in "&" starts the program detached and
// returns 0 at once. Returns a status in the form of the C library's
// system(): exit code << 8; -1 when proc is empty, 127 << 8 when the
// program could not be started, -1 when it crashed.
int RunPlatformProcess(const QString &proc, const QString &param);
// The same with an explicit argument list, for callers that pass outside
// values.
int RunPlatformProcessArgs(const QString &proc, const QStringList &args);
// Start the program detached with the platform arguments; true when it
// started. The parameter text is split as above; a trailing "&" is passed
// on as an argument.
bool RunPlatformProcessNonBlocked(const QString &proc, const QString &param);
bool RunPlatformProcessNonBlockedArgs(const QString &proc, const QStringList &args);
// The argument list both start functions build (exposed for tests).
QStringList PlatformProcessArguments(const QStringList &args);

// Flush all file systems to disk with "/bin/./sync"; returns its status.
int SetGlobalFileSync();
// Set the back-light to level 0 (darkest) to 6 (brightest) by writing
// 6 - level to the back-light file. Returns 0 when written, -1 when the
// file does not exist or cannot be written.
int SetScreenBrightness(int level);

#endif // KWQPLATFORM_H

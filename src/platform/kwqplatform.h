#ifndef KWQPLATFORM_H
#define KWQPLATFORM_H

// The platform seam: the one place that knows the device's paths, tools,
// serial ports, clock, hardware calls and Qt platform plugin.
//
// Two kinds of path meet here. A device path is a path as the device names
// it ("/sys/...", "/opt/Kelvo3D", "/bin/./sync"); every one the tree uses is
// a constant of the catalogue below. A host path is the path to open on
// this machine: devicePath() turns a device path into one by prefixing the
// root taken from the environment variable KWQ_SYSROOT (empty on the
// device, where both kinds are the same). Each function below says which
// kind it takes; a path is mapped once, by whoever turns it into a host path.
//
// Files: kwqplatform.cpp (paths, catalogue lists, serial ports, clock),
// kwqplatform-process.cpp (the process runner), kwqplatform-tool.cpp (the
// bounded tool run), kwqplatform-hardware.cpp (back-light and the hardware
// hooks).

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QProcess;

// ---- Catalogue: device files, storage roots and system tools ----
// Device paths. Code elsewhere names these constants, never the text, and
// maps them with devicePath() (or hands them to a function here that does).

// Back-light, board fuses, battery converter (chip select on GPIO 105, the
// converter on SPI), network tables and the camera device list.
constexpr const char *BACKLIGHT_FILE = "/sys/class/backlight/backlight.36/brightness";
constexpr const char *FUSE_CFG0_FILE = "/sys/fsl_otp/HW_OCOTP_CFG0";
constexpr const char *FUSE_CFG1_FILE = "/sys/fsl_otp/HW_OCOTP_CFG1";
constexpr const char *BATTERY_CS_DIRECTION_FILE = "/sys/class/gpio/gpio105/direction";
constexpr const char *BATTERY_CS_VALUE_FILE = "/sys/class/gpio/gpio105/value";
constexpr const char *BATTERY_SPI_DEVICE = "/dev/spidev32766.0";
constexpr const char *ROUTE_TABLE_FILE = "/proc/net/route";
constexpr const char *RESOLVER_FILE = "/etc/resolv.conf";
constexpr const char *LOCALTIME_FILE = "/etc/localtime";
constexpr const char *VIDEO4LINUX_DIR = "/sys/class/video4linux";
// The device folder, with its separator: device files are DEVICE_DIR + name.
constexpr const char *DEVICE_DIR = "/dev/";
constexpr const char *DEFAULT_CAMERA_DEVICE = "/dev/video0";
// Every video device's path begins with this; the camera device a
// configuration names must be one of them.
constexpr const char *VIDEO_DEVICE_PREFIX = "/dev/video";
// The root file system's device, as the disk-usage tool names it.
constexpr const char *ROOT_FS_DEVICE = "/dev/root";
// Network configuration files, the supplicant's run-time folder and the
// process table (a process's entry is PROC_DIR + pid).
constexpr const char *NETWORK_INTERFACES_FILE = "/etc/network/interfaces";
constexpr const char *WPA_SUPPLICANT_CONF_FILE = "/etc/wpa_supplicant.conf";
constexpr const char *WPA_SUPPLICANT_RUN_DIR = "/var/run/wpa_supplicant";
constexpr const char *PROC_DIR = "/proc/";
// The battery watch script that the installer puts on the device.
constexpr const char *POWER_WATCH_SCRIPT = "/opt/3d_print/batty/batty_test.sh";
// The boot script the installer adjusts.
constexpr const char *RC_LOCAL_FILE = "/etc/rc.local";
// The installer program and its data payload, as the package loader leaves
// them for the installer.
constexpr const char *INSTALLER_PROGRAM_FILE = "/opt/KWQUI_installer";
constexpr const char *INSTALLER_DATA_FILE = "/opt/KWQUI_installer_data";

// Storage roots: the application directory, internal storage ("Local"),
// the SD card, and the media folder under which USB sticks are mounted in
// folders whose names begin with "sd".
constexpr const char *DEFAULT_APPLICATION_PATH = "/opt/Kelvo3D";
constexpr const char *LOCAL_STORAGE_ROOT = "/home/root";
constexpr const char *SD_CARD_ROOT = "/media/mmcblk2p1";
constexpr const char *MEDIA_ROOT = "/media/";
constexpr const char *USB_MEDIA_PREFIX = "/media/sd";

// Programs of the system that the user interface starts, by the fixed
// device paths of the installed system (not derived from the directory the
// running program lies in).
constexpr const char *PROGRAM_KWQUI = "/opt/Kelvo3D/./KWQUI";
constexpr const char *PROGRAM_KWQUI_PORTRAIT = "/opt/Kelvo3D/./KWQUI_portrait";
constexpr const char *PROGRAM_MONITOR = "/opt/Kelvo3D/./KWQMonitor";
constexpr const char *PROGRAM_RESTORE = "/opt/Kelvo3D/./KWQRestore";
constexpr const char *PROGRAM_SERVER = "/opt/Kelvo3D/./KWQServer";
constexpr const char *PROGRAM_FILE_DAEMON = "/opt/Kelvo3D/./KWQFileDaemon";
constexpr const char *PROGRAM_UPDATER = "/opt/Kelvo3D/./KWQUpdater";
constexpr const char *PROGRAM_TIME_SYNC = "/opt/Kelvo3D/./KWQTimeSync";
// The camera server, a program beside the system's own (not built here).
constexpr const char *PROGRAM_CAMERA_SERVER = "/opt/Kelvo3D/./KWQCameraServer";
// The account file whose root line tells whether root has a password.
constexpr const char *SHADOW_FILE = "/etc/shadow";

// System tools, run by absolute path.
constexpr const char *TOOL_SYNC = "/bin/./sync";
constexpr const char *TOOL_ECHO = "/bin/./echo";
constexpr const char *TOOL_SH = "/bin/./sh";
constexpr const char *TOOL_RM = "/bin/./rm";
constexpr const char *TOOL_CHMOD = "/bin/./chmod";
constexpr const char *TOOL_KILL = "/bin/./kill";
constexpr const char *TOOL_DF = "/bin/./df";
constexpr const char *TOOL_DATE = "/bin/./date";
constexpr const char *TOOL_PING = "/bin/./ping";
constexpr const char *TOOL_PIDOF = "/bin/./pidof";
constexpr const char *TOOL_REBOOT = "/sbin/./reboot";
constexpr const char *TOOL_POWEROFF = "/sbin/./poweroff";
constexpr const char *TOOL_IFCONFIG = "/sbin/./ifconfig";
constexpr const char *TOOL_ROUTE = "/sbin/./route";
constexpr const char *TOOL_UDHCPC = "/sbin/./udhcpc";
constexpr const char *TOOL_IP = "/sbin/./ip";
constexpr const char *TOOL_HWCLOCK = "/sbin/./hwclock";
constexpr const char *TOOL_IWLIST = "/sbin/./iwlist";
constexpr const char *TOOL_IWCONFIG = "/sbin/./iwconfig";
constexpr const char *TOOL_WPA_SUPPLICANT = "/usr/sbin/./wpa_supplicant";
constexpr const char *TOOL_WPA_PASSPHRASE = "/usr/bin/./wpa_passphrase";
constexpr const char *TOOL_CHPASSWD = "/usr/sbin/./chpasswd";
constexpr const char *TOOL_PASSWD = "/usr/bin/./passwd";
constexpr const char *TOOL_KILLALL = "/usr/bin/./killall";
constexpr const char *TOOL_WGET = "/usr/bin/./wget";

// Every system tool above (device paths). The test root gives each one a
// recording stand-in, so that no test can reach a real tool.
QStringList platformSystemTools();
// The folders a device root holds before any program runs (device paths):
// the storage roots, the application directory and the system's own
// folders. The test root and the run command make them.
QStringList platformRootFolders();

// Network endpoints: the screen's local message service on the loopback
// interface, which the daemons reach, and the two network daemons' ports,
// on which desktop clients reach the printer.
constexpr const char *LOCAL_MESSAGE_HOST = "127.0.0.1";
constexpr quint16 LOCAL_MESSAGE_PORT = 21486;
constexpr quint16 REMOTE_MESSAGE_PORT = 31625;
constexpr quint16 REMOTE_UPLOAD_PORT = 31626;
// LAN discovery: the UDP port requests arrive on and the one announcements
// go to.
constexpr quint16 DISCOVERY_REQUEST_PORT = 30043;
constexpr quint16 DISCOVERY_ANNOUNCE_PORT = 20043;

// ---- Paths ----

// Qt platform plugin name handed to started programs ("eglfs" unless the
// environment variable KWQ_PLATFORM says otherwise).
extern QString platformStr;

// Return the root prefixed to every device path (empty on the device).
QString deviceRoot();
// Replace the root; tests call this after creating their temporary root.
void setDeviceRoot(const QString &root);
// Map an absolute device path to its host path. Relative paths are
// returned unchanged. A path already under the root is a host path handed
// where a device path is due: it is returned unchanged, and the call is
// reported: a warning that begins with DEVICE_PATH_MISUSE_TAG, and the
// misuse hook below (on the device, where the root is empty, it cannot
// happen).
QString devicePath(const QString &path);
constexpr const char *DEVICE_PATH_MISUSE_TAG = "[Platform] a host path was given as a device path:";
// Called with the path on every such call, from the caller's thread. The
// test root installs one that fails the test program; empty removes it.
using PlatformPathMisuse = std::function<void(const QString &hostPath)>;
void setPlatformPathMisuseHook(PlatformPathMisuse hook);
// Map a host path back to the device's own spelling.
QString deviceDisplayPath(const QString &hostPath);

// ---- Network endpoints ----

enum class PlatformPort { LocalMessage, RemoteMessage, RemoteUpload, DiscoveryRequest, DiscoveryAnnounce };
// The port of an endpoint of the catalogue. The environment variables
// KWQ_LOCAL_PORT, KWQ_REMOTE_PORT, KWQ_UPLOAD_PORT, KWQ_DISCOVERY_PORT and
// KWQ_ANNOUNCE_PORT replace them (tests pick free ports); a value that is
// not a port from 1 to 65535 is ignored.
quint16 platformPort(PlatformPort port);
// The address the network daemons listen on: empty for every address (IPv4
// and IPv6), or the address in KWQ_LISTEN_ADDRESS (tests use 127.0.0.1).
QString platformListenAddress();

// ---- Periods that tests shorten ----

// `standardMs`, or the number of milliseconds in the environment variable
// `variable` when that is from 1 to below `standardMs`: tests run the
// programs with short periods; nothing can lengthen one. The variables: KWQ_MONITOR_ACCOUNTING_MS,
// KWQ_MONITOR_POWEROFF_MS, KWQ_MONITOR_UNREACHED_POWEROFF_MS (the power-loss monitor),
// KWQ_DAEMON_SILENCE_MS, KWQ_DAEMON_CHECK_MS, KWQ_DAEMON_RECONNECT_MS,
// KWQ_DAEMON_REFUSAL_FLUSH_MS (both network daemons), KWQ_SERVER_STATUS_CACHE_MS (the remote message
// server's status cache), KWQ_UPLOAD_REPORT_MS (the upload daemon's reports), the touchscreen's
// KWQ_SCREEN_SPLASH_TICK_MS (a step of the start-up splash) and KWQ_LINK_IDLE_PROBE_MS (the
// printer link's temperature probe when it has nothing to write).
int platformPeriodMs(const char *variable, int standardMs);

// Serial ports that may hold the motion board, as host paths. When the
// environment variable KWQ_SERIAL_PORTS is set (a ':'-separated list, for
// example a pseudo-terminal), those are used in place of the system list.
QStringList platformSerialPorts();

// ---- Clock and hardware hooks ----
// Each hook is one function type and one setter: tests replace the real
// call, and an empty function restores it. The real calls live behind the
// seam (kwqplatform-hardware.cpp).

// The wall clock, replaceable by tests.
QDateTime platformNow();
void setPlatformClock(std::function<QDateTime()> clock);
// Milliseconds on a monotonic clock (never set back), replaceable by tests.
qint64 platformElapsedMs();
// The same clock in microseconds, for models finer than a millisecond (the
// simulated board's wire); a replaced clock's milliseconds times 1000.
qint64 platformElapsedUs();
void setPlatformElapsedClock(std::function<qint64()> clock); // empty restores the real clock

// A set-up request to an open SPI device: write or read back its mode,
// word size or clock (ioctl(2) with an SPI_IOC_WR_* or SPI_IOC_RD_*
// request); returns what ioctl returns. Replaceable by tests.
using PlatformSpiRequest = std::function<int(int fd, unsigned long request, void *arg)>;
int platformSpiRequest(int fd, unsigned long request, void *arg);
void setPlatformSpiRequest(PlatformSpiRequest hook);

// Full-duplex SPI transfer on an open SPI device: sends `out` at `speedHz`
// in words of `bitsPerWord` bits, with no delay and no chip-select change,
// and receives as many bytes into *in. False when the transfer fails.
// Replaceable by tests.
using PlatformSpiTransfer
    = std::function<bool(int fd, const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord)>;
bool platformSpiTransfer(int fd, const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord);
void setPlatformSpiTransfer(PlatformSpiTransfer hook);

// The address of a network interface that an interface query asks for, and
// how the query ended.
enum class InterfaceAddress { Ip, Netmask, Hardware };
enum class InterfaceQuery { Ok, NoSocket, Failed };
// Ask the kernel for one address of a network interface ("eth0", at most
// 15 characters are used) with an interface request (SIOCGIFADDR,
// SIOCGIFNETMASK or SIOCGIFHWADDR) on a fresh IPv4 datagram socket;
// *address receives its bytes, 4 for an IPv4 address or netmask (network
// order), 6 for a hardware address. NoSocket when no socket could be opened,
// Failed when the request failed. Replaceable by tests.
using PlatformInterfaceQuery
    = std::function<InterfaceQuery(const QByteArray &interfaceName, InterfaceAddress which, QByteArray *address)>;
InterfaceQuery platformInterfaceQuery(const QByteArray &interfaceName, InterfaceAddress which, QByteArray *address);
void setPlatformInterfaceQuery(PlatformInterfaceQuery hook);

// Write bytes straight to an open terminal (the serial link's port) without
// blocking; returns how many were taken (0 when the terminal takes none
// now) or -1 on an error. Interrupted calls are repeated. Replaceable by
// tests.
using PlatformTerminalWrite = std::function<qint64(int fd, const char *data, qint64 size)>;
qint64 platformTerminalWrite(int fd, const char *data, qint64 size);
void setPlatformTerminalWrite(PlatformTerminalWrite hook);

// A point where a power cut may fall: the installer and the factory restore
// name each step that changes the disk as they pass it ("renamed
// /opt/Kelvo3D/KWQUI", "restore step 5"). It does nothing on the device;
// kill tests stop the process at a chosen point, so that a cut at every
// step is a table that never depends on timing.
using PlatformCutPoint = std::function<void(const QString &point)>;
void platformCutPoint(const QString &point);
void setPlatformCutPoint(PlatformCutPoint hook);

// ---- Running programs ----
// The one rule for every program the system runs: the program is named by
// its device path (a tool of the catalogue, or a program of the application
// directory such as "/opt/Kelvo3D/./KWQServer"), and the runner below maps
// it through devicePath() once, as it starts it. Arguments are a list
// handed to the program as they are; no shell runs, so shell syntax in an
// argument is plain text. A path among the arguments is passed unmapped:
// the caller maps it if the program needs a host path. Nothing else in the
// tree starts a process.

// Start `program` with `args` on an unstarted process object and return at
// once, for callers that talk to the program or wait for its signals.
void platformStartProcess(QProcess &process, const QString &program, const QStringList &args,
                          QIODevice::OpenMode mode = QIODevice::ReadWrite);
// Run `program` with `args` to its end, its output going to ours and its
// standard input empty. Returns a status in the form of the C library's
// system(): exit code << 8; 127 << 8 when the program could not be started;
// -1 when it crashed or `program` is empty.
int platformRunProcess(const QString &program, const QStringList &args);
// Start `program` with `args` detached, in a session of its own, and return
// at once (it is reaped when it ends); true when it started. An empty
// `program` starts nothing and gives false. When pid is given it receives
// the started program's process id (0 when nothing started).
bool platformStartDetached(const QString &program, const QStringList &args, qint64 *pid = nullptr);
// The threads still reaping programs started detached: waiting for their
// program, or ending. A test program waits for none to be left before it
// exits, since the leak checker's look at every thread at exit cannot
// follow one that ends under it.
int platformDetachedReapers();

// Start a program of the system (device path) with " -platform " and
// platformStr between its path and its own arguments, and wait for it. The
// parameter text is split by QProcess::splitCommand's rules (double quotes
// group). A parameter text ending in "&" starts the program detached and
// returns 0 at once. Returns platformRunProcess's status; -1 when proc is
// empty, 127 << 8 when a detached start failed.
int RunPlatformProcess(const QString &proc, const QString &param);
// The same with an explicit argument list, for callers that pass outside
// values.
int RunPlatformProcessArgs(const QString &proc, const QStringList &args);
// Start the program (device path) detached with the platform arguments;
// true when it started. The parameter text is split as above; a trailing
// "&" is passed on as an argument.
bool RunPlatformProcessNonBlocked(const QString &proc, const QString &param);
bool RunPlatformProcessNonBlockedArgs(const QString &proc, const QStringList &args);
// The argument list both start functions build (exposed for tests).
QStringList PlatformProcessArguments(const QStringList &args);

// ---- Running a tool with a time limit ----
// For tools whose answer is read: the tool runs in a process group of its
// own and is polled every PLATFORM_TOOL_POLL_MS. When the stop flag is set
// or the time limit passes, the tool and every process of its group are
// killed, so no helper it started outlives it (a daemon that made its own
// session, such as a DHCP client after its lease, is left alone).

constexpr int PLATFORM_TOOL_POLL_MS = 100;

// How a bounded run ended. Only Exited is a success.
enum class PlatformToolEnd {
    Exited,     // ended by itself with exit code 0
    Failed,     // ended by itself with another exit code
    Crashed,    // ended by a signal it did not get from us
    NotStarted, // could not be started
    TimedOut,   // still running at its time limit: killed
    Stopped,    // the stop flag was set: killed, or never started
};

struct PlatformToolRun {
    QString program;          // device path, mapped once by the runner
    QStringList args;         // each one whole argument, passed unchanged
    int timeoutMs = 10000;    // time limit from the start
    bool mergeOutput = false; // standard error joins standard output
    QByteArray input;         // written to standard input, which is then closed
    QString outputFile;       // host path: standard output goes to this file
};

struct PlatformToolResult {
    PlatformToolEnd end = PlatformToolEnd::NotStarted;
    int exitCode = -1;
    QByteArray output;        // standard output (and error when merged)
    bool succeeded() const { return end == PlatformToolEnd::Exited; }
    bool stopped() const { return end == PlatformToolEnd::Stopped; }
};

// Run a tool to its end, its time limit or the stop flag (may be null).
// Standard input is closed after `input`, so a tool that reads it never
// waits for more.
PlatformToolResult platformRunTool(const PlatformToolRun &run, const std::atomic_bool *stop = nullptr);
// Name of an end, for traces.
const char *platformToolEndName(PlatformToolEnd end);

// Flush all file systems to disk with TOOL_SYNC; returns its status.
int SetGlobalFileSync();
// Set the back-light to level 0 (darkest) to 6 (brightest) by writing
// 6 - level to BACKLIGHT_FILE. Returns 0 when written, -1 when the file
// does not exist or cannot be written.
int SetScreenBrightness(int level);

#endif // KWQPLATFORM_H

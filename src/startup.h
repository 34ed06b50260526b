#ifndef STARTUP_H
#define STARTUP_H

// The touchscreen program's entry and its services: the single-instance
// guard, the log handler, the factory provisioning file and the device
// identifier, and the start-up sequence both user-interface programs run.
//
// Files: startup.cpp (the start-up sequence), startup-guard.cpp (guard and
// log handler), startup-provision.cpp (provisioning file, device
// identifier), application.cpp (the application object).

#include "types.h"
#include "ui/uibuild.h"

#include <QApplication>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// ---- the application object (application.cpp) ----

// The program's application object. When it goes, after the main window,
// it deletes the shared print file and serial log (printFileObj and
// logManager, global.h) before the Qt application itself ends.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;
};

// ---- the start-up sequence (startup.cpp) ----

// The two programs' names; each program fixes its build, and so its name,
// at compile time (KWQ_PORTRAIT_BUILD).
constexpr const char *KWQUI_NAME = "KWQUI";
constexpr const char *KWQUI_PORTRAIT_NAME = "KWQUI_portrait";
// The key of the services' settings file (SERVICE_SETTINGS_NAME, global.h)
// for the camera server's fallback password.
constexpr const char *CAMERA_PASSWORD_SETTING = "camera_default_password";

// Take the camera server's fallback password (cameraDefaultPassword) from
// the services' settings file; without a readable non-empty value the
// built-in default stays.
void loadCameraPasswordSetting();

// What the command line asked for.
struct StartOptions
{
    bool log = false;        // "-log"
    bool showInfo = false;   // "-showinfo"
    bool showNetwork = false; // "-shownetwork"
    bool version = false;    // "-version"
    bool force = false;      // "-force"
    bool cursor = false;     // "-cursor"
    bool fontGiven = false;  // a "-font" value was taken
    QString font;
    bool styleGiven = false; // a "-style" value was taken
    QString style;
};

// Read the arguments after the program name: options compare exactly; a
// pending "-font" (then "-style") takes the next argument that is no option,
// trimmed; anything else is ignored.
StartOptions parseStartOptions(const QStringList &arguments);

// The language a configured code selects (case-insensitive; an unknown
// code is English) and its translation resource (empty for English).
LanguageType languageForCode(const QString &code, QString *translation = nullptr);

// The whole start-up of the user interface of the given build, from the
// application object to the end of the event loop; the exit status.
int runUserInterface(int &argc, char **argv, UiBuild build);

// ---- single-instance guard and log handler (startup-guard.cpp) ----

// How long the guard waits for the process list tool.
constexpr int INSTANCE_QUERY_TIMEOUT_MS = 30000;

// Number of running processes of that program name with a process number
// above 10 (the calling process counts itself); 0 when the process list
// tool does not answer.
int testOnlyOneInstance(const QString &name);
// The log file's name, fixed when the process started:
// "Log-yyyyMMdd-hhmmss.log" in the working directory.
QString logFileName();
// Write one line per message to the log file, from any thread, whole and in
// order; a fatal message is written before the process aborts.
void customMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// ---- factory provisioning file and device identifier (startup-provision.cpp) ----

// The provisioning file's name on a USB stick or the SD card.
constexpr const char *PROVISIONING_FILE_NAME = "KWQUI-develop.cfg";

// Find the provisioning file on the USB sticks, then the SD card, merge it
// into object and apply it to the configuration; true when applied. path
// receives the file's path (a host path), object the content to write back,
// with the serial number advanced.
bool TestDeveloperMode(QJsonObject &object, QString &path);
// Merge one candidate file (a host path) into object; true when it was read
// and carried a version above the object's.
bool TestDeveloperCfg(const QString &path, QJsonObject &object);
// "<fuse id>-<Ethernet address>-<Wi-Fi address>", the addresses in lower case.
QString GetHardwareUID();

#endif // STARTUP_H

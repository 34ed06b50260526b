// The start-up sequence of the touchscreen program, in both builds: the
// options, the single-instance refusal, the configuration and the
// provisioning file, the hand-overs to the other build and to the factory
// restore, the log file, the power-loss monitor, the translation, the
// working folders, the shared objects, the hardware addresses, the root
// password, the back-light, the counter files, and the main window.

#include "startup.h"

#include "global.h"
#include "kwqplatform.h"
#include "mainwindow.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"
#include "recordtypes.h"
#include "types.h"
#include "ui/uifonts.h"
#include "utility/config.h"
#include "utility/rootpassword.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QTextCodec>
#include <QTranslator>

namespace {

// The back-light level range; a level outside it is applied as the brightest.
constexpr int BRIGHTNESS_MIN = 0;
constexpr int BRIGHTNESS_MAX = 6;

const QLatin1String OPT_LOG("-log");
const QLatin1String OPT_SHOWINFO("-showinfo");
const QLatin1String OPT_SHOWNETWORK("-shownetwork");
const QLatin1String OPT_FONT("-font");
const QLatin1String OPT_STYLE("-style");
const QLatin1String OPT_VERSION("-version");
const QLatin1String OPT_FORCE("-force");
const QLatin1String OPT_CURSOR("-cursor");

// Write the installed-version file: exactly the version text.
void writeInstalledVersion()
{
    QFile file(applicationFile(APP_ROOT_DIR, QLatin1String(INSTALLED_VERSION_NAME)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(KWQ_UI_VERSION);
        file.close();
    }
}

// Start a program of the system detached with an argument list.
bool startProgram(const char *program, const QStringList &args)
{
    return RunPlatformProcessNonBlockedArgs(QString::fromLatin1(program), args);
}

// The translation of a configured language, and the language it selects.
struct LanguageChoice
{
    const char *code;
    const char *resource; // null: no translation
    LanguageType language;
};

const LanguageChoice LANGUAGES[] = {
    {"cn", ":/translation/text_cn", LANG_SIMPLIFIEDCHINESE}, {"en", nullptr, LANG_ENGLISH},
    {"fr", ":/translation/text_fr", LANG_FRENCH},            {"ru", ":/translation/text_ru", LANG_RUSSIAN},
    {"jp", ":/translation/text_jp", LANG_JAPANESE},          {"es", ":/translation/text_es", LANG_SPANISH},
};

// Load the configured language's translation; true when loaded.
bool chooseLanguage(QTranslator &translator)
{
    QString resource;
    globalLanguage = languageForCode(globalCfg.language, &resource);
    return !resource.isEmpty() && translator.load(resource);
}

void makeFolder(const QString &parent, const QString &name)
{
    QDir dir(parent);
    if (!dir.exists(name))
        dir.mkdir(name);
}

void recordHardwareAddresses()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const bool broadcast = iface.flags() & QNetworkInterface::CanBroadcast;
        qDebug() << "[System]" << "interface:" << iface.name() << iface.hardwareAddress()
                 << (broadcast ? int(QNetworkInterface::CanBroadcast) : 0);
        if (!broadcast || (iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        const QString address = iface.hardwareAddress().remove(QLatin1Char(':'));
        if (iface.name() == QLatin1String("eth0"))
            ethernetHardwareAddress = address;
        else if (iface.name() == QLatin1String("mlan0"))
            wlanHardwareAddress = address;
    }
}

// Give root a fresh password when it has none, through chpasswd's standard
// input (never its command line, never the log); then set the back-light.
void setUpRootAndBacklight()
{
    QFile shadow(devicePath(QString::fromLatin1(SHADOW_FILE)));
    if (!shadow.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = shadow.readAll().split('\n');
    shadow.close();
    for (const QByteArray &line : lines) {
        if (!line.startsWith("root"))
            continue;
        if (!line.startsWith("root::")) {
            qDebug() << "[System]" << "ssh pass exist";
            break;
        }
        qDebug() << "[System]" << "ssh pass not exist";
        const QString password = Utility::GetSimpleRandomPassword();
        if (password.isEmpty()) {
            qDebug() << "[System]" << "pass invalid";
            break;
        }
        qDebug() << "[System]" << "ssh pass generated!";
        // Only a password chpasswd took is kept: a stored password root
        // does not have would lock its owner out.
        if (!setRootPassword(password)) {
            qDebug() << "[System]" << "ssh pass not set";
            break;
        }
        globalCfg.sshPassword = password;
        globalCfg.saveFile();
        break;
    }
    int level = globalCfg.screenBrightness;
    if (level < BRIGHTNESS_MIN || level > BRIGHTNESS_MAX)
        level = BRIGHTNESS_MAX;
    SetScreenBrightness(level);
    qDebug() << "[System]" << "set brightness" << level;
}

} // namespace

void loadCameraPasswordSetting()
{
    QFile file(applicationFile(APP_CONFIG_DIR, QLatin1String(SERVICE_SETTINGS_NAME)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QString password = document.object().value(QLatin1String(CAMERA_PASSWORD_SETTING)).toString();
    if (!password.isEmpty())
        cameraDefaultPassword = password;
}

LanguageType languageForCode(const QString &code, QString *translation)
{
    for (const LanguageChoice &choice : LANGUAGES) {
        if (code.compare(QLatin1String(choice.code), Qt::CaseInsensitive) != 0)
            continue;
        if (translation)
            *translation = choice.resource ? QString::fromLatin1(choice.resource) : QString();
        return choice.language;
    }
    if (translation)
        translation->clear();
    return LANG_ENGLISH;
}

StartOptions parseStartOptions(const QStringList &arguments)
{
    StartOptions o;
    bool fontPending = false;
    bool stylePending = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == OPT_LOG) {
            o.log = true;
        } else if (a == OPT_SHOWINFO) {
            o.showInfo = true;
        } else if (a == OPT_SHOWNETWORK) {
            o.showNetwork = true;
        } else if (a == OPT_FONT) {
            fontPending = true;
        } else if (a == OPT_STYLE) {
            stylePending = true;
        } else if (a == OPT_VERSION) {
            o.version = true;
        } else if (a == OPT_FORCE) {
            o.force = true;
        } else if (a == OPT_CURSOR) {
            o.cursor = true;
        } else if (fontPending) {
            fontPending = false;
            o.fontGiven = true;
            o.font = a.trimmed();
        } else if (stylePending) {
            stylePending = false;
            o.styleGiven = true;
            o.style = a.trimmed();
        }
    }
    return o;
}

int runUserInterface(int &argc, char **argv, UiBuild build)
{
    const bool portrait = build == UiBuild::Portrait;
    const QString ownName = QLatin1String(portrait ? KWQUI_PORTRAIT_NAME : KWQUI_NAME);

    // 1-3. The process, its names and its folder.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    uiFixScreenDpi();
    Application app(argc, argv);
    uiInstallFontSubstitutions();
    QCoreApplication::setApplicationName(ownName);
    QCoreApplication::setApplicationVersion(QLatin1String(KWQ_UI_VERSION));
    setApplicationPath(QCoreApplication::applicationDirPath());
    registerRecordTypes();
    udpServerPort = platformPort(PlatformPort::DiscoveryRequest);
    udpSendPort = platformPort(PlatformPort::DiscoveryAnnounce);
    Config::setPortraitBuild(portrait);
    globalCfg.reset(false);
    qDebug() << "[System] start KWQ instance";

    // 5. The command line.
    const StartOptions options = parseStartOptions(QCoreApplication::arguments());
    showDebugMsg = options.showInfo;
    showNetworkMsg = options.showNetwork;
    showCursor = options.cursor;
    if (options.fontGiven)
        fontName = options.font;
    if (options.styleGiven)
        fontStyle = options.style;
    if (options.version) {
        qDebug() << KWQ_UI_VERSION;
        writeInstalledVersion();
        return 0;
    }

    // 6. One instance of either build.
    const int count1 = testOnlyOneInstance(QLatin1String(KWQUI_NAME));
    const int count2 = testOnlyOneInstance(QLatin1String(KWQUI_PORTRAIT_NAME));
    qDebug() << "[System]" << "test instances:" << (options.force ? "true" : "false") << count1 << count2;
    if (!options.force && count1 + count2 >= 2) {
        qDebug() << "[System]" << "only one instance can running";
        return 0;
    }

    // 7. Configuration and provisioning.
    globalCfg.loadFile();
    globalWifiCfg.loadFile();
    loadCameraPasswordSetting();
    QJsonObject provision;
    QString provisionPath;
    const bool applied = TestDeveloperMode(provision, provisionPath);
    if (applied) {
        globalCfg.saveFile();
        if (globalCfg.isFactoryMode) {
            showCursor = true;
            showDebugMsg = true;
            isFactoryMode = true;
        }
    }
    if (applied || globalCfg.isPrintCfgValid()) {
        // 8. The configured orientation belongs to the other build: hand over;
        // the other build applies the unchanged provisioning file itself.
        if (globalCfg.isScreenPortrait != portrait) {
            const QLatin1String other(portrait ? KWQUI_NAME : KWQUI_PORTRAIT_NAME);
            qDebug() << "[System]" << QStringLiteral("screen portrait mismatch, start %1").arg(other);
            QStringList args{QStringLiteral("-force")};
            if (showDebugMsg)
                args << QStringLiteral("-showinfo");
            args << QStringLiteral("&");
            startProgram(portrait ? PROGRAM_KWQUI : PROGRAM_KWQUI_PORTRAIT, args);
            return 0;
        }
        // 9. The provisioning file goes back with its serial number advanced,
        // through the atomic writer: a cut leaves the old or the new file.
        if (applied)
            Utility::SaveJsonFile(provision, provisionPath);
    }

    // 10. A factory reset was asked for: the restore program takes over.
    const QString resetMarker = applicationFile(APP_ROOT_DIR, QLatin1String(FACTORY_RESET_MARKER_NAME));
    if (QFile::exists(resetMarker)) {
        QFile::remove(resetMarker);
        startProgram(PROGRAM_RESTORE, {QStringLiteral("&")});
        return 0;
    }

    // 11. The log file.
    if (options.log) {
        QFile file(logFileName());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.close();
        qInstallMessageHandler(customMessageHandler);
    }

    // 12. The power-loss monitor.
    useMonitorTask = globalCfg.useMonitorTask;
    QStringList monitorArgs{useMonitorTask ? QStringLiteral("-enable") : QStringLiteral("-disable")};
    if (isFactoryMode)
        monitorArgs << QStringLiteral("-factory");
    monitorArgs << QStringLiteral("&");
    const bool monitorStarted = startProgram(PROGRAM_MONITOR, monitorArgs);
    qDebug() << "[System]" << "start monitor task" << (monitorStarted ? "true" : "false");

    // 13-15. Translation and fonts.
    QTranslator translator;
    const bool translated = chooseLanguage(translator);
    if (fontName.isEmpty() && !options.fontGiven)
        fontName = QStringLiteral("Droid Sans Fallback Regular");
    if (fontStyle.isEmpty() && !options.styleGiven)
        fontStyle = QStringLiteral("Regular");
    if (translated)
        QCoreApplication::installTranslator(&translator);

    // 16. Working folders.
    makeFolder(applicationPath, QLatin1String(APP_TEMP_DIR));
    makeFolder(applicationPath, QLatin1String(APP_STAT_DIR));
    makeFolder(applicationPath, QLatin1String(APP_PRINT_STAT_DIR));
    makeFolder(applicationPath, QLatin1String(APP_VIDEO_STAT_DIR));

    // 17. The shared print file and serial log.
    printFileObj = new GCodeFile();
    logManager = new SerialLog(1000);
    logManager->init();

    // 18-19. Hardware addresses and the device identifier.
    recordHardwareAddresses();
    OCOTPValue = Utility::GetOCOTPValue(OCOTPValueInt);
    qDebug() << "[System]" << "ID:" << GetHardwareUID() << OCOTPValueInt;

    // 20. Root password and back-light.
    setUpRootAndBacklight();

    // 21. The counter files.
    const QString prefix = isFactoryMode ? QStringLiteral("test-") : QString();
    extruderCfgFileName = applicationFile(APP_CONFIG_DIR, prefix + QLatin1String(EXTRUDER_CFG_NAME));
    printStatCfgFileName = applicationFile(APP_CONFIG_DIR, prefix + QLatin1String(PRINT_STAT_CFG_NAME));
    qDebug() << "[System]" << "counter files" << QFileInfo(extruderCfgFileName).fileName()
             << QFileInfo(printStatCfgFileName).fileName();

    // 22. The main window and the event loop. Every task thread has ended
    // when the window closed; their pending deletions run before the
    // application object deletes the shared objects.
    int result = 0;
    {
        MainWindow window(printFileObj, logManager, nullptr, build);
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.show();
        result = QCoreApplication::exec();
        window.endTasks();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

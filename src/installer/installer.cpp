/*
 * Runs the installer from its command line to the end of the event loop. installerMain settles the
 * options and applicationPath, checks the payload, gathers the versions, and only then creates the
 * application, the translator and the window. Later steps read globals set by earlier ones, so the
 * order matters: the language lookup and the configuration store both build their paths from
 * applicationPath.
 */
#include "installer.h"

#include "config.h"
#include "installerglobals.h"
#include "kwqplatform.h"
#include "mainwindow.h"
#include "payload.h"
#include "recordtypes.h"
#include "ui/uifonts.h"
#include "utility/installedversion.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QTextCodec>
#include <QTranslator>

#include <cstdio>

namespace kwqinstaller {

bool TestDeveloperCfg(QString filename, QJsonObject &resultObj)
{
    return kwqprogress::mergeDeveloperConfig(filename, resultObj, true);
}

kwqprogress::StartOptions installerOptions(const QStringList &args)
{
    // The current global fonts go in as the defaults, and installerMain copies the parsed fonts
    // back into the same globals.
    kwqprogress::StartOptions defaults;
    defaults.fontName = fontName;
    defaults.fontStyle = fontStyle;
    return kwqprogress::parseStartOptions(args, false, defaults);
}

QString installerLanguage(const kwqprogress::StartOptions &options)
{
    // A language from the command line wins without the configuration file being read.
    if (options.languageGiven)
        return options.language;
    QJsonObject provisioning;
    if (TestDeveloperCfg(applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME)), provisioning)
        && provisioning.contains(QLatin1String("language")))
        return provisioning.value(QLatin1String("language")).toString();
    return options.language;
}

int installerMain(int argc, char *argv[])
{
    std::printf("[Installer] start KWQ installer\n");
    std::fflush(stdout);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const kwqprogress::StartOptions options = installerOptions(args);
    // Answered before the payload is looked for, so the version prints even when there is none.
    if (options.versionAsked) {
        std::printf("%s\n", installerVersion().toLatin1().constData());
        return 0;
    }
    fontName = options.fontName;
    fontStyle = options.fontStyle;
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    registerRecordTypes();

    if (!QFile::exists(targetDataPath())) {
        qDebug() << "[Installer]" << "data file not exist";
        return 0;
    }
    {
        // Opened only to prove that it can be read; the end of the block closes it before
        // fetchDataVersion runs.
        QFile payload(targetDataPath());
        if (!payload.open(QIODevice::ReadOnly)) {
            qDebug() << "[Installer]" << "data file can not read";
            return 0;
        }
    }
    if (!fetchDataVersion())
        return 0;
    const InstalledVersion installed = askInstalledVersion();
    curMajor = installed.parts[0];
    curMinor = installed.parts[1];
    curBuild = installed.parts[2];
    curRevision = installed.parts[3];

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    uiFixScreenDpi();
    QApplication app(argc, argv);
    uiInstallFontSubstitutions();
    const kwqprogress::LanguageChoice language = kwqprogress::chooseLanguage(installerLanguage(options));
    const std::unique_ptr<QTranslator> translator = kwqprogress::installCatalogue(language);
    globalLanguage = LanguageType(language.globalLanguage);
    globalCfg->loadFile();

    auto window = std::make_unique<MainWindow>();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->show();
    const int result = app.exec();
    // Destroys the window while app and the translator still exist, since widgets must not outlive
    // the QApplication.
    window.reset();
    return result;
}

} // namespace kwqinstaller

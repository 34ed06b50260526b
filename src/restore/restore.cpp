/*
 * Runs the program from command line to exit code. Options are parsed first, then the process-wide
 * values are set, then the printer configuration may supply language and orientation, and last the
 * window opens and the event loop runs. The order matters, because the window's profile takes the
 * font from the globals while the window is being built.
 */
#include "restore.h"

#include "kwqplatform.h"
#include "mainwindow.h"
#include "recordtypes.h"
#include "restoreglobals.h"
#include "ui/uifonts.h"

#include <QApplication>
#include <QTextCodec>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace kwqrestore {

bool TestDeveloperCfg(QString filename, QJsonObject &resultObj)
{
    return kwqprogress::mergeDeveloperConfig(filename, resultObj, false);
}

kwqprogress::StartOptions restoreOptions(const QStringList &args)
{
    kwqprogress::StartOptions defaults;
    defaults.fontName = fontName;
    defaults.fontStyle = fontStyle;
    return kwqprogress::parseStartOptions(args, true, defaults);
}

QString applyPrinterConfig(const kwqprogress::StartOptions &options)
{
    if (options.languageGiven)
        return options.language;
    QString language = options.language;
    QJsonObject provisioning;
    if (TestDeveloperCfg(applicationFile(APP_CONFIG_DIR, QLatin1String(PRINTER_CFG_NAME)), provisioning)) {
        // An absent key keeps the language from the options; a value that is not a string gives an
        // empty code.
        if (provisioning.contains(QLatin1String("language")))
            language = provisioning.value(QLatin1String("language")).toString();
        // Only a JSON true selects portrait; the string "true" or the number 1 reads as false.
        if (provisioning.contains(QLatin1String("screen_portrait")))
            isScreenPortrait = provisioning.value(QLatin1String("screen_portrait")).toBool(false);
    }
    return language;
}

int restoreMain(int argc, char *argv[])
{
    std::printf("[Restore] start KWQ restore\n");
    std::fflush(stdout);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const kwqprogress::StartOptions options = restoreOptions(args);
    if (options.showInfo)
        showDebugMsg = true;
    // Answered before QApplication exists, so it needs no display.
    if (options.versionAsked) {
        std::printf("%s\n", restoreVersion().toLatin1().constData());
        return 0;
    }
    fontName = options.fontName;
    fontStyle = options.fontStyle;
    // The configuration store and the cipher's key work on the device's
    // application directory.
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    registerRecordTypes();

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    uiFixScreenDpi();
    QApplication app(argc, argv);
    uiInstallFontSubstitutions();
    // applyPrinterConfig may also set isScreenPortrait, so it has to run before the window is
    // made.
    const kwqprogress::LanguageChoice language = kwqprogress::chooseLanguage(applyPrinterConfig(options));
    const std::unique_ptr<QTranslator> translator = kwqprogress::installCatalogue(language);
    globalLanguage = LanguageType(language.globalLanguage);

    auto window = std::make_unique<MainWindow>();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->show();
    const int result = app.exec();
    // The window goes while app and the translator still exist, since widgets must not outlive
    // QApplication.
    window.reset();
    return result;
}

} // namespace kwqrestore

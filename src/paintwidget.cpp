// The screen object's construction: the state defaults, the fonts, the
// files read at start (time zones, notifications, counters), the layout and
// the registry, in the order the screen relies on; plus the types its
// queued signals carry and the page sizes of the two builds.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaType>

#include <cstdlib>

using namespace pagekit;

namespace {

// The start-up progress timer: one step of the splash bar per tick.
constexpr int LOADING_TIMER_MS = 200;

// A screen font: the screen's family at a point size, then its style name.
QFont screenFont(int pointSize)
{
    QFont font(fontName, pointSize);
    font.setStyleName(fontStyle);
    return font;
}

// The record a hand-added network of the Wi-Fi configuration shows as.
WifiInfo customNetwork(const WifiRecord &record)
{
    WifiInfo info;
    info.quality = 0.0;
    info.signal = -100.0;
    info.ESSID = record.ESSID;
    info.PSK = record.PSK;
    info.keyUsedConnected = false;
    info.isCustom = true;
    info.keyFlag = !record.PSK.isEmpty();
    return info;
}

} // namespace

// ---- Page sizes ----

const ScreenPageSizes &ScreenPageSizes::forBuild(UiBuild build)
{
    // folder, export, temp tasks, dashboard first/later, languages, cameras,
    // Wi-Fi rows, older uploads, time-zone rows
    static const ScreenPageSizes portrait{6, 3, 2, 1, 2, 8, 5, 3, 2, 4};
    static const ScreenPageSizes landscape{12, 6, 4, 2, 4, 10, 6, 5, 5, 10};
    return build == UiBuild::Portrait ? portrait : landscape;
}

// ---- Construction ----

PaintWidget::PaintWidget(QWidget *parent, UiBuild build)
    : QWidget(parent), screenBuild(build)
{
    // 1-2. Members are built; the types of the queued signals were
    // registered when the application started.
    // 3. The widget fills its background itself.
    setAutoFillBackground(true);
    // 4. The build and its canvas; the toolkit lays out for the same build.
    needScreenShot = false;
    currentScreenShotNum = 0;
    setUiBuild(screenBuild);
    if (screenBuild == UiBuild::Portrait) {
        paintWidth = 1024;
        paintHeight = 600;
    } else {
        paintWidth = 600;
        paintHeight = 1024;
    }

    // 5. The fourteen fonts.
    tab1_numberFont = screenFont(19);
    tab1_textFont = screenFont(14);
    tab1_showNumFont = screenFont(27);
    tab1_showNumLiteFont = screenFont(21);
    tab1_showNumSmallFont = screenFont(13);
    tab3_unitFont = screenFont(17);
    tab4_filenameFont = screenFont(12);
    numberKeyboardFont = screenFont(20);
    aboutTextFont = screenFont(23);
    text10Font = screenFont(10);
    text11BoldFont = screenFont(11);
    text11BoldFont.setWeight(QFont::Bold);
    text15Font = screenFont(15);
    text16Font = screenFont(16);
    text17Font_underline = screenFont(17);
    text17Font_underline.setUnderline(true);

    // 6-7. The time-zone table and the notification state.
    zoneFilter.createZoneMap(applicationFolder(APP_ZONEINFO_DIR));
    notifyProcessor.loadCfg(applicationFile(APP_CONFIG_DIR, QString::fromLatin1(NOTIFY_CFG_NAME)));

    // 8. No settings row is placed yet.
    listSettingMachineIndex = -2;
    listSettingCameraIndex = -2;
    listSettingEthernetIndex = -2;
    listSettingWifiIndex = -2;
    listSettingOtherIndex = -2;

    // 9. The filament counters: zeroed, read, then only the milligram pairs
    // seed the totals; the millimetre totals wait for the link's first status.
    for (int i = 0; i < 2; ++i) {
        totalFilamentUsedInMM[i] = totalFilamentUsedInMG[i] = totalPrintFilamentUsedInMG[i] = 0;
        backupTotalFilamentUsedInMM[i] = backupTotalPrintFilamentUsedInMM[i] = 0;
        backupTotalFilamentUsedInMG[i] = backupTotalPrintFilamentUsedInMG[i] = 0;
    }
    loadExtruderCfg();
    for (int i = 0; i < 2; ++i) {
        totalFilamentUsedInMG[i] = backupTotalFilamentUsedInMG[i];
        totalPrintFilamentUsedInMG[i] = backupTotalPrintFilamentUsedInMG[i];
    }

    // 10. The print counts.
    totalPrintFiles = 0;
    totalPrintCompletedFiles = 0;
    loadPrintStatCfg();

    // 11. Defaults taken from the configuration at construction.
    const QDateTime now = platformNow().toLocalTime();
    printCompleteTimeRecord = now;
    printCompleteTimeUTCOffset = now.offsetFromUtc();
    operationMode = STOP_PRINT;
    isCloudBinded = globalCloudCfg.isCloudBinded;
    cloudUserName = globalCloudCfg.userName;
    cloudPassword = globalCloudCfg.password;
    preHeatAfterRecoveryTemperature = globalCfg.preHeatAfterRecoveryTemperature;
    PIDAutoTuneExtruder = globalCfg.PIDAutoTuneExtruder;
    PIDAutoTuneTemperature = globalCfg.PIDAutoTuneTemperature;
    PIDAutoTuneCycle = globalCfg.PIDAutoTuneCycle;
    isEnableLockScreen = globalCfg.isEnableLockScreen;
    screenBrightness = globalCfg.screenBrightness;
    currentExtruderCount = globalCfg.extruderCount;
    enableCalibrateMode = globalCfg.printerType == KELVO3D_Plover;
    powerDownStr = tr("Printer is shutting down");

    // 12. The two file browsers start at the file system's root.
    fileManager.makeRoot(QDir::rootPath(), false);
    logExportFileManager.makeRoot(QDir::rootPath(), false);
    logExportFileManager.setFileNumInPage(pageSizes().logExportEntries);

    // 13. Link, serial log, notification, safe-mode and loading flags.
    isPreLoading = true;
    currentPrintState = PRINT_STOP;

    // 14. The colours of the factory colour test.
    screenColorList = {palette::TEST_RED, palette::TEST_GREEN, palette::TEST_BLUE, palette::TEST_BLACK,
                       palette::TEST_WHITE};

    // 15. Camera state and texts; the camera server's credentials.
    videoState = VIDEO_NONE;
    cameraConnectedStaticTextOneLine = tr("State: Connected, You can view camera preview by Cutwright.");
    cameraConnectedStaticTextTwoLine =
        tr("State: Connected") + QLatin1Char('\n') + tr("You can view camera preview by Cutwright.");
    cameraConnectedStaticTextThirdLine = tr("State: Connected") + QLatin1Char('\n') +
                                         tr("You can view camera preview") + QLatin1Char('\n') + tr("by Cutwright.");
    currentCameraUserName = cameraDefaultUserName;
    currentCameraPassword = cameraDefaultPassword;
    currentCameraServerPort = cameraDefaultServerPort;

    // 16. The language names, in the order of globalLanguage.
    languageStrList = {tr("English"), tr("Simplified Chinese"), tr("French"),
                       tr("Russian"), tr("Japanese"),           tr("Spanish")};
    currenntLanguageStr = languageStrList.first();

    // 18. The hand-added networks of the Wi-Fi configuration.
    for (const WifiRecord &record : globalWifiCfg.custom_records)
        customWifiList.append(customNetwork(record));

    // 19. The hardware addresses shown on the About page.
    ethernetMACAddress = Utility::GetMACAddress("eth0").toUpper();
    wlanMACAddress = Utility::GetMACAddress("mlan0").toUpper();

    // 20. The firmware values as configured, until the board reports.
    logManagerPtr = nullptr;
    firmExtruderCount = globalCfg.extruderCount;
    firmStepX = globalCfg.firmStepX;
    firmStepY = globalCfg.firmStepY;
    firmStepZ = globalCfg.firmStepZ;
    firmStepE = globalCfg.firmStepE;
    for (int i = 0; i < 2; ++i) {
        firmPID_ValueP[i] = globalCfg.firmPID_P[i];
        firmPID_ValueI[i] = globalCfg.firmPID_I[i];
        firmPID_ValueD[i] = globalCfg.firmPID_D[i];
    }

    // 21. Layout and registry.
    initNetwork();
    initUI();
    initComponents();

    // 22. Seed the C library's generator with the low 16 bits of the time.
    std::srand(unsigned(platformNow().toMSecsSinceEpoch() & 0xFFFF));

    // 23. The start-up splash runs.
    loadingTimer.start(LOADING_TIMER_MS, this);
}

PaintWidget::~PaintWidget() = default;

void PaintWidget::setSerialLogger(SerialLog *logger)
{
    logManagerPtr = logger;
}

bool PaintWidget::isPrintState() const
{
    return isPrinting || isPrintLoading || isFileLoading || isWaitingOperation || currentPrintState != PRINT_STOP;
}

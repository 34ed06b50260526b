// The layout frame: the rule that picks an image in the screen's language,
// and initUI, which lays out what every page shares (tab bar, header icons,
// the gear button and the title icons, the start-up splash, the safe-mode
// button, the busy-animation frames) and then runs every page initialiser
// in a fixed order. The layout runs once, in the constructor.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "ui/uiimage.h"

using namespace pagekit;

namespace {

// The language folder of the worded images; English for any unknown value.
QString languageFolder(int language)
{
    return QStringLiteral(":/") + languageCode(language) + QLatin1Char('/');
}

// Frames of each busy animation.
constexpr int LOADING_FRAMES = 22;
// How far the safe-mode button's box reaches past its 50 pixels above and
// below when its text takes two lines.
constexpr int SAFE_MODE_TWO_LINES_GROW = 6;

} // namespace

QString PaintWidget::selectResName(QString name)
{
    if (!name.startsWith(QLatin1String(":/")))
        return name;
    return languageFolder(globalLanguage) + name.mid(2);
}

QString PaintWidget::selectDefaultName(QString name)
{
    if (!name.startsWith(QLatin1String(":/")))
        return name;
    return QStringLiteral(":/cn/") + name.mid(2);
}

void PaintWidget::initUI()
{
    const int W = paintWidth;
    const int H = paintHeight;
    const bool portrait = screenBuild == UiBuild::Portrait;

    // 1-2. The tab artwork in the screen's language, and the splash.
    const bool twoExtruders = currentExtruderCount > 1;
    tab1_tabImg = uiLoadPixmap(selectResName(twoExtruders ? QStringLiteral(":/1/tab-1") : QStringLiteral(":/1/tab-1-one")));
    tab3_tabImg = uiLoadPixmap(selectResName(twoExtruders ? QStringLiteral(":/3/tab-3") : QStringLiteral(":/3/tab-3-one")));
    loadImg = uiLoadPixmap(QStringLiteral(":/loading"));

    // 3. The splash's progress bar (its corners inclusive).
    if (portrait)
        progressLoad.setData(377, 496, 645 - 377 + 1, 527 - 496 + 1, palette::SPLASH_BAR, Qt::white, 0, 100);
    else
        progressLoad.setData(165, 864, 434 - 165 + 1, 895 - 864 + 1, palette::SPLASH_BAR, Qt::white, 0, 100);
    progressLoad.setValue(0);

    // 4. The tab bar tiles the bottom edge of the canvas.
    ImageButton *tabs[] = {&buttonTab1, &buttonTab2, &buttonTab3, &buttonTab4};
    const int tabY = portrait ? 520 : 939;
    const int tabH = portrait ? 80 : 85;
    for (int i = 0; i < 4; ++i) {
        ImageButton &tab = *tabs[i];
        const int n = i + 1;
        tab.setData(i * (W / 4), tabY, W / 4, tabH);
        tab.setImage(QStringLiteral(":/main/btn-tab%1-inactive").arg(n), QStringLiteral(":/main/btn-tab%1-active").arg(n));
        tab.setEnabledImage(QStringLiteral(":/main/btn-tab%1-disable").arg(n),
                            QStringLiteral(":/main/btn-tab%1-inactive").arg(n));
        tab.setEnabledSwitchColor(palette::TAB_FILL, palette::TAB_FILL);
        tab.setSwitchColor(palette::TAB_FILL, Qt::black);
        tab.setTextEnabledSwitchColor(palette::TAB_TEXT_DISABLED, Qt::white);
        tab.setTextSwitchColor(Qt::white, Qt::white);
        tab.setTextInfo(Qt::white, &text15Font, ALIGN_CENTER);
        tab.setImageOffset(W / 8 - tab.getActiveImg().width() / 2, 11);
        tab.setTextOffset(0, 18);
        tab.setEnabled(true);
    }
    buttonTab1.setText(tr("Home"));
    buttonTab2.setText(tr("Tune"));
    buttonTab3.setText(tr("Utilities"));
    buttonTab4.setText(tr("Print"));
    buttonTab1.setChecked(true);

    // 5. Header icons; the header painter places them across at paint time.
    headerWifiLabel1.setData(QStringLiteral(":/main/header-wifi-1"), 0, 11);
    headerWifiLabel2.setData(QStringLiteral(":/main/header-wifi-2"), 0, 11);
    headerWifiLabel3.setData(QStringLiteral(":/main/header-wifi-3"), 0, 11);
    headerWifiLabel4.setData(QStringLiteral(":/main/header-wifi-4"), 0, 11);
    headerEthernetLabel.setData(QStringLiteral(":/main/header-ethernet"), 0, 0);
    headerPrintPauseLabel.setData(QStringLiteral(":/main/header-print-pause"), 0, 0);
    headerPrintLabel.setData(QStringLiteral(":/main/header-print"), 0, 0);
    headerCameraLabel.setData(QStringLiteral(":/main/header-camera"), 0, 0);

    // The header's gear button (the settings layout leaves it to the frame),
    // its touch area grown up and left by 15 pixels.
    if (portrait)
        buttonSetting.setData(966, 30, 58, 53);
    else
        buttonSetting.setData(542, 30, 58, 57);
    const QPoint gear = buttonSetting.getPos();
    const QSize gearSize = buttonSetting.getSize();
    buttonSetting.setHotSpot(gear.x() - 15, gear.y() - 15, gearSize.width() + 15, gearSize.height() + 15);
    buttonSetting.setImage(selectDefaultName(QStringLiteral(":/setting/setting-inactive")),
                           selectDefaultName(QStringLiteral(":/setting/setting-active")));

    // The title icons of the four tabs and of the settings pages (the
    // screen-saver layout leaves them to the frame).
    static const QPoint tabIconPortrait[] = {{464, 46}, {440, 40}, {440, 40}, {440, 39}};
    static const QPoint tabIconDefault[] = {{252, 47}, {233, 42}, {241, 42}, {228, 42}};
    ImageLabel *tabIcons[] = {&tabHeaderIcon1, &tabHeaderIcon2, &tabHeaderIcon3, &tabHeaderIcon4};
    for (int i = 0; i < 4; ++i) {
        const QPoint at = portrait ? tabIconPortrait[i] : tabIconDefault[i];
        tabIcons[i]->setData(QStringLiteral(":/main/btn-tab%1-active").arg(i + 1), at.x(), at.y());
    }
    if (portrait)
        settingHeaderIcon.setData(selectDefaultName(QStringLiteral(":/setting/setting-inactive")), 451, 30);
    else
        settingHeaderIcon.setData(selectDefaultName(QStringLiteral(":/setting/setting-inactive")), 226, 30);

    // 6. The safe-mode button under the splash, hidden until start-up stalls.
    const bool longLanguage = globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN ||
                              globalLanguage == LANG_JAPANESE || globalLanguage == LANG_SPANISH;
    if (portrait) {
        if (longLanguage)
            buttonEnterSafeMode.setData(W / 2 - 425, H - 70, 850, 50);
        else
            buttonEnterSafeMode.setData(W / 2 - 275, H - 70, 550, 50);
        buttonEnterSafeMode.setText(tr("Encountered problem? Press here to enter safe mode."));
    } else {
        buttonEnterSafeMode.setData(W / 2 - 275, H - 100, 550, 50);
        if (longLanguage) {
            // Two lines of text15Font are higher than 50: the box grows
            // as much above as below, its middle where it was.
            buttonEnterSafeMode.setData(W / 2 - 275, H - 100 - SAFE_MODE_TWO_LINES_GROW, 550,
                                        50 + 2 * SAFE_MODE_TWO_LINES_GROW);
            buttonEnterSafeMode.setText(tr("Encountered problem?") + QLatin1Char('\n') +
                                        tr("Press here to enter safe mode."));
        } else {
            buttonEnterSafeMode.setText(tr("Encountered problem? Press here to enter safe mode."));
        }
    }
    buttonEnterSafeMode.setTextInfo(palette::LINK_TEXT, &text15Font, ALIGN_CENTER);
    buttonEnterSafeMode.setTextSwitchColor(palette::LINK_TEXT, palette::LINK_PRESSED);
    buttonEnterSafeMode.setVisible(false);

    // 7. The frames of the small and the large busy animation.
    for (int i = 1; i <= LOADING_FRAMES; ++i)
        imgLoading20List.append(uiLoadPixmap(QStringLiteral(":/main/load-20/load-20-%1").arg(i)));
    for (int i = 1; i <= LOADING_FRAMES; ++i)
        imgLoading40List.append(uiLoadPixmap(QStringLiteral(":/main/load-40/load-40-%1").arg(i)));

    // 8. The page initialisers, in this order.
    initTab1(W, H);
    initTab2(W, H);
    initTab3(W, H);
    initTab4(W, H);
    initSettingTab(W, H);
    initSystemTab(W, H);
    initNotifyMessage(W, H);
    initLogPanel(W, H);
    initScreenSaverTab(W, H);
    if (isFactoryMode)
        initTestTab(W, H);
    setInitialCustomList();
}

// The screen fixture: the application directory, the process-wide values,
// the build's resources and a real screen object (see screenfixture.h).

#include "componentinspector.h"
#include "frameinspector.h"
#include "screenfixture.h"
#include "systeminspector.h"

#include "testroot.h"
#include "ui/uifonts.h"
#include "utility/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QTimerEvent>

// ---- The friend ----

void PaintWidgetInspector::paintCanvas(PaintWidget &screen, QPainter &painter)
{
    // The cursor is drawn after the page so that it lies on top. Both calls take the screen's own
    // painter-independent size, so the caller's painter must already cover paintWidth by
    // paintHeight without rotation.
    screen.processPaintEvent(screen.paintWidth, screen.paintHeight, painter);
    screen.drawCursor(painter);
}

QSize PaintWidgetInspector::canvasOf(const PaintWidget &screen)
{
    return QSize(screen.paintWidth, screen.paintHeight);
}

bool PaintWidgetInspector::preLoading(const PaintWidget &screen)
{
    return screen.isPreLoading;
}

QBasicTimer &PaintWidgetInspector::timer(PaintWidget &screen, ScreenTimer which)
{
    // The reference returned is the screen's own timer, so a caller can read its id or start and
    // stop it. CameraConnect leaves the switch and shares the last return, which gives the
    // function a value on each path; a new ScreenTimer needs its own case, or it would end up with
    // the camera timer.
    switch (which) {
    case ScreenTimer::Loading:
        return screen.loadingTimer;
    case ScreenTimer::UpdateTime:
        return screen.updateTimeTimer;
    case ScreenTimer::Wait:
        return screen.waitTimer;
    case ScreenTimer::ClearPrintStat:
        return screen.clearPrintStatTimer;
    case ScreenTimer::CloudBind:
        return screen.cloudBindTimer;
    case ScreenTimer::FirmUpdate:
        return screen.firmUpdateTimer;
    case ScreenTimer::CopyMove:
        return screen.copymoveTimer;
    case ScreenTimer::ChangeStepPerUnit:
        return screen.changeStepPerUnitTimer;
    case ScreenTimer::ChangePID:
        return screen.changePIDTimer;
    case ScreenTimer::PIDAutoTuneStartLoad:
        return screen.PIDAutoTuneStartLoadTimer;
    case ScreenTimer::CameraConnect:
        break;
    }
    return screen.cameraConnectTimer;
}

const QList<UIComponent *> &PaintWidgetInspector::components(const PaintWidget &screen)
{
    return screen.components;
}

namespace kwqscreen {

namespace {

// The panel the main window gives the screen, in both builds.
const QSize PANEL(1024, 600);

// Codes are matched exactly and in lower case. "en" has no branch of its own: it reaches the last
// return together with any unknown code, so a misspelt language gives English here and is left to
// useLanguage() to reject.
LanguageType languageOf(const QString &code)
{
    if (code == QLatin1String("cn"))
        return LANG_SIMPLIFIEDCHINESE;
    if (code == QLatin1String("fr"))
        return LANG_FRENCH;
    if (code == QLatin1String("ru"))
        return LANG_RUSSIAN;
    if (code == QLatin1String("jp"))
        return LANG_JAPANESE;
    if (code == QLatin1String("es"))
        return LANG_SPANISH;
    return LANG_ENGLISH;
}

bool writeHostFile(const QString &path, const QByteArray &content)
{
    // QFile creates a file but not its folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure: the result is true when the file opened and took all the
    // bytes of content. Empty content succeeds and leaves an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

// The setup is copied, so the caller's may go out of scope. The order matters: files and
// process-wide values come first and the widget is constructed last, so that its constructor finds
// them in place.
ScreenFixture::ScreenFixture(const ScreenSetup &setup) : m_setup(setup)
{
    writeApplicationDirectory();
    globalLanguage = languageOf(m_setup.language);
    isFactoryMode = m_setup.factoryMode;
    showCursor = m_setup.cursor;
    fontName = QString::fromLatin1(UI_FONT_FAMILY);
    fontStyle = QString::fromLatin1(UI_FONT_STYLE);
    // Resources and catalogue are also process-wide and must be current before the widget exists.
    // A failure ends the whole test program, since later tests would run against the wrong
    // pictures or texts.
    if (!useBuild(m_setup.build) || !useLanguage(m_setup.language))
        qFatal("screen fixture: the %s resources or the %s catalogue do not load",
               qPrintable(buildName(m_setup.build)), qPrintable(m_setup.language));
    m_screen = std::make_unique<PaintWidget>(nullptr, m_setup.build);
    m_screen->resize(PANEL);
}

// Delegates to the main constructor with a setup filled in by the lambda; the fields it does not
// set keep ScreenSetup's defaults, for example two extruders and no factory mode.
ScreenFixture::ScreenFixture(UiBuild build, const QString &language)
    : ScreenFixture([&] {
          ScreenSetup s;
          s.build = build;
          s.language = language;
          return s;
      }())
{
}

ScreenFixture::~ScreenFixture()
{
    // The widget goes first, while the values it was built with still hold. Resetting them earlier
    // would let its destructor run under another language or mode.
    m_screen.reset();
    // These values outlive the fixture, so they are put back for tests that make no fixture of
    // their own. The build's resource set is left as it is; the next fixture selects its own.
    globalLanguage = LANG_ENGLISH;
    isFactoryMode = false;
    showCursor = false;
    setApplicationPath(applicationPath);
    useLanguage(QStringLiteral("en"));
}

void ScreenFixture::writeApplicationDirectory()
{
    // printer.cfg: the defaults with the fixture's printer and extruders,
    // written and read back; an unchanged file is not written again (saves
    // sync the disk, and tests make many screens).
    static QByteArray writtenPrinter, writtenWifi;
    // The key holds the four values set on globalCfg below, for example "2", the printer's number,
    // "en" and the build's number, parted by spaces. A further setup value stored in printer.cfg
    // must join the key too, or a fixture that differs in that value alone would read back the old
    // file.
    const QByteArray printerKey = QByteArray::number(m_setup.extruders) + ' ' + QByteArray::number(m_setup.printer) +
                                  ' ' + m_setup.language.toUtf8() + ' ' + QByteArray::number(int(m_setup.build));
    // globalCfg is shared by the process, so it is reset before the fixture's values go in;
    // otherwise a setting changed by an earlier test would be saved with them.
    globalCfg.reset(false);
    globalCfg.extruderCount = m_setup.extruders;
    globalCfg.printerType = m_setup.printer;
    globalCfg.language = m_setup.language;
    globalCfg.isScreenPortrait = m_setup.build == UiBuild::Portrait;
    // The key lives as long as the process and not as long as the file, so the existence check
    // catches a printer.cfg that a test has removed.
    if (printerKey != writtenPrinter || !QFile::exists(Config::filePath())) {
        if (!globalCfg.saveFile())
            qFatal("screen fixture: printer.cfg cannot be written");
        // Noted after the save has succeeded, so the key stands for a file that was really
        // written.
        writtenPrinter = printerKey;
    }
    // Loading happens even when the save was skipped, so globalCfg holds what the file gives, as
    // after a program start.
    if (!globalCfg.loadFile())
        qFatal("screen fixture: printer.cfg cannot be read back");

    // wifi.xml: as given, or the defaults with the hand-added networks.
    QByteArray wifiKey = "xml:" + m_setup.wifiXml;
    // Each network adds a line of name, tab and passphrase: ("net", "pass") gives "xml:", a line
    // break, "net", a tab, "pass". The "xml:" prefix keeps the key from being empty, so the first
    // fixture of a process differs from the empty writtenWifi and writes its file even with a
    // default setup.
    for (const auto &network : m_setup.customNetworks)
        wifiKey += '\n' + network.first.toUtf8() + '\t' + network.second.toUtf8();
    if (wifiKey != writtenWifi || !QFile::exists(WifiConfig::filePath())) {
        // A given wifiXml is written byte for byte without passing through globalWifiCfg, so a
        // test can supply content that the program itself would not save.
        if (!m_setup.wifiXml.isEmpty()) {
            if (!writeHostFile(WifiConfig::filePath(), m_setup.wifiXml))
                qFatal("screen fixture: wifi.xml cannot be written");
        } else {
            // Starts from an empty slate, as the records of an earlier fixture may still be in the
            // shared object and would be saved with the new ones.
            globalWifiCfg.reset();
            for (const auto &network : m_setup.customNetworks)
                globalWifiCfg.addCustomRecord(network.first, network.second);
            if (!globalWifiCfg.saveFile())
                qFatal("screen fixture: wifi.xml cannot be written");
        }
        writtenWifi = wifiKey;
    }
    // The shared object is cleared and filled from the file in both cases, including when the
    // write was skipped. The load's result is not tested, so a wifiXml that does not parse does
    // not stop the fixture.
    globalWifiCfg.reset();
    globalWifiCfg.loadFile();
    // The cloud settings are reset in memory; no file is written for them here.
    globalCloudCfg.reset();

    // The time-zone table.
    static QByteArray debianZones, writtenZones;
    QByteArray zones = m_setup.zoneTab;
    if (zones.isEmpty()) {
        // The system's table is read once per process and kept, because many fixtures use it
        // unchanged. A test with its own zoneTab does not need the system file at all.
        if (debianZones.isEmpty()) {
            QFile tab(QStringLiteral("/usr/share/zoneinfo/zone.tab"));
            if (!tab.open(QIODevice::ReadOnly))
                qFatal("screen fixture: Debian's zone.tab is missing (package tzdata)");
            debianZones = tab.readAll();
        }
        zones = debianZones;
    }
    const QString zoneFile =
        applicationPath + QLatin1Char('/') + QLatin1String(APP_ZONEINFO_DIR) + QStringLiteral("/zone.tab");
    // The content itself serves as the key here: the table is written again when the previous
    // fixture used another one, or when the file is gone.
    if (zones != writtenZones || !QFile::exists(zoneFile)) {
        writeHostFile(zoneFile, zones);
        writtenZones = zones;
    }

    // The counter files, the "test-" ones in factory mode (as the entry
    // names them); none unless the test gives them.
    setApplicationPath(applicationPath);
    if (m_setup.factoryMode) {
        printStatCfgFileName = applicationFile(APP_CONFIG_DIR, QStringLiteral("test-print-stat.cfg"));
        extruderCfgFileName = applicationFile(APP_CONFIG_DIR, QStringLiteral("test-extruders.cfg"));
    }
    // Counters saved by an earlier test would change what the new screen shows. The removal
    // follows the factory-mode names above, so it acts on the pair of files this screen will use.
    QFile::remove(printStatCfgFileName);
    QFile::remove(extruderCfgFileName);
    // Written after the removal, since a test may supply one of the counter files just removed.
    for (const auto &file : m_setup.configFiles)
        writeHostFile(applicationFile(APP_CONFIG_DIR, file.first), file.second);
}

QSize ScreenFixture::canvasSize() const
{
    return PaintWidgetInspector::canvasOf(*m_screen);
}

QImage ScreenFixture::grab()
{
    // The image has the panel's size in both builds, and render() goes through the widget's paint
    // event, so the default build comes out turned. Pixels that the widget leaves unpainted stay
    // black.
    QImage image(PANEL, QImage::Format_RGB32);
    image.fill(Qt::black);
    m_screen->render(&image);
    return image;
}

QImage ScreenFixture::paint()
{
    // The image takes the canvas size instead of the panel's, so for the default build it is 600
    // wide and 1024 high, and a canvas point can be used directly as a pixel position.
    QImage image(canvasSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // A new painter does not smooth shapes or scaled pixmaps by default, so the hints are set by
    // hand, the paint event being bypassed.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    PaintWidgetInspector::paintCanvas(*m_screen, painter);
    return image;
}

void ScreenFixture::record(RecordingDevice &device)
{
    // The namespace is spelled out because the member of the same name hides the free function;
    // the same holds for the touch, timer and repaint calls below.
    kwqscreen::record(device, [this](QPainter &painter) { PaintWidgetInspector::paintCanvas(*m_screen, painter); });
}

void ScreenFixture::press(const QPoint &canvasPoint)
{
    kwqscreen::press(m_screen.get(), canvasPoint);
}

void ScreenFixture::release(const QPoint &canvasPoint)
{
    kwqscreen::release(m_screen.get(), canvasPoint);
}

void ScreenFixture::tap(const QPoint &canvasPoint)
{
    kwqscreen::tap(m_screen.get(), canvasPoint);
}

QPoint ScreenFixture::centreOf(const ImageButton &button)
{
    // Half the size is added in whole pixels: a touch area at (10, 20) of 101 x 60 gives (60, 50).
    // The touch area is used and not the picture, as the two may differ. Its position is read as
    // it stands now, so a button placed during painting needs a frame painted first.
    return ComponentInspector::hotPos(button) + QPoint(ComponentInspector::hotSize(button).width() / 2, ComponentInspector::hotSize(button).height() / 2);
}

QPoint rowCentre(const ListBox &list, int row)
{
    QPoint pos;
    QSize size;
    // Fills pos and size relative to the list. With the list at (20, 100) and a row at (0, 60) of
    // 400 x 60, QRect's centre is (199, 89), its last pixel being 399 and 119, and the result is
    // (219, 189).
    list.getItemGeometry(row, pos, size);
    return list.getPos() + QRect(pos, size).center();
}

int numberKeyOf(QChar c)
{
    // "7" gives 7 through digitValue(), which also supplies the -1 for characters that are no
    // digits. Zero needs its own branch: digitValue() would give 0, and a caller that looks up
    // button key - 1 would then index -1.
    return c == QLatin1Char('.')   ? NumberKeyboard::KEY_POINT
           : c == QLatin1Char('0') ? NumberKeyboard::KEY_ZERO
                                   : c.digitValue();
}

void ScreenFixture::tapComponent(const ImageButton &button)
{
    paint();
    tap(centreOf(button));
}

namespace {

// Counts the widget's paints and the region they cover. Once the action
// has returned, the screen's own timer ticks that the event loop delivers
// are held off while its paints are flushed: a periodic tick (the clock, an
// animation) that falls due then on a loaded machine would be counted as
// the action's. A held tick is not lost: the timer fires again at its next
// interval.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QRegion region;
    bool holdTicks = false;
    // Sees events of the widget it is installed on, not those of its children. Paint events are
    // counted and passed on, so the widget still draws; areas painted twice appear once in the
    // region.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent *>(event)->region();
        }
        // Returning true swallows the event, here a timer tick that comes after the action. While
        // the action runs holdTicks is false, so a tick sent by fireTimer() inside it gets
        // through.
        return holdTicks && event->type() == QEvent::Timer;
    }
};

void flushPaints()
{
    // Handling one event can post another, such as a layout that asks for an update. Repeating the
    // pair lets such short chains finish, and the fixed count ends the loop even when a widget
    // keeps asking for repaints.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// Requests that Qt merges count as one paint: an action that calls update() twice in a row usually
// yields a count of 1 with both areas in the region. An action that asks for nothing should yield
// 0 and an empty region.
Repaints repaints(QWidget &widget, const std::function<void()> &action)
{
    // Showing the window also shows children that were not hidden explicitly. A widget that was
    // hidden by itself is still invisible after that and is shown in the second step; without it
    // no paint events would arrive.
    if (!widget.isVisible())
        widget.window()->show();
    if (!widget.isVisible())
        widget.show();
    // The paints caused by showing the widget are worked off before the counter is installed, so
    // they are not charged to the action.
    flushPaints();
    PaintCounter counter;
    widget.installEventFilter(&counter);
    action();
    // Set between the action and the flush: earlier, it would block ticks the action depends on;
    // later, a periodic tick could add its own repaint.
    counter.holdTicks = true;
    flushPaints();
    widget.removeEventFilter(&counter);
    return {counter.paints, counter.region};
}

int countRepaints(QWidget &widget, const std::function<void()> &action)
{
    return repaints(widget, action).count;
}

int ScreenFixture::countRepaints(const std::function<void()> &action)
{
    return kwqscreen::countRepaints(*m_screen, action);
}

Repaints ScreenFixture::repaints(const std::function<void()> &action)
{
    return kwqscreen::repaints(*m_screen, action);
}

void ScreenFixture::fireTimer(ScreenTimer which)
{
    kwqscreen::fireTimer(*m_screen, which);
}

void ScreenFixture::fireUnknownTimer()
{
    // The event is sent straight to the widget, so no timer with this id has to exist.
    QTimerEvent event(987654);
    QCoreApplication::sendEvent(m_screen.get(), &event);
}

// ---- Scenarios ----

void fireTimer(PaintWidget &screen, ScreenTimer which)
{
    // The tick is delivered synchronously: its handler has finished when the call returns, and no
    // real time has to pass. The running timer itself is not touched and still fires at its own
    // interval.
    QTimerEvent event(PaintWidgetInspector::timer(screen, which).timerId());
    QCoreApplication::sendEvent(&screen, &event);
}

void linkUp(PaintWidget &screen)
{
    screen.onSerialPortConnected();
}

void splashOver(PaintWidget &screen)
{
    // The bar takes one step a tick; with the link up the duties end the
    // splash once it is full (at once when a network module is ready).
    constexpr int BAR_TICKS = 100;
    linkUp(screen);
    // Stops as soon as the splash is over, and sends no tick if it already was. The bound is
    // inclusive, so up to 101 ticks are sent: the 100 that fill the bar and one more for the
    // duties to notice it.
    for (int tick = 0; tick <= BAR_TICKS && PaintWidgetInspector::preLoading(screen); ++tick)
        fireTimer(screen, ScreenTimer::Loading);
    if (PaintWidgetInspector::preLoading(screen))
        qFatal("screen fixture: the splash did not end with the link up");
}

void statusRecord(PaintWidget &screen, const SerialRuningInfo &info)
{
    screen.onInfoUpdated(info);
}

SerialRuningInfo printStatus(float percent, float height, float total, qint64 seconds)
{
    SerialRuningInfo info;
    info.print_speed = 100;
    info.flow_rate1 = 100;
    info.flow_rate2 = 100;
    info.total_lines = 1000;
    info.line_no = int(percent * 10);
    info.current_height = height;
    info.total_height = total;
    info.print_time = seconds;
    return info;
}

namespace {

// A client's print operation as the local message service relays it; true
// when the screen accepted it.
bool clientAsks(PaintWidget &screen, const QString &fileName, PrintOperationQueryCommand::OperationMode operation)
{
    // Starts as a failure, so a request that the screen leaves unanswered counts as refused.
    PrintOperationResponse::OperationResult answer = PrintOperationResponse::OPERATE_FAILED;
    const QMetaObject::Connection c = QObject::connect(
        &screen, &PaintWidget::response_printoperation,
        [&answer](PrintOperationResponse::OperationResult result, qintptr, qint64) { answer = result; });
    // The lambda runs during this call, so the answer must be emitted before the slot returns; a
    // later one would be missed.
    screen.on_request_printoperation(fileName, operation, 0, 0);
    // The lambda refers to the local variable answer, so the connection must not outlive this
    // function.
    QObject::disconnect(c);
    return answer == PrintOperationResponse::OPERATE_OK;
}

// One frame painted, so that paint-time placements apply.
void paintOnce(PaintWidget &screen)
{
    // The pixels are thrown away, so the image is not filled first.
    QImage canvas(PaintWidgetInspector::canvasOf(screen), QImage::Format_RGB32);
    QPainter painter(&canvas);
    PaintWidgetInspector::paintCanvas(screen, painter);
}

// A tap on a button as it is placed on the canvas.
void tapButton(PaintWidget &screen, const ImageButton &button)
{
    paintOnce(screen);
    tap(&screen, ScreenFixture::centreOf(button));
}

// A tap on a panel's close (or Retry) button, placed from the panel.
void tapClose(PaintWidget &screen, const MessageBoxPanel &panel)
{
    paintOnce(screen);
    // The size comes from the button but the position from the panel: a button of 120 x 50 is
    // tapped 60 right of and 25 below closeButtonPos().
    const QSize size = ComponentInspector::buttonClose(panel).getSize();
    tap(&screen, panel.closeButtonPos() + QPoint(size.width() / 2, size.height() / 2));
}

// The link was lost and its message closed: the retry panel shows.
void linkLostMessageClosed(PaintWidget &screen)
{
    SystemInspector system(screen);
    linkLost(screen);
    tapClose(screen, system.messageBox());
    // Both conditions are checked because the next step taps the retry panel or the safe-mode
    // button, and with the message still open that tap would land on the wrong thing.
    if (system.messageBox().isVisible() || !system.serialRetryPanel().isVisible())
        qFatal("screen fixture: the serial error's message did not close onto the retry panel");
}

} // namespace

bool printRequested(PaintWidget &screen, const QString &clientPath)
{
    // A file that is already there is kept, so a test can put its own G-code at the path before
    // the call.
    if (!QFile::exists(devicePath(clientPath)) && !kwqtest::writeFile(clientPath, "G28\nG1 X10 Y10\n"))
        qFatal("screen fixture: %s cannot be written", qPrintable(clientPath));
    return clientAsks(screen, clientPath, PrintOperationQueryCommand::QUERY_PRINTSTART);
}

bool printLoaded(PaintWidget &screen, const QString &clientPath, const GCodeStat &stat, int totalLines)
{
    // After a refusal no load report is sent, since the link would have had nothing to load.
    if (!printRequested(screen, clientPath))
        return false;
    // The figures come from the caller and are not worked out from the file, so they need not
    // match the two lines written above.
    screen.onPrintFileLoad(true, stat, totalLines);
    return true;
}

bool operationAwaited(PaintWidget &screen, PrintOperationQueryCommand::OperationMode operation)
{
    // The file name is empty because pause, resume and stop concern the print in progress.
    return clientAsks(screen, QString(), operation);
}

void linkLost(PaintWidget &screen, const QString &error)
{
    // The report carries no power-loss data: nothing was saved and the record is an empty one.
    screen.onSerialError(1, error, LOSS_SAVE_NONE, PowerLossFile());
}

void linkDown(PaintWidget &screen)
{
    SystemInspector system(screen);
    linkLostMessageClosed(screen);
    // On this panel the close button is Retry. The check below also wants the link still down, as
    // nothing here reports it connected again.
    tapClose(screen, system.serialRetryPanel());
    if (system.serialRetryPanel().isVisible() || FrameInspector(screen).isSerialConnected())
        qFatal("screen fixture: Retry did not close the retry panel with the link down");
}

void safeMode(PaintWidget &screen)
{
    FrameInspector frame(screen);
    linkLostMessageClosed(screen);
    // The button is tapped once the message has closed, with a frame painted first so that its
    // place is current.
    tapButton(screen, frame.buttonEnterSafeMode());
    if (!frame.isSafeMode())
        qFatal("screen fixture: the safe-mode button did not enter safe mode");
}

void printRunning(PaintWidget &screen)
{
    screen.onPrintStartCompleted();
}

bool runningPrint(PaintWidget &screen)
{
    // The steps follow a real start: the splash must be over before a client's request, and the
    // file loaded before the link can report it running. On false the splash is over but no print
    // was started.
    splashOver(screen);
    if (!printLoaded(screen))
        return false;
    printRunning(screen);
    return true;
}

void printPaused(PaintWidget &screen)
{
    screen.onPrintPauseCompleted(0, 0, 0, 0, 0, 0, 0);
}

void powerLossOffered(PaintWidget &screen, const PowerLossFile &record, int records)
{
    screen.onPowerLossFileExist(record, records);
}

} // namespace kwqscreen

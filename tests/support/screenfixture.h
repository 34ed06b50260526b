#ifndef KWQ_SCREENFIXTURE_H
#define KWQ_SCREENFIXTURE_H

// The screen fixture: a real PaintWidget on the offscreen platform, built
// the way the program builds it. It writes an application directory
// (printer.cfg, wifi.xml, the time-zone table from Debian's tzdata), sets the
// screen's process-wide values (language, factory mode, the cursor), makes
// the build's resource set and catalogue current, and then constructs the
// screen at the panel's 1024 x 600. Tests paint it into an image or a
// recording device, tap it through its own mouse events and fire its timers.
//
// States are built the way the device reaches them: the scenarios below go
// through the slots and timers the printer link, the power-loss watcher
// and a desktop client use (the link up, the splash over, a status record,
// a print loaded, running or paused, a power-loss record offered).
//
// The screen's state is private. What tests may read and set of it is
// listed by one inspector per area (tests/screen/<area>inspector.h, friends of
// PaintWidget):
//
//   HomeInspector home(fx.screen());
//   fx.tapComponent(home.buttonModelView());
//   QVERIFY(home.showPrintOperation());

#include "paintwidget.h"
#include "screenkit.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

// The screen's eleven timers, by name.
enum class ScreenTimer {
    Loading,
    UpdateTime,
    Wait,
    ClearPrintStat,
    CloudBind,
    FirmUpdate,
    CopyMove,
    ChangeStepPerUnit,
    ChangePID,
    PIDAutoTuneStartLoad,
    CameraConnect,
};

// The fixture's own way into PaintWidget: paint, canvas, timers, registry.
struct PaintWidgetInspector
{
    // One frame of the logical canvas, as the paint event draws it (the
    // cursor included), without the panel's turn.
    static void paintCanvas(PaintWidget &screen, QPainter &painter);
    static QSize canvasOf(const PaintWidget &screen);
    static QBasicTimer &timer(PaintWidget &screen, ScreenTimer which);
    static const QList<UIComponent *> &components(const PaintWidget &screen);
    static bool preLoading(const PaintWidget &screen);
};

namespace kwqscreen {

// What the fixture builds.
struct ScreenSetup
{
    UiBuild build = UiBuild::Default;
    QString language = QStringLiteral("en"); // "en", "cn", "fr", "ru", "jp" or "es"
    int extruders = 2;
    GlobalPrinterType printer = KELVO3D_Heron;
    bool factoryMode = false;
    bool cursor = false;
    // Hand-added networks of wifi.xml (name, passphrase); ignored when
    // wifiXml is given.
    QList<QPair<QString, QString>> customNetworks;
    // The whole wifi.xml, as a test wants it.
    QByteArray wifiXml;
    // The time-zone table; empty: Debian's /usr/share/zoneinfo/zone.tab.
    QByteArray zoneTab;
    // Files written under the application's "config" folder before the
    // screen is built (name, content), e.g. "print-stat.cfg".
    QList<QPair<QString, QByteArray>> configFiles;
};

// How often a widget repaints for what an action asks: the widget is shown
// (with its window), earlier requests are flushed, the action runs, and
// the paints it caused are counted.
int countRepaints(QWidget &widget, const std::function<void()> &action);
// The same, with the panel region the paints covered (widget coordinates).
struct Repaints
{
    int count = 0;
    QRegion region;
};
Repaints repaints(QWidget &widget, const std::function<void()> &action);

// The canvas point at the centre of a list's row (rows are placed relative
// to the list).
QPoint rowCentre(const ListBox &list, int row);
// The key of a number keyboard that types a character: digits and "."
// (KEY_ZERO for "0", KEY_POINT for "."); -1 for anything else. A key's
// button is ComponentInspector::buttons(board)[key - 1].
int numberKeyOf(QChar c);

// ---- Scenarios: states reached through the device's own inputs ----

// Deliver one tick of a screen timer (its id; -1 when it is not running).
void fireTimer(PaintWidget &screen, ScreenTimer which);
// The printer link reports its port connected.
void linkUp(PaintWidget &screen);
// A normal start: the link comes up and the splash ticks until it ends
// (the bar full); the screen then shows the Home page and takes taps.
void splashOver(PaintWidget &screen);
// One status record of the printer link (temperatures, rates, progress).
void statusRecord(PaintWidget &screen, const SerialRuningInfo &info);
// A status record of a print at `percent` of its lines and `height` of
// `total` mm, `seconds` into it, at full speed and flow, the fan off.
SerialRuningInfo printStatus(float percent, float height, float total, qint64 seconds);
// A desktop client starts the G-code file at `clientPath` (a device path
// under a storage root; a small file is written there when none is): the
// screen hands it to the link and shows the file loading until the link
// reports it read. False when the screen refused the start.
bool printRequested(PaintWidget &screen, const QString &clientPath = QStringLiteral("/home/root/cube.gcode"));
// The client's start as above, and the link reports the file loaded with
// the slicer's figures: the Home page shows the print starting. False when
// the screen refused the start.
bool printLoaded(PaintWidget &screen, const QString &clientPath = QStringLiteral("/home/root/cube.gcode"),
                 const GCodeStat &stat = GCodeStat(), int totalLines = 1000);
// The link has started the loaded print; has paused it.
void printRunning(PaintWidget &screen);
void printPaused(PaintWidget &screen);
// A desktop client asks for `operation` of the print (pause, resume or
// stop); the link has not reported it done, so the screen awaits it. False
// when the screen refused it.
bool operationAwaited(PaintWidget &screen, PrintOperationQueryCommand::OperationMode operation =
                                               PrintOperationQueryCommand::QUERY_PRINTPAUSE);
// A normal start, then a client's print of /home/root/cube.gcode loaded
// and running as the link reports it. False when the screen refused it.
bool runningPrint(PaintWidget &screen);
// The link reports a serial error (`error` its text): the screen shows
// the error's message over the retry panel, and a print is over.
void linkLost(PaintWidget &screen, const QString &error = QStringLiteral("Resource error"));
// The link was lost; the user closes its message and taps Retry: the
// link is down while the screen shows its connection wait, which takes no
// touch, so the page under it does.
void linkDown(PaintWidget &screen);
// The link was lost; the user closes its message and enters safe mode.
void safeMode(PaintWidget &screen);
// The power-loss watcher found `records` records at start: the panel
// offers `record`.
void powerLossOffered(PaintWidget &screen, const PowerLossFile &record, int records = 1);

class ScreenFixture
{
public:
    explicit ScreenFixture(const ScreenSetup &setup = ScreenSetup());
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    // Convenience: a fixture of one build and language.
    ScreenFixture(UiBuild build, const QString &language);

    PaintWidget &screen() { return *m_screen; }
    const ScreenSetup &setup() const { return m_setup; }
    // The logical canvas: 1024 x 600 (portrait) or 600 x 1024.
    QSize canvasSize() const;

    // The panel as the device shows it: the widget's own paint event, the
    // default build turned onto the 1024 x 600 panel.
    QImage grab();
    // The logical canvas, unturned.
    QImage paint();
    // What one frame of the canvas draws, by name.
    void record(RecordingDevice &device);

    // Touch at a canvas point through the widget's mouse events.
    void press(const QPoint &canvasPoint);
    void release(const QPoint &canvasPoint);
    void tap(const QPoint &canvasPoint);
    // Paint (so paint-time placements apply), then tap the centre of the
    // button's touch area.
    void tapComponent(const ImageButton &button);
    static QPoint centreOf(const ImageButton &button);

    // How often the screen repaints for what an action asks: the widget is
    // shown, earlier requests are flushed, the action runs, and the paints
    // it caused are counted.
    int countRepaints(const std::function<void()> &action);
    Repaints repaints(const std::function<void()> &action);

    // Deliver one tick of a timer (its id; -1 when it is not running).
    void fireTimer(ScreenTimer which);
    // Deliver a tick of a timer the screen does not know.
    void fireUnknownTimer();

private:
    void writeApplicationDirectory();

    ScreenSetup m_setup;
    std::unique_ptr<PaintWidget> m_screen;
};

} // namespace kwqscreen

#endif // KWQ_SCREENFIXTURE_H

// The progress screen's layout, its bar's steps and its painting.

#include "progressscreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QPainter>

#include <mutex>

namespace kwqprogress {

namespace {

// Panel size; the rotated layout turns its canvas onto it.
constexpr int PANEL_WIDTH = 1024;
constexpr int PANEL_HEIGHT = 600;
constexpr int FONT_POINTS = 19;
// A text wider than its box, less this margin on each side, is drawn in a
// smaller font (down to MIN_FONT_POINTS), never cut at the canvas's edges.
constexpr int TEXT_MARGIN = 8;
constexpr int MIN_FONT_POINTS = 10;

const QColor HEADER_COLOR(120, 0, 14);
const QColor BODY_COLOR(0, 0, 0);
const QColor BAR_COLOR(120, 0, 14);
const QColor BAR_BASE_COLOR(51, 51, 51);

std::mutex &timingMutex()
{
    static std::mutex m;
    return m;
}

// The one shared copy of the delays; callers hold timingMutex for as long as they use the
// reference.
ProgressTiming &timingStorage()
{
    static ProgressTiming timing;
    return timing;
}

// Looks the text up at each call, so a paint after a catalogue is installed shows the new
// language. A text without a translation comes back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("PaintWidget", text);
}

// Draw a text in its box with the screen font, made smaller when the text
// would not fit across the box (long translations on the 600-pixel canvas).
void drawFitted(QPainter &painter, const QFont &screenFont, const QRect &box, int flags, const QString &text)
{
    QFont font = screenFont;
    const int room = box.width() - 2 * TEXT_MARGIN;
    // A 600-pixel box leaves 584 for the text. The size falls from 19 one point at a time and
    // stops at 10, at which the text is drawn even if it is still wider.
    while (font.pointSize() > MIN_FONT_POINTS && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(font.pointSize() - 1);
    painter.setFont(font);
    painter.drawText(box, flags, text);
}

} // namespace

ProgressTiming progressTiming()
{
    std::lock_guard<std::mutex> lock(timingMutex());
    return timingStorage();
}

// A screen or window built earlier keeps the timer intervals it started with; the close delay is
// read later, when the result is shown.
void setProgressTiming(const ProgressTiming &timing)
{
    std::lock_guard<std::mutex> lock(timingMutex());
    timingStorage() = timing;
}

QRect ProgressLayout::line(int index) const
{
    return QRect(0, firstLineTop + index * LINE_STEP, canvas.width(), LINE_HEIGHT);
}

ProgressLayout progressLayout(bool portrait)
{
    ProgressLayout l;
    l.canvas = portrait ? QSize(PANEL_WIDTH, PANEL_HEIGHT) : QSize(PANEL_HEIGHT, PANEL_WIDTH);
    const int w = l.canvas.width();
    const int h = l.canvas.height();
    const int headerHeight = portrait ? 50 : 86;
    const int barInset = portrait ? 100 : 50;
    l.header = QRect(0, 0, w, headerHeight);
    l.body = QRect(0, headerHeight, w, h - headerHeight);
    // Integer arithmetic: a height of 600 puts the status at 390 and the bar at 450, a height of
    // 1024 puts them at 708 and 768.
    l.status = QRect(0, 3 * h / 4 - 60, w, 35);
    l.bar = QRect(barInset, 3 * h / 4, w - 2 * barInset, 30);
    l.firstLineTop = portrait ? 200 : 400;
    return l;
}

ProgressScreen::ProgressScreen(const ProgressProfile &p, QWidget *parent)
    : QWidget(parent)
    , profile(p)
{
    setAutoFillBackground(true);
    initUI();
    resultOK = false;
    isFinished = false;
    const ProgressTiming timing = progressTiming();
    connect(&progressTimer, &QTimer::timeout, this, &ProgressScreen::onProgressStep);
    progressTimer.start(timing.progressStepMs);
    closeTimer.setSingleShot(true);
    connect(&closeTimer, &QTimer::timeout, this, &ProgressScreen::onFinishedStage);
    if (profile.extraLines) {
        for (const QString &line : profile.extraLines(false))
            qDebug().noquote() << profile.logTag << line;
    }
}

ProgressScreen::~ProgressScreen()
{
    progressTimer.stop();
    closeTimer.stop();
}

bool ProgressScreen::isPortrait() const
{
    // An unset function counts as false, which selects the rotated layout.
    return profile.portrait && profile.portrait();
}

void ProgressScreen::initUI()
{
    setMinimumSize(PANEL_WIDTH, PANEL_HEIGHT);
    setMaximumSize(PANEL_WIDTH, PANEL_HEIGHT);
    setGeometry(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
    tab1_numberFont = QFont(profile.fontFamily, FONT_POINTS, -1, false);
    tab1_numberFont.setStyleName(profile.fontStyle);

    const ProgressLayout layout = progressLayout(isPortrait());
    // The bar's place is fixed here once, while the bands and texts are placed anew at each paint,
    // so the layout flag must be settled before the screen is built.
    progressUpdate.setData(layout.bar.x(), layout.bar.y(), layout.bar.width(), layout.bar.height(), BAR_COLOR,
                           BAR_BASE_COLOR, 0, PROGRESS_MAX);
}

void ProgressScreen::onProgressStep()
{
    // Stops at 149: 148 + 1 is below 150 and steps on, 149 + 1 is not. After showResult the value
    // is 150, so later ticks change nothing.
    if (progressUpdate.getCurrentValue() + 1 < progressUpdate.getMaxValue()) {
        progressUpdate.setValue(progressUpdate.getCurrentValue() + 1);
        update();
    }
}

void ProgressScreen::showResult(bool result)
{
    resultOK = result;
    isFinished = true;
    progressUpdate.setValue(progressUpdate.getMaxValue());
    update();
    // The outcome goes to the log too: at boot nobody may be watching.
    qDebug().noquote() << profile.logTag << (result ? profile.success : profile.failure);
    // A second call would restart the delay rather than add another close.
    closeTimer.start(progressTiming().closeDelayMs);
}

void ProgressScreen::onFinishedStage()
{
    emit triggerClose();
}

QString ProgressScreen::statusText() const
{
    if (!isFinished)
        return translated(profile.running);
    return translated(resultOK ? profile.success : profile.failure);
}

void ProgressScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void ProgressScreen::paint(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (!isPortrait()) {
        // QTransform applies the step added last to a point first: the turn maps (x, y) to (y,
        // -x), then the shift adds 600 to y. Canvas corner (0, 0) lands on widget (0, 600), and
        // (600, 1024) on (1024, 0).
        QTransform turn;
        turn.translate(0, PANEL_HEIGHT);
        turn.rotate(-90);
        painter.setWorldTransform(turn);
    }
    paintCanvas(painter);
}

void ProgressScreen::paintCanvas(QPainter &painter)
{
    const ProgressLayout layout = progressLayout(isPortrait());
    painter.fillRect(layout.header, HEADER_COLOR);
    painter.fillRect(layout.body, BODY_COLOR);

    // Saving and restoring keeps the white pen, brush and font set for the texts from reaching the
    // bar's drawing.
    painter.save();
    painter.setPen(Qt::white);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    drawFitted(painter, tab1_numberFont, layout.header, Qt::AlignCenter, translated(profile.title));
    const QStringList lines = profile.extraLines ? profile.extraLines(true) : QStringList();
    for (int i = 0; i < lines.size(); ++i)
        drawFitted(painter, tab1_numberFont, layout.line(i), Qt::AlignHCenter | Qt::AlignTop, lines.at(i));
    drawFitted(painter, tab1_numberFont, layout.status, Qt::AlignHCenter | Qt::AlignTop, statusText());
    painter.restore();

    progressUpdate.draw(painter);
}

} // namespace kwqprogress

// The time-lapse viewer's buttons over a Motion-JPEG fixture of three
// Qt-made frames: play opens the video and shows its first frame, pause
// and play only switch the state, the frames follow in order to the end,
// cancel closes the file, export takes no tap, and a file that will not
// open gives the message and leaves export on. The viewer's buttons are placed here as the dashboard's layout
// places them once it lands.

#include "paintwidget-camera.h"
#include "screenfixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kwqscreen;

struct TimelapseTests;
template <> struct PaintWidgetInspector::Area<TimelapseTests>
{
    static void open(PaintWidget &s, const QString &video)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.showSummaryTaskTimelapse = true;
        s.selectTimelapseInfo = QFileInfo(video);
        s.buttonTimelapsePlay.setData(100, 400, 150, 60);
        s.buttonTimelapseExport.setData(270, 400, 150, 60);
        s.buttonTimelapseCancel.setData(440, 400, 150, 60);
        s.buttonTimelapsePlay.setText(PaintWidget::tr("Play"));
        s.buttonTimelapseExport.setEnabled(true);
    }
    // Tap a button through the viewer's own press and release entries.
    static TouchEnd tap(PaintWidget &s, const ImageButton &b)
    {
        const QPoint at = ScreenFixture::centreOf(b);
        s.pressTimelapseViewer(at);
        return s.releaseTimelapseViewer(at);
    }

    // The player's steps, taken by the test instead of a timer.
    struct Steps
    {
        int asked = 0;
        Steps()
        {
            PaintWidget::CameraEvents::setVideoStepHook([this](int) { ++asked; });
        }
        ~Steps() { PaintWidget::CameraEvents::setVideoStepHook(nullptr); }
    };

    static void playPauseCancel();
    static void framesStepInOrder();
    static void unplayableFile_data();
    static void unplayableFile();
};
using Tests = PaintWidgetInspector::Area<TimelapseTests>;

namespace {

// Three JPEG frames of different colours, back to back.
QByteArray threeFrames()
{
    QByteArray video;
    for (const QColor &c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage frame(320, 240, QImage::Format_RGB32);
        frame.fill(c);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        frame.save(&out, "JPG", 90);
        video += out.data();
    }
    return video;
}

bool writeTo(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

void Tests::playPauseCancel()
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("timelapse.mjpg"));
    QVERIFY(writeTo(video, threeFrames()));
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    open(s, video);

    QCOMPARE(tap(s, s.buttonTimelapsePlay), TouchEnd::Repaint);
    QCOMPARE(s.videoState, VIDEO_PLAY);
    QCOMPARE(s.buttonTimelapsePlay.getText(), QStringLiteral("Pause"));
    QVERIFY(!s.buttonTimelapseExport.isEnabled());
    QVERIFY(s.videoParser.isFileOpen());
    QCOMPARE(s.imageTimelapsePreview.size(), QSize(320, 240));
    const QRgb first = s.imageTimelapsePreview.toImage().pixel(10, 10);
    QVERIFY(qRed(first) > 200 && qGreen(first) < 60);

    // Pause and play again: the state only; the frame stays.
    tap(s, s.buttonTimelapsePlay);
    QCOMPARE(s.videoState, VIDEO_PAUSED);
    QCOMPARE(s.buttonTimelapsePlay.getText(), QStringLiteral("Play"));
    QVERIFY(s.videoParser.isFileOpen());
    tap(s, s.buttonTimelapsePlay);
    QCOMPARE(s.videoState, VIDEO_PLAY);
    QVERIFY(!s.buttonTimelapseExport.isEnabled());
    QCOMPARE(s.imageTimelapsePreview.toImage().pixel(10, 10), first);

    // Export takes no tap.
    QCOMPARE(tap(s, s.buttonTimelapseExport), TouchEnd::Quiet);
    QCOMPARE(s.videoState, VIDEO_PLAY);

    // Cancel closes the viewer and the file.
    tap(s, s.buttonTimelapseCancel);
    QVERIFY(!s.showSummaryTaskTimelapse);
    QCOMPARE(s.videoState, VIDEO_NONE);
    QVERIFY(!s.videoParser.isFileOpen());
    QCOMPARE(s.videoParser.fetchNextFrame(), int(MJPEGParser::FETCH_NOT_OPEN));
}

namespace {

int redOf(const QPixmap &p)
{
    return qRed(p.toImage().pixel(10, 10));
}
int greenOf(const QPixmap &p)
{
    return qGreen(p.toImage().pixel(10, 10));
}
int blueOf(const QPixmap &p)
{
    return qBlue(p.toImage().pixel(10, 10));
}

} // namespace

// Play, pause, play: the video goes on from the frame it stopped at; the
// end shows "Play" and enables export again; a cancelled video reads no
// further frame.
void Tests::framesStepInOrder()
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("timelapse.mjpg"));
    QVERIFY(writeTo(video, threeFrames()));
    Steps steps;
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    open(s, video);

    tap(s, s.buttonTimelapsePlay);
    QCOMPARE(steps.asked, 1);
    QVERIFY(redOf(s.imageTimelapsePreview) > 200);
    s.onVideoNextFrame();
    QVERIFY(greenOf(s.imageTimelapsePreview) > 200);
    tap(s, s.buttonTimelapsePlay); // pause
    s.onVideoNextFrame();
    s.onVideoNextFrame();
    QVERIFY(greenOf(s.imageTimelapsePreview) > 200);
    tap(s, s.buttonTimelapsePlay); // play on
    s.onVideoNextFrame();
    QVERIFY(blueOf(s.imageTimelapsePreview) > 200);
    // The last frame read: the end.
    QCOMPARE(s.videoState, VIDEO_NONE);
    QCOMPARE(s.buttonTimelapsePlay.getText(), QStringLiteral("Play"));
    QVERIFY(s.buttonTimelapseExport.isEnabled());

    // Again from the first frame; cancel while playing reads no more.
    tap(s, s.buttonTimelapsePlay);
    QVERIFY(redOf(s.imageTimelapsePreview) > 200);
    tap(s, s.buttonTimelapseCancel);
    const int before = steps.asked;
    s.onVideoNextFrame();
    QVERIFY(redOf(s.imageTimelapsePreview) > 200);
    QCOMPARE(steps.asked, before);
    QVERIFY(!s.videoParser.isFileOpen());
}

void Tests::unplayableFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("no marker") << QByteArray(4096, 'x');
    QTest::newRow("too short") << QByteArray("\xFF\xD8\xFF\xE0", 4);
}

void Tests::unplayableFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("broken.mjpg"));
    if (!content.isEmpty())
        QVERIFY(writeTo(video, content));
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    open(s, video);
    tap(s, s.buttonTimelapsePlay);
    QCOMPARE(s.videoState, VIDEO_NONE);
    QVERIFY(s.messageBox.isVisible());
    QCOMPARE(s.messageBox.textStr, QStringLiteral("The video file cannot be played!"));
    QCOMPARE(s.buttonTimelapsePlay.getText(), QStringLiteral("Play"));
    QVERIFY(s.buttonTimelapseExport.isEnabled());
    QVERIFY(s.buttonTimelapsePlay.isEnabled());
    QVERIFY(s.showSummaryTaskTimelapse);
}

class TestScreenTimelapse : public QObject
{
    Q_OBJECT
private slots:
    void playPauseCancel() { Tests::playPauseCancel(); }
    void framesStepInOrder() { Tests::framesStepInOrder(); }
    void unplayableFile_data() { Tests::unplayableFile_data(); }
    void unplayableFile() { Tests::unplayableFile(); }
};

KWQ_SCREEN_TEST_MAIN(TestScreenTimelapse)

#include "tst_screentimelapse.moc"

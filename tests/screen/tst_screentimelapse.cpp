// The time-lapse viewer's buttons over a Motion-JPEG fixture of three
// Qt-made frames: play opens the video and shows its first frame, pause
// and play only switch the state, the frames follow in order to the end,
// cancel closes the file, export takes no tap, and a file that will not
// open gives the message and leaves export on. The viewer's buttons are placed here as the dashboard's layout
// places them once it lands.

#include "componentinspector.h"
#include "paintwidget-camera.h"
#include "screenfixture.h"
#include "camerainspector.h"
#include "systeminspector.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kwqscreen;

struct TimelapseTests
{
    static void open(PaintWidget &s, const QString &video)
    {
        CameraInspector camera(s);
        splashOver(s);
        camera.showSummaryTaskTimelapse() = true;
        camera.selectTimelapseInfo() = QFileInfo(video);
        camera.buttonTimelapsePlay().setData(100, 400, 150, 60);
        camera.buttonTimelapseExport().setData(270, 400, 150, 60);
        camera.buttonTimelapseCancel().setData(440, 400, 150, 60);
        camera.buttonTimelapsePlay().setText(PaintWidget::tr("Play"));
        camera.buttonTimelapseExport().setEnabled(true);
    }
    // Tap a button through the viewer's own press and release entries.
    static TouchEnd tap(PaintWidget &s, const ImageButton &b)
    {
        CameraInspector camera(s);
        const QPoint at = ScreenFixture::centreOf(b);
        camera.pressTimelapseViewer(at);
        return camera.releaseTimelapseViewer(at);
    }

    // The player's steps, taken by the test instead of a timer.
    struct Steps
    {
        int asked = 0;
        Steps()
        {
            CameraInspector::setVideoStepHook([this](int) { ++asked; });
        }
        ~Steps() { CameraInspector::setVideoStepHook(nullptr); }
    };

    static void playPauseCancel();
    static void framesStepInOrder();
    static void unplayableFile_data();
    static void unplayableFile();
};
using Tests = TimelapseTests;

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
    CameraInspector camera(s);
    open(s, video);

    QCOMPARE(tap(s, camera.buttonTimelapsePlay()), TouchEnd::Repaint);
    QCOMPARE(camera.videoState(), VIDEO_PLAY);
    QCOMPARE(camera.buttonTimelapsePlay().getText(), QStringLiteral("Pause"));
    QVERIFY(!camera.buttonTimelapseExport().isEnabled());
    QVERIFY(camera.videoParser().isFileOpen());
    QCOMPARE(camera.imageTimelapsePreview().size(), QSize(320, 240));
    const QRgb first = camera.imageTimelapsePreview().toImage().pixel(10, 10);
    QVERIFY(qRed(first) > 200 && qGreen(first) < 60);

    // Pause and play again: the state only; the frame stays.
    tap(s, camera.buttonTimelapsePlay());
    QCOMPARE(camera.videoState(), VIDEO_PAUSED);
    QCOMPARE(camera.buttonTimelapsePlay().getText(), QStringLiteral("Play"));
    QVERIFY(camera.videoParser().isFileOpen());
    tap(s, camera.buttonTimelapsePlay());
    QCOMPARE(camera.videoState(), VIDEO_PLAY);
    QVERIFY(!camera.buttonTimelapseExport().isEnabled());
    QCOMPARE(camera.imageTimelapsePreview().toImage().pixel(10, 10), first);

    // Export takes no tap.
    QCOMPARE(tap(s, camera.buttonTimelapseExport()), TouchEnd::Quiet);
    QCOMPARE(camera.videoState(), VIDEO_PLAY);

    // Cancel closes the viewer and the file.
    tap(s, camera.buttonTimelapseCancel());
    QVERIFY(!camera.showSummaryTaskTimelapse());
    QCOMPARE(camera.videoState(), VIDEO_NONE);
    QVERIFY(!camera.videoParser().isFileOpen());
    QCOMPARE(camera.videoParser().fetchNextFrame(), int(MJPEGParser::FETCH_NOT_OPEN));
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
    CameraInspector camera(s);
    open(s, video);

    tap(s, camera.buttonTimelapsePlay());
    QCOMPARE(steps.asked, 1);
    QVERIFY(redOf(camera.imageTimelapsePreview()) > 200);
    s.onVideoNextFrame();
    QVERIFY(greenOf(camera.imageTimelapsePreview()) > 200);
    tap(s, camera.buttonTimelapsePlay()); // pause
    s.onVideoNextFrame();
    s.onVideoNextFrame();
    QVERIFY(greenOf(camera.imageTimelapsePreview()) > 200);
    tap(s, camera.buttonTimelapsePlay()); // play on
    s.onVideoNextFrame();
    QVERIFY(blueOf(camera.imageTimelapsePreview()) > 200);
    // The last frame read: the end.
    QCOMPARE(camera.videoState(), VIDEO_NONE);
    QCOMPARE(camera.buttonTimelapsePlay().getText(), QStringLiteral("Play"));
    QVERIFY(camera.buttonTimelapseExport().isEnabled());

    // Again from the first frame; cancel while playing reads no more.
    tap(s, camera.buttonTimelapsePlay());
    QVERIFY(redOf(camera.imageTimelapsePreview()) > 200);
    tap(s, camera.buttonTimelapseCancel());
    const int before = steps.asked;
    s.onVideoNextFrame();
    QVERIFY(redOf(camera.imageTimelapsePreview()) > 200);
    QCOMPARE(steps.asked, before);
    QVERIFY(!camera.videoParser().isFileOpen());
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
    SystemInspector system(s);
    CameraInspector camera(s);
    open(s, video);
    tap(s, camera.buttonTimelapsePlay());
    QCOMPARE(camera.videoState(), VIDEO_NONE);
    QVERIFY(system.messageBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("The video file cannot be played!"));
    QCOMPARE(camera.buttonTimelapsePlay().getText(), QStringLiteral("Play"));
    QVERIFY(camera.buttonTimelapseExport().isEnabled());
    QVERIFY(camera.buttonTimelapsePlay().isEnabled());
    QVERIFY(camera.showSummaryTaskTimelapse());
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

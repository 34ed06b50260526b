// The screen's camera events offscreen, both builds: the remote camera
// queries from each camera state, the camera task's five results with
// their texts by build and language, and the time-lapse player's steps on a
// Motion-JPEG fixture with the player's timer in the test's hands.

#include "componentinspector.h"
#include "paintwidget-camera.h"
#include "screenfixture.h"
#include "camerainspector.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace kwqscreen;

namespace {

// Builds the camera devices as a scan would find them below the test's own root: an entry in the
// video4linux class directory and a node in dev for each name. Calling it again replaces the
// earlier set, which is how a test unplugs a camera. A failed check in here ends this helper but
// not the caller.
void makeVideoDevices(const QStringList &names)
{
    const QString sys = kwqtest::path("/sys/class/video4linux");
    QDir(sys).removeRecursively();
    QVERIFY(QDir().mkpath(sys));
    const QDir dev(kwqtest::path("/dev"));
    QVERIFY(QDir().mkpath(dev.path()));
    // QDir::System is what makes the listing include FIFOs. Without it the nodes of an earlier
    // call would stay, and mkfifo would fail on a name that exists.
    for (const QString &node : dev.entryList({"video*"}, QDir::System | QDir::Files))
        QFile::remove(dev.filePath(node));
    for (const QString &name : names) {
        QVERIFY(QDir().mkpath(sys + "/" + name));
        // A FIFO takes the place of the device node because it is not a regular file and can be
        // made without root rights.
        QVERIFY(::mkfifo(QFile::encodeName(dev.filePath(name)).constData(), 0600) == 0);
    }
}

QImage solid(int w, int h, const QColor &colour)
{
    // A new QImage has uninitialised pixels, so the fill is what gives it a defined content.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

QByteArray jpeg(const QImage &img)
{
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open before save() can use it. JPEG is
    // lossy, so colours read back from such a picture are compared with near() and not for
    // equality.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

// A time-lapse video of frames in these colours, zero bytes between them
// as the camera task writes them, and the given tail.
QString writeVideo(const QList<QColor> &colours, const QByteArray &tail = QByteArray())
{
    QByteArray video;
    for (const QColor &c : colours) {
        // The gap is the current size modulo 8, so it varies from 0 to 7 bytes and does not align
        // anything: 701 bytes get five zeros and become 706. The first frame starts at byte 0
        // without a gap.
        video += QByteArray(int(video.size() % 8), '\0');
        video += jpeg(solid(96, 72, c));
        video += QByteArray(int(video.size() % 8), '\0');
    }
    video += tail;
    const QString path = applicationFolder(APP_STAT_DIR) + "/video/fixture.mjpg";
    // The video folder may not exist yet below the test's root, so it is made before the file is
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    kwqtest::writeHostFile(path, video);
    return path;
}

QColor centre(const QPixmap &pixmap)
{
    // One pixel from the middle is enough, since the test pictures have a single colour, and it
    // stays clear of the borders where scaling could show.
    const QImage img = pixmap.toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 11, which leaves room for JPEG rounding. Pure red, green
    // and blue differ by 255 in two channels and cannot be mixed up.
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// The hook appends here, so the list shows both how many steps were asked for and with what delay.
// It is shared by the whole file and must be emptied before each player scenario.
QList<int> g_steps; // the player's steps asked for, in ms

} // namespace

// As the slots of TestCameraEvents only choose the build and language, the checks themselves are
// here. They take a ready fixture and fetch the remaining columns themselves where they have any.
struct CameraTests
{
    // The player's steps go to the test while it runs.
    static void takeVideoSteps(bool take)
    {
        // While the hook is set, a step is written down and not carried out, so the tests call
        // onVideoNextFrame() themselves and no waiting is involved. An empty function takes the
        // hook out again.
        if (take)
            CameraInspector::setVideoStepHook([](int ms) { g_steps << ms; });
        else
            CameraInspector::setVideoStepHook({});
    }

    static CameraInfo ask(PaintWidget &s, bool stateQuery)
    {
        // The spy has to exist before the request, because the answer is expected before the call
        // returns; no event loop runs here.
        QSignalSpy answers(&s, &PaintWidget::response_camerainfo);
        if (stateQuery)
            s.on_request_camerastate(qintptr(5), qint64(77));
        else
            s.on_request_camerainfo(qintptr(5), qint64(77));
        // The 5 must come back as the signal's first argument and the 77 inside the answer as its
        // descriptor. No answer, a second one or another first argument gives a default
        // CameraInfo, and the failure is left to the caller's comparisons.
        if (answers.count() != 1 || answers.first().at(0).value<qintptr>() != 5)
            return CameraInfo();
        return answers.first().at(1).value<CameraInfo>();
    }

    static void queries(ScreenFixture &fx)
    {
        // QFETCH reads the row that is running, whichever function it is used in, so the slot
        // takes only the build and the other columns are read here.
        QFETCH(QString, setup);
        QFETCH(int, state);
        QFETCH(QString, name);
        QFETCH(bool, credentials);

        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // The gap between 0 and 2 makes a path guessed from the position in the list come out
        // wrong.
        makeVideoDevices({"video0", "video2"});
        // "start" leaves the widget as the fixture made it. The other setups share a started task
        // with a device list and credentials, and "none chosen" adds nothing to that.
        if (setup != "start") {
            camera.isCameraTaskInitialized() = true;
            camera.cameraPathList() = Utility::GetAvaliableCameraDevices();
            camera.currentCameraUserName() = "user";
            camera.currentCameraPassword() = "secret";
        }
        if (setup == "connected" || setup == "closing") {
            camera.isCameraConnected() = true;
            camera.isCameraClosingState() = setup == "closing";
            camera.cameraReadyToConnectPath() = "/dev/video2";
        } else if (setup == "no devices") {
            // Only the widget's own list is emptied, the device nodes stay. The state becomes
            // NOTFOUND while the answer still lists two devices, so state and list come from
            // different sources.
            camera.cameraPathList().clear();
        } else if (setup == "chosen" || setup == "connecting") {
            camera.cameraReadyToConnectPath() = "/dev/video0";
            camera.isCameraConnectingState() = setup == "connecting";
        }
        // Both requests are asked from the same state and must give the same answer, which also
        // shows that asking does not change the state.
        for (bool stateQuery : {false, true}) {
            const CameraInfo info = ask(s, stateQuery);
            QCOMPARE(int(info.currentCameraState), state);
            QCOMPARE(info.descriptor, qint64(77));
            QCOMPARE(info.currentCameraServerPort, 30216);
            QCOMPARE(info.currentCameraName, name);
            // The name, password and API paths do not go together with the device name: a closing
            // camera still has its name in the answer but no longer its credentials.
            QCOMPARE(info.currentCameraPassword, credentials ? QString("secret") : QString());
            QCOMPARE(info.currentCameraUserName, credentials ? QString("user") : QString());
            QCOMPARE(info.currentCameraAPI, credentials ? QString("api/v1/camera/stream") : QString());
            QCOMPARE(info.currentCameraAuthAPI, credentials ? QString("api/v1/camera/auth_stream") : QString());
            QCOMPARE(info.currentCameraTakeShotAPI, credentials ? QString("api/v1/camera/takeshot") : QString());
            // The devices present now, one path each.
            QCOMPARE(info.itemSize, 2);
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(info.cameraPathList, (std::vector<QString>{"/dev/video0", "/dev/video2"}));
        }
    }

    static void shotTexts(ScreenFixture &fx)
    {
        QFETCH(int, state);
        QFETCH(QSize, size);
        QFETCH(QString, portraitText);
        QFETCH(QString, defaultText);
        QFETCH(bool, takeOk);

        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // The box is square and the picture is 4 to 3, so the 320 by 240 snapshot is scaled by one
        // half to 160 by 120 and keeps its shape, as checked below.
        ComponentInspector::width(camera.cameraShotImg()) = 160;
        ComponentInspector::height(camera.cameraShotImg()) = 160;
        // A picture from an earlier snapshot, and a snapshot under way.
        s.onCameraShotFinished(SHOT_OK, solid(320, 240, Qt::red));
        // A cache key changes when a pixmap gets new contents, so comparing it later shows whether
        // the earlier picture was left alone, without looking at pixels.
        const qint64 before = ComponentInspector::image(camera.cameraShotImg()).cacheKey();
        QCOMPARE(ComponentInspector::image(camera.cameraShotImg()).size(), QSize(160, 120));
        // The flag, the bar at 40 and the hidden button imitate a snapshot in progress. Every row
        // expects all three to be reset, whether the snapshot worked, failed or came with an
        // unknown state.
        camera.isCameraTakeShotState() = true;
        camera.cameraConnectProgressBar().setValue(40);
        camera.buttonCameraShot().setVisible(false);

        // A default QSize is -1 by -1 and not valid, so those rows pass a null image. The new
        // picture is blue and the earlier one red, which tells them apart.
        s.onCameraShotFinished(TaskShotState(state), size.isValid() ? solid(size.width(), size.height(), Qt::blue)
                                                                    : QImage());
        QCOMPARE(camera.cameraStateText(), fx.setup().build == UiBuild::Portrait ? portraitText : defaultText);
        QCOMPARE(camera.isCameraTakeOk(), takeOk);
        QVERIFY(!camera.isCameraTakeShotState());
        QCOMPARE(camera.cameraConnectProgressBar().getCurrentValue(), 0);
        QVERIFY(camera.buttonCameraShot().isVisible());
        QVERIFY(camera.buttonCameraDisconnect().isVisible());
        if (takeOk)
            QVERIFY(near(centre(ComponentInspector::image(camera.cameraShotImg())), Qt::blue));
        else
            QCOMPARE(ComponentInspector::image(camera.cameraShotImg()).cacheKey(), before);
    }

    static void connectedTexts(ScreenFixture &fx, const QString &atStart, const QString &afterConnect,
                               const QString &frozen)
    {

        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // The scan and the path reported next have to agree, so a node for that path exists before
        // the task reports in.
        makeVideoDevices({"video0"});
        // A start that names a device also counts as connected, so no separate connect is needed
        // for the flags and buttons checked here.
        s.onCameraTaskInitialized(true, "/dev/video0", "user", "pw");
        QCOMPARE(camera.cameraStateText(), atStart);
        QVERIFY(camera.isCameraTaskInitialized());
        QVERIFY(camera.isCameraConnected());
        QCOMPARE(camera.cameraReadyToConnectPath(), QString("/dev/video0"));
        QCOMPARE(camera.currentCameraPassword(), QString("pw"));
        QVERIFY(camera.buttonCameraShot().isVisible());

        // User, password and port all differ from what came before, so the new port can be seen to
        // replace the usual 30216. No path is passed, so the one saved in the configuration below
        // comes from the start.
        s.onCameraConnected(true, "user2", "pw2", 30300);
        QCOMPARE(camera.cameraStateText(), afterConnect);
        QCOMPARE(camera.currentCameraServerPort(), 30300);
        {
            // The configuration is read under its mutex, and the scope ends the lock before the
            // next handler is called.
            QMutexLocker lock(&configMutex());
            QCOMPARE(globalCfg.cameraDevicePath, QString("/dev/video0"));
        }
        // A snapshot without a result shows the connected text again.
        s.onCameraShotFinished(SHOT_NONE, QImage());
        QCOMPARE(camera.cameraStateText(), afterConnect);

        s.onCameraFreezed();
        QCOMPARE(camera.cameraStateText(), frozen);
    }

    static void failedStartAndClose(ScreenFixture &fx)
    {
        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        makeVideoDevices({"video0", "video2"});
        // A chosen device and page 3 are set as leftovers, so that the reset to no choice and the
        // first page can be seen.
        camera.cameraReadyToConnectPath() = "/dev/video2";
        camera.cameraListPageIndex() = 3;
        // An unsuccessful start still leaves the task marked as started, but not connected. The
        // list is then filled from the devices present, ready for a choice.
        s.onCameraTaskInitialized(false, QString(), "user", "pw");
        QVERIFY(camera.isCameraTaskInitialized());
        QVERIFY(!camera.isCameraConnected());
        QVERIFY(camera.cameraReadyToConnectPath().isEmpty());
        QCOMPARE(camera.cameraListPageIndex(), 0);
        QCOMPARE(camera.cameraPathList(), (QStringList{"/dev/video0", "/dev/video2"}));
        QVERIFY(!camera.buttonCameraShot().isVisible());
        QVERIFY(camera.cameraStateText().isEmpty());

        // A failed connect returns to the device list the same way.
        camera.cameraReadyToConnectPath() = "/dev/video0";
        camera.isCameraConnectingState() = true;
        // The chosen video0 disappears while the connection is being made. The list expected
        // afterwards has video2 alone, so it must be read afresh and not kept from the failed
        // start.
        makeVideoDevices({"video2"});
        s.onCameraConnected(false, "user", "pw", 30216);
        QVERIFY(!camera.isCameraConnectingState());
        QVERIFY(camera.cameraReadyToConnectPath().isEmpty());
        QCOMPARE(camera.cameraPathList(), QStringList{"/dev/video2"});
        QVERIFY(!camera.buttonCameraDisconnect().isVisible());

        // Connected, then closed: every connection flag drops, the task
        // stays started.
        s.onCameraConnected(true, "user", "pw", 30216);
        // The failed connect emptied the path and the connect just made does not supply one, so it
        // is set by hand for the close to clear.
        camera.cameraReadyToConnectPath() = "/dev/video2";
        camera.isCameraClosingState() = true;
        camera.cameraConnectProgressBar().setValue(50);
        s.onCameraClosed();
        QVERIFY(camera.isCameraTaskInitialized());
        QVERIFY(!camera.isCameraConnected() && !camera.isCameraClosingState() && !camera.isCameraTakeOk());
        QVERIFY(camera.cameraStateText().isEmpty());
        QVERIFY(camera.cameraReadyToConnectPath().isEmpty());
        QCOMPARE(camera.cameraConnectProgressBar().getCurrentValue(), 0);
        QVERIFY(!camera.buttonCameraShot().isVisible());
        // The remote query agrees with the flags: devices are present and none is chosen, the same
        // state as the "none chosen" row of the queries.
        QCOMPARE(ask(s, false).currentCameraState, CAMERA_STATE_DISCONNECTED);
    }

    // Start playing a video as the viewer's touch does.
    static void play(PaintWidget &s, const QString &path)
    {
        // A new inspector on the same widget works on the same fields, so what is set here is seen
        // by the caller's own inspector.
        CameraInspector camera(s);
        QVERIFY(camera.videoParser().openFile(path));
        // Taking the first frame here moves the parser on, so the first onVideoNextFrame() that
        // follows shows the second picture.
        camera.imageTimelapsePreview() = camera.videoParser().getFrame();
        camera.videoState() = VIDEO_PLAY;
        // The button says "Pause" and both are disabled, as during play. That makes it visible
        // later whether the end of the video restored them.
        camera.buttonTimelapsePlay().setText("Pause");
        camera.buttonTimelapsePlay().setEnabled(false);
        camera.buttonTimelapseExport().setEnabled(false);
    }

    static void playerToTheEnd(ScreenFixture &fx)
    {
        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // The single byte after the last frame keeps that frame from ending exactly at the end of
        // the file.
        play(s, writeVideo({Qt::red, Qt::green, Qt::blue}, QByteArray(1, '\0')));
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::red));
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        // A frame with more to come asks for the next step in 100 ms. The same one-entry list is
        // expected after the last frame, because that one asks for none.
        QCOMPARE(g_steps, QList<int>{100});
        QCOMPARE(int(camera.videoState()), int(VIDEO_PLAY));
        // The last frame, shown without the file's last byte; then the
        // controls are back.
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::blue));
        QCOMPARE(g_steps, QList<int>{100});
        QCOMPARE(int(camera.videoState()), int(VIDEO_NONE));
        QCOMPARE(camera.buttonTimelapsePlay().getText(), QString("Play"));
        QVERIFY(camera.buttonTimelapsePlay().isEnabled());
        QVERIFY(camera.buttonTimelapseExport().isEnabled());
        // A step that is still due finds the player stopped.
        s.onVideoNextFrame();
        QCOMPARE(g_steps, QList<int>{100});
    }

    static void playerShortTails(ScreenFixture &fx)
    {
        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // Three bytes after the last frame, read with it: they go with that
        // frame, and the video ends as usual.
        play(s, writeVideo({Qt::red, Qt::green}, QByteArray("\xFF\xD8\xFF", 3)));
        // Green is the second and last picture, so this one call both shows it and closes the
        // file, and no step is asked for.
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        QVERIFY(!camera.videoParser().isFileOpen());
        QCOMPARE(int(camera.videoState()), int(VIDEO_NONE));
        QVERIFY(g_steps.isEmpty());

        // A frame start that ends a block, and one byte after it: the last
        // piece is too short for a picture. The file is closed without it,
        // the last good frame stays, no further step, the controls as they
        // were.
        const QByteArray red = jpeg(solid(96, 72, Qt::red));
        const QByteArray green = jpeg(solid(96, 72, Qt::green));
        QByteArray video = red + green;
        // The zeros fill the file to 2045 bytes, so the three marker bytes take 2045 to 2047 and
        // end the first 2048 bytes, and the fourth byte is alone after them. This needs both
        // pictures together to be at most 2045 bytes long.
        video += QByteArray(2048 - 3 - video.size(), '\0');
        // The length is given because the literal holds a zero byte. Taken as a plain C string it
        // would end after three bytes.
        video += QByteArray("\xFF\xD8\xFF\x00", 4);
        // If the pictures were too long, no zeros would be added and the size would be off, so
        // this catches a layout that no longer tests the split.
        QVERIFY(video.size() == 2049);
        const QString path = applicationFolder(APP_STAT_DIR) + "/video/tail.mjpg";
        QVERIFY(kwqtest::writeHostFile(path, video));
        play(s, path);
        // Bytes remain after green this time, so the file stays open and a step is asked for.
        // Compare the case above, where the rest was read together with the frame.
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        QVERIFY(camera.videoParser().isFileOpen());
        QCOMPARE(g_steps, QList<int>{100});
        s.onVideoNextFrame();
        QVERIFY(!camera.videoParser().isFileOpen());
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        QCOMPARE(int(camera.videoState()), int(VIDEO_PLAY));
        QCOMPARE(camera.buttonTimelapsePlay().getText(), QString("Pause"));
        QCOMPARE(g_steps, QList<int>{100});
    }

    static void playerPausedAndStopped(ScreenFixture &fx)
    {
        PaintWidget &s = fx.screen();
        CameraInspector camera(s);
        // Without a tail, three frames are enough to pause on the first, resume to the second and
        // stop before the third.
        play(s, writeVideo({Qt::red, Qt::green, Qt::blue}));
        camera.videoState() = VIDEO_PAUSED;
        // A paused player keeps its step going at 500 ms but reads nothing, so two steps leave red
        // on show.
        s.onVideoNextFrame();
        s.onVideoNextFrame();
        QCOMPARE(g_steps, (QList<int>{500, 500}));
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::red));
        // Play goes on with the frame right after the one it paused on: green comes next and
        // nothing was skipped during the pause.
        camera.videoState() = VIDEO_PLAY;
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        camera.videoState() = VIDEO_STOP;
        // A stopped player neither shows the next frame nor asks for another step, so the list
        // ends with the 100 from green.
        s.onVideoNextFrame();
        QVERIFY(near(centre(camera.imageTimelapsePreview()), Qt::green));
        QCOMPARE(g_steps, (QList<int>{500, 500, 100}));
        // No file open: nothing happens.
        camera.videoParser().closeFile();
        // The state is set back to play so that the closed file alone is the reason for doing
        // nothing. Three steps remain from before.
        camera.videoState() = VIDEO_PLAY;
        s.onVideoNextFrame();
        QCOMPARE(g_steps.size(), 3);
    }
};

using Camera = CameraTests;

class TestCameraEvents : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around every data row and not once per test function, so
    // each row starts with an empty step list and the hook in place.
    void init();
    void cleanup();
    void queries_data();
    void queries();
    void shotTexts_data();
    void shotTexts();
    void connectedTexts_data();
    void connectedTexts();
    void failedStartAndClose_data();
    void failedStartAndClose();
    void player_data();
    void player();
};

namespace {

void addBuilds()
{
    // The build is the first value streamed in the rows, so this must be called before the other
    // columns are added.
    QTest::addColumn<UiBuild>("build");
}


} // namespace

void TestCameraEvents::init()
{
    // The list is emptied before the hook can add to it, so nothing from an earlier row is
    // counted.
    g_steps.clear();
    Camera::takeVideoSteps(true);
}

void TestCameraEvents::cleanup()
{
    // This also runs after a row that failed, so the hook is not left in place behind it.
    Camera::takeVideoSteps(false);
}

void TestCameraEvents::queries_data()
{
    addBuilds();
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("credentials");
    // The states are cast to int because the column is declared as int and QTest insists on the
    // column's own type.
    for (UiBuild build : allBuilds()) {
        const QByteArray b = buildName(build).toLatin1() + ": ";
        QTest::newRow(b + "this version: task not started") << build << "start" << int(CAMERA_STATE_INITING) << ""
                                                            << false;
        QTest::newRow(b + "connected") << build << "connected" << int(CAMERA_STATE_CONNECTED) << "/dev/video2" << true;
        QTest::newRow(b + "closing") << build << "closing" << int(CAMERA_STATE_CLOSING) << "/dev/video2" << false;
        QTest::newRow(b + "no devices") << build << "no devices" << int(CAMERA_STATE_NOTFOUND) << "" << false;
        QTest::newRow(b + "device chosen") << build << "chosen" << int(CAMERA_STATE_DISCONNECTED) << "/dev/video0"
                                           << false;
        QTest::newRow(b + "connecting") << build << "connecting" << int(CAMERA_STATE_CONNECTING) << "/dev/video0"
                                        << false;
        QTest::newRow(b + "none chosen") << build << "none chosen" << int(CAMERA_STATE_DISCONNECTED) << "" << false;
    }
}

void TestCameraEvents::queries()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, "en");
    Camera::queries(fx);
}

void TestCameraEvents::shotTexts_data()
{
    addBuilds();
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("portraitText");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("takeOk");
    // The texts with this prefix are the ones the default build breaks after the comma, while
    // portrait keeps them on one line. The shorter failure texts are the same in both builds.
    const QString failed = "State: Take failed,\n";
    for (UiBuild build : allBuilds()) {
        const QByteArray b = buildName(build).toLatin1() + ": ";
        QTest::newRow(b + "ok") << build << int(SHOT_OK) << QSize(320, 240) << "State: Take ok" << "State: Take ok"
                                << true;
        // The task reports success here, but the picture has the wrong size, so the widget must
        // treat it as a failure. Its text says "file" where the task's own resolution error says
        // "photo".
        QTest::newRow(b + "ok at 640 by 480") << build << int(SHOT_OK) << QSize(640, 480)
                                              << "State: Take failed, file resolution mismatch"
                                              << failed + "file resolution mismatch" << false;
        QTest::newRow(b + "server not found") << build << int(SHOT_SERVER_NOTFOUND) << QSize()
                                              << "State: Take failed, camera server is not found"
                                              << failed + "camera server is not found" << false;
        QTest::newRow(b + "fetch error") << build << int(SHOT_WGET_ERROR) << QSize()
                                         << "State: Take failed, photo fetch error"
                                         << "State: Take failed, photo fetch error" << false;
        QTest::newRow(b + "not there") << build << int(SHOT_FILE_NOTEXIST) << QSize()
                                       << "State: Take failed, photo not exist"
                                       << "State: Take failed, photo not exist" << false;
        QTest::newRow(b + "invalid") << build << int(SHOT_FILE_INVALID) << QSize()
                                     << "State: Take failed, photo invalid" << "State: Take failed, photo invalid"
                                     << false;
        QTest::newRow(b + "not readable") << build << int(SHOT_FILE_OCCUPY) << QSize()
                                          << "State: Take failed, photo is not readable"
                                          << "State: Take failed, photo is not readable" << false;
        QTest::newRow(b + "resolution") << build << int(SHOT_FILE_RESERROR) << QSize(640, 480)
                                        << "State: Take failed, photo resolution mismatch"
                                        << failed + "photo resolution mismatch" << false;
        // An unknown state leaves the text of the snapshot before.
        QTest::newRow(b + "unknown state") << build << 42 << QSize() << "State: Take ok" << "State: Take ok" << false;
    }
}

void TestCameraEvents::shotTexts()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, "en");
    Camera::shotTexts(fx);
}

void TestCameraEvents::connectedTexts_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    // The columns hold line counts and not texts, because the translations can be looked up only
    // once the row's fixture has loaded its language. The slot turns the counts into texts.
    QTest::addColumn<int>("atStartLines");
    QTest::addColumn<int>("afterConnectLines");
    QTest::addColumn<int>("frozenLines");

    const UiBuild P = UiBuild::Portrait;
    const UiBuild D = UiBuild::Default;
    QTest::newRow("portrait en") << P << "en" << 1 << 1 << 1;
    QTest::newRow("portrait jp") << P << "jp" << 2 << 2 << 1;
    QTest::newRow("portrait es") << P << "es" << 1 << 1 << 1;
    QTest::newRow("portrait fr") << P << "fr" << 1 << 1 << 1;
    QTest::newRow("default en") << D << "en" << 2 << 2 << 2;
    QTest::newRow("default jp") << D << "jp" << 3 << 3 << 2;
    QTest::newRow("default es: three lines at start, two after a connect") << D << "es" << 3 << 2 << 3;
    QTest::newRow("default fr") << D << "fr" << 2 << 2 << 3;
    QTest::newRow("default ru") << D << "ru" << 2 << 2 << 3;
}

namespace {

QString translated(const char *text)
{
    // The context has to be PaintWidget, as the catalogue files its texts under it. A text that is
    // not found comes back as the English source.
    return QCoreApplication::translate("PaintWidget", text);
}

// The connected text and the frozen text of a given number of lines, as
// the language's catalogue gives their pieces.
QString connectedOf(int lines)
{
    // Each piece is a catalogue key of its own and must match letter for letter. A count other
    // than 1 or 2 gives the three-line form.
    if (lines == 1)
        return translated("State: Connected, You can view camera preview by Cutwright.");
    if (lines == 2)
        return translated("State: Connected") + "\n" + translated("You can view camera preview by Cutwright.");
    return translated("State: Connected") + "\n" + translated("You can view camera preview") + "\n"
           + translated("by Cutwright.");
}

QString frozenOf(int lines)
{
    // The one-line text has a small "please" and the others a capital one, so these are separate
    // keys and cannot be built from one another.
    if (lines == 1)
        return translated("State: Freezing, please press disconnect button and replug the camera.");
    if (lines == 2)
        return translated("State: Freezing,") + "\n" + translated("Please press disconnect button and replug the camera.");
    return translated("State: Freezing,") + "\n" + translated("Please press disconnect button") + "\n"
           + translated("and replug the camera.");
}

} // namespace

void TestCameraEvents::connectedTexts()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    QFETCH(int, atStartLines);
    QFETCH(int, afterConnectLines);
    QFETCH(int, frozenLines);
    // The fixture has to come first, since the arguments of the next call are looked up in the
    // language it loads.
    ScreenFixture fx(build, language);
    Camera::connectedTexts(fx, connectedOf(atStartLines), connectedOf(afterConnectLines), frozenOf(frozenLines));
    // The catalogues carry the camera texts.
    if (language != "en")
        QVERIFY(!frozenOf(frozenLines).startsWith("State"));
}

void TestCameraEvents::failedStartAndClose_data()
{
    addBuilds();
    for (UiBuild build : allBuilds())
        QTest::newRow(buildName(build).toLatin1()) << build;
}

void TestCameraEvents::failedStartAndClose()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, "en");
    Camera::failedStartAndClose(fx);
}

void TestCameraEvents::player_data()
{
    addBuilds();
    for (UiBuild build : allBuilds())
        QTest::newRow(buildName(build).toLatin1()) << build;
}

void TestCameraEvents::player()
{
    // Each scenario has its own scope, so its fixture is destroyed before the next is built and no
    // open file or player state is carried over.
    QFETCH(UiBuild, build);
    {
        ScreenFixture fx(build, "en");
        Camera::playerToTheEnd(fx);
    }
    // init() runs once for the row and not between the scenarios, so the list is cleared by hand.
    // Otherwise the 100 of the first would be counted in the second.
    g_steps.clear();
    {
        ScreenFixture fx(build, "en");
        Camera::playerShortTails(fx);
    }
    g_steps.clear();
    {
        ScreenFixture fx(build, "en");
        Camera::playerPausedAndStopped(fx);
    }
}

// The moc output is included after the class because the class with Q_OBJECT is declared in this
// source file and not in a header.
KWQ_SCREEN_TEST_MAIN(TestCameraEvents)
#include "tst_cameraevents.moc"

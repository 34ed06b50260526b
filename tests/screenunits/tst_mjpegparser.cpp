// The time-lapse video reader: files of Qt-made JPEG images of exact sizes
// (frame starts at every place around a block boundary, the last frame,
// broken, oversized and truncated frames) and a video made by ffmpeg.

#include "mjpegparser.h"

#include "testroot.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QtTest>

struct MJPEGParserInspector
{
    static qint64 readBytes(const MJPEGParser &p) { return p.readBytes; }
    static qint64 fileSize(const MJPEGParser &p) { return p.fileSize; }
    static int buffered(const MJPEGParser &p) { return p.fileBuffer.size(); }
};

namespace {

const QByteArray kMarker("\xff\xd8\xff", 3);

// A small JPEG of one colour (index picks the hue), grown to exactly
// `size` bytes with comment segments after its start marker; empty when
// the image is bigger than `size`.
QByteArray jpegOfSize(int index, int size)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 47) % 360, 200, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    QByteArray padding;
    int missing = size - bytes.size();
    while (missing >= 4) {
        const int payload = qMin(missing - 4, 65533);
        const int rest = missing - 4 - payload;
        // A comment segment cannot be shorter than 4 bytes: leave room.
        const int take = rest > 0 && rest < 4 ? payload - (4 - rest) : payload;
        padding += QByteArray("\xff\xfe", 2) + char((take + 2) >> 8) + char((take + 2) & 0xff) + QByteArray(take, '\0');
        missing -= 4 + take;
    }
    if (missing != 0)
        return QByteArray();
    return bytes.left(2) + padding + bytes.mid(2);
}

// The picture a JPEG decodes to, in one pixel format.
QImage decoded(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
}

QImage frameOf(const MJPEGParser &parser)
{
    return parser.getFrame().toImage().convertToFormat(QImage::Format_RGB32);
}

int g_files = 0;

QString videoFile(const QByteArray &content)
{
    const QString name = QStringLiteral("/home/root/timelapse/video-%1.mjpeg").arg(++g_files);
    kwqtest::writeFile(name, content);
    return kwqtest::path(name);
}

} // namespace

class TestMJPEGParser : public QObject
{
    Q_OBJECT

private slots:
    void fixtureSizes();
    void playsEveryFrame_data();
    void playsEveryFrame();
    void singleImageClosesAfterItsFrame();
    void refusedFiles_data();
    void refusedFiles();
    void lastPieceLeavesOutItsFinalByte();
    void undecodableFrameIsSkipped();
    void oversizeFrameStops();
    void fileCutShortWhilePlaying();
    void ffmpegVideo();
};

void TestMJPEGParser::fixtureSizes()
{
    for (int size : {700, 1018, 1024, 1025, 3000, 70000, 200000}) {
        const QByteArray jpeg = jpegOfSize(size, size);
        QCOMPARE(jpeg.size(), size);
        QVERIFY(jpeg.startsWith(kMarker));
        QCOMPARE(jpeg.indexOf(kMarker, 1), -1);
        QVERIFY(!decoded(jpeg).isNull());
    }
}

// Files of back-to-back images, each a colour of its own, played the way
// the player does: a frame after opening, then one per step until the end.
void TestMJPEGParser::playsEveryFrame_data()
{
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("two images") << QList<int>{3000, 2500};
    QTest::newRow("one image of exactly one block") << QList<int>{1024};
    QTest::newRow("frames of many blocks") << QList<int>{1500, 70000, 1200, 200000, 1100};
    QTest::newRow("frames shorter than a block inside") << QList<int>{2000, 700, 800, 2000};
    // The second image's marker at every place around the first block's
    // end: whole near its end, split over the two blocks, at the next start.
    for (int first = 1017; first <= 1027; ++first)
        QTest::addRow("marker at %d", first) << QList<int>{first, 800, 3000};
}

void TestMJPEGParser::playsEveryFrame()
{
    QFETCH(QList<int>, sizes);

    QByteArray content;
    QList<QImage> pictures;
    for (int i = 0; i < sizes.size(); ++i) {
        const QByteArray jpeg = jpegOfSize(i, sizes[i]);
        QCOMPARE(jpeg.size(), sizes[i]);
        content += jpeg;
        pictures << decoded(jpeg);
    }

    MJPEGParser parser;
    QVERIFY(parser.openFile(videoFile(content)));
    QList<QImage> frames{frameOf(parser)};
    while (!parser.isFileEnd()) {
        QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
        frames << frameOf(parser);
    }
    QCOMPARE(frames.size(), pictures.size());
    for (int i = 0; i < frames.size(); ++i)
        QVERIFY2(frames[i] == pictures[i], qPrintable(QString("frame %1").arg(i)));
    QVERIFY(!parser.isFileOpen());
    QCOMPARE(MJPEGParserInspector::buffered(parser), 0);
    QCOMPARE(MJPEGParserInspector::fileSize(parser), qint64(0));
}

// One image: opening decodes it (less its final byte) and closes the file;
// the frame stays until the next one, also through closeFile.
void TestMJPEGParser::singleImageClosesAfterItsFrame()
{
    const QByteArray jpeg = jpegOfSize(3, 5000);
    MJPEGParser parser;
    QVERIFY(parser.isFileEnd());
    QVERIFY(parser.getFrame().isNull());
    QVERIFY(parser.openFile(videoFile(jpeg)));
    QVERIFY(!parser.isFileOpen());
    QVERIFY(parser.isFileEnd());
    QCOMPARE(frameOf(parser), decoded(jpeg));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_NOT_OPEN));
    parser.closeFile();
    QCOMPARE(frameOf(parser), decoded(jpeg));

    // Opening another file while one is open starts that one afresh.
    const QString two = videoFile(jpegOfSize(4, 3000) + jpegOfSize(5, 3000));
    QVERIFY(parser.openFile(two));
    QVERIFY(parser.isFileOpen());
    QVERIFY(parser.openFile(videoFile(jpegOfSize(6, 2000))));
    QCOMPARE(frameOf(parser), decoded(jpegOfSize(6, 2000)));
    QVERIFY(!parser.isFileOpen());
}

void TestMJPEGParser::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file

    QByteArray noMarker = jpegOfSize(1, 3000);
    noMarker[2] = char(0xfe);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(300, 300, QImage::Format_RGB32).save(&buffer, "PNG");

    QTest::newRow("no marker at the start") << noMarker;
    QTest::newRow("a PNG image") << png;
    QTest::newRow("one byte short of a block") << jpegOfSize(1, 1023);
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("missing") << QByteArray();
}

// A file the reader cannot play is refused and left closed.
void TestMJPEGParser::refusedFiles()
{
    QFETCH(QByteArray, content);

    const QString path = content.isNull() ? kwqtest::path("/home/root/timelapse/none.mjpeg") : videoFile(content);
    MJPEGParser parser;
    QVERIFY(!parser.openFile(path));
    QVERIFY(parser.getFrame().isNull());
    QVERIFY(parser.isFileEnd());
    QVERIFY(!parser.isFileOpen());
    QCOMPARE(MJPEGParserInspector::buffered(parser), 0);
    QCOMPARE(MJPEGParserInspector::readBytes(parser), qint64(0));
}

// The last piece of a file goes to the decoder less its final byte. An
// image without its end marker shows it: its final byte is picture data.
void TestMJPEGParser::lastPieceLeavesOutItsFinalByte()
{
    QImage noise(32, 32, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed | 0xff000000u);
        }
    }
    QByteArray last;
    QBuffer buffer(&last);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "JPG", 95);
    QVERIFY(last.endsWith("\xff\xd9"));
    last.chop(2);
    QVERIFY(last.size() > MJPEGParser::BlockBytes);
    const QImage lessFinalByte = decoded(last.left(last.size() - 1));
    QVERIFY(!lessFinalByte.isNull());
    QVERIFY(lessFinalByte != decoded(last));

    MJPEGParser parser;
    QVERIFY(parser.openFile(videoFile(last)));
    QCOMPARE(frameOf(parser), lessFinalByte);
    QVERIFY(!parser.isFileOpen());

    const QByteArray first = jpegOfSize(2, 2000);
    QVERIFY(parser.openFile(videoFile(first + last)));
    QCOMPARE(frameOf(parser), decoded(first));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
    QCOMPARE(frameOf(parser), lessFinalByte);
    QVERIFY(!parser.isFileOpen());
}

// A frame that does not decode keeps the last picture and the file open;
// the next step shows the frame after it. As the first frame it fails the
// opening, the file still open for the next step.
void TestMJPEGParser::undecodableFrameIsSkipped()
{
    MJPEGParser opening;
    const QByteArray second = jpegOfSize(3, 2000);
    QVERIFY(!opening.openFile(videoFile(kMarker + QByteArray(1500, '\x11') + second)));
    QVERIFY(opening.getFrame().isNull());
    QVERIFY(opening.isFileOpen());
    QCOMPARE(opening.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
    QCOMPARE(frameOf(opening), decoded(second));

    const QByteArray good = jpegOfSize(1, 2000);
    const QByteArray after = jpegOfSize(2, 2500);
    MJPEGParser parser;
    QVERIFY(parser.openFile(videoFile(good + kMarker + QByteArray(1500, '\x11') + after)));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_DECODE_FAILED));
    QVERIFY(parser.isFileOpen());
    QVERIFY(!parser.isFileEnd());
    QCOMPARE(frameOf(parser), decoded(good));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
    QCOMPARE(frameOf(parser), decoded(after));
    QVERIFY(!parser.isFileOpen());
}

// A frame must end before the buffer passes the size limit: one of a
// little under a mebibyte plays, a bigger one stops playback and closes
// the file, also as the first frame.
void TestMJPEGParser::oversizeFrameStops()
{
    const QByteArray small = jpegOfSize(1, 2000);
    const QByteArray large = jpegOfSize(2, 1000000);
    QCOMPARE(large.size(), 1000000);
    const QByteArray huge = jpegOfSize(3, MJPEGParser::MaxBufferBytes + 2000);
    QVERIFY(!huge.isEmpty());

    MJPEGParser parser;
    QVERIFY(parser.openFile(videoFile(small + large + small)));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
    QCOMPARE(frameOf(parser), decoded(large));
    QVERIFY(MJPEGParserInspector::buffered(parser) < 2 * MJPEGParser::BlockBytes);

    QVERIFY(parser.openFile(videoFile(small + huge + small)));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_TOO_BIG));
    QVERIFY(!parser.isFileOpen());
    QCOMPARE(MJPEGParserInspector::buffered(parser), 0);
    QCOMPARE(frameOf(parser), decoded(small));

    MJPEGParser first;
    QVERIFY(!first.openFile(videoFile(huge + small)));
    QVERIFY(!first.isFileOpen());
}

// A file that shrinks under the reader: the short block before the size
// seen at opening stops playback with the file closed.
void TestMJPEGParser::fileCutShortWhilePlaying()
{
    const QByteArray a = jpegOfSize(1, 3000);
    const QString path = videoFile(a + jpegOfSize(2, 60000) + jpegOfSize(3, 3000));
    MJPEGParser parser;
    QVERIFY(parser.openFile(path));
    QCOMPARE(MJPEGParserInspector::fileSize(parser), qint64(66000));
    QVERIFY(QFile::resize(path, 40000));
    QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_SHORT_READ));
    QVERIFY(!parser.isFileOpen());
    QVERIFY(parser.isFileEnd());
    QCOMPARE(MJPEGParserInspector::readBytes(parser), qint64(0));
    QCOMPARE(frameOf(parser), decoded(a));
}

// A Motion-JPEG video as ffmpeg writes it plays frame for frame like its
// images cut apart at their start markers.
void TestMJPEGParser::ffmpegVideo()
{
    const QString path = kwqtest::path("/home/root/timelapse/ffmpeg.mjpeg");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral(KWQ_FFMPEG),
                 {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-frames:v",
                  "12", "-q:v", "5", "-f", "mjpeg", path});
    QVERIFY2(ffmpeg.waitForFinished(60000), "ffmpeg did not finish");
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QList<QImage> pictures;
    for (int at = 0; at >= 0 && at < content.size();) {
        const int next = content.indexOf(kMarker, at + 3);
        pictures << decoded(content.mid(at, next < 0 ? -1 : next - at));
        at = next;
    }
    QCOMPARE(pictures.size(), 12);
    QVERIFY(pictures[0] != pictures[11]);

    MJPEGParser parser;
    QVERIFY(parser.openFile(path));
    QList<QImage> frames{frameOf(parser)};
    while (!parser.isFileEnd()) {
        QCOMPARE(parser.fetchNextFrame(), int(MJPEGParser::FETCH_OK));
        frames << frameOf(parser);
    }
    QCOMPARE(frames.size(), pictures.size());
    for (int i = 0; i < frames.size(); ++i)
        QVERIFY2(frames[i] == pictures[i], qPrintable(QString("frame %1").arg(i)));
}

KWQ_TEST_GUI_MAIN(TestMJPEGParser)
#include "tst_mjpegparser.moc"

// Seeded random mutation of frames, fed to every class's loadBuffer and to
// the stream reader. Under the sanitizer build any read outside a buffer or
// undefined behaviour aborts the run; the checks below catch frames that
// decode to something that does not write and read back the same way.
//
// Bounded for CI: KWQ_FUZZ_ITERATIONS (default 200000) mutated inputs or
// KWQ_FUZZ_SECONDS (default 20) seconds, whichever ends first;
// KWQ_FUZZ_SEED picks another sequence.

#include "network/protocol-stream.h"
#include "network/protocol-ui.h"
#include "network/protocol.h"
#include "protocoltestutil.h"
#include "testroot.h"

#include <QElapsedTimer>
#include <QtTest>

#include <random>

using prototest::builtTypeIDs;
using prototest::encode;
using prototest::makeMessage;

namespace {

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Frames of every class, defaults and filled ones, to mutate.
QList<QByteArray> seedFrames()
{
    QList<QByteArray> seeds;
    for (int id : builtTypeIDs())
        seeds << encode(*makeMessage(id));
    HomeInfo home;
    home.gcodeName = "/home/root/a.gcode";
    home.bedTemp = 60;
    seeds << encode(home);
    SendGCodeCommand gcode;
    gcode.setCommands({"G28", "G1 X1", ""});
    seeds << encode(gcode);
    LocalFileListInfo list;
    list.dirTestList = {true, false};
    list.fileSizeList = {1, 2};
    list.fileNameList = {"a", "b"};
    list.fileLastModifiedTimeList = {"t", "u"};
    list.addStatInfo(1, 2, 3);
    list.addStatInfo(4, 5, 6);
    seeds << encode(list);
    UploadQueueQueryInfo queue;
    queue.addNewUploadQueueItem(UploadQueueItemInfo());
    seeds << encode(queue);
    SummaryTaskListQueryInfo summary;
    summary.addNewSummaryTaskItem(SummaryTaskListItemInfo());
    seeds << encode(summary);
    CameraInfo camera;
    camera.addNewCameraPath("/dev/video0");
    seeds << encode(camera);
    TempTaskListInfo temp;
    temp.addNewTempTask(PowerLossInfo());
    seeds << encode(temp);
    LocalFileData chunk;
    chunk.buffer = QByteArray(300, 'q');
    seeds << encode(chunk);
    UploadQueueData upload;
    upload.uploadState = UPLOAD_RUN;
    upload.speed = 1048576.25;
    upload.fileName = "part.gcode";
    upload.dataName = "part.data";
    seeds << encode(upload);
    UpdateVersionData version;
    version.kwq_msg_id = 12;
    version.kwqReleaseNote = "notes";
    version.firmReleaseNote = QString::fromUtf8("\xe4\xb8\xad");
    seeds << encode(version);
    MachineBindCommand bind;
    bind.bindType = BIND_COMMAND_LOGIN;
    bind.userName = "user";
    bind.password = "pass";
    seeds << encode(bind);
    TimeSyncData clock;
    clock.offset_seconds = -3600;
    seeds << encode(clock);
    return seeds;
}

class Mutator
{
public:
    explicit Mutator(quint32 seed)
        : m_rng(seed)
    {
    }

    int below(int n) { return n <= 0 ? 0 : int(m_rng() % quint32(n)); }

    QByteArray mutate(const QByteArray &seed, const QList<QByteArray> &others)
    {
        QByteArray b = seed;
        const int rounds = 1 + below(4);
        for (int r = 0; r < rounds; ++r) {
            switch (below(8)) {
            case 0: // flip bytes
                for (int i = 0, n = 1 + below(4); i < n && !b.isEmpty(); ++i)
                    b[below(b.size())] = char(m_rng());
                break;
            case 1: // a size field or a count set to an edge value
                if (b.size() >= 28) {
                    static const int fields[] = {0, 18, 20, 22, 24, 26};
                    const int at = fields[below(6)];
                    static const qint32 edges[] = {0, 1, -1, 22, 23, 24, 0xffff, 0x7fffffff, qint32(0x80000000)};
                    const qint32 v = at == 0 ? edges[below(9)] : qint32(below(4) ? below(40) : 0xffff);
                    prototest::patch<qint32>(b, at, at == 0 ? v : qint32((v & 0xffff) | (b[at + 2] & 0xff) << 16
                                                                         | (b[at + 3] & 0xff) << 24));
                }
                break;
            case 2: // an array length somewhere set to an edge value
                if (b.size() >= 32) {
                    static const qint32 lengths[] = {-1, 0, 1, 3, 4, 0x7fffffff, qint32(0x80000000)};
                    prototest::patch<qint32>(b, 28 + below(b.size() - 31), lengths[below(7)]);
                }
                break;
            case 3: // truncate
                b.truncate(below(b.size() + 1));
                break;
            case 4: // append bytes, then fix the size field half of the time
                b.append(QByteArray(1 + below(16), char(m_rng())));
                if (below(2) && b.size() >= 4)
                    prototest::patch<qint32>(b, 0, b.size() - 4);
                break;
            case 5: // splice in a piece of another frame
                if (!others.isEmpty()) {
                    const QByteArray &o = others[below(others.size())];
                    b.insert(below(b.size() + 1), o.mid(below(o.size()), 1 + below(40)));
                }
                break;
            case 6: // remove a piece
                if (!b.isEmpty())
                    b.remove(below(b.size()), 1 + below(8));
                break;
            default: // make the size field match the length
                if (b.size() >= 4)
                    prototest::patch<qint32>(b, 0, b.size() - 4);
                break;
            }
        }
        return b;
    }

private:
    std::mt19937 m_rng;
};

// A class whose fields write and read back unchanged from any frame it
// accepted (the list pages take their layout from received counts, so a
// page read from an odd frame need not write the same frame again).
bool stableAfterOneRead(int typeID)
{
    return typeID != MessageType::UploadQueueQueryInfo && typeID != MessageType::SummaryTaskListQueryInfo
           && typeID != MessageType::CameraInfo;
}

} // namespace

class TestProtocolFuzz : public QObject
{
    Q_OBJECT

private slots:
    void mutatedFrames();
};

void TestProtocolFuzz::mutatedFrames()
{
    const quint32 seed = quint32(envInt("KWQ_FUZZ_SEED", 20240611));
    const int iterations = envInt("KWQ_FUZZ_ITERATIONS", 200000);
    const int seconds = envInt("KWQ_FUZZ_SECONDS", 20);
    const QList<QByteArray> seeds = seedFrames();
    const QList<int> types = builtTypeIDs();
    Mutator mutator(seed);
    QElapsedTimer clock;
    clock.start();

    int accepted = 0;
    int done = 0;
    QByteArray stream;
    for (; done < iterations && clock.elapsed() < seconds * 1000; ++done) {
        const QByteArray input = mutator.mutate(seeds[mutator.below(seeds.size())], seeds);

        const int parsed = BaseProtocol::ParseTypeID(input, 0, input.size());
        for (int id : types) {
            auto message = makeMessage(id);
            const int start = mutator.below(3) ? 0 : mutator.below(input.size() + 2) - 1;
            const int len = start == 0 ? input.size() : mutator.below(input.size() + 2) - 1;
            if (!message->loadBuffer(input, start, len))
                continue;
            ++accepted;
            if (start == 0 && len == input.size() && parsed != message->typeID)
                QFAIL(qPrintable("ParseTypeID disagrees with a loaded frame: " + input.toHex()));
            const QByteArray once = encode(*message);
            auto again = makeMessage(id);
            if (!again->loadBuffer(once, 0, once.size()))
                QFAIL(qPrintable(QString("type %1 wrote a frame it cannot read: %2").arg(id).arg(QString(input.toHex()))));
            if (stableAfterOneRead(id) && encode(*again) != once)
                QFAIL(qPrintable(QString("type %1 changed on a second read: %2").arg(id).arg(QString(input.toHex()))));
        }

        // The reader over a stream of good and mutated frames, split at
        // random points.
        stream += mutator.below(2) ? input : seeds[mutator.below(seeds.size())];
        if (stream.size() > 4096 || done + 1 == iterations) {
            FrameReader reader;
            qint64 handedOut = 0;
            int at = 0;
            while (at < stream.size()) {
                const int piece = 1 + mutator.below(600);
                reader.append(stream.mid(at, piece));
                at += piece;
                QByteArray frame;
                int typeID = 0;
                FrameReader::Status status;
                while ((status = reader.readFrame(frame, typeID)) == FrameReader::FrameReady) {
                    QVERIFY(frame.size() >= BaseProtocol::HeaderBytes);
                    QVERIFY(frame.size() <= FrameReader::MaxFrameBytes);
                    QCOMPARE(typeID, BaseProtocol::ParseTypeID(frame, 0, frame.size()));
                    handedOut += frame.size();
                }
                QVERIFY(reader.bufferedBytes() <= at - handedOut);
            }
            stream.clear();
        }
    }
    qInfo("%d inputs, %d accepted loads, seed %u, %lld ms", done, accepted, seed, clock.elapsed());
    QVERIFY(done > 0);
}

KWQ_TEST_MAIN(TestProtocolFuzz)
#include "tst_protocolfuzz.moc"

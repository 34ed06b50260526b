// Time-bounded mutation fuzzing of the print data file reader and the
// compact record reader. Inputs are valid files with their plain image
// mutated (length fields, counts, cuts, random bytes) and scrambled again,
// so that mutations reach past the header checks, plus raw byte mutations.
// Under the sanitizer build any over-read, overflow or leak fails the run.
//
// KWQ_FUZZ_SECONDS sets the time budget (default 5 s); KWQ_FUZZ_SEED the
// seed (default: time based, printed so that a failure can be replayed).

#include "basetype.h"
#include "print/printdatafile.h"
#include "print/printlogtypes.h"
#include "testroot.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <random>

// How far the inputs got: loads that succeeded, failures per section.
static QMap<QString, qint64> outcomes;

// One input for the print data reader; usable as a libFuzzer entry point.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PrintDataFile file;
    const bool ok = file.LoadDataFile(buffer);
    // An image size is 0 exactly when there is no image.
    if ((file.snapshotSize == 0) != (file.snapshotBuf == nullptr)
        || (file.snapshotAlphaSize == 0) != (file.snapshotAlphaBuf == nullptr))
        qFatal("image buffer and size disagree");
    if (ok && (!file.printProf || !file.errorString().isEmpty()))
        qFatal("a successful load without a profile or with an error");
    if (!ok && file.errorString().isEmpty())
        qFatal("a failed load without an error text");
    PrintDataFile copy;
    copy.Load(file);
    outcomes[ok ? QStringLiteral("loaded") : file.errorString().section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 1)]++;

    PrintLogItem item;
    item.loadBuffer(bytes, 0, -1);
    PrintSummmaryItem summary;
    summary.loadBuffer(bytes, int(size % 7), -1);
    return 0;
}

namespace {

QByteArray printDataKey(qint64 size)
{
    QByteArray key(32, '\0');
    for (int i = 0; i < 16; ++i) {
        key[2 * i] = char(PRINTDATAGUID[i]);
        key[2 * i + 1] = char(XORPREKEY[i]);
    }
    for (int i = 0; i < 32; ++i)
        key[i] = char(quint8(key[i]) + quint8(quint64(size) >> (8 * (i % 8))));
    return key;
}

QByteArray xorFrom(QByteArray bytes, const QByteArray &key)
{
    for (int i = 32; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ key[(i - 32) % 32]);
    return bytes;
}

void setInt32(QByteArray &bytes, int offset, qint32 value)
{
    char field[4];
    qToLittleEndian<qint32>(value, field);
    bytes.replace(offset, 4, field, 4);
}

QByteArray seedFile(int materials, int snapshot)
{
    PrintDataFile data;
    Profile profile;
    profile.argumentsDouble["layer_height"] = 0.2;
    profile.argumentsBoolean["support"] = true;
    profile.argumentsString["start_gcode"] = "G28";
    profile.SetCategoryName(QStringLiteral("PLA"));
    data.SetProfile(profile);
    for (int i = 0; i < materials; ++i)
        data.AddMaterialInfo(MaterialInfo());
    const QByteArray image(snapshot, 'p');
    data.SetModelSnapshot(image.constData(), image.size(), "alpha", 5);
    const QString path = kwqtest::path(QStringLiteral("/tmp/fuzz-seed.data"));
    if (!data.SaveDataFile(path))
        qFatal("cannot write the seed file");
    return kwqtest::readHostFile(path);
}

// Interesting values for a length or count field.
const qint32 EDGE_VALUES[] = {0, 1, 2, 3, 4, 5, -1, -4, -5, 255, 65535, 0x7FFFFFFF, qint32(0x80000000), 0x40000000};

} // namespace

class FuzzPrintData : public QObject
{
    Q_OBJECT

private slots:
    void mutatedFilesAreHandled();
};

void FuzzPrintData::mutatedFilesAreHandled()
{
    const int seconds = qEnvironmentVariableIsSet("KWQ_FUZZ_SECONDS") ? qEnvironmentVariableIntValue("KWQ_FUZZ_SECONDS") : 5;
    const quint32 seed = qEnvironmentVariableIsSet("KWQ_FUZZ_SEED") ? quint32(qEnvironmentVariableIntValue("KWQ_FUZZ_SEED"))
                                                                   : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("fuzz seed %u, %d s", seed, seconds);
    std::mt19937 rng(seed);
    const auto pick = [&rng](int bound) { return int(rng() % quint32(bound)); };

    std::vector<QByteArray> plains;
    for (const QByteArray &file : {seedFile(0, 0), seedFile(1, 10), seedFile(3, 40)})
        plains.push_back(xorFrom(file, printDataKey(file.size())));

    QElapsedTimer timer;
    timer.start();
    qint64 runs = 0;
    while (timer.elapsed() < seconds * 1000LL) {
        QByteArray plain = plains[size_t(pick(int(plains.size())))];
        const int mutations = 1 + pick(4);
        for (int m = 0; m < mutations && plain.size() > 0; ++m) {
            const int offset = pick(plain.size());
            switch (pick(5)) {
            case 0: // a length or count field gets an edge value
                if (offset + 4 <= plain.size())
                    setInt32(plain, offset, EDGE_VALUES[pick(int(std::size(EDGE_VALUES)))]);
                break;
            case 1: // a field grows or shrinks a little
                if (offset + 4 <= plain.size())
                    setInt32(plain, offset, qint32(qFromLittleEndian<quint32>(plain.constData() + offset) + quint32(pick(17)) - 8u));
                break;
            case 2: // cut
                plain.truncate(offset);
                break;
            case 3: // random bytes
                plain[offset] = char(rng());
                break;
            default: // insert bytes
                plain.insert(offset, QByteArray(1 + pick(8), char(rng())));
                break;
            }
        }
        // Mostly keep the stored size right so that the sections are reached.
        if (plain.size() >= 36 && pick(8) != 0)
            setInt32(plain, 32, plain.size());
        QByteArray input = pick(10) == 0 ? plain : xorFrom(plain, printDataKey(plain.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
        ++runs;
    }
    qInfo("%lld inputs", runs);
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        qInfo("  %s: %lld", qPrintable(it.key()), it.value());
    QVERIFY(outcomes.value(QStringLiteral("loaded")) > 0);
    QVERIFY(runs > 0);
}

KWQ_TEST_MAIN(FuzzPrintData)
#include "fuzz_printdata.moc"

// Time-bounded mutation fuzzing of the power-loss record loader and the
// history store reader. Inputs are valid files mutated (length fields,
// counts, cuts, random bytes), for the stores also records mutated below
// their Base64 and compression layers, plus the damaged files that once
// asked for gigabytes. Every input must load or fail with a clear error,
// and no single allocation may grow with what a length field says (under
// the sanitizer build an allocation above the cap fails the run).
//
// KWQ_FUZZ_SECONDS sets the time budget per target (default 2 s);
// KWQ_FUZZ_SEED the seed (default: time based, printed so that a failure
// can be replayed).

#include "allocationwatch.h"
#include "global.h"
#include "print/powerlossfile.h"
#include "print/printlogtypes.h"
#include "testroot.h"
#include "utility/utility.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <random>

namespace {

// No input may make one allocation larger than this: the largest record
// the stores accept (16 MiB) and a little room.
constexpr std::size_t kAllocationBound = (16u << 20) + (1u << 20);

// Log lines of the current input.
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        g_previousHandler(type, context, message);
    else
        g_messages << message;
}

QString recordFilePath()
{
    return applicationPath + QStringLiteral("/power_fuzz.powerloss");
}

// One input for the power-loss loader.
void loadPowerLoss(const QByteArray &bytes, QMap<QString, qint64> &outcomes)
{
    QFile file(recordFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the input");
    file.close();
    g_messages.clear();
    PowerLossFile record;
    bool ok = false;
    {
        kwqtest::LargestAllocation watch;
        ok = record.loadFile(recordFilePath());
        if (watch.bytes() > kAllocationBound)
            qFatal("power-loss input of %d bytes made an allocation of %zu bytes", bytes.size(), watch.bytes());
    }
    if (!ok && !g_messages.join(QLatin1Char('\n')).contains(QLatin1String("[PowerLossFile]")))
        qFatal("a damaged record was refused without an error");
    outcomes[ok ? QStringLiteral("record loaded") : QStringLiteral("record refused")]++;
}

// One input for both stores' reader.
void loadStores(const QByteArray &bytes, QMap<QString, qint64> &outcomes)
{
    QByteArray copy = bytes;
    PrintLogManager log;
    PrintSummaryManager summary;
    {
        kwqtest::LargestAllocation watch;
        log.loadFile(copy);
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        summary.loadInternal(buffer);
        if (watch.bytes() > kAllocationBound)
            qFatal("store input of %d bytes made an allocation of %zu bytes", bytes.size(), watch.bytes());
    }
    if (log.lastSaveIndex != qint32(log.printLogList.size()) - 1)
        qFatal("the saved position does not follow the records read");
    outcomes[QStringLiteral("log records")] += qint64(log.printLogList.size());
    outcomes[QStringLiteral("summary records")] += qint64(summary.printSummmaryList.size());
}

void setInt32(QByteArray &bytes, int offset, qint32 value)
{
    char field[4];
    qToLittleEndian<qint32>(value, field);
    bytes.replace(offset, 4, field, 4);
}

// Interesting values for a length or count field.
const qint32 EDGE_VALUES[] = {0, 1, 2, 3, 4, 5, -1, -4, 255, 65535, 0x7FFFFFFF, qint32(0x80000000), 0x40000000,
                              0x20AAAAAA};

// Mutate bytes in place a few times.
void mutate(QByteArray &bytes, std::mt19937 &rng)
{
    const auto pick = [&rng](int bound) { return int(rng() % quint32(bound)); };
    const int mutations = 1 + pick(4);
    for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
        const int offset = pick(bytes.size());
        switch (pick(5)) {
        case 0:
            if (offset + 4 <= bytes.size())
                setInt32(bytes, offset, EDGE_VALUES[pick(int(std::size(EDGE_VALUES)))]);
            break;
        case 1:
            if (offset + 4 <= bytes.size())
                setInt32(bytes, offset,
                         qint32(qFromLittleEndian<quint32>(bytes.constData() + offset) + quint32(pick(17)) - 8u));
            break;
        case 2:
            bytes.truncate(offset);
            break;
        case 3:
            bytes[offset] = char(rng());
            break;
        default:
            bytes.insert(offset, QByteArray(1 + pick(8), char(rng())));
            break;
        }
    }
}

QByteArray bracketed(const QByteArray &record)
{
    QByteArray text;
    Utility::GetBase64CompressedBuffer(record, text, true);
    return text;
}

// Damaged record texts: a declared size far above the cap, just above it,
// and a stream longer than it declares.
QList<QByteArray> damagedRecordTexts()
{
    QByteArray huge("\x20\xAA\xAA\xAA\x78\x9C\x03\x00\x00", 9); // 548 MB declared
    QByteArray overCap = qCompress(QByteArray(64, 'r'));
    setInt32(overCap, 0, qToBigEndian<qint32>((16 << 20) + 1));
    QByteArray bomb = qCompress(QByteArray(4 << 20, '\0'));
    setInt32(bomb, 0, qToBigEndian<qint32>(100));
    QList<QByteArray> texts;
    for (const QByteArray &compressed : {huge, overCap, bomb})
        texts << '[' + compressed.toBase64(QByteArray::Base64UrlEncoding) + ']';
    return texts;
}

// Run fuzz(input) on mutations of the seeds until the time is up.
qint64 runFor(int seconds, std::mt19937 &rng, const QList<QByteArray> &seeds,
              const std::function<QByteArray(QByteArray, std::mt19937 &)> &makeInput,
              const std::function<void(const QByteArray &)> &fuzz)
{
    for (const QByteArray &seed : seeds)
        fuzz(seed);
    QElapsedTimer timer;
    timer.start();
    qint64 runs = qint64(seeds.size());
    while (timer.elapsed() < seconds * 1000LL) {
        fuzz(makeInput(seeds[int(rng() % quint32(seeds.size()))], rng));
        ++runs;
    }
    return runs;
}

} // namespace

class FuzzRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void powerLossRecords();
    void historyStores();
    void cleanupTestCase();

private:
    int m_seconds = 2;
    quint32 m_seed = 0;
    QMap<QString, qint64> m_outcomes;
};

void FuzzRecords::initTestCase()
{
    m_seconds = qEnvironmentVariableIsSet("KWQ_FUZZ_SECONDS") ? qEnvironmentVariableIntValue("KWQ_FUZZ_SECONDS") : 2;
    m_seed = qEnvironmentVariableIsSet("KWQ_FUZZ_SEED") ? quint32(qEnvironmentVariableIntValue("KWQ_FUZZ_SEED"))
                                                       : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("fuzz seed %u, %d s per target", m_seed, m_seconds);
    g_previousHandler = qInstallMessageHandler(collectMessages);
}

void FuzzRecords::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    for (auto it = m_outcomes.cbegin(); it != m_outcomes.cend(); ++it)
        qInfo("  %s: %lld", qPrintable(it.key()), it.value());
}

void FuzzRecords::powerLossRecords()
{
    PowerLossFile sample;
    sample.fileName = QStringLiteral("/media/sda1/part.gcode");
    sample.printLineNo = 1234;
    sample.taskHash = QStringLiteral("hash-1");
    if (!sample.saveFile(recordFilePath()))
        qFatal("cannot save the seed record");
    QFile file(recordFilePath());
    file.open(QIODevice::ReadOnly);
    const QByteArray good = file.readAll();
    file.close();
    const int n = sample.fileName.toUtf8().size();
    QByteArray hugeHash = good;
    setInt32(hugeHash, 145 + n, 0x7FFFFFFF);
    QByteArray hugeName = good;
    setInt32(hugeName, 33, 0x7FFFFFFF);

    std::mt19937 rng(m_seed);
    const qint64 runs = runFor(
        m_seconds, rng, {good, hugeHash, hugeName, good.left(101), good.left(203)},
        [](QByteArray bytes, std::mt19937 &r) {
            mutate(bytes, r);
            return bytes;
        },
        [this](const QByteArray &bytes) { loadPowerLoss(bytes, m_outcomes); });
    m_outcomes[QStringLiteral("power-loss inputs")] = runs;
    QVERIFY(m_outcomes.value(QStringLiteral("record loaded")) > 0);
    QVERIFY(m_outcomes.value(QStringLiteral("record refused")) > 0);
}

void FuzzRecords::historyStores()
{
    QList<QByteArray> records;
    for (int i = 1; i <= 3; ++i) {
        PrintLogItem item;
        item.fileName = QStringLiteral("model-%1.gcode").arg(i);
        item.taskHash = QStringLiteral("task-%1").arg(i);
        item.totalTime = 100 * i;
        QByteArray bytes;
        item.getFileBuffer(bytes);
        records << bytes;
        PrintSummmaryItem summary;
        summary.setLogItem(item);
        summary.userTag = QStringLiteral("tag");
        summary.getFileBuffer(bytes);
        records << bytes;
    }
    QByteArray good;
    for (const QByteArray &record : records)
        good += bracketed(record);
    QList<QByteArray> seeds{good};
    for (const QByteArray &text : damagedRecordTexts())
        seeds << text << bracketed(records[0]) + text + bracketed(records[1]);

    std::mt19937 rng(m_seed + 1);
    const qint64 runs = runFor(
        m_seconds, rng, seeds,
        [&records](QByteArray text, std::mt19937 &r) {
            // Half the time a record is mutated below its encoding, so that
            // the mutation reaches the record reader.
            if (r() % 2 == 0) {
                QByteArray record = records[int(r() % quint32(records.size()))];
                mutate(record, r);
                return text + bracketed(record);
            }
            mutate(text, r);
            return text;
        },
        [this](const QByteArray &bytes) { loadStores(bytes, m_outcomes); });
    m_outcomes[QStringLiteral("store inputs")] = runs;
    QVERIFY(m_outcomes.value(QStringLiteral("log records")) > 0);
    QVERIFY(m_outcomes.value(QStringLiteral("summary records")) > 0);
}

KWQ_TEST_MAIN(FuzzRecords)
#include "fuzz_records.moc"

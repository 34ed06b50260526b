#include "powerlossfile.h"

#include "kwqplatform.h"
#include "utility/bytecursor.h"
#include "utility/config-io.h"
#include "utility/utility.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <type_traits>

namespace {

const char POWERLOSS_MAGIC[] = "KELVO - POWERLOSS";
constexpr int POWERLOSS_MAGIC_SIZE = 17;
const unsigned char POWERLOSS_GUID[16] = {0xF9, 0xEB, 0xCD, 0x3B, 0xB2, 0x3C, 0x40, 0x33,
                                          0x84, 0x85, 0xD0, 0x4D, 0xE1, 0xB8, 0xBC, 0x95};
// The fixed part ends with tag #10 at offset 105 + n; a file below this
// size cannot hold even an empty name and the fixed part.
constexpr qint64 POWERLOSS_MIN_SIZE = 101;
constexpr qint64 POWERLOSS_NAME_SLACK = 100;
// Records are a few hundred bytes (a path and a hash); a file above this is
// not a record and is not read into memory.
constexpr qint64 POWERLOSS_MAX_SIZE = 1 << 20;

// A string as its UTF-8 byte count and bytes.
void writeString(ByteWriter &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.write<qint32>(qint32(utf8.size()));
    out.writeBytes(utf8);
}

void logError(const char *message)
{
    qDebug() << "[PowerLossFile]" << message;
}

} // namespace

PowerLossFile::PowerLossFile()
    : lossType(POWER_LOSS), printLineNo(0), printTotalLine(0), printTime(0), totalTime(0), printHeight(0.0),
      totalHeight(0.0), printTemperature1(0.0), printTemperature2(0.0), printBedTemperature(0.0),
      boardBufferSize(0), gcodeFileSize(0), filamentUsed1InMM(0.0), filamentUsed2InMM(0.0),
      filamentUsed1InMG(0.0), filamentUsed2InMG(0.0), estimatedTime(0), estimatedFilament1(0.0),
      estimatedFilament2(0.0), gcodeInitialFileSize(0), printInitialTimeStamp(0)
{
}

bool PowerLossFile::saveFile(const QString &path) const
{
    ByteWriter out(256 + fileName.size() * 3 + taskHash.size() * 3);
    out.writeBytes(POWERLOSS_MAGIC, POWERLOSS_MAGIC_SIZE);
    out.writeBytes(reinterpret_cast<const char *>(POWERLOSS_GUID), qint64(sizeof POWERLOSS_GUID));
    writeString(out, fileName);
    out.write<qint32>(printLineNo);
    out.write<qint32>(printTotalLine);
    out.write<qint64>(printTime);
    out.write<qint64>(totalTime);
    out.write<double>(printHeight);
    out.write<double>(totalHeight);
    out.write<double>(printTemperature1);
    out.write<double>(printTemperature2);
    out.write<double>(printBedTemperature);
    out.write<qint32>(boardBufferSize);
    out.write<double>(filamentUsed1InMM);
    out.write<double>(filamentUsed2InMM);
    out.write<qint64>(estimatedTime);
    out.write<double>(estimatedFilament1);
    out.write<double>(estimatedFilament2);
    writeString(out, taskHash);
    out.write<qint64>(gcodeInitialFileSize);
    out.write<qint64>(printInitialTimeStamp);
    out.write<double>(filamentUsed1InMG);
    out.write<double>(filamentUsed2InMG);
    const QByteArray record = out.take();

    // The record is written while the board runs on its backup battery, and
    // the cut it exists for may come at any moment: it replaces the old one
    // at once (a temporary file in the same folder, flushed, renamed over it,
    // the folder flushed), so the file holds the old record or the new one,
    // never a part. A short write (a full disk) fails and keeps the old one.
    if (!configio::writeFileAtomically(path, record, false)) {
        qDebug() << "[PowerLossFile]" << "write error" << path;
        return false;
    }
    SetGlobalFileSync();
    return true;
}

bool PowerLossFile::loadFile(const QString &path)
{
    sourceFileName = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < POWERLOSS_MIN_SIZE || size > POWERLOSS_MAX_SIZE) {
        logError("file size error");
        return false;
    }
    // Records are written by this system and are a few hundred bytes long.
    const QByteArray bytes = file.readAll();
    file.close();
    ByteReader in(bytes);

    if (!in.match(POWERLOSS_MAGIC, POWERLOSS_MAGIC_SIZE)) {
        logError(in.ok() ? "tag mismatch" : "tag size error");
        return false;
    }
    if (!in.match(reinterpret_cast<const char *>(POWERLOSS_GUID), qint64(sizeof POWERLOSS_GUID))) {
        if (in.ok())
            logError("guid mismatch");
        return false;
    }
    qint32 nameLength = 0;
    if (!in.read(nameLength) || !(qint64(nameLength) + POWERLOSS_NAME_SLACK < size)) {
        logError("file name len error");
        return false;
    }
    if (!in.readUtf8(nameLength, fileName)) {
        logError("file name read error");
        return false;
    }

    // The fixed part: every field is required, and each is stored as it is
    // read.
    const char *fixedError = nullptr;
    auto fixed = [&](auto &field, const char *message) {
        if (!fixedError && !in.read(field))
            fixedError = message;
    };
    fixed(printLineNo, "tag #1 read error");
    fixed(printTotalLine, "tag #2 read error");
    fixed(printTime, "tag #3 read error");
    fixed(totalTime, "tag #4 read error");
    fixed(printHeight, "tag #5 read error");
    fixed(totalHeight, "tag #6 read error");
    fixed(printTemperature1, "tag #7 read error");
    fixed(printTemperature2, "tag #8 read error");
    fixed(printBedTemperature, "tag #9 read error");
    fixed(boardBufferSize, "tag #10 read error");
    if (fixedError) {
        logError(fixedError);
        return false;
    }

    // The optional tail: a missing field is logged, and once one is
    // missing no later field is stored. Each read reports whether its
    // field was there.
    bool complete = true;
    auto optional = [&](auto &field, const char *message) {
        std::remove_reference_t<decltype(field)> value{};
        if (!in.read(value)) {
            logError(message);
            complete = false;
            return false;
        }
        if (complete)
            field = value;
        return true;
    };
    optional(filamentUsed1InMM, "tag #11 read error");
    optional(filamentUsed2InMM, "tag #12 read error");
    if (optional(estimatedTime, "tag #13 read error") && complete) {
        qint32 hashLength = 0;
        const auto hash = [&] {
            // A negative length reads nothing, so the fields after it are
            // still read (and not stored).
            if (hashLength < 0 || !in.readUtf8(hashLength, taskHash)) {
                logError("task hash read error");
                complete = false;
                return false;
            }
            return true;
        };
        optional(estimatedFilament1, "tag #14 read error") && optional(estimatedFilament2, "tag #15 read error")
            && optional(hashLength, "tag #16 read error") && hash()
            && optional(gcodeInitialFileSize, "tag #17 read error")
            && optional(printInitialTimeStamp, "tag #18 read error");
    }
    optional(filamentUsed1InMG, "tag #19 read error");
    optional(filamentUsed2InMG, "tag #20 read error");

    const QString name = Utility::GetFileName(sourceFileName);
    if (name.startsWith(QLatin1String("power_")))
        lossType = POWER_LOSS;
    else if (name.startsWith(QLatin1String("serial_")))
        lossType = SERIAL_ERROR;
    else if (name.startsWith(QLatin1String("file_")))
        lossType = FILE_ERROR;
    else
        lossType = POWER_LOSS;

    QFile gcode(fileName);
    gcodeFileSize = gcode.open(QIODevice::ReadOnly) ? gcode.size() : 0;
    if (gcodeInitialFileSize < 1)
        gcodeInitialFileSize = gcodeFileSize;
    return true;
}

// ---- Meta-types ----

namespace {

// The record travels in queued signals between threads.
void registerPowerLossMetaTypes()
{
    qRegisterMetaType<PowerLossFile>("PowerLossFile");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPowerLossMetaTypes)

int removePowerLossRecords(const QString &folder)
{
    const QDir dir(folder);
    const QString pattern = QStringLiteral("*.") + QLatin1String(POWER_LOSS_SUFFIX);
    int removed = 0;
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

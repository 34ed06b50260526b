#include "powerlossfile.h"

#include "kwqplatform.h"
#include "utility/utility.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <type_traits>

#include <unistd.h>

namespace {

const char POWERLOSS_MAGIC[] = "KELVO - POWERLOSS";
constexpr int POWERLOSS_MAGIC_SIZE = 17;
const unsigned char POWERLOSS_GUID[16] = {0xF9, 0xEB, 0xCD, 0x3B, 0xB2, 0x3C, 0x40, 0x33,
                                          0x84, 0x85, 0xD0, 0x4D, 0xE1, 0xB8, 0xBC, 0x95};
// The fixed part ends with tag #10 at offset 105 + n; a file below this
// size cannot hold even an empty name and the fixed part.
constexpr qint64 POWERLOSS_MIN_SIZE = 101;
constexpr qint64 POWERLOSS_NAME_SLACK = 100;

// ---- Writing ----

template <typename T>
void putValue(QByteArray &out, T value)
{
    static_assert(std::is_integral<T>::value, "integers only");
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, int(sizeof(T)));
}

void putDouble(QByteArray &out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    putValue<quint64>(out, bits);
}

void putString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    putValue<qint32>(out, qint32(utf8.size()));
    out.append(utf8);
}

// ---- Reading ----

template <typename T>
bool readValue(QFile &file, T &value)
{
    char bytes[sizeof(T)];
    if (file.read(bytes, qint64(sizeof(T))) != qint64(sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(bytes);
    return true;
}

bool readDouble(QFile &file, double &value)
{
    quint64 bits = 0;
    if (!readValue(file, bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool readUtf8(QFile &file, qint32 length, QString &text)
{
    if (length < 0)
        return false;
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return false;
    text = QString::fromUtf8(bytes);
    return true;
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
    QByteArray record;
    record.reserve(256 + fileName.size() * 3 + taskHash.size() * 3);
    record.append(POWERLOSS_MAGIC, POWERLOSS_MAGIC_SIZE);
    record.append(reinterpret_cast<const char *>(POWERLOSS_GUID), int(sizeof POWERLOSS_GUID));
    putString(record, fileName);
    putValue<qint32>(record, printLineNo);
    putValue<qint32>(record, printTotalLine);
    putValue<qint64>(record, printTime);
    putValue<qint64>(record, totalTime);
    putDouble(record, printHeight);
    putDouble(record, totalHeight);
    putDouble(record, printTemperature1);
    putDouble(record, printTemperature2);
    putDouble(record, printBedTemperature);
    putValue<qint32>(record, boardBufferSize);
    putDouble(record, filamentUsed1InMM);
    putDouble(record, filamentUsed2InMM);
    putValue<qint64>(record, estimatedTime);
    putDouble(record, estimatedFilament1);
    putDouble(record, estimatedFilament2);
    putString(record, taskHash);
    putValue<qint64>(record, gcodeInitialFileSize);
    putValue<qint64>(record, printInitialTimeStamp);
    putDouble(record, filamentUsed1InMG);
    putDouble(record, filamentUsed2InMG);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    // The record is written while the board runs on its backup battery: a
    // short write (a full disk) or a failed flush is a failure, and success
    // is reported only once the bytes are on the disk.
    const qint64 written = file.write(record);
    if (written != record.size()) {
        qDebug() << "[PowerLossFile]" << "write error" << written << "of" << record.size() << file.errorString();
        file.close();
        return false;
    }
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        qDebug() << "[PowerLossFile]" << "flush error" << file.errorString();
        file.close();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        qDebug() << "[PowerLossFile]" << "close error" << file.errorString();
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
    if (size < POWERLOSS_MIN_SIZE) {
        logError("file size error");
        file.close();
        return false;
    }

    const QByteArray magic = file.read(POWERLOSS_MAGIC_SIZE);
    if (magic.size() < POWERLOSS_MAGIC_SIZE) {
        logError("tag size error");
        return false;
    }
    if (magic != QByteArray::fromRawData(POWERLOSS_MAGIC, POWERLOSS_MAGIC_SIZE)) {
        logError("tag mismatch");
        return false;
    }
    const QByteArray guid = file.read(int(sizeof POWERLOSS_GUID));
    if (guid.size() < int(sizeof POWERLOSS_GUID))
        return false;
    if (std::memcmp(guid.constData(), POWERLOSS_GUID, sizeof POWERLOSS_GUID) != 0) {
        logError("guid mismatch");
        return false;
    }

    qint32 nameLength = 0;
    if (!readValue(file, nameLength) || !(qint64(nameLength) + POWERLOSS_NAME_SLACK < size)) {
        logError("file name len error");
        return false;
    }
    if (!readUtf8(file, nameLength, fileName)) {
        logError("file name read error");
        return false;
    }

    // The fixed part: every field is required.
    bool fixedOk = true;
    const char *fixedError = nullptr;
    auto fixed = [&](bool ok, const char *message) {
        if (fixedOk && !ok) {
            fixedOk = false;
            fixedError = message;
        }
        return fixedOk;
    };
    fixed(readValue(file, printLineNo), "tag #1 read error")
        && fixed(readValue(file, printTotalLine), "tag #2 read error")
        && fixed(readValue(file, printTime), "tag #3 read error")
        && fixed(readValue(file, totalTime), "tag #4 read error")
        && fixed(readDouble(file, printHeight), "tag #5 read error")
        && fixed(readDouble(file, totalHeight), "tag #6 read error")
        && fixed(readDouble(file, printTemperature1), "tag #7 read error")
        && fixed(readDouble(file, printTemperature2), "tag #8 read error")
        && fixed(readDouble(file, printBedTemperature), "tag #9 read error")
        && fixed(readValue(file, boardBufferSize), "tag #10 read error");
    if (!fixedOk) {
        logError(fixedError);
        file.close();
        return false;
    }

    // The optional tail: once one field is missing, no later one is stored.
    bool complete = true;
    double dvalue = 0.0;
    qint64 ivalue = 0;
    if (readDouble(file, dvalue)) {
        filamentUsed1InMM = dvalue;
    } else {
        logError("tag #11 read error");
        complete = false;
    }
    if (readDouble(file, dvalue)) {
        if (complete)
            filamentUsed2InMM = dvalue;
    } else {
        logError("tag #12 read error");
        complete = false;
    }
    if (!readValue(file, ivalue)) {
        logError("tag #13 read error");
        complete = false;
    } else if (complete) {
        estimatedTime = ivalue;
        qint32 hashLength = 0;
        if (!readDouble(file, estimatedFilament1)) {
            logError("tag #14 read error");
            complete = false;
        } else if (!readDouble(file, estimatedFilament2)) {
            logError("tag #15 read error");
            complete = false;
        } else if (!readValue(file, hashLength)) {
            logError("tag #16 read error");
            complete = false;
        } else if (!readUtf8(file, hashLength, taskHash)) {
            logError("task hash read error");
            complete = false;
        } else if (!readValue(file, gcodeInitialFileSize)) {
            logError("tag #17 read error");
            complete = false;
        } else if (!readValue(file, printInitialTimeStamp)) {
            logError("tag #18 read error");
            complete = false;
        }
    }
    if (readDouble(file, dvalue)) {
        if (complete)
            filamentUsed1InMG = dvalue;
    } else {
        logError("tag #19 read error");
        complete = false;
    }
    if (readDouble(file, dvalue)) {
        if (complete)
            filamentUsed2InMG = dvalue;
    } else {
        logError("tag #20 read error");
    }
    file.close();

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

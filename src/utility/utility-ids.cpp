// Identity, encoding and time utilities: hexadecimal texts, the board's
// fuse identity and hardware addresses, task and file identifiers, time
// stamps, compressed Base64 buffers, display texts and small indicators.
// The clock is read through platformNow(), device files through
// devicePath(), interface addresses through the seam's interface query.

#include "utility.h"

#include "boundeduncompress.h"
#include "kwqplatform.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstring>
#include <net/if.h>

namespace {

// A compressed buffer may declare at most this size: far above any record
// the stores or the messages carry, far below what would strain the board.
constexpr int kMaxUncompressedBuffer = 16 * 1024 * 1024;

// The battery reads this much higher while it charges on external power.
constexpr float kChargingOffsetVolts = 0.22f;
constexpr float kBatteryEmptyVolts = 3.0f;

// One fuse word as text: "0x" prefix and white space dropped, padded to 8.
QString fuseText(const char *devPath)
{
    QFile file(devicePath(QString::fromLatin1(devPath)));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromLatin1(file.readAll());
    if (text.startsWith(QLatin1String("0x")))
        text = text.mid(2).trimmed();
    return text.rightJustified(8, QLatin1Char('0'));
}

} // namespace

QString Utility::ConvertValueToHexString(const ushort value)
{
    return QStringLiteral("%1").arg(uint(value), 4, 16, QLatin1Char('0')).toUpper();
}

QString Utility::ConvertValueToHexString(const int value)
{
    return QStringLiteral("%1").arg(uint(value), 8, 16, QLatin1Char('0')).toUpper();
}

QString Utility::ConvertValueToHexString(const qint64 value)
{
    return QStringLiteral("%1").arg(quint64(value), 16, 16, QLatin1Char('0')).toUpper();
}

QString Utility::ConvertValueToHexString(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return ConvertValueToHexString(d.year()) + ConvertValueToHexString(d.month()) + ConvertValueToHexString(d.day())
        + ConvertValueToHexString(t.hour()) + ConvertValueToHexString(t.minute())
        + ConvertValueToHexString(t.second()) + ConvertValueToHexString(t.msec());
}

QString Utility::GetMACAddress(const char *interface)
{
    if (!interface || std::strlen(interface) >= IFNAMSIZ)
        return QString();
    QByteArray mac;
    if (platformInterfaceQuery(QByteArray(interface), InterfaceAddress::Hardware, &mac) != InterfaceQuery::Ok
        || mac.size() != 6)
        return QString();
    QString text = QStringLiteral("%1:%2:%3:%4:%5:%6");
    for (int i = 0; i < 6; ++i)
        text = text.arg(uint(quint8(mac.at(i))), 2, 16, QLatin1Char('0'));
    return text;
}

QString Utility::GetOCOTPValue(quint64 &result)
{
    const QString cfg0 = fuseText(FUSE_CFG0_FILE);
    const QString cfg1 = fuseText(FUSE_CFG1_FILE);
    const QString combined = (cfg0 + cfg1).leftJustified(16, QLatin1Char('0'), true);
    bool ok = false;
    const quint64 value = combined.toULongLong(&ok, 16);
    result = ok ? value : 0;
    return QStringLiteral("%1-%2").arg(combined, cfg1);
}

QString Utility::GenerateUniqueID(int sign)
{
    const QDateTime now = platformNow();
    const QDate d = now.date();
    const QTime t = now.time();
    const QLatin1Char zero('0');
    // The remainder keeps the sign of `sign`; a negative one reads "-5".
    const int rest = sign % 255;
    const QString signText = rest < 0 ? QLatin1Char('-') + QString::number(-rest, 16)
                                      : QStringLiteral("%1").arg(rest, 2, 16, zero);
    return QStringLiteral("%1").arg(d.year() % 4096, 3, 16, zero) + QStringLiteral("%1").arg(d.month(), 2, 16, zero)
        + QStringLiteral("%1").arg(d.day(), 2, 16, zero) + QStringLiteral("%1").arg(t.hour(), 2, 16, zero)
        + QStringLiteral("%1").arg(t.minute(), 2, 16, zero) + QStringLiteral("%1").arg(t.second(), 2, 16, zero)
        + QStringLiteral("%1").arg(t.msec() % 4096, 3, 16, zero) + signText;
}

QString Utility::GenerateTaskID(int sign, const QString &ethAddr, const QString &wlanAddr)
{
    return ethAddr + QLatin1Char('_') + wlanAddr + QLatin1Char('_') + GenerateUniqueID(sign);
}

qint64 Utility::GetCurrentTimeStamp()
{
    return platformNow().toSecsSinceEpoch();
}

void Utility::GetBase64CompressedBuffer(const QByteArray &srcBuf, QByteArray &dstBuf, bool addQuote)
{
    dstBuf = qCompress(srcBuf).toBase64(QByteArray::Base64UrlEncoding);
    if (addQuote)
        dstBuf = '[' + dstBuf + ']';
}

void Utility::ParseFromBase64CompressedBuffer(const QByteArray &srcBuf, QByteArray &dstBuf)
{
    // The size header comes from a file or a peer: never allocate by it.
    boundedUncompress(QByteArray::fromBase64(srcBuf, QByteArray::Base64UrlEncoding), kMaxUncompressedBuffer,
                      dstBuf);
}

QString Utility::ConvertToTimeZoneShowString(QString TZ)
{
    QString keyword;
    QString region;
    return ConvertToTimeZoneShowString(TZ, keyword, region);
}

QString Utility::ConvertToTimeZoneShowString(QString TZ, QString &keyword, QString &region)
{
    keyword.clear();
    region.clear();
    const QStringList parts = TZ.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return QString();
    keyword = parts.last();
    keyword.replace(QLatin1Char('_'), QLatin1Char(' '));
    region = parts.first();
    return QStringLiteral("%1, %2").arg(keyword, region);
}

QString Utility::GetSimpleRandomPassword()
{
    const quint32 value = QRandomGenerator::system()->generate() & 0xFFFFFF;
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0'));
}

QString Utility::GetStringWithoutZeroTail(const double value)
{
    auto endsInZero = [](const QString &t) {
        return t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0'));
    };
    QString text;
    for (int decimals = 3; decimals >= 1; --decimals) {
        text = QStringLiteral("%1").arg(value, 0, 'f', decimals);
        if (!endsInZero(text))
            return text;
    }
    // The 1-decimal text ends in ".0": print the whole number it shows.
    text.chop(2);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

float Utility::BatteryVoltageToRatio(float value)
{
    return qBound(0.0f, (value - kBatteryEmptyVolts) * 100.0f, 100.0f);
}

float Utility::GetBatteryVoltage(float value, bool flag)
{
    return flag ? value : value - kChargingOffsetVolts;
}

int Utility::GetWifiSignalIndicator(double signal)
{
    if (signal > -50)
        return 4;
    if (signal > -60)
        return 3;
    if (signal > -70)
        return 2;
    return 1;
}

QByteArray Utility::GenerateJogCommand(char axis, float dis, float speed)
{
    return QStringLiteral("G1 %1%2 F%3\n")
        .arg(QString(QChar::fromLatin1(axis)), QString::number(double(dis), 'f', 1),
             QString::number(double(speed), 'f', 1))
        .toUtf8();
}

void Utility::GetXORKEY(unsigned char *keyBuf, const unsigned char *guid, int filesize)
{
    for (int i = 0; i < 16; ++i) {
        keyBuf[2 * i] = guid[i];
        keyBuf[2 * i + 1] = guid[15 - i];
    }
    const quint32 size = quint32(filesize);
    for (int j = 0; j < 32; ++j)
        keyBuf[j] = (unsigned char)(keyBuf[j] + ((size >> (8 * (j % 4))) & 0xff));
}

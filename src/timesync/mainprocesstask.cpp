/*
 * Asks the time service for its clock and reports how far the board's clock is off. requestUrl
 * builds the address from the command-line values and the board's hardware addresses. handleReply
 * passes the body to parseServiceTime, compares the result with the board's time in UTC and
 * delivers a message only for a large enough difference. A dropped or unreadable reply ends
 * without a message.
 */
#include "timesync/mainprocesstask.h"

#include "kwqplatform.h"
#include "network/protocol-ui.h"
#include "server/daemonglobals.h"
#include "timesync/timesyncoptions.h"
#include "utility/VersionUtility.h"

#include <QtDebug>

namespace {

constexpr int ZONE_LENGTH = 5;

} // namespace

MainProcessTask::MainProcessTask(QString id, QString printer, QString ver, QString firmVer, QString serialNo,
                                 QString lang, int sleepsecs, QObject *parent)
    : HttpQueryTask(TIMESYNC_PROGRAM, sleepsecs, parent)
    , idStr(normalisedPrinterId(id))
    , printerStr(printer)
    , verStr(ver)
    , firmVerStr(firmVer)
    , serialNoStr(serialNo)
    , langStr(lang)
{
}

QString MainProcessTask::requestUrl()
{
    return VersionUtility::GetVersionRequestURL(QStringLiteral("time.php"), QStringLiteral("KWQTimeSync"), idStr,
                                                printerStr, verStr, serialNoStr, langStr, ethernetHardwareAddress,
                                                wlanHardwareAddress);
}

// Turns "2017-05-10 08:00:45 +0800" into 00:00:45 UTC on the same day: the date and time are read
// as if UTC, then shifted by the zone.
QDateTime MainProcessTask::parseServiceTime(const QByteArray &body)
{
    // The length counts before trimming, a trailing line feed included.
    if (body.size() < MIN_REPLY_BYTES || body.size() > MAX_REPLY_BYTES_TIME)
        return QDateTime();
    QByteArray bytes = body.trimmed();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QStringList pieces = QString::fromUtf8(bytes).split(QLatin1Char(' '));
    if (pieces.size() < 3)
        return QDateTime();

    // The zone's local date and time, read as plain fields: no zone of the
    // board's applies, so a time in the board's own daylight-saving gap
    // still reads.
    const QDate date = QDate::fromString(pieces.at(0), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(pieces.at(1), QStringLiteral("HH:mm:ss"));
    const QDateTime local(date, time, Qt::UTC);
    const bool read = date.isValid() && time.isValid();
    qDebug() << "[KWQTimeSync]" << read << (read ? local.toString() : QString());
    if (!read)
        return QDateTime();

    QString zone = pieces.at(2);
    if (zone.size() != ZONE_LENGTH || (zone.at(0) != QLatin1Char('+') && zone.at(0) != QLatin1Char('-')))
        return QDateTime();
    // A non-digit in a zone of the right length and sign makes the time count as UTC, so "+08:0"
    // becomes "+0000", while a wrong length or sign rejects the reply.
    for (int i = 1; i < ZONE_LENGTH; ++i) {
        if (zone.at(i) < QLatin1Char('0') || zone.at(i) > QLatin1Char('9')) {
            zone = QStringLiteral("+0000");
            break;
        }
    }
    const qint64 sign = zone.at(0) == QLatin1Char('-') ? -1 : 1;
    const qint64 hours = zone.mid(1, 2).toInt();
    const qint64 minutes = zone.mid(3, 2).toInt();
    // Zones ahead of UTC are subtracted and those behind it added: "-0330" adds 12600 seconds.
    return local.addSecs(-sign * (3600 * hours + 60 * minutes));
}

void MainProcessTask::handleReply(const QByteArray &body, bool dropped)
{
    if (dropped)
        return;
    const QDateTime service = parseServiceTime(body);
    if (!service.isValid())
        return;
    const QDateTime board = platformNow().toUTC();
    // Positive when the board is behind the service, so adding it to the board's clock corrects
    // it; 30 and -30 are sent, 29 is not.
    const qint64 offset = board.secsTo(service);
    qDebug() << "[KWQTimeSync]" << "server time:" << service.toString();
    qDebug().nospace() << "[KWQTimeSync] local time: " << board.toString() << " | " << offset;
    if (offset >= MIN_CORRECTED_OFFSET_S || offset <= -MIN_CORRECTED_OFFSET_S) {
        TimeSyncData data;
        data.offset_seconds = offset;
        deliverMessage(data);
    }
}

// The serial log: the bounded list of lines the motion board sent, shared
// between the link's thread (writer) and the screen (reader).

#include "serialrecords.h"

#include "kwqplatform.h"

#include <QMutexLocker>

const char *const SERIAL_LOG_TIME_FORMAT = "yyyy-MM-ddThh:mm:ss.zzz t";

namespace {

// The longest a reader waits for the writer.
constexpr int kReaderWaitMs = 500;

} // namespace

void SerialLog::init()
{
    logStartTimeStr = platformNow().toString(QLatin1String(SERIAL_LOG_TIME_FORMAT));
}

// Reading the local time of the wall clock costs the C library a look at
// the time zone, several system calls each time; lines arrive every few
// milliseconds. So the wall clock is read and formatted once a second, and
// the milliseconds within that second come from the monotonic clock.
QString SerialLog::stampNow()
{
    const qint64 mono = platformElapsedMs();
    const qint64 ms = stampBaseMs + (mono - stampBaseMono);
    if (stampBaseMono < 0 || mono < stampBaseMono || ms >= 1000) {
        const QDateTime now = platformNow();
        stampHead = now.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss."));
        stampTail = now.toString(QStringLiteral(" t"));
        stampBaseMs = now.time().msec();
        stampBaseMono = mono;
        return stampHead + QStringLiteral("%1").arg(stampBaseMs, 3, 10, QLatin1Char('0')) + stampTail;
    }
    return stampHead + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0')) + stampTail;
}

void SerialLog::add(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const QString stamp = stampNow();
    QMutexLocker lock(&logMutex);
    for (const QString &line : lines)
        if (!line.isEmpty())
            logList.append({stamp, line.simplified()});
    const int excess = logList.size() - countLimit;
    if (excess > 0)
        logList.erase(logList.begin(), logList.begin() + excess);
}

void SerialLog::addMultiple(const QString &text)
{
    add(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

bool SerialLog::getLogNonBlocked(QList<SerialLogItem> &out)
{
    if (!logMutex.tryLock(kReaderWaitMs))
        return false;
    out = logList;
    logMutex.unlock();
    return true;
}

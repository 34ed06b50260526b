// The serial log: the bounded list of lines the motion board sent, shared
// between the link's thread (writer) and the screen (reader).

#include "serialrecords.h"

#include "kwqplatform.h"

#include <QMutexLocker>

const char *const SERIAL_LOG_TIME_FORMAT = "yyyy-MM-ddThh:mm:ss.zzz t";

namespace {

// The longest a reader waits for the writer.
constexpr int kReaderWaitMs = 500;

// Whether the text is as QString::simplified leaves it: no white space at
// either end, and none inside but single spaces. Most lines are, and
// keeping them as they are saves a copy per line.
bool isSimplified(const QString &text)
{
    const QChar *p = text.constData();
    const int n = text.size();
    if (n == 0)
        return true;
    if (p[0].isSpace() || p[n - 1].isSpace())
        return false;
    for (int i = 1; i < n - 1; ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char(' ')) {
            if (p[i + 1] == QLatin1Char(' '))
                return false;
        }
        else if (c.isSpace()) {
            return false;
        }
    }
    return true;
}

} // namespace

void SerialLog::init()
{
    logStartTimeStr = platformNow().toString(QLatin1String(SERIAL_LOG_TIME_FORMAT));
}

// Reading the local time of the wall clock costs the C library a look at
// the time zone, several system calls each time; lines arrive every few
// milliseconds. So the wall clock is read and formatted once a second, and
// the milliseconds within that second come from the monotonic clock and
// are put in as three digits.
QString SerialLog::stampNow()
{
    const qint64 mono = platformElapsedMs();
    qint64 ms = stampBaseMs + (mono - stampBaseMono);
    if (stampBaseMono < 0 || mono < stampBaseMono || ms >= 1000) {
        const QDateTime now = platformNow();
        stampHead = now.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss."));
        stampTail = now.toString(QStringLiteral(" t"));
        stampBaseMs = now.time().msec();
        stampBaseMono = mono;
        ms = stampBaseMs;
        lastStamp.clear();
    }
    // Lines of the same millisecond share one stamp.
    if (!lastStamp.isEmpty() && ms == lastStampMs)
        return lastStamp;
    QString stamp;
    stamp.reserve(stampHead.size() + 3 + stampTail.size());
    stamp += stampHead;
    stamp += QLatin1Char(char('0' + ms / 100));
    stamp += QLatin1Char(char('0' + ms / 10 % 10));
    stamp += QLatin1Char(char('0' + ms % 10));
    stamp += stampTail;
    lastStamp = stamp;
    lastStampMs = ms;
    return stamp;
}

void SerialLog::add(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const QString stamp = stampNow();
    QMutexLocker lock(&logMutex);
    for (const QString &line : lines)
        if (!line.isEmpty())
            logList.append({stamp, isSimplified(line) ? line : line.simplified()});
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

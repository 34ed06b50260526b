// The serial log: the bounded list of lines the motion board sent, shared
// between the link's thread (writer) and the screen (reader).

#include "serialmanagertask.h"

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

void SerialLog::add(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const QString stamp = platformNow().toString(QLatin1String(SERIAL_LOG_TIME_FORMAT));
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

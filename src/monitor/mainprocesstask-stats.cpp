// The monitor's power-on time statistics: load at start, the accounting
// every period, and the file written after each.

#include "monitor/mainprocesstask.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "timestat.h"
#include "utility/checkednumber.h"

#include <QTimer>
#include <QtDebug>

void MainProcessTask::loadPrinterStatCfg()
{
    // A main file that is missing or unreadable (a cut, a bad write) gives
    // way to the backup, so the total is not started again from 0.
    TimeStatRecord record;
    bool loaded = readTimeStatFile(timeStatFileName, record) && record.hasTotal;
    if (!loaded) {
        TimeStatRecord backup;
        if (readTimeStatFile(timeStatBackupFileName, backup) && backup.hasTotal) {
            qDebug() << "[KWQMonitor]" << "statistics file unreadable, loading the backup";
            record = backup;
            loaded = true;
        }
    }
    if (loaded) {
        totalPowerOnTime = record.total;
        if (record.hasCurrent)
            lastPowerOnTime = record.current;
    }
    qDebug() << "[KWQMonitor]" << "load" << totalPowerOnTime << lastPowerOnTime << currentPowerOnTime;
}

void MainProcessTask::savePrintStatCfg()
{
    // The loaded total comes from a file: the sum stops at the largest
    // number instead of overflowing.
    if (!writeTimeStatFile(timeStatFileName, saturatingAdd(totalPowerOnTime, currentPowerOnTime), lastPowerOnTime,
                           currentPowerOnTime))
        qDebug() << "[KWQMonitor]" << "statistics not written";
}

void MainProcessTask::checkCurrentPowerOnTime()
{
    const QDateTime now = platformNow();
    const qint64 seconds = startTimeStamp.secsTo(now);
    // A clock set back, or forward by more than a minute, counts one period.
    currentPowerOnTime = saturatingAdd(
        currentPowerOnTime, seconds >= 1 && seconds <= MAX_ACCOUNTED_STEP_S ? seconds : ACCOUNTING_PERIOD_S);
    startTimeStamp = now;
    savePrintStatCfg();
}

void MainProcessTask::onCheckPowerOnTime()
{
    if (isPowerDown)
        return;
    checkCurrentPowerOnTime();
    accountingTimer->start();
}

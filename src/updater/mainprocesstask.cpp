/*
 * Builds one update request from the printer's identity and usage, and turns the answer into a
 * message if something newer is offered. The constructor keeps the values it is given, and
 * requestUrl adds the power-on time read from the statistics file or its backup. handleReply
 * parses the XML answer, compares the offered versions with the installed ones and delivers both
 * in one record. The statistics file names and hardware addresses are globals that must be set
 * before requestUrl runs.
 */
#include "updater/mainprocesstask.h"

#include "server/daemonglobals.h"
#include "timestat.h"
#include "network/protocol-ui.h"
#include "updater/updateroptions.h"
#include "utility/VersionUtility.h"

#include <QUrl>
#include <QtDebug>

namespace {

// One appended usage field, its value percent-encoded as the URL builder
// encodes its own ("1234.5" stays), so no value can add a field.
QString usageField(const char *key, const QString &value)
{
    // A value such as "a&b" is sent as "a%26b" and stays a single field.
    return QLatin1Char('&') + QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

MainProcessTask::MainProcessTask(QString id, QString printer, QString ver, QString firmVer, QString serialNo,
                                 QString lang, int sleepsecs, QString totalUsed1, QString totalUsed2,
                                 QString totalPrintUsed1, QString totalPrintUsed2, int filesCount, QObject *parent)
    : HttpQueryTask(UPDATER_PROGRAM, sleepsecs, parent)
    , idStr(normalisedPrinterId(id))
    , printerStr(printer)
    , verStr(ver)
    , firmVerStr(firmVer)
    , serialNoStr(serialNo)
    , langStr(lang)
    , totalFilamentUsedInMG1(totalUsed1)
    , totalFilamentUsedInMG2(totalUsed2)
    , totalPrintFilamentUsedInMG1(totalPrintUsed1)
    , totalPrintFilamentUsedInMG2(totalPrintUsed2)
    , printCompletedFiles(filesCount)
{
}

// Fields missing from the file leave the members as they were. Success depends on the total alone:
// a file without one returns false, even though its other values have already been taken over.
bool MainProcessTask::loadCfg(const QString &fileName)
{
    TimeStatRecord record;
    if (!readTimeStatFile(fileName, record))
        return false;
    if (record.hasTotal)
        totalPowerOnTime = record.total;
    if (record.hasLast)
        lastPowerOnTime = record.last;
    if (record.hasCurrent)
        currentPowerOnTime = record.current;
    return record.hasTotal;
}

void MainProcessTask::saveCfg(const QString &fileName)
{
    // A failed backup is logged and the request goes on, since the counters are already loaded.
    if (!writeTimeStatFile(fileName, totalPowerOnTime, lastPowerOnTime, currentPowerOnTime))
        qDebug() << "[KWQUpdater]" << "statistics backup not written";
}

QString MainProcessTask::requestUrl()
{
    // A good main file becomes the backup; otherwise the backup stands in.
    if (loadCfg(timeStatFileName))
        saveCfg(timeStatBackupFileName);
    else
        loadCfg(timeStatBackupFileName);

    const QString url = VersionUtility::GetVersionRequestURL(
        QStringLiteral("kwq-update2.php"), QStringLiteral("KWQUpdater"), idStr, printerStr, verStr, serialNoStr,
        langStr, ethernetHardwareAddress, wlanHardwareAddress);
    // An empty URL must be passed on as it is; with the fields appended it would no longer look
    // empty to the caller.
    if (url.isEmpty())
        return url;
    // Each field starts with an ampersand, so the URL built above must already contain a query.
    return url + usageField("powertime", QString::number(totalPowerOnTime))
           + usageField("fusedmg1", totalFilamentUsedInMG1) + usageField("fusedmg2", totalFilamentUsedInMG2)
           + usageField("pusedmg1", totalPrintFilamentUsedInMG1) + usageField("pusedmg2", totalPrintFilamentUsedInMG2)
           + usageField("count", QString::number(printCompletedFiles));
}

// A dropped reply is not parsed and delivers nothing; just the log line below is written.
void MainProcessTask::handleReply(const QByteArray &body, bool dropped)
{
    if (!dropped) {
        int appMsgId = 0;
        int firmMsgId = 0;
        fetchFlag = VersionUtility::ParseVersionFromXML(body, appMsgId, firmMsgId, newVer, fetchMCUFlag, newFirmVer,
                                                        langStr);
        if (fetchFlag) {
            const VersionType installed = VersionType::parseFromString(verStr);
            const VersionType installedFirmware = VersionType::parseFromString(firmVerStr);
            if (newVer.compare(installed) > 0 || newFirmVer.compare(installedFirmware) > 0) {
                UpdateVersionData data;
                data.kwq_major = newVer.major;
                data.kwq_minor = newVer.minor;
                data.kwq_revision = newVer.revision;
                data.kwq_build = newVer.build;
                data.kwq_msg_id = appMsgId;
                data.firm_major = newFirmVer.major;
                data.firm_minor = newFirmVer.minor;
                data.firm_revision = newFirmVer.revision;
                data.firm_build = newFirmVer.build;
                data.firm_msg_id = firmMsgId;
                data.kwqReleaseNote = newVer.releaseNote;
                data.firmReleaseNote = newFirmVer.releaseNote;
                deliverMessage(data);
            }
        }
    }
    qDebug() << "[KWQUpdater]" << fetchFlag << newVer.toString() << fetchMCUFlag << newFirmVer.toString();
}

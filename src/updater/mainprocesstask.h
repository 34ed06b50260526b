#ifndef UPDATER_MAINPROCESSTASK_H
#define UPDATER_MAINPROCESSTASK_H

// The update checker's worker: reads the power-on time statistics (and
// refreshes their backup), asks the update service for the newest program
// and firmware versions with one GET that carries the printer's identity
// and usage figures, and tells the screen with one UpdateVersionData when
// either is newer than the installed one. Runs on the frame's worker
// thread (HttpQueryTask) for one request.

#include "auxframe.h"
#include "types.h"

class MainProcessTask : public HttpQueryTask
{
    Q_OBJECT

public:
    MainProcessTask(QString id, QString printer, QString ver, QString firmVer, QString serialNo, QString lang,
                    int sleepsecs, QString totalUsed1, QString totalUsed2, QString totalPrintUsed1,
                    QString totalPrintUsed2, int filesCount, QObject *parent = nullptr);

    // ---- Statistics ----
    // Read one statistics file (host path); its members set the counters.
    // True only when it held "total_poweron_time".
    bool loadCfg(const QString &fileName);
    // Write the three counters unchanged to a statistics file (host path).
    void saveCfg(const QString &fileName);

protected:
    QString requestUrl() override;
    void handleReply(const QByteArray &body, bool dropped) override;

private:
    friend struct UpdaterInspector;

    bool fetchFlag = false;
    bool fetchMCUFlag = false;
    VersionType newVer;
    VersionType newFirmVer;
    QString idStr;
    QString printerStr;
    QString verStr;
    QString firmVerStr;
    QString serialNoStr;
    QString langStr;
    QString totalFilamentUsedInMG1;
    QString totalFilamentUsedInMG2;
    QString totalPrintFilamentUsedInMG1;
    QString totalPrintFilamentUsedInMG2;
    int printCompletedFiles;
    qint64 totalPowerOnTime = 0;
    qint64 lastPowerOnTime = 0;
    qint64 currentPowerOnTime = 0;
};

#endif // UPDATER_MAINPROCESSTASK_H

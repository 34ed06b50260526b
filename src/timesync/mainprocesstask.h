#ifndef TIMESYNC_MAINPROCESSTASK_H
#define TIMESYNC_MAINPROCESSTASK_H

// The time-sync program's worker: one GET to the service's time page, whose
// reply is the service's local time and zone ("2017-05-10 08:00:45 +0800");
// when the board's clock is 30 s or more off either way, one TimeSyncData
// with the seconds to add tells the screen. Runs on the frame's worker
// thread (HttpQueryTask) for one request.

#include "auxframe.h"

#include <QDateTime>

class MainProcessTask : public HttpQueryTask
{
    Q_OBJECT

public:
    // The reply's length before trimming, in bytes.
    static constexpr int MIN_REPLY_BYTES = 19;
    static constexpr int MAX_REPLY_BYTES_TIME = 50;
    // Smallest offset that is corrected, in seconds either way.
    static constexpr qint64 MIN_CORRECTED_OFFSET_S = 30;

    MainProcessTask(QString id, QString printer, QString ver, QString firmVer, QString serialNo, QString lang,
                    int sleepsecs, QObject *parent = nullptr);

    // The service's time as UTC from a reply body; invalid when the body is
    // not of the expected form.
    static QDateTime parseServiceTime(const QByteArray &body);

protected:
    QString requestUrl() override;
    void handleReply(const QByteArray &body, bool dropped) override;

private:
    QString idStr;
    QString printerStr;
    QString verStr;
    QString firmVerStr; // kept, not used
    QString serialNoStr;
    QString langStr;
};

#endif // TIMESYNC_MAINPROCESSTASK_H

#ifndef NOTIFYMANAGER_H
#define NOTIFYMANAGER_H

// The screen's notification store: pending notifications about new
// versions of the screen program and the motion-board firmware, kept as a
// stack (the last element is the one shown), every notification accepted
// during this run, and the highest message id the user has read, which
// survives restarts in "config/notify.cfg" ({"version": 1,
// "last_read_msg_id": n}).

#include <QList>
#include <QString>

enum NotifyType : int {
    NOTIFY_UPDATE_KWQ = 0,      // a new version of the screen program
    NOTIFY_UPDATE_FIRMWARE = 1, // a new motion-board firmware
    NOTIFY_UPDATE_OTHER = 2     // anything else
};

// One notification.
struct NotifyItem
{
    NotifyItem();
    NotifyItem(NotifyType itemType, int id, const QString &itemTitle, const QString &itemDetail);

    // Same type, id and title; the detail is not compared.
    bool equalTo(const NotifyItem &other) const;

    NotifyType type; // NOTIFY_UPDATE_OTHER by default
    int msgId;       // id from the update service; ids grow over time
    QString title;   // one line shown on the panel
    QString detail;  // release-note text of the detail panel
};

class NotifyManager
{
public:
    NotifyManager();

    // Take lastReadMsgId from the file at path (a host path). False, leaving it as it
    // was, when the file is missing, unreadable, malformed or an empty
    // object; a file without the key reads as true and changes nothing.
    bool loadCfg(const QString &path);
    // Replace the file at path (a host path) with {"version": 1, "last_read_msg_id": n}
    // through the atomic JSON writer: a failed save keeps the old file.
    bool saveCfg(const QString &path) const;

    // Accept a notification: dropped when its id is not above the last
    // read one or when one equal to it was accepted before in this run.
    // A version notification replaces the pending one of its type and goes
    // on top.
    void add(const NotifyItem &item);
    // Raise the last read id to msgId (never lowers it).
    void updateMsgId(int msgId);
    // A copy of the top notification, or a default item when none is
    // pending.
    NotifyItem getCurrentItem() const;
    // Remove the top notification, if any.
    void deleteTop();
    // Number of pending notifications.
    int getNotifyCount() const;

private:
    friend struct NotifyManagerInspector; // test access to the lists

    int lastReadMsgId;         // highest id marked read; persisted
    QList<NotifyItem> items;   // pending; the last element is the top
    QList<NotifyItem> records; // every notification accepted this run
};

#endif // NOTIFYMANAGER_H

// The notification store: accepting notifications and the read marker file.

#include "notifymanager.h"

#include "utility/config-io.h"
#include "utility/utility.h"

#include <QDebug>
#include <QJsonObject>

namespace {

constexpr const char *KeyVersion = "version";
constexpr const char *KeyLastReadMsgId = "last_read_msg_id";
constexpr int FileVersion = 1;

} // namespace

NotifyItem::NotifyItem()
    : NotifyItem(NOTIFY_UPDATE_OTHER, 0, QString(), QString())
{
}

NotifyItem::NotifyItem(NotifyType itemType, int id, const QString &itemTitle, const QString &itemDetail)
    : type(itemType)
    , msgId(id)
    , title(itemTitle)
    , detail(itemDetail)
{
}

bool NotifyItem::equalTo(const NotifyItem &other) const
{
    // A notification that differs only in its detail counts as a repeat, so add() drops it and the
    // earlier text stays.
    return type == other.type && msgId == other.msgId && title == other.title;
}

NotifyManager::NotifyManager()
    : lastReadMsgId(0)
{
}

bool NotifyManager::loadCfg(const QString &path)
{
    QJsonObject object;
    int errorCode = 0;
    switch (configio::readJsonObject(path, object, errorCode)) {
    case configio::JsonRead::Missing:
        return false;
    case configio::JsonRead::CannotOpen:
        qDebug() << "[Notify]" << "notify config cannot open";
        return false;
    case configio::JsonRead::Malformed:
        qDebug() << "[Notify]" << "notify config error" << errorCode;
        return false;
    case configio::JsonRead::Empty:
        qDebug() << "[Notify]" << "notify config is empty";
        return false;
    case configio::JsonRead::Ok:
        break;
    }
    // A value that is not a whole number reads as 0, which sets the mark back and lets ids from 1
    // up be accepted again.
    if (object.contains(QLatin1String(KeyLastReadMsgId)))
        lastReadMsgId = object.value(QLatin1String(KeyLastReadMsgId)).toInt(0);
    return true;
}

bool NotifyManager::saveCfg(const QString &path) const
{
    const QJsonObject object{{QLatin1String(KeyVersion), FileVersion},
                             {QLatin1String(KeyLastReadMsgId), lastReadMsgId}};
    return Utility::SaveJsonFile(object, path);
}

void NotifyManager::add(const NotifyItem &item)
{
    // With 7 as the last read id, an item with id 7 is dropped and one with id 8 goes on.
    if (item.msgId <= lastReadMsgId)
        return; // read already
    // The search covers records, not items, because an item leaves items when it is deleted or
    // replaced; without this, the same notification arriving again would come back.
    for (const NotifyItem &seen : records) {
        if (seen.equalTo(item))
            return; // a repeat within this run
    }
    records.append(item);

    switch (item.type) {
    case NOTIFY_UPDATE_KWQ:
    case NOTIFY_UPDATE_FIRMWARE:
        // At most one pending notification per version kind, the newest on top.
        for (int i = 0; i < items.size(); ++i) {
            // One removal is enough, as earlier calls left at most one item of this type. With
            // firmware 5 below other 6, adding firmware 8 leaves other 6 below firmware 8.
            if (items[i].type == item.type) {
                items.removeAt(i);
                break;
            }
        }
        items.append(item);
        break;
    case NOTIFY_UPDATE_OTHER:
        items.append(item);
        break;
    }
}

void NotifyManager::updateMsgId(int msgId)
{
    // Pending items stay in the stack even when their ids are now covered; the mark only filters
    // later add() calls, and it reaches the disk only through saveCfg().
    if (lastReadMsgId < msgId)
        lastReadMsgId = msgId;
}

NotifyItem NotifyManager::getCurrentItem() const
{
    return items.isEmpty() ? NotifyItem() : items.last();
}

void NotifyManager::deleteTop()
{
    if (!items.isEmpty())
        items.removeLast();
}

int NotifyManager::getNotifyCount() const
{
    return int(items.size());
}

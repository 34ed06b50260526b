/*
 * Implements notification values and a manager for their list; loading and saving report false,
 * the current item is a default one, and the count comes from the list itself.
 */
#include "notifymanager.h"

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
    // The detail text is left out, so two items that differ only in it count as equal.
    return type == other.type && msgId == other.msgId && title == other.title;
}

NotifyManager::NotifyManager()
    : lastReadMsgId(0)
{
}

bool NotifyManager::loadCfg(const QString &)
{
    return false;
}

bool NotifyManager::saveCfg(const QString &) const
{
    return false;
}

void NotifyManager::add(const NotifyItem &)
{
}

void NotifyManager::updateMsgId(int)
{
}

NotifyItem NotifyManager::getCurrentItem() const
{
    return NotifyItem();
}

void NotifyManager::deleteTop()
{
}

int NotifyManager::getNotifyCount() const
{
    return int(items.size());
}

/*
 * Keeps pictures by absolute path and checks file size and modification time on lookup, dropping
 * an entry that no longer matches. Hits and inserts stamp entries from one rising counter, so the
 * smallest stamp marks the entry to evict.
 */
#include "previewcache.h"

#include <QFileInfo>

PreviewCache::PreviewCache(int capacityIn) : capacity(qMax(1, capacityIn))
{
}

QPixmap PreviewCache::find(const QFileInfo &file)
{
    const auto it = entries.find(file.absoluteFilePath());
    if (it == entries.end())
        return QPixmap();
    if (!file.exists() || it->size != file.size() || it->modified != file.lastModified()) {
        entries.erase(it);
        return QPixmap();
    }
    it->used = ++useCounter;
    return it->picture;
}

void PreviewCache::insert(const QFileInfo &file, const QPixmap &picture)
{
    if (picture.isNull() || !file.exists())
        return;
    const QString key = file.absoluteFilePath();
    // Replacing a known path evicts nothing. The constructor keeps capacity at 1 or more, so the
    // map is not empty here and begin() is a real entry.
    if (!entries.contains(key) && entries.size() >= capacity) {
        auto oldest = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        entries.erase(oldest);
    }
    Entry &entry = entries[key];
    entry.size = file.size();
    entry.modified = file.lastModified();
    entry.picture = picture;
    entry.used = ++useCounter;
}

void PreviewCache::reset()
{
    entries.clear();
    useCounter = 0;
}

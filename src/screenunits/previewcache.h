#ifndef KWQ_PREVIEWCACHE_H
#define KWQ_PREVIEWCACHE_H

// Scaled previews of the Print tab's lists, kept by file: a picture is
// found again only while its file has the same size and modification time
// it had when the picture was made, so a rewritten print data file is read
// anew. A page turn then decodes only the previews it has not shown
// before. Holds at most `capacity` pictures; the one used longest ago goes
// first. GUI thread only.

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QString>

class QFileInfo;

class PreviewCache
{
public:
    // Room for two pages of the default build's folder page and more.
    static constexpr int DEFAULT_CAPACITY = 64;

    explicit PreviewCache(int capacity = DEFAULT_CAPACITY);

    // The picture kept for the file as it is now, or a null picture.
    QPixmap find(const QFileInfo &file);
    // Keep a picture made from the file as it is now.
    void insert(const QFileInfo &file, const QPixmap &picture);
    // Forget every picture.
    void reset();
    int size() const { return int(entries.size()); }

private:
    struct Entry
    {
        qint64 size = -1;
        QDateTime modified;
        QPixmap picture;
        quint64 used = 0;
    };

    int capacity;
    quint64 useCounter = 0;
    QHash<QString, Entry> entries; // by absolute host path
};

#endif // KWQ_PREVIEWCACHE_H

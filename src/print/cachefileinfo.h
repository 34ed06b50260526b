#ifndef CACHEFILEINFO_H
#define CACHEFILEINFO_H

// The description of the G-code cache: which source file the cache copy
// holds, by name, size and modification time in hexadecimal keys. It is
// stored as a small JSON object beside the copy.

#include <QString>

#include <cstdint>

class CacheFileInfo
{
public:
    bool hasDataFile;
    int32_t version;
    QString fileNameHex;
    QString fileSizeHex;
    QString fileModifiedTimeHex;

    CacheFileInfo();

    // Fill every field from the source file at path name; always true.
    bool parseFromName(QString name);
    // Read the description file at path name.
    bool LoadFromFile(QString name);
    // Write the description file at path name.
    bool save(QString name);
    // Same name, size and time keys.
    bool equalTo(const CacheFileInfo &other) const;
};

#endif // CACHEFILEINFO_H

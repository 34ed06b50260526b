#ifndef STORAGESCOPE_H
#define STORAGESCOPE_H

// Where a remote client's file requests may reach: the storage roots, that
// is internal storage (LOCAL_STORAGE_ROOT), the SD card (SD_CARD_ROOT) and
// the USB sticks mounted in folders of MEDIA_ROOT whose names begin with
// "sd". Nothing else of the device (the application directory, the system)
// is reachable.
//
// A client names paths as the device does; they are mapped through the
// platform seam and judged after canonicalisation, so "..", symbolic links
// and repeated separators are resolved before the test. A name that does
// not exist yet is judged by its folder.

#include <QString>

namespace StorageScope {

enum class Depth {
    RootOrBelow, // a root itself or anything in it
    BelowRoot    // strictly inside a root: never the root itself
};

// The canonical host path that a client's path reaches, links resolved:
// the path itself when it exists, otherwise its folder's canonical path and
// its last name. Empty when the path is not absolute, its last name is
// empty, "." or "..", or neither the path nor its folder exists.
QString resolve(const QString &clientPath);
// The canonical host path of the entry a client's path names, the entry
// itself not followed when it is a link: its folder's canonical path and
// its last name (a trailing separator is ignored). Empty as for resolve.
QString resolveEntry(const QString &clientPath);

// True when a canonical host path lies in a storage root.
bool contains(const QString &canonicalHostPath, Depth depth);

// True when every symbolic link in the tree below a folder leads into the
// storage or to nothing, so that copying or moving the tree reads and
// removes nothing outside it.
bool treeStaysInside(const QString &hostFolder);

} // namespace StorageScope

#endif // STORAGESCOPE_H

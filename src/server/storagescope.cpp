/*
 * Turns a path named by a client into a canonical host path, then judges that path against the
 * storage roots. Both resolvers give an empty string for a path that cannot be used, and the
 * containment test refuses an empty path, so a result can go straight into the test. That test
 * compares text, so a path must be resolved before it is judged. Nothing is cached: the roots are
 * looked up again on each call, so a card or stick may come and go between calls.
 */
#include "server/storagescope.h"

#include "kwqplatform.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace StorageScope {

namespace {

// Split an absolute client path into its folder and last name; false when
// the path is not absolute or its last name cannot name an entry.
bool splitPath(QString clientPath, QString &folder, QString &name)
{
    if (!clientPath.startsWith(QLatin1Char('/')) || clientPath.contains(QChar(0)))
        return false;
    // "/a/b//" gives folder "/a" and name "b". A lone "/" is kept here and then refused below,
    // because its last name is empty.
    while (clientPath.size() > 1 && clientPath.endsWith(QLatin1Char('/')))
        clientPath.chop(1);
    const int slash = clientPath.lastIndexOf(QLatin1Char('/'));
    folder = slash == 0 ? QStringLiteral("/") : clientPath.left(slash);
    name = clientPath.mid(slash + 1);
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

QString canonical(const QString &hostPath)
{
    // Qt returns an empty string when the path does not exist; the callers use that as their
    // existence test.
    return QFileInfo(hostPath).canonicalFilePath();
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// True when path is below dir (not dir itself), whole names only.
bool isBelow(const QString &path, const QString &dir)
{
    // The character after the prefix must be a separator, otherwise "/x/card2" would count as
    // below "/x/card". The size test comes first so that at() stays in range, and an empty dir,
    // such as a missing media folder, matches nothing.
    return !dir.isEmpty() && path.size() > dir.size() && path.startsWith(dir)
           && (dir.endsWith(QLatin1Char('/')) || path.at(dir.size()) == QLatin1Char('/'));
}

} // namespace

QString resolve(const QString &clientPath)
{
    if (!clientPath.startsWith(QLatin1Char('/')) || clientPath.contains(QChar(0)))
        return QString();
    const QString host = devicePath(clientPath);
    const QString whole = canonical(host);
    if (!whole.isEmpty())
        return whole;
    QString folder, name;
    if (!splitPath(clientPath, folder, name))
        return QString();
    const QString parent = canonical(devicePath(folder));
    return parent.isEmpty() ? QString() : joined(parent, name);
}

QString resolveEntry(const QString &clientPath)
{
    QString folder, name;
    if (!splitPath(clientPath, folder, name))
        return QString();
    // Only the folder is canonicalised; the last name is appended as written, so a link stays the
    // link and is not replaced by its target.
    const QString parent = canonical(devicePath(folder));
    return parent.isEmpty() ? QString() : joined(parent, name);
}

bool contains(const QString &path, Depth depth)
{
    if (path.isEmpty())
        return false;
    const bool rootAllowed = depth == Depth::RootOrBelow;
    for (const char *root : {LOCAL_STORAGE_ROOT, SD_CARD_ROOT}) {
        const QString top = canonical(devicePath(QString::fromLatin1(root)));
        // A root that does not exist canonicalises to nothing and is skipped.
        if (top.isEmpty())
            continue;
        if ((rootAllowed && path == top) || isBelow(path, top))
            return true;
    }
    // USB sticks: a folder of the media folder whose name begins with "sd"
    // is a root.
    const QString media = canonical(devicePath(QString::fromLatin1(MEDIA_ROOT)));
    if (!isBelow(path, media))
        return false;
    // With media "/m" and path "/m/sda1/x", rest is "sda1/x" and mount is "sda1".
    const QString rest = path.mid(media.size() + (media.endsWith(QLatin1Char('/')) ? 0 : 1));
    const QString mount = rest.section(QLatin1Char('/'), 0, 0);
    if (!mount.startsWith(QLatin1String("sd")))
        return false;
    // When rest equals mount the path is the stick's own root, which BelowRoot refuses.
    return rest != mount || rootAllowed;
}

// The starting folder itself is not tested here, only links found below it. A folder that does not
// exist yields true.
bool treeStaysInside(const QString &hostFolder)
{
    // Walk as a copy would, through links to folders too, each folder once.
    QStringList pending{canonical(hostFolder)};
    // Holds canonical paths, so a link leading back to a parent folder cannot make the walk
    // endless.
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString folder = pending.takeLast();
        if (folder.isEmpty() || seen.contains(folder))
            continue;
        seen.insert(folder);
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink()) {
                const QString target = entry.canonicalFilePath();
                if (target.isEmpty())
                    continue;
                if (!contains(target, Depth::RootOrBelow))
                    return false;
                if (entry.isDir())
                    pending << target;
            } else if (entry.isDir()) {
                pending << entry.canonicalFilePath();
            }
        }
    }
    return true;
}

} // namespace StorageScope

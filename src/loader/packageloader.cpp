// The loader's run: the installed version, the search of the SD card and
// the USB sticks, and the newest-first unpacking.

#include "packageloader.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/installedversion.h"
#include "utility/installjournal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kwqloader {

int currentMajor = 0;
int currentMinor = 0;
int currentBuild = 0;
int currentRevision = 0;

namespace {

constexpr const char *PACKAGE_SUFFIX = "kelvopack";

// Check every package file directly in `dir` and append the good ones.
void collectPackages(const QString &dir, QList<VersionInfo> &candidates)
{
    const QFileInfoList entries
        = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile() || entry.suffix().compare(QLatin1String(PACKAGE_SUFFIX), Qt::CaseInsensitive) != 0)
            continue;
        const QString path = entry.absoluteFilePath();
        qDebug() << "[Loader]" << "start check" << deviceDisplayPath(path);
        VersionInfo info;
        if (checkPackFile(path, info)) {
            info.filename = path;
            candidates.append(info);
        }
    }
}

} // namespace

QString loaderVersion()
{
    return QStringLiteral("%1.%2.%3.%4").arg(0).arg(1).arg(4).arg(2820);
}

void runLoader()
{
    qDebug() << "[Loader]" << "start loader instance";
    // An installation a power cut left half done is finished first, so that
    // the version asked below is that of a whole system.
    installjournal::finishPending(applicationPath, "[Loader]");
    const QString installer = targetInstallerPath();
    const QString data = targetDataPath();
    for (const QString &stale : {data, installer, temporaryPath(data), temporaryPath(installer)})
        QFile::remove(stale);

    const InstalledVersion installed = askInstalledVersion();
    currentMajor = installed.parts[0];
    currentMinor = installed.parts[1];
    currentBuild = installed.parts[2];
    currentRevision = installed.parts[3];

    QList<VersionInfo> candidates;
    qDebug() << "[Loader]" << "check sd";
    collectPackages(devicePath(QString::fromLatin1(SD_CARD_ROOT)), candidates);

    qDebug() << "[Loader]" << "check usb";
    const QString media = QString::fromLatin1(MEDIA_ROOT);
    const QFileInfoList sticks
        = QDir(devicePath(media)).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &stick : sticks) {
        if ((media + stick.fileName()).startsWith(QLatin1String(USB_MEDIA_PREFIX)))
            collectPackages(stick.absoluteFilePath(), candidates);
    }

    if (candidates.isEmpty()) {
        qDebug() << "[Loader]" << "no newer package";
    } else {
        // Oldest first; packages of one version keep the order they were
        // found in (the SD card first).
        std::stable_sort(candidates.begin(), candidates.end(), compareVersion);
        for (const VersionInfo &c : candidates)
            qDebug() << "[Loader]" << "version list: " << c.toString();
        for (auto it = candidates.crbegin(); it != candidates.crend(); ++it) {
            qDebug() << "[Loader]" << "start extract: " << deviceDisplayPath(it->filename);
            if (extractPackFile(it->filename)) {
                SetGlobalFileSync();
                break;
            }
        }
    }
    qDebug() << "[Loader]" << "exit loader";
}

} // namespace kwqloader

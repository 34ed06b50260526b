/*
 * Learns a program's version by running it and parsing the small text file it leaves behind; every
 * failure shows as read staying false.
 */
#include "installedversion.h"

#include "global.h"
#include "kwqplatform.h"

#include <QFile>
#include <QStringList>

InstalledVersion readInstalledVersionFile(const QString &path)
{
    InstalledVersion v;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return v;
    QByteArray bytes = file.readAll();
    file.close();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes).trimmed();
    if (text.isEmpty())
        return v;
    const QStringList parts = text.split(QLatin1Char('.'));
    // "1.2.3" has three parts and is refused, while "1.2.x.4" passes and reads as 1, 2, 0, 4.
    if (parts.size() != 4)
        return v;
    for (int i = 0; i < 4; ++i)
        v.parts[i] = parts.at(i).toInt();
    v.read = true;
    return v;
}

InstalledVersion askInstalledVersion()
{
    const QString file = applicationFile(APP_ROOT_DIR, QLatin1String(INSTALLED_VERSION_NAME));
    // The run's own result is not looked at, so a leftover file would pass for its answer.
    QFile::remove(file);
    RunPlatformProcess(QString::fromLatin1(PROGRAM_KWQUI), QStringLiteral("-version"));
    const InstalledVersion v = readInstalledVersionFile(file);
    QFile::remove(file);
    return v;
}

#ifndef KWQ_INSTALLFIXTURE_H
#define KWQ_INSTALLFIXTURE_H

// An installed system and an update for it, for the tests that cut,
// fill or plant links under an installation: the nine programs (the user
// interface a stand-in that answers "-version" with its version), a
// time-zone tree, the boot script and an old watcher script, a folder
// outside the system, and the package of the new system on the SD card
// with its installer and payload unpacked as the loader leaves them. The
// whole system state is one snapshot, so a row states the tree it must
// end with: all old or all new.

#include "installkit.h"
#include "testroot.h"

#include "kwqplatform.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

namespace installfixture {

inline const QByteArray OLD_VERSION = "0.9.2.1026";
inline const QByteArray NEW_VERSION = "1.2.3.4";
inline const QByteArray RC_LOCAL = "#!/bin/sh -e\nexit 0\n";
inline const QByteArray RC_LOCAL_RELAXED = "#!/bin/sh\nexit 0\n";
inline const QByteArray OLD_WATCHER = "#!/bin/sh\n# the old watcher\n";

inline QString host(const char *devicePath)
{
    return kwqtest::path(QString::fromLatin1(devicePath));
}

inline QString app()
{
    return host(DEFAULT_APPLICATION_PATH);
}

inline QString zoneinfo()
{
    return app() + QStringLiteral("/resources/zoneinfo");
}

inline QString outside()
{
    return kwqtest::root() + QStringLiteral("/outside");
}

inline QString sdPackage()
{
    return kwqtest::path(QStringLiteral("/media/mmcblk2p1/update.kelvopack"));
}

// The user interface's stand-in: "-version" writes `version` into the
// installed-version file beside it.
inline QByteArray uiProgram(const QByteArray &version)
{
    return "#!/bin/sh\n# the user interface " + version + "\nprintf " + version
        + " > \"$(dirname \"$0\")/KWQUI-revision\"\n";
}

// Relative path -> bytes ("Europe/" for a folder).
using Files = QMap<QString, QByteArray>;

inline bool writeTree(const QString &dir, const Files &files)
{
    for (auto f = files.cbegin(); f != files.cend(); ++f) {
        const QString path = dir + QLatin1Char('/') + f.key();
        if (f.key().endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !kwqtest::writeHostFile(path, f.value()))
            return false;
    }
    return true;
}

// The whole state an installation changes.
struct SystemState
{
    Files app;
    QByteArray rcLocal;
    QByteArray watcher;
    Files outside;
    bool operator==(const SystemState &o) const
    {
        return app == o.app && rcLocal == o.rcLocal && watcher == o.watcher && outside == o.outside;
    }
};

inline SystemState currentState()
{
    SystemState s;
    s.app = kwqinstall::treeSnapshot(app());
    s.rcLocal = kwqtest::readHostFile(host(RC_LOCAL_FILE));
    s.watcher = kwqtest::readHostFile(host(POWER_WATCH_SCRIPT));
    s.outside = kwqinstall::treeSnapshot(outside());
    return s;
}

// What differs between two states, for a failure message.
inline QString difference(const SystemState &got, const SystemState &want)
{
    QStringList lines;
    const auto compare = [&](const QString &where, const Files &a, const Files &b) {
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!b.contains(it.key()) || b.value(it.key()) != it.value())
                lines << where + it.key() + (b.contains(it.key()) ? QStringLiteral(" differs") : QStringLiteral(" extra"));
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            if (!a.contains(it.key()))
                lines << where + it.key() + QStringLiteral(" missing");
    };
    compare(QStringLiteral("app/"), got.app, want.app);
    compare(QStringLiteral("outside/"), got.outside, want.outside);
    if (got.rcLocal != want.rcLocal)
        lines << QStringLiteral("rc.local differs");
    if (got.watcher != want.watcher)
        lines << QStringLiteral("watcher script differs");
    return lines.join(QLatin1Char('\n'));
}

// The old system, the new one, and the update between them.
struct Update
{
    Files oldPrograms;
    Files newPrograms;
    Files oldZones;
    Files newZones;
    QString payload; // host paths in the work folder
    QString package;
    SystemState oldState;
    SystemState newState;
};

inline Files programs(const QString &dir, const QByteArray &tag, const QByteArray &version)
{
    Files p = kwqinstall::writePrograms(dir, tag);
    p.insert(QStringLiteral("KWQUI"), uiProgram(version));
    kwqtest::writeHostFile(dir + QStringLiteral("/KWQUI"), p.value(QStringLiteral("KWQUI")));
    return p;
}

// The update's files in `work`; false when the pack tool failed.
inline bool prepare(Update &u, const QString &work, const Files &oldZones, const Files &newZones)
{
    QDir(work).removeRecursively();
    u.oldPrograms = programs(work + QStringLiteral("/old"), "old", OLD_VERSION);
    u.newPrograms = programs(work + QStringLiteral("/new"), "new", NEW_VERSION);
    u.oldZones = oldZones;
    u.newZones = newZones;
    if (!writeTree(work + QStringLiteral("/zones"), newZones))
        return false;
    u.payload = work + QStringLiteral("/payload");
    u.package = work + QStringLiteral("/package");
    const QString installer = work + QStringLiteral("/installer");
    kwqtest::writeHostFile(installer, "#!/bin/sh\n# the new installer\n");
    if (!kwqinstall::runPackTools({{"payload", u.payload, "--version=" + QString::fromLatin1(NEW_VERSION),
                                    "--programs", work + QStringLiteral("/new"), "--zoneinfo",
                                    work + QStringLiteral("/zones")},
                                   {"package", u.package, "--version=" + QString::fromLatin1(NEW_VERSION),
                                    "--installer", installer, "--data", u.payload}}))
        return false;

    // The states: the old tree, and the old tree with every program and
    // every file of the archive new.
    const auto appFiles = [](const Files &programs, const Files &zones) {
        Files a{{"resources/", {}}, {"resources/zoneinfo/", {}}};
        for (auto p = programs.cbegin(); p != programs.cend(); ++p)
            a.insert(p.key(), p.value());
        for (auto z = zones.cbegin(); z != zones.cend(); ++z)
            a.insert(QStringLiteral("resources/zoneinfo/") + z.key(), z.value());
        return a;
    };
    Files merged = oldZones;
    for (auto z = newZones.cbegin(); z != newZones.cend(); ++z)
        merged.insert(z.key(), z.value());
    const Files outsideFiles{{"kept", "outside the system"}};
    u.oldState = {appFiles(u.oldPrograms, oldZones), RC_LOCAL, OLD_WATCHER, outsideFiles};
    u.newState = {appFiles(u.newPrograms, merged), RC_LOCAL_RELAXED,
                  kwqtest::readHostFile(QStringLiteral(KWQ_SOURCE_DIR "/src/installer/batty_test.sh")), outsideFiles};
    return true;
}

// The old system installed afresh in the test root, the update on the SD
// card and unpacked in "/opt" as the loader leaves it.
inline bool install(const Update &u)
{
    for (const QString &dir : {app(), outside(), host("/opt/3d_print"), kwqtest::path("/media")})
        QDir(dir).removeRecursively();
    for (const char *file : {INSTALLER_PROGRAM_FILE, INSTALLER_DATA_FILE, RC_LOCAL_FILE})
        QFile::remove(host(file));
    bool ok = writeTree(app(), u.oldState.app) && writeTree(outside(), u.oldState.outside)
        && kwqtest::writeFile(QString::fromLatin1(RC_LOCAL_FILE), RC_LOCAL)
        && kwqtest::writeFile(QString::fromLatin1(POWER_WATCH_SCRIPT), OLD_WATCHER)
        && QDir().mkpath(QFileInfo(sdPackage()).absolutePath()) && QFile::copy(u.package, sdPackage())
        && QFile::copy(u.payload, host(INSTALLER_DATA_FILE))
        && kwqtest::writeFile(QString::fromLatin1(INSTALLER_PROGRAM_FILE), "#!/bin/sh\n# the new installer\n");
    for (const QString &name : kwqinstall::programNames())
        ok = ok && QFile::setPermissions(app() + QLatin1Char('/') + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                              | QFileDevice::ExeOwner);
    return ok;
}

} // namespace installfixture

#endif // KWQ_INSTALLFIXTURE_H

#ifndef KWQ_INSTALLKIT_H
#define KWQ_INSTALLKIT_H

// Test kit of the package loader, the installer and the restore program:
// the package and payload generator (kwqpack.py), fixture programs, the
// user interface's stand-in that answers "-version", and snapshots of
// folder trees and file modes.

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kwqinstall {

// Run kwqpack.py ("package" or "payload") to write `out` (a host path);
// false, after printing the tool's error, when it fails.
bool runPackTool(const QString &kind, const QString &out, const QStringList &args);
// Several jobs in one run of the tool (each: kind, out, arguments...).
bool runPackTools(const QList<QStringList> &jobs);

// The nine programs of a payload, in payload order.
const QStringList &programNames();
// Write the nine programs into `dir` (host path), each some kilobytes
// starting with its name and `tag`; returns their bytes by name.
QMap<QString, QByteArray> writePrograms(const QString &dir, const QByteArray &tag);

// Install the user interface's stand-in "<appDir>/KWQUI" (host path): each
// run appends its arguments, joined by blanks, as one line to
// "<appDir>/KWQUI.args" and, unless `revisionText` is null, writes it into
// "<appDir>/KWQUI-revision".
void installUiStandIn(const QString &appDir, const QByteArray &revisionText);
// The argument lines the stand-in recorded.
QStringList uiStandInCalls(const QString &appDir);

// Everything below `dir`: relative path -> bytes, folders as "path/" with
// no bytes, links as "path@" with their target. Empty for a missing folder.
QMap<QString, QByteArray> treeSnapshot(const QString &dir);
// Permission bits of a file (0755), -1 when it does not exist.
int fileMode(const QString &path);

// A program of the build run to its end with its own device root (the
// environment's KWQ_SYSROOT replaced); standard error and output merged.
struct ProgramRun
{
    int exitCode = -1;
    bool finished = false;
    QByteArray output;
    QStringList lines() const;
};
ProgramRun runProgram(const QString &program, const QStringList &args, const QString &root, int timeoutMs = 30000);
// The environment such a run gets.
QProcessEnvironment programEnvironment(const QString &root);

// Run as root, keep this test's device roots in memory: a tmpfs over the
// roots' base folder (KWQ_SYSROOT) in a mount namespace of the process's
// own, which the programs it starts inherit and which goes with the last
// of them. Call it first in main, before the root is made. Kill tables
// whose rows flush many small files then cost what the code does, not what
// the shared disk's flushes take. Without root it does nothing.
void keepRootsInMemory();

} // namespace kwqinstall

#endif // KWQ_INSTALLKIT_H

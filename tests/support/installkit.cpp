#include "installkit.h"

#include "testroot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwqinstall {

namespace {

bool runTool(const QStringList &args)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("python3"), QStringList{QStringLiteral(KWQ_SOURCE_DIR "/tests/support/kwqpack.py")} + args);
    // The wait also fails when python3 cannot be started, so a missing interpreter takes the same
    // path as a timeout, a crash or a non-zero exit.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        std::fprintf(stderr, "kwqpack.py %s failed: %s\n", qPrintable(args.join(' ')), tool.readAll().constData());
        return false;
    }
    return true;
}

} // namespace

bool runPackTool(const QString &kind, const QString &out, const QStringList &args)
{
    return runTool(QStringList{kind, out} + args);
}

bool runPackTools(const QList<QStringList> &jobs)
{
    if (jobs.isEmpty())
        return true;
    QTemporaryFile list;
    if (!list.open())
        return false;
    // Compact JSON holds no raw line break, since one inside a string is escaped, so each line is
    // exactly one job.
    for (const QStringList &job : jobs)
        list.write(QJsonDocument(QJsonArray::fromStringList(job)).toJson(QJsonDocument::Compact) + '\n');
    // The tool opens the list by name, so buffered bytes must reach the file first. The file is
    // removed when `list` goes, after the tool has ended.
    list.flush();
    return runTool({QStringLiteral("batch"), list.fileName()});
}

const QStringList &programNames()
{
    static const QStringList names = {"KWQUI",      "KWQUI_portrait", "KWQLoader",   "KWQServer", "KWQFileDaemon",
                                      "KWQUpdater", "KWQMonitor",     "KWQTimeSync", "KWQRestore"};
    return names;
}

QMap<QString, QByteArray> writePrograms(const QString &dir, const QByteArray &tag)
{
    QMap<QString, QByteArray> programs;
    QDir().mkpath(dir);
    for (int i = 0; i < programNames().size(); ++i) {
        const QString &name = programNames().at(i);
        // Sizes across several copy chunks, none a whole number of them.
        QByteArray body = name.toUtf8() + ' ' + tag + '\n';
        // Each pass appends the current size and a blank, so equal tags give equal bytes. With a
        // short tag the first body ends at 2500 to 2504 bytes and the ninth at 4988 or just above.
        while (body.size() < 2500 + 311 * i)
            body += QByteArray::number(body.size()) + ' ';
        kwqtest::writeHostFile(dir + QLatin1Char('/') + name, body);
        programs.insert(name, body);
    }
    return programs;
}

void installUiStandIn(const QString &appDir, const QByteArray &revisionText)
{
    QDir().mkpath(appDir);
    const QString source = appDir + QStringLiteral("/KWQUI.revision-source");
    // Leftovers of an earlier install go first: an old source would still be copied after a null
    // `revisionText`, and old calls would mix with new ones.
    QFile::remove(source);
    QFile::remove(appDir + QStringLiteral("/KWQUI.args"));
    if (!revisionText.isNull())
        kwqtest::writeHostFile(source, revisionText);
    const QString program = appDir + QStringLiteral("/KWQUI");
    // The script finds its folder from $0, so the caller's working directory does not matter.
    kwqtest::writeHostFile(program, "#!/bin/sh\n"
                                    "d=$(dirname \"$0\")\n"
                                    "printf '%s\\n' \"$*\" >> \"$d/KWQUI.args\"\n"
                                    "if [ -f \"$d/KWQUI.revision-source\" ]; then\n"
                                    "  cat \"$d/KWQUI.revision-source\" > \"$d/KWQUI-revision\"\n"
                                    "fi\n");
    // The kernel runs the script directly by its "#!" line only with the execute bit set.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList uiStandInCalls(const QString &appDir)
{
    const QByteArray calls = kwqtest::readHostFile(appDir + QStringLiteral("/KWQUI.args"));
    // A run without arguments leaves an empty line, which is dropped here and so does not show up
    // as a call.
    return QString::fromUtf8(calls).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QMap<QString, QByteArray> treeSnapshot(const QString &dir)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(dir);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = base.relativeFilePath(path);
        // Links are tested first because isDir() follows them and would report a link to a folder
        // as a folder. The target is stored as an absolute path, even for a relative link.
        if (info.isSymLink())
            tree.insert(rel + QLatin1Char('@'), QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            tree.insert(rel + QLatin1Char('/'), QByteArray());
        else
            tree.insert(rel, kwqtest::readHostFile(path));
    }
    return tree;
}

int fileMode(const QString &path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link still yields a mode instead of -1.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Drops the file type but keeps the setuid, setgid and sticky bits: 0100755 becomes 0755.
    return int(st.st_mode & 07777);
}

QStringList ProgramRun::lines() const
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QProcessEnvironment programEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KWQ_SYSROOT"), root);
    return env;
}

void keepRootsInMemory()
{
    const QByteArray base = qgetenv("KWQ_SYSROOT");
    if (::geteuid() != 0 || base.isEmpty() || !QDir().mkpath(QString::fromLocal8Bit(base)))
        return;
    // The order matters: the mounts are made private before the tmpfs is added, so that it does
    // not spread to the host's namespace. A failed step skips the rest and is only printed; the
    // test then goes on.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", base.constData(), "tmpfs", 0, "size=256m") != 0)
        std::perror("device roots in memory");
}

ProgramRun runProgram(const QString &program, const QStringList &args, const QString &root, int timeoutMs)
{
    ProgramRun run;
    QProcess p;
    p.setProcessEnvironment(programEnvironment(root));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return run;
    // A crash counts as not finished. The time limit applies to the start and to the run
    // separately.
    run.finished = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        p.kill();
        p.waitForFinished();
    }
    // Output gathered before a crash or timeout is still returned, but the exit code has a meaning
    // only when `finished` is true.
    run.exitCode = p.exitCode();
    run.output = p.readAll();
    return run;
}

} // namespace kwqinstall

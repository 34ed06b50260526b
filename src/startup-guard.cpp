// The single-instance guard and the log handler of the user interface's
// entry.

#include "startup.h"

#include "kwqplatform.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QStringList>

#include <cstdlib>

namespace {

// Process numbers up to this one belong to the system, not to a program.
constexpr int LOWEST_PROGRAM_PID = 10;

// Serialises the log lines of every thread; the handler takes no other lock.
QMutex &messageMutex()
{
    static QMutex mutex;
    return mutex;
}

// The log file's name is fixed when the process starts.
const QString &startLogFileName()
{
    static const QString name =
        platformNow().toLocalTime().toString(QStringLiteral("'Log-'yyyyMMdd-hhmmss'.log'"));
    return name;
}

const bool logNameFixedAtStart = !startLogFileName().isEmpty();

} // namespace

QString logFileName()
{
    (void)logNameFixedAtStart;
    return startLogFileName();
}

// Count the running processes of a program through the process list tool;
// whatever keeps the tool from answering counts as no process.
int testOnlyOneInstance(const QString &name)
{
    PlatformToolRun run;
    run.program = QString::fromLatin1(TOOL_PIDOF);
    run.args = QStringList{name};
    run.timeoutMs = INSTANCE_QUERY_TIMEOUT_MS;
    const PlatformToolResult result = platformRunTool(run);
    qDebug() << "[System]" << "test only: " << QString::fromLocal8Bit(result.output);
    const QByteArray firstLine = result.output.split('\n').value(0).trimmed();
    int count = 0;
    for (const QByteArray &part : firstLine.split(' ')) {
        if (!part.isEmpty() && part.toInt() > LOWEST_PROGRAM_PID)
            ++count;
    }
    return count;
}

void customMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    {
        QMutexLocker lock(&messageMutex());
        QString line = QLatin1Char('[') + platformNow().toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                       + QStringLiteral("] ");
        switch (type) {
        case QtDebugMsg:
            line += QStringLiteral("{Debug} \t\t ") + message;
            break;
        case QtWarningMsg:
            line += QStringLiteral("{Warning} \t ") + message;
            break;
        case QtCriticalMsg:
            line += QStringLiteral("{Critical} \t ") + message;
            break;
        case QtFatalMsg:
            line += QStringLiteral("{Fatal} \t\t ") + message;
            break;
        default:
            break;
        }
        QFile file(logFileName());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.write(line.toUtf8() + '\n');
            file.flush();
            file.close();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

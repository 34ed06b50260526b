#include "rootpassword.h"

#include "kwqplatform.h"

#include <QProcess>

namespace {

constexpr int TOOL_TIMEOUT_MS = 30000;

} // namespace

bool setRootPassword(const QString &password)
{
    if (password.isEmpty() || password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char(':')))
        return false;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    platformStartProcess(tool, QString::fromLatin1(TOOL_CHPASSWD), QStringList());
    if (!tool.waitForStarted(TOOL_TIMEOUT_MS))
        return false;
    tool.write(QByteArray("root:") + password.toUtf8() + '\n');
    tool.closeWriteChannel();
    if (!tool.waitForFinished(TOOL_TIMEOUT_MS)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool lockRootPassword()
{
    return platformRunProcess(QString::fromLatin1(TOOL_PASSWD), {QStringLiteral("-l"), QStringLiteral("root")}) == 0;
}

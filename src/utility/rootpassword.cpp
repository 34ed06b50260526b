/*
 * Changes or locks the root password by running a system tool with a time limit and reporting
 * whether it succeeded.
 */
#include "rootpassword.h"

#include "kwqplatform.h"

namespace {

constexpr int TOOL_TIMEOUT_MS = 30000;

} // namespace

bool setRootPassword(const QString &password)
{
    // The tool reads one entry per line, so a newline would end this one early and begin another.
    if (password.isEmpty() || password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char(':')))
        return false;
    PlatformToolRun run;
    run.program = QString::fromLatin1(TOOL_CHPASSWD);
    run.timeoutMs = TOOL_TIMEOUT_MS;
    run.input = QByteArray("root:") + password.toUtf8() + '\n';
    return platformRunTool(run).succeeded();
}

bool lockRootPassword()
{
    PlatformToolRun run;
    run.program = QString::fromLatin1(TOOL_PASSWD);
    run.args = QStringList{QStringLiteral("-l"), QStringLiteral("root")};
    run.timeoutMs = TOOL_TIMEOUT_MS;
    return platformRunTool(run).succeeded();
}

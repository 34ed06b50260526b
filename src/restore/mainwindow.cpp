/*
 * Joins the frame's window to the restore: the constructor supplies the profile and the factories
 * for screen and worker, the result passes through restoreFinished to the screen, and closing
 * through the screen starts the user interface.
 */
#include "mainwindow.h"

#include "restoreglobals.h"
#include "kwqplatform.h"
#include "paintwidget.h"
#include "restoretask.h"
#include "utility/utility.h"

#include <QDebug>

namespace kwqrestore {

QString resourceText(const QString &resource)
{
    QByteArray buffer;
    if (Utility::GetResourceBuffer(buffer, resource) <= 0)
        return QString();
    // The text ends at the first NUL, so "auto\0x" gives "auto".
    const int nul = buffer.indexOf('\0');
    if (nul >= 0)
        buffer.truncate(nul);
    return QString::fromUtf8(buffer);
}

MainWindow::MainWindow(QWidget *parent)
    : ProgressWindow(
        restoreProfile(), [](QWidget *p) { return new PaintWidget(p); },
        [] { return new RestoreTask(nullptr); }, parent)
{
    setWindowTitle(QStringLiteral("KWQRestore"));
    // Both texts must be in place before the worker runs, since RestoreTask::interfacesText builds
    // the network file from them on the worker's thread.
    networkInterfacePreText = resourceText(QStringLiteral(":/txt/network-pre"));
    networkInterfaceLastText = resourceText(QStringLiteral(":/txt/network-last"));
    connect(this, &MainWindow::restoreFinished, static_cast<PaintWidget *>(screen()),
            &PaintWidget::onRestoreFinished, Qt::DirectConnection);
}

void MainWindow::handOverResult(bool result)
{
    emit restoreFinished(result);
}

void MainWindow::afterClose()
{
    qDebug() << "[Restore]" << "start KWQ " << isScreenPortrait << showDebugMsg;
    const QString program = QLatin1String(isScreenPortrait ? PROGRAM_KWQUI_PORTRAIT : PROGRAM_KWQUI);
    QStringList args{QStringLiteral("-force")};
    if (showDebugMsg)
        args << QStringLiteral("-showinfo");
    // Does not wait, so this program can exit while the user interface runs on.
    RunPlatformProcessNonBlockedArgs(program, args);
}

} // namespace kwqrestore

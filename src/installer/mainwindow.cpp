/*
 * Joins the installer's profile, screen and task into the frame's window. A result given to
 * handOverResult goes out as updateFinished and reaches the PaintWidget.
 */
#include "mainwindow.h"

#include "installtask.h"
#include "paintwidget.h"

#include <QCoreApplication>

namespace kwqinstaller {

MainWindow::MainWindow(QWidget *parent)
    : ProgressWindow(
        installerProfile(), [](QWidget *p) { return new PaintWidget(p); },
        [] { return new InstallTask(nullptr); }, parent)
{
    setWindowTitle(QCoreApplication::translate("MainWindow", "KWQUI_installer"));
    // The cast relies on the screen factory above returning a PaintWidget. Being direct, the slot
    // has run before emit returns.
    connect(this, &MainWindow::updateFinished, static_cast<PaintWidget *>(screen()), &PaintWidget::onUpdateFinished,
            Qt::DirectConnection);
}

void MainWindow::handOverResult(bool result)
{
    emit updateFinished(result);
}

} // namespace kwqinstaller

#ifndef KWQ_INSTALLER_MAINWINDOW_H
#define KWQ_INSTALLER_MAINWINDOW_H

// The installer's window: the frame's window running InstallTask.

#include "progressframe/progresswindow.h"

namespace kwqinstaller {

class PaintWidget;

class MainWindow : public kwqprogress::ProgressWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

signals:
    void updateFinished(bool result);

protected:
    void handOverResult(bool result) override;
};

} // namespace kwqinstaller

#endif // KWQ_INSTALLER_MAINWINDOW_H

#ifndef KWQ_RESTORE_MAINWINDOW_H
#define KWQ_RESTORE_MAINWINDOW_H

// The restore program's window: the frame's window running RestoreTask.
// When the screen closes it after the result, it hands the screen back to
// the user interface build of the printer's orientation; Escape closes it
// without that.

#include "progressframe/progresswindow.h"

namespace kwqrestore {

class MainWindow : public kwqprogress::ProgressWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

signals:
    void restoreFinished(bool result);

protected:
    void handOverResult(bool result) override;
    // Start "KWQUI_portrait" (unrotated layout) or "KWQUI" with "-force",
    // and "-showinfo" when the restore program had it.
    void afterClose() override;
};

// Read a text resource up to its first NUL byte (empty when it cannot be
// read).
QString resourceText(const QString &resource);

} // namespace kwqrestore

#endif // KWQ_RESTORE_MAINWINDOW_H

#ifndef KWQ_RESTORE_PAINTWIDGET_H
#define KWQ_RESTORE_PAINTWIDGET_H

// The restore program's progress screen: the frame's screen with the
// restore's texts.

#include "progressframe/progressscreen.h"

namespace kwqrestore {

// The restore program's side of the frame's table of differences.
kwqprogress::ProgressProfile restoreProfile();

class PaintWidget : public kwqprogress::ProgressScreen
{
    Q_OBJECT

public:
    explicit PaintWidget(QWidget *parent);

public slots:
    // The restore's result: show it, close 4 s later.
    void onRestoreFinished(bool result);
};

} // namespace kwqrestore

#endif // KWQ_RESTORE_PAINTWIDGET_H

#ifndef KWQ_INSTALLER_PAINTWIDGET_H
#define KWQ_INSTALLER_PAINTWIDGET_H

// The installer's progress screen: the frame's screen with the installer's
// texts and its two version lines.

#include "progressframe/progressscreen.h"

namespace kwqinstaller {

// The installer's side of the frame's table of differences.
kwqprogress::ProgressProfile installerProfile();

class PaintWidget : public kwqprogress::ProgressScreen
{
    Q_OBJECT

public:
    explicit PaintWidget(QWidget *parent);

public slots:
    // The installation's result: show it, close 4 s later.
    void onUpdateFinished(bool result);
};

} // namespace kwqinstaller

#endif // KWQ_INSTALLER_PAINTWIDGET_H

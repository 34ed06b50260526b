// Time-lapse video viewer touch: one button plays, pauses and resumes the
// video, another closes the viewer. Frame stepping is the frame slot's
// (onVideoNextFrame), started here once a video opens; it follows
// videoState. Export is only enabled and disabled here; nothing acts on it.

#include "paintwidget-camera.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// The first frame is followed by the next after this long.
constexpr int FIRST_FRAME_MS = 100;

} // namespace

// ---- Viewer ----

bool PaintWidget::pressTimelapseViewer(const QPoint &point)
{
    return pressButton(buttonTimelapsePlay, point) || pressButton(buttonTimelapseCancel, point);
}

TouchEnd PaintWidget::releaseTimelapseViewer(const QPoint &point)
{
    return releaseButtons({&buttonTimelapsePlay, &buttonTimelapseCancel}, point, [this](int i) {
        if (i == 1) {
            showSummaryTaskTimelapse = false;
            videoState = VIDEO_NONE;
            videoParser.closeFile();
            return;
        }
        switch (videoState) {
        case VIDEO_PLAY:
            buttonTimelapsePlay.setText(tr("Play"));
            buttonTimelapseExport.setEnabled(false);
            videoState = VIDEO_PAUSED;
            break;
        case VIDEO_PAUSED:
            buttonTimelapsePlay.setText(tr("Pause"));
            buttonTimelapseExport.setEnabled(false);
            videoState = VIDEO_PLAY;
            break;
        case VIDEO_NONE:
        case VIDEO_STOP:
            if (videoParser.openFile(selectTimelapseInfo.absoluteFilePath())) {
                imageTimelapsePreview = videoParser.getFrame();
                CameraEvents::scheduleVideoStep(*this, FIRST_FRAME_MS);
                buttonTimelapsePlay.setText(tr("Pause"));
                buttonTimelapseExport.setEnabled(false);
                videoState = VIDEO_PLAY;
            } else {
                messageBox.setText(tr("The video file cannot be played!"), QString());
                messageBox.setVisible(true);
                buttonTimelapsePlay.setText(tr("Play"));
                buttonTimelapseExport.setEnabled(true);
                videoState = VIDEO_NONE;
            }
            break;
        }
        buttonTimelapsePlay.setEnabled(true);
    });
}

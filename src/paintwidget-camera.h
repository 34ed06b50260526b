#ifndef PAINTWIDGET_CAMERA_H
#define PAINTWIDGET_CAMERA_H

// The camera events' private helpers (paintwidget-events-camera.cpp).

#include "paintwidget.h"

#include <functional>

struct PaintWidget::CameraEvents
{
    // The time-lapse player's steps: the interval of playing and the poll of
    // a paused player.
    static constexpr int PLAY_STEP_MS = 100;
    static constexpr int PAUSED_POLL_MS = 500;

    // Arm one single-shot step of the player after ms.
    static void scheduleVideoStep(PaintWidget &s, int ms);
    // Tests take the steps into their own hands: while set, a step is handed
    // to the hook (the delay asked for) instead of a timer.
    static void setVideoStepHook(std::function<void(int ms)> hook);

    // The connected state text, by build and language: after the camera
    // task's start, or after a connect (and for a snapshot with no result).
    static QString connectedText(const PaintWidget &s, bool atTaskStart);
    // The state text of a snapshot's result; empty for a state that leaves
    // the text as it is.
    static QString shotText(const PaintWidget &s, TaskShotState state);
    static QString resolutionMismatchText(const PaintWidget &s);
    static QString frozenText(const PaintWidget &s);
    // Back to the device list: the choice forgotten, the devices read again.
    static void showDeviceList(PaintWidget &s);
    static void showCameraButtons(PaintWidget &s, bool visible);
    // Stop the connect progress display.
    static void stopProgress(PaintWidget &s);
};

#endif // PAINTWIDGET_CAMERA_H

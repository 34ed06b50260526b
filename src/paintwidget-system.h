#ifndef PAINTWIDGET_SYSTEM_H
#define PAINTWIDGET_SYSTEM_H

// Private helpers of the system area (paintwidget-draw-system-lock.cpp and
// paintwidget-mouseevent-system.cpp: the lock screen's entry; the restart
// notice).

#include "paintwidget-settings.h"

struct PaintWidget::SystemArea {
    // The restart notice over everything, the busy animation, and the link
    // asked to let the port go (paintwidget-mouseevent-system.cpp); the
    // caller schedules the reboot (onOperateRestart) after its own delay.
    static void announceRestart(PaintWidget &s);
    // The unlock entry's text-entry parts.
    static SettingsArea::TextEntry lockScreenEntry(PaintWidget &s)
    {
        return {s.showScreenSaverPasswordErrorPanel, s.buttonScreenLockPassInputErrorClose,
                s.screenLockPasswordBoard,           s.checkScreenLockPasswordInputSecure,
                s.editScreenLockPassword,            s.buttonChangeScreenLockPassCancel,
                s.buttonChangeScreenLockPassOK};
    }
};

#endif // PAINTWIDGET_SYSTEM_H

#ifndef PAINTWIDGET_SYSTEM_H
#define PAINTWIDGET_SYSTEM_H

// Private helpers of the system area (paintwidget-draw-system-lock.cpp and
// paintwidget-mouseevent-system.cpp: the lock screen's entry).

#include "paintwidget-settings.h"

struct PaintWidget::SystemArea {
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

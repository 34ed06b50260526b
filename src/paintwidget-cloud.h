#ifndef PAINTWIDGET_CLOUD_H
#define PAINTWIDGET_CLOUD_H

// Private helpers of the cloud area (paintwidget-init-cloud.cpp: layout;
// paintwidget-mouseevent-cloud.cpp: touch).

#include "paintwidget-settings.h"

struct PaintWidget::CloudArea {
    // The login's text-entry parts: the user name above the password.
    static SettingsArea::TextEntry loginEntry(PaintWidget &s)
    {
        return {s.showCloudLoginPassInputErrorPanel, s.buttonCloudLoginPassInputErrorClose,
                s.cloudLoginAlphaKeyboard,           s.checkCloudLoginPasswordSecure,
                s.editCloudLoginPassword,            s.buttonCloudLoginCancel,
                s.buttonCloudLoginOK,                &s.editCloudLoginUserName};
    }
};

#endif // PAINTWIDGET_CLOUD_H

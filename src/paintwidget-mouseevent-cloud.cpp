// Cloud login page touch: the result box, the wait panel and the login page
// with its error panel, keyboard, fields and eye switch. OK sends the
// login to the cloud client through the local message service.

#include "paintwidget-cloud.h"
#include "paintwidget-kit.h"

#include "types.h"
#include "utility/config.h"

using namespace pagekit;

namespace {

// The wait panel's animation tick.
constexpr int CLOUD_WAIT_TICK_MS = 80;

} // namespace

// ---- Result box and wait panel ----

bool PaintWidget::pressCloudBindMessageBox(const QPoint &point)
{
    return screentouch::pressMessageBox(cloudBindMessageBox, point);
}

TouchEnd PaintWidget::releaseCloudBindMessageBox(const QPoint &point)
{
    switch (screentouch::releaseMessageBox(cloudBindMessageBox, point)) {
    case Message::NotMarked:
        return TouchEnd::Quiet;
    case Message::Closed:
    case Message::Stayed:
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

bool PaintWidget::pressCloudBindLoadingPanel(const QPoint &point)
{
    return pressButton(buttonCloseCloudBindLoadingPanel, point);
}

TouchEnd PaintWidget::releaseCloudBindLoadingPanel(const QPoint &point)
{
    return releaseButtons({&buttonCloseCloudBindLoadingPanel}, point, [this](int) {
        // The request already sent goes on; its result still arrives.
        showCloudBindLoadingPanel = false;
        cloudBindTimer.stop();
    });
}

// ---- Cloud page ----

bool PaintWidget::pressSettingCloudPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(CloudArea::loginEntry(*this), point);
}

TouchEnd PaintWidget::releaseSettingCloudPanel(const QPoint &point)
{
    // The keyboard types into the focused field. Cancel leaves the page;
    // OK logs in: both texts present, then one request and the wait panel.
    TextEditImage &field = editCloudLoginUserName.isFocused() ? editCloudLoginUserName : editCloudLoginPassword;
    const auto close = [this] {
        showSettingCloudPanel = false;
        cloudLoginAlphaKeyboard.setVisible(false);
        editCloudLoginUserName.setFocused(false);
        editCloudLoginPassword.setFocused(false);
    };
    return SettingsArea::releaseTextEntry(
        CloudArea::loginEntry(*this), &field, point, close,
        [this, close] {
            const QString user = editCloudLoginUserName.getText();
            const QString password = editCloudLoginPassword.getText();
            if (user.isEmpty()) {
                showCloudLoginPassInputErrorPanel = true;
                cloudLoginPassErrorStr = tr("Username is too short");
            } else if (password.isEmpty()) {
                showCloudLoginPassInputErrorPanel = true;
                cloudLoginPassErrorStr = tr("Password is too short");
            } else {
                close();
                cloudUserName = user;
                cloudPassword = password;
                MachineBindCommand command;
                command.valid = true;
                command.isServerConnected = false;
                command.descriptor = -1;
                command.bindType = BIND_COMMAND_LOGIN;
                command.userName = user;
                command.password = password;
                command.printType = getMachineTypeString(globalCfg.printerType);
                cloudLoginAwaiting = true;
                emit signalBroadcastMachineBindRequest(command);
                showCloudBindLoadingPanel = true;
                cloudBindLoadingStr = tr("Connecting...");
                cloudBindTimer.start(CLOUD_WAIT_TICK_MS, this);
            }
        });
}

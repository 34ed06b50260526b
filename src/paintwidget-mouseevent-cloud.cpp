// Cloud login page touch: the result box, the wait panel and the login page
// with its error panel, keyboard, fields and eye switch. OK sends the
// login to the cloud client through the local message service.

#include "paintwidget-settings.h"
#include "paintwidget-touch.h"

#include "types.h"
#include "utility/config.h"

using namespace screentouch;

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
    switch (releaseTap(buttonCloseCloudBindLoadingPanel, point)) {
    case Tap::NotPressed:
        return TouchEnd::Quiet;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        // The request already sent goes on; its result still arrives.
        showCloudBindLoadingPanel = false;
        cloudBindTimer.stop();
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Cloud page ----

bool PaintWidget::pressSettingCloudPanel(const QPoint &point)
{
    if (showCloudLoginPassInputErrorPanel)
        return pressButton(buttonCloudLoginPassInputErrorClose, point);
    if (cloudLoginAlphaKeyboard.isVisible() && pressKey(cloudLoginAlphaKeyboard, point))
        return true;
    if (pressButton(buttonCloudLoginCancel, point) || pressButton(buttonCloudLoginOK, point))
        return true;
    if (pressCheck(checkCloudLoginPasswordSecure, point))
        return true;
    return pressEdit(editCloudLoginUserName, point) || pressEdit(editCloudLoginPassword, point);
}

TouchEnd PaintWidget::releaseSettingCloudPanel(const QPoint &point)
{
    // 1. The error panel takes every release while it is up.
    if (showCloudLoginPassInputErrorPanel) {
        switch (releaseTap(buttonCloudLoginPassInputErrorClose, point)) {
        case Tap::NotPressed:
            return TouchEnd::Quiet;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            showCloudLoginPassInputErrorPanel = false;
            return TouchEnd::Repaint;
        }
    }
    // 2. The keyboard types into the focused field.
    if (cloudLoginAlphaKeyboard.isVisible()) {
        const int key = releaseKey(cloudLoginAlphaKeyboard, point);
        if (key >= 0) {
            TextEditImage &field = editCloudLoginUserName.isFocused() ? editCloudLoginUserName : editCloudLoginPassword;
            const int n = cloudLoginAlphaKeyboard.getNormalButtonsNum();
            if ((key >= 1 && key <= n) || key == n + 4)
                field.AppendText(key == n + 4 ? QStringLiteral(" ") : cloudLoginAlphaKeyboard.getKey(key));
            else if (key == n + 1)
                field.DeleteEnd();
            else if (key == n + 2)
                cloudLoginAlphaKeyboard.setCapsLockSwitch();
            else if (key == n + 3)
                cloudLoginAlphaKeyboard.setSymbolSwitch();
            else if (key == n + 5)
                cloudLoginAlphaKeyboard.setVisible(false);
            return TouchEnd::Repaint;
        }
    }
    // 3. Cancel leaves the page.
    switch (releaseTap(buttonCloudLoginCancel, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        showSettingCloudPanel = false;
        cloudLoginAlphaKeyboard.setVisible(false);
        editCloudLoginUserName.setFocused(false);
        editCloudLoginPassword.setFocused(false);
        return TouchEnd::Repaint;
    }
    // 4. Login: both texts present, then one request and the wait panel.
    switch (releaseTap(buttonCloudLoginOK, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act: {
        const QString user = editCloudLoginUserName.getText();
        const QString password = editCloudLoginPassword.getText();
        if (user.isEmpty()) {
            showCloudLoginPassInputErrorPanel = true;
            cloudLoginPassErrorStr = tr("Username is too short");
        } else if (password.isEmpty()) {
            showCloudLoginPassInputErrorPanel = true;
            cloudLoginPassErrorStr = tr("Password is too short");
        } else {
            showSettingCloudPanel = false;
            cloudLoginAlphaKeyboard.setVisible(false);
            editCloudLoginUserName.setFocused(false);
            editCloudLoginPassword.setFocused(false);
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
        return TouchEnd::Repaint;
    }
    }
    // 5. The eye: a checked box shows the password.
    switch (releaseCheck(checkCloudLoginPasswordSecure, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        editCloudLoginPassword.setSecure(!checkCloudLoginPasswordSecure.isChecked());
        return TouchEnd::Repaint;
    }
    // 6-7. A field takes the focus and shows the keyboard.
    TextEditImage *const fields[] = {&editCloudLoginUserName, &editCloudLoginPassword};
    for (int i = 0; i < 2; ++i) {
        switch (releaseEdit(*fields[i], point)) {
        case Field::NotHit:
            continue;
        case Field::Missed:
            return TouchEnd::Repaint;
        case Field::Taken:
            fields[1 - i]->setFocused(false);
            cloudLoginAlphaKeyboard.setVisible(true);
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

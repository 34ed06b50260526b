// WLAN panels' touch: the password panel and the add-network panel, each
// with its keyboard, eye switch and the error box of a refused entry, which
// takes every touch while it is up.

#include "paintwidget-network.h"
#include "paintwidget-touch.h"

using namespace screentouch;

// ---- Password panel ----

bool PaintWidget::pressWifiPasswordPanel(const QPoint &point)
{
    if (showWifiPassInputErrorPanel)
        return pressButton(buttonWifiPassInputErrorClose, point);
    if (alphaKeyboard.isVisible() && pressKey(alphaKeyboard, point))
        return true;
    if (pressButton(buttonWifiPWDCancel, point) || pressButton(buttonWifiPWDOK, point))
        return true;
    return pressCheck(checkPasswordSecure, point) || pressEdit(editWifiPassword, point);
}

TouchEnd PaintWidget::releaseWifiPasswordPanel(const QPoint &point)
{
    // 1. The error box takes every release while it is up.
    if (showWifiPassInputErrorPanel) {
        switch (releaseTap(buttonWifiPassInputErrorClose, point)) {
        case Tap::NotPressed:
            return TouchEnd::Quiet;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            showWifiPassInputErrorPanel = false;
            return TouchEnd::Repaint;
        }
    }
    // 2. The keyboard types the key.
    if (alphaKeyboard.isVisible()) {
        const int key = releaseKey(alphaKeyboard, point);
        if (key >= 0) {
            NetworkArea::wifiKey(alphaKeyboard, &editWifiPassword, key);
            return TouchEnd::Repaint;
        }
    }
    // 3. Cancel closes the panel and forgets what was typed.
    switch (releaseTap(buttonWifiPWDCancel, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        showWifiPasswordPanel = false;
        alphaKeyboard.setVisible(false);
        NetworkArea::resetKeyField(editWifiPassword, checkPasswordSecure);
        return TouchEnd::Repaint;
    }
    // 4. Connect.
    switch (releaseTap(buttonWifiPWDOK, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        NetworkArea::acceptWifiPassword(*this);
        return TouchEnd::Repaint;
    }
    // 5. The eye: checked shows what is typed.
    switch (releaseCheck(checkPasswordSecure, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        editWifiPassword.setSecure(!checkPasswordSecure.isChecked());
        return TouchEnd::Repaint;
    }
    // 6. The field takes the focus and shows the keyboard.
    switch (releaseEdit(editWifiPassword, point)) {
    case Field::NotHit:
        return TouchEnd::Quiet;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        editWifiPassword.setFocused(true);
        alphaKeyboard.setVisible(true);
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Add-network panel ----

bool PaintWidget::pressWifiAddPanel(const QPoint &point)
{
    if (showWifiPassInputErrorPanel)
        return pressButton(buttonWifiPassInputErrorClose, point);
    if (wifiAddAlphaKeyboard.isVisible() && pressKey(wifiAddAlphaKeyboard, point))
        return true;
    if (pressButton(buttonWifiAddCancel, point) || pressButton(buttonWifiAddOK, point))
        return true;
    if (pressCheck(checkPasswordAddSecure, point))
        return true;
    return pressEdit(editWifiAddESSID, point) || pressEdit(editWifiAddPassword, point);
}

TouchEnd PaintWidget::releaseWifiAddPanel(const QPoint &point)
{
    // 1. The error box takes every release while it is up.
    if (showWifiPassInputErrorPanel) {
        switch (releaseTap(buttonWifiPassInputErrorClose, point)) {
        case Tap::NotPressed:
            return TouchEnd::Quiet;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            showWifiPassInputErrorPanel = false;
            return TouchEnd::Repaint;
        }
    }
    // 2. The keyboard types into the focused field (none: no characters).
    if (wifiAddAlphaKeyboard.isVisible()) {
        const int key = releaseKey(wifiAddAlphaKeyboard, point);
        if (key >= 0) {
            TextEditImage *field = editWifiAddESSID.isFocused()      ? &editWifiAddESSID
                                   : editWifiAddPassword.isFocused() ? &editWifiAddPassword
                                                                     : nullptr;
            NetworkArea::wifiKey(wifiAddAlphaKeyboard, field, key);
            return TouchEnd::Repaint;
        }
    }
    // 3. Cancel.
    switch (releaseTap(buttonWifiAddCancel, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        showWifiAddPanel = false;
        wifiAddAlphaKeyboard.setVisible(false);
        return TouchEnd::Repaint;
    }
    // 4. Add.
    switch (releaseTap(buttonWifiAddOK, point)) {
    case Tap::NotPressed:
        break;
    case Tap::Ended:
        return TouchEnd::Repaint;
    case Tap::Act:
        NetworkArea::acceptWifiAdd(*this);
        return TouchEnd::Repaint;
    }
    // 5. The eye.
    switch (releaseCheck(checkPasswordAddSecure, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        editWifiAddPassword.setSecure(!checkPasswordAddSecure.isChecked());
        return TouchEnd::Repaint;
    }
    // 6-7. A field takes the focus from the other and shows the keyboard.
    TextEditImage *const fields[] = {&editWifiAddESSID, &editWifiAddPassword};
    for (int i = 0; i < 2; ++i) {
        switch (releaseEdit(*fields[i], point)) {
        case Field::NotHit:
            continue;
        case Field::Missed:
            return TouchEnd::Repaint;
        case Field::Taken:
            fields[i]->setFocused(true);
            fields[1 - i]->setFocused(false);
            wifiAddAlphaKeyboard.setVisible(true);
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

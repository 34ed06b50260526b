// WLAN panels' touch: the password panel and the add-network panel, each
// with its keyboard, eye switch and the error box of a refused entry, which
// takes every touch while it is up.

#include "paintwidget-network.h"
#include "paintwidget-touch.h"

using namespace screentouch;

// ---- Password panel ----

PaintWidget::SettingsArea::TextEntry PaintWidget::NetworkArea::passwordEntry(PaintWidget &s)
{
    return {s.showWifiPassInputErrorPanel, s.buttonWifiPassInputErrorClose, s.alphaKeyboard, s.checkPasswordSecure,
            s.editWifiPassword};
}

bool PaintWidget::pressWifiPasswordPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(NetworkArea::passwordEntry(*this), buttonWifiPWDCancel, buttonWifiPWDOK,
                                        point);
}

TouchEnd PaintWidget::releaseWifiPasswordPanel(const QPoint &point)
{
    // 1-2. The error box takes every release while it is up; the keyboard
    // types the key.
    const SettingsArea::TextEntry entry = NetworkArea::passwordEntry(*this);
    if (const auto end = SettingsArea::releaseEntryBoxOrKey(entry, &editWifiPassword, point))
        return *end;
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
    // 5-6. The eye: checked shows what is typed; the field takes the focus
    // and shows the keyboard.
    return SettingsArea::releaseEntryFields(entry, point);
}

// ---- Add-network panel ----

PaintWidget::SettingsArea::TextEntry PaintWidget::NetworkArea::addEntry(PaintWidget &s)
{
    return {s.showWifiPassInputErrorPanel, s.buttonWifiPassInputErrorClose, s.wifiAddAlphaKeyboard,
            s.checkPasswordAddSecure, s.editWifiAddPassword, &s.editWifiAddESSID};
}

bool PaintWidget::pressWifiAddPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(NetworkArea::addEntry(*this), buttonWifiAddCancel, buttonWifiAddOK, point);
}

TouchEnd PaintWidget::releaseWifiAddPanel(const QPoint &point)
{
    // 1-2. The error box takes every release while it is up; the keyboard
    // types into the focused field (none: no characters).
    TextEditImage *field = editWifiAddESSID.isFocused()      ? &editWifiAddESSID
                           : editWifiAddPassword.isFocused() ? &editWifiAddPassword
                                                             : nullptr;
    const SettingsArea::TextEntry entry = NetworkArea::addEntry(*this);
    if (const auto end = SettingsArea::releaseEntryBoxOrKey(entry, field, point))
        return *end;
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
    // 5-7. The eye; a field takes the focus from the other and shows the
    // keyboard.
    return SettingsArea::releaseEntryFields(entry, point);
}

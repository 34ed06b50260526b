// WLAN panels' touch: the password panel and the add-network panel, each
// with its keyboard, eye switch and the error box of a refused entry, which
// takes every touch while it is up.

#include "paintwidget-network.h"
#include "paintwidget-kit.h"

using namespace pagekit;

// ---- Password panel ----

PaintWidget::SettingsArea::TextEntry PaintWidget::NetworkArea::passwordEntry(PaintWidget &s)
{
    return {s.showWifiPassInputErrorPanel, s.buttonWifiPassInputErrorClose, s.alphaKeyboard, s.checkPasswordSecure,
            s.editWifiPassword,            s.buttonWifiPWDCancel,           s.buttonWifiPWDOK};
}

bool PaintWidget::pressWifiPasswordPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(NetworkArea::passwordEntry(*this), point);
}

TouchEnd PaintWidget::releaseWifiPasswordPanel(const QPoint &point)
{
    // Cancel closes the panel and forgets what was typed; OK connects.
    return SettingsArea::releaseTextEntry(
        NetworkArea::passwordEntry(*this), &editWifiPassword, point,
        [this] {
            showWifiPasswordPanel = false;
            alphaKeyboard.setVisible(false);
            NetworkArea::resetKeyField(editWifiPassword, checkPasswordSecure);
        },
        [this] {
            NetworkArea::acceptWifiPassword(*this);
        });
}

// ---- Add-network panel ----

PaintWidget::SettingsArea::TextEntry PaintWidget::NetworkArea::addEntry(PaintWidget &s)
{
    return {s.showWifiPassInputErrorPanel, s.buttonWifiPassInputErrorClose, s.wifiAddAlphaKeyboard,
            s.checkPasswordAddSecure,      s.editWifiAddPassword,           s.buttonWifiAddCancel,
            s.buttonWifiAddOK,             &s.editWifiAddESSID};
}

bool PaintWidget::pressWifiAddPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(NetworkArea::addEntry(*this), point);
}

TouchEnd PaintWidget::releaseWifiAddPanel(const QPoint &point)
{
    // The keyboard types into the focused field (none: no characters).
    TextEditImage *field = editWifiAddESSID.isFocused()      ? &editWifiAddESSID
                           : editWifiAddPassword.isFocused() ? &editWifiAddPassword
                                                             : nullptr;
    return SettingsArea::releaseTextEntry(
        NetworkArea::addEntry(*this), field, point,
        [this] {
            showWifiAddPanel = false;
            wifiAddAlphaKeyboard.setVisible(false);
        },
        [this] {
            NetworkArea::acceptWifiAdd(*this);
        });
}

// Touch of the text-entry panels the settings pages share: the root- and
// lock-password panels, the lock screen's entry, the Wi-Fi password and
// add-network panels and the cloud login. Each types on an alphabet
// keyboard, masks its secret behind an eye switch and shows a refused
// entry in an error box; only its Cancel and OK are its own.

#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

using namespace pagekit;

void PaintWidget::SettingsArea::typeKey(WifiAlphabetKeyboard &board, TextEditImage *field, int key)
{
    const int n = board.getNormalButtonsNum();
    if (key >= 1 && key <= n) {
        if (field)
            field->AppendText(board.getKey(key));
    } else if (key == n + 1) {
        if (field)
            field->DeleteEnd();
    } else if (key == n + 2) {
        board.setCapsLockSwitch();
    } else if (key == n + 3) {
        board.setSymbolSwitch();
    } else if (key == n + 4) {
        if (field)
            field->AppendText(QStringLiteral(" "));
    } else if (key == n + 5) {
        board.setVisible(false);
    }
}

bool PaintWidget::SettingsArea::pressTextEntry(const TextEntry &entry, const QPoint &point)
{
    if (entry.errorShown)
        return pressButton(entry.errorClose, point);
    if (entry.keyboard.isVisible() && pressKey(entry.keyboard, point))
        return true;
    if (pressButton(entry.cancel, point) || pressButton(entry.ok, point) || pressCheck(entry.eye, point))
        return true;
    return (entry.name && pressEdit(*entry.name, point)) || pressEdit(entry.secret, point);
}

TouchEnd PaintWidget::SettingsArea::releaseTextEntry(const TextEntry &entry, TextEditImage *typedInto,
                                                    const QPoint &point, const std::function<void()> &onCancel,
                                                    const std::function<void()> &onOk)
{
    // The error box takes every release while it is up.
    if (entry.errorShown)
        return releaseClose(entry.errorClose, entry.errorShown, point);
    if (entry.keyboard.isVisible()) {
        const int key = releaseKey(entry.keyboard, point);
        if (key >= 0) {
            typeKey(entry.keyboard, typedInto, key);
            return TouchEnd::Repaint;
        }
    }
    const TouchEnd end = releaseButtons(
        {&entry.cancel, &entry.ok}, point,
        [&](int i) {
            if (i == 0)
                onCancel();
            else
                onOk();
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    // The eye: ticked shows what is typed in clear.
    switch (releaseCheck(entry.eye, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        entry.secret.setSecure(!entry.eye.isChecked());
        return TouchEnd::Repaint;
    }
    // A field takes the focus from the other and shows the keyboard.
    TextEditImage *const fields[] = {entry.name, &entry.secret};
    for (int i = 0; i < 2; ++i) {
        if (!fields[i])
            continue;
        switch (releaseEdit(*fields[i], point)) {
        case Field::NotHit:
            continue;
        case Field::Missed:
            return TouchEnd::Repaint;
        case Field::Taken:
            if (fields[1 - i])
                fields[1 - i]->setFocused(false);
            entry.keyboard.setVisible(true);
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

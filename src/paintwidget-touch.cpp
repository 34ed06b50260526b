// The touch rules shared by every branch of the screen's press and release
// dispatchers (see paintwidget-touch.h).

#include "paintwidget-touch.h"

namespace screentouch {

namespace {

// Inclusive test against an edit field's rectangle.
template <class Edit> bool onField(const Edit &edit, const QPoint &point)
{
    return edit.hitTest(point);
}

// The mark set here is what releaseField looks for later. A press off the field returns false and
// leaves an earlier mark as it was.
template <class Edit> bool markField(Edit &edit, const QPoint &point)
{
    if (!onField(edit, point))
        return false;
    edit.setHitFlag(true);
    return true;
}

template <class Edit> Field releaseField(Edit &edit, const QPoint &point)
{
    if (!edit.isHit())
        return Field::NotHit;
    // Cleared before the hit test, so a finger that slid off does not leave the field marked for a
    // later release.
    edit.setHitFlag(false);
    if (!onField(edit, point))
        return Field::Missed;
    // Only this field is handled here; a panel with two fields has to take the focus from the
    // other one itself.
    edit.setFocused(true);
    return Field::Taken;
}

} // namespace

bool pressButton(ImageButton &button, const QPoint &point)
{
    if (!button.hitTest(point, false))
        return false;
    button.setPressed(true);
    return true;
}

// Visibility is not tested here, and the result is true even between the buttons, so call it only
// while the panel is up.
bool pressConfirm(InfoConfirmPanel &panel, const QPoint &point)
{
    const InfoConfirmButtonType hit = panel.hitTest(point);
    if (hit == InfoConfirmPanel::BUTTON_NONE)
        panel.setPressed(false, InfoConfirmPanel::BUTTON_NONE);
    else
        panel.setPressed(true, hit);
    return true;
}

bool pressMessageBox(MessageBoxPanel &box, const QPoint &point)
{
    if (!box.hitTest(point))
        return false;
    box.setPressed(true);
    return true;
}

bool pressEdit(TextEdit &edit, const QPoint &point)
{
    return markField(edit, point);
}

bool pressEdit(TextEditImage &edit, const QPoint &point)
{
    return markField(edit, point);
}

bool pressCheck(CheckBox &box, const QPoint &point)
{
    if (!box.hitTest(point))
        return false;
    box.setHitFlag(true);
    return true;
}

Tap releaseTap(ImageButton &button, const QPoint &point, bool enabledOnly)
{
    if (!button.isPressed())
        return Tap::NotPressed;
    button.setPressed(false);
    if (!button.hitTest(point, false))
        return Tap::Ended;
    // Tested after the mark is cleared: a disabled button yields Ended, not NotPressed, so
    // releaseButtons stops at it instead of trying the next one.
    if (enabledOnly && !button.isEnabled())
        return Tap::Ended;
    return Tap::Act;
}

InfoConfirmButtonType releaseConfirm(InfoConfirmPanel &panel, const QPoint &point)
{
    // Read before the next line clears the marks. Pressing one button and releasing on the other
    // gives BUTTON_NONE, as the two must match.
    const InfoConfirmButtonType marked = panel.isPressed();
    panel.setPressed(false, InfoConfirmPanel::BUTTON_NONE);
    if (marked != InfoConfirmPanel::BUTTON_NONE && panel.hitTest(point) == marked)
        return marked;
    return InfoConfirmPanel::BUTTON_NONE;
}

Message releaseMessageBox(MessageBoxPanel &box, const QPoint &point)
{
    if (!box.isPressed())
        return Message::NotMarked;
    box.setPressed(false);
    // A box hidden between press and release loses its mark but reports Stayed, so the caller does
    // not handle a second closing.
    if (box.isVisible() && box.hitTest(point)) {
        box.setVisible(false);
        return Message::Closed;
    }
    return Message::Stayed;
}

Field releaseEdit(TextEdit &edit, const QPoint &point)
{
    return releaseField(edit, point);
}

Field releaseEdit(TextEditImage &edit, const QPoint &point)
{
    return releaseField(edit, point);
}

Field releaseCheck(CheckBox &box, const QPoint &point)
{
    if (!box.isHit())
        return Field::NotHit;
    box.setHitFlag(false);
    if (!box.hitTest(point))
        return Field::Missed;
    // The box is already flipped when Taken is returned, so callers read the new state from
    // isChecked().
    box.setChecked(!box.isChecked());
    return Field::Taken;
}

} // namespace screentouch

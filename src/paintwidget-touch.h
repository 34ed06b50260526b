#ifndef PAINTWIDGET_TOUCH_H
#define PAINTWIDGET_TOUCH_H

// The rules every touch branch of the screen follows. A press only marks
// the component under the finger; its release acts only when the press
// marked it and the finger is still on it. Each rule below is one kind of
// component: the press helper marks, the release helper clears the mark and
// tells the branch what to do. Hit tests include both edges.
//
//   tap        ImageButton          act on release over the button
//   keyboard   the three keyboards  a key acts when pressed and released on it
//   confirm    InfoConfirmPanel     takes every release while visible
//   message    MessageBoxPanel      the close button hides the box
//   edit       TextEdit(Image)      a release on the field focuses it
//   check      CheckBox             a release on the box flips it

#include "ui/checkbox.h"
#include "ui/imagebutton.h"
#include "ui/messagebox.h"
#include "ui/textedit.h"

#include <QPoint>

namespace screentouch {

// ---- Press side ----

// Mark the button when the point is on its hot spot; false otherwise.
bool pressButton(ImageButton &button, const QPoint &point);
// Mark the key under the point of a keyboard; false on no key.
template <class Keyboard> bool pressKey(Keyboard &keyboard, const QPoint &point)
{
    int key = 0;
    if (!keyboard.hitTest(point, key) || key < 1)
        return false;
    keyboard.setPressed(key, true);
    return true;
}
// Mark the confirm panel's button under the point, or clear its marks; the
// visible panel takes the press either way (true).
bool pressConfirm(InfoConfirmPanel &panel, const QPoint &point);
// Mark the message box's close button when the point is on it.
bool pressMessageBox(MessageBoxPanel &box, const QPoint &point);
// Mark an edit field or a check box (its spot) when the point is on it.
bool pressEdit(TextEdit &edit, const QPoint &point);
bool pressEdit(TextEditImage &edit, const QPoint &point);
bool pressCheck(CheckBox &box, const QPoint &point);

// ---- Release side ----

// Tap rule.
enum class Tap {
    NotPressed, // not marked: try the next component
    Ended,      // marked, but slid off (or disabled where only enabled acts): repaint only
    Act,        // marked and released on it: run the action, then repaint
};
Tap releaseTap(ImageButton &button, const QPoint &point, bool enabledOnly = false);

// Keyboard rule: -1 when no key is marked (try the next component), 0 when
// the marked key does not act (repaint only), else the key to act on.
template <class Keyboard> int releaseKey(Keyboard &keyboard, const QPoint &point)
{
    const int marked = keyboard.isPressed();
    if (marked < 0)
        return -1;
    keyboard.setPressed(marked, false);
    int key = 0;
    if (keyboard.hitTest(point, key) && key > 0 && key == marked)
        return key;
    return 0;
}

// Confirm-panel rule: the button to act on (BUTTON_NONE: none); the marks
// are cleared and the release ends with a repaint in every case.
InfoConfirmButtonType releaseConfirm(InfoConfirmPanel &panel, const QPoint &point);

// Message-box rule.
enum class Message {
    NotMarked, // the close button was not marked: the branch decides
    Closed,    // released on the close button: the box is hidden; repaint
    Stayed,    // slid off the close button: repaint only
};
Message releaseMessageBox(MessageBoxPanel &box, const QPoint &point);

// Edit-field and check-box rules.
enum class Field {
    NotHit,  // not marked: quiet
    Missed,  // marked, released elsewhere: repaint only
    Taken,   // released on it: focused (the page shows its keyboard) or flipped; repaint
};
Field releaseEdit(TextEdit &edit, const QPoint &point);
Field releaseEdit(TextEditImage &edit, const QPoint &point);
Field releaseCheck(CheckBox &box, const QPoint &point);

} // namespace screentouch

#endif // PAINTWIDGET_TOUCH_H

#ifndef PAINTWIDGET_TOUCH_H
#define PAINTWIDGET_TOUCH_H

// The rules every touch branch of the screen follows. A press only marks
// the component under the finger; its release acts only when the press
// marked it and the finger is still on it. Each rule below is one kind of
// component: the press helper marks, the release helper clears the mark and
// tells the branch what to do. Hit tests include both edges.
//
//   tap        ImageButton          act on release over the button; the tap
//                                   table tries a row of them in order
//   keyboard   the three keyboards  a key acts when pressed and released on it
//   confirm    InfoConfirmPanel     takes every release while visible
//   message    MessageBoxPanel      the close button hides the box
//   edit       TextEdit(Image)      a release on the field focuses it
//   check      CheckBox             a release on the box flips it

#include "ui/checkbox.h"
#include "ui/imagebutton.h"
#include "ui/messagebox.h"
#include "ui/textedit.h"

#include <QList>
#include <QPoint>

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

// How a release branch ended.
enum class TouchEnd {
    Repaint, // the release was taken; repaint
    Quiet,   // the release was taken; nothing changed
    PassOn,  // the branch took nothing; the next branch is tried
};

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

// The tap table: the tap rule over a row of buttons tried in order, for
// every page and panel. The row is any range of ImageButton pointers (a
// braced list, a page's std::array); a null entry is a button not in use
// now, skipped but counted, so the indices stay those of the row.
//   - none marked: the release ends with `none` (Quiet ends the branch,
//     PassOn lets it go on to its other components), and no mark changes;
//   - the first marked one takes the release: its mark is cleared, and a
//     slide-off (or, with Acts::WhenEnabled, a disabled button) ends it
//     with a repaint; released on it, act(its index) runs and the release
//     ends with a repaint, or with the TouchEnd act returns.
// The buttons after the one that took the release keep their marks.
enum class Acts {
    Always,      // every button released on acts
    WhenEnabled, // only an enabled one
};
template <class Buttons, class Act>
TouchEnd releaseButtons(const Buttons &buttons, const QPoint &point, Act &&act, TouchEnd none = TouchEnd::Quiet,
                        Acts acts = Acts::Always)
{
    int i = 0;
    for (ImageButton *button : buttons) {
        const int index = i++;
        if (!button)
            continue;
        switch (releaseTap(*button, point, acts == Acts::WhenEnabled)) {
        case Tap::NotPressed:
            continue;
        case Tap::Ended:
            return TouchEnd::Repaint;
        case Tap::Act:
            if constexpr (std::is_void_v<decltype(act(index))>) {
                act(index);
                return TouchEnd::Repaint;
            } else {
                return act(index);
            }
        }
    }
    return none;
}
template <class Act>
TouchEnd releaseButtons(std::initializer_list<ImageButton *> buttons, const QPoint &point, Act &&act,
                        TouchEnd none = TouchEnd::Quiet, Acts acts = Acts::Always)
{
    return releaseButtons<std::initializer_list<ImageButton *>, Act>(buttons, point, std::forward<Act>(act), none,
                                                                     acts);
}
// A button the table tries only while it is enabled: a disabled one is
// passed over and keeps its mark (where Acts::WhenEnabled ends the release
// on it).
inline ImageButton *ifEnabled(ImageButton &button)
{
    return button.isEnabled() ? &button : nullptr;
}
// The tap table's row of the first `count` buttons of a list the layout
// sized: a slot the list does not have is null (no button, no touch).
template <class Button> std::vector<ImageButton *> buttonRow(QList<Button> &list, int count)
{
    std::vector<ImageButton *> row;
    for (int i = 0; i < count; ++i)
        row.push_back(i < list.size() ? &list[i] : nullptr);
    return row;
}
// A page or panel that its one button closes.
inline TouchEnd releaseClose(ImageButton &button, bool &shown, const QPoint &point)
{
    return releaseButtons({&button}, point, [&shown](int) { shown = false; });
}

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

/*
 * Gives tests direct references to private fields of the UI components, through static overloads
 * picked by the argument's type. A component passed as non-const yields a field that can be
 * written; passed as const, it yields a read-only view. Nothing is stored here, so a caller works
 * on the live field, and the reference is good only while the component exists. A write runs no
 * member function of the component, so whatever was worked out from the old value stays until the
 * component's own code recomputes it. Keyboards, lists and panels yield nested objects that can be
 * passed back in to reach a deeper field.
 */
#ifndef KWQ_COMPONENTINSPECTOR_H
#define KWQ_COMPONENTINSPECTOR_H

// Test access to the insides of the screen's components (src/ui): the one
// list of the fields tests may read and set where a component has no
// accessor of its own. The components name this struct a friend; their
// state is otherwise private.

#include "ui/alphabetkeyboard.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/imagebutton.h"
#include "ui/listbox.h"
#include "ui/messagebox.h"
#include "ui/numberkeyboard.h"
#include "ui/progressbar.h"
#include "ui/textedit.h"
#include "ui/textlabel.h"
#include "ui/wifibuttons.h"
#include "ui/wifikeyboard.h"

// The name and the global scope are part of the contract: a friend declaration matches this exact
// struct, so renaming it or moving it into a namespace loses the access. Friendship is not
// inherited either, so a class derived from a component has to befriend this struct itself before
// its own private fields can be listed. The bodies are ordinary inline code, not templates, so
// renaming a listed field in a component stops every test that includes this header from
// compiling.
struct ComponentInspector
{
    // ---- ImageButton ----
    static bool &activeSwitch(ImageButton &b) { return b.activeSwitch; }
    // The const overload also binds to a temporary, and the reference then dangles once the full
    // expression ends. Pass a named component whenever the result is kept.
    static const bool &activeSwitch(const ImageButton &b) { return b.activeSwitch; }
    static bool &activeSwitchColor(ImageButton &b) { return b.activeSwitchColor; }
    static const bool &activeSwitchColor(const ImageButton &b) { return b.activeSwitchColor; }
    // The result can be changed in place, for example with setX(), and hotSize keeps its value
    // when only the position is written.
    static QPoint &hotPos(ImageButton &b) { return b.hotPos; }
    static const QPoint &hotPos(const ImageButton &b) { return b.hotPos; }
    static QSize &hotSize(ImageButton &b) { return b.hotSize; }
    static const QSize &hotSize(const ImageButton &b) { return b.hotSize; }
    // QList shares its data until someone writes. Calling a non-const operator[] or begin() on
    // this reference detaches a shared list, and a reference to an element must not be kept across
    // an append or a removal.
    static QList<QPixmap> &imgList(ImageButton &b) { return b.imgList; }
    // Enough for counting or comparing images: the const functions of QList do not detach.
    static const QList<QPixmap> &imgList(const ImageButton &b) { return b.imgList; }
    static QPoint &imgOffset(ImageButton &b) { return b.imgOffset; }
    static const QPoint &imgOffset(const ImageButton &b) { return b.imgOffset; }
    // Setting the colour leaves useColor and activeSwitchColor as they are, so a test that needs a
    // certain combination has to set each field.
    static QColor &inactiveColor(ImageButton &b) { return b.inactiveColor; }
    static const QColor &inactiveColor(const ImageButton &b) { return b.inactiveColor; }
    // A reference to the pointer itself, so an assignment makes the button point at another font.
    // It neither copies the new font nor frees the old one, and the new font must outlive the
    // button's use of it.
    static QFont *&textFont(ImageButton &b) { return b.textFont; }
    // Returns a copy of the pointer. The button cannot be repointed through it, but the font
    // behind it is not const and can still be changed.
    static QFont *textFont(const ImageButton &b) { return b.textFont; }
    static QSize &textSize(ImageButton &b) { return b.textSize; }
    static const QSize &textSize(const ImageButton &b) { return b.textSize; }
    // Writing the string does not measure it again: textSize holds its earlier value until the
    // button's own code updates it.
    static QString &trimText(ImageButton &b) { return b.trimText; }
    static const QString &trimText(const ImageButton &b) { return b.trimText; }
    static bool &useColor(ImageButton &b) { return b.useColor; }
    static const bool &useColor(const ImageButton &b) { return b.useColor; }

    // ---- CheckBox ----
    static QPoint &spotPos(CheckBox &b) { return b.spotPos; }
    static const QPoint &spotPos(const CheckBox &b) { return b.spotPos; }
    // Independent of spotPos: a write here changes the extent and leaves the position alone.
    static QSize &spotSize(CheckBox &b) { return b.spotSize; }
    static const QSize &spotSize(const CheckBox &b) { return b.spotSize; }
    static QString &text(CheckBox &b) { return b.text; }
    static const QString &text(const CheckBox &b) { return b.text; }

    // ---- ListItem ----
    static QString &title(ListItem &row) { return row.title; }
    static const QString &title(const ListItem &row) { return row.title; }
    // Works on a row inside a list as well: titleFont(items(list)[0]) = &font repoints the first
    // row. As with the button's font, nothing is copied or freed.
    static QFont *&titleFont(ListItem &row) { return row.titleFont; }
    static QFont *titleFont(const ListItem &row) { return row.titleFont; }

    // ---- ListBox ----
    static QList<ListItem> &items(ListBox &list) { return list.items; }
    // Rows read through this overload are const too, so passing items(list).at(0) on to title()
    // picks the read-only version.
    static const QList<ListItem> &items(const ListBox &list) { return list.items; }

    // ---- ComboBox ----
    static QList<ComboItem> &items(ComboBox &box) { return box.items; }
    static const QList<ComboItem> &items(const ComboBox &box) { return box.items; }
    static QPoint &pos(ComboBox &box) { return box.pos; }
    static const QPoint &pos(const ComboBox &box) { return box.pos; }
    // A plain number to write: adding to items or changing visibleItems through this struct does
    // not recompute it.
    static int &totalPages(ComboBox &box) { return box.totalPages; }
    static const int &totalPages(const ComboBox &box) { return box.totalPages; }
    // A separate field from items. Appending a string here adds no ComboItem, so a test that needs
    // the two to agree has to fill both.
    static QStringList &values(ComboBox &box) { return box.values; }
    static const QStringList &values(const ComboBox &box) { return box.values; }
    static int &visibleItems(ComboBox &box) { return box.visibleItems; }
    static const int &visibleItems(const ComboBox &box) { return box.visibleItems; }

    // ---- TextEdit ----
    static bool &errorFlag(TextEdit &edit) { return edit.errorFlag; }
    static const bool &errorFlag(const TextEdit &edit) { return edit.errorFlag; }
    // Independent of errorFlag: setting the text does not raise the flag, and clearing the flag
    // does not empty the text.
    static QString &errorText(TextEdit &edit) { return edit.errorText; }
    static const QString &errorText(const TextEdit &edit) { return edit.errorText; }

    // ---- TextEditImage ----
    static int &height(TextEditImage &edit) { return edit.height; }
    static const int &height(const TextEditImage &edit) { return edit.height; }
    static QString &passwordText(TextEditImage &edit) { return edit.passwordText; }
    static const QString &passwordText(const TextEditImage &edit) { return edit.passwordText; }
    static QPoint &pos(TextEditImage &edit) { return edit.pos; }
    static const QPoint &pos(const TextEditImage &edit) { return edit.pos; }
    // Only the stored number changes; pos and height stay as they were.
    static int &width(TextEditImage &edit) { return edit.width; }
    static const int &width(const TextEditImage &edit) { return edit.width; }

    // ---- ImageLabel ----
    static int &height(ImageLabel &label) { return label.height; }
    static const int &height(const ImageLabel &label) { return label.height; }
    // Replacing the pixmap does not touch the label's stored width and height. With both at 10,
    // assigning a 40 by 20 pixmap still leaves them at 10.
    static QPixmap &image(ImageLabel &label) { return label.image; }
    static const QPixmap &image(const ImageLabel &label) { return label.image; }
    static int &width(ImageLabel &label) { return label.width; }
    static const int &width(const ImageLabel &label) { return label.width; }

    // ---- MessageBoxPanel ----
    static ImageButton &buttonClose(MessageBoxPanel &box) { return box.buttonClose; }
    static const ImageButton &buttonClose(const MessageBoxPanel &box) { return box.buttonClose; }
    static QString &detailStr(MessageBoxPanel &box) { return box.detailStr; }
    static const QString &detailStr(const MessageBoxPanel &box) { return box.detailStr; }
    static QString &textStr(MessageBoxPanel &box) { return box.textStr; }
    static const QString &textStr(const MessageBoxPanel &box) { return box.textStr; }

    // ---- InfoConfirmPanel ----
    static ImageButton &buttonCancel(InfoConfirmPanel &box) { return box.buttonCancel; }
    static const ImageButton &buttonCancel(const InfoConfirmPanel &box) { return box.buttonCancel; }
    static ImageButton &buttonOK(InfoConfirmPanel &box) { return box.buttonOK; }
    static const ImageButton &buttonOK(const InfoConfirmPanel &box) { return box.buttonOK; }
    // Held apart from textStr, as a list of lines. An index must be below size(), since QList does
    // not grow on access.
    static QStringList &detailStrLines(InfoConfirmPanel &box) { return box.detailStrLines; }
    static const QStringList &detailStrLines(const InfoConfirmPanel &box) { return box.detailStrLines; }
    static QString &textStr(InfoConfirmPanel &box) { return box.textStr; }
    static const QString &textStr(const InfoConfirmPanel &box) { return box.textStr; }

    // ---- NumberKeyboard ----
    static QList<ImageButton> &buttons(NumberKeyboard &board) { return board.buttons; }
    static const QList<ImageButton> &buttons(const NumberKeyboard &board) { return board.buttons; }
    // Yields a bare pointer to the first point with no length attached. The caller has to take the
    // bound from NumberKeyboard's declaration, because nothing here stops an index past the end.
    static QPoint *lines2(NumberKeyboard &board) { return board.lines2; }
    // Here const reaches the points themselves, unlike the const font accessors, which return a
    // pointer to a writable font.
    static const QPoint *lines2(const NumberKeyboard &board) { return board.lines2; }
    static QPoint *newLines1(NumberKeyboard &board) { return board.newLines1; }
    static const QPoint *newLines1(const NumberKeyboard &board) { return board.newLines1; }
    static QPoint *newLines2(NumberKeyboard &board) { return board.newLines2; }
    static const QPoint *newLines2(const NumberKeyboard &board) { return board.newLines2; }
    static QPoint &pos(NumberKeyboard &board) { return board.pos; }
    static const QPoint &pos(const NumberKeyboard &board) { return board.pos; }

    // ---- AlphabetKeyboard ----
    static QList<ImageButton> &buttons(AlphabetKeyboard &board) { return board.buttons; }
    static const QList<ImageButton> &buttons(const AlphabetKeyboard &board) { return board.buttons; }
    static QPoint &pos(AlphabetKeyboard &board) { return board.pos; }
    static const QPoint &pos(const AlphabetKeyboard &board) { return board.pos; }
    // The key is a CheckBox, so its text and spot are reached through the CheckBox overloads, as
    // in text(capsButton(board)).
    static CheckBox &capsButton(AlphabetKeyboard &board) { return board.capsButton; }
    static const CheckBox &capsButton(const AlphabetKeyboard &board) { return board.capsButton; }
    static ImageButton &delButton(AlphabetKeyboard &board) { return board.delButton; }
    static const ImageButton &delButton(const AlphabetKeyboard &board) { return board.delButton; }
    static ImageButton &hideButton(AlphabetKeyboard &board) { return board.hideButton; }
    static const ImageButton &hideButton(const AlphabetKeyboard &board) { return board.hideButton; }
    // A list of its own beside buttons, so index 0 here and index 0 there are different keys.
    static QList<ImageButton> &numberButtons(AlphabetKeyboard &board) { return board.numberButtons; }
    static const QList<ImageButton> &numberButtons(const AlphabetKeyboard &board) { return board.numberButtons; }
    static CheckBox &numberSwitchButton(AlphabetKeyboard &board) { return board.numberSwitchButton; }
    static const CheckBox &numberSwitchButton(const AlphabetKeyboard &board) { return board.numberSwitchButton; }
    static ImageButton &spaceButton(AlphabetKeyboard &board) { return board.spaceButton; }
    static const ImageButton &spaceButton(const AlphabetKeyboard &board) { return board.spaceButton; }
    static CheckBox &symbolButton(AlphabetKeyboard &board) { return board.symbolButton; }
    static const CheckBox &symbolButton(const AlphabetKeyboard &board) { return board.symbolButton; }
    // The elements of a QList<bool> are real bools, unlike those of std::vector<bool>, so
    // symbolEnabled(board)[2] = false writes the third entry directly. The list must already hold
    // at least three entries.
    static QList<bool> &symbolEnabled(AlphabetKeyboard &board) { return board.symbolEnabled; }
    static const QList<bool> &symbolEnabled(const AlphabetKeyboard &board) { return board.symbolEnabled; }

    // ---- WifiAlphabetKeyboard ----
    static QList<ImageButton> &buttons(WifiAlphabetKeyboard &board) { return board.buttons; }
    static const QList<ImageButton> &buttons(const WifiAlphabetKeyboard &board) { return board.buttons; }
    static QPoint &pos(WifiAlphabetKeyboard &board) { return board.pos; }
    static const QPoint &pos(const WifiAlphabetKeyboard &board) { return board.pos; }
    static CheckBox &capsButton(WifiAlphabetKeyboard &board) { return board.capsButton; }
    static const CheckBox &capsButton(const WifiAlphabetKeyboard &board) { return board.capsButton; }
    static ImageButton &delButton(WifiAlphabetKeyboard &board) { return board.delButton; }
    static const ImageButton &delButton(const WifiAlphabetKeyboard &board) { return board.delButton; }
    static ImageButton &hideButton(WifiAlphabetKeyboard &board) { return board.hideButton; }
    static const ImageButton &hideButton(const WifiAlphabetKeyboard &board) { return board.hideButton; }
    static ImageButton &spaceButton(WifiAlphabetKeyboard &board) { return board.spaceButton; }
    static const ImageButton &spaceButton(const WifiAlphabetKeyboard &board) { return board.spaceButton; }
    static CheckBox &symbolButton(WifiAlphabetKeyboard &board) { return board.symbolButton; }
    static const CheckBox &symbolButton(const WifiAlphabetKeyboard &board) { return board.symbolButton; }
    // Indexing a missing key through this overload inserts it with the value false: on an empty
    // map, reading textEnabledMap(board)[97] raises the size from 0 to 1. Use value() or
    // contains() to look without changing the map.
    static QMap<ushort, bool> &textEnabledMap(WifiAlphabetKeyboard &board) { return board.textEnabledMap; }
    // On a const map operator[] returns false for a missing key and inserts nothing, so this
    // overload suits checks that must leave the keyboard as it was.
    static const QMap<ushort, bool> &textEnabledMap(const WifiAlphabetKeyboard &board) { return board.textEnabledMap; }

    // ---- WifiImageButton ----
    static QPixmap &keyImg(WifiImageButton &b) { return b.keyImg; }
    static const QPixmap &keyImg(const WifiImageButton &b) { return b.keyImg; }
    // Independent of keyImg; assigning a pixmap shares its pixel data until one of the copies is
    // painted on.
    static QPixmap &wifiImg4(WifiImageButton &b) { return b.wifiImg4; }
    static const QPixmap &wifiImg4(const WifiImageButton &b) { return b.wifiImg4; }

    // ---- WifiCustomButton ----
    static QPoint &pos(WifiCustomButton &b) { return b.pos; }
    static const QPoint &pos(const WifiCustomButton &b) { return b.pos; }
    // Writes the stored size only, and pos keeps its value.
    static QSize &size(WifiCustomButton &b) { return b.size; }
    static const QSize &size(const WifiCustomButton &b) { return b.size; }

    // ---- CircleProgressBar ----
    static QColor &barColor(CircleProgressBar &bar) { return bar.barColor; }
    // Compare with the expected QColor as a whole; operator== also takes the colour model and
    // alpha into account, so equal looks are not enough.
    static const QColor &barColor(const CircleProgressBar &bar) { return bar.barColor; }

    // ---- RangeBar ----
    static QRect &barRect(RangeBar &bar) { return bar.barRect; }
    // QRect counts its edges inclusively: for a rectangle at x 10 with width 100, right() is 109,
    // not 110.
    static const QRect &barRect(const RangeBar &bar) { return bar.barRect; }

    // ---- LoadingAnimator ----
    static int &currentFrame(LoadingAnimator &anim) { return anim.currentFrame; }
    // Returns a live reference, not a snapshot. To compare before and after a step, copy it into
    // an int first: if the frame goes from 2 to 3, a kept reference reads 3 both times.
    static const int &currentFrame(const LoadingAnimator &anim) { return anim.currentFrame; }
};

#endif // KWQ_COMPONENTINSPECTOR_H

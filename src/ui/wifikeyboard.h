#ifndef KWQ_WIFIKEYBOARD_H
#define KWQ_WIFIKEYBOARD_H

// WifiAlphabetKeyboard: the compact text keyboard for passwords, network
// and machine names and filters. 26 character keys show lower-case
// letters, upper-case letters or one of two symbol pages; delete, the case
// (or page) key, the symbol key, space and hide. Whether a character can be
// typed belongs to the character, not to the key: one entry serves every
// key, page and case that shows it ("a" and "A" are separate entries).
//
// Key numbers: 1-26 character keys, 27 delete, 28 case/page key, 29 symbol
// key, 30 space, 31 hide; 0 the blank area or a disabled key; -1 nothing.

#include "ui/checkbox.h"
#include "ui/imagebutton.h"
#include "ui/uicomponent.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

class QFont;
class QPainter;

class WifiAlphabetKeyboard : public UIComponent
{
public:
    enum CapsLockButtonState { BUTTON_LOWERCASE = 0, BUTTON_UPPERCASE = 1, BUTTON_NUMBER = 2, BUTTON_SYMBOL = 3 };

    WifiAlphabetKeyboard();

    bool isComponentPressed() const override { return isPressed() >= 0; }
    void clearPressed() override;

    // Style and place every key for this build.
    void init(QFont *textFont);
    void setData(int x, int y, int w, int h);
    QPoint getPos() const { return pos; }
    QSize getSize() const { return size; }
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }
    int getNormalButtonsNum() const { return buttonNum; }

    bool hitTest(const QPoint &testPos, int &selectItem) const;
    bool hitTest(int x, int y, int &selectItem) const { return hitTest(QPoint(x, y), selectItem); }
    void setPressed(int index, bool flag);
    int isPressed() const;
    // The character key `index` types in the current state, " " for space,
    // empty for every other number.
    QString getKey(int index) const;

    // Character keys: whether their current character can be typed;
    // function keys: their enabled flag.
    bool isEnabled(int index) const;
    // Function keys 27 to 31 only.
    void setEnabled(int index, bool flag);
    // One character on every key, page and case that shows it.
    void setEnabled(QChar symbol, bool flag);

    void setCapsLockSwitch();
    void setSymbolSwitch();
    CapsLockButtonState getCapsLockState() const { return capslockState; }

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    bool blankPressed = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QList<ImageButton> buttons;
    CheckBox capsButton;
    CheckBox symbolButton;
    ImageButton spaceButton, hideButton, delButton;
    int buttonNum = 26;
    CapsLockButtonState capslockState = BUTTON_LOWERCASE;
    QFont *basicFont = nullptr; // owned by the screen object
    QList<QChar> alphaMap;
    QList<QChar> symbolMap1;
    QList<QChar> symbolMap2;
    QMap<ushort, bool> textEnabledMap;

    bool symbolPage() const { return capslockState == BUTTON_NUMBER || capslockState == BUTTON_SYMBOL; }
    QChar keyChar(int index) const;
    const ImageButton *functionKey(int index) const;
    ImageButton *functionKey(int index);
    void releaseAll();
    // Captions of the case/page key and the symbol key for the state.
    void updateSwitchCaptions();
};

#endif // KWQ_WIFIKEYBOARD_H

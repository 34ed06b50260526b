#ifndef KWQ_ALPHABETKEYBOARD_H
#define KWQ_ALPHABETKEYBOARD_H

// AlphabetKeyboard: the full-width keyboard for names. 26 letter keys that
// show letters (caps lock) or symbols (symbol page), an optional digit row
// above the keyboard's origin, and delete, caps lock, digit-row switch,
// symbol switch, space and hide. The three switches are check boxes whose
// `checked` is the switch state. Keys and symbols can be disabled so that
// only characters valid for the field can be typed.
//
// Key numbers: 1-26 letters (q ... m), 27-36 digits ("0", then "1" ... "9"),
// 37 delete, 38 caps lock, 39 digit-row switch, 40 symbol switch, 41 space,
// 42 hide; 0 the keyboard's blank area or a disabled key; -1 nothing.

#include "ui/checkbox.h"
#include "ui/imagebutton.h"
#include "ui/uicomponent.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;

class AlphabetKeyboard : public UIComponent
{
public:
    static constexpr int KEY_DELETE = 37;
    static constexpr int KEY_CAPS = 38;
    static constexpr int KEY_NUMBER = 39;
    static constexpr int KEY_SYMBOL = 40;
    static constexpr int KEY_SPACE = 41;
    static constexpr int KEY_HIDE = 42;

    AlphabetKeyboard();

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
    // Letter keys and digit keys together (the keys that type a character).
    int getCollectionButtonsNum() const { return collectionButtonNum; }

    bool hitTest(const QPoint &testPos, int &selectItem) const;
    bool hitTest(int x, int y, int &selectItem) const { return hitTest(QPoint(x, y), selectItem); }
    void setPressed(int index, bool flag);
    int isPressed() const;
    // The text key `index` types now; empty for function keys and others.
    QString getKey(int index) const;

    void setEnabled(int index, bool flag);
    bool isEnabled(int index) const;
    void setSymbolEnable(const QString &value, bool flag);
    void setSymbolEnable(int index, bool flag);
    bool isSymbolEnable(int index) const;
    bool isSymbolEnable(const QString &value) const;

    // Letters in upper or lower case (caps lock set to `upper`).
    void setCapsLockSwitch(bool upper);
    // Toggle caps lock.
    void setCapsLockSwitch();
    // Symbol page on or off.
    void setSymbolSwitch(bool on);
    // Toggle the symbol page.
    void setSymbolSwitch();
    // Show or hide the digit row.
    void setNumberSwitch();

    void draw(QPainter &painter);

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    bool blankPressed = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QList<ImageButton> buttons;       // letter keys
    QList<ImageButton> numberButtons; // "0" ... "9"
    CheckBox capsButton, numberSwitchButton, symbolButton;
    ImageButton spaceButton, hideButton, delButton;
    int buttonNum = 26;
    int collectionButtonNum = 36;
    QFont *basicFont = nullptr; // owned by the screen object
    QStringList alphaTexts;
    QStringList symbolTexts;
    QList<bool> symbolEnabled;

    bool symbolPage() const { return symbolButton.isChecked(); }
    bool digitRowShown() const { return numberSwitchButton.isChecked(); }
    // Captions of the letter keys from the caps and symbol states.
    void relabel();
    // The button of a letter, digit, delete, space or hide key, or none.
    ImageButton *functionKey(int index);
    const ImageButton *functionKey(int index) const;
    // The check box of a switch key, or none.
    CheckBox *switchKey(int index);
    const CheckBox *switchKey(int index) const;
    void releaseAll();
};

#endif // KWQ_ALPHABETKEYBOARD_H

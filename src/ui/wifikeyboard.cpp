// WifiAlphabetKeyboard: layout per build, pages and case, enabled
// characters, key states, painting and hit test.

#include "ui/wifikeyboard.h"

#include "ui/keyboardkeys.h"
#include "ui/uibuild.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// These numbers must stay above buttonNum, because isEnabled and setPressed take every index from
// 1 to buttonNum for a character key. KEY_HIDE must remain the largest, as setPressed rejects
// anything beyond it.
enum FunctionKey { KEY_DELETE = 27, KEY_CAPS = 28, KEY_SYMBOL = 29, KEY_SPACE = 30, KEY_HIDE = 31 };

// Places of all keys, relative to the keyboard's own corner: hitTest subtracts pos and draw passes
// it along.
struct Layout
{
    keyboardkeys::Row rows[3];
    QRect del, caps, symbol, space, hide;
};

// The rows take keys 0 to 9, 10 to 18 and 19 to 25, which matches the three letter rows in
// alphaMap. Ten keys of width 94 at a step of 102 end at 6 + 9 * 102 + 94 = 1018, level with the
// right edge of the hide key.
const Layout kPortrait = {
    {{0, 10, 6, 102, 6, 94, 50}, {10, 9, 53, 102, 74, 94, 50}, {19, 7, 155, 102, 142, 94, 50}},
    QRect(883, 142, 135, 50), QRect(6, 142, 134, 50), QRect(6, 210, 263, 50), QRect(288, 210, 448, 50),
    QRect(755, 210, 263, 50)};

const Layout kDefault = {
    {{0, 10, 6, 60, 6, 50, 69}, {10, 9, 38, 60, 93, 50, 69}, {19, 7, 98, 60, 179, 50, 69}},
    QRect(527, 178, 67, 68), QRect(6, 178, 66, 68), QRect(6, 264, 138, 68), QRect(155, 264, 290, 68),
    QRect(456, 264, 138, 68)};

// Each byte becomes one character, so the text must be plain Latin-1; a multi-byte encoding would
// be split over several keys.
QList<QChar> chars(const char *text)
{
    QList<QChar> list;
    for (const char *c = text; *c; ++c)
        list.append(QLatin1Char(*c));
    return list;
}

} // namespace

// The three strings hold 26 characters each and are matched by position: key 1 is q, 1 or [.
// Changing the length or order of one moves its characters to other keys.
WifiAlphabetKeyboard::WifiAlphabetKeyboard()
    : alphaMap(chars("qwertyuiopasdfghjklzxcvbnm"))
    , symbolMap1(chars("1234567890-/:;()$&\"@.,?!'%"))
    , symbolMap2(chars("[]{}#%^*+=_\\|~<>$&\"@.,?!'%"))
{
    // The number of keys follows the letters alone. A shorter symbol string would leave its last
    // keys with a null character, which isEnabled reports as disabled.
    for (int i = 0; i < alphaMap.size(); ++i)
        buttons.append(ImageButton());
    buttonNum = buttons.size();
    for (QChar c : qAsConst(alphaMap)) {
        textEnabledMap.insert(c.unicode(), true);
        textEnabledMap.insert(c.toUpper().unicode(), true);
    }
    for (QChar c : qAsConst(symbolMap1))
        textEnabledMap.insert(c.unicode(), true);
    // Characters found on both symbol pages, or twice on one like the percent sign, meet in the
    // same map entry; inserting them again changes nothing.
    for (QChar c : qAsConst(symbolMap2))
        textEnabledMap.insert(c.unicode(), true);
}

// ---- Layout ---------------------------------------------------------------

void WifiAlphabetKeyboard::init(QFont *textFont)
{
    basicFont = textFont;
    const Layout &l = uiIsPortrait() ? kPortrait : kDefault;
    keyboardkeys::layOutCharacterKeys(buttons, l.rows, textFont);
    keyboardkeys::layOutEditKeys(delButton, l.del, spaceButton, l.space, hideButton, l.hide);

    capsButton.setData(l.caps.x(), l.caps.y(), l.caps.width(), l.caps.height());
    capsButton.setImage(QStringLiteral(":/keyboard/full-capslock-inactive"),
                        QStringLiteral(":/keyboard/full-capslock-active"));
    capsButton.setSwitchColor(keyboardkeys::keyColor(), keyboardkeys::keyColor());
    capsButton.setTextInfo(keyboardkeys::captionColor(), textFont);
    capsButton.setTextDisabledColor(keyboardkeys::disabledCaptionColor());
    // Set here because updateSwitchCaptions leaves this caption alone on the letter pages, where
    // the keyboard starts.
    capsButton.setText(QCoreApplication::translate("PaintWidget", "#+="));
    symbolButton.setData(l.symbol.x(), l.symbol.y(), l.symbol.width(), l.symbol.height());
    symbolButton.setSwitchColor(keyboardkeys::keyColor(), keyboardkeys::keyColor());
    symbolButton.setTextInfo(keyboardkeys::captionColor(), textFont);
    symbolButton.setTextDisabledColor(keyboardkeys::disabledCaptionColor());
    updateSwitchCaptions();
}

void WifiAlphabetKeyboard::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
}

// ---- Pages and case -------------------------------------------------------

void WifiAlphabetKeyboard::updateSwitchCaptions()
{
    // There is no branch for the letter pages: draw paints this key without text there, so an old
    // caption does no harm. Each caption names the page that a press leads to, not the current
    // one.
    if (capslockState == BUTTON_NUMBER)
        capsButton.setText(QCoreApplication::translate("PaintWidget", "#+="));
    else if (capslockState == BUTTON_SYMBOL)
        capsButton.setText(QCoreApplication::translate("PaintWidget", "123"));
    symbolButton.setText(symbolPage() ? QCoreApplication::translate("PaintWidget", "ABC")
                                      : QCoreApplication::translate("PaintWidget", ".?123"));
}

// Switches inside the current pair, lower and upper case or the two symbol pages. Moving between
// letters and symbols is left to setSymbolSwitch.
void WifiAlphabetKeyboard::setCapsLockSwitch()
{
    switch (capslockState) {
    case BUTTON_LOWERCASE:
        capslockState = BUTTON_UPPERCASE;
        break;
    case BUTTON_UPPERCASE:
        capslockState = BUTTON_LOWERCASE;
        break;
    case BUTTON_NUMBER:
        capslockState = BUTTON_SYMBOL;
        break;
    case BUTTON_SYMBOL:
        capslockState = BUTTON_NUMBER;
        break;
    }
    // The key counts as checked in the second state of either pair.
    capsButton.setChecked(capslockState == BUTTON_UPPERCASE || capslockState == BUTTON_SYMBOL);
    updateSwitchCaptions();
}

void WifiAlphabetKeyboard::setSymbolSwitch()
{
    // Leaving the symbol pages always returns to lower case.
    capslockState = symbolPage() ? BUTTON_LOWERCASE : BUTTON_NUMBER;
    // Both states reachable here, lower case and the first symbol page, are the unchecked ones of
    // their pairs.
    capsButton.setChecked(false);
    // symbolPage() reads the state assigned above, so this must come after that assignment.
    symbolButton.setChecked(symbolPage());
    updateSwitchCaptions();
}

// ---- Characters -----------------------------------------------------------

QChar WifiAlphabetKeyboard::keyChar(int index) const
{
    if (index < 1 || index > buttonNum)
        return QChar();
    const int i = index - 1;
    switch (capslockState) {
    case BUTTON_LOWERCASE:
        return alphaMap.value(i);
    case BUTTON_UPPERCASE:
        return alphaMap.value(i).toUpper();
    case BUTTON_NUMBER:
        return symbolMap1.value(i);
    case BUTTON_SYMBOL:
        return symbolMap2.value(i);
    }
    return QChar();
}

// Returns the character even when it is disabled, since draw needs it to label such keys. A caller
// that types should use an index from hitTest or isPressed, which give 0 for a disabled key.
QString WifiAlphabetKeyboard::getKey(int index) const
{
    if (index >= 1 && index <= buttonNum)
        return QString(keyChar(index));
    if (index == KEY_SPACE)
        return QStringLiteral(" ");
    return QString();
}

// Covers the three function keys that are ImageButton objects. The case and symbol keys are
// CheckBox objects, so callers must handle those two before asking here.
const ImageButton *WifiAlphabetKeyboard::functionKey(int index) const
{
    switch (index) {
    case KEY_DELETE:
        return &delButton;
    case KEY_SPACE:
        return &spaceButton;
    case KEY_HIDE:
        return &hideButton;
    default:
        return nullptr;
    }
}

ImageButton *WifiAlphabetKeyboard::functionKey(int index)
{
    // Dropping const is valid because this overload runs on a non-const keyboard, and it keeps the
    // switch in one place.
    return const_cast<ImageButton *>(static_cast<const WifiAlphabetKeyboard *>(this)->functionKey(index));
}

// For a character key the answer comes from textEnabledMap and the current page, not from the
// button's own flag, which is just a copy made in draw. A character without an entry counts as
// disabled.
bool WifiAlphabetKeyboard::isEnabled(int index) const
{
    if (index >= 1 && index <= buttonNum) {
        const QChar c = keyChar(index);
        return !c.isNull() && textEnabledMap.value(c.unicode(), false);
    }
    if (index == KEY_CAPS)
        return capsButton.isEnabled();
    if (index == KEY_SYMBOL)
        return symbolButton.isEnabled();
    const ImageButton *key = functionKey(index);
    return key && key->isEnabled();
}

// A character index has no effect here, because functionKey returns null for it.
void WifiAlphabetKeyboard::setEnabled(int index, bool flag)
{
    if (index == KEY_CAPS)
        capsButton.setEnabled(flag);
    else if (index == KEY_SYMBOL)
        symbolButton.setEnabled(flag);
    else if (ImageButton *key = functionKey(index))
        key->setEnabled(flag);
}

// hitTest and isPressed follow the change at once; the key's look follows at the next draw.
void WifiAlphabetKeyboard::setEnabled(QChar symbol, bool flag)
{
    textEnabledMap.insert(symbol.unicode(), flag);
}

// ---- Keys -----------------------------------------------------------------

bool WifiAlphabetKeyboard::hitTest(const QPoint &testPos, int &selectItem) const
{
    // The result and selectItem answer different questions: true with 0 means that the keyboard
    // was touched but no usable key, false that the point lies outside. If the minus sign is
    // disabled, touching key 11 on the first symbol page gives true and 0.
    selectItem = 0;
    const QPoint p = testPos - pos;
    // Whether a character can be typed is read now, not from the last
    // paint, so a key disabled since then never types.
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i).hitTest(p, false)) {
            selectItem = isEnabled(i + 1) ? i + 1 : 0;
            return true;
        }
    }
    if (delButton.hitTest(p, false)) {
        selectItem = delButton.isEnabled() ? KEY_DELETE : 0;
        return true;
    }
    if (capsButton.hitTest(p)) {
        selectItem = capsButton.isEnabled() ? KEY_CAPS : 0;
        return true;
    }
    if (symbolButton.hitTest(p)) {
        selectItem = symbolButton.isEnabled() ? KEY_SYMBOL : 0;
        return true;
    }
    if (spaceButton.hitTest(p, false)) {
        selectItem = spaceButton.isEnabled() ? KEY_SPACE : 0;
        return true;
    }
    if (hideButton.hitTest(p, false)) {
        selectItem = hideButton.isEnabled() ? KEY_HIDE : 0;
        return true;
    }
    // Reached when no key was hit, so gaps between keys still belong to the keyboard and give true
    // with 0.
    return pos.x() <= testPos.x() && testPos.x() <= pos.x() + size.width() && pos.y() <= testPos.y()
        && testPos.y() <= pos.y() + size.height();
}

// Clears the hit flags of the two switch keys and not their checked state, so releasing a key
// keeps the page and case.
void WifiAlphabetKeyboard::releaseAll()
{
    blankPressed = false;
    for (ImageButton &key : buttons)
        key.setPressed(false);
    delButton.setPressed(false);
    capsButton.setHitFlag(false);
    symbolButton.setHitFlag(false);
    spaceButton.setPressed(false);
    hideButton.setPressed(false);
}

void WifiAlphabetKeyboard::clearPressed()
{
    releaseAll();
}

void WifiAlphabetKeyboard::setPressed(int index, bool flag)
{
    if (index < 0 || index > KEY_HIDE)
        return;
    // Index 0 changes the blank flag alone and leaves the keys as they are.
    if (index == 0) {
        blankPressed = flag;
        return;
    }
    // Releasing everything first keeps at most one key down.
    releaseAll();
    if (!isEnabled(index)) {
        blankPressed = true;
        return;
    }
    if (index <= buttonNum)
        buttons[index - 1].setPressed(flag);
    else if (index == KEY_CAPS)
        capsButton.setHitFlag(flag);
    else if (index == KEY_SYMBOL)
        symbolButton.setHitFlag(flag);
    else if (ImageButton *key = functionKey(index))
        key->setPressed(flag);
}

int WifiAlphabetKeyboard::isPressed() const
{
    // The blank area goes first, so it hides any key that is still marked as pressed.
    if (blankPressed)
        return 0;
    int pressedKey = -1;
    for (int i = 0; i < buttons.size() && pressedKey < 0; ++i)
        if (buttons.at(i).isPressed())
            pressedKey = i + 1;
    if (pressedKey < 0) {
        if (delButton.isPressed())
            pressedKey = KEY_DELETE;
        else if (capsButton.isHit())
            pressedKey = KEY_CAPS;
        else if (symbolButton.isHit())
            pressedKey = KEY_SYMBOL;
        else if (spaceButton.isPressed())
            pressedKey = KEY_SPACE;
        else if (hideButton.isPressed())
            pressedKey = KEY_HIDE;
    }
    if (pressedKey < 0)
        return -1;
    // Checked again because a character can be disabled while its key is held. The key then
    // reports 0, which isComponentPressed still counts as pressed.
    return isEnabled(pressedKey) ? pressedKey : 0;
}

// ---- Painting -------------------------------------------------------------

void WifiAlphabetKeyboard::draw(QPainter &painter)
{
    painter.save();
    keyboardkeys::fillBackground(painter, pos);

    for (int i = 0; i < buttons.size(); ++i) {
        ImageButton &key = buttons[i];
        // Flag and caption are refreshed at each paint, since the page or the enabled characters
        // may have changed. The preview loop below relies on this flag.
        key.setEnabled(isEnabled(i + 1));
        key.setText(getKey(i + 1));
        key.draw(painter, pos, false);
    }
    delButton.draw(painter, pos, false);

    // Translating again at each paint lets the captions follow a change of language.
    updateSwitchCaptions();
    if (symbolPage())
        capsButton.drawNoImage(painter, pos);
    else
        capsButton.drawNoText(painter, pos);
    symbolButton.drawNoImage(painter, pos);
    spaceButton.draw(painter, pos, false);
    hideButton.draw(painter, pos, false);

    // Previews get their own pass after all keys, so that no key painted later covers them.
    for (const ImageButton &key : qAsConst(buttons))
        if (key.isPressed() && key.isEnabled())
            keyboardkeys::drawPreview(painter, pos, key, basicFont);
    painter.restore();
}

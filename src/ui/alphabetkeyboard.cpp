// AlphabetKeyboard: layout per build, switch states, key states, painting
// and hit test.

#include "ui/alphabetkeyboard.h"

#include "ui/keyboardkeys.h"
#include "ui/uibuild.h"
#include "ui/uidraw.h"

#include <QPainter>

namespace {

const QColor kDigitKeyColor(0x2e, 0x2e, 0x2e);
constexpr int kLetterCount = 26;
constexpr int kDigitCount = 10;
constexpr int kDigitBand = 68; // height of the band behind the digit row

// Key rectangles of one build, relative to the keyboard's origin.
struct Layout
{
    keyboardkeys::Row rows[3];
    int digitX, digitStep, digitY, digitW, digitH, zeroX;
    QRect del, caps, number, symbol, space, hide;
};

// Digits 1 to 9 run from digitX in steps of digitStep and 0 follows at zeroX: here 25 + 9 * 98 =
// 907. The negative digitY puts the row above the keyboard's origin, inside the digit band.
const Layout kPortrait = {
    {{0, 10, 6, 102, 6, 94, 50}, {10, 9, 53, 102, 74, 94, 50}, {19, 7, 156, 102, 142, 94, 50}},
    25, 98, -62, 92, 49, 907,
    QRect(883, 142, 135, 50), QRect(6, 142, 134, 50), QRect(144, 210, 125, 50),
    QRect(6, 210, 125, 50), QRect(288, 210, 448, 50), QRect(755, 210, 263, 50)};

// The same arrangement for a narrower screen: digit 0 stands at 22 + 9 * 56 = 526, and the delete
// and hide keys both reach to x 594.
const Layout kDefault = {
    {{0, 10, 6, 60, 6, 50, 69}, {10, 9, 38, 60, 93, 50, 69}, {19, 7, 96, 60, 179, 50, 69}},
    22, 56, -62, 50, 50, 526,
    QRect(527, 178, 67, 68), QRect(6, 178, 66, 68), QRect(80, 264, 64, 68),
    QRect(6, 264, 64, 68), QRect(155, 264, 290, 68), QRect(456, 264, 138, 68)};

void place(CheckBox &key, const QRect &r)
{
    key.setData(r.x(), r.y(), r.width(), r.height());
}

} // namespace

// The 26 letters and the 26 symbols are listed in key order, so one position names a key, its
// letter, its symbol and the symbol's enabled flag: position 0 is "q" and ",", position 25 is "m"
// and "}". A change to one list must keep the others in step.
AlphabetKeyboard::AlphabetKeyboard()
    : alphaTexts(QStringLiteral("q w e r t y u i o p a s d f g h j k l z x c v b n m").split(QLatin1Char(' ')))
    , symbolTexts(QStringLiteral(", . ? ! : ; ~ @ % # * _ ^ \\ | & - / + = < > ( ) { }").split(QLatin1Char(' ')))
{
    for (int i = 0; i < kLetterCount; ++i) {
        buttons.append(ImageButton());
        symbolEnabled.append(true);
    }
    for (int i = 0; i < kDigitCount; ++i)
        numberButtons.append(ImageButton());
}

// ---- Layout ---------------------------------------------------------------

void AlphabetKeyboard::init(QFont *textFont)
{
    // Only the pointer is kept, and draw uses it for the previews, so the font must outlive the
    // keyboard's use or be replaced through init.
    basicFont = textFont;
    const Layout &l = uiIsPortrait() ? kPortrait : kDefault;
    keyboardkeys::layOutCharacterKeys(buttons, l.rows, textFont);
    for (int d = 0; d < kDigitCount; ++d) {
        ImageButton &key = numberButtons[d];
        const int x = d == 0 ? l.zeroX : l.digitX + l.digitStep * (d - 1);
        key.setData(x, l.digitY, l.digitW, l.digitH);
        key.setText(QString::number(d));
        key.setSwitchColor(kDigitKeyColor, keyboardkeys::pressedKeyColor());
        key.setTextInfo(keyboardkeys::captionColor(), textFont, Qt::AlignHCenter | Qt::AlignVCenter);
        key.setTextEnabledSwitchColor(keyboardkeys::disabledCaptionColor(), keyboardkeys::captionColor());
    }

    keyboardkeys::layOutEditKeys(delButton, l.del, spaceButton, l.space, hideButton, l.hide);

    place(capsButton, l.caps);
    capsButton.setImage(QStringLiteral(":/keyboard/full-capslock-inactive"),
                        QStringLiteral(":/keyboard/full-capslock-active"));
    place(numberSwitchButton, l.number);
    numberSwitchButton.setImage(QStringLiteral(":/keyboard/full-number-inactive"),
                                QStringLiteral(":/keyboard/full-number-active"));
    numberSwitchButton.setDisabledImage(QStringLiteral(":/keyboard/full-number-disabled"));
    place(symbolButton, l.symbol);
    symbolButton.setImage(QStringLiteral(":/keyboard/full-symbol-inactive"),
                          QStringLiteral(":/keyboard/full-symbol-active"));
    symbolButton.setDisabledImage(QStringLiteral(":/keyboard/full-symbol-disabled"));
    relabel();
}

// Sets only origin and size: the key rectangles are relative to the origin, so a move needs no new
// layout.
void AlphabetKeyboard::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
}

// ---- Switches -------------------------------------------------------------

void AlphabetKeyboard::relabel()
{
    // Key indexes start at 1, since hitTest uses 0 for a touch that selects no key, hence the
    // shift from the list position.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i].setText(getKey(i + 1));
}

// The switch is set first because relabel reads it through getKey. While the symbol page is shown
// the captions stay symbols, and the new case appears when the letters return.
void AlphabetKeyboard::setCapsLockSwitch(bool upper)
{
    capsButton.setChecked(upper);
    relabel();
}

void AlphabetKeyboard::setCapsLockSwitch()
{
    setCapsLockSwitch(!capsButton.isChecked());
}

void AlphabetKeyboard::setSymbolSwitch(bool on)
{
    symbolButton.setChecked(on);
    relabel();
}

void AlphabetKeyboard::setSymbolSwitch()
{
    setSymbolSwitch(!symbolButton.isChecked());
}

// Needs no relabel, unlike the other two switches: the digit captions set by init do not depend on
// it.
void AlphabetKeyboard::setNumberSwitch()
{
    numberSwitchButton.setChecked(!numberSwitchButton.isChecked());
}

// ---- Enabled keys and symbols ---------------------------------------------

ImageButton *AlphabetKeyboard::functionKey(int index)
{
    return const_cast<ImageButton *>(static_cast<const AlphabetKeyboard *>(this)->functionKey(index));
}

// Maps a key index to its key: 1 to buttonNum are the character keys, the next ones the digits
// from 0 up, so buttonNum + 4 is digit 3. The three switches give null here and are found by
// switchKey, which is why callers try both.
const ImageButton *AlphabetKeyboard::functionKey(int index) const
{
    if (index >= 1 && index <= buttonNum)
        return &buttons.at(index - 1);
    if (index > buttonNum && index <= collectionButtonNum)
        return &numberButtons.at(index - buttonNum - 1);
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

CheckBox *AlphabetKeyboard::switchKey(int index)
{
    return const_cast<CheckBox *>(static_cast<const AlphabetKeyboard *>(this)->switchKey(index));
}

const CheckBox *AlphabetKeyboard::switchKey(int index) const
{
    switch (index) {
    case KEY_CAPS:
        return &capsButton;
    case KEY_NUMBER:
        return &numberSwitchButton;
    case KEY_SYMBOL:
        return &symbolButton;
    default:
        return nullptr;
    }
}

void AlphabetKeyboard::setEnabled(int index, bool flag)
{
    if (ImageButton *key = functionKey(index))
        key->setEnabled(flag);
    else if (CheckBox *sw = switchKey(index))
        sw->setEnabled(flag);
}

bool AlphabetKeyboard::isEnabled(int index) const
{
    if (const CheckBox *sw = switchKey(index))
        return sw->isEnabled();
    const ImageButton *key = functionKey(index);
    return key && key->isEnabled();
}

// A text that is not in the list gives index -1, which the indexed overload ignores.
void AlphabetKeyboard::setSymbolEnable(const QString &value, bool flag)
{
    setSymbolEnable(symbolTexts.indexOf(value), flag);
}

// The index here is the list position from 0, one less than the key index: "@" is symbol 7 on key
// 8, which it shares with "i".
void AlphabetKeyboard::setSymbolEnable(int index, bool flag)
{
    if (index >= 0 && index < symbolEnabled.size())
        symbolEnabled[index] = flag;
}

bool AlphabetKeyboard::isSymbolEnable(int index) const
{
    return index >= 0 && index < symbolEnabled.size() && symbolEnabled.at(index);
}

bool AlphabetKeyboard::isSymbolEnable(const QString &value) const
{
    return isSymbolEnable(symbolTexts.indexOf(value));
}

// ---- Keys -----------------------------------------------------------------

bool AlphabetKeyboard::hitTest(const QPoint &testPos, int &selectItem) const
{
    // A true result means the touch belongs to the keyboard, even on a disabled key or the blank
    // area, where selectItem is 0; only a usable key gives its index.
    selectItem = 0;
    const QPoint p = testPos - pos;
    for (int i = 0; i < buttons.size(); ++i) {
        const ImageButton &key = buttons.at(i);
        if (!key.hitTest(p, false))
            continue;
        // A switched-off symbol blocks its key only on the symbol page; the letter on the same key
        // stays usable.
        const bool usable = key.isEnabled() && (!symbolPage() || isSymbolEnable(i));
        selectItem = usable ? i + 1 : 0;
        return true;
    }
    // The digit keys lie at negative y, outside the area tested at the end, and count only while
    // their row is shown.
    if (digitRowShown()) {
        for (int i = 0; i < numberButtons.size(); ++i) {
            const ImageButton &key = numberButtons.at(i);
            if (key.hitTest(p, false)) {
                selectItem = key.isEnabled() ? buttonNum + 1 + i : 0;
                return true;
            }
        }
    }
    if (delButton.hitTest(p, false)) {
        selectItem = delButton.isEnabled() ? KEY_DELETE : 0;
        return true;
    }
    for (int index : {KEY_CAPS, KEY_NUMBER, KEY_SYMBOL}) {
        const CheckBox *sw = switchKey(index);
        if (sw->hitTest(p)) {
            selectItem = sw->isEnabled() ? index : 0;
            return true;
        }
    }
    if (spaceButton.hitTest(p, false)) {
        selectItem = spaceButton.isEnabled() ? KEY_SPACE : 0;
        return true;
    }
    if (hideButton.hitTest(p, false)) {
        selectItem = hideButton.isEnabled() ? KEY_HIDE : 0;
        return true;
    }
    return 0 <= p.x() && p.x() <= size.width() && 0 <= p.y() && p.y() <= size.height();
}

void AlphabetKeyboard::releaseAll()
{
    blankPressed = false;
    for (ImageButton &key : buttons)
        key.setPressed(false);
    for (ImageButton &key : numberButtons)
        key.setPressed(false);
    delButton.setPressed(false);
    capsButton.setHitFlag(false);
    numberSwitchButton.setHitFlag(false);
    symbolButton.setHitFlag(false);
    spaceButton.setPressed(false);
    hideButton.setPressed(false);
}

void AlphabetKeyboard::clearPressed()
{
    releaseAll();
}

void AlphabetKeyboard::setPressed(int index, bool flag)
{
    if (index < 0 || index > KEY_HIDE)
        return;
    // A blank press leaves the key marks as they are; isPressed looks at it first and reports 0
    // before any key.
    if (index == 0) {
        blankPressed = flag;
        return;
    }
    // Returns before releaseAll, so the index of a hidden digit leaves the present press
    // untouched.
    if (index > buttonNum && index <= collectionButtonNum && !digitRowShown())
        return;
    // Keeps at most one key pressed; with flag false too, all keys are released, not just the one
    // named.
    releaseAll();
    if (ImageButton *key = functionKey(index))
        key->setPressed(flag);
    else if (CheckBox *sw = switchKey(index))
        sw->setHitFlag(flag);
}

// Gives the index of the pressed key, 0 for a blank press and -1 for none, so the result must not
// be read as a bool.
int AlphabetKeyboard::isPressed() const
{
    if (blankPressed)
        return 0;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i).isPressed())
            return i + 1;
    for (int i = 0; i < numberButtons.size(); ++i)
        if (numberButtons.at(i).isPressed())
            return buttonNum + 1 + i;
    if (delButton.isPressed())
        return KEY_DELETE;
    if (capsButton.isHit())
        return KEY_CAPS;
    if (numberSwitchButton.isHit())
        return KEY_NUMBER;
    if (symbolButton.isHit())
        return KEY_SYMBOL;
    if (spaceButton.isPressed())
        return KEY_SPACE;
    if (hideButton.isPressed())
        return KEY_HIDE;
    return -1;
}

QString AlphabetKeyboard::getKey(int index) const
{
    if (index >= 1 && index <= buttonNum) {
        if (symbolPage())
            return symbolTexts.value(index - 1);
        const QString letter = alphaTexts.value(index - 1);
        return capsButton.isChecked() ? letter.toUpper() : letter;
    }
    if (index > buttonNum && index <= collectionButtonNum)
        return numberButtons.at(index - buttonNum - 1).getText();
    if (index == KEY_SPACE)
        return QStringLiteral(" ");
    // Delete, hide and the three switches enter no text, so callers must act on their index.
    return QString();
}

// ---- Painting -------------------------------------------------------------

void AlphabetKeyboard::draw(QPainter &painter)
{
    const QSize canvas = uidraw::canvasSize();
    painter.save();
    keyboardkeys::fillBackground(painter, pos);

    for (int i = 0; i < buttons.size(); ++i) {
        ImageButton &key = buttons[i];
        const bool keyEnabled = key.isEnabled();
        // Disables the key for this one drawing so that a switched-off symbol is painted as
        // disabled. The key's own state is put back afterwards, because hitTest and the letter
        // page rely on it.
        if (symbolPage() && !isSymbolEnable(i))
            key.setEnabled(false);
        key.draw(painter, pos, false);
        key.setEnabled(keyEnabled);
    }
    if (digitRowShown()) {
        // QRect includes both corner points, so the - 1 on each axis makes the band 68 rows high,
        // ending just above the keyboard's origin, and exactly as wide as the canvas.
        uidraw::fillRect(painter, QRect(QPoint(pos.x(), pos.y() - kDigitBand), QPoint(pos.x() + canvas.width() - 1, pos.y() - 1)),
                         keyboardkeys::backgroundColor());
        for (ImageButton &key : numberButtons)
            key.draw(painter, pos, false);
    }

    delButton.draw(painter, pos, false);
    capsButton.draw(painter, pos);
    numberSwitchButton.draw(painter, pos);
    symbolButton.draw(painter, pos);
    spaceButton.draw(painter, pos, false);
    hideButton.draw(painter, pos, false);

    // Previews are painted after all the keys so that no neighbouring key covers them.
    for (const ImageButton &key : qAsConst(buttons))
        if (key.isPressed())
            keyboardkeys::drawPreview(painter, pos, key, basicFont);
    if (digitRowShown())
        for (const ImageButton &key : qAsConst(numberButtons))
            if (key.isPressed())
                keyboardkeys::drawPreview(painter, pos, key, basicFont);
    painter.restore();
}

// NumberKeyboard: grid layout, key states, painting and hit test.

#include "ui/numberkeyboard.h"

#include <QPainter>
#include <QPen>

namespace {

const QColor kKeyColor(0x60, 0x60, 0x60);
const QColor kKeyPressedColor(0x99, 0x99, 0x99);
const QColor kLineColor(0x2e, 0x2e, 0x2e);
const QColor kCaptionColor(0xff, 0xff, 0xff);
constexpr int kLineWidth = 2;

const char *const kCaptions[NumberKeyboard::KEY_COUNT - 1] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0"};

} // namespace

NumberKeyboard::NumberKeyboard()
{
    for (int i = 0; i < KEY_COUNT; ++i)
        buttons.append(ImageButton());
}

void NumberKeyboard::init(QFont *textFont)
{
    for (int i = 0; i < KEY_COUNT - 1; ++i) {
        ImageButton &key = buttons[i];
        key.setSwitchColor(kKeyColor, kKeyPressedColor);
        key.setText(QString::fromLatin1(kCaptions[i]));
        key.setTextInfo(kCaptionColor, textFont, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    ImageButton &del = buttons[KEY_DELETE - 1];
    del.setImage(QStringLiteral(":/keyboard/keyboard-del-inactive"), QStringLiteral(":/keyboard/keyboard-del-active"));
    del.setSwitchColor(kKeyColor, kKeyPressedColor);
}

void NumberKeyboard::setData(int x, int y, int w, int h)
{
    pos = QPoint(x, y);
    size = QSize(w, h);
    const int c = w / 3;
    const int q = h / 4;
    const int k = c - 2;
    const int r = q - 1;
    const int lefts[3] = {1, c + 1, 2 * c};
    const int widths[3] = {k, k, k + (w - 3 * c)};
    const int tops[4] = {1, q + 1, 2 * r + 3, 3 * r + 4};
    for (int n = 0; n < KEY_COUNT; ++n) {
        const int row = n / 3, col = n % 3;
        buttons[n].setData(lefts[col], tops[row], widths[col], r);
    }

    const QPoint frame[8] = {{0, 0}, {w - 1, 0}, {0, 0}, {0, h}, {0, h}, {w - 1, h}, {w - 1, h}, {w - 1, 0}};
    const QPoint separators[10] = {{c, 0},         {c, h},         {2 * c - 1, 0},     {2 * c - 1, h},
                                   {0, q + 1},     {w - 1, q + 1}, {0, 2 * r + 3},     {w - 1, 2 * r + 3},
                                   {0, 3 * r + 4}, {w - 1, 3 * r + 4}};
    for (int i = 0; i < 8; ++i) {
        lines1[i] = frame[i];
        newLines1[i] = frame[i] + pos;
    }
    for (int i = 0; i < 10; ++i) {
        lines2[i] = separators[i];
        newLines2[i] = separators[i] + pos;
    }
}

void NumberKeyboard::clearPressed()
{
    for (ImageButton &key : buttons)
        key.setPressed(false);
}

bool NumberKeyboard::hitTest(const QPoint &testPos, int &selectItem) const
{
    const QPoint p = testPos - pos;
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i).hitTest(p, false)) {
            selectItem = i + 1;
            return true;
        }
    }
    if (0 <= p.x() && p.x() <= size.width() && 0 <= p.y() && p.y() <= size.height()) {
        selectItem = 0;
        return true;
    }
    selectItem = -1;
    return false;
}

void NumberKeyboard::setPressed(int index, bool flag)
{
    if (index < 1 || index > buttons.size())
        return;
    clearPressed();
    buttons[index - 1].setPressed(flag);
}

int NumberKeyboard::isPressed() const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i).isPressed())
            return i + 1;
    return -1;
}

QString NumberKeyboard::getKey(int index) const
{
    if (index < 1 || index >= KEY_DELETE)
        return QString();
    return QString::fromLatin1(kCaptions[index - 1]);
}

void NumberKeyboard::draw(QPainter &painter)
{
    painter.save();
    for (ImageButton &key : buttons)
        key.draw(painter, pos, false);
    painter.setPen(QPen(QBrush(kLineColor), kLineWidth));
    for (int i = 0; i < 8; i += 2)
        painter.drawLine(newLines1[i], newLines1[i + 1]);
    for (int i = 0; i < 10; i += 2)
        painter.drawLine(newLines2[i], newLines2[i + 1]);
    painter.restore();
}

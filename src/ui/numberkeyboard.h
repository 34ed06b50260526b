#ifndef KWQ_NUMBERKEYBOARD_H
#define KWQ_NUMBERKEYBOARD_H

// NumberKeyboard: the keypad for numeric entry, a 3 x 4 grid of keys over a
// frame of separator lines. Keys 1 to 9 are the digits, 10 the decimal
// point, 11 zero, 12 delete; 0 is the keypad's blank area, -1 nothing.

#include "ui/imagebutton.h"
#include "ui/uicomponent.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QFont;
class QPainter;

class NumberKeyboard : public UIComponent
{
public:
    static constexpr int KEY_COUNT = 12;
    static constexpr int KEY_POINT = 10;
    static constexpr int KEY_ZERO = 11;
    static constexpr int KEY_DELETE = 12;

    NumberKeyboard();

    bool isComponentPressed() const override { return isPressed() >= 0; }
    void clearPressed() override;
    virtual void draw(QPainter &painter);

    // Colours, captions and the delete pictures.
    void init(QFont *textFont);
    // Place the keypad and lay out the keys and lines.
    void setData(int x, int y, int w, int h);
    void setVisible(bool flag) { visible = flag; }
    bool isVisible() const { return visible; }

    // The key under the point (first in key order), 0 on the keypad's blank
    // area, -1 and false outside.
    bool hitTest(const QPoint &testPos, int &selectItem) const;
    bool hitTest(int x, int y, int &selectItem) const { return hitTest(QPoint(x, y), selectItem); }
    // Press key index alone (1 to 12; other numbers change nothing).
    void setPressed(int index, bool flag);
    // The first pressed key, or -1.
    int isPressed() const;
    // The text a key types; empty for delete and other numbers.
    QString getKey(int index) const;

    friend struct ComponentInspector; // tests look inside (tests/support/componentinspector.h)
private:
    bool visible = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    QList<ImageButton> buttons;
    QPoint lines1[8];    // outer frame, relative to pos
    QPoint lines2[10];   // separators, relative to pos
    QPoint newLines1[8]; // the same on the canvas
    QPoint newLines2[10];
};

#endif // KWQ_NUMBERKEYBOARD_H

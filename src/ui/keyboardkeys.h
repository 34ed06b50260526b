#ifndef KWQ_KEYBOARDKEYS_H
#define KWQ_KEYBOARDKEYS_H

// What the two text keyboards (AlphabetKeyboard, WifiAlphabetKeyboard)
// share: the look of their character keys, the delete, space and hide keys,
// the background and the enlarged caption above a pressed key. Each
// keyboard keeps its own key numbers, switches and hit test.

#include "ui/imagebutton.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>

class QFont;
class QPainter;

namespace keyboardkeys {

QColor keyColor();
QColor pressedKeyColor();
QColor captionColor();
QColor disabledCaptionColor();
QColor backgroundColor();

// One row of character keys: keys firstKey .. firstKey + count - 1, the
// i-th at (x + step * i, y), each w by h; relative to the keyboard.
struct Row
{
    int firstKey, count, x, step, y, w, h;
};

// Place the character keys of three rows and give them the keys' colours
// and the caption font, centred.
void layOutCharacterKeys(QList<ImageButton> &keys, const Row (&rows)[3], QFont *font);
// Place the delete, space and hide keys and give them their pictures.
void layOutEditKeys(ImageButton &del, const QRect &delRect, ImageButton &space, const QRect &spaceRect,
                    ImageButton &hide, const QRect &hideRect);
// Fill the keyboard's area, from its origin to the canvas's right and
// bottom edges, with the background.
void fillBackground(QPainter &painter, const QPoint &origin);
// Paint the caption of a pressed key, enlarged, in a box above it.
void drawPreview(QPainter &painter, const QPoint &origin, const ImageButton &key, QFont *font);

} // namespace keyboardkeys

#endif // KWQ_KEYBOARDKEYS_H

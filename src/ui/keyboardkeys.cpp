// The character keys, edit keys, background and key preview of the two
// text keyboards.

#include "ui/keyboardkeys.h"

#include "ui/uidraw.h"

#include <QPainter>

namespace keyboardkeys {

// layOutCharacterKeys() copies this and the pressed colour into each key, so a changed value
// reaches existing keys only at the next layout.
QColor keyColor()
{
    return QColor(0x60, 0x60, 0x60);
}

QColor pressedKeyColor()
{
    return QColor(0x99, 0x99, 0x99);
}

// Used for enabled captions and for the preview, so the two stay alike.
QColor captionColor()
{
    return QColor(0xff, 0xff, 0xff);
}

QColor disabledCaptionColor()
{
    return QColor(0x8c, 0x89, 0x89);
}

QColor backgroundColor()
{
    return QColor(0x2e, 0x2e, 0x2e);
}

// The list must already hold every index the rows name; nothing is appended here. With x = 10 and
// step = 60, the key at i = 3 lands at x = 190. A step larger than w leaves gaps between keys.
void layOutCharacterKeys(QList<ImageButton> &keys, const Row (&rows)[3], QFont *font)
{
    for (const Row &row : rows) {
        for (int i = 0; i < row.count; ++i) {
            ImageButton &key = keys[row.firstKey + i];
            key.setData(row.x + row.step * i, row.y, row.w, row.h);
            key.setSwitchColor(keyColor(), pressedKeyColor());
            key.setTextInfo(captionColor(), font, Qt::AlignHCenter | Qt::AlignVCenter);
            // With this switch on, the enabled state picks the caption colour and the one passed
            // to setTextInfo() is no longer reached.
            key.setTextEnabledSwitchColor(disabledCaptionColor(), captionColor());
        }
    }
}

// Each setData() also resets the key's hot spot, so a larger touch area has to be set after this
// call.
void layOutEditKeys(ImageButton &del, const QRect &delRect, ImageButton &space, const QRect &spaceRect,
                    ImageButton &hide, const QRect &hideRect)
{
    del.setData(delRect.x(), delRect.y(), delRect.width(), delRect.height());
    del.setImage(QStringLiteral(":/keyboard/full-del-inactive"), QStringLiteral(":/keyboard/full-del-active"));
    space.setData(spaceRect.x(), spaceRect.y(), spaceRect.width(), spaceRect.height());
    space.setImage(QStringLiteral(":/keyboard/full-space-inactive"), QStringLiteral(":/keyboard/full-space-active"));
    hide.setData(hideRect.x(), hideRect.y(), hideRect.width(), hideRect.height());
    hide.setImage(QStringLiteral(":/keyboard/full-hide-inactive"), QStringLiteral(":/keyboard/full-hide-active"));
}

void fillBackground(QPainter &painter, const QPoint &origin)
{
    const QSize canvas = uidraw::canvasSize();
    // The two-corner QRect includes its last pixel, hence the - 1. With origin (0, 200) and a
    // canvas 480 high, rows 200 to 479 are filled.
    uidraw::fillRect(painter, QRect(origin, QPoint(origin.x() + canvas.width() - 1, canvas.height() - 1)), backgroundColor());
}

void drawPreview(QPainter &painter, const QPoint &origin, const ImageButton &key, QFont *font)
{
    const int kx = origin.x() + key.getPos().x(), ky = origin.y() + key.getPos().y();
    // The box is 100 x 60 whatever the key's size. A key at (200, 300) gets x 195 to 294 and y 239
    // to 298, leaving one pixel row free above the key.
    const QRect box(QPoint(kx - 5, ky - 61), QPoint(kx + 94, ky - 2));
    uidraw::fillRect(painter, box, QColor(0xc3, 0x0d, 0x22));
    // Font and text colour stay set on the painter afterwards; later drawing must choose its own.
    painter.setFont(uidraw::fontOr(font, painter));
    uidraw::setTextColor(painter, captionColor());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, key.getText());
}

} // namespace keyboardkeys

// The screen areas' drawing kit (see paintwidget-kit.h).

#include "paintwidget-kit.h"

#include "global.h"

#include "ui/uidraw.h"

namespace pagekit {

void dim(int w, int h, QPainter &p, int alpha)
{
    p.fillRect(QRect(0, 0, w, h), QColor(0, 0, 0, alpha));
}

void drawText(QPainter &p, const QRect &rect, int flags, const QString &str, const QColor &color, const QFont &font)
{
    p.save();
    uidraw::setTextColor(p, color);
    p.setFont(font);
    p.drawText(rect, flags, str);
    p.restore();
}

bool isLongLanguage()
{
    return globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_JAPANESE ||
           globalLanguage == LANG_SPANISH;
}

} // namespace pagekit

// The screen areas' drawing kit (see paintwidget-kit.h).

#include "paintwidget-kit.h"

#include "global.h"

#include "ui/uidraw.h"

namespace pagekit {

void dim(int w, int h, QPainter &p, int alpha)
{
    // Where nothing else is painted, an alpha of 0 leaves the page as it was and 255 would hide
    // it; the default of 216 lets about 15 percent of it show through.
    fillRect(p, QRect(0, 0, w, h), QColor(0, 0, 0, alpha));
}

void drawText(QPainter &p, const QRect &rect, int flags, const QString &str, const QColor &color, const QFont &font)
{
    // The text colour and font set below would otherwise stay on the painter and carry over into
    // whatever the caller draws next.
    p.save();
    uidraw::setTextColor(p, color);
    p.setFont(font);
    p.drawText(rect, flags, str);
    p.restore();
}

void drawPager(QPainter &p, const QRect &rect, int page, int pages, const QFont &font, ImageButton &next,
               ImageButton &prev)
{
    // The page index counts from 0: page 0 of 3 reads "1 / 3" and gets just the next button, page
    // 2 reads "3 / 3" and gets just the previous one, and a single page gets neither.
    drawText(p, rect, ALIGN_CENTER, QStringLiteral("%1 / %2").arg(page + 1).arg(pages), palette::COUNTER, font);
    if (page < pages - 1)
        next.draw(p, QPoint(0, 0), false);
    if (page > 0)
        prev.draw(p, QPoint(0, 0), false);
}

bool isLongLanguage()
{
    return globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_JAPANESE ||
           globalLanguage == LANG_SPANISH;
}

QString languageCode(int language)
{
    // These are the program's own codes, not the ISO 639 ones ("cn" and "jp", not "zh" and "ja"),
    // so they can't be swapped for a locale name.
    switch (language) {
    case LANG_SIMPLIFIEDCHINESE:
        return QStringLiteral("cn");
    case LANG_FRENCH:
        return QStringLiteral("fr");
    case LANG_RUSSIAN:
        return QStringLiteral("ru");
    case LANG_JAPANESE:
        return QStringLiteral("jp");
    case LANG_SPANISH:
        return QStringLiteral("es");
    default:
        return QStringLiteral("en");
    }
}

} // namespace pagekit

// The lock screen: black, with the logo and the temperatures while idle or
// the build plate, the model preview and the print figures while busy; its
// two layouts swap every 30 s. A touch opens the password entry over it.
// Nothing else is painted while it is up.

#include "paintwidget-system.h"
#include "paintwidget-kit.h"

#include <QPainter>

using namespace pagekit;

namespace {

// The text blocks are this wide; the idle rows this far apart, the busy
// rows this high.
constexpr int BLOCK_W = 328;
constexpr int IDLE_ROW = 145;
constexpr int BUSY_ROW = 82;

// Joins number, degree sign and unit without a space, as in "25°C". The busy layout does not use
// this, because it draws the unit in a font of its own.
QString degrees(int value)
{
    return QStringLiteral("%1").arg(value, 0, 10) + QChar(0x00B0) + QLatin1Char('C');
}

// The idle captions and the unlock hint both ask this, so they change font together in Russian and
// Spanish.
bool captionInUnitFont()
{
    return globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
}

} // namespace

void PaintWidget::drawScreenSaver(int w, int h, QPainter &painter)
{
    // A negative step means the lock screen is not up, and nothing is painted. Step 1 selects the
    // second layout; any other step from 0 up gives the first.
    if (screenSaverStep < 0)
        return;
    const bool portrait = screenBuild == UiBuild::Portrait;
    fillRect(painter, 0, 0, w, h, Qt::black);

    // The preview's share, held to 0 to 100 %.
    float percent = 0;
    // The check avoids a division by zero before a height is known; the share then stays 0. A
    // height of 30 out of 120 gives 25, and 130 out of 120 is cut from about 108 to 100.
    if (qAbs(totalHeight) > 0.001f)
        percent = qBound(0.0f, printHeight * 100.0f / totalHeight, 100.0f);

    // The print figures stay up while showPrintData is set, even when isPrinting is no longer
    // true.
    const bool busy = isPrinting || showPrintData;
    const bool second = screenSaverStep == 1;
    // The hint changes ends with the layout: near the bottom in the first, at the top in the
    // second.
    int hintY = second ? 50 : (portrait ? 526 : 947);
    if (!busy) {
        // Logo and text block differ in width, so after the swap one is centred where the other
        // was. With a logo 300 wide it goes to 105 + 14 = 119, centred on 269 like the block
        // before it, and the block goes to 612 - 14 = 598, centred on 762.
        const int pw = screenLogoIcon.getSize().width();
        QPoint logo, block;
        if (portrait) {
            logo = second ? QPoint((BLOCK_W - pw) / 2 + 105, 222) : QPoint(612, 172);
            block = second ? QPoint((pw - BLOCK_W) / 2 + 612, 135) : QPoint(105, 85);
        } else {
            logo = second ? QPoint(174, 150) : QPoint(174, 593);
            block = second ? QPoint(136, 500) : QPoint(136, 88);
        }
        // The position depends on the step, so it is set again before each draw.
        screenLogoIcon.setPos(logo);
        screenLogoIcon.draw(painter);
        drawScreenSaverTextBlockIdle(block.x(), block.y(), painter);
    } else {
        // The same swap as for the logo, with 515 as the plate's column. In all four layouts the
        // preview starts 119 below the top of the plate (495 - 376, for example), so the two have
        // to be moved together.
        const int pw = imgBuildPlate.getSize().width();
        QPoint plate, preview, block;
        if (portrait) {
            plate = second ? QPoint((BLOCK_W - pw) / 2 + 105, 426) : QPoint(515, 376);
            preview = second ? QPoint(plate.x(), 545) : QPoint(515, 495);
            block = second ? QPoint((pw - BLOCK_W) / 2 + 515, 98) : QPoint(105, 48);
        } else {
            plate = second ? QPoint(37, 450) : QPoint(37, 787);
            preview = second ? QPoint(0, 569) : QPoint(0, 906);
            block = second ? QPoint(136, 580) : QPoint(136, 51);
        }
        imgBuildPlate.setPos(plate);
        // The plate is painted before the preview so that the model appears to stand on it.
        imgBuildPlate.draw(painter);
        drawModelPreview(preview.x(), preview.y(), percent, w, h, painter);
        drawScreenSaverTextBlockBusy(block.x(), block.y(), painter);
    }

    // The hint gives way to the password panel: with the panel closed the method ends here,
    // otherwise the panel is laid over the layout painted above.
    if (!showScreenSaverPasswordPanel) {
        drawText(painter, QRect(0, hintY, w, 50), ALIGN_TOP_CENTER, tr("Touch anywhere to unlock"), palette::LOCK_HINT,
                 captionInUnitFont() ? tab3_unitFont : numberKeyboardFont);
        return;
    }

    // The password entry.
    SettingsArea::drawPasswordPanel(*this, w, h, painter, SystemArea::lockScreenEntry(*this),
                                    textScreenLockPasswordName, screenLockPassErrorStr);
}

// The temperatures, one row a nozzle and the bed, 145 apart.
void PaintWidget::drawScreenSaverTextBlockIdle(int x, int y, QPainter &painter)
{
    // One line is drawn under each nozzle row and none under the bed row, which comes last. More
    // than two extruders are treated as two.
    const int n = currentExtruderCount >= 2 ? 2 : (currentExtruderCount == 1 ? 1 : 0);
    for (int i = 0; i < n; ++i)
        fillRect(painter, x, y + 108 + IDLE_ROW * i, BLOCK_W, 1, palette::ACCENT);
    const bool two = currentExtruderCount >= 2;
    const QFont &caption = captionInUnitFont() ? tab3_unitFont : numberKeyboardFont;
    // Captions and values are matched by index, so an entry added to one list needs its partner in
    // the other.
    QStringList captions;
    QList<int> values;
    captions << (two ? tr("L-Nozzle temp.") : tr("Nozzle temp."));
    values << extruderTemp1;
    if (two) {
        captions << tr("R-Nozzle temp.");
        values << extruderTemp2;
    }
    captions << tr("Heatbed temp.");
    values << bedTemp;
    for (int i = 0; i < captions.size(); ++i) {
        const int row = y + IDLE_ROW * i;
        drawText(painter, QRect(x, row, BLOCK_W, 50), ALIGN_TOP_CENTER, captions.at(i), palette::ACCENT, caption);
        // The value starts 44 below its caption and its box ends at 94, clear of the line at 108
        // and the next row at 145.
        drawText(painter, QRect(x, row + 44, BLOCK_W, 50), ALIGN_TOP_CENTER, degrees(values.at(i)), Qt::white,
                 tab1_showNumFont);
    }
}

// Temperatures, progress and time, each row caption, value and unit centred
// together, 82 high.
void PaintWidget::drawScreenSaverTextBlockBusy(int x, int y, QPainter &painter)
{
    // The lines separate the rows, so there is one fewer than rows: one nozzle gives four rows and
    // 3 lines, two nozzles five rows and 4 lines.
    const int k = qMin(currentExtruderCount + 2, 4);
    for (int j = 1; j <= k; ++j)
        fillRect(painter, x, y + BUSY_ROW * j, BLOCK_W, 1, palette::ACCENT);

    const QString degree = QString(QChar(0x00B0)) + QLatin1Char('C');
    // Three lists matched by index; a row needs an entry in all of them.
    QStringList captions, values, units;
    if (currentExtruderCount >= 2) {
        captions << tr("L-Nozzle Temp.") << tr("R-Nozzle Temp.");
        values << QStringLiteral("%1").arg(extruderTemp1) << QStringLiteral("%1").arg(extruderTemp2);
        units << degree << degree;
    } else {
        captions << tr("Nozzle Temp.");
        values << QStringLiteral("%1").arg(extruderTemp1);
        units << degree;
    }
    captions << tr("Heatbed Temp.") << tr("Percentage") << tr("Time Est.");
    qint64 elapsed = 0;
    qint64 total = 0;
    // Fills both arguments, which the time row needs: the value is the remaining time, total -
    // elapsed, and the total goes into the unit column, in the unit's font.
    getTimeViewData(elapsed, total);
    values << QStringLiteral("%1").arg(bedTemp) << QStringLiteral("%1").arg(double(printProgress), 0, 'f', 1)
           << getTimeString(total - elapsed);
    // arg() replaces the lowest marker present, so %2 is filled although there is no %1.
    units << degree << QStringLiteral("%") << QStringLiteral(" / %2").arg(getTimeString(total));

    for (int i = 0; i < captions.size(); ++i) {
        const int r = y + BUSY_ROW * i;
        const int wc = TextLabel::getTextWidth(captions.at(i), tab3_unitFont, painter);
        const int wv = TextLabel::getTextWidth(values.at(i), tab1_showNumLiteFont, painter);
        const int wu = TextLabel::getTextWidth(units.at(i), text15Font, painter);
        // Centres the three parts with a gap of 10 after the caption: widths of 120, 60 and 28
        // make 218, so the row starts (328 - 218) / 2 = 55 into the block. The widths must be
        // measured in the fonts used for drawing, or the parts overlap or drift apart.
        const int sx = x + (BLOCK_W - (wc + wv + wu + 10)) / 2;
        drawText(painter, QRect(sx, r, BLOCK_W, BUSY_ROW), ALIGN_LEFT, captions.at(i), palette::ACCENT, tab3_unitFont);
        drawText(painter, QRect(sx + wc + 10, r, BLOCK_W, BUSY_ROW), ALIGN_LEFT, values.at(i), Qt::white,
                 tab1_showNumLiteFont);
        drawText(painter, QRect(sx + wc + 10 + wv, r, BLOCK_W, BUSY_ROW), ALIGN_LEFT, units.at(i), Qt::white,
                 text15Font);
    }
}

// Escapes backslashes and double quotes in a copy of the typed text. Backslashes must go first,
// otherwise the one put before a quote would be doubled as well: a"b becomes a\"b, and a\b becomes
// a\\b.
QString PaintWidget::lockPasswordStoredForm(const QString &typed)
{
    QString form = typed;
    form.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    form.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return form;
}

// Tune tab page: each parameter row with its current value and, in green
// below it, its target; and the panel in which a new target is typed.

#include "paintwidget-tune.h"
#include "paintwidget-kit.h"

#include <QPainter>

using namespace pagekit;

namespace {

// The target sits this far below the value; the underline is this long.
constexpr int TARGET_DROP = 35;
constexpr int UNDERLINE = 45;

} // namespace

// Row i here must be item i of listParams, since painting and readouts pair them by index alone.
// One extruder gives five rows; a second one inserts its temperature at index 1, moving the bed to
// 2, and appends its flow rate at index 6.
QList<PaintWidget::TuneArea::Row> PaintWidget::TuneArea::rows(const PaintWidget &s)
{
    QList<Row> rows{{s.extruderTemp1, s.targetExtruderTemp1}};
    if (s.currentExtruderCount > 1)
        rows.append({s.extruderTemp2, s.targetExtruderTemp2});
    rows.append({s.bedTemp, s.targetBedTemp});
    rows.append({s.printSpeed, s.targetPrintSpeed});
    rows.append({s.fanSpeed, s.targetFanSpeed});
    rows.append({s.flowRate, s.targetFlowRate1});
    if (s.currentExtruderCount > 1)
        rows.append({s.flowRate2, s.targetFlowRate2});
    return rows;
}

// The box starts at the item's text position and ends at the item's x plus its text width. With an
// item x of 10, a text x of 110 and a text width of 200, it is 100 wide.
QRect PaintWidget::TuneArea::targetBox(const PaintWidget &s, const ListItem &item)
{
    const QPoint list = s.listParams.getPos();
    return QRect(list.x() + item.getTextPos().x(), list.y() + item.getTextPos().y() + TARGET_DROP,
                 item.getPos().x() + item.getTextSize().width() - item.getTextPos().x(), item.getTextSize().height());
}

void PaintWidget::TuneArea::readouts(PaintWidget &s, StatusReadouts &out)
{
    // Taken from the same rows() as the painting, so the reported figures and the painted ones
    // cannot differ in order.
    const QList<Row> rows = TuneArea::rows(s);
    const QPoint list = s.listParams.getPos();
    for (int i = 0; i < rows.size(); ++i) {
        const ListItem *item = s.listParams.getItem(i);
        if (!item)
            continue;
        // The value's box in its row, and the target under it.
        const QRect value(list + item->getTextPos(),
                          QSize(item->getPos().x() + item->getTextSize().width() - item->getTextPos().x(),
                                item->getTextSize().height()));
        // The united rectangle covers value and target together: with a text height of 30 it is 35
        // + 30 = 65 high. The string holds both figures, as in "205 210", so a change in either
        // one alters the readout.
        out.append({value | targetBox(s, *item),
                    QStringLiteral("%1 %2").arg(rows.at(i).value).arg(rows.at(i).target)});
    }
}

void PaintWidget::drawTunePage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool two = currentExtruderCount > 1;

    // 1-2. Current values and targets in row order.
    const QList<TuneArea::Row> rows = TuneArea::rows(*this);
    // The texts must be set before the list is drawn, or the page would show the figures of the
    // paint before. A row the list lacks is skipped.
    for (int i = 0; i < rows.size(); ++i)
        if (ListItem *item = listParams.getItem(i))
            item->setText(QStringLiteral("%1").arg(rows.at(i).value));
    listParams.draw(painter);

    // 3. Targets and their underlines, for the rows the list has.
    const QPoint list = listParams.getPos();
    for (int i = 0; i < rows.size(); ++i) {
        const ListItem *item = listParams.getItem(i);
        if (!item)
            continue;
        // Drawn after the list, so that the list's own painting cannot cover it.
        drawText(painter, TuneArea::targetBox(*this, *item), ALIGN_CENTER, QStringLiteral("%1").arg(rows.at(i).target),
                 palette::TARGET, tab1_textFont);
    }
    painter.save();
    painter.setPen(QPen(QBrush(palette::TARGET), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i < rows.size(); ++i) {
        const ListItem *item = listParams.getItem(i);
        if (!item)
            continue;
        // The underline starts at the target's left edge but takes its height from the middle of
        // the whole item, so it follows the row's size and not TARGET_DROP.
        const QPoint from(list.x() + item->getTextPos().x(), list.y() + item->getPos().y() + item->getSize().height() / 2);
        painter.drawLine(from, from + QPoint(UNDERLINE, 0));
    }
    painter.restore();

    if (!showParamChangePanel)
        return;

    // 4. The value panel.
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(0, 76, w, 134) : QRect(105, 222, 391, 250), palette::BOARD_BAND);
    const int row = listParams.getCurrentSelect();
    const QString separator = globalLanguage == LANG_SIMPLIFIEDCHINESE ? QString(QChar(0x00B7)) : QStringLiteral("-");
    QString title;
    // The cases follow the seven-row order of two extruders, so the list row cannot be used
    // directly: the bed is case 2 but lies in row 1 with one extruder. An unlisted number leaves
    // the title empty.
    switch (TuneArea::parameterOfRow(*this, row)) {
    case 0:
        title = two ? tr("L%1Nozzle temperature").arg(separator) : tr("Nozzle temperature");
        break;
    case 1:
        title = tr("R%1Nozzle temperature").arg(separator);
        break;
    case 2:
        title = tr("Heatbed temperature");
        break;
    case 3:
        title = tr("Feed rate");
        break;
    case 4:
        title = tr("Fan speed");
        break;
    case 5:
        title = two ? tr("L%1Nozzle flow rate").arg(separator) : tr("Flow rate");
        break;
    case 6:
        title = tr("R%1Nozzle flow rate").arg(separator);
        break;
    default:
        break;
    }
    const QFont *font = &numberKeyboardFont;
    // These tests use the list row, not the parameter number. Spanish therefore looks for the bed
    // in row 2 or 1 depending on the extruders, and rows 5 and 6, the flow rates in the Japanese
    // cases, exist only with two.
    switch (globalLanguage) {
    case LANG_RUSSIAN:
        font = &tab1_textFont;
        break;
    case LANG_FRENCH:
        font = portrait ? &text16Font : &numberKeyboardFont;
        break;
    case LANG_JAPANESE:
        if (portrait)
            font = row > 4 && two ? &tab1_textFont : &numberKeyboardFont;
        else
            font = row == 5 || row == 6 ? &text16Font : &numberKeyboardFont;
        break;
    case LANG_SPANISH:
        font = row == (two ? 2 : 1) ? &tab1_showNumSmallFont : &text15Font;
        break;
    default:
        break;
    }
    // In portrait the title fills the band's height and ends at x = 290; otherwise it has a line
    // of its own near the top of the panel.
    if (portrait)
        drawText(painter, QRect(0, 76, 290, 134), ALIGN_RIGHT, title, Qt::white, *font);
    else
        drawText(painter, QRect(123, 239, 390, 50), ALIGN_TOP_LEFT, title, Qt::white, *font);
    paramValueEdit.draw(painter);
    paramValueBoard.draw(painter);
    buttonChangeParamCancel.draw(painter, QPoint(0, 0), false);
    buttonChangeParamOK.draw(painter, QPoint(0, 0), false);
}

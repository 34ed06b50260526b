// Tune tab touch and the two value panels: the Tune panel (a row of the
// parameter list) and the Home panel (a temperature gauge). Both type a
// number on the keyboard within the parameter's bound and, on OK, keep the
// value and send one G-code line to the printer link. A key that would
// break the bound, a second point or a third decimal is dropped; OK with an
// empty field or a lone point closes the panel and sends nothing.

#include "paintwidget-tune.h"
#include "paintwidget-kit.h"

#include <QDebug>

#include <cmath>

using namespace pagekit;

namespace {

// At most this many digits after the point.
constexpr int DECIMALS = 2;

// The number a field's text stands for, truncated toward zero; 0 for a
// text that is no number.
int truncatedValue(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return int(std::trunc(qBound(-2147483648.0, v, 2147483647.0)));
}

} // namespace

// ---- Parameters ----

int PaintWidget::TuneArea::bound(int parameter)
{
    static const int bounds[PARAMETERS] = {310, 310, 110, 350, 100, 300, 300};
    return parameter >= 0 && parameter < PARAMETERS ? bounds[parameter] : -1;
}

QString PaintWidget::TuneArea::enteredText(const QString &text, const QString &key, int bound)
{
    const QChar point = QLatin1Char('.');
    if (key == QLatin1String(".") && text.contains(point))
        return text;
    // A lone zero is replaced, by a point too.
    if (text == QLatin1String("0"))
        return key;
    const int at = text.indexOf(point);
    if (at >= 0 && text.size() - at > DECIMALS)
        return text;
    const QString candidate = text + key;
    if (bound < 0 || truncatedValue(candidate) > bound)
        return text;
    return candidate;
}

std::string PaintWidget::TuneArea::command(int parameter, int value)
{
    switch (parameter) {
    case 0:
        return "M104 T0 S" + std::to_string(value) + "\n";
    case 1:
        return "M104 T1 S" + std::to_string(value) + "\n";
    case 2:
        return "M140 S" + std::to_string(value) + "\n";
    case 3:
        return "M220 S" + std::to_string(value) + "\n";
    case 4: {
        // Percent to the fan's 0..255, rounded: the status reads it back
        // rounded, so every percent set reads back the same.
        return "M106 S" + std::to_string(std::lround(double(value) * 255.0 / 100.0)) + "\n";
    }
    case 5:
        return "M221 T0 S" + std::to_string(value) + "\n";
    case 6:
        return "M221 T1 S" + std::to_string(value) + "\n";
    default:
        return std::string();
    }
}

int PaintWidget::TuneArea::parameterOfRow(const PaintWidget &s, int row)
{
    if (row < 0)
        return -1;
    if (s.currentExtruderCount <= 1 && row > 0)
        return row + 1;
    return row;
}

int PaintWidget::TuneArea::targetOf(const PaintWidget &s, int parameter)
{
    switch (parameter) {
    case 0:
        return s.targetExtruderTemp1;
    case 1:
        return s.targetExtruderTemp2;
    case 2:
        return s.targetBedTemp;
    case 3:
        return s.targetPrintSpeed;
    case 4:
        return s.targetFanSpeed;
    case 5:
        return s.targetFlowRate1;
    case 6:
        return s.targetFlowRate2;
    default:
        return 0;
    }
}

void PaintWidget::TuneArea::setTarget(PaintWidget &s, int parameter, int value)
{
    switch (parameter) {
    case 0:
        s.targetExtruderTemp1 = value;
        break;
    case 1:
        s.targetExtruderTemp2 = value;
        break;
    case 2:
        s.targetBedTemp = value;
        break;
    case 3:
        s.targetPrintSpeed = value;
        break;
    case 4:
        s.targetFanSpeed = value;
        break;
    case 5:
        s.targetFlowRate1 = value;
        break;
    case 6:
        s.targetFlowRate2 = value;
        break;
    default:
        break;
    }
}

// ---- The shared panel ----

PaintWidget::TuneArea::Panel PaintWidget::TuneArea::tunePanel(PaintWidget &s)
{
    return Panel{s.showParamChangePanel, s.paramValueEdit,   s.paramValueBoard,
                 s.buttonChangeParamOK,  s.buttonChangeParamCancel, parameterOfRow(s, s.listParams.getCurrentSelect()),
                 false};
}

PaintWidget::TuneArea::Panel PaintWidget::TuneArea::homePanel(PaintWidget &s)
{
    // The Home panel changes temperatures only.
    const int p = s.tab1CurrentParamSelect;
    return Panel{s.showTab1ParamChangePanel, s.tab1ParamValueEdit,      s.tab1ParamValueBoard,
                 s.tab1ButtonChangeParamOK,  s.tab1ButtonChangeParamCancel, p >= 0 && p <= 2 ? p : -1,
                 true};
}

bool PaintWidget::TuneArea::pressPanel(Panel panel, const QPoint &point)
{
    return pressEdit(panel.field, point) || pressButton(panel.cancel, point) || pressButton(panel.ok, point) ||
           pressKey(panel.keyboard, point);
}

void PaintWidget::TuneArea::closePanel(Panel panel)
{
    panel.open = false;
    panel.field.setText(QString());
    panel.field.setErrorFlag(false);
    panel.field.setFocused(false);
    panel.field.setHighlighted(false);
    panel.keyboard.setVisible(false);
}

TouchEnd PaintWidget::TuneArea::releasePanel(PaintWidget &s, Panel panel, const QPoint &point)
{
    switch (releaseEdit(panel.field, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
    case Field::Taken:
        return TouchEnd::Repaint;
    }
    const TouchEnd end = releaseButtons(
        {&panel.cancel, &panel.ok}, point,
        [&](int i) {
            if (i == 0) {
                closePanel(panel);
                return;
            }
            const QString text = panel.field.getText();
            closePanel(panel);
            if (text.isEmpty() || text == QLatin1String("."))
                return;
            const int value = truncatedValue(text);
            const std::string line = command(panel.parameter, value);
            if (line.empty())
                return;
            setTarget(s, panel.parameter, value);
            if (panel.logBed && panel.parameter == 2)
                qDebug() << "[PaintMain]" << "push bed temp:" << QString::fromStdString(line).trimmed();
            // A paused print holds every command not marked forced until it
            // resumes: a value changed during the pause goes out now.
            emit s.sendCommands(QList<std::string>{line}, s.currentPrintState == PRINT_PAUSED);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    const int key = releaseKey(panel.keyboard, point);
    if (key < 0)
        return TouchEnd::Quiet;
    if (key == 0)
        return TouchEnd::Repaint;
    if (panel.field.isHighlighted()) {
        // The value shown on opening goes with the first key.
        panel.field.setHighlighted(false);
        panel.field.setText(QString());
        panel.field.setErrorFlag(false);
    }
    if (key == NumberKeyboard::KEY_DELETE) {
        panel.field.DeleteEnd();
        return TouchEnd::Repaint;
    }
    panel.field.setText(enteredText(panel.field.getText(), panel.keyboard.getKey(key), bound(panel.parameter)));
    return TouchEnd::Repaint;
}

// ---- Parameter panels ----

bool PaintWidget::pressParamChangePanel(const QPoint &point)
{
    return TuneArea::pressPanel(TuneArea::tunePanel(*this), point);
}

TouchEnd PaintWidget::releaseParamChangePanel(const QPoint &point)
{
    return TuneArea::releasePanel(*this, TuneArea::tunePanel(*this), point);
}

bool PaintWidget::pressTab1ParamChangePanel(const QPoint &point)
{
    return TuneArea::pressPanel(TuneArea::homePanel(*this), point);
}

TouchEnd PaintWidget::releaseTab1ParamChangePanel(const QPoint &point)
{
    return TuneArea::releasePanel(*this, TuneArea::homePanel(*this), point);
}

// ---- Tune page ----

bool PaintWidget::pressTunePage(const QPoint &point)
{
    int row = -1;
    if (!listParams.hitTest(point, row))
        return false;
    listParams.getItem(row)->setHitFlag(true);
    return true;
}

TouchEnd PaintWidget::releaseTunePage(const QPoint &point)
{
    const int hit = listParams.isHit();
    if (hit < 0) {
        listParams.clearSelection();
        return TouchEnd::Repaint;
    }
    int row = -1;
    if (!listParams.hitTest(point, row) || row != hit)
        return TouchEnd::Repaint;
    showParamChangePanel = true;
    listParams.setSelected(row);
    paramValueBoard.setVisible(true);
    const int parameter = TuneArea::parameterOfRow(*this, row);
    if (parameter >= 0 && parameter < TuneArea::PARAMETERS)
        paramValueEdit.setText(QStringLiteral("%1").arg(TuneArea::targetOf(*this, parameter)));
    paramValueEdit.setHighlighted(true);
    paramValueEdit.setFocused(true);
    return TouchEnd::Repaint;
}

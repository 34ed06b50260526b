// The number entry of the settings panels that ask for one value: the
// preheat temperature, the steps per unit of an axis, the auto-tune's
// temperature and cycles, and a manual PID gain. One field and one number
// pad serve them all; the table below says what each lets be typed, and
// each panel's own OK step (in its page's file) says what the value does.

#include "paintwidget-advanced.h"
#include "paintwidget-kit.h"

#include <cmath>

using namespace pagekit;

namespace {

// The text a key of the number pad types; empty for the delete key and
// for a number that is no key.
QString keyText(int key)
{
    if (key >= 1 && key <= 9)
        return QString::number(key);
    if (key == NumberKeyboard::KEY_POINT)
        return QStringLiteral(".");
    if (key == NumberKeyboard::KEY_ZERO)
        return QStringLiteral("0");
    return QString();
}

} // namespace

// ---- The rule ----

// Decimal point allowed, and the largest value while typing, by panel.
PaintWidget::AdvancedArea::ValueRule PaintWidget::AdvancedArea::valueRule(ValuePanel panel)
{
    switch (panel) {
    case ValuePanel::Preheat:
        return {true, 310};
    case ValuePanel::StepsPerUnit:
        return {true, 2000};
    case ValuePanel::AutoTuneTemperature:
        return {false, 310};
    case ValuePanel::AutoTuneCycles:
        return {false, 10};
    case ValuePanel::PIDValue:
        return {true, 2000};
    }
    return {false, 0};
}

double PaintWidget::AdvancedArea::typedNumber(const QString &typed)
{
    bool ok = false;
    const double v = typed.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

int PaintWidget::AdvancedArea::typedInteger(const QString &typed)
{
    return int(std::trunc(qBound(-2147483648.0, typedNumber(typed), 2147483647.0)));
}

bool PaintWidget::AdvancedArea::noValue(const QString &typed)
{
    return typed.isEmpty() || typed == QLatin1String(".");
}

QString PaintWidget::AdvancedArea::typedValue(ValuePanel panel, const QString &text, bool highlighted, int key)
{
    const ValueRule rule = valueRule(panel);
    // The value shown on opening goes with the first key, the delete key too.
    const QString current = highlighted ? QString() : text;
    if (key == NumberKeyboard::KEY_DELETE)
        return current.left(current.size() - 1);
    const QString k = keyText(key);
    if (k.isEmpty())
        return current;
    const QChar point = QLatin1Char('.');
    if ((k == QLatin1String(".") && !rule.decimals) || (k == QLatin1String(".") && current.contains(point)))
        return current;
    // A lone zero is replaced, by a point too.
    if (current == QLatin1String("0"))
        return k;
    const int at = current.indexOf(point);
    if (rule.decimals && at >= 0 && current.size() - at - 1 >= VALUE_DECIMALS)
        return current;
    const QString candidate = current + k;
    if (typedInteger(candidate) > rule.largest)
        return current;
    return candidate;
}

// ---- The panels ----

PaintWidget::AdvancedArea::ValuePanelParts PaintWidget::AdvancedArea::valuePanelParts(PaintWidget &s,
                                                                                     ValuePanel panel)
{
    switch (panel) {
    case ValuePanel::Preheat:
        return {s.showPreheatAfterRecoveryPanel, s.buttonChangePreheatTempOK, s.buttonChangePreheatTempCancel};
    case ValuePanel::StepsPerUnit:
        return {s.showChangeStepPerUnitPanel, s.buttonChangeStepPerUnitOK, s.buttonChangeStepPerUnitCancel};
    case ValuePanel::AutoTuneTemperature:
        return {s.showPIDAutoTuneChangeTempPanel, s.buttonChangePIDAutoTuneTempOK,
                s.buttonChangePIDAutoTuneTempCancel};
    case ValuePanel::AutoTuneCycles:
        return {s.showPIDAutoTuneChangeCyclePanel, s.buttonChangePIDAutoTuneCycleOK,
                s.buttonChangePIDAutoTuneCycleCancel};
    case ValuePanel::PIDValue:
        break;
    }
    return {s.showChangePIDPanel, s.buttonChangePIDOK, s.buttonChangePIDCancel};
}

void PaintWidget::AdvancedArea::openValuePanel(PaintWidget &s, ValuePanel panel, const QString &value)
{
    valuePanelParts(s, panel).open = true;
    s.paramValueBoard.setVisible(true);
    s.paramValueEdit.setText(value);
    s.paramValueEdit.setErrorFlag(false);
    s.paramValueEdit.setHighlighted(true);
    s.paramValueEdit.setFocused(true);
}

void PaintWidget::AdvancedArea::closeValuePanel(PaintWidget &s, ValuePanel panel)
{
    valuePanelParts(s, panel).open = false;
    s.paramValueEdit.setText(QString());
    s.paramValueEdit.setErrorFlag(false);
    s.paramValueEdit.setFocused(false);
    s.paramValueEdit.setHighlighted(false);
    s.paramValueBoard.setVisible(false);
}

bool PaintWidget::AdvancedArea::pressValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point)
{
    const ValuePanelParts parts = valuePanelParts(s, panel);
    return pressEdit(s.paramValueEdit, point) || pressButton(parts.cancel, point) || pressButton(parts.ok, point) ||
           pressKey(s.paramValueBoard, point);
}

TouchEnd PaintWidget::AdvancedArea::releaseValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point,
                                                      const ValueOkStep &okStep)
{
    const ValuePanelParts parts = valuePanelParts(s, panel);
    switch (releaseEdit(s.paramValueEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
    case Field::Taken:
        return TouchEnd::Repaint;
    }
    const TouchEnd end = releaseButtons(
        {&parts.cancel, &parts.ok}, point,
        [&](int i) {
            const QString typed = s.paramValueEdit.getText();
            closeValuePanel(s, panel);
            if (i == 1 && okStep)
                okStep(typed);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    const int key = releaseKey(s.paramValueBoard, point);
    if (key < 0)
        return TouchEnd::Quiet;
    // A key released off its mark only loses its pressed look.
    if (key == 0)
        return TouchEnd::Repaint;
    const bool highlighted = s.paramValueEdit.isHighlighted();
    if (highlighted) {
        s.paramValueEdit.setHighlighted(false);
        s.paramValueEdit.setErrorFlag(false);
    }
    s.paramValueEdit.setText(typedValue(panel, s.paramValueEdit.getText(), highlighted, key));
    return TouchEnd::Repaint;
}

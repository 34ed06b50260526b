// PID auto-tune pages: the progress page of a run (status lines by state
// and cycle, the temperature line, Apply and Cancel of the result), the
// extruder chooser, and the set-up page with its temperature and cycle
// boards and the preparing box.

#include "paintwidget-advanced.h"
#include "paintwidget-settings.h"

#include "global.h"

#include <QPainter>

using namespace pagekit;

namespace {

// The progress page's status lines.
constexpr int STATUS_LINE_PITCH = 40;
// At 35 high on a pitch of 40, neighbouring lines keep five pixels between them.
constexpr int STATUS_LINE_H = 35;
// A failed run's Cancel sits this far left of the centre.
constexpr int FAILED_CANCEL_LEFT = 102;

// A running cycle's value: six significant digits, no trailing zeros.
QString cycleValue(float v)
{
    // The 'g' format turns to an exponent once six digits cannot hold the integer part: 12.5 stays
    // "12.5", but 1234567 gives "1.23457e+06".
    return QString::number(double(v), 'g', 6);
}

QString gain(float v)
{
    // Two decimals with zeros kept, unlike cycleValue: 22.2 gives "22.20".
    return QString::number(double(v), 'f', 2);
}

} // namespace

// ---- Progress ----

void PaintWidget::drawPIDAutoTuneProcessPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    const int band = portrait ? 50 : 86;
    fillRect(painter, QRect(0, 0, w, band), palette::HEADER_BAND);
    fillRect(painter, QRect(0, band, w, h - band), Qt::black);
    labelExtrudeRetractTemperature.draw(painter);
    drawText(painter, QRect(0, 0, w, band), ALIGN_CENTER, tr("PID Autotune"), Qt::white, tab1_numberFont);

    // At most one of the three tests can match, since each pairs a build with a language; in every
    // other case the status lines keep the title's font.
    const QFont *font = &tab1_numberFont;
    if (portrait && globalLanguage == LANG_RUSSIAN)
        font = &text16Font;
    else if (!portrait && globalLanguage == LANG_FRENCH)
        font = &tab3_unitFont;
    else if (!portrait && globalLanguage == LANG_RUSSIAN)
        font = &text15Font;
    const int top = portrait ? 305 : 390;
    auto line = [&](int n, const QString &text) {
        drawText(painter, QRect(0, top + STATUS_LINE_PITCH * (n - 1), w, STATUS_LINE_H), ALIGN_TOP_CENTER, text,
                 Qt::white, *font);
    };

    const int cycle = PIDAutoTuneCurrentCycle;
    if (!PIDAutoTuneIsFinished) {
        line(1, tr("PID Autotune is running at cycle %1").arg(cycle + 1));
        if (cycle > 0) {
            line(2, tr("Value at cycle %1:").arg(cycle));
            line(3, QStringLiteral("Bias: %1 D: %2 Min: %3 Max: %4")
                        .arg(cycleValue(PIDAutoTuneBias), cycleValue(PIDAutoTuneD), cycleValue(PIDAutoTuneMin),
                             cycleValue(PIDAutoTuneMax)));
        }
        if (cycle > 2) {
            line(4, QStringLiteral("Ku: %1 Tu: %2").arg(cycleValue(PIDAutoTuneKu), cycleValue(PIDAutoTuneTu)));
            line(5, QStringLiteral("Kp: %1 Ki: %2 Kd: %3")
                        .arg(cycleValue(PIDAutoTuneKp), cycleValue(PIDAutoTuneKi), cycleValue(PIDAutoTuneKd)));
        }
    } else if (PIDAutoTuneProcessOK) {
        line(1, tr("PID Autotune is performed successfully!"));
        line(2, tr("Do you want to apply the new PID values:"));
        line(3, QStringLiteral("P: %1  I: %2  D: %3")
                    .arg(gain(PIDAutoTuneKp), gain(PIDAutoTuneKi), gain(PIDAutoTuneKd)));
    } else {
        line(1, tr("PID Autotune is performed failed!"));
        // This moves the button object itself, not just its picture, so the new x outlasts this
        // paint until something sets it again. Repeated paints do not drift, because x is computed
        // from w: 600 gives 300 - 102 = 198.
        buttonPIDAutoTuneCancel.setPos(w / 2 - FAILED_CANCEL_LEFT, buttonPIDAutoTuneCancel.getPos().y());
        // The first arg call fills %1 with the cycle, and the three-string call then fills the
        // markers left, %2 to %4. The counter is shown as stored, without the + 1 of a running
        // cycle.
        line(2, tr("Last PID values at cycle %1: %2  %3  %4")
                    .arg(cycle)
                    .arg(gain(PIDAutoTuneKp), gain(PIDAutoTuneKi), gain(PIDAutoTuneKd)));
        if (!PIDAutoTuneProcessMsg.isEmpty())
            line(3, tr("Reason:") + QLatin1Char(' ') + PIDAutoTuneProcessMsg);
    }

    // Any index other than 0 shows extruderTemp2.
    const int current = PIDAutoTuneExtruder == 0 ? extruderTemp1 : extruderTemp2;
    // The degree sign is built from its code point, so it does not depend on the encoding of the
    // source text.
    drawText(painter, portrait ? QRect(323, 119, 378, 118) : QRect(111, 177, 378, 118), ALIGN_CENTER,
             QStringLiteral("%1 / %2").arg(current).arg(PIDAutoTuneTemperature) + QChar(0x00B0) + QStringLiteral("C"),
             palette::READOUT, tab1_showNumFont);
    if (buttonPIDAutoTuneApply.isVisible())
        buttonPIDAutoTuneApply.draw(painter, QPoint(0, 0), false);
    if (buttonPIDAutoTuneCancel.isVisible())
        buttonPIDAutoTuneCancel.draw(painter, QPoint(0, 0), false);
    // Drawn last, so that a message lies over the readout and the buttons.
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- Extruder chooser ----

void PaintWidget::drawPIDAutoTuneSelectExtruderPage(int w, int, QPainter &painter)
{
    AdvancedArea::chooser(*this, w, painter, buttonPIDAutoTuneSelectExtruderBack, buttonPIDAutoTuneSelectExtruderOK,
                          PIDAutoTuneSelectExtruderCheckList);
}

// ---- Set-up ----

void PaintWidget::drawPIDAutoTuneSetupPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // The list serves twice: as the row labels and, through indexes 1 and 2, as the captions of
    // the two boards. Its order must therefore match the row numbers given to value().
    const QStringList labels = {tr("Tuning Nozzle"), tr("Tuning Temperature"), tr("Cycles of Tuning")};
    AdvancedArea::rows(*this, w, painter, buttonPIDAutoTuneSetupBack, tr("PID Autotune Setup"), labels, tab1_textFont,
                       400);
    AdvancedArea::value(*this, painter, 0, AdvancedArea::nozzleName(*this, PIDAutoTuneExtruder), tab1_textFont);
    AdvancedArea::value(*this, painter, 1, QStringLiteral("%1").arg(PIDAutoTuneTemperature), tab1_textFont);
    AdvancedArea::value(*this, painter, 2, QStringLiteral("%1").arg(PIDAutoTuneCycle), tab1_textFont);
    if (buttonPIDAutoTuneSetupExtruder.isVisible())
        buttonPIDAutoTuneSetupExtruder.draw(painter, QPoint(0, 0), false);
    buttonPIDAutoTuneSetupTemperature.draw(painter, QPoint(0, 0), false);
    buttonPIDAutoTuneSetupCycle.draw(painter, QPoint(0, 0), false);
    buttonPIDAutoTuneStart.draw(painter, QPoint(0, 0), false);
    // The && binds before the ?:, so only French in the portrait build takes text15Font.
    const QFont &boardFont = portrait && globalLanguage == LANG_FRENCH ? text15Font : tab3_unitFont;
    if (showPIDAutoTuneChangeTempPanel)
        AdvancedArea::valueBoard(*this, w, h, painter, labels[1], boardFont, buttonChangePIDAutoTuneTempOK,
                                 buttonChangePIDAutoTuneTempCancel);
    if (showPIDAutoTuneChangeCyclePanel)
        AdvancedArea::valueBoard(*this, w, h, painter, labels[2], boardFont, buttonChangePIDAutoTuneCycleOK,
                                 buttonChangePIDAutoTuneCycleCancel);
    // Painted after the boards, so the box and its dim layer cover a board that is still open. The
    // narrower gap goes with the Spanish font; the portrait build ignores the gap.
    if (showPIDAutoTuneStartLoadingPanel) {
        const bool spanish = !portrait && globalLanguage == LANG_SPANISH;
        AdvancedArea::busyBox(*this, w, h, painter, PIDAutoTuneStartLoadingStr, spanish ? text16Font : tab1_numberFont,
                              PIDAutoTuneStartLoadTimer, spanish ? 15 : 30);
    }
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

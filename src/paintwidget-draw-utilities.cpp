// Utilities tab page (jogging, positions, extrusion, filament section,
// motors, the motors-off and home-axis panels) and the three full-screen
// pages of the filament load and unload panel: its choice, the pre-load
// step and the guide shown while loading or unloading runs.

#include "paintwidget-utilities.h"
#include "paintwidget-kit.h"

#include <QPainter>

using namespace pagekit;

namespace {

// Gap between the panel's buttons and the canvas centre or each other.
constexpr int BUTTON_GAP = 20;
// One line of instructions.
constexpr int LINE_H = 35;

// Fixed notation with one decimal: 12.34 reads "12.3" and 0 reads "0.0", and a large value never
// turns into exponent form.
QString positionText(float value)
{
    return QStringLiteral("%1").arg(double(value), 0, 'f', 1);
}

} // namespace

// ---- Utilities page ----

void PaintWidget::drawUtilitiesPage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    // Gates the second extruder's controls: the two checkboxes, the right load and unload buttons
    // and the right filament box are drawn only when more than one extruder is present.
    const bool two = currentExtruderCount > 1;

    listUnits.draw(painter);
    for (ImageButton *b : {&buttonXNeg, &buttonXPos, &buttonYNeg, &buttonYPos, &buttonZNeg, &buttonZPos,
                           &buttonHomeXY, &buttonHomeZ, &buttonExtrudePos, &buttonExtrudeNeg})
        b->draw(painter, QPoint(0, 0), false);
    if (two) {
        checkExtrudeLeft.draw(painter, QPoint(0, 0));
        checkExtrudeRight.draw(painter, QPoint(0, 0));
    }
    labelX.draw(painter);
    labelY.draw(painter);
    labelZ.draw(painter);
    labelE.draw(painter);
    // Each position text is rewritten from its field just before it is drawn, so a repaint is
    // enough to show a new position.
    textX.setText(positionText(extruderPosX));
    textX.draw(painter);
    textY.setText(positionText(extruderPosY));
    textY.draw(painter);
    textZ.setText(positionText(extruderPosZ));
    textZ.draw(painter);
    // One E readout serves both extruders. The left checkbox is tested first and so wins if both
    // are checked; with neither checked no text is set and textE keeps what it last showed.
    if (checkExtrudeLeft.isChecked())
        textE.setText(positionText(extruderE1));
    else if (checkExtrudeRight.isChecked())
        textE.setText(positionText(extruderE2));
    textE.draw(painter);

    buttonExtrudeLeft.draw(painter, QPoint(0, 0), false);
    buttonRetractLeft.draw(painter, QPoint(0, 0), false);
    if (two) {
        buttonExtrudeRight.draw(painter, QPoint(0, 0), false);
        buttonRetractRight.draw(painter, QPoint(0, 0), false);
    }
    comboSelectFilamentLeft.updateCurrentItemText();
    comboSelectFilamentLeft.draw(painter, false);
    if (two) {
        comboSelectFilamentRight.updateCurrentItemText();
        comboSelectFilamentRight.draw(painter, false);
    }
    checkMotorOnOff.draw(painter, QPoint(0, 0));
    // Needs the same build and mode as the Calibration case of visiblePage, so the button shows
    // only where that page can open.
    if (portrait && enableCalibrateMode)
        buttonCalibrate.draw(painter, QPoint(0, 0), false);

    // The motors-off notice wins over the home-axis question.
    const QRect textRect = portrait ? QRect(0, 209, w, 50) : QRect(0, 379, w, 50);
    const int topCentred = ALIGN_TOP_CENTER;
    // Drawn after every control of the page, so the dimming covers them all, while the text and
    // button that follow stay at full brightness. With both flags set the home question waits
    // until the notice is closed.
    if (showMotorOnOffPanel) {
        dim(w, h, painter);
        // The conditional operator binds last, so the whole "not portrait and Spanish" test picks
        // the font. The reference binds to a member and copies nothing.
        const QFont &font = !portrait && globalLanguage == LANG_SPANISH ? numberKeyboardFont : tab1_showNumFont;
        drawText(painter, textRect, topCentred, tr("The motors have been disabled"), Qt::white, font);
        buttonMotor.draw(painter, QPoint(0, 0), false);
    } else if (showHomeAxisPanel) {
        dim(w, h, painter);
        const QFont &font = portrait ? tab1_showNumFont : numberKeyboardFont;
        // One panel and one pair of buttons serve both homing requests; isHomeXYAxis alone decides
        // which question is asked.
        drawText(painter, textRect, topCentred,
                 isHomeXYAxis ? tr("Do you want to move X/Y axis origin?") : tr("Do you want to move Z axis origin?"),
                 Qt::white, font);
        homeAxisOK.draw(painter, QPoint(0, 0), false);
        homeAxisCancel.draw(painter, QPoint(0, 0), false);
    }
}

// ---- Filament load and unload panel ----

void PaintWidget::drawFilamentPanel(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    // The header band and the black body meet at this height and together cover the canvas, so
    // nothing of the tab page shows through. On the 600 x 1024 canvas the band takes rows 0 to 85
    // and the body the remaining 938.
    const int band = portrait ? 50 : 86;
    fillRect(painter, QRect(0, 0, w, band), palette::HEADER_BAND);
    fillRect(painter, QRect(0, band, w, h - band), Qt::black);
    const QRect header(0, 0, w, band);
    const int topCentred = ALIGN_TOP_CENTER;
    const int centred = ALIGN_CENTER;

    // The state comes from filamentState, which readouts also uses, so the drawn step and the
    // reported one agree. Choice draws its own title; the other two steps draw theirs here.
    switch (UtilitiesArea::filamentState(*this)) {
    case UtilitiesArea::Filament::Choice:
        UtilitiesArea::drawFilamentChoice(*this, w, painter);
        break;
    case UtilitiesArea::Filament::PreLoad:
        drawText(painter, header, centred, titleExtrudeRetract + QStringLiteral(" - ") + tr("Pre-load"), Qt::white,
                 tab1_numberFont);
        drawText(painter, QRect(0, portrait ? 305 : 390, w, LINE_H), topCentred,
                 tr("Press \"OK\" button to finish operation."), Qt::white, tab1_numberFont);
        buttonCancelPreExtrude.draw(painter, QPoint(0, 0), false);
        break;
    case UtilitiesArea::Filament::Running: {
        drawText(painter, header, centred, titleExtrudeRetract, Qt::white, tab1_numberFont);
        ImageLabel *guide = nullptr;
        ImageLabel *caption = nullptr;
        // Picks the picture by extruder and direction. Both extruders share one unload caption but
        // have their own load captions. Any index other than 0 or 1 leaves both pointers null, and
        // then only the title and the exit button appear.
        if (currentExtrudeRetractExtruder == 0) {
            guide = isExtrudeMode ? &leftLoadGuide : &leftUnloadGuide;
            caption = isExtrudeMode ? &leftLoadTextLabel : &unloadTextLabel;
        } else if (currentExtrudeRetractExtruder == 1) {
            guide = isExtrudeMode ? &rightLoadGuide : &rightUnloadGuide;
            caption = isExtrudeMode ? &rightLoadTextLabel : &unloadTextLabel;
        }
        // The caption is set in the same branches as the guide, so this one test covers both
        // pointers.
        if (guide) {
            guide->draw(painter);
            if (!portrait)
                caption->draw(painter);
        }
        buttonExitExtrudeRetract.draw(painter, QPoint(0, 0), false);
        break;
    }
    case UtilitiesArea::Filament::Closed:
        break;
    }
}

// The panel's choice: the temperature, the instructions and the buttons,
// re-placed by which of them show (touch hits them where this left them).
void PaintWidget::UtilitiesArea::drawFilamentChoice(PaintWidget &s, int w, QPainter &painter)
{
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    s.labelExtrudeRetractTemperature.draw(painter);

    // The positions below are worked out from this centre line and the buttons' current sizes.
    // They must be set before the draws further down, and they stay in the buttons for touch
    // handling.
    const int c = w / 2;
    ImageButton &start = s.buttonStartExtrudeRetract;
    ImageButton &pre = s.buttonPreExtrude;
    ImageButton &cancel = s.buttonCancelExtrudeRetract;
    const int y = portrait ? 480 : 877;
    // Loading shows two buttons, one on each side of the centre and 40 pixels apart. On a canvas
    // 600 wide with a start button 200 wide, start goes to x = 80 and cancel to x = 320.
    if (start.isVisible() && s.isExtrudeMode) {
        start.setPos(c - start.getSize().width() - BUTTON_GAP, y);
        cancel.setPos(c + BUTTON_GAP, y);
    } else if (start.isVisible()) {
        // Unloading adds the pre-load button. In portrait it sits on the centre line with start to
        // its left and cancel to its right: with c = 512 and buttons 200 wide, the x positions are
        // 192, 412 and 632.
        if (portrait) {
            const int half = pre.getSize().width() / 2;
            pre.setPos(c - half, y);
            start.setPos(c - half - start.getSize().width() - BUTTON_GAP, y);
            cancel.setPos(c + half + BUTTON_GAP, y);
        } else {
            // The default build stacks the three buttons 110 pixels apart, each centred by its own
            // width; the shared y is not used here.
            start.setPos(c - start.getSize().width() / 2, 680);
            pre.setPos(c - pre.getSize().width() / 2, 790);
            cancel.setPos(c - cancel.getSize().width() / 2, 900);
        }
    } else {
        // With start hidden, cancel takes the centre alone.
        cancel.setPos(c - cancel.getSize().width() / 2, y);
    }
    if (start.isVisible()) {
        // Loading and unloading share this button, so its label is set again on every frame.
        start.setText(s.isExtrudeMode ? PaintWidget::tr("Load") : PaintWidget::tr("Unload"));
        start.draw(painter, QPoint(0, 0), false);
    }
    if (pre.isVisible())
        pre.draw(painter, QPoint(0, 0), false);
    cancel.draw(painter, QPoint(0, 0), false);

    const int topCentred = ALIGN_TOP_CENTER;
    drawText(painter, QRect(0, 0, w, portrait ? 50 : 86), ALIGN_CENTER, s.titleExtrudeRetract, Qt::white,
             s.tab1_numberFont);

    // Chosen by build and language, then used for every instruction line below, so the lines
    // always match. The title and the temperature keep their own fonts.
    const QFont *font = &s.tab1_numberFont;
    if (portrait) {
        if (globalLanguage == LANG_RUSSIAN)
            font = &s.text16Font;
    } else if (globalLanguage == LANG_FRENCH) {
        font = &s.tab3_unitFont;
    } else if (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH) {
        font = &s.text15Font;
    }
    drawText(painter, QRect(0, portrait ? 305 : 390, w, LINE_H), topCentred,
             PaintWidget::tr("When hot end reaches target temperature,"), Qt::white, *font);
    drawText(painter, QRect(0, portrait ? 345 : 430, w, LINE_H), topCentred,
             s.isExtrudeMode ? PaintWidget::tr("press \"Load\" button to continue.")
                             : PaintWidget::tr("press \"Unload\" button to continue."),
             Qt::white, *font);
    if (!s.isExtrudeMode) {
        // Only the default build breaks the pre-load sentence in two. The lines start 40 pixels
        // apart and are 35 high, so they do not overlap.
        const bool split = !portrait && isLongLanguage();
        if (split) {
            drawText(painter, QRect(0, 490, w, LINE_H), topCentred, PaintWidget::tr("Press \"Pre-load\" button"),
                     Qt::white, *font);
            drawText(painter, QRect(0, 530, w, LINE_H), topCentred, PaintWidget::tr("to pre-load filament."), Qt::white,
                     *font);
        } else {
            drawText(painter, QRect(0, portrait ? 385 : 490, w, LINE_H), topCentred,
                     PaintWidget::tr("Press \"Pre-load\" button to pre-load filament."), Qt::white, *font);
        }
    }

    // Uses the same box and text functions as readouts, so the area reported there is exactly the
    // one painted here.
    drawText(painter, filamentTemperatureBox(s), ALIGN_CENTER, filamentTemperature(s), palette::READOUT,
             s.tab1_showNumFont);
}

// "<nozzle> / <target>°C" of the nozzle the panel heats, and its box.
QString PaintWidget::UtilitiesArea::filamentTemperature(const PaintWidget &s)
{
    // Index 0 reads the first nozzle; any other index reads the second.
    const bool first = s.currentExtrudeRetractExtruder == 0;
    // With a nozzle at 195 and a target of 210 the result is "195 / 210°C". The degree sign is
    // built from its code point, so it does not depend on the encoding of the source file.
    return QStringLiteral("%1 / %2")
               .arg(first ? s.extruderTemp1 : s.extruderTemp2)
               .arg(first ? s.targetLoadUnlodTemp1 : s.targetLoadUnlodTemp2) +
           QChar(0x00B0) + QLatin1Char('C');
}

// Shared by the drawing and by readouts; move the box here and both follow.
QRect PaintWidget::UtilitiesArea::filamentTemperatureBox(const PaintWidget &s)
{
    return s.screenBuild == UiBuild::Portrait ? QRect(323, 119, 378, 118) : QRect(111, 177, 378, 118);
}

// Each entry pairs an area of the canvas with a string describing what it shows. The first string
// joins the step and the visibility of two buttons, so it changes as soon as any of the three
// does.
void PaintWidget::UtilitiesArea::readouts(PaintWidget &s, StatusReadouts &out)
{
    // The panel's state and its buttons (the report shows Load once the
    // nozzle is hot, which moves the buttons): the whole canvas.
    out.append({QRect(0, 0, s.paintWidth, s.paintHeight),
                QStringLiteral("%1 %2 %3")
                    .arg(int(filamentState(s)))
                    .arg(int(s.buttonStartExtrudeRetract.isVisible()))
                    .arg(int(s.buttonPreExtrude.isVisible()))});
    // The temperature is painted only in the choice step. In the other steps the string stays
    // empty, so a changing temperature does not alter this entry.
    const bool choice = filamentState(s) == Filament::Choice;
    out.append({filamentTemperatureBox(s), choice ? filamentTemperature(s) : QString()});
}

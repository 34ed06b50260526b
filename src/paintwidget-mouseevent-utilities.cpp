// Utilities tab touch: jogging, homing (after its confirmation), extrusion
// on the chosen extruder, the extruder choice, motors off with its notice,
// the bed-calibration start (portrait build), the step list, and filament
// load and unload: the temperature selectors, the Load and Unload buttons
// and the three states of the load panel. Every action is a short list of
// G-code lines for the printer link; the screen keeps its own sum of the
// jogs for the position labels.
//
// While a print runs or is paused, jogging, homing, extrusion and the
// calibration start are refused; motors off, load and unload are refused
// only while it runs (a paused print lets the filament be changed).

#include "paintwidget-utilities.h"
#include "paintwidget-kit.h"

#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>

using namespace pagekit;

namespace {

// The calibration page's advance button, placed when calibration starts.
const QPoint CALIBRATE_OK_AT(259, 480);

std::string jogLine(char axis, float distance, float feed)
{
    return Utility::GenerateJogCommand(axis, distance, feed).toStdString();
}

} // namespace

// ---- Shared ----

PaintWidget::UtilitiesArea::Filament PaintWidget::UtilitiesArea::filamentState(const PaintWidget &s)
{
    if (s.showExtrudeRetractPanel)
        return s.showPreExtrudeStep ? Filament::PreLoad : Filament::Choice;
    if (s.showExtrudeRetractStep)
        return Filament::Running;
    // A pre-load without its panel: shown as the pre-load, whose OK leads out.
    if (s.showPreExtrudeStep)
        return Filament::PreLoad;
    return Filament::Closed;
}

void PaintWidget::UtilitiesArea::showFilamentStep(PaintWidget &s, Filament step)
{
    s.isWaitForTargetTemp = false;
    s.showExtrudeRetractPanel = step == Filament::Choice || step == Filament::PreLoad;
    s.showPreExtrudeStep = step == Filament::PreLoad;
    s.showExtrudeRetractStep = step == Filament::Running;
}

float PaintWidget::UtilitiesArea::step(const PaintWidget &s)
{
    switch (s.listUnits.getCurrentSelect()) {
    case 0:
        return 10.0f;
    case 2:
        return 0.1f;
    default:
        return 1.0f;
    }
}

TouchEnd PaintWidget::UtilitiesArea::refuseWhilePrinting(PaintWidget &s)
{
    s.messageBox.setText(PaintWidget::tr("Another file is printing, please wait."), QString());
    s.messageBox.setVisible(true);
    return TouchEnd::Repaint;
}

void PaintWidget::UtilitiesArea::send(PaintWidget &s, const QList<std::string> &lines, bool force)
{
    if (!lines.isEmpty())
        emit s.sendCommands(lines, force);
}

TouchEnd PaintWidget::UtilitiesArea::jog(PaintWidget &s, char axis, float distance)
{
    if (s.isPrinting)
        return refuseWhilePrinting(s);
    float *position = &s.extruderPosX;
    TextLabel *label = &s.textX;
    float feed = s.moveSpeedX;
    if (axis == 'Y') {
        position = &s.extruderPosY;
        label = &s.textY;
        feed = s.moveSpeedY;
    } else if (axis == 'Z') {
        position = &s.extruderPosZ;
        label = &s.textZ;
        feed = s.moveSpeedZ;
    }
    send(s, {"G91\n", jogLine(axis, distance, feed), "G90\n"});
    *position += distance;
    label->setText(QStringLiteral("%1").arg(double(*position), 0, 'f', 1));
    return TouchEnd::Repaint;
}

TouchEnd PaintWidget::UtilitiesArea::extrude(PaintWidget &s, float distance)
{
    if (s.isPrinting)
        return refuseWhilePrinting(s);
    if (s.checkExtrudeLeft.isChecked()) {
        send(s, {"T0\n", "G92 E0\n", jogLine('E', distance, s.extrudeSpeed)});
        s.extruderE1 += distance;
    } else if (s.checkExtrudeRight.isChecked()) {
        send(s, {"T1\n", "G92 E0\n", jogLine('E', distance, s.extrudeSpeed)});
        s.extruderE2 += distance;
    }
    return TouchEnd::Repaint;
}

// ---- Motors-off notice and home-axis question ----

bool PaintWidget::pressMotorOnOffPanel(const QPoint &point)
{
    return pressButton(buttonMotor, point);
}

TouchEnd PaintWidget::releaseMotorOnOffPanel(const QPoint &point)
{
    return releaseClose(buttonMotor, showMotorOnOffPanel, point);
}

bool PaintWidget::pressHomeAxisPanel(const QPoint &point)
{
    return pressButton(homeAxisOK, point) || pressButton(homeAxisCancel, point);
}

TouchEnd PaintWidget::releaseHomeAxisPanel(const QPoint &point)
{
    return releaseButtons({&homeAxisOK, &homeAxisCancel}, point, [this](int i) {
        if (i == 0 && isHomeXYAxis) {
            UtilitiesArea::send(*this, {"G28 X0 Y0\n"});
            extruderPosX = 0;
            extruderPosY = 0;
            textX.setText(QStringLiteral("%1").arg(double(extruderPosX), 0, 'f', 1));
            textY.setText(QStringLiteral("%1").arg(double(extruderPosY), 0, 'f', 1));
        } else if (i == 0) {
            UtilitiesArea::send(*this, {"G28 Z0\n"});
            extruderPosZ = 0;
            textZ.setText(QStringLiteral("%1").arg(double(extruderPosZ), 0, 'f', 1));
        }
        showHomeAxisPanel = false;
        isHomeXYAxis = false;
        isHomeZAxis = false;
    });
}

// ---- Utilities page ----

ImageLabel *PaintWidget::calibrationPicture(int step)
{
    const int steps = int(sizeof(calibrateImg) / sizeof(calibrateImg[0]));
    return step >= 0 && step < steps ? &calibrateImg[step] : nullptr;
}

bool PaintWidget::pressUtilitiesPage(const QPoint &point)
{
    if (UtilitiesArea::filamentState(*this) != UtilitiesArea::Filament::Closed)
        return UtilitiesArea::pressFilamentPanel(*this, point);

    const bool two = currentExtruderCount > 1;
    for (ImageButton *b : {&buttonXNeg, &buttonXPos, &buttonYNeg, &buttonYPos, &buttonZNeg, &buttonZPos,
                           &buttonHomeXY, &buttonHomeZ, &buttonExtrudePos, &buttonExtrudeNeg})
        if (pressButton(*b, point))
            return true;
    if (two && (pressCheck(checkExtrudeLeft, point) || pressCheck(checkExtrudeRight, point)))
        return true;
    if (pressButton(buttonExtrudeLeft, point) || pressButton(buttonRetractLeft, point))
        return true;
    if (two && (pressButton(buttonExtrudeRight, point) || pressButton(buttonRetractRight, point)))
        return true;
    if (screenBuild == UiBuild::Portrait && enableCalibrateMode && pressButton(buttonCalibrate, point))
        return true;
    if (checkMotorOnOff.hitTest(point)) {
        checkMotorOnOff.setHitFlag(true);
        return true;
    }
    int row = -1;
    if (listUnits.hitTest(point, row)) {
        listUnits.getItem(row)->setHitFlag(true);
        return true;
    }
    QList<ComboBox *> selectors{&comboSelectFilamentLeft};
    if (two)
        selectors << &comboSelectFilamentRight;
    for (ComboBox *combo : selectors) {
        int code = ComboBox::HIT_NONE;
        combo->hitTest(point, code, false);
        if (code == ComboBox::HIT_PAGE_DOWN || code == ComboBox::HIT_PAGE_UP) {
            combo->setPressed(code, true);
            return true;
        }
    }
    return false;
}

TouchEnd PaintWidget::releaseUtilitiesPage(const QPoint &point)
{
    if (UtilitiesArea::filamentState(*this) != UtilitiesArea::Filament::Closed)
        return UtilitiesArea::releaseFilamentPanel(*this, point);

    const bool two = currentExtruderCount > 1;
    const float s = UtilitiesArea::step(*this);

    // Jogging, homing, extrusion, in this order.
    auto askHome = [this](bool xy) {
        if (isPrinting)
            return UtilitiesArea::refuseWhilePrinting(*this);
        showHomeAxisPanel = true;
        isHomeXYAxis = xy;
        isHomeZAxis = !xy;
        return TouchEnd::Repaint;
    };
    TouchEnd end = releaseButtons(
        {&buttonXNeg, &buttonXPos, &buttonYNeg, &buttonYPos, &buttonZNeg, &buttonZPos, &buttonHomeXY, &buttonHomeZ,
         &buttonExtrudePos, &buttonExtrudeNeg},
        point,
        [&](int i) {
            if (i < 6)
                return UtilitiesArea::jog(*this, "XXYYZZ"[i], i % 2 == 0 ? -s : s);
            if (i < 8)
                return askHome(i == 6);
            return UtilitiesArea::extrude(*this, i == 8 ? s : -s);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // The extruder choice: exactly one box stays ticked.
    if (two) {
        CheckBox *boxes[] = {&checkExtrudeLeft, &checkExtrudeRight};
        for (int i = 0; i < 2; ++i) {
            CheckBox &box = *boxes[i];
            CheckBox &other = *boxes[1 - i];
            if (!box.isHit())
                continue;
            box.setHitFlag(false);
            if (box.hitTest(point)) {
                const bool was = box.isChecked();
                box.setChecked(!was);
                other.setChecked(was);
            }
            return TouchEnd::Repaint;
        }
    }

    // Load and Unload: left, then right with a second extruder.
    end = releaseButtons(
        {&buttonExtrudeLeft, &buttonRetractLeft, two ? &buttonExtrudeRight : nullptr,
         two ? &buttonRetractRight : nullptr},
        point, [this](int i) { return UtilitiesArea::openFilamentPanel(*this, i / 2, i % 2 == 0); }, TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // Bed calibration (portrait build).
    if (screenBuild == UiBuild::Portrait && enableCalibrateMode) {
        end = releaseButtons(
            {&buttonCalibrate}, point,
            [this](int) {
                if (isPrinting)
                    return UtilitiesArea::refuseWhilePrinting(*this);
                showCalibrationPanel = true;
                calibrateStep = 0;
                buttonCalibrateOK.setText(tr("OK"));
                buttonCalibrateOK.setPos(CALIBRATE_OK_AT.x(), CALIBRATE_OK_AT.y());
                UtilitiesArea::send(*this, {"G1 F4800\n", "G28\n", "G1 Z2\n", "G1 X3 Y10\n", "G1 Z0\n"});
                return TouchEnd::Repaint;
            },
            TouchEnd::PassOn);
        if (end != TouchEnd::PassOn)
            return end;
    }

    // Motors off, refused only while a print runs.
    if (checkMotorOnOff.isHit()) {
        checkMotorOnOff.setHitFlag(false);
        if (!checkMotorOnOff.hitTest(point))
            return TouchEnd::Repaint;
        if (currentPrintState == PRINT_RUN)
            return UtilitiesArea::refuseWhilePrinting(*this);
        checkMotorOnOff.setChecked(false);
        showMotorOnOffPanel = true;
        // During a paused print (a filament change) the link holds every
        // command not marked forced until the print resumes: unforced, the
        // motors would stay on now and go off as the print goes on.
        UtilitiesArea::send(*this, {"M84\n"}, currentPrintState == PRINT_PAUSED);
        return TouchEnd::Repaint;
    }

    // The step list.
    const int hit = listUnits.isHit();
    if (hit >= 0) {
        int row = -1;
        if (listUnits.hitTest(point, row) && row == hit)
            listUnits.setSelected(row);
        listUnits.clearHit();
        return TouchEnd::Repaint;
    }

    // The temperature selectors' arrows.
    QList<ComboBox *> selectors{&comboSelectFilamentLeft};
    if (two)
        selectors << &comboSelectFilamentRight;
    for (ComboBox *combo : selectors) {
        int code = ComboBox::HIT_NONE;
        combo->hitTest(point, code, false);
        if (combo->isPressed(ComboBox::HIT_PAGE_DOWN)) {
            combo->setPressed(ComboBox::HIT_PAGE_DOWN, false);
            if (code == ComboBox::HIT_PAGE_DOWN)
                combo->pageDown();
            return TouchEnd::Repaint;
        }
        if (combo->isPressed(ComboBox::HIT_PAGE_UP)) {
            combo->setPressed(ComboBox::HIT_PAGE_UP, false);
            if (code == ComboBox::HIT_PAGE_UP)
                combo->pageUp();
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

// ---- Filament load and unload ----

// Heat the nozzle to the selected temperature and open the panel; its
// Load (or Unload) button shows once the nozzle is within a degree of it.
TouchEnd PaintWidget::UtilitiesArea::openFilamentPanel(PaintWidget &s, int extruder, bool load)
{
    if (s.currentPrintState == PRINT_RUN)
        return refuseWhilePrinting(s);
    ComboBox &combo = extruder == 0 ? s.comboSelectFilamentLeft : s.comboSelectFilamentRight;
    const int *temperature =
        listSlot(extruder == 0 ? s.extrudeRetractTemperaturesLeft : s.extrudeRetractTemperaturesRight,
                 combo.getCurrentPage());
    if (!temperature) {
        qWarning() << "[PaintMain]" << "no load temperature at selector page" << combo.getCurrentPage();
        return TouchEnd::Repaint;
    }
    const int t = *temperature;

    showFilamentStep(s, Filament::Choice);
    s.buttonStartExtrudeRetract.setVisible(false);
    s.buttonPreExtrude.setVisible(false);
    s.currentExtrudeRetractExtruder = extruder;
    s.isExtrudeMode = load;
    const QString side = extruder == 1 ? PaintWidget::tr("Right Extruder")
                                       : (s.currentExtruderCount > 1 ? PaintWidget::tr("Left Extruder")
                                                                     : PaintWidget::tr("Primary Extruder"));
    combo.updateCurrentItemText();
    s.titleExtrudeRetract = side + QStringLiteral(" - ") + combo.getItemText(0) + QStringLiteral(" - ") +
                            (load ? PaintWidget::tr("Load", "title") : PaintWidget::tr("Unload", "title"));
    if (extruder == 0) {
        s.targetExtruderTemp1 = t;
        s.targetLoadUnlodTemp1 = t;
    } else {
        s.targetExtruderTemp2 = t;
        s.targetLoadUnlodTemp2 = t;
    }
    qDebug() << "[PaintMain]" << (extruder == 0 ? (load ? "left load:" : "left unload:")
                                                : (load ? "right load:" : "right unload:"))
             << t;
    s.isWaitForTargetTemp = true;
    send(s, {(extruder == 0 ? "M104 T0 S" : "M104 T1 S") + std::to_string(t) + "\n"}, true);
    return TouchEnd::Repaint;
}

// After cancel or exit: the nozzle's targets to 0 when so configured, and
// the line only when no print runs or is paused (a paused print keeps its
// nozzle hot).
void PaintWidget::UtilitiesArea::coolDown(PaintWidget &s)
{
    if (!globalCfg.coolDownAfterLoadUnload)
        return;
    if (s.currentExtrudeRetractExtruder == 0) {
        s.targetExtruderTemp1 = 0;
        s.targetLoadUnlodTemp1 = 0;
    } else if (s.currentExtrudeRetractExtruder == 1) {
        s.targetExtruderTemp2 = 0;
        s.targetLoadUnlodTemp2 = 0;
    } else {
        return;
    }
    if (s.currentPrintState == PRINT_STOP)
        send(s, {s.currentExtrudeRetractExtruder == 0 ? "M104 T0 S0\n" : "M104 T1 S0\n"}, true);
}

bool PaintWidget::UtilitiesArea::pressFilamentPanel(PaintWidget &s, const QPoint &point)
{
    switch (filamentState(s)) {
    case Filament::Choice:
        if (s.buttonStartExtrudeRetract.isVisible() && pressButton(s.buttonStartExtrudeRetract, point))
            return true;
        if (s.buttonPreExtrude.isVisible() && pressButton(s.buttonPreExtrude, point))
            return true;
        return pressButton(s.buttonCancelExtrudeRetract, point);
    case Filament::PreLoad:
        return pressButton(s.buttonCancelPreExtrude, point);
    case Filament::Running:
        return pressButton(s.buttonExitExtrudeRetract, point);
    case Filament::Closed:
        break;
    }
    return false;
}

TouchEnd PaintWidget::UtilitiesArea::releaseFilamentPanel(PaintWidget &s, const QPoint &point)
{
    switch (filamentState(s)) {
    case Filament::Choice: {
        // Start (load or unload), pre-load, each while shown; Cancel.
        ImageButton *start = s.buttonStartExtrudeRetract.isVisible() ? &s.buttonStartExtrudeRetract : nullptr;
        ImageButton *preLoad = s.buttonPreExtrude.isVisible() ? &s.buttonPreExtrude : nullptr;
        return releaseButtons({start, preLoad, &s.buttonCancelExtrudeRetract}, point, [&s](int i) {
            if (i == 2) {
                showFilamentStep(s, Filament::Closed);
                coolDown(s);
                return;
            }
            showFilamentStep(s, i == 0 ? Filament::Running : Filament::PreLoad);
            s.buttonStartExtrudeRetract.setVisible(false);
            s.buttonPreExtrude.setVisible(false);
            if (i == 0)
                emit s.startLoadUnloadTask(s.isExtrudeMode, s.currentExtrudeRetractExtruder);
            else
                emit s.startPreLoadTask(s.currentExtrudeRetractExtruder);
        });
    }
    case Filament::PreLoad:
        return releaseButtons({&s.buttonCancelPreExtrude}, point, [&s](int) {
            // Back to the choice, both start buttons again (out, for a
            // pre-load shown without its panel).
            showFilamentStep(s, s.showExtrudeRetractPanel ? Filament::Choice : Filament::Closed);
            s.buttonStartExtrudeRetract.setVisible(true);
            s.buttonPreExtrude.setVisible(true);
            emit s.stopPreLoadTask();
        });
    case Filament::Running:
        return releaseButtons({&s.buttonExitExtrudeRetract}, point, [&s](int) {
            showFilamentStep(s, Filament::Closed);
            emit s.stopLoadUnloadTask();
            coolDown(s);
        });
    case Filament::Closed:
        break;
    }
    return TouchEnd::Quiet;
}

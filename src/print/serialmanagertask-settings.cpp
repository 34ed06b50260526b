// Firmware settings: steps per unit ("M92") and nozzle PID ("M301") sent
// when they changed, the PID auto-tune request ("M303"), and the first
// set-up that brings the board and the printer configuration into line when
// the board becomes ready. (The screen's own commands are queued by
// handleAddCommands in serialmanagertask-control.cpp.)

#include "serialmanagertask.h"

#include "utility/config.h"

#include <QMutexLocker>

#include <cmath>

namespace {

// Values closer than this count as equal.
constexpr double SETTING_TOLERANCE = 0.001;

// The fields are double while requests and configuration are float, so an exact compare would see
// changes that are only rounding: 80.1 as a float is off by about 0.0000015, far below the
// tolerance.
bool differs(double a, double b)
{
    return std::fabs(a - b) > SETTING_TOLERANCE;
}

// Three decimals match the tolerance, and the 'f' format keeps exponents out of the command: 80
// becomes "80.000".
QString fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

// The text must already end in its line feed; nothing is appended here.
CommandInfo settingCommand(const QString &text, CommandInfo::GCodeCommandType type)
{
    return CommandInfo(text.toStdString(), CommandInfo::UNNUMBERED_LINE, false, false, 0.0f, type);
}

} // namespace

// Queues one M92 with just the axes that differ from the firmStep fields. Callers must therefore
// store the new values after this call; stored before, they would compare equal and nothing would
// be sent.
void SerialManagerTask::sendStepsPerUnitCommand(float newStepX, float newStepY, float newStepZ, float newStepE)
{
    QString text = "M92";
    if (differs(newStepX, firmStepX))
        text += " X" + fixed3(newStepX);
    if (differs(newStepY, firmStepY))
        text += " Y" + fixed3(newStepY);
    if (differs(newStepZ, firmStepZ))
        text += " Z" + fixed3(newStepZ);
    if (differs(newStepE, firmStepE))
        text += " E" + fixed3(newStepE);
    text += "\n";
    // "M92\n" alone is 4 characters and one axis such as " X0.000" adds at least 7, so a text this
    // short means that no axis changed.
    if (text.length() <= 6)
        return;
    CommandInfo info = settingCommand(text, CommandInfo::GCODE_COMMAND_TYPE_TASK);
    // All four values travel with the command, including the axes its text leaves out.
    info.reservedData = {newStepX, newStepY, newStepZ, newStepE};
    commands.push_back(info);
}

void SerialManagerTask::sendPIDCommand(int extruder, float newP, float newI, float newD)
{
    // The index goes straight into the two-element gain arrays.
    if (extruder != 0 && extruder != 1)
        return;
    QString text = QString("M301 E%1").arg(extruder);
    if (differs(newP, firmPID_ValueP[extruder]))
        text += " P" + fixed3(newP);
    if (differs(newI, firmPID_ValueI[extruder]))
        text += " I" + fixed3(newI);
    if (differs(newD, firmPID_ValueD[extruder]))
        text += " D" + fixed3(newD);
    text += "\n";
    // "M301 E0\n" is 8 characters and a single gain brings it to 15 or more, so this drops a
    // command without gains.
    if (text.length() <= 9)
        return;
    // applyPIDReport files an "ok p:" line under this nozzle unless the line names one above 0.
    changedPIDExtruder = extruder;
    commands.push_back(settingCommand(text, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
}

// The other three axes are passed at their current values, so they compare equal and stay out of
// the command: with X at 80, a request for 80.5 queues "M92 X80.500\n". The field takes the new
// value on queueing, without waiting for the board's answer.
void SerialManagerTask::handleUpdateStepsPerUnit(int stepIndex, float stepx, float stepy, float stepz, float stepe)
{
    switch (stepIndex) {
    case 0:
        sendStepsPerUnitCommand(stepx, float(firmStepY), float(firmStepZ), float(firmStepE));
        firmStepX = stepx;
        break;
    case 1:
        sendStepsPerUnitCommand(float(firmStepX), stepy, float(firmStepZ), float(firmStepE));
        firmStepY = stepy;
        break;
    case 2:
        sendStepsPerUnitCommand(float(firmStepX), float(firmStepY), stepz, float(firmStepE));
        firmStepZ = stepz;
        break;
    case 3:
        sendStepsPerUnitCommand(float(firmStepX), float(firmStepY), float(firmStepZ), stepe);
        firmStepE = stepe;
        break;
    default:
        break;
    }
    runPassForRequest();
}

void SerialManagerTask::handleUpdatePID(int pidIndex, int extruder, float valueP, float valueI, float valueD)
{
    if (extruder != 0 && extruder != 1)
        return;
    const float p = float(firmPID_ValueP[extruder]);
    const float i = float(firmPID_ValueI[extruder]);
    const float d = float(firmPID_ValueD[extruder]);
    if (pidIndex < 0) {
        sendPIDCommand(extruder, valueP, valueI, valueD);
        firmPID_ValueP[extruder] = valueP;
        firmPID_ValueI[extruder] = valueI;
        firmPID_ValueD[extruder] = valueD;
    }
    else if (pidIndex == 0) {
        sendPIDCommand(extruder, valueP, i, d);
        firmPID_ValueP[extruder] = valueP;
    }
    else if (pidIndex == 1) {
        sendPIDCommand(extruder, p, valueI, d);
        firmPID_ValueI[extruder] = valueI;
    }
    else if (pidIndex == 2) {
        sendPIDCommand(extruder, p, i, valueD);
        firmPID_ValueD[extruder] = valueD;
    }
    runPassForRequest();
}

// Extruder 0, 200 degrees and 8 cycles give "M303 S200 E0 C8\n". The tune counts as started only
// when applyAutoTuneLine sees the board's start line.
void SerialManagerTask::handlePIDAutoTuneStart(int extruder, int temperature, int cycles)
{
    PIDAutoTuneExtruder = extruder;
    PIDAutoTuneTargetTemp = temperature;
    commands.push_back(settingCommand(QString("M303 S%1 E%2 C%3\n").arg(temperature).arg(extruder).arg(cycles),
                                      CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    runPassForRequest();
}

// Runs while a start-up line is being handled and only queues; the pass at the end of
// applyIncoming follows, so none is requested here.
void SerialManagerTask::setupFirmwareSettings()
{
    commands.push_back(settingCommand("M115\n", CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    // When an "SD" or "volume" line brought the link up, no temperature answer has set this yet,
    // and the queue would have no acknowledgement to wait for.
    feedBackOK = true;

    // Held until the function returns, so saveFile and directly connected slots of the signals
    // below run under it.
    QMutexLocker lock(&configMutex());
    // Steps per unit: a clear first-setup flag sends the configuration's
    // values; a set one takes the board's values into the configuration.
    if (!globalCfg.firstSetupFirmStepsPerUnit) {
        // The fields still hold what the board's M92 echo reported, so only real differences are
        // sent; they are overwritten afterwards.
        sendStepsPerUnitCommand(globalCfg.firmStepX, globalCfg.firmStepY, globalCfg.firmStepZ, globalCfg.firmStepE);
        firmStepX = globalCfg.firmStepX;
        firmStepY = globalCfg.firmStepY;
        firmStepZ = globalCfg.firmStepZ;
        firmStepE = globalCfg.firmStepE;
        feedBackOK = true;
    }
    else if (differs(globalCfg.firmStepX, firmStepX) || differs(globalCfg.firmStepY, firmStepY)
             || differs(globalCfg.firmStepZ, firmStepZ) || differs(globalCfg.firmStepE, firmStepE)) {
        globalCfg.firmStepX = float(firmStepX);
        globalCfg.firmStepY = float(firmStepY);
        globalCfg.firmStepZ = float(firmStepZ);
        globalCfg.firmStepE = float(firmStepE);
        globalCfg.saveFile();
    }
    // Emitted on either path, once fields and configuration agree within the tolerance.
    emit firmwareStepPerUnitUpdated(float(firmStepX), float(firmStepY), float(firmStepZ), float(firmStepE));

    bool pidChanged = false;
    for (int e = 0; e < 2; ++e) {
        // Decided for each nozzle separately: one may be sent from the configuration while the
        // other is read back into it.
        if (!globalCfg.firstSetupFirmPID[e]) {
            sendPIDCommand(e, globalCfg.firmPID_P[e], globalCfg.firmPID_I[e], globalCfg.firmPID_D[e]);
            firmPID_ValueP[e] = globalCfg.firmPID_P[e];
            firmPID_ValueI[e] = globalCfg.firmPID_I[e];
            firmPID_ValueD[e] = globalCfg.firmPID_D[e];
            feedBackOK = true;
        }
        else if (differs(globalCfg.firmPID_P[e], firmPID_ValueP[e]) || differs(globalCfg.firmPID_I[e], firmPID_ValueI[e])
                 || differs(globalCfg.firmPID_D[e], firmPID_ValueD[e])) {
            globalCfg.firmPID_P[e] = float(firmPID_ValueP[e]);
            globalCfg.firmPID_I[e] = float(firmPID_ValueI[e]);
            globalCfg.firmPID_D[e] = float(firmPID_ValueD[e]);
            // Noted here and saved after the loop, so two changed nozzles cost one file write.
            pidChanged = true;
        }
        emit firmwarePIDUpdated(e, float(firmPID_ValueP[e]), float(firmPID_ValueI[e]), float(firmPID_ValueD[e]));
    }
    if (pidChanged)
        globalCfg.saveFile();
}

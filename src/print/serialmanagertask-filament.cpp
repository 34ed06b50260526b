// Filament accounting: the extruded length of every written command, per
// extruder, in millimetres and milligrams, and the counters file
// "extruders.cfg".
//
// Units: lengths in mm; masses in mg; densities in kg/m^3 (= mg/cm^3, as
// the slicer statistics give them); the factors in mg per mm of filament.

#include "serialmanagertask.h"

#include "global.h"
#include "utility/utility.h"

#include <QDebug>
#include <QJsonObject>

#include <cmath>

namespace {

// Milligrams per millimetre of filament of this diameter (mm) and density
// (kg/m^3): density x cross-section (mm^2) / 1000.
double milligramsPerMM(double diameter, double density)
{
    const double r = diameter * 0.5;
    return density * M_PI * r * r / 1000.0;
}

} // namespace

void SerialManagerTask::SetFilamentParameters(double diameter1, double diameter2, double density1, double density2)
{
    runOnLinkThread([=] { setFilamentParameters(diameter1, diameter2, density1, density2); });
}

void SerialManagerTask::setFilamentParameters(double diameter1, double diameter2, double density1, double density2)
{
    if (std::fabs(diameter1) > 0.001 && std::fabs(density1) > 0.001) {
        filamentDiameter1 = diameter1;
        filamentDensity1 = density1;
        filamentFactor1InMG = milligramsPerMM(diameter1, density1);
    }
    if (std::fabs(diameter2) > 0.001 && std::fabs(density2) > 0.001) {
        filamentDiameter2 = diameter2;
        filamentDensity2 = density2;
        filamentFactor2InMG = milligramsPerMM(diameter2, density2);
    }
    qDebug() << "[SerialTask]" << "filament factor in mg:" << filamentFactor1InMG << filamentFactor2InMG;
}

// Account the filament one written line moves. Words are found as
// substrings anywhere in the line. Returns what the line was: 1 extruding
// move, 2 move without E, 3 G92 with E, 4 G92 without, 5..8 G91, G90, M83,
// M82, 0 anything else.
int SerialManagerTask::calcFilamentUsedStat(const std::string &line)
{
    const int x = currentPrintExtruder == 0 ? 0 : 1;
    if (line.find("G1") != std::string::npos || line.find("G0") != std::string::npos) {
        if (line.find('E') == std::string::npos)
            return 2;
        const double e = getValueFromGCode_FLT(line, 'E');
        const double d = isAbsoluteMode ? e - currentFilamentStampInMM[x] : e;
        const double f = x == 0 ? filamentFactor1InMG : filamentFactor2InMG;
        if (printState == PRINT_RUN) {
            printFilamentUsedInMM[x] += d;
            totalPrintFilamentUsedInMM[x] += d;
            printFilamentUsedInMG[x] += d * f;
            totalPrintFilamentUsedInMG[x] += d * f;
        }
        totalFilamentUsedInMM[x] += d;
        totalFilamentUsedInMG[x] += d * f;
        // The stamp is the extruder's absolute position, which a relative
        // move carries forward.
        if (isAbsoluteMode)
            currentFilamentStampInMM[x] = e;
        else
            currentFilamentStampInMM[x] += e;
        return 1;
    }
    if (line.find("G92") != std::string::npos) {
        if (line.find('E') == std::string::npos)
            return 4;
        currentFilamentStampInMM[x] = getValueFromGCode_FLT(line, 'E');
        return 3;
    }
    if (line.find("G91") != std::string::npos) {
        isAbsoluteMode = false;
        return 5;
    }
    if (line.find("G90") != std::string::npos) {
        isAbsoluteMode = true;
        return 6;
    }
    if (line.find("M83") != std::string::npos) {
        isAbsoluteMode = false;
        return 7;
    }
    if (line.find("M82") != std::string::npos) {
        isAbsoluteMode = true;
        return 8;
    }
    return 0;
}

void SerialManagerTask::saveExtruderCfg()
{
    QJsonObject o;
    o.insert(QStringLiteral("version"), 1);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        o.insert(QStringLiteral("total_filament_used%1_mm").arg(n), backupTotalFilamentUsedInMM[i] + totalFilamentUsedInMM[i]);
        o.insert(QStringLiteral("total_print_used%1_mm").arg(n),
                 backupTotalPrintFilamentUsedInMM[i] + totalPrintFilamentUsedInMM[i]);
        o.insert(QStringLiteral("last_filament_used%1_mm").arg(n), totalFilamentUsedInMM[i]);
        o.insert(QStringLiteral("last_print_used%1_mm").arg(n), totalPrintFilamentUsedInMM[i]);
        o.insert(QStringLiteral("last_task_print_used%1_mm").arg(n), printFilamentUsedInMM[i]);
        o.insert(QStringLiteral("total_filament_used%1_mg").arg(n), backupTotalFilamentUsedInMG[i] + totalFilamentUsedInMG[i]);
        o.insert(QStringLiteral("total_print_used%1_mg").arg(n),
                 backupTotalPrintFilamentUsedInMG[i] + totalPrintFilamentUsedInMG[i]);
        o.insert(QStringLiteral("last_filament_used%1_mg").arg(n), totalFilamentUsedInMG[i]);
        o.insert(QStringLiteral("last_print_used%1_mg").arg(n), totalPrintFilamentUsedInMG[i]);
        o.insert(QStringLiteral("last_task_print_used%1_mg").arg(n), printFilamentUsedInMG[i]);
    }
    Utility::SaveJsonFile(o, extruderCfgFileName);
}

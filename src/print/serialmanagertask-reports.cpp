// The board's setting and auto-tune reports: the stored settings it echoes
// at start-up, its PID report ("ok p:"), its firmware report (the answer to
// M115) and the lines of a PID auto-tune run. The reply handling routes the
// lines here; they change nothing in the flow of commands.

#include "serialmanagertask.h"

namespace {

// A report cut into parts at single spaces, empty parts dropped.
QStringList reportParts(const QByteArray &line)
{
    return QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
}

// A number, 0 when the text is not one.
double number(const QString &text)
{
    return text.toDouble();
}

// Read "<letter><value>" parts, from the second part on, into the targets
// whose letter matches the part's first character; a value at or below
// the threshold is not taken. True when something was stored.
bool readLetterValues(const QStringList &parts, const char *letters, double *const *targets, double threshold)
{
    bool stored = false;
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        for (int k = 0; letters[k]; ++k) {
            if (part.at(0) != QLatin1Char(letters[k]))
                continue;
            const double value = number(part.mid(1));
            if (value > threshold) {
                *targets[k] = value;
                stored = true;
            }
            break;
        }
    }
    return stored;
}

// The value of the part after the one that equals name; false when the
// name is missing or is the last part.
bool valueAfter(const QStringList &parts, const QString &name, double &value)
{
    for (int i = 0; i + 1 < parts.size(); ++i) {
        if (parts.at(i).trimmed() == name) {
            value = number(parts.at(i + 1).trimmed());
            return true;
        }
    }
    return false;
}

} // namespace

void SerialManagerTask::applySettingEcho(const QByteArray &line)
{
    const QString s = QString::fromLatin1(line.mid(5)).trimmed();
    const QStringList parts = s.split(' ', Qt::SkipEmptyParts);
    if (s.startsWith("M92")) {
        if (parts.size() > 1) {
            double *const targets[] = {&firmStepX, &firmStepY, &firmStepZ, &firmStepE};
            readLetterValues(parts, "XYZE", targets, 1.0);
        }
    }
    else if (s.startsWith("M201")) {
        if (parts.size() > 3) {
            double *const targets[] = {&firmAcceX, &firmAcceY, &firmAcceZ, &firmAcceE};
            if (readLetterValues(parts, "XYZE", targets, 1.0))
                emit firmwareAccelerationUpdated(float(firmAcceX), float(firmAcceY), float(firmAcceZ),
                                                 float(firmAcceE));
        }
    }
    else if (s.startsWith("M205")) {
        if (parts.size() > 1) {
            double *const targets[] = {&firmJerkXY, &firmJerkZ, &firmJerkE};
            if (readLetterValues(parts, "XZE", targets, 1.0))
                emit firmwareJerkUpdated(float(firmJerkXY), float(firmJerkZ), float(firmJerkE));
        }
    }
    else if (s.startsWith("M301")) {
        if (parts.size() > 3) {
            double p = 0, i = 0, d = 0;
            double *const targets[] = {&p, &i, &d};
            readLetterValues(parts, "PID", targets, 0.0);
            // The echo carries one set of gains: both nozzles take it.
            for (int e = 0; e < 2; ++e) {
                if (p > 0)
                    firmPID_ValueP[e] = p;
                if (i > 0)
                    firmPID_ValueI[e] = i;
                if (d > 0)
                    firmPID_ValueD[e] = d;
            }
        }
    }
}

void SerialManagerTask::applyPIDReport(const QByteArray &line)
{
    const QStringList parts = reportParts(line);
    if (parts.size() <= 3)
        return;
    int extruder = changedPIDExtruder;
    int index = 0;
    bool stored = false;
    for (const QString &part : parts) {
        if (part.startsWith("e:")) {
            const int e = part.mid(2).toInt();
            if (e > 0)
                extruder = e;
            continue;
        }
        double *gains = nullptr;
        if (part.startsWith("p:"))
            gains = firmPID_ValueP;
        else if (part.startsWith("i:"))
            gains = firmPID_ValueI;
        else if (part.startsWith("d:"))
            gains = firmPID_ValueD;
        if (!gains)
            continue;
        const double value = number(part.mid(2));
        if (value > 0) {
            index = (extruder == 0 || extruder == 1) ? extruder : 0;
            gains[index] = value;
            stored = true;
        }
    }
    if (stored)
        emit firmwarePIDUpdated(index, float(firmPID_ValueP[index]), float(firmPID_ValueI[index]),
                                float(firmPID_ValueD[index]));
}

void SerialManagerTask::applyFirmwareReport(const QByteArray &line)
{
    const int k = line.indexOf("EXTRUDER_COUNT:");
    if (k <= 0)
        return;
    const int end = line.indexOf(' ', k);
    const int n = line.mid(k + 15, end < 0 ? -1 : end - k - 15).toInt();
    if (n == 1 || n == 2)
        emit firmwareExtruderCount(n);
}

// One line of the PID auto-tune dialogue, in the order of the firmware's
// report: start, oscillation, ultimate gain and period, the three gains,
// then failure or finish.
void SerialManagerTask::applyAutoTuneLine(const QByteArray &line)
{
    const QStringList parts = reportParts(line);
    if (line.contains("PID Autotune start")) {
        isPIDAutoTuneStarted = true;
        emit firmwarePIDAutoTuneStarted();
    }
    else if (line.startsWith("bias:")) {
        bool read = valueAfter(parts, QStringLiteral("bias:"), PIDAutoTuneBias);
        read = valueAfter(parts, QStringLiteral("d:"), PIDAutoTuneD) || read;
        read = valueAfter(parts, QStringLiteral("min:"), PIDAutoTuneMin) || read;
        read = valueAfter(parts, QStringLiteral("max:"), PIDAutoTuneMax) || read;
        if (read)
            emit firmwarePIDAutoTuneBiasUpdated(float(PIDAutoTuneBias), float(PIDAutoTuneD), float(PIDAutoTuneMin),
                                                float(PIDAutoTuneMax));
    }
    else if (line.startsWith("Ku:")) {
        valueAfter(parts, QStringLiteral("Ku:"), PIDAutoTuneKu);
        valueAfter(parts, QStringLiteral("Tu:"), PIDAutoTuneTu);
    }
    else if (line.startsWith("Kp:")) {
        valueAfter(parts, QStringLiteral("Kp:"), PIDAutoTuneClassicKp);
    }
    else if (line.startsWith("Ki:")) {
        valueAfter(parts, QStringLiteral("Ki:"), PIDAutoTuneClassicKi);
    }
    else if (line.startsWith("Kd:")) {
        if (valueAfter(parts, QStringLiteral("Kd:"), PIDAutoTuneClassicKd))
            emit firmwarePIDAutoTunePIDValueUpdated(float(PIDAutoTuneKu), float(PIDAutoTuneTu),
                                                    float(PIDAutoTuneClassicKp), float(PIDAutoTuneClassicKi),
                                                    float(PIDAutoTuneClassicKd));
    }
    else if (line.contains("PID Autotune failed!")) {
        endAutoTune();
        const int at = line.indexOf("PID Autotune failed!");
        emit firmwarePIDAutoTuneFinished(false, QString::fromLatin1(line.mid(at)).trimmed());
    }
    else if (line.contains("PID Autotune finished!")) {
        endAutoTune();
        emit firmwarePIDAutoTuneFinished(true, QString());
    }
}

// The board answered nothing but the tune meanwhile: a direct probe
// restarts the exchange of temperature reports.
void SerialManagerTask::endAutoTune()
{
    if (isPIDAutoTuneStarted)
        writeProbe();
    isPIDAutoTuneStarted = false;
}

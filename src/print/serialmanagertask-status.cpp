// Status reports: temperatures, wait reports while the board heats,
// position and active extruder, and the status record emitted to the screen
// at most every 400 ms.

#include "serialmanagertask.h"

#include "kwqplatform.h"
#include "utility/checkednumber.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// The shortest time between two rate-limited status records.
constexpr qint64 kStatusIntervalMs = 400;

// A report split at single spaces, empty parts dropped.
QList<QByteArray> partsOf(const QByteArray &line)
{
    // Two spaces in a row give an empty part: "B:60  /60" splits into three. Dropping it keeps a
    // target directly behind its reading and keeps the word counts tested by the callers right.
    QList<QByteArray> parts = line.split(' ');
    parts.removeAll(QByteArray());
    return parts;
}

// The number after a prefix of n characters; 0 when it is not a number.
double valueAfter(const QByteArray &part, int n)
{
    // With n = 3, "T0:210.5" gives 210.5. A part no longer than its prefix leaves an empty text,
    // which also reads as 0.
    return part.mid(n).toDouble();
}

// The flow rates ("F0:", "F1:"), fan speed ("S:") and print speed ("P:")
// that both temperature report forms carry; other words are left alone.
void readRateWord(const QByteArray &p, double &flowRate1, double &flowRate2, double &fanSpeed,
                  double &printSpeed)
{
    if (p.startsWith("F0:"))
        flowRate1 = valueAfter(p, 3);
    else if (p.startsWith("F1:"))
        flowRate2 = valueAfter(p, 3);
    else if (p.startsWith("S:"))
        fanSpeed = valueAfter(p, 2);
    else if (p.startsWith("P:"))
        printSpeed = valueAfter(p, 2);
}

} // namespace

qint64 SerialManagerTask::printTimeSecs()
{
    // The base is added to what the print clock shows: a base of 600 and a clock at 30 give 630.
    // initData sets the base back to 0.
    return printCalcTime.getCurrentTime() + basePrintTime;
}

// An "ok T:" line: the full answer to M105, or the short report of an
// auto-tune run.
void SerialManagerTask::applyTemperatureReport(const QByteArray &line, PassState &pass, bool startUp)
{
    // During start-up the reply handling marks the link valid and connected
    // itself; the report only reads the values.
    const bool linkUp = valid && !startUp;
    const QList<QByteArray> parts = partsOf(line);
    const int n = parts.size();
    // The word count tells the two forms apart: ten or more is the full answer, one to five the
    // auto-tune report. A line of six to nine words falls through both and changes nothing.
    if (n >= 10) {
        for (int i = 0; i < n; ++i) {
            const QByteArray &p = parts[i];
            // A target is a word of its own behind the reading, so "T0:210.5 /215.0" gives 210.5
            // and a target of 215. The last word gets an empty neighbour instead of a read past
            // the end of the list.
            const QByteArray next = i + 1 < n ? parts[i + 1] : QByteArray();
            if (p.startsWith("T0")) {
                nozzleTemp1 = valueAfter(p, 3);
                if (next.startsWith('/')) {
                    targetNozzleTemp1 = valueAfter(next, 1);
                    // Only the first target seen on a working link is kept for the pause. If 215
                    // is followed by 0, pauseTargetTemp1 stays 215 until the flag is cleared, as
                    // initData does.
                    if (linkUp && !isPauseTempValid1) {
                        pauseTargetTemp1 = targetNozzleTemp1;
                        isPauseTempValid1 = true;
                    }
                }
            }
            else if (p.startsWith("T1:")) {
                nozzleTemp2 = valueAfter(p, 3);
                if (next.startsWith('/')) {
                    targetNozzleTemp2 = valueAfter(next, 1);
                    if (linkUp && !isPauseTempValid2) {
                        pauseTargetTemp2 = targetNozzleTemp2;
                        isPauseTempValid2 = true;
                    }
                }
            }
            else if (p.startsWith("B:")) {
                bedTemp = valueAfter(p, 2);
                if (next.startsWith('/'))
                    targetBedTemp = valueAfter(next, 1);
            }
            else
                readRateWord(p, flowRate1, flowRate2, fanSpeed, printSpeed);
        }
        idleCommandTime = platformElapsedMs();
        // sendConnected limits the signal to one per connection; initData and the reconnect clear
        // it. The temperatures are stored before the signal goes out.
        if (linkUp && !sendConnected) {
            sendConnected = true;
            emit serialConnected();
        }
        pass.statusChanged = true;
        return;
    }
    if (n < 1 || n > 5 || !linkUp)
        return;
    for (const QByteArray &p : parts) {
        if (p.startsWith("T:")) {
            PIDAutoTuneCurrentTemp = valueAfter(p, 2);
            // The "T:" word does not say which nozzle it belongs to, so the extruder being tuned
            // decides. Any other extruder number leaves both nozzle readings as they were.
            if (PIDAutoTuneExtruder == 0)
                nozzleTemp1 = PIDAutoTuneCurrentTemp;
            else if (PIDAutoTuneExtruder == 1)
                nozzleTemp2 = PIDAutoTuneCurrentTemp;
            pass.statusChanged = true;
        }
        else if (p.startsWith("@:")) {
            PIDAutoTuneSoftPWM = valueAfter(p, 2);
        }
    }
    if (pass.statusChanged) {
        idleCommandTime = platformElapsedMs();
        // singleShotM105 clears the same flag when it fires; during a tuning run a report clears
        // it as well.
        if (isPIDAutoTuneStarted && m105SendFlag)
            m105SendFlag = false;
    }
}

// A "T:" line while the board heats before it goes on. It releases nothing.
void SerialManagerTask::applyWaitReport(const QByteArray &line, PassState &pass)
{
    const QList<QByteArray> parts = partsOf(line);
    const int n = parts.size();
    if (n < 3)
        return;
    // The readings are held back until the whole line is read, because the heater that "D:"
    // belongs to depends on words that may come after it.
    double t = 0, d = 0, b = 0;
    int e = 0;
    bool tSeen = false, eSeen = false, dSeen = false, bSeen = false;
    for (int i = 0; i < n; ++i) {
        const QByteArray &p = parts[i];
        const QByteArray next = i + 1 < n ? parts[i + 1] : QByteArray();
        if (p.startsWith("T:")) {
            t = valueAfter(p, 2);
            tSeen = true;
        }
        else if (p.startsWith("E:")) {
            // The board's number may be anything ("E:1e20"): clamped, so
            // that only a real 0 or 1 picks a nozzle.
            e = clampToInteger<int>(valueAfter(p, 2));
            eSeen = true;
        }
        else if (p.startsWith("D:")) {
            d = valueAfter(p, 2);
            dSeen = true;
        }
        else if (p.startsWith("B:")) {
            bedTemp = valueAfter(p, 2);
            // With "B:60 /65" the bed target is the next word and bSeen stays false, so a "D:" on
            // that line still goes to the nozzle. Only a bare "B:" claims "D:" for the bed.
            if (next.startsWith('/')) {
                targetBedTemp = valueAfter(next, 1);
            }
            else {
                b = bedTemp;
                bSeen = true;
            }
        }
        else if (p.startsWith("T0")) {
            nozzleTemp1 = valueAfter(p, 3);
            if (next.startsWith('/'))
                targetNozzleTemp1 = valueAfter(next, 1);
        }
        else if (p.startsWith("T1:")) {
            nozzleTemp2 = valueAfter(p, 3);
            if (next.startsWith('/'))
                targetNozzleTemp2 = valueAfter(next, 1);
        }
        else
            readRateWord(p, flowRate1, flowRate2, fanSpeed, printSpeed);
    }
    // "T:" needs "E:" to name its nozzle. "T:205 E:1 D:210" sets nozzle 2 to 205 with target 210;
    // an "E:2" changes neither nozzle.
    if (eSeen && tSeen) {
        if (e == 0) {
            nozzleTemp1 = t;
            if (dSeen && !bSeen)
                targetNozzleTemp1 = d;
        }
        else if (e == 1) {
            nozzleTemp2 = t;
            if (dSeen && !bSeen)
                targetNozzleTemp2 = d;
        }
    }
    // For "T:25 E:0 B:40 D:60" the nozzle takes 25 and keeps its target, while the bed gets 40
    // with target 60.
    if (bSeen) {
        bedTemp = b;
        if (dSeen)
            targetBedTemp = d;
    }
    if (eSeen || tSeen || bSeen)
        pass.statusChanged = true;
}

// An "X:... Y:... Z:... E:..." line, the answer to M114.
void SerialManagerTask::applyPositionReport(const QByteArray &line)
{
    const QList<QByteArray> parts = partsOf(line);
    if (parts.size() < 4)
        return;
    double v[4] = {0, 0, 0, 0};
    bool known[4] = {false, false, false, false};
    static const char axes[4] = {'X', 'Y', 'Z', 'E'};
    for (const QByteArray &p : parts) {
        // Reading stops once all four axes are known, so later words with the same letters cannot
        // replace them: in "X:10 Y:20 Z:0.3 E:5 Count X:800" X stays 10.
        if (known[0] && known[1] && known[2] && known[3])
            break;
        if (p.indexOf("Count") > 0)
            break;
        for (int a = 0; a < 4; ++a) {
            if (p.startsWith(axes[a])) {
                v[a] = valueAfter(p, 2);
                known[a] = true;
                break;
            }
        }
    }
    // A report that lacks an axis is dropped whole, so a stored pause position never mixes old and
    // new axes.
    if (!(known[0] && known[1] && known[2] && known[3]))
        return;
    // The first complete report fixes the pause position. Later ones leave it alone while the flag
    // is set, but still set getResumePosFlag below.
    if (!isPausePosValid) {
        pausePosX = v[0];
        pausePosY = v[1];
        pausePosZ = v[2];
        pausePosE = v[3];
        qDebug() << "[SerialTask]" << "get pause pos:" << v[0] << v[1] << v[2] << v[3];
    }
    isPausePosValid = true;
    getResumePosFlag = true;
    // Every pause command has been written: this is the answer to the last.
    if (printState == PRINT_PAUSED && !isPauseCompleted && pauseCommandCount == 0)
        pausePositionReported = true;
}

void SerialManagerTask::applyActiveExtruder(const QByteArray &line)
{
    // The number starts at index 22, as in "echo:Active Extruder: 1". A line of 22 characters or
    // fewer has no room for one.
    if (line.size() <= 22)
        return;
    bool ok = false;
    const int n = line.mid(22).trimmed().toInt(&ok);
    // An unreadable number or one other than 0 and 1 keeps the last known extruder.
    if (ok && (n == 0 || n == 1))
        currentPrintExtruder = n;
    qDebug() << "[SerialTask]" << "get active extruder" << currentPrintExtruder;
}

// Builds the record from the current members and changes none of them, so it can be called at any
// moment on the link's thread.
SerialRuningInfo SerialManagerTask::fillRunningInfo()
{
    SerialRuningInfo info;
    info.line_no = reportedLineNo();
    info.total_lines = printTotalLine;
    info.nozzle1 = float(nozzleTemp1);
    info.target_nozzle1 = float(targetNozzleTemp1);
    info.nozzle2 = float(nozzleTemp2);
    info.target_nozzle2 = float(targetNozzleTemp2);
    info.bed = float(bedTemp);
    info.target_bed = float(targetBedTemp);
    info.flow_rate1 = float(flowRate1);
    info.flow_rate2 = float(flowRate2);
    info.fan_speed = float(fanSpeed);
    info.print_speed = float(printSpeed);
    info.print_time = printTimeSecs();
    // Without usable file information the height and layer fields keep the values SerialRuningInfo
    // gives them.
    if (printFileObj && (printFileObj->IsInfoValid() || printFileObj->IsValid())) {
        const int n = printLineNo < 0 ? 0 : printLineNo;
        info.current_height = float(printFileObj->GetHeight(n));
        info.total_height = float(printFileObj->GetTotalHeight());
        info.current_layer = printFileObj->GetLayer(n);
        info.total_layer = printFileObj->GetTotalLayers();
    }
    // The backup values start as the totals handed to the constructor: 1200 mg there and 300 mg
    // counted since give 1500. The millimetre fields below hold the count without that start
    // value.
    info.total_filament_used_mg1 = float(backupTotalFilamentUsedInMG[0] + totalFilamentUsedInMG[0]);
    info.total_filament_used_mg2 = float(backupTotalFilamentUsedInMG[1] + totalFilamentUsedInMG[1]);
    info.total_filament_print_used_mg1 = float(backupTotalPrintFilamentUsedInMG[0] + totalPrintFilamentUsedInMG[0]);
    info.total_filament_print_used_mg2 = float(backupTotalPrintFilamentUsedInMG[1] + totalPrintFilamentUsedInMG[1]);
    info.total_filament_used_mm1 = float(totalFilamentUsedInMM[0]);
    info.total_filament_used_mm2 = float(totalFilamentUsedInMM[1]);
    return info;
}

void SerialManagerTask::emitRunningInfo(bool rateLimited)
{
    // A call without the limit always emits and leaves infoUpdateTimer alone, so it does not push
    // back the next limited record.
    if (rateLimited) {
        const qint64 now = platformElapsedMs();
        // The first limited record after initData goes out at once and starts the interval.
        if (firstUpdate) {
            firstUpdate = false;
            infoUpdateTimer = now;
        }
        else if (infoUpdateTimer < 0 || now - infoUpdateTimer >= kStatusIntervalMs) {
            infoUpdateTimer = now;
        }
        else {
            // After a record at 1000 ms, a call at 1399 is dropped and one at 1400 goes out.
            // Nothing is queued for a dropped call; the next record carries the values current by
            // then.
            return;
        }
    }
    currentRunningInfo = fillRunningInfo();
    emit infoUpdated(currentRunningInfo);
}

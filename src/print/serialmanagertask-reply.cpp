// Reply handling: readData cuts the board's bytes into lines and applies
// each to the link's state (start-up, acknowledgements, temperature
// answers, resend requests; restarts and errors are handed to
// serialmanagertask-errors.cpp), then runs one pass of the outbound half.
//
// One bad byte must not end a print, so the lines are read with damage in
// mind: a NUL is a damaged byte, not a line end; a reply that runs into the
// next one because its line end was damaged is cut where the next reply
// begins; an "Error:" line is a transmission error when its words say so
// or when a resend request follows it; and a renumbering the board did not
// take is sent again.

#include "serialmanagertask.h"

#include "global.h"
#include "kwqplatform.h"

#include <QDebug>

#include <charconv>
#include <cstring>

namespace {

// The firmware's complaints about a line that did not arrive intact. Each
// is followed by a resend request and an acknowledgement; the link goes on.
const char *const kTransmissionErrors[] = {
    "checksum mismatch",
    "Line Number is not Last Line Number+1",
    "No Checksum with line number",
    "No Line Number with checksum",
};

// The firmware's errors that end everything. None is followed by a resend
// request.
const char *const kFatalErrors[] = {
    "Printer halted", "kill() called", "Printer stopped", "Thermal Runaway",
    "Heating failed", "MINTEMP",       "MAXTEMP",
};

// Beginnings of the replies that matter; found inside a line, they mark
// where a reply whose line end was damaged runs into the next one.
const char *const kReplyStarts[] = {"ok:", "ok T:", "Resend:", "Error:"};

// How often a renumbering line is sent again for want of any answer before
// the board is taken to acknowledge nothing (a firmware that answers a bare
// "ok", which releases nothing).
constexpr int RENUMBERING_TRIES = 3;

bool isTemperatureAnswer(const QByteArray &line)
{
    return line.size() > 9 && line.startsWith("ok T:");
}

// Where another reply begins in the size bytes at p, after the byte at
// from; -1 nowhere. One pass over the bytes: this runs for every line.
int nextReplyStart(const char *p, int size, int from)
{
    for (int i = from + 1; i < size; ++i) {
        const char c = p[i];
        if (c != 'o' && c != 'R' && c != 'E')
            continue;
        for (const char *start : kReplyStarts) {
            const int n = int(std::strlen(start));
            if (start[0] == c && size - i >= n && std::memcmp(p + i, start, size_t(n)) == 0)
                return i;
        }
    }
    return -1;
}

// The number after "ok:", the board's free command slots; 0 when it is no
// number. Digits are read directly, every other form by QByteArray::toInt
// as before.
int freeSlotsOf(const QByteArray &line)
{
    const char *b = line.constData() + 3;
    const char *e = line.constData() + line.size();
    int v = 0;
    const std::from_chars_result r = std::from_chars(b, e, v);
    if (r.ec == std::errc() && r.ptr == e)
        return v;
    return QByteArray::fromRawData(b, int(e - b)).trimmed().toInt();
}

// The bytes from b to e without the white space around them, as a view
// (QByteArray::trimmed's white space).
QByteArray trimmedView(const char *b, const char *e)
{
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (b < e && space(*b))
        ++b;
    while (e > b && space(e[-1]))
        --e;
    return QByteArray::fromRawData(b, int(e - b));
}

} // namespace

void SerialManagerTask::readData()
{
    if (!serial)
        return;
    handleIncoming(serial->readAll());
}

// Apply what arrived and run the pass; the exchange moved what the link's
// timer waits for.
void SerialManagerTask::handleIncoming(const QByteArray &bytes)
{
    inPass = true;
    applyIncoming(bytes);
    inPass = false;
    armLinkTimer();
}

void SerialManagerTask::applyIncoming(const QByteArray &bytes)
{
    if (forceStop || isBoardError)
        return;
    if (serialData.isEmpty())
        serialData = bytes; // shared, not copied
    else
        serialData.append(bytes);

    PassState pass;
    pass.bytesRead = bytes.size();
    // The lines are read in place, as views into these bytes: this reference
    // keeps them whatever a rule does to serialData (a reconnect clears it).
    // A rule that keeps a line copies it.
    const QByteArray data = serialData;
    const char *const at = data.constData();
    const int size = data.size();
    int consumed = 0;
    while (const void *found = std::memchr(at + consumed, '\n', size_t(size - consumed))) {
        const int end = int(static_cast<const char *>(found) - at);
        QByteArray raw = QByteArray::fromRawData(at + consumed, end - consumed);
        consumed = end + 1;
        if (raw.contains('\0')) {
            raw = QByteArray(raw.constData(), raw.size()); // a copy of its own to mend
            raw.replace('\0', ' ');
        }
        for (int from = 0;;) {
            const int cut = nextReplyStart(raw.constData(), raw.size(), from);
            const int to = cut < 0 ? raw.size() : cut;
            const QByteArray line = trimmedView(raw.constData() + from, raw.constData() + to);
            if (!line.isEmpty()) {
                pass.receivedLines << QString::fromLatin1(line);
                pass.restOffset = consumed;
                pass.restOfLine = cut < 0 ? QByteArray() : splitRunTogether(raw.mid(cut)).join('\n');
                ackWatchdog.noteLine();
                handleLine(line, pass);
                if (pass.ended)
                    return; // the buffer is left as it is and no pass runs
            }
            if (cut < 0)
                break;
            from = cut;
        }
    }
    if (consumed == size)
        serialData.clear();
    else if (consumed > 0)
        serialData = QByteArray(at + consumed, size - consumed); // the unterminated tail
    if (logManagerPtr && !pass.receivedLines.isEmpty())
        logManagerPtr->add(pass.receivedLines);
    runPass(pass);
}

void SerialManagerTask::handleLine(const QByteArray &line, PassState &pass)
{
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << pass.restOffset - line.size() - 1 << pass.restOffset << startRecord << valid
                 << pass.receivedLines.size() << QStringLiteral("{%1}").arg(QString::fromLatin1(line));
    if (!startRecord) {
        if (line.contains("start")) {
            startRecord = true;
            bannerProbesOwed = 0; // a probe before the reset was lost in it
        }
        else if (bannerProbed && isTemperatureAnswer(line)) {
            // No banner was recognised, but the board answers the probe:
            // it is up.
            startRecord = true;
            handleStartupLine(line, pass);
        }
        return;
    }
    if (!valid)
        handleStartupLine(line, pass);
    else
        handleLinkLine(line, pass);
}

// ---- start-up -------------------------------------------------------------

void SerialManagerTask::handleStartupLine(const QByteArray &line, PassState &pass)
{
    if (line.startsWith("start"))
        bannerProbesOwed = 0;
    if (line.contains("echo:Marlin"))
        emit versionStringDetected(
            QString::fromLatin1(line.mid(line.indexOf("echo:Marlin") + 11)).trimmed());
    if (line.startsWith("echo:"))
        applySettingEcho(line);
    if (line.contains("SD") || line.contains("volume")) {
        if (!sendTest) {
            sendTest = true;
            valid = true;
            idleCommandTime = platformElapsedMs();
            if (firstSetupFirmwareSettings) {
                firstSetupFirmwareSettings = false;
                setupFirmwareSettings();
            }
        }
        return;
    }
    if (line.startsWith("Error:")) {
        if (isTransmissionError(line)) {
            noteRejectedLine(line);
            return;
        }
        handleBoardError(line, true, pass);
        return;
    }
    if (isTemperatureAnswer(line)) {
        if (bannerProbesOwed > 0)
            --bannerProbesOwed; // this answer brings the link up
        valid = true;
        feedBackOK = true;
        ackWatchdog.noteTemperatureAnswer();
        applyTemperatureReport(line, pass, true);
        // Up by the answer to a probe for the banner: no "SD" line queued
        // the firmware settings.
        if (bannerProbed && firstSetupFirmwareSettings) {
            firstSetupFirmwareSettings = false;
            setupFirmwareSettings();
        }
        sendConnected = true;
        emit serialConnected();
    }
}

// ---- link up --------------------------------------------------------------

void SerialManagerTask::handleLinkLine(const QByteArray &line, PassState &pass)
{
    // An "Error:" line of words not known is told by what follows it: a
    // resend request makes it a transmission error, an acknowledgement a
    // board error.
    if (!pendingError.isEmpty()) {
        if (line.startsWith("Resend")) {
            noteRejectedLine(pendingError);
            pendingError.clear();
        }
        else if (line.startsWith("ok")) {
            const QByteArray error = pendingError;
            pendingError.clear();
            handleBoardError(error, false, pass, line);
            return;
        }
    }
    if (line.startsWith("Error:")) {
        if (isTransmissionError(line)) {
            pendingError.clear();
            noteRejectedLine(line);
        }
        else if (isFatalError(line)) {
            pendingError.clear();
            handleBoardError(line, false, pass);
        }
        else {
            pendingError = QByteArray(line.constData(), line.size()); // kept past this call
        }
        return;
    }
    // The renumbering the link wrote last did not arrive as one: the board
    // took it for an unknown command. Its "ok" sends it again.
    if (resendHistory.lastIsUnconfirmedRenumbering() && isUnknownCommandEcho(line)) {
        noteRejectedLine(line);
        return;
    }
    if (line.startsWith("ok")) {
        if (line.size() > 3 && line.startsWith("ok:")) {
            renumberingUnanswered = 0;
            boardBufferSize = freeSlotsOf(line);
            handleAcknowledgement(pass);
        }
        else if (line.size() > 9 && line.startsWith("ok T:")) {
            handleTemperatureAnswer(line, pass);
        }
        else if (line.size() > 5 && line.startsWith("ok p:")) {
            applyPIDReport(line);
        }
        return;
    }
    if (line.startsWith("T:"))
        applyWaitReport(line, pass);
    else if (line.startsWith("Resend"))
        handleResendRequest(line);
    else if (line.startsWith("X:") && line.indexOf('Y') > 0 && line.indexOf('Z') > 0 && line.indexOf('E') > 0)
        applyPositionReport(line);
    else if (line.startsWith("echo:Active Extruder: "))
        applyActiveExtruder(line);
    else if (line.startsWith("echo:Invalid extruder"))
        emit invalidExtruderFounded();
    else if (line.startsWith("start"))
        handleBoardRestart();
    else if (line.contains("PID Autotune start") || line.startsWith("bias:") || line.startsWith("Ku:")
             || line.startsWith("Kp:") || line.startsWith("Ki:") || line.startsWith("Kd:")
             || line.contains("PID Autotune failed!") || line.contains("PID Autotune finished!"))
        applyAutoTuneLine(line);
    else if (line.startsWith("FIRMWARE_NAME:") && line.indexOf("EXTRUDER_COUNT:") > 0)
        applyFirmwareReport(line);
}

// An "ok T:" while the link is up: the answer to a temperature probe. It
// lets the next command out unless more of the watchdog's probes are still
// on their way, or it answers a probe for the banner; the last probe's
// answer may stand in for a lost acknowledgement.
void SerialManagerTask::handleTemperatureAnswer(const QByteArray &line, PassState &pass)
{
    applyTemperatureReport(line, pass);
    if (bannerProbesOwed > 0) {
        // The answer to a probe for the banner, written while the banner
        // was still coming: the link came up by the banner since, and this
        // answer is owed to nothing the link wrote since. It releases
        // nothing.
        --bannerProbesOwed;
        return;
    }
    switch (ackWatchdog.noteTemperatureAnswer()) {
    case AckWatchdog::Answer::MoreProbesDue:
        return;
    case AckWatchdog::Answer::LostReply:
        answerLostAcknowledgement(pass);
        break;
    case AckWatchdog::Answer::Answered:
        break;
    }
    feedBackOK = true;
}

// An "ok:" (or a probe's answer standing in for a lost one): the board is
// ready for the next command, and during a print the next line is fetched.
void SerialManagerTask::handleAcknowledgement(PassState &pass)
{
    if (resendHistory.takeRelease()) {
        // The "ok" after a refused line acknowledges nothing; it lets the
        // line asked for go out.
        feedBackOK = ackWatchdog.noteRelease();
        return;
    }
    feedBackOK = ackWatchdog.noteAcknowledgement();
    resendHistory.noteAcknowledged();
    settleLateLine(true);

    if (printState != PRINT_RUN || triggerStartPrint || triggerRecoverPrint)
        return;
    // Until the board has taken the renumbering before the first line, an
    // acknowledgement is an earlier command's (a firmware query still
    // answered, say): it neither starts the print nor fetches a line.
    if (!isStartCompleted && lastWrittenLine != printBaseLineNo - 1)
        return;
    lastSendOKLine = lastSendLine;
    if (showDebugMsg && printLineNo <= 1)
        qDebug() << "[SerialTask]" << "test:" << resendNo << printLineNo << printBaseLineNo << isStartCompleted;
    if (printLineNo == printBaseLineNo - 1 && !isStartCompleted) {
        isStartCompleted = true;
        printCalcTime.start();
        emit printStartCompleted();
        saveExtruderCfg();
    }
    if (fetchPrintCommand())
        pass.lineFetched = true;
    if (resumeCommandCount >= 0)
        --resumeCommandCount;
}

// The reply to the command before the watchdog's probes never came: the
// probes' answer stands in for it (or for the "ok" after a refusal). A
// renumbering line that got no answer may have been dropped by the board,
// so it is sent again (the board takes M110 twice) instead; a board that
// leaves it unanswered again and again acknowledges nothing at all.
//
// Any other line is never sent again for this: once the renumbering before
// it was taken, the board may have carried it out, and it drops a repeated
// number anyway. The board's own check of the next numbered line tells:
// it takes that line only in sequence, and asks again for a line it lacks.
void SerialManagerTask::answerLostAcknowledgement(PassState &pass)
{
    if (!resendHistory.refusalPending()) {
        if (resendHistory.lastIsUnconfirmedRenumbering()) {
            if (++renumberingUnanswered > RENUMBERING_TRIES) {
                giveUpUnacknowledgingBoard();
                return;
            }
            qDebug() << "[SerialTask]" << "renumbering line unanswered, sent again";
            resendHistory.replayRefused();
            return;
        }
        qDebug() << "[SerialTask]" << "probe answered in place of a lost acknowledgement";
    }
    handleAcknowledgement(pass);
}

// Cut a line where another reply begins inside it (its line end was
// damaged and it ran into the next one).
QList<QByteArray> SerialManagerTask::splitRunTogether(const QByteArray &raw)
{
    QList<QByteArray> parts;
    int from = 0;
    for (int cut; (cut = nextReplyStart(raw.constData(), raw.size(), from)) >= 0; from = cut)
        parts << raw.mid(from, cut - from);
    parts << raw.mid(from);
    return parts;
}

// ---- resend requests ------------------------------------------------------

bool SerialManagerTask::isTransmissionError(const QByteArray &line)
{
    if (!line.startsWith("Error:"))
        return false;
    for (const char *what : kTransmissionErrors)
        if (line.contains(what))
            return true;
    // Only these complaints carry the board's line counter, so one bad byte
    // in the text above still leaves the line recognisable.
    return line.contains("Last Line");
}

// The firmware's answer to a line it cannot read as a command,
// 'echo:Unknown command: "<text>"'. One bad byte leaves one of its two
// words.
bool SerialManagerTask::isUnknownCommandEcho(const QByteArray &line)
{
    return line.contains("Unknown") || line.contains("command: \"");
}

bool SerialManagerTask::isFatalError(const QByteArray &line)
{
    for (const char *what : kFatalErrors)
        if (line.contains(what))
            return true;
    return false;
}

// The board refused the line it got last; a resend request and an "ok"
// follow. The line stays in the serial log and the link goes on.
void SerialManagerTask::noteRejectedLine(const QByteArray &line)
{
    qDebug() << "[SerialTask]" << "line refused by the board:" << line;
    resendHistory.noteRefusal();
    settleLateLine(false); // a line in flight after a give-up was not carried out
}

void SerialManagerTask::handleResendRequest(const QByteArray &line)
{
    settleLateLine(false); // a line in flight after a give-up was not carried out
    const int space = line.indexOf(' ');
    bool ok = false;
    const int n = space >= 0 ? line.mid(space + 1).trimmed().toInt(&ok) : 0;
    if (!ok) {
        qDebug() << "[SerialTask]" << "resend request without a line number:" << line;
        resendHistory.requestWithoutNumber(); // the refused line goes out again
        return;
    }
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << "get resend: " << n;

    bool rewindsPrint = false;
    switch (resendHistory.request(n, &rewindsPrint)) {
    case ResendHistory::Request::AlreadyWaiting:
    case ResendHistory::Request::Unplaced:
        return;
    case ResendHistory::Request::TooOften:
        // The board cannot take the line (a board that cuts it shorter than
        // the link knows): it would be asked for for ever.
        qDebug() << "[SerialTask]" << "the board asked for line" << n << "more than"
                 << ResendHistory::RESEND_LIMIT << "times in a row: it cannot take it";
        if (printState != PRINT_STOP) {
            endPrintOnFileError(1);
        }
        else {
            beginLineSequence(); // not sent again
        }
        return;
    case ResendHistory::Request::Served:
        // The board has the line before: a power-loss record taken now
        // resumes at the first line it lacks.
        if (rewindsPrint)
            lastSendOKLine = n - 1;
        return;
    case ResendHistory::Request::UnplacedAgain:
        // Not a line written lately, and the board insists: a damaged
        // number cannot repeat itself, the board has lost its count. The
        // print ends as for an unservable resend.
        if (printState != PRINT_STOP)
            endPrintOnFileError(1);
        return;
    }
}

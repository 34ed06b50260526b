// The one-pass scan of a G-code file: command offsets and lengths, height
// and layer runs, the time line, the start-code count and the recover
// block, and for a resume load the machine state before the resume line.

#include "gcodefile.h"
#include "gcodefile-cachecopy.h"
#include "gcodefile-lines.h"

#include <QDebug>

#include <cmath>
#include <limits>

// Local state of one scan.
struct GCodeFile::ScanState
{
    double h = 0.0;           // height accumulator, mm
    double lastRunHeight = 0.0; // height of the last height run, as stored
    int32_t n = 0;            // commands found so far
    bool printTimeFound = false;
    bool startCodeEndFound = false;
    bool insideRecover = false;
    int expectedRecoverCount = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    bool seenX = false, seenY = false, seenZ = false;
};

namespace {

const QByteArray kRecoverEnd = QByteArrayLiteral(";Recover end");
const QByteArray kRecoverStart = QByteArrayLiteral(";Recover start:");
const QByteArray kLayerColon = QByteArrayLiteral(";LAYER:");
const QByteArray kLayerWord = QByteArrayLiteral("; layer ");
const QByteArray kPrintTime = QByteArrayLiteral(";Print Time:");
const QByteArray kBuildTime = QByteArrayLiteral("Build time: ");
const QByteArray kHeight = QByteArrayLiteral(";HEIGHT:");
const QByteArray kAbsoluteZ = QByteArrayLiteral(", Z = ");

static_assert(gcodelines::MAX_KEPT_LINE == GCodeFile::MAX_COMMAND_LINE, "one cap for the kept line");

constexpr double HEIGHT_EPSILON = 0.0001;
// After this many commands the index is sized for the whole file from the
// bytes a command has taken so far, so that it is not copied as it grows.
constexpr int32_t RESERVE_AFTER_COMMANDS = 8192;

} // namespace

bool GCodeFile::TestAndAddNewHeight(const QByteArray &textLine, double &zVal)
{
    int pos = textLine.indexOf(kHeight);
    if (pos >= 0) {
        const QByteArray text = textLine.mid(pos + kHeight.size());
        if (text.isEmpty())
            return false;
        zVal += text.trimmed().toDouble();
        return true;
    }
    pos = textLine.indexOf(kAbsoluteZ);
    if (pos >= 0) {
        const QByteArray text = textLine.mid(pos + kAbsoluteZ.size());
        if (text.isEmpty())
            return false;
        zVal = text.trimmed().toDouble();
        return true;
    }
    return false;
}

void GCodeFile::reserveIndex(qint64 bytesSoFar)
{
    if (bytesSoFar <= 0 || bytesSoFar >= fileSize)
        return;
    // A few percent above the estimate; a file whose tail differs only
    // grows or shrinks the index once.
    const double estimate = double(fileSize) * double(_commandFileVec.size()) / double(bytesSoFar) * 1.04;
    const size_t count = size_t(std::min(estimate, double(std::numeric_limits<int32_t>::max())));
    _commandFileVec.reserve(count);
    _commandLengths.reserve(count);
}

void GCodeFile::startLayer(int32_t n, int32_t layerNo)
{
    if (!_commandLayers.empty()) {
        LayerInfo &last = _commandLayers.back();
        last.endLineNo = std::max(n - 1, last.startLineNo);
    }
    _commandLayers.emplace_back(n, n, layerNo);
}

void GCodeFile::processScanComment(ScanState &st, QByteArray line, bool isFinalLine)
{
    // A template line of the recover block.
    if (st.insideRecover) {
        if (line.contains(kRecoverEnd)) {
            st.insideRecover = false;
        } else {
            line.remove(0, 1);
            const int semi = line.indexOf(';');
            if (semi >= 0)
                line.truncate(semi);
            line = line.trimmed();
            if (!line.isEmpty())
                recoverCodeCommands.push_back(line.toStdString());
        }
    }

    TestAndAddNewHeight(line, st.h);

    bool isTimeLine = false;
    if (!st.printTimeFound) {
        if (line.startsWith(kPrintTime)) {
            isTimeLine = true;
            printTime = line.mid(kPrintTime.size()).trimmed().toDouble();
            st.printTimeFound = true;
        } else {
            const int key = line.indexOf(kBuildTime);
            if (key >= 0) {
                isTimeLine = true;
                const int from = key + kBuildTime.size();
                const int hoursPos = line.indexOf(" hours", from);
                if (hoursPos > 0) {
                    const int hours = line.mid(from, hoursPos - from).trimmed().toInt();
                    const QByteArray rest = line.mid(hoursPos + 6).trimmed();
                    const int minutesPos = rest.indexOf(" minutes");
                    const int minutes = minutesPos > 0 ? rest.left(minutesPos).trimmed().toInt() : 0;
                    printTime = double(hours) * 3600.0 + double(minutes) * 60.0;
                    st.printTimeFound = true;
                }
            }
        }
    }

    if (!isFinalLine && !st.startCodeEndFound && (line == ";total_layers" || line == ";Layer count")) {
        startCodeCount = st.n;
        st.startCodeEndFound = true;
        return;
    }
    if (isTimeLine)
        return;

    if (line.startsWith(kLayerColon)) {
        startLayer(st.n, line.mid(kLayerColon.size()).trimmed().toInt());
        return;
    }
    const int layerPos = line.indexOf(kLayerWord);
    if (layerPos >= 0) {
        QByteArray text = line.mid(layerPos + kLayerWord.size());
        const int comma = text.indexOf(',');
        if (comma >= 0)
            text.truncate(comma);
        if (!text.isEmpty() && text.at(0) >= '0' && text.at(0) <= '9')
            startLayer(st.n, text.trimmed().toInt());
        return;
    }
    if (isFinalLine)
        return;
    if (line.startsWith(kRecoverStart)) {
        st.expectedRecoverCount = line.mid(kRecoverStart.size()).trimmed().toInt();
        st.insideRecover = true;
        return;
    }
    if (st.insideRecover && line.contains(kRecoverEnd))
        st.insideRecover = false;
}

void GCodeFile::processScanLine(ScanState &st, const char *raw, int rawLen, qint64 lineOffset, int semicolon,
                                qint64 fullLength, bool isFinalLine)
{
    const char *s = raw;
    const char *e = raw + rawLen;
    while (s < e && gcodelines::isBlank(*s))
        ++s;
    while (e > s && gcodelines::isBlank(e[-1]))
        --e;
    if (s == e)
        return;
    if (*s == ';') {
        processScanComment(st, QByteArray(s, int(e - s)), isFinalLine);
        return;
    }

    // A command line: the command ends before the first ';'. The first
    // character is neither blank nor ';', so the command is never empty.
    if (semicolon >= 0 && raw + semicolon < e) {
        e = raw + semicolon;
        while (e > s && gcodelines::isBlank(e[-1]))
            --e;
    }
    const int len = int(e - s);
    const int32_t n = st.n;
    _commandFileVec.push_back(int32_t(lineOffset + (s - raw)));
    _commandLengths.push_back(uint8_t(std::min(len, MAX_STORED_COMMAND_LENGTH)));
    // Only the start of the line was kept and no ';' ended the command in
    // it: no command is that long, so it is marked to be refused when read.
    if (fullLength > rawLen && semicolon < 0)
        _overlongCommands.push_back(n);

    if (_commandHeights.empty()) {
        _commandHeights.emplace_back(0, 0, 0.0f);
        st.lastRunHeight = 0.0;
    }
    if (std::fabs(st.h - st.lastRunHeight) > HEIGHT_EPSILON) {
        _commandHeights.emplace_back(n, n, float(st.h));
        st.lastRunHeight = double(float(st.h));
    } else {
        _commandHeights.back().endLineNo = n;
    }

    if (len > maxCommandLength)
        maxCommandLength = len;
    if (!isFinalLine && !st.startCodeEndFound && len == 5 && std::memcmp(s, "M1001", 5) == 0) {
        startCodeCount = n + 1;
        st.startCodeEndFound = true;
    }
    st.n = n + 1;
    if (st.n == RESERVE_AFTER_COMMANDS)
        reserveIndex(lineOffset + rawLen);
    if (isRecoverTask && st.n <= printRecoverLineNo)
        CheckRecoverInfo(QString::fromLatin1(s, len), st.x, st.y, st.z, st.seenX, st.seenY, st.seenZ);
}

bool GCodeFile::ScanGetCodeLines(int &total, CacheCopy *copy)
{
    ScanState st;
    if (fileStat.printTime > 1.0f) {
        printTime = fileStat.printTime;
        st.printTimeFound = true;
    }
    resetResumeState();
    startCodeCount = 0;
    // The block is rebuilt by every scan; a reload must not add to it.
    recoverCodeCommands.clear();

    const auto onLine = [this, &st](const char *data, int len, qint64 offset, int semicolon, qint64 fullLength) {
        processScanLine(st, data, len, offset, semicolon, fullLength, false);
        return true;
    };
    bool lastLogged = false;
    const auto onFinal = [this, &st, &lastLogged](const char *data, int len, qint64 offset, int semicolon,
                                                  qint64 fullLength) {
        qDebug() << "[GCodeFile]" << "process last" << st.expectedRecoverCount << recoverCodeCommands.size();
        lastLogged = true;
        processScanLine(st, data, len, offset, semicolon, fullLength, true);
    };
    // A cache copy in the making hands over each block it has written.
    const gcodelines::ReadResult result =
        copy ? gcodelines::forEachBlockLine(
                   [copy](qint64 want, const char *&data) { return copy->nextBlock(want, data); }, 0, fileSize,
                   onLine, onFinal)
             : gcodelines::forEachLine(codeFile, 0, fileSize, onLine, onFinal);
    if (result == gcodelines::ReadResult::ReadError) {
        qDebug() << "[GCodeFile]" << "scan read error after command" << st.n;
        total = 0;
        return false;
    }
    if (!lastLogged)
        qDebug() << "[GCodeFile]" << "process last" << st.expectedRecoverCount << recoverCodeCommands.size();

    // The recover block counts only when it is whole and closed.
    const bool countMatches = int(recoverCodeCommands.size()) == st.expectedRecoverCount;
    if (countMatches && st.insideRecover) {
        qDebug() << "[GCodeFile]" << "mismatch recover code tag";
        recoverCodeCommands.clear();
    } else if (!countMatches) {
        recoverCodeCommands.clear();
    }

    // The index stays for the whole print: keep it within 1/8 of five bytes
    // a command.
    if (_commandFileVec.capacity() > _commandFileVec.size() + _commandFileVec.size() / 8) {
        _commandFileVec.shrink_to_fit();
        _commandLengths.shrink_to_fit();
    }
    _commandHeights.shrink_to_fit();
    _commandLayers.shrink_to_fit();
    _overlongCommands.shrink_to_fit();
    if (!_overlongCommands.empty())
        qDebug() << "[GCodeFile]" << "commands longer than" << MAX_COMMAND_LINE << "bytes:"
                 << _overlongCommands.size() << "first" << _overlongCommands.front();

    qDebug() << "[GCodeFile]" << "process end" << st.n << recoverCodeCommands.size() << maxCommandLength
             << _commandLayers.size();
    total = st.n;

    if (isRecoverTask) {
        if (st.seenX && st.seenY && st.seenZ) {
            recoverPosX = st.x;
            recoverPosY = st.y;
            recoverPosZ = st.z;
        }
        qDebug() << "[GCodeFile]" << "info#1" << recoverPosX << recoverPosY << recoverPosZ;
        qDebug() << "[GCodeFile]" << "info#2" << currentExtruder << fanSpeed << currentExtrusion
                 << currentExtrudeSpeed << currentTravelSpeed;
        qDebug() << "[GCodeFile]" << "info#3" << (isUnitMM ? "true" : "false")
                 << (isPositionAbsolute ? "true" : "false") << (isExtrudeAbsolute ? "true" : "false");
    }
    return true;
}

// Start code, recover block and the machine state at the resume line.

#include "gcodefile.h"
#include "gcodefile-lines.h"

#include "utility/checkednumber.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

namespace {

// The number after a word's letter; 0 when it is not a number.
double wordValue(const QString &token)
{
    return token.mid(1).toDouble();
}

} // namespace

// The scan calls this for each command before the resume line, in file order, so the members end
// up holding the last value seen. A flag is set only when its axis word carries a value; x, y and
// z otherwise keep what earlier lines gave.
void GCodeFile::CheckRecoverInfo(const QString &resultStr, double &x, double &y, double &z,
                                 bool &flagx, bool &flagy, bool &flagz)
{
    // Skipping empty parts leaves at least one character in every token, which the at(0) calls
    // below rely on.
    const QStringList tokens = resultStr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return;
    const QString &first = tokens.first();

    if (tokens.size() <= 2) {
        if (first == QLatin1String("M106")) {
            // A bare M106 leaves fanSpeed as it was; "M106 S127.9" stores 127.
            if (tokens.size() == 2 && tokens[1].startsWith(QLatin1Char('S')) && tokens[1].size() > 1)
                fanSpeed = clampToInteger<int32_t>(wordValue(tokens[1])); // truncated toward zero
        } else if (first == QLatin1String("M107")) {
            fanSpeed = 0;
        }
    }

    // Heater targets: the nozzle of the T word, else of the tool selected
    // so far; S is the target, R (wait in both directions) too.
    const bool nozzle = first == QLatin1String("M104") || first == QLatin1String("M109");
    if (nozzle || first == QLatin1String("M140") || first == QLatin1String("M190")) {
        int heater = currentExtruder;
        // -1 means no target was given, which keeps it apart from 0, a heater switched off. S wins
        // over R in either order: "M109 R210 S200" and "M109 S200 R210" both give 200.
        double target = -1.0;
        for (int i = 1; i < tokens.size(); ++i) {
            const QString &t = tokens[i];
            if (t.size() < 2)
                continue;
            if (t.at(0) == QLatin1Char('T'))
                heater = t.mid(1).toInt(nullptr, 10);
            else if (t.at(0) == QLatin1Char('S') || (t.at(0) == QLatin1Char('R') && target < 0))
                target = std::max(0.0, wordValue(t));
        }
        if (target >= 0) {
            if (!nozzle)
                recoverBedTemp = target;
            else if (heater == 0 || heater == 1)
                recoverNozzleTemp[heater] = target;
        }
    }

    if (tokens.size() >= 2 && (first == QLatin1String("G1") || first == QLatin1String("G0"))) {
        // Both words are located before the speed is stored, as E may follow F: "G1 F1800 E2" sets
        // the extrude speed, "G0 X10 F6000" the travel speed.
        int lastF = -1;
        int lastE = -1;
        for (int i = 1; i < tokens.size(); ++i) {
            if (tokens[i].startsWith(QLatin1Char('F')))
                lastF = i;
            else if (tokens[i].startsWith(QLatin1Char('E')))
                lastE = i;
        }
        if (lastF >= 0 && tokens[lastF].size() > 1) {
            if (lastE >= 0)
                currentExtrudeSpeed = wordValue(tokens[lastF]);
            else
                currentTravelSpeed = wordValue(tokens[lastF]);
        }
    }

    // This runs whatever the command is, so "G92 E0" sets currentExtrusion to 0 too.
    for (const QString &token : tokens) {
        const bool hasValue = token.size() > 1;
        const QChar letter = token.at(0);
        if (letter == QLatin1Char('X') && hasValue) {
            x = wordValue(token);
            flagx = true;
        } else if (letter == QLatin1Char('Y') && hasValue) {
            y = wordValue(token);
            flagy = true;
        } else if (letter == QLatin1Char('Z') && hasValue) {
            z = wordValue(token);
            flagz = true;
        } else if (letter == QLatin1Char('T') && hasValue) {
            currentExtruder = token.mid(1).toInt(nullptr, 10);
        } else if (letter == QLatin1Char('E') && hasValue) {
            currentExtrusion = wordValue(token);
        } else if (token == QLatin1String("G21") || token == QLatin1String("G20")) {
            isUnitMM = token == QLatin1String("G21");
            return;
        } else if (token == QLatin1String("G90") || token == QLatin1String("G91")) {
            isPositionAbsolute = token == QLatin1String("G90");
            return;
        } else if (token == QLatin1String("M82") || token == QLatin1String("M83")) {
            isExtrudeAbsolute = token == QLatin1String("M82");
            return;
        }
    }
}

// Needs the scan's startCodeCount, and moves the read position of codeFile. Whenever it returns
// false, startCodeCommands is empty.
bool GCodeFile::FetchRecoverInfo()
{
    startCodeCommands.clear();
    if (printRecoverLineNo >= totalCommandCount)
        return false;
    if (!codeFile.seek(0)) {
        qDebug() << "[GCodeFile]" << "seek start error";
        return false;
    }

    // The start code lies at the head of the file: read it in small blocks
    // and stop at its last command. A final line without terminator is not
    // part of it.
    int k = 0;
    // Trims and skips lines as processScanLine does, so k counts the same commands that
    // startCodeCount was taken from.
    const auto onLine = [this, &k](const char *data, int len, qint64, int semicolon, qint64) {
        const char *s = data;
        const char *e = data + len;
        while (s < e && gcodelines::isBlank(*s))
            ++s;
        while (e > s && gcodelines::isBlank(e[-1]))
            --e;
        if (s == e || *s == ';')
            return true;
        // The semicolon position counts from data, not from the trimmed start: in "  G28 ; home"
        // it is 6, and trimming back from there leaves "G28".
        if (semicolon >= 0 && data + semicolon < e) {
            e = data + semicolon;
            while (e > s && gcodelines::isBlank(e[-1]))
                --e;
        }
        ++k;
        // Matters when startCodeCount is 0: the first command stops the reading before anything is
        // stored.
        if (k > startCodeCount)
            return false;
        startCodeCommands.emplace_back(s, size_t(e - s));
        return k < startCodeCount;
    };
    const auto result = gcodelines::forEachLine(codeFile, 0, fileSize, onLine,
                                                [](const char *, int, qint64, int, qint64) {}, 64 * 1024);
    if (result == gcodelines::ReadResult::ReadError)
        qDebug() << "[GCodeFile]" << "print file read error";

    qDebug() << "[GCodeFile]" << "start code count" << startCodeCommands.size() << startCodeCount;
    // The count decides, not the read result: a full list normally ends as Stopped, while a read
    // error or an early end of file leaves too few commands.
    if (int(startCodeCommands.size()) == startCodeCount)
        return true;
    startCodeCommands.clear();
    qDebug() << "[GCodeFile]" << "get start code error";
    return false;
}

// The scan stores these three together, and only once X, Y and Z have all been seen before the
// resume line.
void GCodeFile::GetRecoverPosition(double &x, double &y, double &z) const
{
    x = recoverPosX;
    y = recoverPosY;
    z = recoverPosZ;
}

void GCodeFile::GetStartCodeCommand(std::vector<std::string> &commands) const
{
    commands = startCodeCommands;
}

// The list is empty when the scan found the block unclosed or its size different from the number
// announced at its start.
void GCodeFile::GetRecoverCodeCommand(std::vector<std::string> &commands) const
{
    commands = recoverCodeCommands;
}

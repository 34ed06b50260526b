// Slicer statistics: the record, the weight and duration helpers, and the
// reader that takes them from the head and tail windows of a G-code file.

#include "gcodefile.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

namespace {

// Only the first bytes carry the filament properties and only the last
// bytes the totals, so at most HEAD + TAIL bytes are read.
constexpr qint64 STAT_HEAD_WINDOW = 10000;
constexpr qint64 STAT_TAIL_WINDOW = 2000;
constexpr qint64 STAT_MIN_FILE_SIZE = 11;

double readNumber(const QString &text)
{
    // The whole text must be a number: "12.5" gives 12.5, but "12.5 mm" gives 0.
    return text.trimmed().toDouble(); // 0 when it is not a number
}

// The text between the end of key (at keyPos) and the next marker after
// it; false when the marker is missing.
bool textBeforeMarker(const QString &line, int keyPos, const QString &key, const QString &marker, QString &text)
{
    const int from = keyPos + key.size();
    // The search starts after the key, so a marker inside the key or before it cannot match. With
    // the marker " mm", "Filament length: 1234.5 mm (1.2 m)" yields "1234.5".
    const int markerPos = line.indexOf(marker, from);
    if (markerPos <= 0)
        return false;
    text = line.mid(from, markerPos - from).trimmed();
    return true;
}

// Which comma-separated and numbered head keys have been seen.
struct HeadKeys
{
    bool diameter1 = false;
    bool diameter2 = false;
    bool density1 = false;
    bool density2 = false;
    bool commaDiameter = false;
    bool commaDensity = false;

    bool complete() const
    {
        // Either naming style must be complete by itself. A numbered diameter together with a
        // comma density does not end the head reading.
        return (diameter1 && diameter2 && density1 && density2) || (commaDiameter && commaDensity);
    }
};

void testHeadLine(const QString &line, GCodeStat &stat, HeadKeys &keys)
{
    if (!line.startsWith(QLatin1Char(';')))
        return;
    float value = 0.0f;
    // The chain takes at most one key from a line, and a key that is missing leaves its field
    // untouched.
    if (getValueFromPattern(line, QStringLiteral("Filament Diameter #1:"), stat.filamentDiameter1)) {
        keys.diameter1 = true;
    } else if (getValueFromPattern(line, QStringLiteral("Filament Diameter #2:"), stat.filamentDiameter2)) {
        keys.diameter2 = true;
    } else if (getValueFromPattern(line, QStringLiteral("Filament Density #1:"), stat.filamentDensity1)) {
        keys.density1 = true;
    } else if (getValueFromPattern(line, QStringLiteral("Filament Density #2:"), stat.filamentDensity2)) {
        keys.density2 = true;
    } else if (getValueFromPattern(line, QStringLiteral("filamentDiameter,"), value)) {
        // The comma form names no filament number, so its one value serves both filaments.
        stat.filamentDiameter1 = value;
        stat.filamentDiameter2 = stat.filamentDiameter1;
        keys.commaDiameter = true;
    } else if (getValueFromPattern(line, QStringLiteral("filamentDensity,"), value)) {
        // Scales the value to the kg/m^3 that the weight formula expects: 1.25 becomes 1250.
        stat.filamentDensity1 = float(double(value) * 1000.0);
        stat.filamentDensity2 = stat.filamentDensity1;
        keys.commaDensity = true;
    }
}

// "Build time: 1 hours 23 minutes" in seconds; false without " hours".
bool parseBuildTime(const QString &line, int keyPos, double &seconds)
{
    static const QString key = QStringLiteral("Build time: ");
    QString hoursText;
    if (!textBeforeMarker(line, keyPos, key, QStringLiteral(" hours"), hoursText))
        return false;
    const int hours = hoursText.toInt();
    // 6 is the length of " hours". For "1 hours 23 minutes" the rest is "23 minutes", and the
    // result is 3600 + 1380 = 4980 seconds. Without a minutes part, the minutes count as 0.
    const QString rest = line.mid(line.indexOf(QStringLiteral(" hours"), keyPos + key.size()) + 6).trimmed();
    const int minutesPos = rest.indexOf(QStringLiteral(" minutes"));
    const int minutes = minutesPos > 0 ? rest.left(minutesPos).trimmed().toInt() : 0;
    seconds = double(hours) * 3600.0 + double(minutes) * 60.0;
    return true;
}

// Stores the length and derives the weight from it. Density and diameter come from the head
// window, so that must be read before the tail. When either is practically zero the weight field
// keeps its value, rather than being overwritten with a meaningless 0.
void storeLength(float length, float density, float diameter, float &lengthField, float &weightField)
{
    lengthField = length;
    if (std::fabs(density) > 0.001f && std::fabs(diameter) > 0.001f)
        weightField = float(GCodeStat::calcWeightInG(diameter, length, density));
}

void testTailLine(const QString &line, GCodeStat &stat)
{
    if (!line.startsWith(QLatin1Char(';')))
        return;
    static const QString printTimeKey = QStringLiteral("Print Time:");
    static const QString material1Key = QStringLiteral("Material#1 Used:");
    static const QString material2Key = QStringLiteral("Material#2 Used:");
    static const QString buildKey = QStringLiteral("Build time: ");
    static const QString weightKey = QStringLiteral("Plastic weight: ");
    static const QString lengthKey = QStringLiteral("Filament length: ");

    // This key and the two material keys must follow the semicolon directly, so "; Print Time:"
    // with a space does not match. The three keys further down may stand anywhere after it.
    if (line.indexOf(printTimeKey) == 1) {
        stat.printTime = float(readNumber(line.mid(1 + printTimeKey.size())));
        return;
    }
    if (line.indexOf(material1Key) == 1) {
        storeLength(float(readNumber(line.mid(1 + material1Key.size()))), stat.filamentDensity1,
                    stat.filamentDiameter1, stat.filamentUsed1InMM, stat.filamentUsed1InG);
        return;
    }
    if (line.indexOf(material2Key) == 1) {
        storeLength(float(readNumber(line.mid(1 + material2Key.size()))), stat.filamentDensity2,
                    stat.filamentDiameter2, stat.filamentUsed2InMM, stat.filamentUsed2InG);
        return;
    }
    int pos = line.indexOf(buildKey);
    if (pos > 0) {
        double seconds = 0.0;
        if (parseBuildTime(line, pos, seconds))
            stat.printTime = float(seconds);
        // Returns even when the time could not be parsed, leaving any print time found earlier in
        // place.
        return;
    }
    QString text;
    pos = line.indexOf(weightKey);
    if (pos > 0) {
        // A weight stated by the file replaces one that storeLength worked out from an earlier
        // line; when a value occurs more than once, the last one read stands.
        if (textBeforeMarker(line, pos, weightKey, QStringLiteral(" g"), text))
            stat.filamentUsed1InG = float(text.toDouble());
        return;
    }
    pos = line.indexOf(lengthKey);
    if (pos > 0) {
        if (textBeforeMarker(line, pos, lengthKey, QStringLiteral(" mm"), text))
            stat.filamentUsed1InMM = float(text.toDouble());
    }
}

QString lineText(const QByteArray &bytes)
{
    // Trimming lets an indented comment pass the test for a leading semicolon. Bytes that are not
    // valid UTF-8 become replacement characters instead of stopping the reading.
    return QString::fromUtf8(bytes).trimmed();
}

} // namespace

GCodeStat::GCodeStat()
{
    clear();
}

void GCodeStat::clear()
{
    printTime = 0.0f;
    filamentUsed1InMM = 0.0f;
    filamentUsed2InMM = 0.0f;
    filamentUsed1InG = 0.0f;
    filamentUsed2InG = 0.0f;
    filamentDiameter1 = 0.0f;
    filamentDiameter2 = 0.0f;
    filamentDensity1 = 0.0f;
    filamentDensity2 = 0.0f;
}

double GCodeStat::calcWeightInG(double filament_diameter, double filamentInMM, double filament_density)
{
    const double r = filament_diameter * 0.5;
    // The cylinder's volume is in mm^3 and the density in kg/m^3, so dividing by 10^9 and
    // multiplying by 1000 gives grams, a net divisor of 10^6. A length of 1000 mm at 1.75 mm and
    // 1250 kg/m^3 is about 2405 mm^3, or 3.0 g.
    return filament_density * (filamentInMM * (r * (r * M_PI))) / 1000000.0;
}

double GCodeStat::calcWeightInMG(double filament_diameter, double filamentInMM, double filament_density)
{
    const double r = filament_diameter * 0.5;
    // The divisor is a thousand times smaller than for grams, so the same filament gives about
    // 3007 mg.
    return filament_density * (filamentInMM * (r * (r * M_PI))) / 1000.0;
}

QString GCodeStat::toTimeString(qint64 totalSeconds)
{
    const qint64 s = totalSeconds % 60;
    const qint64 h = totalSeconds / 3600;
    // Left-over seconds are dropped, not rounded: 3725 gives s = 5, h = 1, m = 2 and the text "1h
    // 2m".
    const qint64 m = (totalSeconds - h * 3600 - s) / 60;
    // Days appear from 100 hours on; 359999 seconds is still "99h 59m".
    if (h > 99)
        return QStringLiteral("%1d %2h %3m").arg(h / 24).arg(h % 24).arg(m);
    if (h >= 1)
        return QStringLiteral("%1h %2m").arg(h).arg(m);
    if (m >= 1)
        return QStringLiteral("%1 minutes").arg(m);
    return QStringLiteral("%1 seconds").arg(s);
}

bool getValueFromPattern(const QString &textLine, QString pattern, float &result)
{
    const int pos = textLine.indexOf(pattern);
    if (pos <= 0)
        return false;
    result = float(readNumber(textLine.mid(pos + pattern.size())));
    return true;
}

// Clears stat first, so a false return leaves zeros or just what the head window gave. The read
// position is moved, and a caller that reads on must seek again.
bool GCodeFile::parseStatFromGCode(QFile &file, GCodeStat &stat)
{
    stat.clear();
    if (!file.isOpen())
        return false;
    const qint64 size = file.size();
    if (size < STAT_MIN_FILE_SIZE || !file.seek(0))
        return false;

    // Head window: filament properties, with an early stop once a complete
    // set is known. The window is read in one block and split into lines
    // at CR and LF.
    const qint64 headSize = qMin(size, STAT_HEAD_WINDOW);
    const QByteArray head = file.read(headSize);
    HeadKeys keys;
    QByteArray line;
    bool stoppedEarly = false;
    for (const char c : head) {
        if (c == '\r' || c == '\n') {
            testHeadLine(lineText(line), stat, keys);
            line.clear();
            // Tested only at line ends, after each line has been taken in, so the line that
            // completes the set is fully read.
            if (keys.complete()) {
                stoppedEarly = true;
                break;
            }
        } else {
            line.append(c);
        }
    }
    if (!stoppedEarly) {
        if (head.size() < headSize)
            return false; // the file ended before its own size
        // The last line of the window may have no line end, as in a short file, and would
        // otherwise be missed.
        testHeadLine(lineText(line), stat, keys);
    }

    // Tail window: the totals, read from the window's start to the end.
    const qint64 tailStart = size > STAT_TAIL_WINDOW ? size - STAT_TAIL_WINDOW : 0;
    if (!file.seek(tailStart))
        return false;
    const qint64 tailSize = size - tailStart;
    const QByteArray tail = file.read(tailSize);
    line.clear();
    for (const char c : tail) {
        if (c == '\r' || c == '\n') {
            testTailLine(lineText(line), stat);
            line.clear();
        } else {
            line.append(c);
        }
    }
    // After a short read the unfinished last line is not tested, since its number could be cut
    // off.
    if (tail.size() < tailSize)
        return true; // a short tail ends the reading as it stands
    testTailLine(lineText(line), stat);

    qDebug() << "[GCodeFile]" << "parse gcode state:" << stat.printTime << stat.filamentUsed1InMM
             << stat.filamentUsed2InMM << stat.filamentUsed1InG << stat.filamentUsed2InG
             << stat.filamentDiameter1 << stat.filamentDiameter2 << stat.filamentDensity1
             << stat.filamentDensity2;
    return true;
}

// ---- Meta-types ----

namespace {

// The statistics travel in queued signals between threads.
void registerGCodeStatMetaTypes()
{
    // Queued connections look argument types up by name at run time, so the string must match the
    // type as it is written in the signals.
    qRegisterMetaType<GCodeStat>("GCodeStat");
}

} // namespace

// Qt calls the function while the QCoreApplication object is being constructed, so the type is
// registered before the event loop delivers any queued signal.
Q_COREAPP_STARTUP_FUNCTION(registerGCodeStatMetaTypes)

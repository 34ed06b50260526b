// The G-code word readers and the text helpers of the serial link: a word's
// value in a command, pause commands in a print line, the rewrite of a
// framed line, and the check of commands from outside the link.

#include "serialmanagertask.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

// ---- G-code word readers --------------------------------------------------

namespace {

// The text of a word's value: after the first occurrence of the letter up
// to the next space, cut at a checksum "*". found is false without the
// letter.
QString valueText(const QString &line, char letter, bool &found)
{
    const int p = line.indexOf(QLatin1Char(letter));
    found = p >= 0;
    if (!found)
        return QString();
    const int q = line.indexOf(QLatin1Char(' '), p);
    QString value = q < 0 ? line.mid(p + 1) : line.mid(p + 1, q - p - 1);
    const int star = value.indexOf(QLatin1Char('*'));
    if (star > 0)
        value.truncate(star);
    // The line end of a queued command is not part of the value.
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    return value;
}

// The value of the bytes from b to e when they are a plain decimal number,
// an optional "-", digits and at most one ".", with digits on one side of
// it at least: the digits as a whole number m of at most 2^53 and f digits
// after the point, f at most 22. Then m and 10^f are both exact doubles
// and one division rounds m / 10^f to the nearest double, as every exact
// reader does. False for every other form (too many digits included).
bool plainDecimal(const char *b, const char *e, double &value)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr quint64 kExactLimit = quint64(1) << 53;
    const bool negative = b < e && *b == '-';
    if (negative)
        ++b;
    quint64 m = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; b < e; ++b) {
        const char c = *b;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (++digits > 19) // more than a 64-bit whole number holds for sure
            return false;
        m = m * 10 + quint64(c - '0');
        if (point)
            ++fraction;
    }
    if (digits == 0 || m > kExactLimit || fraction > 22)
        return false;
    const double v = double(m) / kPow10[fraction];
    value = negative ? -v : v;
    return true;
}

} // namespace

double SerialManagerTask::getValueFromGCode_FLT(const QString &line, char letter)
{
    bool found = false;
    const QString value = valueText(line, letter, found);
    return found ? value.toDouble() : 0.0;
}

double SerialManagerTask::getValueFromGCode_FLT(const std::string &line, char letter)
{
    // The same rules on the bytes, without a conversion to text or a copy:
    // this runs twice for every print line.
    const size_t p = line.find(letter);
    if (p == std::string::npos)
        return 0.0;
    size_t end = line.find(' ', p);
    if (end == std::string::npos)
        end = line.size();
    const char *b = line.data() + p + 1;
    const char *e = line.data() + end;
    const void *star = std::memchr(b, '*', size_t(e - b));
    if (star && star != b)
        e = static_cast<const char *>(star);
    while (e > b && (e[-1] == '\n' || e[-1] == '\r'))
        --e;
    // A plain decimal number, the form of nearly every value, is read
    // directly; QByteArray::toDouble reads every other form, as before.
    double v = 0.0;
    if (plainDecimal(b, e, v))
        return v;
    bool ok = false;
    v = QByteArray::fromRawData(b, int(e - b)).toDouble(&ok);
    return ok ? v : 0.0;
}

int SerialManagerTask::getValueFromGCode_INT(const QString &line, char letter)
{
    bool found = false;
    const int p = line.indexOf(QLatin1Char(letter));
    if (p >= 0 && p + 1 < line.size() && line.at(p + 1) == QLatin1Char(' '))
        return -1;
    const QString value = valueText(line, letter, found);
    if (!found)
        return -1;
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return value.isEmpty() ? 0 : value.toInt();
}

int SerialManagerTask::getValueFromGCode_INT(const std::string &line, char letter)
{
    return getValueFromGCode_INT(QString::fromUtf8(line.data(), int(line.size())), letter);
}

// ---- pause commands in the print ------------------------------------------

int SerialManagerTask::detectPauseCommand(const std::string &line)
{
    if (line.find("M2000") == std::string::npos && line.find("M0") == std::string::npos)
        return 0;
    std::string text = line;
    bool framed = false;
    if (!text.empty() && text[0] == 'N' && text.find('*') != std::string::npos) {
        text = text.substr(0, text.rfind('*'));
        framed = true;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(pos, end - pos);
        // The line end of an unframed command is not part of its last word.
        const std::string bare = word.substr(0, word.find_last_not_of("\r\n") + 1);
        if (bare == "M2000")
            return framed ? 11 : 1;
        if (bare == "M0")
            return framed ? 12 : 2;
        pos = end;
    }
    return 0;
}

std::string SerialManagerTask::changeLineCommandContent(const std::string &line, const std::string &before,
                                                        const std::string &after)
{
    const size_t space = line.find(' ');
    const size_t star = line.rfind('*');
    if (line.empty() || line[0] != 'N' || space == std::string::npos || star == std::string::npos || star < space)
        return line;
    const int n = std::atoi(line.substr(1, space - 1).c_str());
    std::string cmd = line.substr(space + 1, star - space - 1);
    if (!before.empty()) {
        size_t at = 0;
        while ((at = cmd.find(before, at)) != std::string::npos) {
            cmd.replace(at, before.size(), after);
            at += after.size();
        }
    }
    return GCodeUtility::MakePrintCommand(cmd, n);
}

// ---- commands from outside the link ---------------------------------------

std::string SerialManagerTask::sanitizeExternalCommand(const std::string &cmd)
{
    size_t end = cmd.size();
    while (end > 0 && (cmd[end - 1] == '\n' || cmd[end - 1] == '\r' || cmd[end - 1] == ' ' || cmd[end - 1] == '\t'))
        --end;
    if (end == 0)
        return std::string();
    for (size_t i = 0; i < end; ++i)
        if (cmd[i] == '\n' || cmd[i] == '\r' || cmd[i] == '\0')
            return std::string();
    return cmd.substr(0, end) + "\n";
}

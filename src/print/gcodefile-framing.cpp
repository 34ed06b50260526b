// The line framing of GCodeUtility.

#include "gcodefile.h"

#include <cstdio>

std::string GCodeUtility::MakePrintCommand(const std::string &cmd, int lineNo)
{
    if (cmd.empty())
        return std::string();
    char number[16];
    const int n = std::snprintf(number, sizeof number, "N%d ", lineNo);
    std::string text;
    // Six spare bytes cover the longest tail, "*255" and its line feed.
    text.reserve(size_t(n) + cmd.size() + 6);
    text.append(number, size_t(n));
    text.append(cmd);
    unsigned char sum = 0;
    // The sum includes the "N" prefix and its space, but not the "*".
    for (char c : text)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    const int m = std::snprintf(tail, sizeof tail, "*%d\n", int(sum));
    text.append(tail, size_t(m));
    return text;
}

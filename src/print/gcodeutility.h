#ifndef GCODEUTILITY_H
#define GCODEUTILITY_H

// Framing of print lines for the motion board: "N<line> <command>*<xor>\n".

#include <string>

class GCodeUtility
{
public:
    // Frame a command with its line number and the XOR checksum of the
    // framed text. An empty command gives an empty result. The command
    // carries no line end of its own; the result ends with "\n". Commands
    // of any length are framed whole.
    static std::string MakePrintCommand(const std::string &cmd, int lineNo);
};

#endif // GCODEUTILITY_H

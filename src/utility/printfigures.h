#ifndef PRINTFIGURES_H
#define PRINTFIGURES_H

// The figures of one print, as the print history's records and the task
// summary's list items carry them: nine 4-byte fields laid over value4bits
// and six 8-byte fields over value8bits, so that they travel in declaration
// order as the 4- and 8-byte value groups of a compact record or a message
// frame. A record or message class derives from it for the fields.

#include <QtGlobal>

struct PrintFigures
{
    static constexpr int Values4 = 9;
    static constexpr int Values8 = 6;

    PrintFigures() : value4bits{}, value8bits{} {}

    union {
        struct {
            qint32 state; // a PrintLogState
            float filamentUsed1InMM;
            float filamentUsed2InMM;
            float estimatedFilament1;
            float estimatedFilament2;
            qint32 printLineNo;
            qint32 printTotalLine;
            float filamentUsed1InMG;
            float filamentUsed2InMG;
        };
        quint32 value4bits[Values4];
    };
    union {
        struct {
            qint64 timeStamp; // seconds since 1970-01-01 00:00:00 UTC
            qint64 printTime;
            qint64 totalTime;
            qint64 estimatedTime;
            qint64 gcodeInitialFileSize;
            qint64 printInitialTimeStamp;
        };
        quint64 value8bits[Values8];
    };
};

#endif // PRINTFIGURES_H

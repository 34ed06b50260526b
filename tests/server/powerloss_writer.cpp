// powerloss_writer: write a power-loss record with PowerLossFile, for test
// fixtures made outside C++. Usage: powerloss_writer <file> [field=value]...
// with the record's field names; unnamed fields keep their defaults.

#include "print/powerlossfile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <functional>
#include <map>

// Builds a power-loss record from the command line and saves it to the file named by the first
// argument. Each further argument is split at its first '=', its name is looked up in a table of
// setters, and the setter converts the text and stores it in the record. The exit code is 0 when
// saved, 1 when saving fails, and 2 for a missing file name or an argument that fits no field.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [field=value]...\n", argv[0]);
        return 2;
    }
    PowerLossFile record;
    // The setters write straight into the record above, and names must match exactly, including
    // case. The numeric conversions give 0 for text that is no number, so "printLineNo=abc" stores
    // 0 and is not refused.
    const std::map<QString, std::function<void(const QString &)>> fields = {
        {"fileName", [&](const QString &v) { record.fileName = v; }},
        {"taskHash", [&](const QString &v) { record.taskHash = v; }},
        {"printLineNo", [&](const QString &v) { record.printLineNo = v.toInt(); }},
        {"printTotalLine", [&](const QString &v) { record.printTotalLine = v.toInt(); }},
        {"boardBufferSize", [&](const QString &v) { record.boardBufferSize = v.toInt(); }},
        {"printTime", [&](const QString &v) { record.printTime = v.toLongLong(); }},
        {"totalTime", [&](const QString &v) { record.totalTime = v.toLongLong(); }},
        {"estimatedTime", [&](const QString &v) { record.estimatedTime = v.toLongLong(); }},
        {"gcodeInitialFileSize", [&](const QString &v) { record.gcodeInitialFileSize = v.toLongLong(); }},
        {"printInitialTimeStamp", [&](const QString &v) { record.printInitialTimeStamp = v.toLongLong(); }},
        {"printHeight", [&](const QString &v) { record.printHeight = v.toDouble(); }},
        {"totalHeight", [&](const QString &v) { record.totalHeight = v.toDouble(); }},
        {"printTemperature1", [&](const QString &v) { record.printTemperature1 = v.toDouble(); }},
        {"printTemperature2", [&](const QString &v) { record.printTemperature2 = v.toDouble(); }},
        {"printBedTemperature", [&](const QString &v) { record.printBedTemperature = v.toDouble(); }},
        {"filamentUsed1InMM", [&](const QString &v) { record.filamentUsed1InMM = v.toDouble(); }},
        {"filamentUsed2InMM", [&](const QString &v) { record.filamentUsed2InMM = v.toDouble(); }},
        {"filamentUsed1InMG", [&](const QString &v) { record.filamentUsed1InMG = v.toDouble(); }},
        {"filamentUsed2InMG", [&](const QString &v) { record.filamentUsed2InMG = v.toDouble(); }},
        {"estimatedFilament1", [&](const QString &v) { record.estimatedFilament1 = v.toDouble(); }},
        {"estimatedFilament2", [&](const QString &v) { record.estimatedFilament2 = v.toDouble(); }},
    };
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const int eq = arg.indexOf('=');
        const auto field = fields.find(arg.left(eq));
        // Without '=' the position is -1 and left(-1) returns the whole text, so a bare "fileName"
        // would be found in the table; the test for eq < 1 refuses it, and "=5" as well.
        if (eq < 1 || field == fields.end()) {
            std::fprintf(stderr, "%s: unknown field %s\n", argv[0], argv[i]);
            return 2;
        }
        // Everything after the first '=' is the value, so "fileName=a=b" stores "a=b". A field
        // given twice keeps the later value.
        field->second(arg.mid(eq + 1));
    }
    // Saving comes last, so a wrong argument ends the program before the file is touched.
    return record.saveFile(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

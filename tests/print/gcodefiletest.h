#ifndef GCODEFILETEST_H
#define GCODEFILETEST_H

// The G-code index tests (tst_gcodefile): the inspector, the test class with
// its slots grouped by the file that defines them, and the fixture the files
// share (defined in tst_gcodefile.cpp, which also holds the test's main).

#include "print/gcodefile.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Reads the private index of a loaded file.
struct GCodeFileInspector
{
    static const std::vector<int32_t> &offsets(const GCodeFile &f) { return f._commandFileVec; }
    static const std::vector<uint8_t> &lengths(const GCodeFile &f) { return f._commandLengths; }
    static int maxCommandLength(const GCodeFile &f) { return f.maxCommandLength; }

    // Runs as "start-end:value" joined by ';'.
    static QString layers(const GCodeFile &f)
    {
        QStringList out;
        for (const auto &r : f._commandLayers)
            out << QStringLiteral("%1-%2:%3").arg(r.startLineNo).arg(r.endLineNo).arg(r.layerNo);
        return out.join(';');
    }
    static QString heights(const GCodeFile &f)
    {
        QStringList out;
        for (const auto &r : f._commandHeights)
            out << QStringLiteral("%1-%2:%3").arg(r.startLineNo).arg(r.endLineNo).arg(double(r.heightValue), 0, 'g', 6);
        return out.join(';');
    }
};

namespace gcodefiletest {

using Inspect = GCodeFileInspector;

// Write a file under /home/root; its host path.
QString writeGCode(const QString &name, const QByteArray &content);
QList<int> toList(const std::vector<int32_t> &v);
QList<int> toList(const std::vector<uint8_t> &v);
// A command of 300 bytes.
QByteArray longCommand();

} // namespace gcodefiletest

class TestGCodeFile : public QObject
{
    Q_OBJECT

private slots:
    // Line splitting: tst_gcodefile.cpp
    void lineSplitAcrossBlocks_data();
    void lineSplitAcrossBlocks();
    void enormousLinesAreCut_data();
    void enormousLinesAreCut();
    void enormousLineIndexedInBoundedMemory();

    // Index: tst_gcodefile-index.cpp
    void index_data();
    void index();
    void indexedReadsAfterTheLastCommand();
    void indexedReadsInAnyOrder();
    void longCommandReadsItsFirstBytes();
    void commandLongerThanTheCapIsRefused();
    void sequentialReads();
    void lookups();
    void loadFailures_data();
    void loadFailures();
    void fileOf2GiBIsRefused();

    // Resume state, start code and recover block: tst_gcodefile-resume.cpp
    void resumeState_data();
    void resumeState();
    void resumeTemperatures_data();
    void resumeTemperatures();
    void recoverBlock_data();
    void recoverBlock();
    void reloadKeepsRecoverBlock();
    void resumeLoadReadsStartCode();
    void resumeLineBounds();

    // Statistics: tst_gcodefile-stats.cpp
    void statWindows_data();
    void statWindows();
    void statFailures();
    void toTimeString_data();
    void toTimeString();
    void weights();
};

#endif // GCODEFILETEST_H

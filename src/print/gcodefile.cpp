// The print file: loading, the height and layer lookups and the reads
// that serve commands to the printer link.

#include "gcodefile.h"

#include "cachefileinfo.h"
#include "global.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// How far ahead a read skips through the file instead of seeking.
constexpr qint64 kSkipThroughBytes = 4096;

} // namespace

// The initialiser list only gives the members defined values. Clear() then sets the working
// defaults, which differ for some of them: a resume line of -1, non-zero speeds and true unit and
// position flags.
GCodeFile::GCodeFile()
    : fileSize(0), totalCommandCount(0), currentHeightIndex(0), totalLayers(0), currentLayerIndex(0),
      maxCommandLength(0), totalHeight(0.0), printTime(0.0), isRecoverTask(false), printRecoverLineNo(0),
      startCodeCount(0), recoverPosX(0.0), recoverPosY(0.0), recoverPosZ(0.0), currentExtruder(0),
      fanSpeed(0), currentExtrusion(0.0), currentExtrudeSpeed(0.0), currentTravelSpeed(0.0),
      isUnitMM(false), isPositionAbsolute(false), isExtrudeAbsolute(false), recoverNozzleTemp{0.0, 0.0},
      recoverBedTemp(0.0)
{
    Clear();
}

GCodeFile::~GCodeFile()
{
    if (codeFile.isOpen())
        codeFile.close();
}

void GCodeFile::Clear()
{
    if (codeFile.isOpen())
        codeFile.close();
    fileSize = 0;
    totalCommandCount = 0;
    currentHeightIndex = 0;
    totalLayers = 0;
    currentLayerIndex = 0;
    startCodeCount = 0;
    maxCommandLength = 256;
    totalHeight = 0.0;
    printTime = 0.0;
    // Assigning new vectors gives the index memory back, where clear() would keep the capacity of
    // the last large file. At five bytes a command, a million commands hold about 5 MB.
    _commandFileVec = std::vector<int32_t>();
    _commandLengths = std::vector<uint8_t>();
    _overlongCommands = std::vector<int32_t>();
    _commandHeights.clear();
    _commandLayers.clear();
    startCodeCommands.clear();
    recoverCodeCommands.clear();
    isRecoverTask = false;
    // -1 marks that no load has set a resume line; LoadFile never stores a negative one.
    printRecoverLineNo = -1;
    resetResumeState();
}

void GCodeFile::resetResumeState()
{
    recoverPosX = recoverPosY = recoverPosZ = 0.0;
    currentExtruder = 0;
    fanSpeed = 0;
    currentExtrusion = 0.0;
    currentExtrudeSpeed = 3000.0;
    currentTravelSpeed = 9000.0;
    isUnitMM = isPositionAbsolute = isExtrudeAbsolute = true;
    recoverNozzleTemp[0] = recoverNozzleTemp[1] = 0.0;
    recoverBedTemp = 0.0;
}

namespace {

void removeCacheFiles(const QString &cachename, const QString &dataname, const QString &cfgname)
{
    QFile::remove(cachename);
    QFile::remove(dataname);
    QFile::remove(cfgname);
}

} // namespace

// Picks what to read (source, existing cache or a copy made during the scan), opens it as
// codeFile, indexes it with scanFile and ends with finishLoad. The load succeeds only when all of
// these do, and a failure in the scan or in finishLoad leaves codeFile closed.
bool GCodeFile::LoadFile(QString name, bool isRecover, int lineNo)
{
    qDebug() << "[GCodeFile]" << "load:" << name << isRecover << lineNo;
    fileName = name;
    isRecoverTask = isRecover;
    printRecoverLineNo = lineNo < 0 ? 0 : lineNo;
    if (codeFile.isOpen())
        codeFile.close();

    // Refuse a file the 32-bit index cannot hold before copying it anywhere.
    if (QFileInfo(name).size() >= MAX_FILE_SIZE) {
        qDebug() << "[GCodeFile]" << "file too large to index:" << QFileInfo(name).size() << "bytes, the limit is"
                 << (MAX_FILE_SIZE - 1);
        return false;
    }

    QString cachename;
    QString dataname;
    QString cfgname;
    CacheFileInfo source;
    CacheUse use = PrepareCacheFile(name, cachename, dataname, cfgname, source);
    // Only CopyFailed goes on to the code below, which then reads the source where it lies. Loaded
    // and Failed are final, because the copying pass has already scanned the file and a second
    // scan would not change the answer.
    if (use == CacheUse::Copy) {
        // The copy and the scan are one pass over the source.
        const CopyLoad copied = loadCopyingToCache(name, source, cachename, dataname, cfgname);
        if (copied != CopyLoad::CopyFailed)
            return copied == CopyLoad::Loaded;
        use = CacheUse::Source;
    }
    if (use == CacheUse::Cache) {
        qDebug() << "[GCodeFile]" << "about to use cache:" << cachename;
        codeFile.setFileName(cachename);
        // A cache that cannot be opened is dropped and the load falls back to the original file,
        // so a bad cache alone does not fail the load.
        if (!codeFile.open(QIODevice::ReadOnly)) {
            qDebug() << "[GCodeFile]" << "can not open cache file";
            removeCacheFiles(cachename, dataname, cfgname);
            codeFile.setFileName(name);
            if (!codeFile.open(QIODevice::ReadOnly)) {
                qDebug() << "[GCodeFile]" << "can not open orginal file";
                return false;
            }
        }
    } else {
        qDebug() << "[GCodeFile]" << "cache failed, remove cache";
        // Reached both when the source was chosen at once and after a failed copy, so a half-made
        // copy does not stay behind as a cache.
        removeCacheFiles(cachename, dataname, cfgname);
        codeFile.setFileName(name);
        if (!codeFile.open(QIODevice::ReadOnly)) {
            qDebug() << "[GCodeFile]" << "can not open file";
            return false;
        }
    }

    // This must come after the branches above: removeCacheFiles deletes dataname too, and would
    // take a copy made earlier with it.
    updateDataCopy(name, dataname);
    if (!scanFile(codeFile, nullptr)) {
        codeFile.close();
        return false;
    }
    return finishLoad();
}

// Rebuilds the whole index from an open file. On failure the file stays open, and closing it is
// left to the caller, as LoadFile does.
bool GCodeFile::scanFile(QFile &file, CacheCopy *copy)
{
    const qint64 size = file.size();
    if (size == 0) {
        qDebug() << "[GCodeFile]" << "file is empty";
        return false;
    }
    // The limit is tested again on the opened file, which may be the cache rather than the named
    // source. Offsets are stored as int32_t, so the last valid one is 2^31 - 1.
    if (size >= MAX_FILE_SIZE) {
        qDebug() << "[GCodeFile]" << "file too large to index:" << size << "bytes, the limit is"
                 << (MAX_FILE_SIZE - 1);
        return false;
    }

    fileSize = size;
    // The index must be empty before the scan; entries left from an earlier load would shift the
    // command numbers, which are positions in these vectors.
    _commandFileVec.clear();
    _commandLengths.clear();
    _overlongCommands.clear();
    _commandHeights.clear();
    _commandLayers.clear();
    currentHeightIndex = 0;
    currentLayerIndex = 0;
    totalLayers = 0;
    printTime = 0.0;
    fileStat.clear();

    // The result is ignored on purpose of the flow: a file without statistics still loads, with
    // zeros in fileStat. The call moves the read position to the tail of the file, so the seek to
    // 0 below is needed before scanning.
    parseStatFromGCode(file, fileStat);

    int total = 0;
    if (!file.seek(0) || !ScanGetCodeLines(total, copy)) {
        // With the count at zero, IsValid, GetLayer, GetHeight and the numbered reads all refuse a
        // partly built index.
        totalCommandCount = 0;
        currentHeightIndex = 0;
        currentLayerIndex = 0;
        totalLayers = 0;
        return false;
    }
    totalCommandCount = total;
    return true;
}

bool GCodeFile::finishLoad()
{
    totalLayers = int32_t(_commandLayers.size());
    // The height is the span between the first and last runs, not the top Z: runs from 0.5 mm to
    // 10.5 mm give 10.0.
    if (_commandHeights.size() >= 2)
        totalHeight = double(_commandHeights.back().heightValue) - double(_commandHeights.front().heightValue);
    if (totalCommandCount == 0) {
        qDebug() << "[GCodeFile]" << "file holds no command";
        totalHeight = 0.0;
        currentHeightIndex = 0;
        currentLayerIndex = 0;
        totalLayers = 0;
        codeFile.close();
        return false;
    }

    qDebug() << "[GCodeFile]" << "fetch recover info";
    // On success the read position is at the start of the file, so the first unnumbered
    // GetRawCommand returns the first command. A resume load needs the second seek because
    // FetchRecoverInfo works on the same file.
    bool ok = codeFile.seek(0);
    if (ok && isRecoverTask)
        ok = FetchRecoverInfo() && codeFile.seek(0);
    qDebug() << "[GCodeFile]" << "fetch recover result" << (ok ? "true" : "false");
    if (!ok)
        codeFile.close();
    return ok;
}

// Keep "current-print.data" in step with the loaded print: the data file
// of the loaded file when it has one. When the file has none, an older
// copy belongs to another print and is removed; when the source is gone
// and the cache stands in for it, the cache's own copy stays.
void GCodeFile::updateDataCopy(const QString &name, const QString &dataname)
{
    const QString sourceData = Utility::getDataName(name);
    if (QFileInfo::exists(sourceData)) {
        Utility::CopyFile(sourceData, dataname);
        return;
    }
    if (QFileInfo::exists(name) && QFileInfo::exists(dataname)) {
        qDebug() << "[GCodeFile]" << "no data file, remove stale" << dataname;
        QFile::remove(dataname);
    }
}

bool GCodeFile::IsValid() const
{
    return totalCommandCount > 0 && !_commandFileVec.empty();
}

// Tests the count alone, while IsValid also wants the offsets needed to read commands.
bool GCodeFile::IsInfoValid() const
{
    return totalCommandCount > 0;
}

namespace {

// The run that holds lineNo, found by walking from the cursor (the run
// found last: the print asks for rising lines) backward or forward; the
// cursor moves to it. -1 when no run holds the line.
template <class Run>
int findRun(const std::vector<Run> &runs, int32_t &cursor, int lineNo)
{
    const int count = int(runs.size());
    // A cursor left over from a longer list starts again at 0. The caller must rule out an empty
    // list, because the run at the cursor is read without a further check.
    if (cursor < 0 || cursor >= count)
        cursor = 0;
    const Run &cur = runs[size_t(cursor)];
    if (lineNo >= cur.startLineNo && lineNo <= cur.endLineNo)
        return cursor;
    const int step = lineNo < cur.startLineNo ? -1 : 1;
    for (int i = cursor + step; i >= 0 && i < count; i += step) {
        const Run &run = runs[size_t(i)];
        if (run.startLineNo <= lineNo && lineNo <= run.endLineNo) {
            cursor = i;
            return i;
        }
    }
    // The line lies in a gap between runs or outside them; the cursor keeps its place for the next
    // lookup.
    return -1;
}

} // namespace

bool GCodeFile::getCommandLayer(int lineNo, int &value)
{
    const int runs = int(_commandLayers.size());
    if (lineNo < 0 || runs == 0) {
        value = 0;
        return false;
    }
    if (lineNo >= totalCommandCount || lineNo > _commandLayers.back().endLineNo) {
        value = runs;
        return true;
    }
    if (lineNo < _commandLayers.front().startLineNo) {
        value = 0;
        return true;
    }
    const int i = findRun(_commandLayers, currentLayerIndex, lineNo);
    value = i + 1; // 0 when not found
    return i >= 0;
}

bool GCodeFile::getCommandHeight(int lineNo, float &value)
{
    const int runs = int(_commandHeights.size());
    if (lineNo < 0 || runs == 0) {
        value = 0.0f;
        return false;
    }
    if (lineNo >= totalCommandCount) {
        value = _commandHeights.back().heightValue;
        return true;
    }
    // Unlike the layer lookup, a line before the first height run is a failure here, which
    // GetHeight reports as -1.0.
    const int i = findRun(_commandHeights, currentHeightIndex, lineNo);
    value = i >= 0 ? _commandHeights[size_t(i)].heightValue : 0.0f;
    return i >= 0;
}

int32_t GCodeFile::GetLayer(int lineNo)
{
    if (lineNo < 0 || totalCommandCount <= 0)
        return 0;
    if (lineNo >= totalCommandCount)
        lineNo = totalCommandCount - 1;
    int layer = 0;
    return getCommandLayer(lineNo, layer) ? layer : 0;
}

double GCodeFile::GetHeight(int lineNo)
{
    // -1.0 stands for "no height", since 0.0 can be a real one.
    if (lineNo < 0 || totalCommandCount <= 0)
        return -1.0;
    if (lineNo >= totalCommandCount)
        lineNo = totalCommandCount - 1;
    float height = 0.0f;
    return getCommandHeight(lineNo, height) ? double(height) : -1.0;
}

bool GCodeFile::GetRawCommand(std::string &resultcmd, int lineNo)
{
    // Only the open file and the index bound the read: the position left
    // by an earlier read (the end of the file after the last command) does
    // not matter, since every read seeks first.
    if (!codeFile.isOpen() || lineNo < 0 || lineNo >= totalCommandCount
        || size_t(lineNo) >= _commandFileVec.size())
        return false;
    resultcmd.clear();
    // The binary search relies on the overlong list being ascending.
    if (std::binary_search(_overlongCommands.begin(), _overlongCommands.end(), lineNo)) {
        qDebug() << "[GCodeFile]" << "command" << lineNo << "is longer than" << MAX_COMMAND_LINE << "bytes";
        return false;
    }
    const qint64 offset = _commandFileVec[size_t(lineNo)];
    // The next command, a few comment lines on, is reached by skipping
    // through the file's read buffer: a seek costs a system call each time,
    // and a print reads every command in turn.
    const qint64 ahead = offset - codeFile.pos();
    // After reading 20 bytes at offset 1000 the position is 1020, so a command at 1100 is 80 bytes
    // ahead and is skipped to. An earlier command gives a negative distance and takes the seek, as
    // does a skip that falls short.
    const bool skipped = ahead >= 0 && ahead <= kSkipThroughBytes && codeFile.skip(ahead) == ahead;
    if (!skipped && !codeFile.seek(offset)) {
        qDebug() << "[GCodeFile]" << "getrawcommand, seek error" << offset;
        return false;
    }
    const int length = _commandLengths[size_t(lineNo)];
    // The stored length is a uint8_t, at most 255, so it cannot exceed this buffer.
    char buf[MAX_STORED_COMMAND_LENGTH];
    if (codeFile.read(buf, length) != length)
        return false;
    resultcmd.assign(buf, size_t(length));
    TrimSpaceTab(resultcmd);
    return true;
}

bool GCodeFile::GetRawCommand(std::string &resultcmd)
{
    if (!codeFile.isOpen())
        return false;
    for (;;) {
        if (codeFile.atEnd())
            return false;
        std::string line;
        char c = 0;
        bool gotByte = false;
        bool cut = false;
        while (codeFile.getChar(&c)) {
            // Tells a blank line, where a line end was read, from the end of the file, where
            // nothing was.
            gotByte = true;
            // CR and LF each end a line, so CRLF yields an extra empty line, which the loop passes
            // over.
            if (c == '\r' || c == '\n')
                break;
            // Bytes beyond the limit are still consumed, so the next read starts at the following
            // line. Memory stays bounded even for a file without line ends.
            if (line.size() < size_t(MAX_COMMAND_LINE))
                line.push_back(c);
            else
                cut = true;
        }
        if (!gotByte)
            return false;
        // A cut line is accepted when a semicolon lies in the kept part: the command before it is
        // whole and only comment text was lost.
        if (cut && line.find(';') == std::string::npos) {
            qDebug() << "[GCodeFile]" << "command longer than" << MAX_COMMAND_LINE << "bytes passed over";
            return false;
        }
        TrimPrefixSpaceTab(line);
        TrimSuffixSpaceTab(line);
        if (line.empty() || line[0] == ';')
            continue;
        const size_t semi = line.find(';');
        resultcmd = semi == std::string::npos ? line : line.substr(0, semi);
        return true;
    }
}

bool GCodeFile::GetRawCommand(char *cmdbuf, int &cmdlen)
{
    const int capacity = cmdlen;
    cmdlen = 0;
    if (!cmdbuf || capacity <= 0)
        return false;
    // Remembered so that a command too large for the buffer is not lost; blank and comment lines
    // after this point are simply passed over again on a retry.
    const qint64 start = codeFile.isOpen() ? codeFile.pos() : 0;
    std::string cmd;
    if (!GetRawCommand(cmd))
        return false;
    if (cmd.size() > size_t(capacity)) {
        qDebug() << "[GCodeFile]" << "command does not fit the buffer:" << cmd.size() << capacity;
        codeFile.seek(start);
        return false;
    }
    // No terminating zero is written, so a command of exactly the buffer's size fits and the
    // caller must go by cmdlen.
    std::memcpy(cmdbuf, cmd.data(), cmd.size());
    cmdlen = int(cmd.size());
    return true;
}

// Sets the position for the unnumbered GetRawCommand, which then reads on from the resent command.
bool GCodeFile::ReSendFilePtr(int resendNo)
{
    if (!codeFile.isOpen() || resendNo < 0 || resendNo >= totalCommandCount
        || size_t(resendNo) >= _commandFileVec.size())
        return false;
    return codeFile.seek(_commandFileVec[size_t(resendNo)]);
}

bool GCodeFile::ResetStartState()
{
    // Reopens the file after CloseFile; codeFile still has its name, so no new load is needed.
    if (!codeFile.isOpen() && !codeFile.open(QIODevice::ReadOnly))
        return false;
    if (codeFile.atEnd())
        return false;
    return codeFile.seek(0);
}

// Only the file is closed. The index and totals stay, so GetLayer and GetHeight still answer,
// while reads fail until the file is open again.
bool GCodeFile::CloseFile()
{
    if (!codeFile.isOpen())
        return false;
    codeFile.close();
    return true;
}

namespace {

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

void GCodeFile::TrimPrefixSpaceTab(std::string &str)
{
    size_t i = 0;
    while (i < str.size() && isTrimmed(str[i]))
        ++i;
    str.erase(0, i);
}

void GCodeFile::TrimSuffixSpaceTab(std::string &str)
{
    size_t n = str.size();
    while (n > 0 && isTrimmed(str[n - 1]))
        --n;
    str.resize(n);
}

void GCodeFile::TrimSpaceTab(std::string &str)
{
    TrimPrefixSpaceTab(str);
    TrimSuffixSpaceTab(str);
}

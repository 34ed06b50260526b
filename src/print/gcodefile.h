#ifndef GCODEFILE_H
#define GCODEFILE_H

// The print file as the printer link sees it: one G-code file, opened
// read-only and scanned once, so that any command can later be fetched by
// its number straight from the disk without holding the file in memory.
// The scan keeps five bytes a command (a 32-bit offset and an 8-bit
// length), the height and layer runs, the slicer statistics, the start
// code and the recover block; a resume load also works out the machine
// state at the resume line. A file on removable media is copied into the
// G-code cache in the scan's own pass (gcodefile-cache.cpp).

#include <QFile>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class CacheFileInfo;

// Slicer statistics read from the comment lines of a G-code file. A zero
// means that the file gave no value.
struct GCodeStat
{
    float printTime;           // s
    float filamentUsed1InMM;   // mm
    float filamentUsed2InMM;   // mm
    float filamentUsed1InG;    // g
    float filamentUsed2InG;    // g
    float filamentDiameter1;   // mm
    float filamentDiameter2;   // mm
    float filamentDensity1;    // kg/m^3
    float filamentDensity2;    // kg/m^3

    GCodeStat();
    void clear();

    // Weight of a filament length, in grams and in milligrams.
    static double calcWeightInG(double filament_diameter, double filamentInMM, double filament_density);
    static double calcWeightInMG(double filament_diameter, double filamentInMM, double filament_density);
    // A duration for the screen ("4d 4h 0m", "1h 0m", "59 minutes", "0 seconds").
    static QString toTimeString(qint64 totalSeconds);
};

Q_DECLARE_METATYPE(GCodeStat)

// Read the number after the first occurrence of pattern in textLine. False
// (result unchanged) when the pattern is missing or stands at position 0;
// true otherwise, with 0 for text that is not a number.
bool getValueFromPattern(const QString &textLine, QString pattern, float &result);

class GCodeFile
{
public:
    // A run of commands printed at one height (bounds inclusive).
    struct HeightInfo
    {
        int32_t startLineNo;
        int32_t endLineNo;
        float heightValue; // mm

        HeightInfo() : startLineNo(0), endLineNo(0), heightValue(0.0f) {}
        HeightInfo(int32_t start, int32_t end, float height)
            : startLineNo(start), endLineNo(end), heightValue(height) {}
    };

    // A run of commands of one layer marker (bounds inclusive).
    struct LayerInfo
    {
        int32_t startLineNo;
        int32_t endLineNo;
        int32_t layerNo;

        LayerInfo() : startLineNo(0), endLineNo(0), layerNo(0) {}
        LayerInfo(int32_t start, int32_t end, int32_t layer)
            : startLineNo(start), endLineNo(end), layerNo(layer) {}
    };

    // Offsets are 32-bit: files of this size or more are refused.
    static constexpr qint64 MAX_FILE_SIZE = qint64(1) << 31;
    // Commands are stored with at most this many bytes.
    static constexpr int MAX_STORED_COMMAND_LENGTH = 255;
    // A command line longer than this is no command (a file without line
    // ends, a binary file): it stays in the index so that numbering holds,
    // and reading it fails, as reading any bad line does.
    static constexpr int MAX_COMMAND_LINE = 4096;

    GCodeFile();
    ~GCodeFile();
    GCodeFile(const GCodeFile &) = delete;
    GCodeFile &operator=(const GCodeFile &) = delete;

    void Clear();
    // Load and index a file; lineNo is the resume line of a resume load.
    bool LoadFile(QString name, bool isRecover, int lineNo);

    bool IsValid() const;
    bool IsInfoValid() const;
    int32_t GetCommandCount() const { return totalCommandCount; }
    qint64 GetFileSize() const { return fileSize; }
    double GetTotalHeight() const { return totalHeight; }
    double GetPrintTime() const { return printTime; }
    QString GetFileName() const { return fileName; }
    int32_t GetTotalLayers() const { return totalLayers; }

    // Layer ordinal (1-based) and height of a command; they move the lookup
    // cursors, so only one thread may call them.
    int32_t GetLayer(int lineNo);
    double GetHeight(int lineNo);

    // Read the command with index lineNo from the disk; false for a line
    // longer than MAX_COMMAND_LINE.
    bool GetRawCommand(std::string &resultcmd, int lineNo);
    // Read the next command from the current read position; a line longer
    // than MAX_COMMAND_LINE is passed over and fails the read.
    bool GetRawCommand(std::string &resultcmd);
    // The same into a caller's buffer: cmdlen holds the buffer's size on
    // entry and the command's length on return. A command that does not fit
    // fails and leaves the read position at its line.
    bool GetRawCommand(char *cmdbuf, int &cmdlen);
    // Move the read position to the command with index resendNo.
    bool ReSendFilePtr(int resendNo);
    bool ResetStartState();
    bool CloseFile();
    const GCodeStat *getFileStat() const { return &fileStat; }

    // Start code and recover block.
    void GetRecoverPosition(double &x, double &y, double &z) const;
    int32_t GetStartCodeCount() const { return startCodeCount; }
    void GetStartCodeCommand(std::vector<std::string> &commands) const;
    void GetRecoverCodeCommand(std::vector<std::string> &commands) const;

    // Fill stat from the head and tail windows of an open file.
    static bool parseStatFromGCode(QFile &file, GCodeStat &stat);

private:
    friend struct GCodeFileInspector; // test access to the index

    QFile codeFile;
    QString fileName;
    qint64 fileSize;
    int32_t totalCommandCount;
    std::vector<int32_t> _commandFileVec;
    std::vector<uint8_t> _commandLengths;
    std::vector<int32_t> _overlongCommands; // numbers of commands too long to read, ascending
    std::vector<HeightInfo> _commandHeights;
    std::vector<LayerInfo> _commandLayers;
    int32_t currentHeightIndex;
    int32_t totalLayers;
    int32_t currentLayerIndex;
    int32_t maxCommandLength;
    double totalHeight;
    double printTime;
    GCodeStat fileStat;
    bool isRecoverTask;
    int32_t printRecoverLineNo;
    int32_t startCodeCount;
    std::vector<std::string> startCodeCommands;
    std::vector<std::string> recoverCodeCommands;

public:
    // Machine state at the resume line, read by the main window after a
    // resume load.
    double recoverPosX;
    double recoverPosY;
    double recoverPosZ;
    int32_t currentExtruder;
    int32_t fanSpeed;
    double currentExtrusion;
    double currentExtrudeSpeed;
    double currentTravelSpeed;
    bool isUnitMM;
    bool isPositionAbsolute;
    bool isExtrudeAbsolute;
    // The heater targets the file set last before the resume line
    // (M104/M109 per nozzle, M140/M190 for the bed), degrees C; 0 when it
    // set none.
    double recoverNozzleTemp[2];
    double recoverBedTemp;

private:
    struct ScanState;
    struct CacheCopy;

    // What a load reads: the file where it lies, the cache copy as it
    // stands, or a fresh copy made while the file is scanned.
    enum class CacheUse { Source, Cache, Copy };
    // How a load that copies into the cache ended.
    enum class CopyLoad { Loaded, Failed, CopyFailed };

    // Loading and the cache (gcodefile.cpp, gcodefile-cache.cpp).
    CacheUse PrepareCacheFile(QString name, QString &cachename, QString &dataname, QString &cfgname,
                              CacheFileInfo &source);
    CopyLoad loadCopyingToCache(const QString &name, const CacheFileInfo &source, const QString &cachename,
                                const QString &dataname, const QString &cfgname);
    // Size checks, statistics and the scan of the file read (a cache copy
    // in the making when copy is given); false when the load fails.
    bool scanFile(QFile &file, CacheCopy *copy);
    // Totals and the resume state after a successful scan of codeFile.
    bool finishLoad();
    bool ScanGetCodeLines(int &total, CacheCopy *copy = nullptr);
    bool TestAndAddNewHeight(const QByteArray &textLine, double &zVal);
    bool getCommandLayer(int lineNo, int &value);
    bool getCommandHeight(int lineNo, float &value);
    void processScanLine(ScanState &st, const char *raw, int rawLen, qint64 lineOffset, int semicolon,
                         qint64 fullLength, bool isFinalLine);
    void processScanComment(ScanState &st, QByteArray line, bool isFinalLine);
    void startLayer(int32_t n, int32_t layerNo);
    void reserveIndex(qint64 bytesSoFar);
    void CheckRecoverInfo(const QString &resultStr, double &x, double &y, double &z,
                          bool &flagx, bool &flagy, bool &flagz);
    bool FetchRecoverInfo();
    // The machine state at the resume line before the file says otherwise.
    void resetResumeState();
    void updateDataCopy(const QString &name, const QString &dataname);

    static void TrimPrefixSpaceTab(std::string &str);
    static void TrimSuffixSpaceTab(std::string &str);
    static void TrimSpaceTab(std::string &str);
};

// Framing of print lines for the motion board: "N<line> <command>*<xor>\n".
class GCodeUtility
{
public:
    // Frame a command with its line number and the XOR checksum of the
    // framed text. An empty command gives an empty result. The command
    // carries no line end of its own; the result ends with "\n". Commands
    // of any length are framed whole.
    static std::string MakePrintCommand(const std::string &cmd, int lineNo);
};

#endif // GCODEFILE_H

#ifndef PROTOCOL_FILES_H
#define PROTOCOL_FILES_H

// The file-system messages: directory listings and file chunks, the
// interrupted print tasks, deletion, new folders, refresh, renaming, copy
// and move (types 4 to 7 and 19 to 28).

#include "protocol-base.h"
#include "protocol-status.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfoList>
#include <QMetaType>
#include <QString>

#include <vector>

// ===========================================================================
// File-system messages
// ===========================================================================

// A request for one page of a directory listing.
class FileListQueryCommand : public BaseProtocol
{
public:
    FileListQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 isUSBDrive;
            qint32 fileListIndex; // first entry of the page
            qint32 fileNum;       // entries asked for; negative for all
        };
        qint32 value4bits[3];
    };
    QString dirName;
};

// One page of a listing: seven parallel lists, one entry per file.
class LocalFileListInfo : public BaseProtocol
{
public:
    LocalFileListInfo();
    PROTOCOL_FILL_SLOTS

    // Replace the four entry lists with `files` from `index` on, at most
    // `len` entries (all when `len` is negative). A negative `index` counts
    // as 0. The statistics lists are not touched.
    void setFileList(const QFileInfoList &files, int index, int len);
    // Append one statistics triple; one per listed entry.
    void addStatInfo(float time, float filament1, float filament2);

    // "yyyy-MM-dd HH:mm:ss:zzz" of the local time, then "+" and the offset
    // from UTC in seconds.
    static QString modificationTimeText(const QDateTime &time);

    std::vector<bool> dirTestList;
    std::vector<qint64> fileSizeList;
    std::vector<QString> fileNameList;
    std::vector<QString> fileLastModifiedTimeList;
    std::vector<float> gcodePrintTimeList;
    std::vector<float> gcodePrintFilament1List;
    std::vector<float> gcodePrintFilament2List;
};

// A request for one chunk of a file.
class FileDataQueryCommand : public BaseProtocol
{
public:
    FileDataQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bufId;
        };
        qint32 value4bits[1];
    };
    union {
        struct {
            qint64 taskID;
            qint64 fileOffset;
        };
        qint64 value8bits[2];
    };
    QString fileName;
};

// One chunk of a file.
class LocalFileData : public BaseProtocol
{
public:
    LocalFileData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bufId;
            qint32 bufLength;
        };
        qint32 value4bits[2];
    };
    union {
        struct {
            qint64 taskID;
            qint64 fileSize;
        };
        qint64 value8bits[2];
    };
    QByteArray buffer; // raw file bytes
};

// The interrupted print tasks, each a PowerLossInfo flattened into three
// lists: task i lies at valueList4 4i..4i+3, valueList8 17i..17i+16 and
// fileNameList 2i, 2i+1.
class TempTaskListInfo : public BaseProtocol
{
public:
    static constexpr int Values4PerTask = 4;
    static constexpr int Values8PerTask = 17;
    static constexpr int NamesPerTask = 2;

    TempTaskListInfo();
    PROTOCOL_FILL_SLOTS

    // Append one task (its taskHash is not carried).
    void addNewTempTask(const PowerLossInfo &info);
    // Read task `index` back; false, with `info` untouched, when the lists
    // do not hold all of its values.
    bool getTempTask(int index, PowerLossInfo &info) const;
    // Number of complete tasks the lists hold.
    int getTempTaskListCount() const;

    std::vector<qint32> valueList4;
    std::vector<qint64> valueList8;
    std::vector<QString> fileNameList;
};

class FileDeleteQueryCommand : public BaseProtocol
{
public:
    FileDeleteQueryCommand();
    PROTOCOL_FILL_SLOTS

    void AddFile(const QString &name) { deleteFileList.push_back(name); }

    QString currentDir;
    std::vector<QString> deleteFileList;
};

class FileDeleteQueryResult : public BaseProtocol
{
public:
    FileDeleteQueryResult();
    PROTOCOL_FILL_SLOTS

    void AddState(bool state) { deleteFileStates.push_back(state); }

    std::vector<bool> deleteFileStates; // one success flag per requested name
};

class DirectoryAddQueryCommand : public BaseProtocol
{
public:
    DirectoryAddQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 isUSBDrive;
        };
        qint32 value4bits[1];
    };
    QString currentDir;
    QString newDirName;
};

enum DirectoryAddState : qint32 { ADD_DIR_OK = 0, ADD_DIR_EXIST = 1, ADD_DIR_FAILED = 2 };

class DirectoryAddQueryResult : public BaseProtocol
{
public:
    DirectoryAddQueryResult();
    PROTOCOL_FILL_SLOTS

    DirectoryAddState addResult; // ADD_DIR_FAILED by default
};

// Tells the screen to reread a directory.
class FileSystemRefresh : public BaseProtocol
{
public:
    FileSystemRefresh();
    PROTOCOL_FILL_SLOTS

    QString currentDir;
};

class FileRenameQueryCommand : public BaseProtocol
{
public:
    FileRenameQueryCommand();
    PROTOCOL_FILL_SLOTS

    QString sourceFullName;
    QString newFileName;
};

enum FileRenameState : qint32 { RENAME_FILE_OK = 0, RENAME_FILE_EXIST = 1, RENAME_FILE_FAILED = 2 };

class FileRenameQueryResult : public BaseProtocol
{
public:
    FileRenameQueryResult();
    PROTOCOL_FILL_SLOTS

    FileRenameState renameResult; // RENAME_FILE_FAILED by default
};

class FileCopyMoveQueryCommand : public BaseProtocol
{
public:
    FileCopyMoveQueryCommand();
    PROTOCOL_FILL_SLOTS

    void AddFile(const QString &name) { copyMoveSelectedFiles.push_back(name); }

    bool isFileListCopyMode; // true: copy, false: move
    QString targetDir;
    std::vector<QString> copyMoveSelectedFiles;
};

class FileCopyMoveQueryResult : public BaseProtocol
{
public:
    FileCopyMoveQueryResult();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            bool copymoveResult;
            bool isFileListCopyMode;
        };
        bool value1bits[2];
    };
};

Q_DECLARE_METATYPE(FileListQueryCommand)
Q_DECLARE_METATYPE(LocalFileListInfo)
Q_DECLARE_METATYPE(FileDataQueryCommand)
Q_DECLARE_METATYPE(LocalFileData)
Q_DECLARE_METATYPE(TempTaskListInfo)
Q_DECLARE_METATYPE(FileDeleteQueryCommand)
Q_DECLARE_METATYPE(FileDeleteQueryResult)
Q_DECLARE_METATYPE(DirectoryAddQueryCommand)
Q_DECLARE_METATYPE(DirectoryAddQueryResult)
Q_DECLARE_METATYPE(FileSystemRefresh)
Q_DECLARE_METATYPE(FileRenameQueryCommand)
Q_DECLARE_METATYPE(FileRenameQueryResult)
Q_DECLARE_METATYPE(FileCopyMoveQueryCommand)
Q_DECLARE_METATYPE(FileCopyMoveQueryResult)

#endif // PROTOCOL_FILES_H

// The print-log and print-summary stores: append-only files of bracketed
// record texts mirrored by in-memory lists.

#include "printlogtypes.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/checkednumber.h"
#include "utility/config-io.h"
#include "utility/utility.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <functional>

PrintLogManager *printLogServer = new PrintLogManager();
PrintSummaryManager *printSummaryServer = new PrintSummaryManager();

QString printLogDirectory()
{
    return applicationFolder(APP_PRINT_LOG_DIR) + QLatin1Char('/');
}

namespace {

// Store files are read in chunks of this many bytes.
constexpr qint64 LOAD_CHUNK_SIZE = 100;
// Unparsed text beyond this is dropped: a record that long is damage.
constexpr int MAX_PENDING_TEXT = 50000;

// Take every complete record text out of the accumulator and hand its
// decoded bytes to handle. A record starts at the last "[" before its "]",
// so a text cut short by a power cut cannot swallow the record after it.
void takeRecordTexts(QByteArray &pending, const std::function<void(const QByteArray &)> &handle)
{
    for (;;) {
        const int close = pending.indexOf(']');
        if (close < 0)
            return;
        const int open = pending.lastIndexOf('[', close);
        if (open < 0) {
            pending.remove(0, close + 1);
            continue;
        }
        const QByteArray text = pending.mid(open + 1, close - open - 1);
        pending.remove(0, close + 1);
        QByteArray decoded;
        Utility::ParseFromBase64CompressedBuffer(text, decoded);
        if (!decoded.isEmpty())
            handle(decoded);
    }
}

// Read a store file's record texts in chunks; false for an empty device.
bool readRecordTexts(QIODevice &device, const std::function<void(const QByteArray &)> &handle)
{
    if (device.size() == 0)
        return false;
    QByteArray pending;
    while (!device.atEnd()) {
        QByteArray chunk = device.read(LOAD_CHUNK_SIZE);
        if (chunk.isEmpty())
            break;
        if (pending.isEmpty()) {
            const int open = chunk.indexOf('[');
            if (open < 0)
                continue;
            chunk.remove(0, open);
        }
        pending.append(chunk);
        takeRecordTexts(pending, handle);
        const int open = pending.lastIndexOf('[');
        if (open < 0)
            pending.clear();
        else if (open > 0)
            pending.remove(0, open);
        if (pending.size() > MAX_PENDING_TEXT)
            pending.clear();
    }
    takeRecordTexts(pending, handle);
    return true;
}

// The bracketed text of one record's bytes.
QByteArray bracketedText(const QByteArray &record)
{
    QByteArray text;
    Utility::GetBase64CompressedBuffer(record, text, true);
    return text;
}

// Open a store file for appending. A folder removed under the running
// program is made again, so that the record is written rather than lost.
bool openForAppend(QFile &file)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder))
        return false;
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Write one record as its bracketed text; true when every byte reached the
// file.
bool writeRecordText(QFile &file, const QByteArray &record)
{
    const QByteArray text = bracketedText(record);
    return file.write(text) == text.size() && file.flush();
}

// The whole store file for a list: every entry's bracketed text in order.
template <typename Item>
QByteArray storeText(std::vector<Item> &list)
{
    QByteArray all;
    for (Item &item : list) {
        QByteArray record;
        item.getFileBuffer(record);
        all += bracketedText(record);
    }
    return all;
}

// Replace the store file by text at once (a temporary file renamed over
// it), so that a power cut or a full disk leaves the old file or the new
// one, never a part of either.
bool replaceStoreFile(const QString &path, const QByteArray &text)
{
    return configio::writeFileAtomically(path, text, false);
}

// Write entries from `from` on; lastWritten follows each entry that really
// reached the file. False at the first failure.
template <typename Item>
bool writeFrom(QFile &file, std::vector<Item> &list, int from, qint32 &lastWritten)
{
    for (size_t i = size_t(std::max(from, 0)); i < list.size(); ++i) {
        QByteArray record;
        list[i].getFileBuffer(record);
        if (!writeRecordText(file, record))
            return false;
        lastWritten = qint32(i);
    }
    return true;
}

} // namespace

// ---- The print-log store ----

PrintLogManager::PrintLogManager()
    : lastSaveIndex(-1),
      initialTime(QDate(1970, 1, 1), QTime(0, 0, 0, 0), Qt::UTC)
{
}

void PrintLogManager::addNewItem(QString taskHash, QString fileName, PrintLogState state, qint64 printTime,
                                 qint64 totalTime, qint64 estimatedTime, float filamentUsed1InMM,
                                 float filamentUsed2InMM, float filamentUsed1InMG, float filamentUsed2InMG,
                                 float estimatedFilament1, float estimatedFilament2, int printLineNo,
                                 int printTotalLine, qint64 gcodeInitialFileSize, qint64 printInitialTimeStamp)
{
    PrintLogItem item;
    item.state = state;
    item.filamentUsed1InMM = filamentUsed1InMM;
    item.filamentUsed2InMM = filamentUsed2InMM;
    item.estimatedFilament1 = estimatedFilament1;
    item.estimatedFilament2 = estimatedFilament2;
    item.printLineNo = printLineNo;
    item.printTotalLine = printTotalLine;
    item.filamentUsed1InMG = filamentUsed1InMG;
    item.filamentUsed2InMG = filamentUsed2InMG;
    item.timeStamp = initialTime.secsTo(platformNow().toUTC());
    item.printTime = printTime;
    item.totalTime = totalTime;
    item.estimatedTime = estimatedTime;
    item.gcodeInitialFileSize = gcodeInitialFileSize;
    item.printInitialTimeStamp = printInitialTimeStamp;
    item.fileName = fileName;
    item.taskHash = taskHash;
    printLogList.push_back(item);
}

PrintLogItem *PrintLogManager::getItem(int index)
{
    if (index < 0 || size_t(index) >= printLogList.size())
        return nullptr;
    return &printLogList[size_t(index)];
}

const PrintLogItem *PrintLogManager::getItem(int index) const
{
    if (index < 0 || size_t(index) >= printLogList.size())
        return nullptr;
    return &printLogList[size_t(index)];
}

std::vector<PrintLogItem> *PrintLogManager::getLogList()
{
    return &printLogList;
}

const std::vector<PrintLogItem> *PrintLogManager::getLogList() const
{
    return &printLogList;
}

bool PrintLogManager::loadFile(QString path)
{
    printLogList.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Nothing of the (now empty) list is in any file.
        lastSaveIndex = -1;
        return false;
    }
    const bool ok = loadInternal(file);
    file.close();
    lastSaveIndex = qint32(printLogList.size()) - 1;
    return ok;
}

bool PrintLogManager::loadFile(QByteArray &data)
{
    printLogList.clear();
    QBuffer buffer(&data);
    bool ok = false;
    if (buffer.open(QIODevice::ReadOnly))
        ok = loadInternal(buffer);
    lastSaveIndex = qint32(printLogList.size()) - 1;
    return ok;
}

bool PrintLogManager::saveFile(QString path)
{
    // On failure the old file is whole and lastSaveIndex still describes it.
    if (!replaceStoreFile(path, storeText(printLogList)))
        return false;
    lastSaveIndex = qint32(printLogList.size()) - 1;
    return true;
}

bool PrintLogManager::appendSaveFile(QString path)
{
    QFile file(path);
    if (!openForAppend(file))
        return false;
    if (size_t(lastSaveIndex + 1) >= printLogList.size()) {
        file.close();
        return false;
    }
    const bool ok = writeFrom(file, printLogList, lastSaveIndex + 1, lastSaveIndex);
    file.close();
    return ok;
}

void PrintLogManager::clear()
{
    printLogList.clear();
    lastSaveIndex = -1;
}

bool PrintLogManager::loadInternal(QIODevice &device)
{
    return readRecordTexts(device, [this](const QByteArray &record) {
        PrintLogItem item;
        if (BaseCompactType::ParseTypeID(record, 0, record.size()) == PRINT_LOG_ITEM_TYPE_ID
            && item.loadBuffer(record, 0, record.size()))
            printLogList.push_back(item);
    });
}

bool PrintLogManager::saveInternal(QFile &file)
{
    qint32 lastWritten = -1;
    return writeFrom(file, printLogList, 0, lastWritten);
}

bool PrintLogManager::saveItem(QFile &file, PrintLogItem *item)
{
    QByteArray record;
    item->getFileBuffer(record);
    return writeRecordText(file, record);
}

// ---- The print-summary store ----

PrintSummaryManager::PrintSummaryManager()
    : lastSaveIndex(-1),
      summaryTaskAllFilamentUsed1(0.0f),
      summaryTaskAllFilamentUsed2(0.0f),
      summaryTaskAllPrintTime(0)
{
}

void PrintSummaryManager::lock()
{
    listMutex.lock();
}

void PrintSummaryManager::unlock()
{
    listMutex.unlock();
}

bool PrintSummaryManager::trylock(int timeout)
{
    return listMutex.tryLock(timeout);
}

std::vector<PrintSummmaryItem> *PrintSummaryManager::getSummaryListPtr()
{
    return &printSummmaryList;
}

const std::vector<PrintSummmaryItem> *PrintSummaryManager::getSummaryListPtr() const
{
    return &printSummmaryList;
}

void PrintSummaryManager::addNewItemLocked(const QString &userTag, const PrintLogItem &item, QString dataHash)
{
    QMutexLocker locker(&listMutex);
    PrintSummmaryItem summary;
    summary.userTag = userTag;
    summary.dataHash = dataHash;
    summary.setLogItem(item);
    printSummmaryList.push_back(summary);
    summaryTaskAllFilamentUsed1 += summary.estimatedFilament1;
    summaryTaskAllFilamentUsed2 += summary.estimatedFilament2;
    summaryTaskAllPrintTime = saturatingAdd<qint64>(summaryTaskAllPrintTime, summary.totalTime);
}

void PrintSummaryManager::editItemLocked(int index, QString userTag)
{
    QMutexLocker locker(&listMutex);
    editItemNoLocked(index, userTag);
}

void PrintSummaryManager::editItemNoLocked(int index, QString userTag)
{
    if (index >= 0 && size_t(index) < printSummmaryList.size())
        printSummmaryList[size_t(index)].userTag = userTag;
}

void PrintSummaryManager::clearLocked()
{
    QMutexLocker locker(&listMutex);
    printSummmaryList.clear();
    lastSaveIndex = -1;
    summaryTaskAllFilamentUsed1 = 0.0f;
    summaryTaskAllFilamentUsed2 = 0.0f;
    summaryTaskAllPrintTime = 0;
}

float PrintSummaryManager::getAllFilamentUsed(int index)
{
    if (index == 0)
        return summaryTaskAllFilamentUsed1;
    if (index == 1)
        return summaryTaskAllFilamentUsed2;
    return 0.0f;
}

qint64 PrintSummaryManager::getAllPrintTime()
{
    return summaryTaskAllPrintTime;
}

bool PrintSummaryManager::loadFileLocked(QString path)
{
    QMutexLocker locker(&listMutex);
    printSummmaryList.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Nothing of the (now empty) list is in any file.
        lastSaveIndex = -1;
        return false;
    }
    const bool ok = loadInternal(file);
    lastSaveIndex = qint32(printSummmaryList.size()) - 1;
    locker.unlock();
    file.close();
    return ok;
}

bool PrintSummaryManager::rewriteFile(const QString &path)
{
    // On failure the old file is whole and lastSaveIndex still describes it.
    if (!replaceStoreFile(path, storeText(printSummmaryList)))
        return false;
    lastSaveIndex = qint32(printSummmaryList.size()) - 1;
    return true;
}

bool PrintSummaryManager::appendNew(QFile &file)
{
    if (size_t(lastSaveIndex + 1) >= printSummmaryList.size())
        return false;
    return writeFrom(file, printSummmaryList, lastSaveIndex + 1, lastSaveIndex);
}

bool PrintSummaryManager::saveFileLocked(QString path)
{
    QMutexLocker locker(&listMutex);
    return rewriteFile(path);
}

bool PrintSummaryManager::saveFileNoLocked(QString path)
{
    return rewriteFile(path);
}

bool PrintSummaryManager::appendSaveFileLocked(QString path)
{
    QFile file(path);
    if (!openForAppend(file))
        return false;
    listMutex.lock();
    const bool ok = appendNew(file);
    listMutex.unlock();
    file.close();
    return ok;
}

bool PrintSummaryManager::loadInternal(QIODevice &device)
{
    summaryTaskAllFilamentUsed1 = 0.0f;
    summaryTaskAllFilamentUsed2 = 0.0f;
    summaryTaskAllPrintTime = 0;
    return readRecordTexts(device, [this](const QByteArray &record) {
        PrintSummmaryItem item;
        if (BaseCompactType::ParseTypeID(record, 0, record.size()) == PRINT_SUMMARY_ITEM_TYPE_ID
            && item.loadBuffer(record, 0, record.size())) {
            printSummmaryList.push_back(item);
            summaryTaskAllFilamentUsed1 += item.estimatedFilament1;
            summaryTaskAllFilamentUsed2 += item.estimatedFilament2;
            // Times come from the file: the total stops at the bounds.
            summaryTaskAllPrintTime = saturatingAdd<qint64>(summaryTaskAllPrintTime, item.totalTime);
        }
    });
}

bool PrintSummaryManager::saveInternal(QFile &file)
{
    qint32 lastWritten = -1;
    return writeFrom(file, printSummmaryList, 0, lastWritten);
}

bool PrintSummaryManager::saveItem(QFile &file, PrintSummmaryItem *item)
{
    QByteArray record;
    item->getFileBuffer(record);
    return writeRecordText(file, record);
}

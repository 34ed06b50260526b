// The print-log and print-summary records and their wire form.

#include "printlogtypes.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int FIGURES4_COUNT = PrintFigures::Values4;
constexpr int FIGURES8_COUNT = PrintFigures::Values8;

// A figure's place in value4bits or value8bits is also its place in the record, so reordering the
// members changes how stored records are read.
template <typename Item>
void fillFigures(const Item &item, std::vector<uint32> &data4, std::vector<uint64> &data8)
{
    data4.assign(item.value4bits, item.value4bits + FIGURES4_COUNT);
    data8.assign(item.value8bits, item.value8bits + FIGURES8_COUNT);
}

// Take back as many figures as both the lists and the groups hold.
template <typename Item>
void takeFigures(Item &item, const std::vector<uint32> &data4, const std::vector<uint64> &data8)
{
    // The smaller count keeps the copy inside both sides: a list one value short leaves the last
    // member as it was, and surplus values are ignored.
    std::copy_n(data4.begin(), std::min<size_t>(data4.size(), FIGURES4_COUNT), item.value4bits);
    std::copy_n(data8.begin(), std::min<size_t>(data8.size(), FIGURES8_COUNT), item.value8bits);
}

void takeString(QString &field, const std::vector<QByteArray> &dataArray, size_t index)
{
    // A record with fewer strings leaves the field unchanged instead of failing the load.
    if (index < dataArray.size())
        field = BaseCompactType::FillQString(dataArray[index]);
}

QByteArray stringArray(const QString &text)
{
    QByteArray bytes;
    BaseCompactType::FillArray(bytes, text);
    return bytes;
}

} // namespace

PrintLogItem::PrintLogItem()
{
    typeID = PRINT_LOG_ITEM_TYPE_ID;
}

void PrintLogItem::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                              std::vector<uint64> &data8, std::vector<QByteArray> &dataArray)
{
    fillFigures(*this, data4, data8);
    // The order is part of the format, as FillVariables reads by index. A string added at the end
    // stays empty when an older record is loaded into a new item; one inserted earlier would shift
    // those behind it.
    dataArray.assign({stringArray(fileName), stringArray(taskHash)});
}

void PrintLogItem::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                 const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                 const std::vector<QByteArray> &dataArray)
{
    takeFigures(*this, data4, data8);
    takeString(fileName, dataArray, 0);
    takeString(taskHash, dataArray, 1);
}

void PrintLogItem::getFileBuffer(QByteArray &buffer)
{
    buffer.clear();
    getBuffer(buffer);
}

bool PrintLogItem::loadFileBuffer(const QByteArray &buffer, int start)
{
    // The length runs from start to the end of the buffer: 100 bytes with start 30 give 70. A
    // negative start counts as 0 here.
    const int len = buffer.size() - qMax(start, 0);
    // Testing the ID first leaves the item untouched by a record of the other kind, whose strings
    // stand in a different order.
    if (ParseTypeID(buffer, start, len) != PRINT_LOG_ITEM_TYPE_ID)
        return false;
    return loadBuffer(buffer, start, len);
}

PrintSummmaryItem::PrintSummmaryItem()
{
    typeID = PRINT_SUMMARY_ITEM_TYPE_ID;
}

void PrintSummmaryItem::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                   std::vector<uint64> &data8, std::vector<QByteArray> &dataArray)
{
    fillFigures(*this, data4, data8);
    // The task hash is at index 3 here but at index 1 in a log record, so the two string lists are
    // not interchangeable.
    dataArray.assign({stringArray(fileName), stringArray(userTag), stringArray(dataHash), stringArray(taskHash)});
}

void PrintSummmaryItem::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                      const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                      const std::vector<QByteArray> &dataArray)
{
    takeFigures(*this, data4, data8);
    takeString(fileName, dataArray, 0);
    takeString(userTag, dataArray, 1);
    takeString(dataHash, dataArray, 2);
    takeString(taskHash, dataArray, 3);
}

void PrintSummmaryItem::getFileBuffer(QByteArray &buffer)
{
    buffer.clear();
    getBuffer(buffer);
}

bool PrintSummmaryItem::loadFileBuffer(const QByteArray &buffer, int start)
{
    const int len = buffer.size() - qMax(start, 0);
    if (ParseTypeID(buffer, start, len) != PRINT_SUMMARY_ITEM_TYPE_ID)
        return false;
    return loadBuffer(buffer, start, len);
}

void PrintSummmaryItem::setLogItem(const PrintLogItem &item)
{
    // The cast limits the assignment to the figures, so this record keeps its own typeID. userTag
    // and dataHash also stay as they are, which lets addNewItemLocked set them before this call.
    static_cast<PrintFigures &>(*this) = item;
    fileName = item.fileName;
    taskHash = item.taskHash;
}


// ---- Meta-types ----

namespace {

void registerPrintLogMetaTypes()
{
    qRegisterMetaType<PrintLogState>("PrintLogState");
}

} // namespace

// Runs the registration while the QCoreApplication object is constructed, so that queued
// connections can carry a PrintLogState by name from then on.
Q_COREAPP_STARTUP_FUNCTION(registerPrintLogMetaTypes)

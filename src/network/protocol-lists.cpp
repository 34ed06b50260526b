// Connection, queue, task-list and camera messages.

#include "protocol.h"

#include <array>
#include <limits>
#include <utility>

namespace {

// The four counts at the head of a list page.
constexpr std::size_t PageCounts = 4;
// Place of property4Num among the four counts, which travel in the order written by writePage4:
// first value, fixed 4-byte, fixed 8-byte, fixed strings. readPage4 uses it to find where the
// items start.
constexpr std::size_t Property4Index = 1;
// Fixed strings ahead of the items: the summary page's echoed keyword, the
// camera page's six camera texts.
constexpr std::size_t SummaryFixedStrings = 1;
constexpr std::size_t CameraFixedStrings = 6;

// itemSize after one more item: a negative count starts again at 0.
qint32 nextItemCount(qint32 itemSize)
{
    if (itemSize < 0)
        return 1;
    // Stays at the largest qint32 instead of adding one, since signed overflow is undefined
    // behaviour.
    return itemSize == std::numeric_limits<qint32>::max() ? itemSize : itemSize + 1;
}

// Copies values bit for bit onto the end of a list whose element type may differ in sign: a qint32
// of -1 arrives in a uint32 list as 0xFFFFFFFF. `values` must not point into `list` itself,
// because the resize may move its storage.
template <typename T, typename L>
void appendBits(std::vector<L> &list, const T *values, std::size_t count)
{
    static_assert(sizeof(T) == sizeof(L), "widths differ");
    const std::size_t at = list.size();
    list.resize(at + count);
    // An empty vector may give a null data pointer, and memcpy must not be handed one even for
    // zero bytes.
    if (count)
        std::memcpy(list.data() + at, values, count * sizeof(T));
}

// Write a page's 4-byte group: the counts, the fixed fields, the items. The
// counts written are this build's layout (fixed 8-byte values and strings
// as given), not those a page read from a peer kept: only this build's
// fixed fields follow them, so the page reads back as it was.
template <std::size_t N4>
void writePage4(std::vector<uint32> &data4, const qint32 (&value4bits)[N4], std::size_t fixed8,
                std::size_t fixedStrings, const std::vector<qint32> &items)
{
    static_assert(N4 >= PageCounts, "a page starts with its counts");
    // The fixed 4-byte count is derived from the array length, so it cannot drift from what is
    // written next. With N4 = 7, no fixed 8-byte values and six fixed strings, the page starts 0,
    // 3, 0, 6.
    const qint32 counts[PageCounts] = {0, qint32(N4 - PageCounts), qint32(fixed8), qint32(fixedStrings)};
    appendBits(data4, counts, PageCounts);
    // The first four elements of value4bits are skipped because the counts just written take their
    // place.
    appendBits(data4, value4bits + PageCounts, N4 - PageCounts);
    // The items go last and carry no length here; readPage4 takes everything behind the fixed
    // fields as items.
    appendBits(data4, items.data(), items.size());
}

// Writes the fixed strings in the order given, then the item strings, one array each. The order of
// `fixed` is part of the message format, so the list given to readPageStrings for the same page
// has to match it.
void writePageStrings(std::vector<QByteArray> &dataArray, std::initializer_list<const QString *> fixed,
                      const std::vector<QString> &items)
{
    for (const QString *str : fixed) {
        dataArray.emplace_back();
        BaseProtocol::FillArray(dataArray.back(), *str);
    }
    for (const QString &str : items) {
        dataArray.emplace_back();
        BaseProtocol::FillArray(dataArray.back(), str);
    }
}

// Read a page's 4-byte group. With at least the four counts, the counts are
// taken (a negative one as 0); the next property4Num values are the fixed
// fields, as many as the class has; the values after them are the items.
template <std::size_t N4>
void readPage4(qint32 (&value4bits)[N4], std::vector<qint32> &items, const std::vector<uint32> &data4)
{
    // Too short to hold the counts: value4bits and items stay as they were. The callers clear
    // their lists beforehand, so such a page ends up without 4-byte items.
    if (data4.size() < PageCounts)
        return;
    // A received value above the qint32 range turns negative in the cast and becomes 0, which
    // keeps the conversion to size_t below from producing a huge count.
    for (std::size_t i = 0; i < PageCounts; ++i)
        value4bits[i] = qMax(qint32(data4[i]), 0);
    const std::size_t declared = std::size_t(value4bits[Property4Index]);
    const std::size_t received = data4.size() - PageCounts;
    // Copies no more than the sender declared, the class can hold and the message contains. If the
    // class has 3 fields and the sender declares 5, three are copied and two are passed over. If
    // the sender declares 2, the third field keeps its previous value.
    const std::size_t fixed = qMin(qMin(declared, N4 - PageCounts), received);
    if (fixed)
        std::memcpy(value4bits + PageCounts, data4.data() + PageCounts, fixed * sizeof(qint32));
    // Items start behind the declared fields, not behind the copied ones; otherwise a peer's extra
    // fields would be read as items. With 5 declared, they start at index 4 + 5 = 9. When nothing
    // lies beyond the declared fields, items is left alone.
    if (declared < received)
        items.assign(data4.begin() + std::ptrdiff_t(PageCounts + declared), data4.end());
}

// Read a page's 8-byte group: `declared` fixed values (as many as the class
// has go to `fixed`), then the items.
void readPage8(qint64 *fixed, std::size_t fixedCount, qint32 declared, std::vector<qint64> &items,
               const std::vector<uint64> &data8)
{
    if (data8.empty())
        return;
    const std::size_t skip = std::size_t(qMax(declared, 0));
    // With a fixedCount of 0 this is 0, which is why pages without fixed 8-byte values can pass a
    // null `fixed`.
    const std::size_t n = qMin(qMin(skip, fixedCount), data8.size());
    if (n)
        std::memcpy(fixed, data8.data(), n * sizeof(qint64));
    // With 2 values declared and 12 received, the items are the ten from index 2 on. A declared
    // count that reaches or passes the end leaves items unchanged.
    if (skip < data8.size())
        items.assign(data8.begin() + std::ptrdiff_t(skip), data8.end());
}

// Read a page's arrays: `declared` fixed strings, then the item strings.
void readPageStrings(std::initializer_list<QString *> fixed, qint32 declared, std::vector<QString> &items,
                     const std::vector<QByteArray> &dataArray)
{
    if (dataArray.empty())
        return;
    const std::size_t skip = std::size_t(qMax(declared, 0));
    std::size_t i = 0;
    // Stops at the declared count or at the end of the message, whichever comes first; the
    // remaining fixed strings keep their previous text.
    for (QString *str : fixed) {
        if (i >= skip || i >= dataArray.size())
            break;
        *str = BaseProtocol::FillQString(dataArray[i++]);
    }
    // Starts at the declared count even if the class has fewer fixed strings, so unknown ones are
    // skipped. With 1 declared and 9 arrays, arrays 1 to 8 become item strings. They are appended,
    // so the caller must have cleared the list.
    for (std::size_t j = skip; j < dataArray.size(); ++j)
        items.push_back(BaseProtocol::FillQString(dataArray[j]));
}

// The strings of a page item, in their order both in the item's own message
// and in a page: named once per item type.
std::array<const QString *, 4> itemStrings(const UploadQueueItemInfo &item)
{
    // Changing this order changes the layout of both the single-item message and the page, for
    // writing and reading alike.
    return {&item.fileName, &item.fullPath, &item.dataName, &item.fileLastModifiedTime};
}

// The position in this array is the string's position in the message. appendPageItem checks the
// array's length against the page's StringsPerItem at compile time.
std::array<const QString *, 4> itemStrings(const SummaryTaskListItemInfo &item)
{
    return {&item.fileName, &item.userTag, &item.dataHash, &item.taskHash};
}

// The same strings of an item that may be changed.
template <class Item>
std::array<QString *, 4> itemStrings(Item &item)
{
    // as_const selects the overload for the concrete item type. Without it, this template would be
    // the better match for a non-const item and would call itself without end.
    const std::array<const QString *, 4> fields = itemStrings(std::as_const(item));
    std::array<QString *, 4> writable{};
    // Casting const away is valid here because the caller passed a non-const item; the const came
    // only from the as_const above.
    for (std::size_t i = 0; i < fields.size(); ++i)
        writable[i] = const_cast<QString *>(fields[i]);
    return writable;
}

// Both item pages keep item i flattened: Page::Values4PerItem values from
// i times that in valueList4, Page::Values8PerItem in valueList8 and
// Page::StringsPerItem strings in fileStrList, in the item's own order.
template <class Page, class Item>
void appendPageItem(Page &page, const Item &item)
{
    // These three checks tie the page's per-item constants to the item's real layout. A field
    // added to an item without adjusting the page stops the build instead of shifting every later
    // item in the flattened lists.
    static_assert(sizeof item.value4bits == Page::Values4PerItem * sizeof page.valueList4[0], "4-byte group differs");
    static_assert(sizeof item.value8bits == Page::Values8PerItem * sizeof page.valueList8[0], "8-byte group differs");
    static_assert(std::tuple_size<decltype(itemStrings(item))>::value == Page::StringsPerItem, "strings differ");
    appendBits(page.valueList4, item.value4bits, Page::Values4PerItem);
    appendBits(page.valueList8, item.value8bits, Page::Values8PerItem);
    for (const QString *str : itemStrings(item))
        page.fileStrList.push_back(*str);
    // itemSize is kept in step with the lists here, but pageItemCount does not rely on it.
    page.itemSize = nextItemCount(page.itemSize);
}

// Number of complete items the lists hold.
template <class Page>
int pageItemCount(const Page &page)
{
    // The integer divisions drop a partly received item, and the shortest list decides. With 4
    // strings per item, 9 strings allow two items, however many numbers are present.
    return int(qMin(page.valueList4.size() / Page::Values4PerItem,
                    qMin(page.valueList8.size() / Page::Values8PerItem, page.fileStrList.size() / Page::StringsPerItem)));
}

// Read item `index` back; false, with `item` untouched, when the lists do
// not hold all of its values.
template <class Page, class Item>
bool readPageItem(const Page &page, int index, Item &item)
{
    // The negative test comes first because the index is converted to an unsigned type below. The
    // count test guarantees that all three blocks of the item lie inside their lists, so the
    // unchecked copies cannot run past the end.
    if (index < 0 || index >= pageItemCount(page))
        return false;
    const std::size_t i = std::size_t(index);
    std::memcpy(item.value4bits, page.valueList4.data() + i * Page::Values4PerItem, sizeof item.value4bits);
    std::memcpy(item.value8bits, page.valueList8.data() + i * Page::Values8PerItem, sizeof item.value8bits);
    // Item i's strings start at i times StringsPerItem; item 2 with 4 strings each starts at
    // string 8. The pointer then advances in step with itemStrings.
    const QString *stored = page.fileStrList.data() + i * Page::StringsPerItem;
    for (QString *str : itemStrings(item))
        *str = *stored++;
    return true;
}

} // namespace

// ---- ConnectionResponse ----

ConnectionResponse::ConnectionResponse()
    : BaseProtocol(MessageType::ConnectionResponse)
    , connRet(CONNECTION_ERROR)
{
}

// The result travels as a single 4-byte value.
void ConnectionResponse::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                    std::vector<uint64> &, std::vector<QByteArray> &) const
{
    data4.push_back(uint32(connRet));
}

void ConnectionResponse::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                       const std::vector<uint32> &data4, const std::vector<uint64> &,
                                       const std::vector<QByteArray> &)
{
    // The comparison is unsigned, so a negative number sent by the peer counts as too large and is
    // ignored as well. connRet then keeps its value, CONNECTION_ERROR in a new object.
    if (!data4.empty() && data4[0] <= uint32(CONNECTIO_EXCEEDMAXNUM))
        connRet = CONNECTION_RESULT(data4[0]);
}

// ---- UploadQueueQueryCommand ----

UploadQueueQueryCommand::UploadQueueQueryCommand()
    : BaseProtocol(MessageType::UploadQueueQueryCommand)
    , value4bits{}
{
}

void UploadQueueQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                         std::vector<uint64> &, std::vector<QByteArray> &) const
{
    putValues(data4, value4bits);
}

// Reads into the same array that FillArrays writes, so a field's position in value4bits is its
// position in the message.
void UploadQueueQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                            const std::vector<uint32> &data4, const std::vector<uint64> &,
                                            const std::vector<QByteArray> &)
{
    takeValues(value4bits, data4);
}

// ---- SummaryTaskListQueryCommand ----

SummaryTaskListQueryCommand::SummaryTaskListQueryCommand()
    : BaseProtocol(MessageType::SummaryTaskListQueryCommand)
    , value4bits{}
{
}

void SummaryTaskListQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &,
                                             std::vector<uint32> &data4, std::vector<uint64> &,
                                             std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // The three strings are identified by position only; FillVariables must name them in the same
    // order.
    putStrings(dataArray, {&keyword, &changedTaskHash, &changedTag});
}

void SummaryTaskListQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                                const std::vector<uint32> &data4, const std::vector<uint64> &,
                                                const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeStrings({&keyword, &changedTaskHash, &changedTag}, dataArray);
}

// ---- UploadQueueItemInfo ----

UploadQueueItemInfo::UploadQueueItemInfo()
    : BaseProtocol(MessageType::UploadQueueItemInfo)
    , value4bits{}
    , value8bits{}
{
}

void UploadQueueItemInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                     std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    // In this const method itemStrings yields read-only pointers; in FillVariables the same call
    // yields writable ones, so both directions share one order.
    putStrings(dataArray, itemStrings(*this));
}

void UploadQueueItemInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                        const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                        const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    takeStrings(itemStrings(*this), dataArray);
}

// ---- SummaryTaskListItemInfo ----

SummaryTaskListItemInfo::SummaryTaskListItemInfo()
    : BaseProtocol(MessageType::SummaryTaskListItemInfo)
{
}

void SummaryTaskListItemInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                         std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    putStrings(dataArray, itemStrings(*this));
}

void SummaryTaskListItemInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                            const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                            const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    // Uses the non-const itemStrings, whose pointers let the received strings be stored straight
    // into this item's fields.
    takeStrings(itemStrings(*this), dataArray);
}

// ---- UploadQueueQueryInfo ----

UploadQueueQueryInfo::UploadQueueQueryInfo()
    : BaseProtocol(MessageType::UploadQueueQueryInfo)
    , value4bits{}
{
    // Describes the page's fixed 4-byte fields. Sending does not depend on it, because writePage4
    // works out its own count from the length of value4bits.
    property4Num = 3;
}

void UploadQueueQueryInfo::addNewUploadQueueItem(const UploadQueueItemInfo &info)
{
    appendPageItem(*this, info);
}

// Counts the complete items in the lists rather than trusting itemSize, so each index below the
// result can be read with getUploadQueueItem.
int UploadQueueQueryInfo::getUploadQueueItemCount() const
{
    return pageItemCount(*this);
}

bool UploadQueueQueryInfo::getUploadQueueItem(int index, UploadQueueItemInfo &info) const
{
    return readPageItem(*this, index, info);
}

void UploadQueueQueryInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                      std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    // This page has no fixed 8-byte values or strings, hence the two zeros: its items start at
    // index 0 in both of those groups.
    writePage4(data4, value4bits, 0, 0, valueList4);
    appendBits(data8, valueList8.data(), valueList8.size());
    writePageStrings(dataArray, {}, fileStrList);
}

void UploadQueueQueryInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                         const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                         const std::vector<QByteArray> &dataArray)
{
    // The lists are emptied first because the readers return early on short input and
    // readPageStrings appends. Without this, items of an earlier message would survive or mix with
    // the new ones.
    valueList4.clear();
    valueList8.clear();
    fileStrList.clear();
    // Has to run before the other two readers, since the counts it takes from the message tell
    // them how many fixed values and strings to skip.
    readPage4(value4bits, valueList4, data4);
    readPage8(nullptr, 0, property8Num, valueList8, data8);
    readPageStrings({}, propertyStrNum, fileStrList, dataArray);
}

// ---- SummaryTaskListQueryInfo ----

SummaryTaskListQueryInfo::SummaryTaskListQueryInfo()
    : BaseProtocol(MessageType::SummaryTaskListQueryInfo)
    , value4bits{}
    , value8bits{}
{
    // The fixed part of this page: 13 4-byte values, 2 8-byte values and 1 string, the echoed
    // keyword.
    property4Num = 13;
    property8Num = 2;
    propertyStrNum = 1;
}

void SummaryTaskListQueryInfo::addNewSummaryTaskItem(const SummaryTaskListItemInfo &info)
{
    appendPageItem(*this, info);
}

int SummaryTaskListQueryInfo::getSummaryTaskItemCount() const
{
    return pageItemCount(*this);
}

bool SummaryTaskListQueryInfo::getSummaryTaskItem(int index, SummaryTaskListItemInfo &info) const
{
    return readPageItem(*this, index, info);
}

void SummaryTaskListQueryInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                          std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    writePage4(data4, value4bits, std::size(value8bits), SummaryFixedStrings, valueList4);
    // The fixed 8-byte values must precede those of the items, because readPage8 takes the first
    // ones declared as fixed and the rest as items.
    putValues(data8, value8bits);
    appendBits(data8, valueList8.data(), valueList8.size());
    writePageStrings(dataArray, {&requestKeyword}, fileStrList);
}

void SummaryTaskListQueryInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                             const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                             const std::vector<QByteArray> &dataArray)
{
    valueList4.clear();
    valueList8.clear();
    fileStrList.clear();
    readPage4(value4bits, valueList4, data4);
    // A sender that declares more than this class's fixed 8-byte values has the surplus skipped;
    // one that declares fewer leaves the remaining elements of value8bits unchanged.
    readPage8(value8bits, std::size(value8bits), property8Num, valueList8, data8);
    readPageStrings({&requestKeyword}, propertyStrNum, fileStrList, dataArray);
}

// ---- CameraInfo ----

CameraInfo::CameraInfo()
    : BaseProtocol(MessageType::CameraInfo)
    , value4bits{}
{
    property4Num = 3;
    // Matches the six texts that FillArrays puts ahead of the camera paths.
    propertyStrNum = 6;
}

// A camera item is a single string, so only the path list grows; valueList4 and valueList8 are not
// touched.
void CameraInfo::addNewCameraPath(const QString &path)
{
    cameraPathList.push_back(path);
    itemSize = nextItemCount(itemSize);
}

bool CameraInfo::getCameraPath(int index, QString &path) const
{
    // On a bad index `path` is left unchanged. The sign is tested before the cast, which would
    // turn -1 into a very large index.
    if (index < 0 || std::size_t(index) >= cameraPathList.size())
        return false;
    path = cameraPathList[std::size_t(index)];
    return true;
}

int CameraInfo::getCameraCount() const
{
    return int(cameraPathList.size());
}

void CameraInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                            std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    // valueList4 and valueList8 are sent along as they are, so values received in them survive
    // being written out again.
    writePage4(data4, value4bits, 0, CameraFixedStrings, valueList4);
    appendBits(data8, valueList8.data(), valueList8.size());
    // The six texts are told apart only by position, so their order here and in FillVariables must
    // change together.
    writePageStrings(dataArray,
                     {&currentCameraName, &currentCameraUserName, &currentCameraPassword, &currentCameraAPI,
                      &currentCameraAuthAPI, &currentCameraTakeShotAPI},
                     cameraPathList);
}

void CameraInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                               const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                               const std::vector<QByteArray> &dataArray)
{
    valueList4.clear();
    valueList8.clear();
    cameraPathList.clear();
    readPage4(value4bits, valueList4, data4);
    readPage8(nullptr, 0, property8Num, valueList8, data8);
    // With six strings declared and eight arrays received, the first six fill the named fields and
    // the last two become camera paths 0 and 1.
    readPageStrings({&currentCameraName, &currentCameraUserName, &currentCameraPassword, &currentCameraAPI,
                     &currentCameraAuthAPI, &currentCameraTakeShotAPI},
                    propertyStrNum, cameraPathList, dataArray);
}

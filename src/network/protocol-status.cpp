// Status, settings and print messages.

#include "protocol.h"

// ---- QueryCommand ----

QueryCommand::QueryCommand()
    : BaseProtocol(MessageType::QueryCommand)
{
}

// The message travels wholly in the byte-array slot; the unnamed parameters are the integer slots,
// which it leaves untouched.
void QueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                              std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putStrings(dataArray, {&command});
}

void QueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                 const std::vector<uint32> &, const std::vector<uint64> &,
                                 const std::vector<QByteArray> &dataArray)
{
    // The list holds pointers to members, so the text is written into the object itself.
    // FillVariables returns void, so a caller gets no word here on whether a string arrived.
    takeStrings({&command}, dataArray);
}

// ---- HomeInfo ----

HomeInfo::HomeInfo()
    : BaseProtocol(MessageType::HomeInfo)
    , value1bits{}
    , value4bits{}
    , value8bits{}
{
}

// The three unions are handed over whole through their array views, so a field added to one of
// them needs no new line here as long as its array length grows too. A new string has to be added
// by hand, to the lists of both methods.
void HomeInfo::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &data4,
                          std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putFlags(data1, value1bits);
    // The union shows its floats as raw 32-bit patterns, not as rounded integers: a bedTemp of
    // 60.0 is seen here as 1114636288 (0x42700000). The reader gets the float back by storing the
    // same bits through the same view.
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    // No names are passed along, so a string is known only by its place: gcodeName first,
    // serialErrorStr second, languageStr third.
    putStrings(dataArray, {&gcodeName, &serialErrorStr, &languageStr});
}

void HomeInfo::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                             const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                             const std::vector<QByteArray> &dataArray)
{
    takeFlags(value1bits, data1);
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    // Has to list the members in the order FillArrays uses. With two of them swapped on one side
    // only, the code would still compile and the error text would land in languageStr.
    takeStrings({&gcodeName, &serialErrorStr, &languageStr}, dataArray);
}

// ---- SendGCodeCommand ----

SendGCodeCommand::SendGCodeCommand()
    : BaseProtocol(MessageType::SendGCodeCommand)
{
}

// Adds one array per line and no separate count, so the number of arrays is the number of
// commands: three lines give three arrays, an empty list gives none.
void SendGCodeCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                  std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    for (const QString &line : commands)
        putStrings(dataArray, {&line});
}

void SendGCodeCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                     const std::vector<uint32> &, const std::vector<uint64> &,
                                     const std::vector<QByteArray> &dataArray)
{
    // Received lines replace those already held. Without this, loading two lines into an object
    // that holds three would leave five, and the old three would come first.
    commands.clear();
    commands.reserve(dataArray.size());
    // Takes every array as a command line, so a further string field could not be added to this
    // message without changing this loop as well.
    for (const QByteArray &array : dataArray)
        commands.push_back(FillQString(array));
}

// ---- PrintOperationQueryCommand ----

PrintOperationQueryCommand::PrintOperationQueryCommand()
    : BaseProtocol(MessageType::PrintOperationQueryCommand)
    , operate(QUERY_PRINTNONE)
{
}

void PrintOperationQueryCommand::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &,
                                            std::vector<uint32> &, std::vector<uint64> &,
                                            std::vector<QByteArray> &dataArray) const
{
    // The enum is 32 bits wide in memory but goes out as one byte, which is enough for its values
    // 0 to 7.
    data1.push_back(uint8(operate));
    putStrings(dataArray, {&fileName});
}

void PrintOperationQueryCommand::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                               const std::vector<uint32> &, const std::vector<uint64> &,
                                               const std::vector<QByteArray> &dataArray)
{
    // With no byte received, operate keeps what it held: QUERY_PRINTNONE in a fresh object, the
    // earlier operation in one that is loaded again.
    if (!data1.empty()) {
        const uint8 value = data1[0];
        // The enumerators run from 0 to 7 without gaps, so one upper bound is a full range check:
        // 7 is kept, while 8 or 255 becomes QUERY_PRINTNONE. An enumerator added after the last
        // one must also become the bound here, or it would be read as no operation.
        operate = value > QUERY_PRINTRECOVER_WITHPOWERNAME ? QUERY_PRINTNONE : OperationMode(value);
    }
    takeStrings({&fileName}, dataArray);
}

// ---- PrintOperationResponse ----

PrintOperationResponse::PrintOperationResponse()
    : BaseProtocol(MessageType::PrintOperationResponse)
    , operateRet(OPERATE_FAILED)
{
}

void PrintOperationResponse::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &,
                                        std::vector<uint64> &, std::vector<QByteArray> &) const
{
    // The result is the whole content of the answer; no string goes with it. The values 0 to 12
    // fit the single byte.
    data1.push_back(uint8(operateRet));
}

void PrintOperationResponse::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                           const std::vector<uint32> &, const std::vector<uint64> &,
                                           const std::vector<QByteArray> &)
{
    // An answer without the byte leaves operateRet alone, so a fresh object still reads
    // OPERATE_FAILED.
    if (!data1.empty()) {
        const uint8 value = data1[0];
        // Unknown results count as failures: 12 is OPERATE_FAILED itself, and 13 to 255 are mapped
        // to it. This relies on OPERATE_FAILED being the largest enumerator; a result numbered
        // above it would be lost here.
        operateRet = value > OPERATE_FAILED ? OPERATE_FAILED : OperationResult(value);
    }
}

// ---- SettingInfo ----

SettingInfo::SettingInfo()
    : BaseProtocol(MessageType::SettingInfo)
    , value1bits{}
    , value4bits{}
    , value8bits{}
{
}

void SettingInfo::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &data4,
                             std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putFlags(data1, value1bits);
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    // Fourteen strings, matched by position alone: printerName is at index 0, networkIP at 5,
    // firmwareVerStr at 13. A string inserted in the middle shifts all that follow it.
    putStrings(dataArray, {&printerName, &printerType, &printerSerialNo, &printerVersion, &updateStr, &networkIP,
                           &networkMask, &networkGate, &networkDNS, &currentWifiESSID, &wifiIP, &wifiGate,
                           &wifiDNS, &firmwareVerStr});
}

void SettingInfo::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                const std::vector<QByteArray> &dataArray)
{
    takeFlags(value1bits, data1);
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    // The same fourteen members in the same order as in FillArrays; change both lists together.
    takeStrings({&printerName, &printerType, &printerSerialNo, &printerVersion, &updateStr, &networkIP,
                 &networkMask, &networkGate, &networkDNS, &currentWifiESSID, &wifiIP, &wifiGate, &wifiDNS,
                 &firmwareVerStr},
                dataArray);
}

// ---- PowerLossInfo ----

PowerLossInfo::PowerLossInfo()
    : BaseProtocol(MessageType::PowerLossInfo)
    , value4bits{}
    , value8bits{}
{
}

void PowerLossInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                               std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // This union mixes integers and doubles, and both go out as 64-bit patterns. A printHeight of
    // 1.0 is seen as 0x3FF0000000000000, so a reader must know from the field's place which kind
    // it is.
    putValues(data8, value8bits);
    putStrings(dataArray, {&fileName, &sourceFileName, &taskHash});
}

void PowerLossInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                  const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                  const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    // fileName and sourceFileName name two different files, so their order here must stay that of
    // FillArrays.
    takeStrings({&fileName, &sourceFileName, &taskHash}, dataArray);
}

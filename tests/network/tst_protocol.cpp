// The message frame codec and every message class: golden frames, wire
// order of every field, the reading rules and malformed frames.

#include "network/protocol.h"
#include "protocoltestutil.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <ctime>
#include <functional>

using prototest::encode;
using prototest::FrameBuilder;
using prototest::makeMessage;
using prototest::patch;

namespace {

// A fresh message of `typeID` loaded from `frame`; null when it fails.
std::unique_ptr<BaseProtocol> decode(int typeID, const QByteArray &frame)
{
    auto message = makeMessage(typeID);
    // makeMessage's result is tested before loadBuffer is called on it, so a type without a class
    // and a frame that is refused both come back as null. Callers must therefore check the pointer
    // before they use it. The length passed is the whole buffer, which means that a frame with
    // bytes missing or left over at its end is refused too.
    if (!message || !message->loadBuffer(frame, 0, frame.size()))
        return nullptr;
    return message;
}

// Emits messages so that a queued connection must copy them.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    // The parameters are references, but a queued connection posts a copy of the argument to the
    // receiver's event loop. The copy needs a type known to Qt's meta-type system, which is what
    // queuedSignalsCarryMessages relies on.
    void homeInfo(const HomeInfo &info);
    void cameraInfo(const CameraInfo &info);
    void operation(PrintOperationResponse::OperationResult result, qint64 descriptor);
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table first, and the slot without that ending then runs once for each row. Expected
// bytes come from hex text or from FrameBuilder, never from the message class under test, so an
// error made alike in writing and reading still shows up as a byte difference.
class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void goldenDefaults_data();
    void goldenDefaults();
    void wireOrder_data();
    void wireOrder();
    void stringCodec_data();
    void stringCodec();
    void listCountsAreSixteenBit();
    void malformedFrames_data();
    void malformedFrames();
    void failedReadKeepsArraysRead();
    void parseTypeID_data();
    void parseTypeID();
    void partialGroupsKeepTheRest();
    void enumRangeChecks_data();
    void enumRangeChecks();
    void sendGCodeCommandReplacesList();
    void fileListSelection_data();
    void fileListSelection();
    void fileListModificationTime();
    void fileListReading();
    void fileListUnevenListsStayAligned();
    void fileCommandsSplitNameLists();
    void itemPages_data();
    void itemPages();
    void pageCountsDecideLayout();
    void pagesWithOtherCountsReadBackAsRead_data();
    void pagesWithOtherCountsReadBackAsRead();
    void queuedSignalsCarryMessages();
};

// ---- Golden frames ----

void TestProtocol::goldenDefaults_data()
{
    // Each frame is what a freshly constructed message writes. The layout is little-endian: a
    // 4-byte size that leaves out its own four bytes, the 4-byte type, one byte valid, one byte
    // isServerConnected and the 8-byte descriptor. From offset 18 follow five 16-bit counts, for
    // 1-, 2-, 4- and 8-byte values and for arrays. The payload starts at offset 28 with the groups
    // in that same order, and each array carries a 4-byte length in front.
    QTest::addColumn<int>("typeID");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("frame");

    // The size field 0x1c is 28, and with its own four bytes the frame has 32. The last count
    // announces one array whose length is 0, so an empty string still costs four bytes and keeps
    // its place.
    QTest::newRow("QueryCommand") << 1 << 32
                          << QByteArray::fromHex("1c000000010000000100ffffffffffffffff0000000000000000010000000000");
    // The counts read 0x16 = 22 flags, no 2-byte values, 0x1b = 27 four-byte values, 4 eight-byte
    // values and 3 strings. That gives 28 + 22 + 27*4 + 4*8 + 3*4 = 202 bytes. Adding a field to
    // the class changes a count and the length, so both have to be updated here along with the
    // peer.
    QTest::newRow("HomeInfo") << 2 << 202
                          << QByteArray::fromHex("c6000000020000000100ffffffffffffffff160000001b00040003000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "00000000000000000000");
    // A list without entries writes no array at all, which leaves just the 28 header bytes. This
    // is the shortest frame that loadBuffer accepts, with a size field of 0x18 = 24.
    QTest::newRow("SendGCodeCommand") << 3 << 28
                          << QByteArray::fromHex("18000000030000000100ffffffffffffffff00000000000000000000");
    QTest::newRow("FileListQueryCommand") << 4 << 44
                          << QByteArray::fromHex("28000000040000000100ffffffffffffffff0000000003000000010000000000000000000000000000000000");
    QTest::newRow("LocalFileListInfo") << 5 << 28
                          << QByteArray::fromHex("18000000050000000100ffffffffffffffff00000000000000000000");
    QTest::newRow("FileDataQueryCommand") << 6 << 52
                          << QByteArray::fromHex("30000000060000000100ffffffffffffffff000000000100020001000000000000000000000000000000000000000000"
                                             "00000000");
    QTest::newRow("LocalFileData") << 7 << 56
                          << QByteArray::fromHex("34000000070000000100ffffffffffffffff000000000200020001000000000000000000000000000000000000000000"
                                             "0000000000000000");
    QTest::newRow("PrintOperationQueryCommand") << 8 << 33
                          << QByteArray::fromHex("1d000000080000000100ffffffffffffffff010000000000000001000000000000");
    // The payload byte is 0x0c, so a response that nobody filled in does not go out as result 0.
    // The range test below expects 12 to read back as OPERATE_FAILED.
    QTest::newRow("PrintOperationResponse") << 9 << 29
                          << QByteArray::fromHex("19000000090000000100ffffffffffffffff010000000000000000000c");
    QTest::newRow("SettingInfo") << 10 << 116
                          << QByteArray::fromHex("700000000a0000000100ffffffffffffffff04000000030002000e000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "0000000000000000000000000000000000000000");
    QTest::newRow("PowerLossInfo") << 11 << 192
                          << QByteArray::fromHex("bc0000000b0000000100ffffffffffffffff000000000400110003000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000");
    QTest::newRow("ConnectionResponse") << 16 << 32
                          << QByteArray::fromHex("1c000000100000000100ffffffffffffffff0000000001000000000000000000");
    QTest::newRow("TempTaskListInfo") << 19 << 28
                          << QByteArray::fromHex("18000000130000000100ffffffffffffffff00000000000000000000");
    QTest::newRow("FileDeleteQueryCommand") << 20 << 32
                          << QByteArray::fromHex("1c000000140000000100ffffffffffffffff0000000000000000010000000000");
    QTest::newRow("FileDeleteQueryResult") << 21 << 28
                          << QByteArray::fromHex("18000000150000000100ffffffffffffffff00000000000000000000");
    QTest::newRow("DirectoryAddQueryCommand") << 22 << 40
                          << QByteArray::fromHex("24000000160000000100ffffffffffffffff00000000010000000200000000000000000000000000");
    QTest::newRow("DirectoryAddQueryResult") << 23 << 32
                          << QByteArray::fromHex("1c000000170000000100ffffffffffffffff0000000001000000000002000000");
    QTest::newRow("FileSystemRefresh") << 24 << 32
                          << QByteArray::fromHex("1c000000180000000100ffffffffffffffff0000000000000000010000000000");
    QTest::newRow("FileRenameQueryCommand") << 25 << 36
                          << QByteArray::fromHex("20000000190000000100ffffffffffffffff000000000000000002000000000000000000");
    QTest::newRow("FileRenameQueryResult") << 26 << 32
                          << QByteArray::fromHex("1c0000001a0000000100ffffffffffffffff0000000001000000000002000000");
    // The default result is 2, while RENAME_FILE_OK travels as 0 in the wire order table. An
    // object whose result was not set thus does not read as a successful rename.
    QTest::newRow("FileCopyMoveQueryCommand") << 27 << 33
                          << QByteArray::fromHex("1d0000001b0000000100ffffffffffffffff010000000000000001000000000000");
    QTest::newRow("FileCopyMoveQueryResult") << 28 << 30
                          << QByteArray::fromHex("1a0000001c0000000100ffffffffffffffff020000000000000000000000");
    QTest::newRow("UploadQueueQueryCommand") << 30 << 36
                          << QByteArray::fromHex("200000001e0000000100ffffffffffffffff000000000200000000000000000000000000");
    QTest::newRow("UploadQueueItemInfo") << 31 << 112
                          << QByteArray::fromHex("6c0000001f0000000100ffffffffffffffff000000000500060004000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "00000000000000000000000000000000");
    // The page messages begin their 4-byte group with four counts that describe the page itself.
    // Here they are 0, 3, 0, 0: three fixed 4-byte fields follow, and there are no fixed 8-byte
    // fields or strings. Four counts and three fields make the 7 announced in the header, and 28 +
    // 7*4 = 56.
    QTest::newRow("UploadQueueQueryInfo") << 32 << 56
                          << QByteArray::fromHex("34000000200000000100ffffffffffffffff000000000700000000000000000003000000000000000000000000000000"
                                             "0000000000000000");
    QTest::newRow("SummaryTaskListQueryCommand") << 33 << 48
                          << QByteArray::fromHex("2c000000210000000100ffffffffffffffff000000000200000003000000000000000000000000000000000000000000");
    QTest::newRow("SummaryTaskListItemInfo") << 34 << 128
                          << QByteArray::fromHex("7c000000220000000100ffffffffffffffff000000000900060004000000000000000000000000000000000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "0000000000000000000000000000000000000000000000000000000000000000");
    // The four page counts are 0, 13, 2 and 1, so the frame has 4 + 13 = 17 four-byte values, two
    // 8-byte values and one string: 28 + 68 + 16 + 4 = 116 bytes. Items would follow behind the
    // fixed part of each group.
    QTest::newRow("SummaryTaskListQueryInfo") << 35 << 116
                          << QByteArray::fromHex("70000000230000000100ffffffffffffffff00000000110002000100000000000d000000020000000100000000000000"
                                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                             "0000000000000000000000000000000000000000");
    // Six fixed strings are written even when there is no camera path, each as a bare length of 0.
    // Together with the seven 4-byte values this gives 28 + 28 + 24 = 80 bytes.
    QTest::newRow("CameraInfo") << 36 << 80
                          << QByteArray::fromHex("4c000000240000000100ffffffffffffffff000000000700000006000000000003000000000000000600000000000000"
                                             "0000000000000000000000000000000000000000000000000000000000000000");
}

// Three paths are held against the same bytes: writing a new object, finding the type from the
// frame alone, and reading the frame into another new object that is then written again.
void TestProtocol::goldenDefaults()
{
    QFETCH(int, typeID);
    QFETCH(int, length);
    QFETCH(QByteArray, frame);

    auto message = makeMessage(typeID);
    QVERIFY(message);
    QCOMPARE(message->typeID, typeID);
    QCOMPARE(message->valid, true);
    QCOMPARE(message->isServerConnected, false);
    // The descriptor -1 appears in the frames as the eight ff bytes from offset 10.
    QCOMPARE(message->descriptor, qint64(-1));

    const QByteArray written = encode(*message);
    QCOMPARE(written.size(), length);
    // The bytes are compared as hex text so that a failure prints something readable. The length
    // is compared first because a wrong length already points at a field too many or too few.
    QCOMPARE(written.toHex(), frame.toHex());
    QCOMPARE(BaseProtocol::ParseTypeID(frame, 0, frame.size()), typeID);

    // The frame holds the values a new object has anyway, so this shows that a default frame is
    // accepted and leaves the defaults as they were. Whether differing values are really taken
    // over is what wireOrder shows.
    auto back = decode(typeID, frame);
    QVERIFY(back);
    QCOMPARE(encode(*back).toHex(), frame.toHex());
}

// ---- Every field at its place on the wire ----

void TestProtocol::wireOrder_data()
{
    // Both columns are frames: one written by the message class from its members, one put together
    // from literal values in wire order. The messages are filled with values other than the
    // defaults, because a field that is left out when reading would otherwise go unnoticed in the
    // second half of wireOrder.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // The name has one character whose UTF-16 high byte is zero (U+00FC, bytes fc 00) and one
    // where both bytes count (U+4E2D, bytes 2d 4e). Text limited to Latin letters would not reveal
    // that the high byte got lost.
    const QString unicodeName = QString::fromUtf8("/home/root/b\xc3\xbc\x67 \xe4\xb8\xad.gcode");

    {
        HomeInfo m;
        // The three header fields are set to the opposite of, or away from, their defaults true,
        // false and -1. The descriptor has eight different bytes, so a wrong byte order or a cut
        // to 32 bits changes the frame; on the wire it starts with 88.
        m.valid = false;
        m.isServerConnected = true;
        m.descriptor = 0x1122334455667788;
        m.isInitialized = true;
        m.isSerialConnected = true;
        m.showPowerDownPanel = true;
        m.isWaitForTargetTemp = true;
        m.isFileLoading = true;
        m.isPrinting = true;
        m.isSafeMode = true;
        m.isCameraConnected = true;
        // Neighbouring 4-byte values differ from one another in this row, whether float or
        // integer. Two adjacent fields written in the wrong order therefore change the bytes, even
        // though both share one group and one size.
        m.extruderTemp1 = 201.5f;
        m.targetExtruderTemp1 = 210.0f;
        m.extruderTemp2 = 25.25f;
        m.targetExtruderTemp2 = 0.5f;
        m.bedTemp = 60.75f;
        m.targetBedTemp = 65.0f;
        m.printSpeed = 1.1f;
        m.fanSpeed = 0.8f;
        m.flowRate = 0.95f;
        m.flowRate2 = 1.05f;
        m.printProgress = 42.5f;
        m.printHeight = 12.3f;
        m.totalHeight = 45.6f;
        m.currentPrintState = 1;
        m.operationMode = 2;
        m.batteryVolatage = 4.2f;
        m.batteryRatio = 0.87f;
        m.nozzleNum = 2;
        m.powerLossPanelFileNum = 3;
        m.currentLayer = 57;
        m.totalLayer = 230;
        m.targetPrintSpeed = 1.2f;
        m.targetFanSpeed = 0.9f;
        m.targetflowRate = 1.01f;
        m.targetflowRate2 = 0.99f;
        m.currentFilamentUsedInMM1 = 1234.5f;
        m.currentFilamentUsedInMM2 = 678.25f;
        m.printTime = 3600;
        m.printEstimatedTime = 7200;
        m.printTotalTime = 3700;
        // The value needs more than 32 bits, so a field cut to four bytes would arrive as 0. The
        // conversion to qint64 has to come before the shift, since shifting a 32-bit int by 33 is
        // undefined.
        m.storageAvailableInKBytes = qint64(1) << 33;
        m.gcodeName = unicodeName;
        m.serialErrorStr = "Error: thermal runaway";
        m.languageStr = QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87");

        FrameBuilder f(2);
        f.header(false, true, 0x1122334455667788);
        // These are the 22 flags in wire order. The eight that are set stand at 0, 2, 5, 9, 12,
        // 16, 19 and 21, with uneven gaps, so a flag that slips by one place does not land on
        // another one that is set. isWaitForTargetTemp has place 9 and isCameraConnected place 21,
        // places on which partialGroupsKeepTheRest depends.
        for (int flag : {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1})
            f.u8(flag);
        // Floats travel as their bit patterns. The literals carry the f suffix as in the members
        // above, so 1.1f is rounded the same way on both sides and the bits can be compared
        // exactly.
        f.f32(201.5f).f32(210.0f).f32(25.25f).f32(0.5f).f32(60.75f).f32(65.0f).f32(1.1f).f32(0.8f);
        f.f32(0.95f).f32(1.05f).f32(42.5f).f32(12.3f).f32(45.6f).i32(1).i32(2).f32(4.2f).f32(0.87f);
        f.i32(2).i32(3).i32(57).i32(230).f32(1.2f).f32(0.9f).f32(1.01f).f32(0.99f).f32(1234.5f).f32(678.25f);
        f.i64(3600).i64(7200).i64(3700).i64(qint64(1) << 33);
        f.str(unicodeName).str("Error: thermal runaway").str(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"));
        QTest::newRow("HomeInfo") << encode(m) << f.build();
    }
    {
        SettingInfo m;
        m.isWifiConnected = true;
        m.isWifiPowerOn = true;
        m.currentWifiKeyFlag = true;
        m.currentWifiQuality = 0.7f;
        m.screenBrightness = 80;
        m.currentWifiSignal = -55.5f;
        m.storageAvailableInKBytes = 5000000;
        m.storageUsedInKBytes = 2500000;
        const QStringList texts = {"Kelvo One", "K1", "SN123", "1.2.3.4", "up", "192.168.1.10",
                                   "255.255.255.0", "192.168.1.1", "8.8.8.8", "lab", "10.0.0.2",
                                   "10.0.0.1", "10.0.0.53", "2.0.9"};
        // The pointers stand in the order in which the strings go over the wire, and texts holds
        // the value for the same place. Both lists have 14 entries, and the loop runs to
        // texts.size(), so a text added without a matching pointer would index past the end of
        // this array.
        QString *fields[] = {&m.printerName, &m.printerType, &m.printerSerialNo, &m.printerVersion,
                             &m.updateStr, &m.networkIP, &m.networkMask, &m.networkGate, &m.networkDNS,
                             &m.currentWifiESSID, &m.wifiIP, &m.wifiGate, &m.wifiDNS, &m.firmwareVerStr};
        for (int i = 0; i < texts.size(); ++i)
            *fields[i] = texts[i];

        FrameBuilder f(10);
        // SettingInfo writes four flags. The second one is not set above and goes out as its
        // default 0 between flags that are 1, which shows that an unset flag still takes its byte.
        f.u8(1).u8(0).u8(1).u8(1).f32(0.7f).i32(80).f32(-55.5f).i64(5000000).i64(2500000);
        for (const QString &t : texts)
            f.str(t);
        QTest::newRow("SettingInfo") << encode(m) << f.build();
    }
    // The same task is used for two rows: once as a message of its own and once as an entry of
    // TempTaskListInfo. Using one object makes plain which parts the list carries and which it
    // leaves out.
    PowerLossInfo loss;
    loss.printLineNo = 1000;
    loss.printTotalLine = 50000;
    loss.boardBufferSize = 4;
    loss.lossType = 1;
    loss.printTime = 3600;
    loss.totalTime = 7200;
    loss.printHeight = 12.5;
    loss.totalHeight = 40.25;
    loss.printTemperature1 = 210.0;
    loss.printTemperature2 = 0.5;
    loss.printBedTemperature = 60.0;
    loss.gcodeFileSize = 123456789;
    loss.filamentUsed1InMM = 1500.5;
    loss.filamentUsed2InMM = 20.25;
    loss.estimatedTime = 9000;
    loss.estimatedFilament1 = 30;
    loss.estimatedFilament2 = 2;
    loss.gcodeInitialFileSize = 123456000;
    loss.printInitialTimeStamp = 1700000000;
    loss.filamentUsed1InMG = 4.5;
    loss.filamentUsed2InMG = 0.75;
    loss.fileName = "/home/root/part.gcode";
    loss.sourceFileName = "/opt/Kelvo3D/part.powerloss";
    loss.taskHash = "9f86d081";
    // These are the 17 eight-byte values in wire order. Integers and doubles are mixed because the
    // group is formed by size and not by type, so the reader must know from the position whether
    // the bits are a double.
    auto lossValues = [](FrameBuilder &f) {
        f.i64(3600).i64(7200).f64(12.5).f64(40.25).f64(210.0).f64(0.5).f64(60.0).i64(123456789);
        f.f64(1500.5).f64(20.25).i64(9000).i64(30).i64(2).i64(123456000).i64(1700000000).f64(4.5).f64(0.75);
    };
    {
        FrameBuilder f(11);
        f.i32(1000).i32(50000).i32(4).i32(1);
        lossValues(f);
        f.str("/home/root/part.gcode").str("/opt/Kelvo3D/part.powerloss").str("9f86d081");
        QTest::newRow("PowerLossInfo") << encode(loss) << f.build();
    }
    {
        TempTaskListInfo m;
        m.addNewTempTask(loss);
        // The list has no page counts in front: the entry's four 4-byte values start the group at
        // once. An entry carries two strings, the file name and the source file name, and its
        // taskHash is not sent.
        FrameBuilder f(19);
        f.i32(1000).i32(50000).i32(4).i32(1);
        lossValues(f);
        f.str("/home/root/part.gcode").str("/opt/Kelvo3D/part.powerloss");
        QTest::newRow("TempTaskListInfo") << encode(m) << f.build();
    }
    {
        QueryCommand m;
        m.command = "home.getinfo";
        m.descriptor = 42;
        QTest::newRow("QueryCommand") << encode(m) << FrameBuilder(1).header(true, false, 42).str("home.getinfo").build();
    }
    {
        SendGCodeCommand m;
        // The empty command in the middle goes out as an array of length 0 and is not skipped. The
        // number of commands and their positions are thus the same on the receiving side.
        m.setCommands({"G28", "", "M104 S200"});
        QTest::newRow("SendGCodeCommand") << encode(m) << FrameBuilder(3).str("G28").str("").str("M104 S200").build();
    }
    {
        FileListQueryCommand m;
        m.isUSBDrive = 1;
        m.fileListIndex = 20;
        m.fileNum = -1;
        m.dirName = "/media/sda1/models";
        QTest::newRow("FileListQueryCommand")
            << encode(m) << FrameBuilder(4).i32(1).i32(20).i32(-1).str("/media/sda1/models").build();
    }
    {
        LocalFileListInfo m;
        // The entries are written column by column and not entry by entry. Of the 4-byte values
        // the print times of all entries come first, then the first filament values, then the
        // second ones, so 3600.5, 12.25 and 0.5 of the second entry land at places 1, 3 and 5. The
        // names of all entries likewise come before all the times.
        m.dirTestList = {true, false};
        m.fileSizeList = {4096, 123456789012};
        m.fileNameList = {"/home/root/a", unicodeName};
        m.fileLastModifiedTimeList = {"t1", "t2"};
        m.addStatInfo(0.0f, 0.0f, 0.0f);
        m.addStatInfo(3600.5f, 12.25f, 0.5f);
        QTest::newRow("LocalFileListInfo")
            << encode(m)
            << FrameBuilder(5).u8(1).u8(0).f32(0).f32(3600.5f).f32(0).f32(12.25f).f32(0).f32(0.5f)
                   .i64(4096).i64(123456789012).str("/home/root/a").str(unicodeName).str("t1").str("t2").build();
    }
    {
        FileDataQueryCommand m;
        m.bufId = 7;
        m.taskID = 99;
        m.fileOffset = 8192;
        m.fileName = "/home/root/x.data";
        QTest::newRow("FileDataQueryCommand")
            << encode(m) << FrameBuilder(6).i32(7).i64(99).i64(8192).str("/home/root/x.data").build();
    }
    {
        LocalFileData m;
        m.bufId = 8;
        m.bufLength = 5;
        m.taskID = 99;
        m.fileSize = 10000;
        // The length 5 is given explicitly because a QByteArray made from a plain C string would
        // stop at the first zero byte and be empty here. File contents go out as raw bytes,
        // without the UTF-16 conversion used for texts, so zero bytes and 0xff must pass
        // unchanged.
        m.buffer = QByteArray("\x00\x01\xff\x00z", 5);
        QTest::newRow("LocalFileData") << encode(m)
                                       << FrameBuilder(7).i32(8).i32(5).i64(99).i64(10000)
                                              .raw(QByteArray("\x00\x01\xff\x00z", 5)).build();
    }
    {
        PrintOperationQueryCommand m;
        // This operation has the value 7, the highest one the reader accepts: enumRangeChecks
        // expects 8 to fall back to 0.
        m.operate = PrintOperationQueryCommand::QUERY_PRINTRECOVER_WITHPOWERNAME;
        m.fileName = "/opt/Kelvo3D/a.powerloss";
        QTest::newRow("PrintOperationQueryCommand")
            << encode(m) << FrameBuilder(8).u8(7).str("/opt/Kelvo3D/a.powerloss").build();
    }
    {
        PrintOperationResponse m;
        m.operateRet = PrintOperationResponse::OPERATE_IS_PAUSE;
        m.descriptor = 17;
        QTest::newRow("PrintOperationResponse") << encode(m) << FrameBuilder(9).header(true, false, 17).u8(10).build();
    }
    {
        ConnectionResponse m;
        m.connRet = CONNECTIO_EXCEEDMAXNUM;
        QTest::newRow("ConnectionResponse") << encode(m) << FrameBuilder(16).i32(2).build();
    }
    {
        FileDeleteQueryCommand m;
        // The directory is the first array and the file names follow it. The reader has just this
        // order to tell them apart, so the directory is sent even when it is empty.
        m.currentDir = "/home/root";
        m.AddFile("a.gcode");
        m.AddFile("b");
        QTest::newRow("FileDeleteQueryCommand")
            << encode(m) << FrameBuilder(20).str("/home/root").str("a.gcode").str("b").build();
    }
    {
        FileDeleteQueryResult m;
        m.AddState(true);
        m.AddState(false);
        m.AddState(true);
        QTest::newRow("FileDeleteQueryResult") << encode(m) << FrameBuilder(21).u8(1).u8(0).u8(1).build();
    }
    {
        DirectoryAddQueryCommand m;
        m.isUSBDrive = 1;
        m.currentDir = "/media/sda1";
        m.newDirName = "new folder";
        QTest::newRow("DirectoryAddQueryCommand")
            << encode(m) << FrameBuilder(22).i32(1).str("/media/sda1").str("new folder").build();
    }
    {
        DirectoryAddQueryResult m;
        m.addResult = ADD_DIR_EXIST;
        QTest::newRow("DirectoryAddQueryResult") << encode(m) << FrameBuilder(23).i32(1).build();
    }
    {
        FileSystemRefresh m;
        m.currentDir = "/home/root/models";
        QTest::newRow("FileSystemRefresh") << encode(m) << FrameBuilder(24).str("/home/root/models").build();
    }
    {
        FileRenameQueryCommand m;
        m.sourceFullName = "/home/root/a.gcode";
        m.newFileName = "b.gcode";
        QTest::newRow("FileRenameQueryCommand")
            << encode(m) << FrameBuilder(25).str("/home/root/a.gcode").str("b.gcode").build();
    }
    {
        FileRenameQueryResult m;
        m.renameResult = RENAME_FILE_OK;
        QTest::newRow("FileRenameQueryResult") << encode(m) << FrameBuilder(26).i32(0).build();
    }
    {
        FileCopyMoveQueryCommand m;
        m.isFileListCopyMode = true;
        m.targetDir = "/media/sda1";
        m.AddFile("/home/root/a.gcode");
        m.AddFile("/home/root/dir");
        QTest::newRow("FileCopyMoveQueryCommand")
            << encode(m)
            << FrameBuilder(27).u8(1).str("/media/sda1").str("/home/root/a.gcode").str("/home/root/dir").build();
    }
    {
        FileCopyMoveQueryResult m;
        m.copymoveResult = true;
        m.isFileListCopyMode = false;
        QTest::newRow("FileCopyMoveQueryResult") << encode(m) << FrameBuilder(28).u8(1).u8(0).build();
    }
    {
        UploadQueueQueryCommand m;
        m.queueIndex = -1;
        m.querySize = 10;
        QTest::newRow("UploadQueueQueryCommand") << encode(m) << FrameBuilder(30).i32(-1).i32(10).build();
    }
    UploadQueueItemInfo upload;
    upload.uploadState = 1;
    upload.lastBufId = 77;
    upload.printTime = 3600.5f;
    upload.filamentUsed1InG = 12.5f;
    upload.filamentUsed2InG = 0.25f;
    upload.fileSize = 1000000;
    upload.dataSize = 2000;
    upload.sendBytes = 500000;
    upload.threadID = 140000000000;
    upload.taskID = 5;
    upload.speed = 1234.5;
    upload.fileName = "part.gcode";
    upload.fullPath = "/home/root/part.gcode";
    upload.dataName = "part.data";
    upload.fileLastModifiedTime = "2024-01-02 03:04:05:006+3600";
    // An upload item is split over three helpers because a page does not keep an item's bytes
    // together. It writes the 4-byte values of all items, then the 8-byte values of all items,
    // then all strings, so the page row has to call the helpers group by group. An item has 5, 6
    // and 4 of them.
    auto uploadValues = [](FrameBuilder &f, qint32 state) {
        f.i32(state).i32(77).f32(3600.5f).f32(12.5f).f32(0.25f);
    };
    auto upload8 = [](FrameBuilder &f, qint64 taskID) {
        f.i64(1000000).i64(2000).i64(500000).i64(140000000000).i64(taskID).f64(1234.5);
    };
    auto uploadStrings = [](FrameBuilder &f) {
        f.str("part.gcode").str("/home/root/part.gcode").str("part.data").str("2024-01-02 03:04:05:006+3600");
    };
    {
        FrameBuilder f(31);
        uploadValues(f, 1);
        upload8(f, 5);
        uploadStrings(f);
        QTest::newRow("UploadQueueItemInfo") << encode(upload) << f.build();
    }
    {
        UploadQueueQueryInfo m;
        m.queueIndex = 4;
        m.totalSize = 9;
        // addNewUploadQueueItem also raises itemSize, which is not set here and is expected as 2.
        // The second item differs in uploadState, a 4-byte value, and in taskID, an 8-byte one, so
        // swapped items would show in either group.
        m.addNewUploadQueueItem(upload);
        UploadQueueItemInfo second = upload;
        second.uploadState = 2;
        second.taskID = 6;
        m.addNewUploadQueueItem(second);
        FrameBuilder f(32);
        // The page counts 0, 3, 0, 0 come first, then the three fixed fields queueIndex 4,
        // itemSize 2 and totalSize 9. The items' values begin at place 7 of the group.
        f.i32(0).i32(3).i32(0).i32(0).i32(4).i32(2).i32(9);
        uploadValues(f, 1);
        uploadValues(f, 2);
        upload8(f, 5);
        upload8(f, 6);
        uploadStrings(f);
        uploadStrings(f);
        QTest::newRow("UploadQueueQueryInfo") << encode(m) << f.build();
    }
    {
        SummaryTaskListQueryCommand m;
        m.listIndex = 10;
        m.querySize = 5;
        m.keyword = "cube";
        m.changedTaskHash = "abc";
        m.changedTag = "mine";
        QTest::newRow("SummaryTaskListQueryCommand")
            << encode(m) << FrameBuilder(33).i32(10).i32(5).str("cube").str("abc").str("mine").build();
    }
    SummaryTaskListItemInfo task;
    task.state = 2;
    task.filamentUsed1InMM = 100.5f;
    task.filamentUsed2InMM = 3.25f;
    task.estimatedFilament1 = 110.0f;
    task.estimatedFilament2 = 4.0f;
    task.printLineNo = 999;
    task.printTotalLine = 1000;
    task.filamentUsed1InMG = 0.3f;
    task.filamentUsed2InMG = 0.01f;
    task.timeStamp = 1700000000;
    task.printTime = 3600;
    task.totalTime = 3700;
    task.estimatedTime = 3500;
    task.gcodeInitialFileSize = 1048576;
    task.printInitialTimeStamp = 1699990000;
    task.fileName = "cube.gcode";
    task.userTag = "mine";
    task.dataHash = "d1";
    task.taskHash = "t1";
    // A summary item has nine 4-byte values, six 8-byte values and four strings. The helpers serve
    // both the row for the single item and the page row, where the fixed 8-byte fields come in
    // between.
    auto taskFields = [](FrameBuilder &f) {
        f.i32(2).f32(100.5f).f32(3.25f).f32(110.0f).f32(4.0f).i32(999).i32(1000).f32(0.3f).f32(0.01f);
    };
    auto task8 = [](FrameBuilder &f) {
        f.i64(1700000000).i64(3600).i64(3700).i64(3500).i64(1048576).i64(1699990000);
    };
    {
        FrameBuilder f(34);
        taskFields(f);
        task8(f);
        f.str("cube.gcode").str("mine").str("d1").str("t1");
        QTest::newRow("SummaryTaskListItemInfo") << encode(task) << f.build();
    }
    {
        SummaryTaskListQueryInfo m;
        m.listIndex = 1;
        m.filteredCount = 7;
        m.allCount = 9;
        m.lockFailed = 1;
        m.requestListIndex = 1;
        m.requestQuerySize = 5;
        m.summaryTaskAllFilamentUsed = 10.5f;
        m.summaryTaskFilterFilamentUsed = 2.5f;
        m.summaryTaskAllFilamentUsed1 = 8.0f;
        m.summaryTaskAllFilamentUsed2 = 2.25f;
        m.summaryTaskFilterFilamentUsed1 = 2.0f;
        m.summaryTaskFilterFilamentUsed2 = 0.5f;
        m.summaryTaskAllPrintTime = 100000;
        m.summaryTaskFilterPrintTime = 5000;
        m.requestKeyword = "cube";
        m.addNewSummaryTaskItem(task);
        FrameBuilder f(35);
        // After the page counts 0, 13, 2, 1 come listIndex, itemSize, filteredCount, allCount,
        // lockFailed, requestListIndex and requestQuerySize, and then six floats, which makes the
        // 13 fixed fields. In the 8-byte group the two print times stand before the item's six
        // values, and among the strings the keyword stands before the item's four.
        f.i32(0).i32(13).i32(2).i32(1).i32(1).i32(1).i32(7).i32(9).i32(1).i32(1).i32(5);
        f.f32(10.5f).f32(2.5f).f32(8.0f).f32(2.25f).f32(2.0f).f32(0.5f);
        taskFields(f);
        f.i64(100000).i64(5000);
        task8(f);
        f.str("cube").str("cube.gcode").str("mine").str("d1").str("t1");
        QTest::newRow("SummaryTaskListQueryInfo") << encode(m) << f.build();
    }
    {
        CameraInfo m;
        m.currentCameraState = CAMERA_STATE_CONNECTED;
        m.currentCameraServerPort = 8080;
        m.currentCameraName = "cam";
        m.currentCameraUserName = "user";
        m.currentCameraPassword = "secret";
        m.currentCameraAPI = "api/v1/camera/stream";
        m.currentCameraAuthAPI = "auth";
        m.currentCameraTakeShotAPI = "/api/v1/camera/takeshot";
        m.addNewCameraPath("/dev/video0");
        m.addNewCameraPath("/dev/video2");
        // CAMERA_STATE_CONNECTED goes out as 4, and the 2 behind it is itemSize as counted by the
        // two addNewCameraPath calls. The six fixed texts come before the paths, and the page
        // count 6 tells the reader where the paths begin.
        QTest::newRow("CameraInfo") << encode(m)
                                    << FrameBuilder(36).i32(0).i32(3).i32(0).i32(6).i32(4).i32(2).i32(8080)
                                           .str("cam").str("user").str("secret").str("api/v1/camera/stream")
                                           .str("auth").str("/api/v1/camera/takeshot").str("/dev/video0")
                                           .str("/dev/video2").build();
    }
}

// The written frame matches the one built field by field, and a fresh
// object read from it writes it again byte for byte (so every field came
// back).
void TestProtocol::wireOrder()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);

    QCOMPARE(written.toHex(), expected.toHex());
    // The type is taken from the expected frame, which saves a column in the table and makes a
    // frame with a wrong type fail in the next step.
    const int typeID = BaseProtocol::ParseTypeID(expected, 0, expected.size());
    auto back = decode(typeID, expected);
    QVERIFY(back);
    QCOMPARE(encode(*back).toHex(), expected.toHex());
}

// ---- Codec ----

void TestProtocol::stringCodec_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The column tells whether the text can be written back to the same bytes. The writer puts out
    // two bytes per UTF-16 code unit, so input of odd length has no exact way back.
    QTest::addColumn<bool>("symmetric");

    QTest::newRow("empty") << QByteArray() << QString() << true;
    // The explicit size is needed because the bytes contain zeros. Text is stored as UTF-16 with
    // the low byte first, so 'A' is 41 00.
    QTest::newRow("ascii") << QByteArray("A\0b\0", 4) << QString("Ab") << true;
    QTest::newRow("non-latin") << QByteArray::fromHex("fc002d4e") << QString::fromUtf8("\xc3\xbc\xe4\xb8\xad") << true;
    // A character outside the 16-bit range is two code units, here D83D and DE00, each with its
    // low byte first. The codec passes them on as they are and does not have to join them.
    QTest::newRow("surrogate pair") << QByteArray::fromHex("3dd800de") << QString::fromUtf8("\xf0\x9f\x98\x80") << true;
    // The first two bytes give 'A', and the lone third byte becomes a code unit with a high byte
    // of 0. It is thus kept as 'B' and neither dropped nor read together with a byte past the end.
    QTest::newRow("odd length") << QByteArray("A\0B", 3) << QString("A") + QChar(0x42) << false;
    // The byte must be widened as unsigned: read as a signed char, 0xe9 would be negative and turn
    // into U+FFE9 where U+00E9 is expected.
    QTest::newRow("one byte") << QByteArray("\xe9", 1) << QString(QChar(0xe9)) << false;
}

void TestProtocol::stringCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, symmetric);

    QCOMPARE(BaseProtocol::FillQString(bytes), text);
    if (symmetric) {
        // The array starts with other content to show that FillArray replaces what is there and
        // does not append to it. That matters in the empty row, where the result has to be empty.
        QByteArray out("stale");
        BaseProtocol::FillArray(out, text);
        QCOMPARE(out.toHex(), bytes.toHex());
    }
}

// A list of 65536 entries goes out with count 0 and none of its entries.
void TestProtocol::listCountsAreSixteenBit()
{
    BaseProtocol base(99);
    QByteArray out;
    // 65536 does not fit into a 16-bit count and wraps to 0. The payload must then be left out as
    // well, for both the 1-byte list and the array list, since a reader that sees count 0 would
    // take leftover bytes for the next group. The result equals a frame with nothing in it, 28
    // bytes long.
    base.base_getBuffer(std::vector<uint8>(65536, 7), {}, {}, {}, std::vector<QByteArray>(65536), out);
    QCOMPARE(out.toHex(), FrameBuilder(99).build().toHex());

    // 65535 is the largest list that still travels. The same output array is used again, so the
    // size check also shows that the earlier frame was replaced. Its count is ff ff at offsets 18
    // and 19.
    base.base_getBuffer(std::vector<uint8>(65535, 7), {}, {}, {}, {}, out);
    QCOMPARE(out.size(), 28 + 65535);
    QCOMPARE(quint8(out[18]), quint8(0xff));
    QCOMPARE(quint8(out[19]), quint8(0xff));
}

void TestProtocol::malformedFrames_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("len");
    QTest::addColumn<bool>("ok");
    // This tells how far a read got. It is false when the size field did not fit the given length,
    // and true when the size was accepted, even if a later group then made the read fail.
    QTest::addColumn<bool>("headerTaken");
    QTest::addColumn<QString>("command");

    // Every frame carries header values that differ from the target's.
    auto frame = [] { return FrameBuilder(77).header(false, true, 5); };
    const QByteArray good = frame().str("new").build();
    // The text "new" takes 6 bytes and its length 4, so n is 28 + 10 = 38 and the size field holds
    // 34. The rows below vary the length, the size field or one count around these numbers.
    const int n = good.size();

    QTest::newRow("whole frame") << good << 0 << n << true << true << "new";
    QTest::newRow("len 0") << good << 0 << 0 << false << false << "keep";
    // A negative length stands for everything from start to the end of the buffer. The size field
    // must still match that exactly: with one more byte in the next row, 34 + 4 is no longer the
    // 39 bytes available and the frame is refused.
    QTest::newRow("len -1, frame ends the buffer") << good << 0 << -1 << true << true << "new";
    QTest::newRow("len -1, a byte after the frame") << good + 'x' << 0 << -1 << false << false << "keep";
    QTest::newRow("len one byte too long") << good + 'x' << 0 << n + 1 << false << false << "keep";
    QTest::newRow("len one byte short") << good << 0 << n - 1 << false << false << "keep";
    // A length past the end is cut to what the buffer has, so 138 becomes 38 and the frame fits. A
    // negative start in the next row likewise counts as 0.
    QTest::newRow("len beyond the buffer") << good << 0 << n + 100 << true << true << "new";
    QTest::newRow("negative start") << good << -5 << n << true << true << "new";
    QTest::newRow("start inside") << "xy" + good << 2 << n << true << true << "new";
    QTest::newRow("start at the end") << good << n << n << false << false << "keep";
    QTest::newRow("empty buffer") << QByteArray() << 0 << -1 << false << false << "keep";
    QTest::newRow("three bytes") << good.left(3) << 0 << 3 << false << false << "keep";

    // The buffer is shortened along with the size field, so 22 + 4 = 26 agrees with the length and
    // the row tests the lower bound alone. At 27 bytes, in the next case, the array count at
    // offset 26 still lacks its second byte, and loadBuffer refuses that as well.
    QByteArray size22 = good.left(26);
    patch<qint32>(size22, 0, 22);
    QTest::newRow("bufferSize 22") << size22 << 0 << 26 << false << false << "keep";
    QByteArray size23 = good.left(27);
    patch<qint32>(size23, 0, 23);
    QTest::newRow("bufferSize 23") << size23 << 0 << 27 << false << false << "keep";
    QByteArray negative = good;
    patch<qint32>(negative, 0, -1);
    QTest::newRow("bufferSize -1") << negative << 0 << -1 << false << false << "keep";
    // Adding the four bytes of the size field to INT_MAX would overflow a 32-bit int. The
    // comparison has to refuse the frame both with an open length and with a length of INT_MAX,
    // which is first cut to the buffer.
    QByteArray huge = good;
    patch<qint32>(huge, 0, INT_MAX);
    QTest::newRow("bufferSize 2^31-1") << huge << 0 << -1 << false << false << "keep";
    QTest::newRow("bufferSize 2^31-1, len to match") << huge << 0 << INT_MAX << false << false << "keep";

    // Offset 22 holds the count of 4-byte values. The size field is still right, so the header is
    // taken over before the group turns out to be longer than the 10 payload bytes.
    QByteArray values = good;
    patch<quint16>(values, 22, 100); // 400 bytes of 4-byte values
    QTest::newRow("fixed values longer than the frame") << values << 0 << n << false << true << "keep";
    QByteArray values8 = good;
    patch<quint16>(values8, 24, 65535);
    QTest::newRow("8-byte count 65535") << values8 << 0 << n << false << true << "keep";

    // The last 8 bytes are the second array's length and its 4 bytes of text, so the patch hits
    // the length. The first array reads well, yet the row expects command to stay "keep": a
    // message takes its values from the arrays once the whole frame has been read.
    QByteArray second = frame().str("new").str("ab").build();
    patch<qint32>(second, second.size() - 8, 5); // second array claims 5 of 4 bytes
    QTest::newRow("second array longer than what is left") << second << 0 << second.size() << false << true << "keep";
    QByteArray negativeArray = good;
    patch<qint32>(negativeArray, 28, -2);
    QTest::newRow("array length -2") << negativeArray << 0 << n << false << true << "keep";
    QByteArray manyArrays = good;
    patch<quint16>(manyArrays, 26, 65535);
    QTest::newRow("65535 arrays in a short frame") << manyArrays << 0 << n << false << true << "keep";
    // With two arrays announced, 3 bytes remain after the first one while a length field needs 4.
    // The reader has to check for this before it reads the length, or it would go past the end of
    // the frame.
    QByteArray noRoom = frame().str("new").trailing("abc").build();
    patch<quint16>(noRoom, 26, 2); // a second array announced, 3 bytes left
    QTest::newRow("no room for the next length") << noRoom << 0 << noRoom.size() << false << true << "keep";

    // Extra bytes are accepted as long as the size field covers them, in contrast to bytes behind
    // the frame. The command stays "keep" here because no array is announced, and a missing string
    // leaves its field as it was.
    const QByteArray trailingNoArrays = frame().trailing("trailing").build();
    QTest::newRow("no arrays, trailing bytes") << trailingNoArrays << 0 << trailingNoArrays.size() << true << true
                                               << "keep";
    const QByteArray trailingAfter = frame().str("new").trailing("zz").build();
    QTest::newRow("trailing bytes after the arrays") << trailingAfter << 0 << trailingAfter.size() << true << true
                                                     << "new";
}

// A failed read changes none of the message's own fields; the header
// fields are taken over once the size field checked out.
void TestProtocol::malformedFrames()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, start);
    QFETCH(int, len);
    QFETCH(bool, ok);
    QFETCH(bool, headerTaken);
    QFETCH(QString, command);

    QueryCommand message;
    message.command = "keep";
    QCOMPARE(message.loadBuffer(buffer, start, len), ok);
    QCOMPARE(message.command, command);
    // The type from the frame, 77, replaces the message's own type 1 without an objection.
    // loadBuffer therefore does not check that frame and class belong together; the caller has to
    // pick the class by ParseTypeID beforehand.
    QCOMPARE(message.typeID, headerTaken ? 77 : 1);
    QCOMPARE(message.valid, !headerTaken);
    QCOMPARE(message.isServerConnected, headerTaken);
    QCOMPARE(message.descriptor, headerTaken ? qint64(5) : qint64(-1));
}

void TestProtocol::failedReadKeepsArraysRead()
{
    // This calls the layer below the message classes, which fills the caller's lists while it goes
    // through the frame. After a failure they hold whatever had been read, so a caller must look
    // at the return value before using them.
    BaseProtocol base;
    std::vector<uint8> d1;
    std::vector<uint16> d2;
    std::vector<uint32> d4;
    std::vector<uint64> d8;
    std::vector<QByteArray> arrays;

    QByteArray frame = FrameBuilder(1).raw("first").raw("ab").build();
    // The last 6 bytes are the length and the two bytes of "ab", so the second length now claims 3
    // bytes where 2 are left. The list has an entry for this array already, which stays empty.
    patch<qint32>(frame, frame.size() - 6, 3);
    QVERIFY(!base.base_loadBuffer(d1, d2, d4, d8, arrays, frame, 0, frame.size()));
    QCOMPARE(arrays.size(), size_t(2));
    QCOMPARE(arrays[0], QByteArray("first"));
    QVERIFY(arrays[1].isEmpty());

    // Counts no bytes can back make no list entries.
    arrays.clear();
    // 65535 arrays would need at least 65535 * 4 = 262140 bytes for their lengths, and 5 bytes
    // follow the header. The count is refused before the list is sized, so a short frame cannot
    // cause a large allocation. In the case above two lengths did fit, which is why entries
    // existed there.
    QByteArray many = FrameBuilder(1).raw("x").build();
    patch<quint16>(many, 26, 65535);
    QVERIFY(!base.base_loadBuffer(d1, d2, d4, d8, arrays, many, 0, many.size()));
    QVERIFY(arrays.empty());

    // A 2-byte group is read like the others even though no class uses it.
    QByteArray words = FrameBuilder(1).u16(0x1234).u16(0xfffe).build();
    QVERIFY(base.base_loadBuffer(d1, d2, d4, d8, arrays, words, 0, words.size()));
    QCOMPARE(d2, (std::vector<uint16>{0x1234, 0xfffe}));
}

void TestProtocol::parseTypeID_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("typeID");

    const QByteArray good = FrameBuilder(36).str("x").build();
    QByteArray size23 = good.left(27);
    patch<qint32>(size23, 0, 23);
    QByteArray size22 = good.left(26);
    patch<qint32>(size22, 0, 22);

    QTest::newRow("whole frame") << good << good.size() << 36;
    QTest::newRow("len beyond the buffer") << good << good.size() + 10 << 36;
    // ParseTypeID needs less than loadBuffer: a size field of 23 is enough here, although
    // malformedFrames expects loadBuffer to refuse the same 27 bytes. A valid type thus does not
    // promise that the message can be read.
    QTest::newRow("bufferSize 23") << size23 << 27 << 36;
    QTest::newRow("bufferSize 22") << size22 << 26 << int(MessageType::Invalid);
    // The length says 28 but the buffer is empty, so the answer must come from the buffer's real
    // size.
    QTest::newRow("empty") << QByteArray() << 28 << int(MessageType::Invalid);
    QTest::newRow("len under 4") << good << 3 << int(MessageType::Invalid);
    // The size field has to match the length exactly, as in loadBuffer. One byte less or two bytes
    // more give Invalid, and a caller with several frames in one buffer has to cut them apart
    // first.
    QTest::newRow("len short of the frame") << good << good.size() - 1 << int(MessageType::Invalid);
    QTest::newRow("frame longer than len") << good + "zz" << good.size() + 2 << int(MessageType::Invalid);
}

void TestProtocol::parseTypeID()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, len);
    QFETCH(int, typeID);

    QCOMPARE(BaseProtocol::ParseTypeID(buffer, 0, len), typeID);
    // Invalid must not count as a known type, otherwise a failed parse could not be told from a
    // real message.
    QVERIFY(!MessageType::isKnown(MessageType::Invalid));
}

// ---- Reading rules of the classes ----

void TestProtocol::partialGroupsKeepTheRest()
{
    HomeInfo home;
    home.isCameraConnected = true; // flag 21, beyond what arrives
    home.bedTemp = 33.0f;
    home.gcodeName = "kept";
    FrameBuilder f(2);
    // Ten of the 22 flags arrive, with 2 at even places and 0 at odd ones. isWaitForTargetTemp at
    // place 9 is therefore false, and the flags from place 10 on are not touched.
    for (int i = 0; i < 10; ++i)
        f.u8(i % 2 ? 0 : 2); // any non-zero byte is true
    f.f32(1.5f);
    QVERIFY(home.loadBuffer(f.build(), 0, -1));
    QCOMPARE(home.isInitialized, true);
    QCOMPARE(home.isPreloading, false);
    QCOMPARE(home.isWaitForTargetTemp, false);
    QCOMPARE(home.showCalibrationPanel, true);
    QCOMPARE(home.isCameraConnected, true);
    QCOMPARE(home.extruderTemp1, 1.5f);
    QCOMPARE(home.bedTemp, 33.0f);
    QCOMPARE(home.gcodeName, QString("kept"));

    SettingInfo setting;
    setting.printerVersion = "kept";
    setting.firmwareVerStr = "kept too";
    // Three of the 14 strings arrive and fill the first three fields. A sender that knows fewer
    // fields can thus still be read, as long as new fields are added at the end of their group.
    QVERIFY(setting.loadBuffer(FrameBuilder(10).str("name").str("type").str("serial").build(), 0, -1));
    QCOMPARE(setting.printerName, QString("name"));
    QCOMPARE(setting.printerType, QString("type"));
    QCOMPARE(setting.printerSerialNo, QString("serial"));
    QCOMPARE(setting.printerVersion, QString("kept"));
    QCOMPARE(setting.firmwareVerStr, QString("kept too"));

    // Surplus values are ignored.
    PowerLossInfo loss;
    FrameBuilder more(11);
    for (int i = 0; i < 6; ++i)
        more.i32(i + 1);
    // The message has four 4-byte values and three strings, so 5, 6 and "d" have no field.
    // lossType is the fourth value and gets 4; surplus values do not shift the fields before them.
    QVERIFY(loss.loadBuffer(more.str("a").str("b").str("c").str("d").build(), 0, -1));
    QCOMPARE(loss.lossType, 4);
    QCOMPARE(loss.taskHash, QString("c"));
}

void TestProtocol::enumRangeChecks_data()
{
    QTest::addColumn<int>("typeID");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Two ways of treating a value out of range appear in this table. The two one-byte
    // enumerations fall back to a fixed value, OPERATE_FAILED for a response and 0 for an
    // operation, while the 4-byte ones keep what the object had. The start value in the before
    // column differs from the fallback so that the two can be told apart.
    const int failed = PrintOperationResponse::OPERATE_FAILED;
    QTest::newRow("response 200 fails") << 9 << FrameBuilder(9).u8(200).build() << 0 << failed;
    QTest::newRow("response 12") << 9 << FrameBuilder(9).u8(12).build() << 0 << failed;
    QTest::newRow("response 11") << 9 << FrameBuilder(9).u8(11).build() << 0 << 11;
    // A missing value is not the same as a bad one: without a byte the response keeps its 3 and
    // does not become a failure.
    QTest::newRow("response without a byte") << 9 << FrameBuilder(9).build() << 3 << 3;
    QTest::newRow("operate 8 is none") << 8 << FrameBuilder(8).u8(8).build() << 4 << 0;
    QTest::newRow("operate 255 is none") << 8 << FrameBuilder(8).u8(255).build() << 4 << 0;
    QTest::newRow("operate 7") << 8 << FrameBuilder(8).u8(7).build() << 0 << 7;
    QTest::newRow("operate without a byte") << 8 << FrameBuilder(8).str("f").build() << 4 << 4;
    QTest::newRow("rename 7 kept") << 26 << FrameBuilder(26).i32(7).build() << 1 << 1;
    QTest::newRow("rename -1 kept") << 26 << FrameBuilder(26).i32(-1).build() << 1 << 1;
    QTest::newRow("rename 0") << 26 << FrameBuilder(26).i32(0).build() << 2 << 0;
    QTest::newRow("add dir 3 kept") << 23 << FrameBuilder(23).i32(3).build() << 0 << 0;
    QTest::newRow("add dir 2") << 23 << FrameBuilder(23).i32(2).build() << 0 << 2;
    QTest::newRow("connection without values") << 16 << FrameBuilder(16).build() << 1 << 1;
    QTest::newRow("connection 3 kept") << 16 << FrameBuilder(16).i32(3).build() << 1 << 1;
    QTest::newRow("connection 2") << 16 << FrameBuilder(16).i32(2).build() << 0 << 2;
}

void TestProtocol::enumRangeChecks()
{
    QFETCH(int, typeID);
    QFETCH(QByteArray, frame);
    QFETCH(int, before);
    QFETCH(int, after);

    auto message = makeMessage(typeID);
    // The reader function holds a plain pointer into message, so it must not outlive it. It is set
    // in the switch because the enumeration member has another name and type in each class, while
    // the check at the end is the same for all.
    std::function<int()> get;
    switch (typeID) {
    case 8: {
        auto *m = static_cast<PrintOperationQueryCommand *>(message.get());
        m->operate = PrintOperationQueryCommand::OperationMode(before);
        get = [m] { return int(m->operate); };
        break;
    }
    case 9: {
        auto *m = static_cast<PrintOperationResponse *>(message.get());
        m->operateRet = PrintOperationResponse::OperationResult(before);
        get = [m] { return int(m->operateRet); };
        break;
    }
    case 16: {
        auto *m = static_cast<ConnectionResponse *>(message.get());
        m->connRet = CONNECTION_RESULT(before);
        get = [m] { return int(m->connRet); };
        break;
    }
    case 23: {
        auto *m = static_cast<DirectoryAddQueryResult *>(message.get());
        m->addResult = DirectoryAddState(before);
        get = [m] { return int(m->addResult); };
        break;
    }
    case 26: {
        auto *m = static_cast<FileRenameQueryResult *>(message.get());
        m->renameResult = FileRenameState(before);
        get = [m] { return int(m->renameResult); };
        break;
    }
    default:
        QFAIL("no enumeration");
    }
    QVERIFY(message->loadBuffer(frame, 0, frame.size()));
    QCOMPARE(get(), after);
}

void TestProtocol::sendGCodeCommandReplacesList()
{
    SendGCodeCommand empty;
    const QByteArray frame = encode(empty);
    QCOMPARE(frame.toHex(), FrameBuilder(3).build().toHex());

    // The list is replaced even when the frame has no arrays. This differs from single text
    // fields, which keep their value when their array is missing, and it prevents old commands
    // from being sent a second time.
    SendGCodeCommand m;
    m.setCommands({"G28", "G1 X10"});
    QVERIFY(m.loadBuffer(frame, 0, -1));
    QVERIFY(m.commands.empty());
}

void TestProtocol::fileListSelection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");

    // The number of entries is the smaller of len and what is left behind index: 12 - 5 = 7,
    // although 10 are asked for. A length of -1 asks for all that is left.
    QTest::newRow("5, 10 of 12") << 5 << 10 << 5 << 7;
    QTest::newRow("5, all") << 5 << -1 << 5 << 7;
    QTest::newRow("0, 3") << 0 << 3 << 0 << 3;
    QTest::newRow("12, none") << 12 << 10 << 0 << 0;
    QTest::newRow("past the end") << 40 << -1 << 0 << 0;
    QTest::newRow("len 0") << 2 << 0 << 0 << 0;
    // Adding 5 and INT_MAX would overflow an int, so the end has to be found by comparing len with
    // the 7 entries left.
    QTest::newRow("len beyond int range") << 5 << INT_MAX << 5 << 7;
    // The index is raised to 0 before len is applied. Two entries are expected, so the length is
    // not shortened by the part of the range below 0.
    QTest::newRow("negative index counts as 0") << -3 << 2 << 0 << 2;
}

void TestProtocol::fileListSelection()
{
    QFETCH(int, index);
    QFETCH(int, len);
    QFETCH(int, first);
    QFETCH(int, count);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFileInfoList files;
    // Entry 3 is a directory and each file has as many bytes as its number, so the size alone
    // tells which entry was picked. The list is built in the order of the loop and not by a
    // directory listing, which keeps the positions independent of sorting.
    for (int i = 0; i < 12; ++i) {
        const QString path = dir.filePath(QString("f%1.gcode").arg(i, 2, 10, QChar('0')));
        if (i == 3) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(i, 'x'));
        }
        files << QFileInfo(path);
    }

    LocalFileListInfo m;
    // One directory flag and one set of statistics are put in beforehand. setFileList has to drop
    // the flag, as seen in the count, and leave the statistics, as seen in the last check.
    m.dirTestList = {true};
    m.addStatInfo(1, 2, 3);
    m.setFileList(files, index, len);
    QCOMPARE(int(m.dirTestList.size()), count);
    QCOMPARE(int(m.fileSizeList.size()), count);
    QCOMPARE(int(m.fileLastModifiedTimeList.size()), count);
    QCOMPARE(int(m.fileNameList.size()), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(m.fileNameList[i], files[first + i].absoluteFilePath());
        QCOMPARE(bool(m.dirTestList[i]), first + i == 3);
        // The size of a directory depends on the file system, so it is not compared.
        if (first + i != 3)
            QCOMPARE(m.fileSizeList[i], qint64(first + i));
    }
    QCOMPARE(m.gcodePrintTimeList.size(), size_t(1)); // statistics untouched
}

// The offset from UTC follows a plus sign, a negative one with its minus.
void TestProtocol::fileListModificationTime()
{
    const QByteArray oldTz = qgetenv("TZ");
    const QDateTime utc(QDate(2024, 3, 5), QTime(7, 8, 9, 12), Qt::UTC);
    // In a TZ value of this form the sign is the reverse of the usual one: KWQ-2 lies two hours
    // east of UTC and gives +7200, and KWQ+5 lies five hours west and gives -18000. The same
    // moment 07:08:09.012 UTC thus becomes 09:08:09 and 02:08:09. tzset makes the C library take
    // up the changed variable.
    qputenv("TZ", "KWQ-2");
    tzset();
    QCOMPARE(LocalFileListInfo::modificationTimeText(utc.toLocalTime()), QString("2024-03-05 09:08:09:012+7200"));
    qputenv("TZ", "KWQ+5");
    tzset();
    QCOMPARE(LocalFileListInfo::modificationTimeText(utc.toLocalTime()), QString("2024-03-05 02:08:09:012+-18000"));
    // The time zone belongs to the whole process, so it is put back for the tests that follow. A
    // null array means that the variable was not set, and then it is removed and not set to an
    // empty text.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

void TestProtocol::fileListReading()
{
    LocalFileListInfo three;
    three.dirTestList = {false, true, false};
    three.fileSizeList = {1, 2, 3};
    three.fileNameList = {"a", "b", "c"};
    three.fileLastModifiedTimeList = {"ta", "tb", "tc"};
    three.addStatInfo(1.5f, 2.5f, 3.5f);
    three.addStatInfo(0, 0, 0);
    three.addStatInfo(4.5f, 5.5f, 6.5f);
    const QByteArray frame = encode(three);
    std::vector<uint8> d1;
    std::vector<uint16> d2;
    std::vector<uint32> d4;
    std::vector<uint64> d8;
    std::vector<QByteArray> arrays;
    // The frame is first read as bare groups to check its shape: 3 flags, 3 * 3 statistics, 3
    // sizes and 3 names plus 3 times. The directory in the middle has zeros as statistics, because
    // the columns need a value for each entry to stay aligned.
    BaseProtocol raw;
    QVERIFY(raw.base_loadBuffer(d1, d2, d4, d8, arrays, frame, 0, -1));
    QCOMPARE(d1.size(), size_t(3));
    QCOMPARE(d4.size(), size_t(9));
    QCOMPARE(d8.size(), size_t(3));
    QCOMPARE(arrays.size(), size_t(6));

    LocalFileListInfo back;
    QVERIFY(back.loadBuffer(frame, 0, -1));
    QCOMPARE(back.dirTestList, three.dirTestList);
    QCOMPARE(back.fileSizeList, three.fileSizeList);
    QCOMPARE(back.fileNameList, three.fileNameList);
    QCOMPARE(back.fileLastModifiedTimeList, three.fileLastModifiedTimeList);
    QCOMPARE(back.gcodePrintTimeList, three.gcodePrintTimeList);
    QCOMPARE(back.gcodePrintFilament1List, three.gcodePrintFilament1List);
    QCOMPARE(back.gcodePrintFilament2List, three.gcodePrintFilament2List);

    // An empty listing has all counts 0 and leaves the statistics alone.
    const QByteArray empty = encode(LocalFileListInfo());
    QCOMPARE(empty.toHex(), FrameBuilder(5).build().toHex());
    QVERIFY(back.loadBuffer(empty, 0, -1));
    QVERIFY(back.dirTestList.empty());
    QVERIFY(back.fileNameList.empty());
    QCOMPARE(back.gcodePrintTimeList, three.gcodePrintTimeList);

    // Two entries without enough 4-byte values: statistics sized, zero-filled.
    LocalFileListInfo partial;
    partial.addStatInfo(9, 9, 9);
    // Two entries need six statistics and two arrive, so the values 1 and 2 are not used at all.
    // The lists are just brought to the length 2: the 9 already there stays and the new place gets
    // 0.
    QVERIFY(partial.loadBuffer(FrameBuilder(5).u8(1).u8(0).f32(1).f32(2).build(), 0, -1));
    QCOMPARE(partial.gcodePrintTimeList, (std::vector<float>{9, 0}));
    QCOMPARE(partial.gcodePrintFilament2List, (std::vector<float>{9, 0}));

    // Three arrays: one name, two times.
    LocalFileListInfo odd;
    // Names and times are told apart by splitting the arrays in the middle, rounded down: 3 / 2 =
    // 1 name, and the rest are times. No count for the names is sent.
    QVERIFY(odd.loadBuffer(FrameBuilder(5).str("n").str("t1").str("t2").build(), 0, -1));
    QCOMPARE(odd.fileNameList, (std::vector<QString>{"n"}));
    QCOMPARE(odd.fileLastModifiedTimeList, (std::vector<QString>{"t1", "t2"}));
}

// Lists of different lengths are written without reading past the shorter
// ones: statistics are cut to the shortest list, a missing name or time goes
// out empty so the halfway split still pairs them.
void TestProtocol::fileListUnevenListsStayAligned()
{
    LocalFileListInfo m;
    m.dirTestList = {false, false, true};
    m.fileNameList = {"a"};
    m.fileLastModifiedTimeList = {"ta", "tb", "tc", "td"};
    m.gcodePrintTimeList = {1, 2, 3};
    m.gcodePrintFilament1List = {4};
    m.gcodePrintFilament2List = {5, 6};

    // Three flags lead to three names and three times: "a" is followed by two empty names, and
    // "td" is left out. The statistics have lengths 3, 1 and 2, so one value of each goes out.
    // Without the empty names the reader would split four arrays into two and two and take a time
    // for a name.
    const QByteArray expected =
        FrameBuilder(5).u8(0).u8(0).u8(1).f32(1).f32(4).f32(5).str("a").str("").str("").str("ta").str("tb").str("tc").build();
    QCOMPARE(encode(m).toHex(), expected.toHex());

    LocalFileListInfo back;
    QVERIFY(back.loadBuffer(expected, 0, -1));
    QCOMPARE(back.fileNameList, (std::vector<QString>{"a", "", ""}));
    QCOMPARE(back.fileLastModifiedTimeList, (std::vector<QString>{"ta", "tb", "tc"}));
}

void TestProtocol::fileCommandsSplitNameLists()
{
    FileDeleteQueryCommand onlyDir;
    onlyDir.currentDir = "/home/root";
    const QByteArray frame = encode(onlyDir);
    QCOMPARE(frame.toHex(), FrameBuilder(20).str("/home/root").build().toHex());
    FileDeleteQueryCommand back;
    back.AddFile("stale");
    QVERIFY(back.loadBuffer(frame, 0, -1));
    QCOMPARE(back.currentDir, QString("/home/root"));
    QVERIFY(back.deleteFileList.empty());

    FileCopyMoveQueryCommand copy;
    copy.isFileListCopyMode = true;
    copy.targetDir = "kept";
    copy.AddFile("stale");
    // The frame has no values of any kind. The mode and the target directory keep what they had,
    // but the file list is emptied, since a list is taken from the frame as a whole.
    QVERIFY(copy.loadBuffer(FrameBuilder(27).build(), 0, -1));
    QCOMPARE(copy.isFileListCopyMode, true);
    QCOMPARE(copy.targetDir, QString("kept"));
    QVERIFY(copy.copyMoveSelectedFiles.empty());

    FileDeleteQueryResult states;
    // A state byte other than 0 counts as true, so 9 is read as a success and not refused.
    QVERIFY(states.loadBuffer(FrameBuilder(21).u8(0).u8(9).build(), 0, -1));
    QCOMPARE(states.deleteFileStates, (std::vector<bool>{false, true}));
}

// ---- Item pages ----

namespace {

// The wire groups of a frame: 4-byte values, 8-byte values and arrays.
struct Groups
{
    size_t values4, values8, arrays;
};

Groups groupsOf(const QByteArray &frame)
{
    std::vector<uint8> d1;
    std::vector<uint16> d2;
    std::vector<uint32> d4;
    std::vector<uint64> d8;
    std::vector<QByteArray> arrays;
    BaseProtocol raw;
    // A frame that cannot be read gives three zeros, which do not match the groups that the
    // callers expect, so the failure shows in their comparison.
    if (!raw.base_loadBuffer(d1, d2, d4, d8, arrays, frame, 0, -1))
        return {0, 0, 0};
    return {d4.size(), d8.size(), arrays.size()};
}

// What every item page does alike: two items go in, the page travels in a
// frame with the wire groups expected, both items are counted on the way
// back, the second reads back as `equal` says, and an index past the end or
// below 0 reads nothing. `page` and `back` are left for the row's own checks.
template <class Page, class Item, class Equal>
void itemsTravel(void (Page::*add)(const Item &), bool (Page::*get)(int, Item &) const,
                 int (Page::*count)() const, const Item &first, const Item &second, Groups groups, Equal equal,
                 Page &page, Page &back)
{
    (page.*add)(first);
    (page.*add)(second);
    // A failed check returns from this helper alone and not from the function that called it.
    // Callers therefore ask QTest::currentTestFailed() before they go on to use the pages.
    QCOMPARE((page.*count)(), 2);
    const QByteArray frame = encode(page);
    const Groups sent = groupsOf(frame);
    QCOMPARE(sent.values4, groups.values4);
    QCOMPARE(sent.values8, groups.values8);
    QCOMPARE(sent.arrays, groups.arrays);
    QVERIFY(back.loadBuffer(frame, 0, -1));
    QCOMPARE((back.*count)(), 2);
    Item got;
    QVERIFY((back.*get)(1, got));
    QVERIFY(equal(got, second));
    // Both bounds are tried: index 2 is the first one past the two items, and -1 must be caught as
    // well, before it is used to compute a position in the lists.
    Item untouched;
    QVERIFY(!(back.*get)(2, untouched));
    QVERIFY(!(back.*get)(-1, untouched));
}

using PageCheck = std::function<void()>;

} // namespace

// A test table can hold just types declared to the meta-type system. The declaration has to stand
// at global scope, which is why the namespace is closed before it and not after itemPages_data.
Q_DECLARE_METATYPE(PageCheck)

void TestProtocol::itemPages_data()
{
    QTest::addColumn<PageCheck>("check");

    // The row stores the checks as a function, and nothing in it runs while the table is being
    // filled. itemPages calls it later, so a failure is reported under the name of this row.
    QTest::newRow("temporary tasks") << PageCheck([] {
        PowerLossInfo a;
        a.printLineNo = 10;
        a.lossType = 2;
        a.printHeight = 1.25;
        a.printInitialTimeStamp = 1700000000;
        a.filamentUsed2InMG = 0.5;
        a.fileName = "a.gcode";
        a.sourceFileName = "a.powerloss";
        a.taskHash = "not carried";
        PowerLossInfo b = a;
        b.printLineNo = 20;
        b.fileName = "b.gcode";
        // The hash is expected to be empty on the way back because the list sends no place for it.
        // The comparison can therefore not go over the whole item as in the rows below.
        const auto carried = [](const PowerLossInfo &got, const PowerLossInfo &sent) {
            return got.printLineNo == sent.printLineNo && got.fileName == sent.fileName && got.taskHash.isEmpty();
        };
        TempTaskListInfo list;
        TempTaskListInfo back;
        // Two tasks give 2*4 four-byte values, 2*17 eight-byte values and 2*2 strings. This list
        // has no fixed fields in front of its items.
        itemsTravel(&TempTaskListInfo::addNewTempTask, &TempTaskListInfo::getTempTask,
                    &TempTaskListInfo::getTempTaskListCount, a, b, Groups{8, 34, 4}, carried, list, back);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(back.valueList4, list.valueList4);
        QCOMPARE(back.valueList8, list.valueList8);
        QCOMPARE(back.fileNameList, list.fileNameList);

        PowerLossInfo got;
        // getTempTask fills the carried fields and leaves the hash of the object passed in as it
        // was. A caller that uses one object for several tasks must clear the hash itself.
        got.taskHash = "own";
        QVERIFY(back.getTempTask(1, got));
        QCOMPARE(got.printLineNo, 20);
        QCOMPARE(got.lossType, 2);
        QCOMPARE(got.printHeight, 1.25);
        QCOMPARE(got.printInitialTimeStamp, qint64(1700000000));
        QCOMPARE(got.filamentUsed2InMG, 0.5);
        QCOMPARE(got.fileName, QString("b.gcode"));
        QCOMPARE(got.sourceFileName, QString("a.powerloss"));
        QCOMPARE(got.taskHash, QString("own"));

        // A task whose values are incomplete is not reported.
        back.valueList8.pop_back();
        QCOMPARE(back.getTempTaskListCount(), 1);
        PowerLossInfo untouched;
        QVERIFY(!back.getTempTask(1, untouched));
        QVERIFY(!back.getTempTask(-1, untouched));
        QCOMPARE(untouched.printLineNo, 0);
        QVERIFY(untouched.fileName.isEmpty());
    });

    QTest::newRow("upload queue") << PageCheck([] {
        UploadQueueItemInfo one;
        one.uploadState = 1;
        one.printTime = 12.5f;
        one.speed = 99.5;
        one.threadID = 7;
        one.fileName = "one.gcode";
        one.fileLastModifiedTime = "now";
        UploadQueueItemInfo two = one;
        two.uploadState = 3;
        two.fileName = "two.gcode";
        // Items are compared by the bytes they encode to, which covers the written fields without
        // listing them one by one.
        const auto same = [](const UploadQueueItemInfo &got, const UploadQueueItemInfo &sent) {
            return encode(got).toHex() == encode(sent).toHex();
        };
        UploadQueueQueryInfo page;
        UploadQueueQueryInfo back;
        back.valueList4 = {1, 2, 3}; // replaced, not appended to
        // The page has 4 counts and 3 fixed fields, and each item adds five 4-byte values, six
        // 8-byte values and four strings, hence 7 + 10, 12 and 8. The values placed in back before
        // would shift the items if reading appended to them.
        itemsTravel(&UploadQueueQueryInfo::addNewUploadQueueItem, &UploadQueueQueryInfo::getUploadQueueItem,
                    &UploadQueueQueryInfo::getUploadQueueItemCount, one, two, Groups{7 + 10, 12, 8}, same, page,
                    back);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page.itemSize, 2);
        QCOMPARE(back.itemSize, 2);
        QCOMPARE(back.valueList4, page.valueList4);
        QCOMPARE(back.valueList8, page.valueList8);
        QCOMPARE(back.fileStrList, page.fileStrList);
    });

    QTest::newRow("task summary") << PageCheck([] {
        SummaryTaskListItemInfo item;
        item.state = 1;
        item.filamentUsed1InMG = 0.25f;
        item.printInitialTimeStamp = 1699990000;
        item.taskHash = "hash";
        SummaryTaskListItemInfo other = item;
        other.fileName = "other.gcode";
        const auto same = [](const SummaryTaskListItemInfo &got, const SummaryTaskListItemInfo &sent) {
            return encode(got).toHex() == encode(sent).toHex();
        };
        SummaryTaskListQueryInfo page;
        // The negative count stands for a damaged or badly set page. The first item added must
        // make it 1 and not -2, so that the count agrees with the items in the lists.
        page.itemSize = -3;
        SummaryTaskListQueryInfo back;
        // The fixed part is 17 four-byte values, two print times and the keyword. Two items add
        // 2*9, 2*6 and 2*4 to the groups.
        itemsTravel(&SummaryTaskListQueryInfo::addNewSummaryTaskItem, &SummaryTaskListQueryInfo::getSummaryTaskItem,
                    &SummaryTaskListQueryInfo::getSummaryTaskItemCount, item, other, Groups{17 + 18, 2 + 12, 1 + 8},
                    same, page, back);
        if (QTest::currentTestFailed())
            return;
        // A negative count starts again at 0.
        QCOMPARE(page.itemSize, 2);
        SummaryTaskListItemInfo first;
        QVERIFY(back.getSummaryTaskItem(0, first));
        QCOMPARE(encode(first).toHex(), encode(item).toHex());
    });

    QTest::newRow("cameras") << PageCheck([] {
        CameraInfo none;
        const Groups empty = groupsOf(encode(none));
        QCOMPARE(empty.values4, size_t(7));
        QCOMPARE(empty.arrays, size_t(6));

        CameraInfo two;
        two.currentCameraAPI = "kept";
        two.cameraPathList = {"stale"};
        // Six fixed texts are announced but two arrive, so the first two fields are set and the
        // API text is kept. The old path goes away, since no array is left over for an item, and
        // the 4 behind the page counts is read as the connected state.
        QVERIFY(two.loadBuffer(FrameBuilder(36).i32(0).i32(3).i32(0).i32(6).i32(4).i32(0).i32(80).str("name")
                                   .str("user").build(),
                               0, -1));
        QCOMPARE(two.currentCameraName, QString("name"));
        QCOMPARE(two.currentCameraUserName, QString("user"));
        QCOMPARE(two.currentCameraAPI, QString("kept"));
        QVERIFY(two.cameraPathList.empty());
        QCOMPARE(two.currentCameraState, CAMERA_STATE_CONNECTED);

        CameraInfo counted;
        counted.itemSize = -4;
        counted.addNewCameraPath("/dev/video0");
        QCOMPARE(counted.itemSize, 1);
        QString path;
        QVERIFY(counted.getCameraPath(0, path));
        QCOMPARE(path, QString("/dev/video0"));
        QVERIFY(!counted.getCameraPath(1, path));
        QCOMPARE(counted.getCameraCount(), 1);

        CameraInfo page;
        CameraInfo back;
        itemsTravel(&CameraInfo::addNewCameraPath, &CameraInfo::getCameraPath, &CameraInfo::getCameraCount,
                    QString("/dev/video0"), QString("/dev/video2"), Groups{7, 0, 6 + 2}, std::equal_to<QString>(),
                    page, back);
    });
}

void TestProtocol::itemPages()
{
    QFETCH(PageCheck, check);
    check();
}

// The received counts, not the reader's defaults, decide where items begin.
void TestProtocol::pageCountsDecideLayout()
{
    // property4Num 5 against 3 fixed fields: 2 values skipped, items from 9.
    UploadQueueQueryInfo wide;
    // The first four values are the counts, and 4 + 5 = 9 is where the items begin. The values 14
    // and 15 belong to fixed fields that this class does not know and must not appear as items.
    QVERIFY(wide.loadBuffer(FrameBuilder(32).i32(0).i32(5).i32(0).i32(0).i32(11).i32(12).i32(13).i32(14)
                                .i32(15).i32(100).i32(101).build(),
                            0, -1));
    QCOMPARE(wide.property4Num, 5);
    QCOMPARE(wide.queueIndex, 11);
    QCOMPARE(wide.itemSize, 12);
    QCOMPARE(wide.totalSize, 13);
    QCOMPARE(wide.valueList4, (std::vector<qint32>{100, 101}));

    // A negative propertyStrNum counts as 0: every array is an item.
    CameraInfo camera;
    camera.currentCameraName = "kept";
    QVERIFY(camera.loadBuffer(FrameBuilder(36).i32(0).i32(3).i32(0).i32(-6).i32(4).i32(1).i32(80)
                                  .str("/dev/video0").str("/dev/video1").build(),
                              0, -1));
    QCOMPARE(camera.propertyStrNum, 0);
    QCOMPARE(camera.currentCameraName, QString("kept"));
    QCOMPARE(camera.cameraPathList, (std::vector<QString>{"/dev/video0", "/dev/video1"}));

    // The fixed 8-byte fields follow property8Num too.
    SummaryTaskListQueryInfo summary;
    // property8Num is 1, so 7 is the one fixed value and the second print time keeps its 0. The
    // values 8 and 9 are items, and as no fixed string is announced, "item" is not taken for the
    // keyword.
    QVERIFY(summary.loadBuffer(FrameBuilder(35).i32(0).i32(0).i32(1).i32(0).i64(7).i64(8).i64(9)
                                   .str("item").build(),
                               0, -1));
    QCOMPARE(summary.summaryTaskAllPrintTime, qint64(7));
    QCOMPARE(summary.summaryTaskFilterPrintTime, qint64(0));
    QCOMPARE(summary.valueList8, (std::vector<qint64>{8, 9}));
    QCOMPARE(summary.fileStrList, (std::vector<QString>{"item"}));

    // Fewer than four 4-byte values: counts and fixed fields keep theirs.
    SummaryTaskListQueryInfo shortPage;
    shortPage.listIndex = 4;
    shortPage.valueList4 = {1};
    // Three values cannot hold the four counts, so none of them is used and the object's own
    // counts 13, 2 and 1 apply. Thus 5 and 6 are the print times, 7 is an item value, "kw" is the
    // keyword and "s" an item string. The old 4-byte item values are still removed.
    QVERIFY(shortPage.loadBuffer(FrameBuilder(35).i32(9).i32(9).i32(9).i64(5).i64(6).i64(7).str("kw").str("s")
                                     .build(),
                                 0, -1));
    QCOMPARE(shortPage.property4Num, 13);
    QCOMPARE(shortPage.listIndex, 4);
    QVERIFY(shortPage.valueList4.empty());
    QCOMPARE(shortPage.summaryTaskFilterPrintTime, qint64(6));
    QCOMPARE(shortPage.valueList8, (std::vector<qint64>{7}));
    QCOMPARE(shortPage.requestKeyword, QString("kw"));
    QCOMPARE(shortPage.fileStrList, (std::vector<QString>{"s"}));

    // A count near the 32-bit limit skips everything without overflow.
    UploadQueueQueryInfo far;
    // The position 4 + INT_MAX would overflow an int and could turn into a negative index. The
    // value 1 lies inside the fixed part and is read as queueIndex; the other groups are skipped
    // completely.
    QVERIFY(far.loadBuffer(FrameBuilder(32).i32(0).i32(INT_MAX).i32(INT_MAX).i32(INT_MAX).i32(1).i64(2).str("s")
                               .build(),
                           0, -1));
    QCOMPARE(far.queueIndex, 1);
    QVERIFY(far.valueList4.empty() && far.valueList8.empty() && far.fileStrList.empty());
}

namespace {

// Going through QVariant lets one function turn both integer widths and strings into text. An
// empty list gives an empty text between the separators.
template <typename T>
QString joined(const std::vector<T> &list)
{
    QStringList out;
    for (const T &v : list)
        out << QVariant::fromValue(v).toString();
    return out.join(',');
}

// What a page says, apart from its counts.
QString pageValues(const UploadQueueQueryInfo &p)
{
    return QStringLiteral("%1 %2 %3|%4|%5|%6")
        .arg(p.queueIndex).arg(p.itemSize).arg(p.totalSize)
        .arg(joined(p.valueList4), joined(p.valueList8), joined(p.fileStrList));
}

QString pageValues(const SummaryTaskListQueryInfo &p)
{
    QStringList fixed;
    // The first four entries of value4bits are the page counts, which may change when a page is
    // written again. The loop starts behind them, so just the 13 fixed fields are compared.
    for (std::size_t i = 4; i < std::size(p.value4bits); ++i)
        fixed << QString::number(p.value4bits[i]);
    return QStringLiteral("%1|%2 %3|%4|%5|%6|%7")
        .arg(fixed.join(','))
        .arg(p.summaryTaskAllPrintTime).arg(p.summaryTaskFilterPrintTime)
        .arg(p.requestKeyword, joined(p.valueList4), joined(p.valueList8), joined(p.fileStrList));
}

QString pageValues(const CameraInfo &p)
{
    return QStringLiteral("%1 %2 %3|%4,%5,%6,%7,%8,%9|")
               .arg(int(p.currentCameraState)).arg(p.itemSize).arg(p.currentCameraServerPort)
               .arg(p.currentCameraName, p.currentCameraUserName, p.currentCameraPassword, p.currentCameraAPI,
                    p.currentCameraAuthAPI, p.currentCameraTakeShotAPI)
        + joined(p.valueList4) + '|' + joined(p.valueList8) + '|' + joined(p.cameraPathList);
}

// Read a page, write it, read it again: the same values, and a second
// write gives the same bytes.
template <typename Page>
void checkRewrite(const QByteArray &frame, const QString &expected)
{
    Page first;
    QVERIFY(first.loadBuffer(frame, 0, -1));
    QCOMPARE(pageValues(first), expected);
    // The written frame is not compared with the one received, since its counts may differ. What
    // must hold is that the values read the same, and that writing them once more changes nothing;
    // otherwise a page passed on several times would grow or shift.
    const QByteArray written = encode(first);
    Page second;
    QVERIFY(second.loadBuffer(written, 0, -1));
    QCOMPARE(pageValues(second), expected);
    QCOMPARE(encode(second).toHex(), written.toHex());
}

} // namespace

// A peer's page may count its fixed fields differently; a page read from it
// and written again must not contradict itself (nor grow each time).
void TestProtocol::pagesWithOtherCountsReadBackAsRead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("values");

    // property4Num is 1, so 11 is queueIndex and the items begin right after it with 100. itemSize
    // and totalSize were not sent and stay 0, and writing them must not push 100 and 101 into
    // their places.
    QTest::newRow("upload queue, fewer fixed fields")
        << 32 << FrameBuilder(32).i32(0).i32(1).i32(0).i32(0).i32(11).i32(100).i32(101).i64(5).str("a").build()
        << "11 0 0|100,101|5|a";
    // The counts 5, 2 and 1 exceed the 3, 0 and 0 fixed fields of this class. The surplus 14 and
    // 15, the values 1 and 2 and the text "fixed" are dropped, which leaves 100, 3 and "item" as
    // items.
    QTest::newRow("upload queue, more fixed values of every group")
        << 32
        << FrameBuilder(32).i32(0).i32(5).i32(2).i32(1).i32(11).i32(12).i32(13).i32(14).i32(15).i32(100)
               .i64(1).i64(2).i64(3).str("fixed").str("item").build()
        << "11 12 13|100|3|item";
    // Of the 13 fixed values two are sent, so the remaining eleven read as 0, and 900 is an item.
    // Three 8-byte fields are announced where two are known: 1 and 2 are kept, 3 is dropped and 4
    // is an item. No fixed text is sent, so the keyword is empty and both strings are items.
    QTest::newRow("summary, other counts in all three groups")
        << 35
        << FrameBuilder(35).i32(0).i32(2).i32(3).i32(0).i32(7).i32(8).i32(900).i64(1).i64(2).i64(3).i64(4)
               .str("item1").str("item2").build()
        << "7,8,0,0,0,0,0,0,0,0,0,0,0|1 2||900|4|item1,item2";
    // The single fixed value 4 is the state, and 55 is an item value and not the port. Eight fixed
    // texts are announced: the first six fill the known fields, "x" and "y" are dropped and the
    // path comes after them.
    QTest::newRow("camera, fewer fixed fields and more fixed texts")
        << 36
        << FrameBuilder(36).i32(0).i32(1).i32(0).i32(8).i32(4).i32(55).str("n").str("u").str("p").str("a").str("b")
               .str("c").str("x").str("y").str("/dev/video0").build()
        << "4 0 0|n,u,p,a,b,c|55||/dev/video0";
}

void TestProtocol::pagesWithOtherCountsReadBackAsRead()
{
    QFETCH(int, type);
    QFETCH(QByteArray, frame);
    QFETCH(QString, values);
    // The page class is a template argument and has to be chosen at compile time, so the type
    // column selects the call here. Types other than the first two go to CameraInfo; a row for a
    // further page class needs its own branch.
    if (type == MessageType::UploadQueueQueryInfo)
        checkRewrite<UploadQueueQueryInfo>(frame, values);
    else if (type == MessageType::SummaryTaskListQueryInfo)
        checkRewrite<SummaryTaskListQueryInfo>(frame, values);
    else
        checkRewrite<CameraInfo>(frame, values);
}

// Messages are registered meta-types and arrive whole through queued
// connections.
void TestProtocol::queuedSignalsCarryMessages()
{
    // Qt drops a queued call with a warning when it cannot copy one of the parameter types.
    // Looking up the names shows a missing registration directly, and not as a signal that
    // silently fails to arrive.
    for (const char *name : {"QueryCommand", "HomeInfo", "SettingInfo", "PowerLossInfo", "LocalFileListInfo",
                             "TempTaskListInfo", "UploadQueueQueryInfo", "SummaryTaskListQueryInfo", "CameraInfo",
                             "UploadQueueItemInfo", "SummaryTaskListItemInfo", "FileSystemRefresh",
                             "PrintOperationResponse::OperationResult", "PrintOperationQueryCommand::OperationMode"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    Emitter emitter;
    HomeInfo receivedHome;
    CameraInfo receivedCamera;
    int receivedResult = -1;
    qint64 receivedDescriptor = 0;
    // The queued type is given explicitly because sender and receiver are in one thread, where the
    // default would be a direct call without a copy. The functions write to local variables by
    // reference, so they must have run before this test ends.
    connect(&emitter, &Emitter::homeInfo, this, [&](const HomeInfo &h) { receivedHome = h; }, Qt::QueuedConnection);
    connect(&emitter, &Emitter::cameraInfo, this, [&](const CameraInfo &c) { receivedCamera = c; },
            Qt::QueuedConnection);
    connect(&emitter, &Emitter::operation, this,
            [&](PrintOperationResponse::OperationResult r, qint64 d) {
                receivedResult = r;
                receivedDescriptor = d;
            },
            Qt::QueuedConnection);

    HomeInfo home;
    home.bedTemp = 60.5f;
    home.gcodeName = "queued";
    home.descriptor = 9;
    CameraInfo camera;
    camera.addNewCameraPath("/dev/video0");
    emit emitter.homeInfo(home);
    emit emitter.cameraInfo(camera);
    emit emitter.operation(PrintOperationResponse::OPERATE_BUSY, 77);
    // The original is changed between sending and delivery. The receiver must still see "queued",
    // which proves that the copy was made at the emit and not on arrival.
    home.gcodeName = "changed after emit";
    // The waiting comparison runs the event loop until the value arrives. Calls queued for one
    // receiver are delivered in the order they were posted, and this signal was emitted last, so
    // the two messages have arrived as well and can be compared without waiting again.
    QTRY_COMPARE(receivedDescriptor, qint64(77));
    QCOMPARE(receivedResult, int(PrintOperationResponse::OPERATE_BUSY));
    QCOMPARE(receivedHome.bedTemp, 60.5f);
    QCOMPARE(receivedHome.gcodeName, QString("queued"));
    QCOMPARE(receivedHome.descriptor, qint64(9));
    QCOMPARE(receivedCamera.cameraPathList, camera.cameraPathList);
}

// The moc output is included below because both Q_OBJECT classes, Emitter and TestProtocol, are
// defined in this .cpp. It has to come after them, as the generated code needs their full
// definitions.
KWQ_TEST_MAIN(TestProtocol)
#include "tst_protocol.moc"

// The message classes of the user interface's links: defaults, every field
// at its place on the wire and back, the two reference frames byte for
// byte, partial frames, the upload result's range check and the meta-types.

#include "network/protocol-ui.h"
#include "protocoltestutil.h"
#include "testroot.h"

#include <QtTest>

using prototest::encode;
using prototest::FrameBuilder;
using prototest::makeMessage;

namespace {

// Emits messages so that a queued connection must copy them.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void version(const UpdateVersionData &data);
    void bind(const MachineBindCommand &command);
};

} // namespace

// Qt Test runs these slots in the order they are declared, and a slot whose name ends in _data
// supplies the rows for the test named before the suffix. The rows pair a frame written by
// encode() with one put together by FrameBuilder, so a field written in the wrong place shows up
// as a difference between the two hex strings.
class TestProtocolUi : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void roundTrip_data();
    void roundTrip();
    void referenceFrames();
    void partialFramesKeepTheRest();
    void uploadStartResultRange_data();
    void uploadStartResultRange();
    void emptyStringTravelsAsEmptyArray();
    void brokenFrameChangesNothing();
    void queuedSignalsCarryMessages();
};

// ---- Defaults ----

void TestProtocolUi::defaults_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // The number passed to FrameBuilder is the type ID the message has to write, and the value
    // calls after it follow the member order. A builder without a header() call has to match a new
    // message's header too: valid, not server-connected, descriptor -1.
    QTest::newRow("FileUploadStartCommand")
        << encode(FileUploadStartCommand()) << FrameBuilder(12).i64(0).i64(0).str("").build();
    QTest::newRow("FileUploadStartResponse")
        << encode(FileUploadStartResponse()) << FrameBuilder(13).i32(START_ERROR).i64(0).i64(0).str("").build();
    {
        // Ten zeros stand for the eight version numbers and the two message IDs. The two empty
        // notes are still written as arrays of length zero, so a default message carries its full
        // set of values.
        FrameBuilder f(17);
        for (int i = 0; i < 10; ++i)
            f.i32(0);
        QTest::newRow("UpdateVersionData") << encode(UpdateVersionData()) << f.str("").str("").build();
    }
    QTest::newRow("UploadQueueData") << encode(UploadQueueData())
                                     << FrameBuilder(18).i32(0).i64(0).i64(0).i64(0).i64(0).f64(0).str("").str("")
                                            .build();
    QTest::newRow("TimeSyncData") << encode(TimeSyncData()) << FrameBuilder(29).i64(0).build();
    QTest::newRow("TouchUISelectionInfo") << encode(TouchUISelectionInfo()) << FrameBuilder(37).i32(0).str("").build();
    QTest::newRow("MachineBindCommand")
        << encode(MachineBindCommand()) << FrameBuilder(38).i32(0).str("").str("").str("").build();
    QTest::newRow("MachineBindInfo") << encode(MachineBindInfo()) << FrameBuilder(39).i32(0).str("").build();
}

// A fresh message is valid, not server-connected, descriptor -1, of its
// type ID, with its values zero (the upload result START_ERROR).
void TestProtocolUi::defaults()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);

    QCOMPARE(written.toHex(), expected.toHex());
    // The ID is taken from the expected frame, not the written one, so makeMessage() is asked for
    // the type the table names. A factory that builds the wrong class fails on the typeID
    // comparison below.
    const int typeID = BaseProtocol::ParseTypeID(expected, 0, expected.size());
    auto message = makeMessage(typeID);
    QVERIFY(message);
    QCOMPARE(message->typeID, typeID);
}

// ---- Every field at its place and back ----

void TestProtocolUi::roundTrip_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // The sample name holds a two-byte and a three-byte UTF-8 character. Strings travel as UTF-16,
    // so its 22 characters take 44 bytes on the wire, and a codec that counted UTF-8 bytes or
    // Latin-1 characters would write another length.
    const QString unicode = QString::fromUtf8("/home/root/b\xc3\xbc\x67 \xe4\xb8\xad.gcode");
    {
        FileUploadStartCommand m;
        m.descriptor = 31;
        // The cast comes before the shift because shifting a 32-bit int by 32 is undefined. The
        // result, 21474836480, has all its low 32 bits zero, so a size cut to 32 bits would arrive
        // as 0.
        m.fileSize = qint64(5) << 32;
        m.dataSize = 2048;
        m.fileName = unicode;
        QTest::newRow("FileUploadStartCommand")
            << encode(m) << FrameBuilder(12).header(true, false, 31).i64(qint64(5) << 32).i64(2048).str(unicode).build();
    }
    {
        FileUploadStartResponse m;
        // The expected frame below has the literal 3 instead of the enumerator, which pins the
        // number that travels. Renumbering the enum would fail here even if writer and reader
        // still agreed with each other.
        m.result = START_DISKFULL;
        m.fileSize = 123456789;
        m.dataSize = 77;
        m.targetFileName = "part(1).gcode";
        QTest::newRow("FileUploadStartResponse")
            << encode(m) << FrameBuilder(13).i32(3).i64(123456789).i64(77).str("part(1).gcode").build();
    }
    {
        UpdateVersionData m;
        // The ten values differ from one another, so two swapped members give a different frame.
        const qint32 values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 1200, 1300};
        // The pointers stand in wire order: the four kwq numbers, the four firm numbers, then both
        // message IDs. A new qint32 member needs a place in this list that matches its place in
        // the codec, or the loop below pairs values with the wrong members.
        qint32 *fields[10] = {&m.kwq_major, &m.kwq_minor, &m.kwq_revision, &m.kwq_build, &m.firm_major,
                              &m.firm_minor, &m.firm_revision, &m.firm_build, &m.kwq_msg_id, &m.firm_msg_id};
        FrameBuilder f(17);
        for (int i = 0; i < 10; ++i) {
            *fields[i] = values[i];
            f.i32(values[i]);
        }
        m.kwqReleaseNote = "1. Faster\n2. Safer";
        m.firmReleaseNote = unicode;
        QTest::newRow("UpdateVersionData") << encode(m) << f.str("1. Faster\n2. Safer").str(unicode).build();
    }
    {
        UploadQueueData m;
        m.uploadState = UPLOAD_COMPLETED;
        // The task ID exceeds the 32-bit range (4294967295 at most), so it survives only if it is
        // carried as a 64-bit value. The four 64-bit members also hold four different numbers,
        // which makes a swapped pair visible.
        m.taskID = 140000000000;
        m.fileSize = 1000000;
        m.dataSize = 4096;
        m.sendBytes = 999999;
        // The fraction .25 is exact in binary, so the frame comparison does not depend on
        // rounding.
        m.speed = 1048576.25;
        m.fileName = "cube.gcode";
        m.dataName = "cube.data";
        QTest::newRow("UploadQueueData")
            << encode(m)
            << FrameBuilder(18).i32(2).i64(140000000000).i64(1000000).i64(4096).i64(999999).f64(1048576.25)
                   .str("cube.gcode").str("cube.data").build();
    }
    {
        TimeSyncData m;
        // A negative offset shows that the sign is kept: minus one day must not come back as a
        // huge positive number.
        m.offset_seconds = -86400;
        QTest::newRow("TimeSyncData") << encode(m) << FrameBuilder(29).i64(-86400).build();
    }
    {
        TouchUISelectionInfo m;
        m.selectionType = UISELECTION_PRINT_STOP;
        m.fileName = unicode;
        QTest::newRow("TouchUISelectionInfo") << encode(m) << FrameBuilder(37).i32(4).str(unicode).build();
    }
    {
        MachineBindCommand m;
        m.bindType = BIND_COMMAND_SEND;
        m.userName = "maker@example.org";
        m.password = QString::fromUtf8("p\xc3\xa4ss");
        m.printType = "Kelvo One";
        QTest::newRow("MachineBindCommand")
            << encode(m)
            << FrameBuilder(38).i32(2).str("maker@example.org").str(QString::fromUtf8("p\xc3\xa4ss")).str("Kelvo One")
                   .build();
    }
    {
        MachineBindInfo m;
        // Both header flags are the reverse of their defaults, so this row fails if the codec
        // writes fixed flags or swaps the two. The descriptor is left at -1, which the builder's
        // header() call has to spell out.
        m.valid = false;
        m.isServerConnected = true;
        m.resultType = BIND_RESULT_CLIENT_NETWORK_ERROR;
        m.message = "network unreachable";
        QTest::newRow("MachineBindInfo")
            << encode(m) << FrameBuilder(39).header(false, true, -1).i32(8).str("network unreachable").build();
    }
}

// The written frame matches the one built field by field, and a fresh
// object read from it writes the same frame again, so every field (floats
// and doubles by their bits) came back.
void TestProtocolUi::roundTrip()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);

    QCOMPARE(written.toHex(), expected.toHex());
    const int typeID = BaseProtocol::ParseTypeID(expected, 0, expected.size());
    auto back = makeMessage(typeID);
    QVERIFY(back);
    QVERIFY(back->loadBuffer(expected, 0, expected.size()));
    // The message is held by its base type here, so it is written again instead of being compared
    // member by member. A member the reader skipped would keep its default and, as the sample
    // values are all nonzero or nonempty, change the second frame.
    QCOMPARE(encode(*back).toHex(), expected.toHex());
}

// The two reference frames, byte for byte, both ways.
void TestProtocolUi::referenceFrames()
{
    // The first four bytes give the length of what follows them: 0x20 is 32, for 36 bytes in all.
    // Then come the type ID 29, the two flags, the descriptor and five 16-bit value counts, of
    // which the fourth, for 64-bit integers, is 1. Values start at byte 28. All numbers are
    // little-endian, so 100e reads as 0x0e10, which is 3600.
    const QByteArray timeFrame = QByteArray::fromHex("20000000"
                                                     "1d000000"
                                                     "01"
                                                     "00"
                                                     "ffffffffffffffff"
                                                     "0000"
                                                     "0000"
                                                     "0000"
                                                     "0100"
                                                     "0000"
                                                     "100e000000000000");
    // The size is checked first so that a slip in the hex text is reported as such and not as a
    // codec error.
    QCOMPARE(timeFrame.size(), 36);
    TimeSyncData time;
    time.offset_seconds = 3600;
    QCOMPARE(encode(time).toHex(), timeFrame.toHex());
    TimeSyncData timeBack;
    QVERIFY(timeBack.loadBuffer(timeFrame, 0, timeFrame.size()));
    QCOMPARE(timeBack.offset_seconds, qint64(3600));
    QCOMPARE(timeBack.descriptor, qint64(-1));

    // Here the third count (32-bit integers) and the fifth (arrays) are 1. An array is preceded by
    // its length in bytes: 0x0e is 14, for the seven UTF-16 units of "a.gcode". The total is 28 +
    // 4 + 4 + 14 = 50 bytes, and the length field holds 50 - 4 = 46, or 0x2e.
    const QByteArray selectionFrame = QByteArray::fromHex("2e000000"
                                                          "25000000"
                                                          "01"
                                                          "00"
                                                          "ffffffffffffffff"
                                                          "0000"
                                                          "0000"
                                                          "0100"
                                                          "0000"
                                                          "0100"
                                                          "01000000"
                                                          "0e000000"
                                                          "61002e00670063006f0064006500");
    QCOMPARE(selectionFrame.size(), 50);
    TouchUISelectionInfo selection;
    selection.selectionType = UISELECTION_COMPLETE_ADD;
    selection.fileName = "a.gcode";
    QCOMPARE(encode(selection).toHex(), selectionFrame.toHex());
    TouchUISelectionInfo selectionBack;
    QVERIFY(selectionBack.loadBuffer(selectionFrame, 0, selectionFrame.size()));
    QCOMPARE(selectionBack.selectionType, qint32(UISELECTION_COMPLETE_ADD));
    QCOMPARE(selectionBack.fileName, QString("a.gcode"));
}

// Members for which the frame carries no value keep theirs; surplus values
// are ignored.
void TestProtocolUi::partialFramesKeepTheRest()
{
    // Members are preset to values that are not their defaults, so a kept value can be told apart
    // from one that was reset.
    UploadQueueData upload;
    upload.uploadState = UPLOAD_RUN;
    upload.dataSize = 11;
    upload.sendBytes = 12;
    upload.speed = 12.5;
    upload.dataName = "old.data";
    // Values fill the members of their own kind from the front. The two 64-bit integers go to
    // taskID and fileSize and leave dataSize and sendBytes alone, the one string goes to fileName,
    // and with no 32-bit integer or double in the frame, uploadState and speed stay. The length -1
    // is accepted in place of the frame's size.
    QVERIFY(upload.loadBuffer(FrameBuilder(18).i64(7).i64(900).str("new.gcode").build(), 0, -1));
    QCOMPARE(upload.uploadState, qint32(UPLOAD_RUN));
    QCOMPARE(upload.taskID, qint64(7));
    QCOMPARE(upload.fileSize, qint64(900));
    QCOMPARE(upload.dataSize, qint64(11));
    QCOMPARE(upload.sendBytes, qint64(12));
    QCOMPARE(upload.speed, 12.5);
    QCOMPARE(upload.fileName, QString("new.gcode"));
    QCOMPARE(upload.dataName, QString("old.data"));

    UpdateVersionData version;
    version.firm_msg_id = 44;
    version.firmReleaseNote = "kept";
    // The same rule with ten members of one kind: 2 and 1 reach kwq_major and kwq_minor, while
    // firm_msg_id, the last of the ten, keeps 44.
    QVERIFY(version.loadBuffer(FrameBuilder(17).i32(2).i32(1).str("new note").build(), 0, -1));
    QCOMPARE(version.kwq_major, 2);
    QCOMPARE(version.kwq_minor, 1);
    QCOMPARE(version.firm_msg_id, 44);
    QCOMPARE(version.kwqReleaseNote, QString("new note"));
    QCOMPARE(version.firmReleaseNote, QString("kept"));

    MachineBindInfo info;
    // Each kind has one value too many for this message: the second 32-bit integer, the 64-bit
    // integer it has no member for, and the second string.
    QVERIFY(info.loadBuffer(FrameBuilder(39).i32(1).i32(99).i64(5).str("ok").str("surplus").build(), 0, -1));
    QCOMPARE(info.resultType, qint32(BIND_RESULT_REG_OK));
    QCOMPARE(info.message, QString("ok"));
    // Writing the message again shows that the surplus was dropped and not stored: only 1 and "ok"
    // come out.
    QCOMPARE(encode(info).toHex(), FrameBuilder(39).i32(1).str("ok").build().toHex());
}

// A result this program does not know reads as START_ERROR: the upload
// does not start on a value it cannot tell apart.
void TestProtocolUi::uploadStartResultRange_data()
{
    QTest::addColumn<qint32>("wire");
    QTest::addColumn<int>("result");

    QTest::newRow("START_OK") << qint32(0) << int(START_OK);
    QTest::newRow("START_BUSY") << qint32(1) << int(START_BUSY);
    QTest::newRow("START_FILE_CREATEERROR") << qint32(4) << int(START_FILE_CREATEERROR);
    // The known results end at 4, so 5 is the first value above the range and -1 the first below
    // it.
    QTest::newRow("5") << qint32(5) << int(START_ERROR);
    QTest::newRow("9") << qint32(9) << int(START_ERROR);
    QTest::newRow("-1") << qint32(-1) << int(START_ERROR);
}

// The result is preset to START_BUSY, so the START_OK row shows that the value was read, and the
// out-of-range rows show that START_ERROR is set instead of the old value being kept. An unknown
// result does not make the load fail: the sizes and the name after it are still taken over.
void TestProtocolUi::uploadStartResultRange()
{
    QFETCH(qint32, wire);
    QFETCH(int, result);

    FileUploadStartResponse m;
    m.result = START_BUSY;
    QVERIFY(m.loadBuffer(FrameBuilder(13).i32(wire).i64(10).i64(20).str("t.gcode").build(), 0, -1));
    QCOMPARE(int(m.result), result);
    QCOMPARE(m.fileSize, qint64(10));
    QCOMPARE(m.dataSize, qint64(20));
    QCOMPARE(m.targetFileName, QString("t.gcode"));

    // Without the value the result stays.
    FileUploadStartResponse none;
    // START_OK differs from the default START_ERROR, so this shows that the range check runs only
    // on a value that is in the frame. A missing value must not be treated like an unknown one.
    none.result = START_OK;
    QVERIFY(none.loadBuffer(FrameBuilder(13).i64(1).build(), 0, -1));
    QCOMPARE(none.result, START_OK);
}

// Strings are told apart only by their position, so the unset password has to hold its place. If
// it were left out, "K1" would be the second array and would be read as the password.
void TestProtocolUi::emptyStringTravelsAsEmptyArray()
{
    MachineBindCommand m;
    m.bindType = BIND_COMMAND_LOGIN;
    m.userName = "user";
    m.printType = "K1";
    const QByteArray frame = encode(m);
    QCOMPARE(frame.toHex(), FrameBuilder(38).i32(1).str("user").raw(QByteArray()).str("K1").build().toHex());

    MachineBindCommand back;
    // An array of length zero is a value and clears the old password, unlike an absent array,
    // which would leave "stale" in place.
    back.password = "stale";
    QVERIFY(back.loadBuffer(frame, 0, frame.size()));
    QVERIFY(back.password.isEmpty());
    QCOMPARE(back.printType, QString("K1"));
}

// A frame that does not read leaves the message's values as they were.
void TestProtocolUi::brokenFrameChangesNothing()
{
    TimeSyncData time;
    time.offset_seconds = 42;
    QByteArray frame = FrameBuilder(29).i64(3600).build();
    // The frame is 36 bytes long and its last 8 are the offset, so cutting one byte leaves the
    // value incomplete while the length field still claims 32 bytes after itself.
    QVERIFY(!time.loadBuffer(frame.left(frame.size() - 1), 0, frame.size() - 1));
    QCOMPARE(time.offset_seconds, qint64(42));

    UpdateVersionData version;
    version.kwqReleaseNote = "kept";
    version.kwq_msg_id = 5;
    frame = FrameBuilder(17).i32(9).str("note").build();
    // Byte 32 is where the note's length stands: 28 bytes up to the first value and 4 for the
    // integer 9. Header, counts and integer are still in order, so the reader finds the error only
    // at the array.
    prototest::patch<qint32>(frame, 32, 100); // the note claims more bytes than the frame has
    QVERIFY(!version.loadBuffer(frame, 0, frame.size()));
    QCOMPARE(version.kwqReleaseNote, QString("kept"));
    QCOMPARE(version.kwq_msg_id, 5);
}

// The names are looked up before the connections are made, because a queued connect to a member
// function pointer can register its argument types itself and would hide a missing registration.
void TestProtocolUi::queuedSignalsCarryMessages()
{
    for (const char *name : {"FileUploadStartCommand", "FileUploadStartResponse", "UploadQueueData",
                             "UpdateVersionData", "TimeSyncData", "TouchUISelectionInfo", "MachineBindCommand",
                             "MachineBindInfo"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    Emitter emitter;
    UpdateVersionData gotVersion;
    MachineBindCommand gotBind;
    int calls = 0;
    // The receiver object gives the lambda a thread whose event loop runs it. The lambdas capture
    // locals by reference, so both calls have to arrive before this function returns.
    connect(&emitter, &Emitter::version, this,
            [&](const UpdateVersionData &v) {
                gotVersion = v;
                ++calls;
            },
            Qt::QueuedConnection);
    connect(&emitter, &Emitter::bind, this,
            [&](const MachineBindCommand &b) {
                gotBind = b;
                ++calls;
            },
            Qt::QueuedConnection);

    UpdateVersionData version;
    version.kwq_msg_id = 1200;
    version.kwqReleaseNote = "queued";
    version.descriptor = 9;
    MachineBindCommand bind;
    bind.bindType = BIND_COMMAND_LOGIN;
    bind.userName = "user";
    emit emitter.version(version);
    emit emitter.bind(bind);
    // Nothing has been delivered yet at this point. If the queue held a reference to the message
    // instead of a copy taken at the emit, gotVersion would show this later text.
    version.kwqReleaseNote = "changed after emit";
    // The macro keeps the event loop running until both calls have come in or its time limit
    // passes; a plain QCOMPARE would see 0.
    QTRY_COMPARE(calls, 2);
    QCOMPARE(gotVersion.kwq_msg_id, 1200);
    QCOMPARE(gotVersion.kwqReleaseNote, QString("queued"));
    // The descriptor belongs to the frame header, so this checks that the copy includes the shared
    // part of the message as well as its own members.
    QCOMPARE(gotVersion.descriptor, qint64(9));
    QCOMPARE(gotBind.bindType, qint32(BIND_COMMAND_LOGIN));
    QCOMPARE(gotBind.userName, QString("user"));
}

// The .moc file included after this line holds the meta-object code for the Q_OBJECT classes
// defined in this source file; without it the test does not link.
KWQ_TEST_MAIN(TestProtocolUi)
#include "tst_protocolui.moc"

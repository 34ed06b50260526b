// Port errors and closing: a board whose terminal goes away in the middle
// of a print gives a serial error with a power-loss record that resumes at
// the line in flight; a close request gives the port up for the firmware
// flasher and a reconnect brings the link back. Errors that are not port
// failures change nothing.

#include "linkharness.h"

#include "global.h"
#include "print/powerlossfile.h"

#include <QFileInfo>

using linktest::Session;

namespace {

QByteArray longPrint()
{
    QByteArray gcode = "G28\nM1001\n;HEIGHT:0.3\n";
    for (int i = 0; i < 60; ++i)
        gcode += "G1 X" + QByteArray::number(i) + " E" + QByteArray::number(i * 0.1, 'f', 1) + " F1200\n";
    return gcode;
}

constexpr int kLineInFlight = 25;

} // namespace

class TestLinkErrors : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void terminalGoneDuringPrint_data();
    void terminalGoneDuringPrint();
    void ignoredErrors_data();
    void ignoredErrors();
    void boardErrorTextWins();
    void closeAndReconnect();
};

void TestLinkErrors::terminalGoneDuringPrint_data()
{
    QTest::addColumn<bool>("onBattery");
    QTest::newRow("mains power: record written") << false;
    QTest::newRow("on battery: no record") << true;
}

void TestLinkErrors::terminalGoneDuringPrint()
{
    QFETCH(bool, onBattery);

    simboard::Options o = linktest::quickBoard();
    o.silentAtLine = kLineInFlight; // the line stays in flight
    o.silentMs = -1;
    Session s(o);
    QVERIFY(s.load(longPrint()));
    QVERIFY(s.connect([&](SerialManagerTask &t) { LinkInspector(t).isUseBatteryPower() = onBattery; }));
    QSignalSpy errors(s.task.get(), &SerialManagerTask::serialError);
    s.startPrint();
    QVERIFY(s.waitWritten(kLineInFlight));

    s.board.unplug();
    QVERIFY(linktest::waitFor([&] { return errors.size() == 1; }));
    QTest::qWait(50);
    QCOMPARE(errors.size(), 1); // the slot is cut from the port: once only
    const int code = errors.at(0).at(0).toInt(); // a hung-up terminal fails the read
    QVERIFY2(code == QSerialPort::ReadError || code == QSerialPort::ResourceError, qPrintable(QString::number(code)));
    QVERIFY(!errors.at(0).at(1).toString().isEmpty());
    QCOMPARE(s.task->GetCurrentState(), PRINT_STOP);
    QVERIFY(!s.task->IsConnected());
    QVERIFY(QFileInfo::exists(extruderCfgFileName)); // counters saved

    const PowerLossFile record = errors.at(0).at(3).value<PowerLossFile>();
    if (onBattery) {
        QCOMPARE(errors.at(0).at(2).toInt(), int(LOSS_SAVE_NONE));
        QVERIFY(linktest::records().isEmpty());
        return;
    }
    QCOMPARE(errors.at(0).at(2).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(record.printLineNo, kLineInFlight); // the first line the board had not acknowledged
    QCOMPARE(linktest::records().size(), 1);
    QVERIFY(linktest::records().at(0).contains(QLatin1String("/serial_")));
    PowerLossFile stored;
    QVERIFY(stored.loadFile(linktest::records().at(0)));
    QCOMPARE(stored.printLineNo, kLineInFlight);
    QCOMPARE(stored.lossType, int(SERIAL_ERROR));
}

void TestLinkErrors::ignoredErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("closing");

    QTest::newRow("no error") << int(QSerialPort::NoError) << false;
    QTest::newRow("a real error while the task closes") << int(QSerialPort::ResourceError) << true;
    QTest::newRow("modem lines refused by a pseudo-terminal") << int(QSerialPort::UnsupportedOperationError) << false;
}

// Errors that are not port failures leave a running print alone.
void TestLinkErrors::ignoredErrors()
{
    QFETCH(int, code);
    QFETCH(bool, closing);

    Session s;
    QVERIFY(s.load(longPrint()));
    QVERIFY(s.connect());
    QSignalSpy errors(s.task.get(), &SerialManagerTask::serialError);
    QSignalSpy completed(s.task.get(), &SerialManagerTask::printCompleted);
    s.startPrint();
    QVERIFY(s.waitWritten(10));
    if (closing)
        s.in().forceStop() = true;
    s.task->handleError(QSerialPort::SerialPortError(code));
    QCOMPARE(errors.size(), 0);
    if (closing)
        return;
    QVERIFY(s.task->IsConnected());
    QVERIFY(linktest::waitFor([&] { return completed.size() == 1; }));
    QVERIFY(linktest::records().isEmpty());
}

// After the board reported an error, a port error carries the board's text.
void TestLinkErrors::boardErrorTextWins()
{
    SerialManagerTask t(QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    QSignalSpy errors(&t, &SerialManagerTask::serialError);
    in.isBoardError() = true;
    in.boardErrorStr() = QStringLiteral("Error:Thermal Runaway, system stopped! Heater_ID: 0");
    t.handleError(QSerialPort::ReadError);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(QSerialPort::ReadError));
    QCOMPARE(errors.at(0).at(1).toString(), in.boardErrorStr());
    QCOMPARE(errors.at(0).at(2).toInt(), int(LOSS_SAVE_NO)); // no print ran
}

// The firmware flasher's round trip: close, flash, reconnect.
void TestLinkErrors::closeAndReconnect()
{
    Session s;
    QVERIFY(s.connect());
    QSignalSpy closed(s.task.get(), &SerialManagerTask::serialClosed);
    QSignalSpy connected(s.task.get(), &SerialManagerTask::serialConnected);
    QSignalSpy errors(s.task.get(), &SerialManagerTask::serialError);
    QFile::remove(extruderCfgFileName);

    s.task->onSerialClose();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!s.task->IsConnected());
    QVERIFY(!s.in().serial()->isOpen());
    QVERIFY(QFileInfo::exists(extruderCfgFileName));
    QVERIFY(linktest::waitFor([&] { return !s.board.waitForOpen(0); }, 2000)); // the board sees the port go

    // Closing again: still reported, counters saved again.
    QFile::remove(extruderCfgFileName);
    s.task->onSerialClose();
    QCOMPARE(closed.size(), 2);
    QVERIFY(QFileInfo::exists(extruderCfgFileName));

    const long long opens = s.board.stats().opens;
    s.task->onReConnectSerialPort(true);
    QVERIFY(linktest::waitFor([&] { return connected.size() == 1; }));
    QVERIFY(s.task->IsConnected());
    QCOMPARE(s.board.stats().opens, opens + 1);
    QCOMPARE(errors.size(), 0);
}

KWQ_TEST_MAIN(TestLinkErrors)
#include "tst_linkerrors.moc"

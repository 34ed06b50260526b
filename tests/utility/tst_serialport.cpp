// The C serial port module against pseudo-terminals.

#include "testroot.h"
#include "utility/serialport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

// One pseudo-terminal pair; the module opens the slave by its path, the
// test plays the device at the master.
struct Pty {
    int master = -1;
    int slave = -1;
    QByteArray path;

    // openpty fills in both descriptors and the slave's path. On failure path stays empty, which
    // openAppliesRawSettings checks before it goes on. The test keeps its own slave descriptor so
    // that attributes() works before the module opens the device and after it has closed it.
    Pty()
    {
        char name[64] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
        // A non-blocking master lets readMaster and the drain thread of the write test poll. A
        // blocking read with no data would hang past their time limits.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    termios attributes() const
    {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }
    // Polls the master until wantBytes have arrived or timeoutMs has passed. On a time-out it
    // returns what came so far, and since one read takes up to 4096 bytes it can also return more
    // than asked for. Callers therefore compare the whole result with the expected bytes, which
    // catches missing and surplus data alike.
    QByteArray readMaster(int wantBytes, int timeoutMs = 2000)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < wantBytes && clock.elapsed() < timeoutMs) {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QThread::msleep(2);
        }
        return got;
    }
};

void setFile(serial_port_t *port, const QByteArray &path)
{
    // qstrncpy cuts the path to the size of the field and always writes a terminator. The
    // over-long path in openFailures has to be copied another way for that reason.
    qstrncpy(port->file, path.constData(), sizeof port->file);
}

// Open a freshly initialised record on the pty, with optional settings.
int openOn(serial_port_t *port, const Pty &pty)
{
    // Initialising resets the whole set of options, so callers that need time-outs assign them
    // after openOn returns. Values set before the call would be lost.
    serial_port_init(port);
    setFile(port, pty.path);
    return serial_port_open(port);
}

QString errorText(const serial_port_t &port)
{
    return QString::fromLatin1(port._state.error_string);
}

} // namespace

// QtTest runs the private slots as tests in the order declared here and calls a slot ending in
// _data first to fill the table for its namesake. Each test builds its own record, and its own pty
// where it needs one, so no test relies on what another left behind. The .moc include at the end
// is needed because a Q_OBJECT class is declared in a .cpp file.
class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void initGivesDefaults();
    void openAppliesRawSettings_data();
    void openAppliesRawSettings();
    void invalidBaudRateAppliesNothing();
    void openFailures_data();
    void openFailures();
    void closeWithoutOpenTouchesNoDescriptor();
    void secondOpenWaitsForTheLock();
    void readAndWrite();
    void nullArguments();
    void readTimesOutKeepingPartialBytes();
    void writeWaitsForRoomUpToItsTimeout();
    void waitForEvents();
    void clearBuffersDiscardsInput();
    void modemLinesOnPseudoTerminal();
    void dumpListsTheRecord();
};

void TestSerialPort::initGivesDefaults()
{
    serial_port_t port;
    // Filling the record with a non-zero pattern first makes a field that init forgets show up as
    // 0x5a bytes instead of passing by luck on clean stack memory.
    std::memset(&port, 0x5a, sizeof port);
    QCOMPARE(serial_port_init(&port), int(E_SERIAL_OK));
    QCOMPARE(port.file[0], '\0');
    QCOMPARE(port.baudrate, 9600);
    QCOMPARE(port.parity, (unsigned char)'n');
    QCOMPARE(port.stopbits, (unsigned char)1);
    QCOMPARE(port.databits, (unsigned char)8);
    QCOMPARE(port.local, (unsigned char)1);
    QCOMPARE(port.flush, (unsigned char)0);
    QCOMPARE(port.set_dtr, (unsigned char)255);
    QCOMPARE(port.set_rts, (unsigned char)255);
    QCOMPARE(port.timeout_us, int64_t(-1));
    QCOMPARE(port.write_timeout, int64_t(-1));
    QCOMPARE(int(port._state.error_code), 0);
    QCOMPARE(port._state.error_string[0], '\0');
    QCOMPARE(port._state.handle, -1);

    // The list of rates ends with a 0 entry, which is what stops the loop. The comparison fixes
    // both the contents and the ascending order.
    const int *rates = serial_port_get_valid_baudrates();
    QList<int> list;
    for (; *rates; ++rates)
        list << *rates;
    QCOMPARE(list, (QList<int>{50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200,
                               38400, 57600, 115200, 230400}));
}

void TestSerialPort::openAppliesRawSettings_data()
{
    QTest::addColumn<int>("baudrate");
    QTest::addColumn<int>("databits");
    QTest::addColumn<char>("parity");
    // The value is not a count of stop bits: the rows expect 1 to set CSTOPB, which means two stop
    // bits, and 0 to leave it clear. That is why the default of 1 is labelled 8N2 below.
    QTest::addColumn<int>("stopbits");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("parenb");
    QTest::addColumn<bool>("parodd");
    QTest::addColumn<bool>("cstopb");

    QTest::newRow("defaults: 9600 8N2") << 9600 << 8 << 'n' << 1 << int(B9600) << int(CS8) << false << false << true;
    QTest::newRow("flasher: 115200 8N2") << 115200 << 8 << 'n' << 1 << int(B115200) << int(CS8) << false << false
                                         << true;
    QTest::newRow("230400 7E1") << 230400 << 7 << 'e' << 0 << int(B230400) << int(CS7) << true << false << false;
    QTest::newRow("odd parity, 5 bits") << 57600 << 5 << 'o' << 1 << int(B57600) << int(CS5) << true << true << true;
    QTest::newRow("9 data bits give 8") << 9600 << 9 << 'n' << 1 << int(B9600) << int(CS8) << false << false << true;
    // With parity 'x' the parenb and parodd columns are not used. The test compares the applied
    // flags with those found at open instead.
    QTest::newRow("parity outside the table keeps the device's")
        << 9600 << 8 << 'x' << 1 << int(B9600) << int(CS8) << false << false << true;
}

void TestSerialPort::openAppliesRawSettings()
{
    QFETCH(int, baudrate);
    QFETCH(int, databits);
    QFETCH(char, parity);
    QFETCH(int, stopbits);
    QFETCH(int, speed);
    QFETCH(int, size);
    QFETCH(bool, parenb);
    QFETCH(bool, parodd);
    QFETCH(bool, cstopb);
    Pty pty;
    QVERIFY(!pty.path.isEmpty());

    serial_port_t port;
    // Init has to come before the assignments below, because it would overwrite them with the
    // defaults.
    serial_port_init(&port);
    setFile(&port, pty.path);
    port.baudrate = baudrate;
    port.databits = (unsigned char)databits;
    port.parity = (unsigned char)parity;
    port.stopbits = (unsigned char)stopbits;
    // Modem-line requests are refused on a pty; open must still succeed.
    QCOMPARE(serial_port_open(&port), int(E_SERIAL_OK));
    QVERIFY(port._state.handle >= 0);

    // Speed and modes as the device holds them; a pty forces 8 bits without
    // parity, so size and parity are checked in what open applied.
    const termios t = pty.attributes();
    QCOMPARE(int(cfgetispeed(&t)), speed);
    QCOMPARE(int(cfgetospeed(&t)), speed);
    // This is the module's own copy of the settings. Speed, stop bits and the mode flags are
    // checked in t, which was read back from the device.
    const termios &applied = port._state.attr;
    QCOMPARE(int(applied.c_cflag & CSIZE), size);
    if (parity == 'x') {
        // An unrecognised parity letter must leave both parity bits as they were in the attributes
        // saved at open.
        QCOMPARE(applied.c_cflag & (PARENB | PARODD), port._state.attr_original.c_cflag & (PARENB | PARODD));
    } else {
        QCOMPARE(bool(applied.c_cflag & PARENB), parenb);
        QCOMPARE(bool(applied.c_cflag & PARODD), parodd);
    }
    QCOMPARE(bool(t.c_cflag & CSTOPB), cstopb);
    QVERIFY(!(t.c_cflag & CRTSCTS));
    QCOMPARE(int(t.c_cflag & (CREAD | HUPCL | CLOCAL)), int(CREAD | HUPCL | CLOCAL));
    // IGNPAR alone means that CR/LF mapping and XON/XOFF flow control on input are off. The binary
    // data in readAndWrite depends on this.
    QCOMPARE(int(t.c_iflag), int(IGNPAR));
    QCOMPARE(int(t.c_oflag), 0);
    // With no local flags there is no line buffering, no echo and no signal characters, so input
    // is available byte by byte.
    QCOMPARE(int(t.c_lflag), 0);

    QCOMPARE(serial_port_close(&port), int(E_SERIAL_OK));
    QCOMPARE(port._state.handle, -1);
    // The attributes found at open are back.
    const termios after = pty.attributes();
    // A new pty starts in canonical mode and the open cleared all of c_lflag, so finding ICANON
    // set again shows that close restored the saved attributes.
    QVERIFY(after.c_lflag & ICANON);
}

void TestSerialPort::invalidBaudRateAppliesNothing()
{
    Pty pty;
    const termios before = pty.attributes();

    serial_port_t port;
    serial_port_init(&port);
    setFile(&port, pty.path);
    // 14400 is missing from the list that serial_port_get_valid_baudrates returns, so the open
    // must fail when it comes to the settings, after the device itself has been opened.
    port.baudrate = 14400;
    QCOMPARE(serial_port_open(&port), int(E_SERIAL_SETATTR));
    QCOMPARE(int(port._state.error_code), int(E_SERIAL_SETATTR));
    QCOMPARE(errorText(port), QStringLiteral("Invalid baud rate."));
    // Opened and locked, but nothing applied.
    QVERIFY(port._state.handle >= 0);
    const termios during = pty.attributes();
    QCOMPARE(during.c_lflag, before.c_lflag);
    QCOMPARE(during.c_cflag, before.c_cflag);
    // A failed open can leave the descriptor open, so a caller has to close the record after this
    // error too.
    QCOMPARE(serial_port_close(&port), int(E_SERIAL_OK));
    QCOMPARE(port._state.handle, -1);
    QCOMPARE(pty.attributes().c_lflag, before.c_lflag);
}

void TestSerialPort::openFailures_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Tells whether the failure happens after the descriptor was obtained. A missing device leaves
    // the handle at -1, while a plain file opens and is only then found to be no terminal.
    QTest::addColumn<bool>("handleOpen");

    const QByteArray missing = kwqtest::path("/dev/ttyNONE").toLocal8Bit();
    QTest::newRow("missing device") << missing << int(E_SERIAL_OPEN)
                                    << QString("Failed to open port '%1': No such file or directory.")
                                           .arg(QString::fromLocal8Bit(missing))
                                    << false;
    kwqtest::writeFile("/dev/notatty", "plain file");
    const QByteArray plain = kwqtest::path("/dev/notatty").toLocal8Bit();
    QTest::newRow("not a terminal") << plain << int(E_SERIAL_NOTTY)
                                    << QString("Port is no TTY: %1]\n\n").arg(QString::fromLocal8Bit(plain)) << true;
    // The path is exactly as long as the field, so no byte is left for the terminator. The
    // expected message is cut to 127 characters: the lead-in up to and including the quote takes
    // 21, which leaves room for 106 of the letters, and the reason at the end is lost.
    const QByteArray tooLong(sizeof(serial_port_t::file), 'a');
    QTest::newRow("path without room for its terminator")
        << tooLong << int(E_SERIAL_OPEN)
        << QString("Failed to open port '%1': File name too long.").arg(QString(127, 'a')).left(127) << false;
}

void TestSerialPort::openFailures()
{
    QFETCH(QByteArray, path);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, handleOpen);
    serial_port_t port;
    serial_port_init(&port);
    // A raw copy is used because setFile would add a terminator and so remove the over-long case.
    // For shorter paths the extra byte is the QByteArray's own terminating zero; for the over-long
    // one the minimum stops the copy at the end of the field.
    std::memcpy(port.file, path.constData(), std::min<size_t>(size_t(path.size()) + 1, sizeof port.file));
    QCOMPARE(serial_port_open(&port), code);
    QCOMPARE(int(port._state.error_code), code);
    QCOMPARE(errorText(port), text);
    QCOMPARE(port._state.handle >= 0, handleOpen);
    // Close must succeed whether or not the failed open left a descriptor, and must end with the
    // handle at -1 in both cases.
    QCOMPARE(serial_port_close(&port), int(E_SERIAL_OK));
    QCOMPARE(port._state.handle, -1);
}

void TestSerialPort::closeWithoutOpenTouchesNoDescriptor()
{
    // A record that was only initialised must not close descriptor 0.
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    const int saved = dup(0);
    // Descriptor 0 becomes the read end of a pipe, so it is certain to be open when close is
    // called, however the test was started.
    QVERIFY(dup2(fds[0], 0) == 0);
    serial_port_t port;
    serial_port_init(&port);
    QCOMPARE(serial_port_close(&port), int(E_SERIAL_OK));
    // The answer is stored and checked only after descriptor 0 is back in place, because a failing
    // QVERIFY leaves the function at once.
    const bool stillOpen = fcntl(0, F_GETFD) != -1;
    dup2(saved, 0);
    ::close(saved);
    ::close(fds[0]);
    ::close(fds[1]);
    QVERIFY(stillOpen);
}

void TestSerialPort::secondOpenWaitsForTheLock()
{
    Pty pty;
    serial_port_t first;
    QCOMPARE(openOn(&first, pty), int(E_SERIAL_OK));

    // The start value 1 stands for "not finished" and differs from E_SERIAL_OK. The variable is
    // atomic because the main thread reads it while the opener may be writing it.
    std::atomic_int secondResult{1};
    serial_port_t second;
    std::thread opener([&] { secondResult = openOn(&second, pty); });
    QThread::msleep(300);
    QCOMPARE(secondResult.load(), 1); // still waiting for the lock
    serial_port_close(&first);
    // Joining comes before the result is read and before second is closed, since the opener thread
    // fills in that record.
    opener.join();
    QCOMPARE(secondResult.load(), int(E_SERIAL_OK));
    serial_port_close(&second);
}

void TestSerialPort::readAndWrite()
{
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));
    // Time-outs are in microseconds, so both are 2 seconds. They are set after openOn because its
    // init puts them back to -1.
    port.timeout_us = 2000000;
    port.write_timeout = 2000000;

    // Binary data both ways, unchanged (raw mode: no CR/LF translation).
    const QByteArray out("\x1b\x01\x00\x01\x0e\x01\x14\r\n\x11\x13\xff", 12);
    QCOMPARE(serial_port_write(&port, reinterpret_cast<const unsigned char *>(out.constData()), unsigned(out.size())),
             out.size());
    QCOMPARE(pty.readMaster(out.size()), out);

    unsigned char in[12] = {};
    // The device sends 5 bytes, pauses for 100 ms and sends the other 7. One read call has to
    // collect both parts and return 12 rather than stop at the first batch.
    std::thread device([&] {
        ::write(pty.master, out.constData(), 5);
        QThread::msleep(100);
        ::write(pty.master, out.constData() + 5, out.size() - 5);
    });
    QCOMPARE(serial_port_read(&port, in, sizeof in), int(sizeof in));
    device.join();
    QCOMPARE(QByteArray(reinterpret_cast<char *>(in), sizeof in), out);

    // A read of no bytes returns at once.
    QElapsedTimer clock;
    clock.start();
    // The port's time-out is still 2 seconds and no input is waiting, so a read that waited for
    // data before looking at the count would break the 100 ms limit below.
    QCOMPARE(serial_port_read(&port, in, 0), 0);
    QVERIFY(clock.elapsed() < 100);
    serial_port_close(&port);
}

void TestSerialPort::nullArguments()
{
    QCOMPARE(serial_port_init(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_open(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_close(nullptr), int(E_SERIAL_NULLPOINTER));
    unsigned char b = 0;
    QCOMPARE(serial_port_read(nullptr, &b, 1), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_write(nullptr, &b, 1), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_wait_for_events(nullptr, 1, 1, 1, 0), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_clear_buffers(nullptr, 0), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_get_cts(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_get_dsr(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_get_dtr(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_get_rts(nullptr), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_set_dtr(nullptr, 1), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(serial_port_set_rts(nullptr, 1), int(E_SERIAL_NULLPOINTER));
    // The dump returns nothing to compare; the test is that the call comes back.
    serial_port_dump(nullptr);

    serial_port_t port;
    serial_port_init(&port);
    // With a valid record but no buffer the return value is -1, and the specific code is found in
    // the record. With no record at all, as above, the code itself is returned.
    QCOMPARE(serial_port_read(&port, nullptr, 1), -1);
    QCOMPARE(int(port._state.error_code), int(E_SERIAL_NULLPOINTER));
    QCOMPARE(errorText(port), QStringLiteral("Null pointer given"));
    // Init clears the error left by the read, so the text checked next must come from the write.
    serial_port_init(&port);
    QCOMPARE(serial_port_write(&port, nullptr, 1), -1);
    QCOMPARE(errorText(port), QStringLiteral("Null pointer given"));
}

void TestSerialPort::readTimesOutKeepingPartialBytes()
{
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));
    port.timeout_us = 1000000;
    ::write(pty.master, "ab", 2);

    unsigned char in[4] = {0, 0, 0, 0};
    QElapsedTimer clock;
    clock.start();
    // Two of the four bytes are there, so the read waits for the rest and then reports the error
    // code, not the count 2. The bytes already received stay in the buffer.
    QCOMPARE(serial_port_read(&port, in, sizeof in), int(E_SERIAL_READ));
    const qint64 elapsed = clock.elapsed();
    // 1000000 microseconds must last at least 1000 ms. The upper limit of 2000 ms would catch a
    // read that waits its whole time-out a second time.
    QVERIFY2(elapsed >= 1000 && elapsed < 2000, qPrintable(QString::number(elapsed)));
    QVERIFY(errorText(port).startsWith("Reading timeout: "));
    QCOMPARE(in[0], (unsigned char)'a');
    QCOMPARE(in[1], (unsigned char)'b');
    serial_port_close(&port);
}

void TestSerialPort::writeWaitsForRoomUpToItsTimeout()
{
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));

    // Fill the device's output buffer: nobody reads the master. The pty
    // moves bytes on behind the scenes, so fill until a pause frees nothing.
    const QByteArray chunk(4096, 'x');
    int filled = 0;
    for (int round = 0; round < 1000; ++round) {
        int thisRound = 0;
        for (;;) {
            // Writing straight to the handle bypasses the module's own waiting. It relies on the
            // descriptor being non-blocking, so that a full buffer gives EAGAIN instead of
            // stopping the test.
            const ssize_t n = ::write(port._state.handle, chunk.constData(), size_t(chunk.size()));
            if (n <= 0)
                break;
            thisRound += int(n);
        }
        QCOMPARE(errno, EAGAIN);
        filled += thisRound;
        // The loop ends only when a round that follows a 50 ms pause could write nothing. The
        // first round never ends it, since no pause has come before.
        if (thisRound == 0 && round > 0)
            break;
        QThread::msleep(50);
    }
    QVERIFY(filled > 0);

    // Full buffer and no reader: the write waits for its time-out, then fails.
    port.write_timeout = 500000;
    QElapsedTimer clock;
    clock.start();
    // Sixteen bytes are enough because the buffer has no room left. The time-out comes back as
    // E_SERIAL_READ, the code a read time-out also gives, so the text below is what tells the two
    // apart.
    QCOMPARE(serial_port_write(&port, reinterpret_cast<const unsigned char *>(chunk.constData()), 16),
             int(E_SERIAL_READ));
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(errorText(port).startsWith("Writing timeout: "));

    // The device takes bytes again after a while: the write completes.
    port.write_timeout = 5000000;
    std::atomic_bool stop{false};
    // The reader starts after 300 ms, so the write begins against a full buffer and must resume
    // when room appears. The master is non-blocking, so an empty read returns and the loop gets to
    // see stop.
    std::thread drain([&] {
        QThread::msleep(300);
        char buf[4096];
        while (!stop) {
            if (::read(pty.master, buf, sizeof buf) <= 0)
                QThread::msleep(1);
        }
    });
    const QByteArray tail(1000, 'y');
    clock.restart();
    const int written = serial_port_write(&port, reinterpret_cast<const unsigned char *>(tail.constData()),
                                          unsigned(tail.size()));
    const qint64 elapsed = clock.elapsed();
    // The thread is stopped and joined before the checks, because a failing check returns from the
    // function and would destroy a thread that is still running.
    stop = true;
    drain.join();
    QCOMPARE(written, tail.size());
    // The lower limit is 250 ms rather than 300 because the thread may start its sleep before the
    // clock restarts. The upper limit stays below the 5 second time-out.
    QVERIFY2(elapsed >= 250 && elapsed < 4000, qPrintable(QString::number(elapsed)));
    serial_port_close(&port);
}

void TestSerialPort::waitForEvents()
{
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));

    QElapsedTimer clock;
    clock.start();
    // A time-out of -1 makes this call a poll, not an endless wait, and 0 means that nothing is
    // ready.
    QCOMPARE(serial_port_wait_for_events(&port, 1, 0, 0, -1), 0); // nothing waiting, no blocking
    QVERIFY(clock.elapsed() < 100);
    clock.restart();
    QCOMPARE(serial_port_wait_for_events(&port, 1, 0, 0, 200000), 0);
    QVERIFY(clock.elapsed() >= 190);

    ::write(pty.master, "z", 1);
    // Bytes written at the master reach the slave with a slight delay, so the poll is repeated
    // until it sees them. The byte is never read and stays ready for the next calls.
    QTRY_COMPARE(serial_port_wait_for_events(&port, 1, 0, 0, -1), 1);
    // The result is a bit mask: 1 for readable and 2 for writable. Asking for both gives 1 + 2 =
    // 3, and asking only for writable gives 2 although input is waiting.
    QCOMPARE(serial_port_wait_for_events(&port, 1, 1, 0, 0), 3);
    QCOMPARE(serial_port_wait_for_events(&port, 0, 1, 0, 0), 2);
    serial_port_close(&port);
    // After close the handle is -1, so the wait must fail with its own code instead of reporting
    // "nothing ready".
    QCOMPARE(serial_port_wait_for_events(&port, 1, 0, 0, 0), int(E_SERIAL_SELECT));
    QVERIFY(errorText(port).startsWith("Waiting for i/o states failed (select()<0): "));
}

void TestSerialPort::clearBuffersDiscardsInput()
{
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));
    ::write(pty.master, "stale", 5);
    // The input must have arrived before the buffers are cleared. Otherwise the bytes could turn
    // up after the clear and the last check would fail at random.
    QTRY_COMPARE(serial_port_wait_for_events(&port, 1, 0, 0, -1), 1);
    QCOMPARE(serial_port_clear_buffers(&port, 0), 0);
    QCOMPARE(serial_port_wait_for_events(&port, 1, 0, 0, -1), 0);
    serial_port_close(&port);
}

void TestSerialPort::modemLinesOnPseudoTerminal()
{
    // A pty has no modem lines: every query and switch reports the refusal
    // with its own text, and the port stays usable.
    Pty pty;
    serial_port_t port;
    QCOMPARE(openOn(&port, pty), int(E_SERIAL_OK));
    QCOMPARE(port._state.mdlns_known, 0);

    // The six calls share one error code, so the start of the message is what shows which line was
    // asked for.
    QCOMPARE(serial_port_get_cts(&port), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for CTS: "));
    QCOMPARE(serial_port_get_dsr(&port), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for DSR: "));
    QCOMPARE(serial_port_get_dtr(&port), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for DTR: "));
    QCOMPARE(serial_port_get_rts(&port), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for RTS: "));
    QCOMPARE(serial_port_set_dtr(&port, 1), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for set DTR: "));
    QCOMPARE(serial_port_set_rts(&port, 1), int(E_SERIAL_IOCTL));
    QVERIFY(errorText(port).startsWith("ioctl() failed for set RTS: "));

    port.write_timeout = 1000000;
    QCOMPARE(serial_port_write(&port, reinterpret_cast<const unsigned char *>("ok"), 2), 2);
    QCOMPARE(pty.readMaster(2), QByteArray("ok"));
    serial_port_close(&port);
}

void TestSerialPort::dumpListsTheRecord()
{
    serial_port_t port;
    serial_port_init(&port);
    setFile(&port, "/dev/ttyACM0");

    // Capture the standard error stream.
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    // Flushing before the switch sends older buffered text to the real stream. The flush after the
    // dump pushes its text into the pipe before descriptor 2 is put back.
    fflush(stderr);
    const int saved = dup(2);
    dup2(fds[1], 2);
    serial_port_dump(&port);
    fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ::close(fds[1]);
    QByteArray text;
    char buf[4096];
    ssize_t n;
    // The loop ends at end of file, which comes only once no write end is open. That is why
    // descriptor 2 is restored and fds[1] closed first. Nothing reads while the dump runs, so its
    // text has to fit in the pipe's buffer.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        text.append(buf, int(n));
    ::close(fds[0]);

    QVERIFY(text.startsWith("serial_port = {\n"));
    QVERIFY(text.endsWith("};\n\n"));
    // Only the presence of the names is tested, not their order or values. The name is passed as
    // the failure message so that the absent one is shown.
    for (const char *field : {"file", "baudrate", "parity", "databits", "stopbits", "local", "flush", "set_dtr",
                              "set_rts", "timeout_us", "write_timeout", "_state", "error_code", "error_string",
                              "handle", "mdlns", "mdlns_orig", "attr", "attr_orig", "c_iflag", "c_cc", "c_ospeed"})
        QVERIFY2(text.contains(field), field);
    QVERIFY(text.contains("/dev/ttyACM0"));
    QVERIFY(text.contains("(string)"));
    QVERIFY(text.contains("h\n"));
}

KWQ_TEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"

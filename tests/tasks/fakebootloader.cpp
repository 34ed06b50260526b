/*
 * Plays the device end of a serial line over a pseudo-terminal. A client opens the slave side
 * through the link made by linkAs(), while a worker thread reads the master side, assembles frames
 * in run(), and passes each valid one to handle(), which records it and sends the answer built by
 * answerTo(). The mutex guards the records and the flash image, so tests can inspect them while
 * the worker runs. stop() must join the worker before the descriptors are closed.
 */
#include "fakebootloader.h"

#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

// The flash starts as all 0xFF, the state of erased flash memory.
FakeBootLoader::FakeBootLoader()
    : memory(FLASH_BYTES, char(0xFF))
    , messageBuffer(300, '\0')
{
    char name[64] = {};
    // The slave stays open here as well: on Linux the master reports a hang-up once the last slave
    // descriptor is closed, which would happen between two openings by the client. On failure
    // slavePath stays empty and linkAs() returns false.
    if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
        slavePath = name;
    // With a full terminal buffer a blocking write could keep the worker from seeing the stop
    // request; non-blocking, sendFrame() gets control back and checks it.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

FakeBootLoader::~FakeBootLoader()
{
    stop();
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
}

bool FakeBootLoader::linkAs(const QString &name)
{
    const QString link = kwqtest::path(QStringLiteral("/dev/") + name);
    QDir().mkpath(QFileInfo(link).absolutePath());
    // QFile::link() fails when the name exists, so a link from an earlier instance is removed
    // first.
    QFile::remove(link);
    return !slavePath.isEmpty() && QFile::link(QString::fromLocal8Bit(slavePath), link);
}

void FakeBootLoader::start()
{
    worker = std::thread([this] { run(); });
}

void FakeBootLoader::stop()
{
    stopping = true;
    // A joined thread is no longer joinable, so the destructor may call stop() again after a test
    // did.
    if (worker.joinable())
        worker.join();
}

QList<QByteArray> FakeBootLoader::bodies() const
{
    QMutexLocker lock(&mutex);
    return received;
}

QList<int> FakeBootLoader::sequenceNumbers() const
{
    QMutexLocker lock(&mutex);
    return seqs;
}

QByteArray FakeBootLoader::flash() const
{
    QMutexLocker lock(&mutex);
    return memory;
}

int FakeBootLoader::bytesReceived() const
{
    QMutexLocker lock(&mutex);
    return byteCount;
}

void FakeBootLoader::run()
{
    // Frame receiver with the same layout the flasher sends.
    enum { START, SEQ, SIZE1, SIZE2, TOKEN, DATA, CHECK } state = START;
    // "running" is the XOR of all bytes from the start byte through the checksum, so it ends at 0
    // for an intact frame: 1B 01 00 01 0E 10 gives 05, and the checksum 05 brings it to 0.
    uint8_t seq = 0, running = 0;
    int size = 0;
    QByteArray body;
    while (!stopping) {
        pollfd pfd{master, POLLIN, 0};
        // The 20 ms limit lets the loop notice "stopping" on a quiet line.
        if (poll(&pfd, 1, 20) <= 0)
            continue;
        unsigned char buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            continue;
        {
            QMutexLocker lock(&mutex);
            byteCount += int(n);
        }
        // The bytes are counted but never parsed, so the client meets a device that receives and
        // does not answer.
        if (silent)
            continue;
        // The parser state lives outside the read loop, so a frame may arrive split over several
        // reads.
        for (ssize_t i = 0; i < n; ++i) {
            const uint8_t c = buf[i];
            running ^= c;
            switch (state) {
            case START:
                if (c == 0x1B) {
                    // Set, not XORed, to discard what noise before the frame left in the sum.
                    running = 0x1B;
                    state = SEQ;
                }
                break;
            case SEQ:
                seq = c;
                state = SIZE1;
                break;
            case SIZE1:
                size = c << 8;
                state = SIZE2;
                break;
            case SIZE2:
                size |= c;
                state = TOKEN;
                break;
            case TOKEN:
                body.clear();
                state = c == 0x0E ? (size ? DATA : CHECK) : START;
                break;
            case DATA:
                body += char(c);
                if (body.size() == size)
                    state = CHECK;
                break;
            case CHECK:
                state = START;
                // A damaged frame is dropped without a record or an answer.
                if (running == 0)
                    handle(seq, body);
                break;
            }
        }
    }
}

void FakeBootLoader::handle(uint8_t seq, const QByteArray &body)
{
    int count;
    {
        QMutexLocker lock(&mutex);
        received << body;
        seqs << seq;
        count = received.size();
    }
    // With lateAnswerBefore 3, the third frame is preceded by a repeat of the second one's answer
    // under its old sequence number.
    if (lateAnswerBefore && count == lateAnswerBefore)
        sendFrame(lastSeq, lastAnswer);
    const QByteArray answer = answerTo(body);
    // The first answer then goes out twice, damaged and then intact.
    if (badChecksumFirst && firstAnswer)
        sendFrame(seq, answer, true);
    firstAnswer = false;
    sendFrame(seq, answer);
    lastSeq = seq;
    lastAnswer = answer;
}

QByteArray FakeBootLoader::answerTo(const QByteArray &body)
{
    QMutexLocker lock(&mutex);
    // Only the front is overwritten; bytes beyond this body remain from earlier messages. A page
    // write shorter than its announced size therefore programs those leftovers.
    messageBuffer.replace(0, body.size(), body);
    const uint8_t command = uint8_t(body.at(0));
    switch (command) {
    case 0x01:
        // The length is explicit because of the zero byte inside, and the literal is split because
        // the "A" would otherwise extend the hex escape.
        return QByteArray("\x01\x00\x08" "AVRISP_2", 11);
    case 0x10:
        return progModeAnswer;
    case 0x1D: {
        char returned = 0;
        if (uint8_t(body.at(4)) == 0x30)
            returned = signature.at(qBound(0, int(body.at(6)), 2));
        QByteArray a("\x1D\x00\x00", 3);
        a += body.at(4);
        a += '\0';
        a += returned;
        a += '\0';
        return a;
    }
    case 0x06: {
        // Big-endian word address with its top bit masked off, doubled to a byte address: 80 01 00
        // 00 gives word 0x10000, byte 0x20000.
        const uint32_t word = (uint32_t(uint8_t(body[1])) << 24 | uint32_t(uint8_t(body[2])) << 16
                               | uint32_t(uint8_t(body[3])) << 8 | uint8_t(body[4]))
                              & 0x7FFFFFFFu;
        address = word * 2;
        return QByteArray("\x06\x00", 2);
    }
    case 0x13: {
        const int size = uint8_t(body[1]) << 8 | uint8_t(body[2]);
        if (pageWriteStatus == 0 && int(address) + size <= memory.size())
            memory.replace(int(address), size, messageBuffer.mid(10, size));
        // The address advances even when nothing was stored, so consecutive pages need no new
        // address command.
        address += uint32_t(size);
        QByteArray a("\x13", 1);
        a += char(pageWriteStatus);
        return a;
    }
    case 0x14: {
        const int size = uint8_t(body[1]) << 8 | uint8_t(body[2]);
        QByteArray a("\x14\x00", 2);
        QByteArray data = memory.mid(int(address), size);
        // Inverts one byte in the answer only; the flash stays intact. With address 256, size 256
        // and corruptReadAt 300, it is data[44].
        if (corruptReadAt >= int(address) && corruptReadAt < int(address) + size)
            data[corruptReadAt - int(address)] = char(~data[corruptReadAt - int(address)]);
        a += data;
        a += '\0';
        address += uint32_t(size);
        return a;
    }
    default: {
        QByteArray a;
        a += char(command);
        a += char(0xC0);
        return a;
    }
    }
}

void FakeBootLoader::sendFrame(uint8_t seq, const QByteArray &body, bool badChecksum)
{
    QByteArray frame;
    frame += char(0x1B);
    frame += char(seq);
    frame += char(body.size() >> 8);
    frame += char(body.size() & 0xff);
    frame += char(0x0E);
    frame += body;
    uint8_t sum = 0;
    for (char c : qAsConst(frame))
        sum ^= uint8_t(c);
    // XOR with a nonzero value always yields a wrong checksum.
    frame += char(badChecksum ? sum ^ 0x55 : sum);
    int off = 0;
    // A write may take only part of the frame, so the rest is retried until sent or stopped.
    while (off < frame.size() && !stopping) {
        const ssize_t n = ::write(master, frame.constData() + off, size_t(frame.size() - off));
        if (n > 0)
            off += int(n);
        else
            usleep(500);
    }
}

// STK500 version 2 exchange of the firmware flasher (Atmel AVR068).

#include "firmwareupdatetask.h"

#include "utility/serialport.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr uint8_t MESSAGE_START = 0x1B;
constexpr uint8_t MESSAGE_TOKEN = 0x0E;
constexpr uint8_t STATUS_CMD_OK = 0x00;

constexpr uint8_t CMD_LOAD_ADDRESS = 0x06;
constexpr uint8_t CMD_PROGRAM_FLASH_ISP = 0x13;
constexpr uint8_t CMD_READ_FLASH_ISP = 0x14;
constexpr uint8_t CMD_SPI_MULTI = 0x1D;

// Flash is read back in blocks of this many bytes.
constexpr int READ_BLOCK_BYTES = 256;
// Erased flash reads as 0xFF; a short last page is padded with it.
constexpr uint8_t ERASED_BYTE = 0xFF;

// True when an answer echoes the command and reports success.
bool answerOk(const QByteArray &answer, uint8_t command, int minimumSize = 2)
{
    // The size is tested first so that the two indexed bytes exist; minimumSize must therefore not
    // go below 2.
    return answer.size() >= minimumSize && uint8_t(answer[0]) == command
        && uint8_t(answer[1]) == STATUS_CMD_OK;
}

} // namespace

// Frames the body as start byte, sequence number, two size bytes (high first), token, body and
// checksum, then waits for the answer carrying the same sequence number. A true result only means
// that an intact answer came; callers judge its status byte themselves.
bool FirmwareUpdateTask::sendMessageRaw(serial_port_t *port, const QByteArray &body, QByteArray *answer)
{
    const uint8_t seq = sendSeq;
    QByteArray frame;
    frame.reserve(body.size() + 6);
    frame += char(MESSAGE_START);
    frame += char(seq);
    frame += char((body.size() >> 8) & 0xff);
    frame += char(body.size() & 0xff);
    frame += char(MESSAGE_TOKEN);
    frame += body;
    // XOR of every byte before it, so that XOR over the complete frame is 0. Body 01 with sequence
    // number 1 gives 1B ^ 01 ^ 00 ^ 01 ^ 0E ^ 01 = 14.
    uint8_t checksum = 0;
    for (char c : qAsConst(frame))
        checksum ^= uint8_t(c);
    frame += char(checksum);
    // Moves on even when the write below fails; seq keeps the number that this message's answer
    // must carry.
    ++sendSeq;

    const int written = serial_port_write(port, reinterpret_cast<const unsigned char *>(frame.constData()),
                                          unsigned(frame.size()));
    // A negative return and a partial write both count as failure, and no answer is awaited.
    if (written < frame.size()) {
        qDebug() << "[FirmwareTask]" << "write failed:" << port->_state.error_string;
        return false;
    }
    return receiveMessageRaw(port, seq, answer);
}

// Takes the answer apart byte by byte with a state machine. Noise and unwanted frames send it back
// to START without ending the wait; it returns only with the matching frame or when a read fails,
// which includes the port's read timeout.
bool FirmwareUpdateTask::receiveMessageRaw(serial_port_t *port, uint8_t seq, QByteArray *answer)
{
    answer->clear();
    ReceiveState state = START;
    uint8_t running = 0;
    uint8_t frameSeq = 0;
    int bodySize = 0;
    for (;;) {
        unsigned char c = 0;
        if (serial_port_read(port, &c, 1) != 1) {
            qDebug() << "[FirmwareTask]" << "read failed:" << port->_state.error_string;
            return false;
        }
        // Runs over every byte, the checksum included, so an intact frame ends at 0.
        running ^= c;
        switch (state) {
        case START:
            if (c == MESSAGE_START) {
                // Restarts the sum at the start byte, which drops whatever noise before the frame
                // had added.
                running = MESSAGE_START;
                state = GETSEQ;
            }
            break;
        case GETSEQ:
            frameSeq = c;
            state = MSGSIZE1;
            break;
        case MSGSIZE1:
            // The size arrives high byte first: 01 then 02 gives 258.
            bodySize = c << 8;
            state = MSGSIZE2;
            break;
        case MSGSIZE2:
            bodySize |= c;
            state = TOKEN;
            break;
        case TOKEN:
            if (c == MESSAGE_TOKEN) {
                answer->clear();
                // An empty body has no DATA byte to wait for, so the checksum comes next.
                state = bodySize > 0 ? DATA : CHECKSUM;
            } else {
                // Without the token this was no frame start, so the search for a start byte begins
                // again.
                state = START;
            }
            break;
        case DATA:
            *answer += char(c);
            if (answer->size() >= bodySize)
                state = CHECKSUM;
            break;
        case CHECKSUM:
            // Set before the checks so that a dropped frame leaves the machine ready for the next
            // one.
            state = START;
            if (running != 0) {
                qDebug() << "[FirmwareTask]" << "answer with a bad checksum dropped";
                break;
            }
            // Only the answer to this message counts; a late answer to an
            // earlier one is dropped.
            if (frameSeq != seq) {
                qDebug() << "[FirmwareTask]" << "answer to message" << frameSeq << "dropped, waiting for" << seq;
                break;
            }
            return true;
        }
    }
}

// Wraps one chip command in a message and hands back the four reply bytes, taken from answer
// positions 2 to 5 behind the command echo and status. The minimum size of 6 guarantees that they
// are there.
bool FirmwareUpdateTask::sendISPToSerial(serial_port_t *port, const uint8_t command[4], QByteArray *returned)
{
    // Multi-byte SPI command: 4 bytes out, 4 bytes back, collected from the first.
    QByteArray body("\x1D\x04\x04\x00", 4);
    body.append(reinterpret_cast<const char *>(command), 4);
    QByteArray answer;
    if (!sendMessageRaw(port, body, &answer))
        return false;
    // 1D, status, the four bytes returned by the chip, status.
    if (!answerOk(answer, CMD_SPI_MULTI, 6)) {
        qDebug() << "[FirmwareTask]" << "chip command refused:" << answer.toHex(' ');
        return false;
    }
    *returned = answer.mid(2, 4);
    return true;
}

bool FirmwareUpdateTask::loadAddress(serial_port_t *port, int pageBytes, int pages)
{
    // Word address 0; bit 31 tells the boot loader to set the extended address.
    const bool extended = qint64(pages) * pageBytes >= 65536;
    // The explicit lengths are needed because the literals contain zero bytes, at which a plain C
    // string would end. 1024 pages of 256 bytes make 262144 bytes, so that chip gets the 0x80
    // form.
    const QByteArray body = extended ? QByteArray("\x06\x80\x00\x00\x00", 5) : QByteArray("\x06\x00\x00\x00\x00", 5);
    QByteArray answer;
    return sendMessageRaw(port, body, &answer) && answerOk(answer, CMD_LOAD_ADDRESS);
}

// Sets the address once and then sends the pages in ascending order without gaps, since the page
// messages carry no address of their own. The first refused page ends the run.
bool FirmwareUpdateTask::writeFlash(serial_port_t *port, const std::vector<uint8_t> &data, int pageWords,
                                    int pages)
{
    const int pageBytes = 2 * pageWords;
    if (!loadAddress(port, pageBytes, pages))
        return false;
    // Rounds up so that a partial last page is counted: 300 bytes with 256-byte pages give (300 +
    // 255) / 256 = 2.
    const size_t count = (data.size() + pageBytes - 1) / pageBytes;
    // Byte count, mode 0xC1, delay 10, command bytes 40 4C 20, poll values 0 0.
    const char header[10] = {char(CMD_PROGRAM_FLASH_ISP), char(pageBytes >> 8), char(pageBytes & 0xff),
                             char(0xC1), 0x0A, 0x40, 0x4C, 0x20, 0x00, 0x00};
    for (size_t i = 1; i <= count; ++i) {
        // Writing covers 10 to 55 percent: with two pages the first reports int(32.5) = 32 and the
        // second 55.
        setProgress(int(10 + 45.0 * double(i) / double(count)));
        // For 300 bytes the second page runs from 256 to 300, that is 44 image bytes followed by
        // 212 of padding.
        const size_t from = (i - 1) * pageBytes;
        const size_t to = std::min(data.size(), i * pageBytes);
        QByteArray body(header, sizeof header);
        body.append(reinterpret_cast<const char *>(data.data() + from), int(to - from));
        // The boot loader always writes the full page from its buffer:
        // padding keeps the previous message's bytes out of flash.
        body.append(int(pageBytes - (to - from)), char(ERASED_BYTE));
        QByteArray answer;
        if (!sendMessageRaw(port, body, &answer) || !answerOk(answer, CMD_PROGRAM_FLASH_ISP)) {
            qDebug() << "[FirmwareTask]" << "page write failed" << i << answer.toHex(' ');
            return false;
        }
    }
    return true;
}

// Reads the flash back from address 0 and compares it with the image. The address has to be loaded
// again because writing has moved the position on.
bool FirmwareUpdateTask::verifyFlash(serial_port_t *port, const std::vector<uint8_t> &data, int pageWords,
                                     int pages)
{
    if (!loadAddress(port, 2 * pageWords, pages))
        return false;
    const size_t count = (data.size() + READ_BLOCK_BYTES - 1) / READ_BLOCK_BYTES;
    // Bytes 01 00 ask for 256 bytes and must match READ_BLOCK_BYTES, which sets the expected
    // answer size and the step through the image.
    const QByteArray body("\x14\x01\x00\x20", 4);
    for (size_t i = 1; i <= count; ++i) {
        setProgress(int(55 + 45.0 * double(i) / double(count)));
        QByteArray answer;
        if (!sendMessageRaw(port, body, &answer) || !answerOk(answer, CMD_READ_FLASH_ISP, 2 + READ_BLOCK_BYTES)) {
            qDebug() << "[FirmwareTask]" << "flash read failed" << i;
            return false;
        }
        const size_t from = (i - 1) * READ_BLOCK_BYTES;
        // Only the image's own bytes count in the last block: of 300 bytes, block 2 compares 44,
        // and the padding behind them is ignored. The + 2 below skips the command echo and the
        // status.
        const size_t length = std::min<size_t>(READ_BLOCK_BYTES, data.size() - from);
        if (!std::equal(data.begin() + from, data.begin() + from + length,
                        reinterpret_cast<const uint8_t *>(answer.constData()) + 2)) {
            qDebug() << "[FirmwareTask]" << "flash differs in block" << i;
            return false;
        }
    }
    return true;
}

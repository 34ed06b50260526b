#ifndef KWQ_FAKEBOOTLOADER_H
#define KWQ_FAKEBOOTLOADER_H

// A scripted STK500v2 boot loader on a pseudo-terminal, for flasher tests
// that need to steer or break the exchange. It keeps a flash image of its
// own and writes a page the way the real boot loader does: the page's full
// byte count from its message buffer, whatever the last message carried.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <thread>

class FakeBootLoader
{
public:
    FakeBootLoader();
    ~FakeBootLoader();

    // Make the pty reachable as "/dev/<name>" under the test root.
    bool linkAs(const QString &name);
    void start();
    void stop();

    // Behaviour; set before start.
    QByteArray signature = QByteArray("\x1E\x98\x01", 3);
    QByteArray progModeAnswer = QByteArray("\x10\x00", 2);
    bool silent = false;
    // Send the first answer with a wrong checksum before the right one.
    bool badChecksumFirst = false;
    // Before answering message n (counted from 1), repeat the answer to
    // message n - 1 with its old sequence number.
    int lateAnswerBefore = 0;
    uint8_t pageWriteStatus = 0x00;
    // Flash offset whose byte reads back flipped.
    int corruptReadAt = -1;

    // What happened.
    QList<QByteArray> bodies() const;
    QList<int> sequenceNumbers() const;
    QByteArray flash() const;
    int bytesReceived() const;

    static constexpr int FLASH_BYTES = 256 * 1024;

private:
    void run();
    void handle(uint8_t seq, const QByteArray &body);
    QByteArray answerTo(const QByteArray &body);
    void sendFrame(uint8_t seq, const QByteArray &body, bool badChecksum = false);

    int master = -1;
    int slave = -1;
    QByteArray slavePath;
    std::thread worker;
    std::atomic_bool stopping{false};

    mutable QMutex mutex;
    QList<QByteArray> received;
    QList<int> seqs;
    QByteArray memory;
    QByteArray messageBuffer;
    QByteArray lastAnswer;
    uint8_t lastSeq = 0;
    uint32_t address = 0;
    int byteCount = 0;
    bool firstAnswer = true;
};

#endif // KWQ_FAKEBOOTLOADER_H

#ifndef PROTOCOL_STREAM_H
#define PROTOCOL_STREAM_H

// Cuts message frames from a byte stream (a socket's bytes as they arrive).
// The size field is read from the head of the buffer for every frame; a
// frame is handed out once all of its bytes are buffered, and exactly those
// bytes are removed, whether or not the receiver knows or can load it. A
// size field that no frame can have (under 24, or a frame larger than
// MaxFrameBytes) means the stream is out of step: the buffered bytes are
// dropped at once, nothing is waited for, and the owner should drop the
// connection, since what follows cannot be trusted to start a frame.

#include <QByteArray>

class BaseProtocol;

class FrameReader
{
public:
    // Largest whole frame accepted (size field included): generous for an
    // upload piece or a file chunk, small enough that a peer cannot make
    // the reader buffer gigabytes on the word of one header.
    static constexpr qint64 MaxFrameBytes = 16 * 1024 * 1024;

    enum Status {
        NeedMoreData, // no whole frame is buffered yet
        FrameReady,   // a frame was cut from the head of the buffer
        OutOfStep     // the head cannot start a frame; the buffer was dropped
    };

    // Add received bytes at the end of the buffer.
    void append(const QByteArray &bytes);
    void append(const char *data, qint64 size);

    // Cut the frame at the head of the buffer. On FrameReady `frame` holds
    // its bytes and `typeID` its type (BaseProtocol::ParseTypeID); on the
    // other results both are left alone.
    Status readFrame(QByteArray &frame, int &typeID);
    // The same, but `frame` only views the reader's buffer (no copy): it is
    // valid until the next call on the reader. For a receiver that decodes
    // the frame at once.
    Status readFrameView(QByteArray &frame, int &typeID);

    // Bytes buffered and not yet handed out.
    qint64 bufferedBytes() const { return m_buffer.size() - m_head; }
    // The size field of the last head looked at (for logs).
    qint32 lastDeclaredSize() const { return m_lastDeclaredSize; }
    // Forget everything buffered (a new connection).
    void clear();

private:
    Status cutFrame(QByteArray &frame, int &typeID, bool view);
    void compact();

    QByteArray m_buffer;
    qint64 m_head = 0; // start of the unread bytes in m_buffer
    qint32 m_lastDeclaredSize = 0;
};

#endif // PROTOCOL_STREAM_H

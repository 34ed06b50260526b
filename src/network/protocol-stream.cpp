#include "protocol-stream.h"

#include "protocol.h"

void FrameReader::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (bufferedBytes() == 0) {
        // Share the received block instead of copying it.
        m_buffer = bytes;
        m_head = 0;
        return;
    }
    compact();
    m_buffer.append(bytes);
}

void FrameReader::append(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    compact();
    m_buffer.append(data, int(size));
}

FrameReader::Status FrameReader::readFrame(QByteArray &frame, int &typeID)
{
    return cutFrame(frame, typeID, false);
}

FrameReader::Status FrameReader::readFrameView(QByteArray &frame, int &typeID)
{
    return cutFrame(frame, typeID, true);
}

FrameReader::Status FrameReader::cutFrame(QByteArray &frame, int &typeID, bool view)
{
    const qint64 available = bufferedBytes();
    if (available < FrameCodec::SizeFieldBytes)
        return NeedMoreData;
    const char *head = m_buffer.constData() + m_head;
    m_lastDeclaredSize = FrameCodec::get<qint32>(head);
    const qint64 frameBytes = qint64(m_lastDeclaredSize) + FrameCodec::SizeFieldBytes;
    if (m_lastDeclaredSize < BaseProtocol::MinBufferSize || frameBytes > MaxFrameBytes) {
        clear();
        return OutOfStep;
    }
    if (available < frameBytes)
        return NeedMoreData;

    if (m_head == 0 && frameBytes == m_buffer.size())
        frame = m_buffer; // the whole buffer is this frame: no copy
    else if (view)
        frame = QByteArray::fromRawData(m_buffer.constData() + m_head, int(frameBytes));
    else
        frame = m_buffer.mid(int(m_head), int(frameBytes));
    m_head += frameBytes;
    if (m_head == m_buffer.size() && !view)
        clear();
    typeID = BaseProtocol::ParseTypeID(frame, 0, frame.size());
    return FrameReady;
}

void FrameReader::clear()
{
    m_buffer.clear();
    m_head = 0;
}

// Drop the bytes already handed out once they are the larger part of the
// buffer, so that cutting many frames from one block stays linear.
void FrameReader::compact()
{
    if (m_head == 0)
        return;
    if (m_head == m_buffer.size()) {
        clear();
        return;
    }
    if (m_head * 2 >= m_buffer.size()) {
        m_buffer.remove(0, int(m_head));
        m_head = 0;
    }
}

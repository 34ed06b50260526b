// The time-lapse video reader: cutting a Motion-JPEG file into frames.

#include "mjpegparser.h"

namespace {

// Length of the frame marker FF D8 FF.
constexpr int TagBytes = 3;

} // namespace

MJPEGParser::MJPEGParser()
    : fileSize(0)
    , readBytes(0)
    , TagBuf("\xff\xd8\xff", TagBytes)
{
}

bool MJPEGParser::openFile(const QString &path)
{
    closeFile();
    mjpgFile.setFileName(path);
    if (!mjpgFile.open(QIODevice::ReadOnly))
        return false;
    fileSize = mjpgFile.size();
    readBytes = 0;

    const QByteArray first = mjpgFile.read(BlockBytes);
    if (first.size() != BlockBytes || !first.startsWith(TagBuf)) {
        closeFile();
        return false;
    }
    fileBuffer = first;
    readBytes = BlockBytes;
    return fetchNextFrame() > 0;
}

int MJPEGParser::fetchNextFrame()
{
    if (!mjpgFile.isOpen())
        return FETCH_NOT_OPEN;

    // The marker at index 0 starts the current frame; the next one ends it.
    int pos = fileBuffer.indexOf(TagBuf, TagBytes);
    while (pos < 0) {
        const QByteArray block = mjpgFile.read(BlockBytes);
        const int n = block.size();
        if (n != BlockBytes && readBytes + n < fileSize) {
            closeFile(); // the read came up short before the end
            return FETCH_SHORT_READ;
        }
        if (fileBuffer.size() > MaxBufferBytes) {
            closeFile();
            return FETCH_TOO_BIG;
        }
        readBytes += n;
        // Search the new block and the three bytes before it, so that a
        // marker split across two blocks is found, but never the current
        // frame's own marker at the front.
        const int searchFrom = qMax(fileBuffer.size() - TagBytes, TagBytes);
        fileBuffer.append(block);
        pos = fileBuffer.indexOf(TagBuf, searchFrom);
        if (atEndOfFile()) {
            // The rest of the buffer is the last frame, less its final byte.
            pos = fileBuffer.size() - 1;
            break;
        }
    }
    if (pos < TagBytes) {
        closeFile();
        return FETCH_TOO_SHORT;
    }

    const QByteArray frame = fileBuffer.left(pos);
    fileBuffer.remove(0, pos);
    if (atEndOfFile())
        closeFile();

    QPixmap image;
    if (!image.loadFromData(frame, "JPG"))
        return FETCH_DECODE_FAILED;
    currentFrame = image;
    return FETCH_OK;
}

QPixmap MJPEGParser::getFrame() const
{
    return currentFrame;
}

bool MJPEGParser::isFileEnd() const
{
    return !mjpgFile.isOpen() || atEndOfFile();
}

bool MJPEGParser::isFileOpen() const
{
    return mjpgFile.isOpen();
}

void MJPEGParser::closeFile()
{
    if (mjpgFile.isOpen())
        mjpgFile.close();
    fileSize = 0;
    readBytes = 0;
    fileBuffer.clear();
}

bool MJPEGParser::atEndOfFile() const
{
    return readBytes >= fileSize || mjpgFile.atEnd();
}

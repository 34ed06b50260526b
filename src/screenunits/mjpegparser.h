#ifndef MJPEGPARSER_H
#define MJPEGPARSER_H

// The time-lapse video reader. A time-lapse video is a Motion-JPEG file:
// JPEG images back to back, each starting with FF D8 FF. The reader plays
// it frame by frame without loading it whole: it reads 1024-byte blocks,
// cuts the buffer at the next start marker and decodes the piece cut off.
// The last frame of a file is the rest of the buffer less its final byte.

#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <QString>

// The player's state, kept by the screen.
enum VIDEO_PLAY_STATE : int { VIDEO_NONE = 0, VIDEO_PLAY = 1, VIDEO_PAUSED = 2, VIDEO_STOP = 3 };

class MJPEGParser
{
public:
    // Bytes read from the file at a time; a shorter file is refused.
    static constexpr int BlockBytes = 1024;
    // A frame must be found before the buffer holds more than this
    // (one mebibyte less 1025 bytes); otherwise playback stops.
    static constexpr int MaxBufferBytes = 0xFFBFF;

    // What fetchNextFrame returns; callers only tell FETCH_OK from the rest.
    enum FetchResult : int {
        FETCH_OK = 1,
        FETCH_NOT_OPEN = 0,       // no file is open
        FETCH_SHORT_READ = -1,    // a block came up short before the end
        FETCH_TOO_BIG = -2,       // no frame within MaxBufferBytes
        FETCH_TOO_SHORT = -3,     // the piece cut off is 3 bytes or fewer
        FETCH_DECODE_FAILED = -5  // the piece cut off is no JPEG image
    };

    MJPEGParser();
    MJPEGParser(const MJPEGParser &) = delete;
    MJPEGParser &operator=(const MJPEGParser &) = delete;

    // Open a video at path, a host path (closing the one open), check that it is at least one
    // block long and starts with the marker, and decode its first frame.
    // True when the first frame was decoded; a refused file is left closed,
    // one whose first frame does not decode stays open at the next frame.
    bool openFile(const QString &path);
    // Read up to the next frame and decode it into the current frame. Every
    // failure but FETCH_DECODE_FAILED closes the file; the file is also
    // closed once its last frame has been cut.
    int fetchNextFrame();
    // A copy of the last frame decoded.
    QPixmap getFrame() const;
    // True when no file is open, or the whole file has been read.
    bool isFileEnd() const;
    bool isFileOpen() const;
    // Close the file and forget the bytes read; the current frame stays.
    void closeFile();

private:
    friend struct MJPEGParserInspector; // test access to the reader state

    // The whole file has been read, or the file is at its end.
    bool atEndOfFile() const;

    QFile mjpgFile;        // the open video file
    qint64 fileSize;       // its size when opened; 0 when closed
    qint64 readBytes;      // bytes read from it so far; 0 when closed
    QByteArray fileBuffer; // bytes read but not yet cut into frames
    QByteArray TagBuf;     // the frame marker FF D8 FF
    QPixmap currentFrame;  // the last frame decoded
};

#endif // MJPEGPARSER_H

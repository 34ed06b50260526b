/*
 * Answers as a parser with nothing to play: opening returns false, a fetch gives FETCH_NOT_OPEN,
 * both end tests are true and no method sets the frame.
 */
#include "mjpegparser.h"

MJPEGParser::MJPEGParser()
    : fileSize(0)
    , readBytes(0)
    , TagBuf("\xff\xd8\xff", 3)
{
}

bool MJPEGParser::openFile(const QString &)
{
    return false;
}

int MJPEGParser::fetchNextFrame()
{
    return FETCH_NOT_OPEN;
}

QPixmap MJPEGParser::getFrame() const
{
    return currentFrame;
}

bool MJPEGParser::isFileEnd() const
{
    return true;
}

bool MJPEGParser::isFileOpen() const
{
    return mjpgFile.isOpen();
}

void MJPEGParser::closeFile()
{
}

bool MJPEGParser::atEndOfFile() const
{
    return true;
}

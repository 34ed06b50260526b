#ifndef PROTOCOL_UPLOAD_H
#define PROTOCOL_UPLOAD_H

// The upload pieces that only the upload daemon and its desktop clients
// carry: one UploadFileData (14) per numbered piece, one
// UploadFileDataResponse (15) per piece in answer. The screen never sees
// them. Both read and write the frame of protocol.h with the reading rules
// given at each class.

#include "network/protocol.h"

#include <QByteArray>
#include <QMetaType>

// The outcome of one piece.
enum UploadFileDataResult : qint32 {
    UPLOADFILE_ERROR = 0,           // no upload of this client, it has ended, the link is down, or undecodable
    UPLOADFILE_OK = 1,              // written; more bytes are expected
    UPLOADFILE_COMPLETE = 2,        // written, the last one; the files are in place
    UPLOADFILE_FILE_OPENERROR = 3,  // the temporary file could not be opened
    UPLOADFILE_FILE_WRITEERROR = 4, // not all bytes reached the file, or the files could not be put in place
    UPLOADFILE_FILE_SEEKERROR = 5,  // never produced
    UPLOADFILE_FILE_BUFIDERROR = 6, // bufId is not the previous piece's plus 1
    UPLOADFILE_FILE_OVERFLOW = 7    // runs past the G-code part or past the whole upload
};

// One piece of an upload: bufId counts from 1; bufLength is what the piece
// declares, checked against the bytes written (neither codec corrects it).
// Reading: two or more 4-byte values set bufId and bufLength, exactly one
// sets bufId only; the first byte array is the buffer.
class UploadFileData : public BaseProtocol
{
public:
    UploadFileData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bufId;
            qint32 bufLength;
        };
        qint32 value4bits[2];
    };
    QByteArray buffer;
};

// The answer to one piece: lastBufID is the piece's bufId whatever the
// outcome (0 when the piece was not handled). Reading: a first 4-byte value
// that is not a result (0 to 7) leaves uploadRet as it was; a second value
// sets lastBufID.
class UploadFileDataResponse : public BaseProtocol
{
public:
    UploadFileDataResponse();
    PROTOCOL_FILL_SLOTS

    UploadFileDataResult uploadRet;
    qint32 lastBufID;
};

Q_DECLARE_METATYPE(UploadFileData)
Q_DECLARE_METATYPE(UploadFileDataResponse)

#endif // PROTOCOL_UPLOAD_H

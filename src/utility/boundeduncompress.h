#ifndef BOUNDEDUNCOMPRESS_H
#define BOUNDEDUNCOMPRESS_H

// Decompression of qCompress output that never trusts the data. qUncompress
// allocates whatever the first four bytes declare and keeps doubling its
// buffer while the stream goes on, so a few bytes from a file or a peer can
// ask for gigabytes. This reader refuses a declared size above the caller's
// cap, grows its buffer only as output really arrives, and accepts only a
// stream that ends exactly at the declared size.

#include <QByteArray>

enum class UncompressResult {
    Ok,
    Truncated, // fewer than the four size bytes
    TooLarge,  // the declared size is above the cap
    Damaged,   // not a zlib stream, or its length is not the declared one
};

// Decompress data (four bytes of big-endian size, then a zlib stream) into
// out, which is left empty on any failure.
UncompressResult boundedUncompress(const QByteArray &data, int maxSize, QByteArray &out);

// A readable reason for a result ("declared size above the cap").
const char *uncompressResultText(UncompressResult result);

#endif // BOUNDEDUNCOMPRESS_H

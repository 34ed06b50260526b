#include "boundeduncompress.h"

#include <zlib.h>

#include <algorithm>

namespace {

// The output buffer starts at this size (or the declared size when that is
// smaller) and doubles while output arrives.
constexpr int kFirstChunk = 64 * 1024;

} // namespace

UncompressResult boundedUncompress(const QByteArray &data, int maxSize, QByteArray &out)
{
    out.clear();
    if (data.size() < 4)
        return UncompressResult::Truncated;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 declared = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8
        | quint32(bytes[3]);
    if (maxSize < 0 || declared > quint32(maxSize))
        return UncompressResult::TooLarge;
    // qCompress writes an empty input as the four size bytes alone.
    if (data.size() == 4)
        return declared == 0 ? UncompressResult::Ok : UncompressResult::Damaged;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return UncompressResult::Damaged;
    stream.next_in = const_cast<Bytef *>(bytes + 4);
    stream.avail_in = uInt(data.size() - 4);

    const int target = int(declared);
    // One byte more than declared, so that a longer stream shows.
    QByteArray result(std::min(target, kFirstChunk) + 1, Qt::Uninitialized);
    int produced = 0;
    int status = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + produced);
        stream.avail_out = uInt(result.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = result.size() - int(stream.avail_out);
        if (status != Z_OK || produced > target)
            break;
        if (stream.avail_out == 0)
            result.resize(std::min(result.size() * 2, target + 1));
        else if (stream.avail_in == 0)
            break; // input ended before the stream did
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != target)
        return UncompressResult::Damaged;
    result.truncate(produced);
    out = result;
    return UncompressResult::Ok;
}

const char *uncompressResultText(UncompressResult result)
{
    switch (result) {
    case UncompressResult::Ok:
        return "ok";
    case UncompressResult::Truncated:
        return "no size header";
    case UncompressResult::TooLarge:
        return "declared size above the cap";
    case UncompressResult::Damaged:
        return "damaged stream";
    }
    return "unknown";
}

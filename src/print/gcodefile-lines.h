#ifndef GCODEFILE_LINES_H
#define GCODEFILE_LINES_H

// Block-wise line splitting shared by the G-code scan and the start-code
// reader. Both CR and LF end a line, so a CR LF pair yields an empty line.
// The file is read in large blocks; a line that spans two blocks is
// carried over in a small buffer.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>

namespace gcodelines {

constexpr qint64 READ_BLOCK_SIZE = 1 << 20;

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

enum class ReadResult { Finished, Stopped, ReadError };

// Read `size` bytes from the device's current position, which is the file
// offset `start`. Every terminated line goes to onLine(data, length,
// offset), which returns false to stop the reading. When the reading runs
// to the end, the bytes after the last terminator go to onFinal(data,
// length, offset); onFinal is not called when there are none.
template <class OnLine, class OnFinal>
ReadResult forEachLine(QIODevice &dev, qint64 start, qint64 size, OnLine &&onLine, OnFinal &&onFinal,
                       qint64 blockSize = READ_BLOCK_SIZE)
{
    const qint64 bufSize = std::max<qint64>(1, std::min(blockSize, size));
    std::unique_ptr<char[]> buf(new char[size_t(bufSize)]);
    QByteArray carry;
    bool hasCarry = false;
    qint64 carryOffset = 0;
    qint64 pos = start;
    qint64 remaining = size;

    while (remaining > 0) {
        const qint64 got = dev.read(buf.get(), std::min(bufSize, remaining));
        if (got <= 0)
            return ReadResult::ReadError;
        remaining -= got;
        const char *const begin = buf.get();
        const char *const end = begin + got;
        const char *p = begin;
        // Next LF and next CR at or after p; end when there is none.
        const char *lf = nullptr;
        const char *cr = nullptr;
        while (p < end) {
            if (lf < p) {
                lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
                if (!lf)
                    lf = end;
            }
            if (cr < p) {
                cr = static_cast<const char *>(std::memchr(p, '\r', size_t(end - p)));
                if (!cr)
                    cr = end;
            }
            const char *term = std::min(lf, cr);
            if (term == end)
                break;
            bool more;
            if (hasCarry) {
                carry.append(p, int(term - p));
                more = onLine(carry.constData(), carry.size(), carryOffset);
                carry.clear();
                hasCarry = false;
            } else {
                more = onLine(p, int(term - p), pos + (p - begin));
            }
            p = term + 1;
            if (!more)
                return ReadResult::Stopped;
        }
        if (p < end) {
            if (!hasCarry) {
                carryOffset = pos + (p - begin);
                hasCarry = true;
            }
            carry.append(p, int(end - p));
        }
        pos += got;
    }
    if (hasCarry)
        onFinal(carry.constData(), carry.size(), carryOffset);
    return ReadResult::Finished;
}

} // namespace gcodelines

#endif // GCODEFILE_LINES_H

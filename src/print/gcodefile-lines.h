#ifndef GCODEFILE_LINES_H
#define GCODEFILE_LINES_H

// Block-wise line splitting shared by the G-code scan and the start-code
// reader. Both CR and LF end a line, so a CR LF pair yields an empty line.
// The file is read in large blocks; a line that spans two blocks is
// carried over in a small buffer. Of a line longer than MAX_KEPT_LINE only
// that many bytes are kept, so a file without line ends (or a binary file)
// is read within a fixed amount of memory.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gcodelines {

constexpr qint64 READ_BLOCK_SIZE = 1 << 20;
// Bytes kept of one line; a G-code command is never this long.
constexpr int MAX_KEPT_LINE = 4096;

// Space, or one of tab, LF, VT, FF and CR (9 to 13).
inline bool isBlank(char c)
{
    return c == ' ' || unsigned(c - '\t') <= unsigned('\r' - '\t');
}

enum class ReadResult { Finished, Stopped, ReadError };

// Position of the first ';' of [begin, end), or -1.
inline int firstSemicolon(const char *begin, const char *end)
{
    const void *semi = std::memchr(begin, ';', size_t(end - begin));
    return semi ? int(static_cast<const char *>(semi) - begin) : -1;
}

// Hand every terminated line of [begin, end) to emitLine(lineStart,
// terminator, semicolon), semicolon being the line's first ';' or nullptr;
// emitLine returns false to stop. Returns the start of the unterminated
// rest (end when there is none), or nullptr when emitLine stopped. With
// SSE2, terminators and semicolons are found 16 bytes at a time; otherwise,
// and for the last bytes, with memchr.
template <bool UseSimd = true, class Emit>
const char *splitLines(const char *begin, const char *end, Emit &&emitLine)
{
    const char *lineStart = begin;
    const char *semi = nullptr; // first ';' of the current line, when seen
    const char *p = begin;
#if defined(__SSE2__)
    if (UseSimd) {
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i sc = _mm_set1_epi8(';');
        for (; end - p >= 16; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                              _mm_cmpeq_epi8(v, sc));
            unsigned mask = unsigned(_mm_movemask_epi8(hits));
            while (mask) {
                const char *hit = p + __builtin_ctz(mask);
                mask &= mask - 1;
                if (*hit == ';') {
                    if (!semi)
                        semi = hit;
                    continue;
                }
                if (!emitLine(lineStart, hit, semi))
                    return nullptr;
                lineStart = hit + 1;
                semi = nullptr;
            }
        }
    }
#endif
    // The bytes before p have been searched for ';' already.
    const char *searchedTo = p;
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
        if (!semi) {
            const char *from = std::max(lineStart, searchedTo);
            const int at = firstSemicolon(from, term);
            semi = at < 0 ? nullptr : from + at;
        }
        if (!emitLine(lineStart, term, semi))
            return nullptr;
        lineStart = p = term + 1;
        semi = nullptr;
    }
    return lineStart;
}

// Hand every line of the `size` bytes that nextBlock delivers, from the
// file offset `start` on, to onLine and onFinal. nextBlock(want, data)
// points data at the next block of at most `want` bytes and returns its
// length; 0 or less is a read error. Every terminated line goes to
// onLine(data, length, offset, semicolon, fullLength): at most
// MAX_KEPT_LINE bytes of it (length), the position of its first ';' within
// them or -1, and the length of the whole line. onLine returns false to
// stop the reading. When the reading runs to the end, the bytes after the
// last terminator go to onFinal with the same arguments; onFinal is not
// called when there are none.
template <bool UseSimd = true, class NextBlock, class OnLine, class OnFinal>
ReadResult forEachBlockLine(NextBlock &&nextBlock, qint64 start, qint64 size, OnLine &&onLine, OnFinal &&onFinal,
                            qint64 blockSize = READ_BLOCK_SIZE)
{
    const qint64 wantSize = std::max<qint64>(1, std::min(blockSize, size));
    QByteArray carry; // the kept part of a line that began in an earlier block
    bool hasCarry = false;
    qint64 carryOffset = 0;
    qint64 carryLength = 0; // the whole line so far
    qint64 pos = start;
    qint64 remaining = size;

    // Keep the start of a line that spans blocks, never more than the cap.
    const auto carryOn = [&](const char *from, qint64 length) {
        const qint64 room = MAX_KEPT_LINE - qint64(carry.size());
        if (room > 0)
            carry.append(from, int(std::min(room, length)));
        carryLength += length;
    };
    const auto semicolonOf = [](const QByteArray &kept) {
        return firstSemicolon(kept.constData(), kept.constData() + kept.size());
    };

    while (remaining > 0) {
        const char *begin = nullptr;
        const qint64 got = nextBlock(std::min(wantSize, remaining), begin);
        if (got <= 0 || !begin)
            return ReadResult::ReadError;
        remaining -= got;
        const char *const end = begin + got;
        const auto emitLine = [&](const char *lineStart, const char *term, const char *semi) {
            if (hasCarry) {
                carryOn(lineStart, term - lineStart);
                hasCarry = false;
                const bool more = onLine(carry.constData(), carry.size(), carryOffset, semicolonOf(carry), carryLength);
                carry.clear();
                return more;
            }
            const qint64 length = term - lineStart;
            const int kept = int(std::min<qint64>(length, MAX_KEPT_LINE));
            const int semicolon = semi && semi - lineStart < kept ? int(semi - lineStart) : -1;
            return onLine(lineStart, kept, pos + (lineStart - begin), semicolon, length);
        };
        const char *rest = splitLines<UseSimd>(begin, end, emitLine);
        if (!rest)
            return ReadResult::Stopped;
        if (rest < end) {
            if (!hasCarry) {
                carryOffset = pos + (rest - begin);
                carryLength = 0;
                hasCarry = true;
            }
            carryOn(rest, end - rest);
        }
        pos += got;
    }
    if (hasCarry)
        onFinal(carry.constData(), carry.size(), carryOffset, semicolonOf(carry), carryLength);
    return ReadResult::Finished;
}

// The same over `size` bytes read from the device's current position,
// which is the file offset `start`, in blocks of blockSize.
template <bool UseSimd = true, class OnLine, class OnFinal>
ReadResult forEachLine(QIODevice &dev, qint64 start, qint64 size, OnLine &&onLine, OnFinal &&onFinal,
                       qint64 blockSize = READ_BLOCK_SIZE)
{
    const qint64 bufSize = std::max<qint64>(1, std::min(blockSize, size));
    std::unique_ptr<char[]> buf(new char[size_t(bufSize)]);
    const auto nextBlock = [&dev, &buf](qint64 want, const char *&data) {
        data = buf.get();
        return dev.read(buf.get(), want);
    };
    return forEachBlockLine<UseSimd>(nextBlock, start, size, std::forward<OnLine>(onLine),
                                     std::forward<OnFinal>(onFinal), blockSize);
}

} // namespace gcodelines

#endif // GCODEFILE_LINES_H

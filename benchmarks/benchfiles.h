#ifndef KWQ_BENCHFILES_H
#define KWQ_BENCHFILES_H

// What the print-file benchmarks share: a generated print of realistic
// size, a file dropped from the page cache (a cold read, as from a stick
// just plugged in), the plain copy that is the floor of a cache copy, the
// process's processor time, and the median of a run's samples.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace benchfiles {

constexpr qint64 BLOCK = 1 << 20;

// Write a G-code file of about `megabytes` MB: a start block, then layers
// of perimeter and infill moves with the comments slicers write.
inline void generatePrint(const QString &path, qint64 megabytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> xy(5.0, 245.0);
    std::uniform_real_distribution<double> de(0.01, 0.09);
    QByteArray chunk;
    chunk.reserve(int(BLOCK) + 4096);
    chunk += ";FLAVOR:Marlin\n;Print Time: 36000\n;Filament Diameter #1: 1.75\n;Filament Density #1: 1240\n"
             "G21\nG90\nM82\nM104 S210\nM140 S60\nG28 ; home all axes\nG29\nM109 S210\nM190 S60\nM1001\n"
             ";total_layers\n";
    const qint64 target = megabytes * 1000 * 1000;
    qint64 written = 0;
    double e = 0.0;
    char line[128];
    for (int layer = 0; written + chunk.size() < target; ++layer) {
        const double z = 0.2 + layer * 0.2;
        chunk += ";LAYER:" + QByteArray::number(layer) + "\n";
        chunk += ";HEIGHT:0.2\n";
        int n = std::snprintf(line, sizeof line, "G0 F9000 X%.3f Y%.3f Z%.2f\n", xy(rng), xy(rng), z);
        chunk.append(line, n);
        chunk += ";TYPE:WALL-OUTER\n";
        for (int i = 0; i < 4000 && written + chunk.size() < target; ++i) {
            if (i == 2000)
                chunk += ";TYPE:FILL\n";
            e += de(rng);
            if (i % 50 == 0)
                n = std::snprintf(line, sizeof line, "G1 F1800 X%.3f Y%.3f E%.5f\n", xy(rng), xy(rng), e);
            else if (i % 17 == 0)
                n = std::snprintf(line, sizeof line, "G0 X%.3f Y%.3f ; travel\n", xy(rng), xy(rng));
            else
                n = std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f E%.5f\n", xy(rng), xy(rng), e);
            chunk.append(line, n);
            if (chunk.size() >= BLOCK) {
                out.write(chunk);
                written += chunk.size();
                chunk.clear();
            }
        }
    }
    chunk += "M104 S0\nM140 S0\nM84\n;Material#1 Used: 123456.7\n";
    out.write(chunk);
    out.close();
}

// Write a file's pages out and drop them from the page cache; the share of
// its pages still resident afterwards.
inline double dropFromPageCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1.0;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    struct stat st;
    double resident = 0.0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void *map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            const size_t pages = size_t((st.st_size + page - 1) / page);
            std::vector<unsigned char> in(pages);
            if (::mincore(map, size_t(st.st_size), in.data()) == 0)
                resident = double(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }))
                           / double(pages);
            ::munmap(map, size_t(st.st_size));
        }
    }
    ::close(fd);
    return resident;
}

// The floor of a cache copy: read the file in 1 MiB blocks and write each
// block to the target.
inline bool plainCopy(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buf(BLOCK);
    while (ok) {
        const ssize_t got = ::read(in, buf.data(), buf.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = ::write(out, buf.data(), size_t(got)) == got;
    }
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// Processor time of the whole process (every thread), in ms.
inline double processCpuMs()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline double lowest(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

inline double highest(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace benchfiles

#endif // KWQ_BENCHFILES_H

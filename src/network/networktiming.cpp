// The time scale of the network tasks (see networktiming.h).

#include "network/networktiming.h"

#include <QtGlobal>

#include <atomic>

namespace nettiming {

namespace {

// Keeps two separate factors, one for pauses and intervals and one for tool limits, as atomics
// that threads can read while another sets them.
std::atomic<double> &scaleStorage()
{
    static std::atomic<double> scale{1.0};
    return scale;
}

std::atomic<double> &toolScaleStorage()
{
    static std::atomic<double> scale{1.0};
    return scale;
}

} // namespace

int scaledMs(int ms)
{
    // At scale 0.01, 5000 ms becomes 50, while 20 ms rounds to 0 and is raised to 1.
    return qMax(1, qRound(ms * scaleStorage().load()));
}

int toolLimitMs(int ms)
{
    return qMax(1, qRound(ms * toolScaleStorage().load()));
}

void setNetworkTimeScale(double scale)
{
    // Zero, negative and NaN scales fail the comparison and become 1.0.
    scaleStorage().store(scale > 0.0 ? scale : 1.0);
}

void setToolTimeScale(double scale)
{
    toolScaleStorage().store(scale > 0.0 ? scale : 1.0);
}

} // namespace nettiming

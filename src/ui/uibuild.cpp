#include "uibuild.h"

#include <atomic>

namespace {
std::atomic<UiBuild> currentBuild{UiBuild::Default};
}

UiBuild uiBuild()
{
    return currentBuild.load(std::memory_order_relaxed);
}

void setUiBuild(UiBuild build)
{
    currentBuild.store(build, std::memory_order_relaxed);
}

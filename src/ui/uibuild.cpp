// The process-wide build value.

#include "ui/uibuild.h"

namespace {
UiBuild g_build = UiBuild::Default;
}

UiBuild uiBuild()
{
    return g_build;
}

void setUiBuild(UiBuild build)
{
    g_build = build;
}

// The entry of both touchscreen programs. KWQUI_portrait is compiled with
// KWQ_PORTRAIT_BUILD=1 and runs the 1024 x 600 build; KWQUI runs the
// default 600 x 1024 build turned onto the same panel.

#include "startup.h"

#if defined(KWQ_PORTRAIT_BUILD) && KWQ_PORTRAIT_BUILD
constexpr UiBuild PROGRAM_BUILD = UiBuild::Portrait;
#else
constexpr UiBuild PROGRAM_BUILD = UiBuild::Default;
#endif

int main(int argc, char *argv[])
{
    return runUserInterface(argc, argv, PROGRAM_BUILD);
}

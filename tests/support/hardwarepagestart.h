#ifndef HARDWAREPAGESTART_H
#define HARDWAREPAGESTART_H

// The start the hardware settings pages' tests and scenes share: the screen
// after a normal start (the link up), on the hardware page of the settings.

#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "securityinspector.h"

struct HardwarePageStart
{
    static void open(PaintWidget &s)
    {
        FrameInspector frame(s);
        AdvancedInspector advanced(s);
        SecurityInspector security(s);
        kwqscreen::splashOver(s);
        frame.showSettingPanel() = true;
        security.showSettingMorePanel() = true;
        advanced.showSettingHardwarePanel() = true;
    }
};

#endif // HARDWAREPAGESTART_H

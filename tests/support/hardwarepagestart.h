#ifndef HARDWAREPAGESTART_H
#define HARDWAREPAGESTART_H

// The start the hardware settings pages' tests and scenes share: the screen
// past its start-up with the link up, on the hardware page of the settings.

#include "screenfixture.h"

struct HardwarePageStart;
template <> struct PaintWidgetInspector::Area<HardwarePageStart>
{
    static void open(PaintWidget &s)
    {
        PaintWidgetInspector::started(s);
        s.isSerialConnected = true;
        s.showSettingPanel = true;
        s.showSettingMorePanel = true;
        s.showSettingHardwarePanel = true;
    }
};

#endif // HARDWAREPAGESTART_H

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
    // The board's answers to the firmware-parameter queries: two extruders,
    // the jerks and the accelerations.
    static void firmwareReported(PaintWidget &s)
    {
        s.onFirmwareExtruderCount(2);
        s.onFirmwareJerkUpdated(20, 0.4f, 5);
        s.onFirmwareAccelerationUpdated(1000, 1000, 100, 10000);
    }
    // The board's auto-tune reports as the link relays them: a bias report
    // for each of `cycles` cycles, then the gains found (none before the
    // first cycle).
    static void autoTuneReported(PaintWidget &s, int cycles)
    {
        for (int c = 0; c < cycles; ++c)
            s.onFirmwarePIDAutoTuneBiasUpdated(127, 127, 208.75f, 211.5f);
        if (cycles > 0)
            s.onFirmwarePIDAutoTunePIDValueUpdated(61.2313f, 21.94f, 22.2f, 1.0833f, 113.92f);
    }
};

#endif // HARDWAREPAGESTART_H

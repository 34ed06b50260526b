// The simulated board's PID auto-tune (M303): the dialogue of the printer's
// firmware, one oscillation report and one gain report per cycle, periodic
// "ok T:" temperature lines, the resulting gains and the finish line; or
// one of the firmware's failure lines.

#include "simboard.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace simboard {

namespace {

// The firmware refuses to tune a nozzle this hot or hotter.
constexpr double kAutotuneMaxTemp = 260.0;
// Simulated seconds of one oscillation cycle.
constexpr double kAutotuneCycleSeconds = 20.0;
constexpr double kPi = 3.14159265358979323846;

std::string format(const char *fmt, double a, double b = 0, double c = 0, double d = 0)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

} // namespace

void autotune(SimBoard &b, Machine &m, const Command &c, Reply &r)
{
    const int heater = int(c.value('E', 0.0));
    const double target = c.value('S', 150.0);
    int cycles = int(c.value('C', 5.0));
    if (cycles < 3)
        cycles = 3;
    if (heater < 0 || heater >= b.options().extruders || heater > 1) {
        r.line("PID Autotune failed! Bad heater id");
        r.ack();
        return;
    }
    if (target >= kAutotuneMaxTemp) {
        r.line("PID Autotune failed! Temperature too high");
        r.ack();
        return;
    }

    r.line("PID Autotune start");
    double ku = 0, tu = 0;
    for (int i = 0; i < cycles; ++i) {
        // The oscillation settles a little each cycle.
        const double bias = 92.0 + i;
        const double d = 92.0 - i;
        const double lo = target - 3.44 + 0.05 * i;
        const double hi = target + 3.75 - 0.05 * i;
        r.block(kAutotuneCycleSeconds / 2);
        r.line(format("ok T:%.2f @:%.0f", hi, 2 * bias));
        r.block(kAutotuneCycleSeconds / 2);
        r.line(format("ok T:%.2f @:%.0f", lo, 0));
        r.line(format("bias: %.0f d: %.0f min: %.2f max: %.2f", bias, d, lo, hi));
        if (i > 0) {
            ku = (4.0 * d) / (kPi * (hi - lo) / 2.0);
            tu = kAutotuneCycleSeconds + 0.1 * i;
            r.line(format("Ku: %.2f Tu: %.2f", ku, tu));
        }
    }
    const double kp = 0.6 * ku;
    const double ki = 2.0 * kp / tu;
    const double kd = kp * tu / 8.0;
    r.line(format("Kp: %.2f", kp));
    r.line(format("Ki: %.2f", ki));
    r.line(format("Kd: %.2f", kd));
    r.line("PID Autotune finished! Put the last Kp, Ki and Kd constants from below into Configuration.h");
    m.temp[heater] = 25.0; // the heater is switched off afterwards
    r.ack();
}

} // namespace simboard

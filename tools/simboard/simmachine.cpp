// The simulated board's commands: motion, heating, reports and settings,
// one handler per command code. setHandler() replaces or adds one.

#include "simboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace simboard {

namespace {

// Stores the word's value only when the command carries that letter, so an omitted word leaves the
// setting as it was. The handlers rely on this to allow partial commands such as an M92 that names
// just one axis.
void setWord(const Command &c, char letter, double &into)
{
    if (c.has(letter))
        into = c.value(letter, into);
}

// Plain commands that only need an acknowledgement.
void justAck(SimBoard &, Machine &, const Command &, Reply &r)
{
    r.ack();
}

// Works out the target of a G0 or G1, turns distance and feed into a duration and passes it to
// queueMove(). The reply is held up only for the time queueMove() returns, not for the length of
// the move itself.
void move(SimBoard &b, Machine &m, const Command &c, Reply &r)
{
    static const char axes[4] = {'X', 'Y', 'Z', 'E'};
    double to[4];
    for (int i = 0; i < 4; ++i) {
        // Axes not named in the command keep their current position and so add nothing to the
        // distance.
        to[i] = m.pos[i];
        if (!c.has(axes[i]))
            continue;
        const double v = c.value(axes[i]);
        // E is absolute only when both flags are set, so either G91 or M83 makes extrusion
        // relative while X, Y and Z follow G90 and G91 alone.
        const bool abs = i < 3 ? m.absolute : (m.absolute && m.extrudeAbsolute);
        to[i] = abs ? v : m.pos[i] + v;
    }
    // The new feed has to be stored before the duration is computed, because it applies to this
    // same move and stays in force for later ones.
    setWord(c, 'F', m.feed);
    const double dx = to[0] - m.pos[0], dy = to[1] - m.pos[1], dz = to[2] - m.pos[2];
    double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    // With no XYZ travel the move is timed by its E distance, so a pure extrusion or retraction
    // still takes time. When there is travel, E does not count.
    if (dist < 1e-9)
        dist = std::fabs(to[3] - m.pos[3]);
    // The position jumps to the target as soon as the move is accepted, so the next relative move
    // starts from there even while this one is still queued.
    for (int i = 0; i < 4; ++i)
        m.pos[i] = to[i];
    // Feed is per minute: 50 mm at F1500 is 50 / 25 = 2 seconds. A zero feed gives zero seconds,
    // which queueMove() ignores.
    const double seconds = m.feed > 0 ? dist / (m.feed / 60.0) : 0.0;
    r.block(b.queueMove(seconds));
    r.ack();
}

void home(SimBoard &b, Machine &m, const Command &c, Reply &r)
{
    // A G28 without any of X, Y or Z homes all three.
    const bool all = !c.has('X') && !c.has('Y') && !c.has('Z');
    double dist = 0;
    if (all || c.has('X')) { dist = std::max(dist, m.pos[0]); m.pos[0] = 0; }
    if (all || c.has('Y')) { dist = std::max(dist, m.pos[1]); m.pos[1] = 0; }
    if (all || c.has('Z')) { dist = std::max(dist, m.pos[2]); m.pos[2] = 0; }
    // Queued moves finish first, then the longest single axis sets the homing time at 50 units per
    // second: from X100 Y200 Z10 that is 200 / 50 = 4 seconds.
    r.block(b.drainSeconds() + dist / 50.0);
    r.ack();
}

// Redefines the current coordinates without queueing a move, so later distances are measured from
// the new values.
void setPosition(SimBoard &, Machine &m, const Command &c, Reply &r)
{
    static const char axes[4] = {'X', 'Y', 'Z', 'E'};
    for (int i = 0; i < 4; ++i)
        setWord(c, axes[i], m.pos[i]);
    r.ack();
}

// Picks the nozzle index from the T word or, without one, the active tool. Anything but 1 maps to
// 0, which keeps the result off slot 2, where the bed's values live.
int heaterOf(const Machine &m, const Command &c)
{
    const int t = c.has('T') ? int(c.value('T')) : m.tool;
    return t == 1 ? 1 : 0;
}

void setNozzle(SimBoard &, Machine &m, const Command &c, Reply &r)
{
    setWord(c, 'S', m.target[heaterOf(m, c)]);
    r.ack();
}

void waitNozzle(SimBoard &b, Machine &m, const Command &c, Reply &r)
{
    const int h = heaterOf(m, c);
    setWord(c, 'S', m.target[h]);
    // A target of zero means heater off, so the wait is for cooling to 25 degrees. The absolute
    // difference below covers heating and cooling alike.
    const double goal = m.target[h] > 0 ? m.target[h] : 25.0;
    r.block(std::fabs(goal - m.temp[h]) / kHeatRatePerSimSecond);
    // The heater index is captured by value, so the report stays with this nozzle, while the board
    // is captured by reference and must outlive the reply. Each call takes its own copy of the
    // machine, so temperature and target come from one moment.
    r.waitReport = [&b, h] {
        const Machine now = b.machine();
        char buf[96];
        std::snprintf(buf, sizeof buf, "T:%.1f E:%d D:%.1f", now.temp[h], h, now.target[h]);
        return std::string(buf);
    };
    r.ack();
}

void setBed(SimBoard &, Machine &m, const Command &c, Reply &r)
{
    setWord(c, 'S', m.target[2]);
    r.ack();
}

void waitBed(SimBoard &b, Machine &m, const Command &c, Reply &r)
{
    setWord(c, 'S', m.target[2]);
    const double goal = m.target[2] > 0 ? m.target[2] : 25.0;
    r.block(std::fabs(goal - m.temp[2]) / kHeatRatePerSimSecond);
    r.waitReport = [&b] {
        const Machine now = b.machine();
        char buf[96];
        // The T and E fields follow whichever tool is active when the report is made; the wait
        // itself concerns only the bed.
        std::snprintf(buf, sizeof buf, "T:%.1f E:%d B:%.1f D:%.1f", now.temp[now.tool == 1 ? 1 : 0],
                      now.tool == 1 ? 1 : 0, now.temp[2], now.target[2]);
        return std::string(buf);
    };
    r.ack();
}

void reportTemperature(SimBoard &b, Machine &, const Command &, Reply &r)
{
    r.line(b.temperatureReport(true)); // "ok T:" is this dialect's acknowledgement
}

void reportPosition(SimBoard &b, Machine &m, const Command &, Reply &r)
{
    char buf[160];
    // The counts are positions in steps, rounded to the nearest because a product can fall just
    // short: 0.29 * 100 is slightly under 29 in floating point and would truncate to 28.
    std::snprintf(buf, sizeof buf, "X:%.2f Y:%.2f Z:%.2f E:%.2f Count X:%d Y:%d Z:%d", m.pos[0], m.pos[1],
                  m.pos[2], m.pos[3], int(std::lround(m.pos[0] * m.steps[0])),
                  int(std::lround(m.pos[1] * m.steps[1])), int(std::lround(m.pos[2] * m.steps[2])));
    r.block(b.drainSeconds());
    r.line(buf);
    r.ack();
}

void firmwareInfo(SimBoard &b, Machine &, const Command &, Reply &r)
{
    r.line("FIRMWARE_NAME:Marlin " + b.options().version
           + " SOURCE_CODE_URL:github.com/MarlinFirmware/Marlin PROTOCOL_VERSION:1.0 MACHINE_TYPE:Kelvo"
           + " EXTRUDER_COUNT:" + std::to_string(b.options().extruders)
           + " UUID:cede2a2f-41a2-4748-9b12-c55c62f367ff");
    r.line("Cap:EEPROM:1");
    r.line("Cap:AUTOREPORT_TEMP:0");
    r.ack();
}

// Gives no ack(): the error line is the whole reply.
void emergencyStop(SimBoard &, Machine &m, const Command &, Reply &r)
{
    m.halted = true;
    r.line("Error:Printer halted. kill() called!");
}

void finishMoves(SimBoard &b, Machine &, const Command &, Reply &r)
{
    r.block(b.drainSeconds());
    r.ack();
}

void selectTool(SimBoard &, Machine &m, const Command &c, Reply &r)
{
    m.tool = c.code == "T1" ? 1 : 0;
    r.line("echo:Active Extruder: " + std::to_string(m.tool));
    r.ack();
}

} // namespace

// Keeps the end time of each queued move, oldest first, on the board's clock. Returns how many
// simulated seconds the sender must wait for a free slot, which is zero unless the queue is full.
double SimBoard::queueMove(double simSeconds)
{
    // Leaving here also protects the division by timeScale below.
    if (opts.timeScale <= 0.0 || simSeconds <= 0.0)
        return 0.0;
    const double t = clock;
    planner.erase(std::remove_if(planner.begin(), planner.end(), [t](double end) { return end <= t; }),
                  planner.end());
    double wait = 0.0;
    if (planner.size() >= kPlannerBlocks) {
        // When full, the oldest move has to end before this one fits. With a timeScale of 0.1,
        // clock 10 and a front entry ending at 10.5, the wait is 0.5 / 0.1 = 5 simulated seconds.
        wait = (planner.front() - t) / opts.timeScale;
        planner.erase(planner.begin());
    }
    // A move starts after the one before it ends, and never before its slot is free. This keeps
    // the end times in ascending order, which front() and back() depend on.
    const double startT = std::max(t + wait * opts.timeScale, planner.empty() ? t : planner.back());
    planner.push_back(startT + simToWall(simSeconds));
    return wait;
}

double SimBoard::drainSeconds() const
{
    if (opts.timeScale <= 0.0 || planner.empty())
        return 0.0;
    // Finished entries are removed only by queueMove(), so the last end time may already have
    // passed; the clamp turns that into zero.
    return std::max(0.0, (planner.back() - clock) / opts.timeScale);
}

// Prints the settings from the current state, so values changed by M92, M201, M205 or M301 show up
// in the next banner.
std::vector<std::string> SimBoard::bannerLines() const
{
    const Machine &m = state;
    char buf[160];
    std::vector<std::string> lines = {
        "start",
        "echo:Marlin " + opts.version,
        "echo: Last Updated: 2024-01-01 | Author: (Kelvo)",
        "echo:Compiled: Jan  1 2024",
        "echo: Free Memory: 2841  PlannerBufferBytes: 1232",
        "echo:Steps per unit:",
    };
    std::snprintf(buf, sizeof buf, "echo:  M92 X%.2f Y%.2f Z%.2f E%.2f", m.steps[0], m.steps[1], m.steps[2],
                  m.steps[3]);
    lines.push_back(buf);
    lines.push_back("echo:Maximum Acceleration (units/s2):");
    std::snprintf(buf, sizeof buf, "echo:  M201 X%.2f Y%.2f Z%.2f E%.2f", m.accel[0], m.accel[1], m.accel[2],
                  m.accel[3]);
    lines.push_back(buf);
    lines.push_back("echo:Advanced: B<min_segment_time_us> S<min_feedrate> T<min_travel_feedrate> "
                    "X<max_x_jerk> Y<max_y_jerk> Z<max_z_jerk> E<max_e_jerk>");
    // X and Y share jerk[0]; Z and E follow in slots 1 and 2, matching how M205 stores them.
    std::snprintf(buf, sizeof buf, "echo:  M205 B20000.00 S0.00 T0.00 X%.2f Y%.2f Z%.2f E%.2f", m.jerk[0],
                  m.jerk[0], m.jerk[1], m.jerk[2]);
    lines.push_back(buf);
    lines.push_back("echo:PID settings:");
    std::snprintf(buf, sizeof buf, "echo:  M301 P%.2f I%.2f D%.2f", m.pid[0], m.pid[1], m.pid[2]);
    lines.push_back(buf);
    lines.push_back("echo:SD card ok");
    return lines;
}

// The plain T field repeats the active nozzle, which also appears under T0 or T1. The "ok " prefix
// lets the same line serve as the reply to M105.
std::string SimBoard::temperatureReport(bool asAck) const
{
    const Machine &m = state;
    const int t = m.tool == 1 ? 1 : 0;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%sT:%.2f /%.2f B:%.2f /%.2f T0:%.2f /%.2f T1:%.2f /%.2f @:0 B@:0 F0:%g F1:%g S:%g P:%g",
                  asAck ? "ok " : "", m.temp[t], m.target[t], m.temp[2], m.target[2], m.temp[0], m.target[0],
                  m.temp[1], m.target[1], m.flow[0], m.flow[1], m.fan, m.speed);
    return buf;
}

// Assignment overwrites any entry already in the map, so handlers meant to replace these must be
// set after this has run.
void SimBoard::installDefaultHandlers()
{
    handlers["G0"] = move;
    handlers["G1"] = move;
    handlers["G4"] = [](SimBoard &, Machine &, const Command &c, Reply &r) {
        // S counts seconds and P milliseconds, and they add up: S1 P500 blocks for 1.5 seconds.
        r.block(c.value('S', 0.0) + c.value('P', 0.0) / 1000.0);
        r.ack();
    };
    handlers["G28"] = home;
    handlers["G90"] = [](SimBoard &, Machine &m, const Command &, Reply &r) { m.absolute = true; r.ack(); };
    handlers["G91"] = [](SimBoard &, Machine &m, const Command &, Reply &r) { m.absolute = false; r.ack(); };
    handlers["G92"] = setPosition;
    handlers["M82"] = [](SimBoard &, Machine &m, const Command &, Reply &r) { m.extrudeAbsolute = true; r.ack(); };
    handlers["M83"] = [](SimBoard &, Machine &m, const Command &, Reply &r) { m.extrudeAbsolute = false; r.ack(); };
    handlers["M104"] = setNozzle;
    handlers["M109"] = waitNozzle;
    handlers["M140"] = setBed;
    handlers["M190"] = waitBed;
    handlers["M105"] = reportTemperature;
    handlers["M114"] = reportPosition;
    handlers["M115"] = firmwareInfo;
    handlers["M112"] = emergencyStop;
    handlers["M400"] = finishMoves;
    handlers["M106"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        // Without an S word the fan goes to 255, unlike the setWord() handlers, which would keep
        // the old value.
        m.fan = c.value('S', 255.0);
        r.ack();
    };
    handlers["M107"] = [](SimBoard &, Machine &m, const Command &, Reply &r) { m.fan = 0; r.ack(); };
    handlers["M220"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) { setWord(c, 'S', m.speed); r.ack(); };
    handlers["M221"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        // Flow is kept per nozzle: S95 T1 sets flow[1], and without T the active tool's flow
        // changes.
        setWord(c, 'S', m.flow[heaterOf(m, c)]);
        r.ack();
    };
    handlers["M92"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        setWord(c, 'X', m.steps[0]);
        setWord(c, 'Y', m.steps[1]);
        setWord(c, 'Z', m.steps[2]);
        setWord(c, 'E', m.steps[3]);
        r.ack();
    };
    handlers["M201"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        setWord(c, 'X', m.accel[0]);
        setWord(c, 'Y', m.accel[1]);
        setWord(c, 'Z', m.accel[2]);
        setWord(c, 'E', m.accel[3]);
        r.ack();
    };
    handlers["M205"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        setWord(c, 'X', m.jerk[0]);
        setWord(c, 'Z', m.jerk[1]);
        setWord(c, 'E', m.jerk[2]);
        r.ack();
    };
    handlers["M301"] = [](SimBoard &, Machine &m, const Command &c, Reply &r) {
        setWord(c, 'P', m.pid[0]);
        setWord(c, 'I', m.pid[1]);
        setWord(c, 'D', m.pid[2]);
        // This firmware reports the gains in force as "ok p:... i:... d:...".
        char buf[96];
        std::snprintf(buf, sizeof buf, "ok p:%.2f i:%.2f d:%.2f", m.pid[0], m.pid[1], m.pid[2]);
        r.line(buf);
        r.ack();
    };
    handlers["M0"] = handlers["M1"] = [](SimBoard &, Machine &, const Command &, Reply &r) {
        r.line("echo:busy: paused for user");
        r.ack();
    };
    // Both codes share one handler, which tells them apart by the command's code.
    handlers["T0"] = handlers["T1"] = selectTool;
    handlers["M303"] = autotune;
    for (const char *code : {"M17", "M18", "M84", "M110", "M117", "M2000", "M500", "M503", "M999"})
        handlers[code] = justAck;
}

} // namespace simboard

#ifndef KWQ_NETWORKTIMING_H
#define KWQ_NETWORKTIMING_H

// Every pause, tool time limit and interval of the network tasks, in
// milliseconds. The tasks take pauses and intervals through scaledMs() and
// tool time limits through toolLimitMs(), which tests shrink with
// setNetworkTimeScale and setToolTimeScale; the tool poll step of the
// platform seam (100 ms, the longest a stop request waits) is never scaled.

namespace nettiming {

// ---- Network configuration jobs ----
constexpr int JOB_START_DELAY_MS = 100;          // from the thread's start to the job
constexpr int PAUSE_AFTER_INTERFACES_FILE_MS = 3000;
constexpr int PAUSE_BEFORE_DHCP_MS = 3000;       // after eth0 went down and up
constexpr int PAUSE_AFTER_FIXED_SETUP_MS = 2000; // before the fixed setup is read back
constexpr int PAUSE_SCAN_RADIO_DOWN_MS = 2000;
constexpr int PAUSE_AFTER_RADIO_UP_MS = 1000;
constexpr int PAUSE_AFTER_SUPPLICANT_KILL_MS = 1000;
constexpr int PAUSE_AFTER_SUPPLICANT_START_MS = 5000;
constexpr int PAUSE_BEFORE_INIT_SCAN_MS = 3000;

// ---- Tool time limits ----
constexpr int TOOL_TIMEOUT_MS = 10000;           // every tool not named below
constexpr int SCAN_TIMEOUT_MS = 15000;           // iwlist scanning
constexpr int DHCP_TIMEOUT_MS = 20000;           // udhcpc -t 3 -n
constexpr int CLIENT_END_WAIT_MS = 1000;         // an ended DHCP client leaves the process table
constexpr int FILE_NAME_RETRY_MS = 500;          // file runner: both names of its output file taken

// ---- Network status checker ----
constexpr int CHECK_FIRST_CYCLE_MS = 1000;
constexpr int CHECK_INTERVAL_MS = 5000;
constexpr int CHECK_NO_ADDRESS_INTERVAL_MS = 7000; // also after a new gateway failed
constexpr int CHECK_PENALTY_MS = 2000;           // no association, failed lease
constexpr int CHECK_REPROBE_MS = 60000;          // the report's tools run again at the latest

// ---- LAN discovery ----
constexpr int DISCOVERY_BROADCAST_INTERVAL_MS = 10000;
constexpr int DISCOVERY_REBIND_MS = 3000;

// The time to use for a pause or interval above: ms times the scale (at
// least 1 ms).
int scaledMs(int ms);
// The time to use for a tool time limit above: ms times the tool scale.
int toolLimitMs(int ms);
// Set the scales (1.0 on the device); tests use values such as 0.01.
void setNetworkTimeScale(double scale);
void setToolTimeScale(double scale);

} // namespace nettiming

#endif // KWQ_NETWORKTIMING_H

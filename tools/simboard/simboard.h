#ifndef SIMBOARD_H
#define SIMBOARD_H

// A simulated Marlin motion board on a pseudo-terminal.
//
// The board speaks the dialect of the printer's firmware: a "start" banner
// with version and setting echoes and an "SD" line at every reset (the
// opening of the port resets it, like the DTR pulse of a real board), "ok:"
// followed by the number of free command slots as acknowledgement, an
// "ok T:" temperature report as answer to M105, wait reports while it heats,
// position reports, and "echo:busy: processing" while a long command blocks.
// It checks every numbered line's number and checksum and answers bad lines
// as current Marlin does (error, "Resend:", acknowledgement; silent drop of
// a repeated line number; M110 renumbering).
//
// Time is modelled: every byte takes 1 / wireRate seconds on the wire in
// each direction, the board needs a turnaround before it answers, and moves
// and heating take simulated time scaled to wall time by timeScale. The
// board reads the seam's monotonic clock (platformElapsedUs()): in the
// program that is real time; in a test's process a stepped clock moves
// heating, moves, the wire and the link's time-outs together.
//
// Replies may reach the host whole, line by line, or written in random
// small pieces or one byte at a time, each piece a moment after the one
// before, so that a host reads them in as many reads: a host must not
// depend on how the board's bytes are split into reads.
//
// Faults are switched on per run with deterministic seeds: bytes corrupted
// or dropped in either direction at a rate or at a given line, a chosen
// byte of a chosen line replaced in either direction (a NUL or a line end
// included), a dropped acknowledgement, a silent spell, a reset, a thermal
// error, a board that does not reset when the port opens; and the
// firmware's line limit (the characters of a line beyond it are cut).
//
// Every command the board accepted is recorded, so a test can check that a
// print reached the board whole, in order and once.
//
// The board runs on a thread of its own and is driven by ppoll() for precise
// timing. Commands are dispatched through a table of handlers keyed by their
// code ("G1", "M105", ...); setHandler() adds or replaces one.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace simboard {

// Line number of a command that arrived without one.
constexpr long long kUnnumbered = -(1LL << 62);
// Heating and cooling speed, degrees per simulated second.
constexpr double kHeatRatePerSimSecond = 3.0;
// Planner blocks (BLOCK_BUFFER_SIZE).
constexpr size_t kPlannerBlocks = 16;

// One byte of a line from the host replaced: the first time the numbered
// line `line` arrives (told by its intact number), its byte at `offset` is
// `byte`. An offset at or past the line's end replaces its line end, so
// that the line runs into the next; a '\n' or '\r' put inside a line cuts
// it in two.
struct LineFault
{
    long long line = 0;
    size_t offset = 0;
    char byte = 0;
};

// One byte of a line to the host replaced: the first line the board sends
// that begins with `startsWith` gets `byte` at `offset` (at or past its end:
// in place of its line end).
struct ReplyFault
{
    std::string startsWith;
    size_t offset = 0;
    char byte = 0;
};

// How the board writes its replies to the terminal.
enum class ReplyPieces {
    Lines,  // each line whole (lines due together in one write)
    Random, // pieces of 1 to kMaxReplyPiece bytes
    Bytes,  // one byte at a time
};
// The largest piece of ReplyPieces::Random.
constexpr size_t kMaxReplyPiece = 8;

// Switches of one run. Rates are probabilities per byte; line switches name
// the line number of a numbered command (the first time it arrives).
struct Options
{
    // ---- timing ----
    double turnaroundMs = 1.0;        // from a complete line to the start of its answer
    double turnaroundJitterMs = 0.0;  // plus a uniform random 0..jitter
    double wireBytesPerSec = 23040.0; // 230400 baud 8N1; 0 = no wire delay
    double timeScale = 0.0;           // wall seconds per simulated second (0 = instant)
    double bootDelayMs = 50.0;        // from the port opening (reset) to the banner
    double busyIntervalMs = 2000.0;   // "echo:busy: processing" while blocked
    double waitReportIntervalMs = 1000.0; // wait reports while heating
    ReplyPieces replyPieces = ReplyPieces::Lines;
    double pieceGapMs = 0.3;          // at least this between two pieces (not Lines)

    // ---- machine ----
    int bufferSlots = 4;              // command slots (BUFSIZE)
    size_t lineLimit = 95;            // characters kept of a line (MAX_CMD_SIZE - 1); 0 = no limit
    bool resetOnOpen = true;          // opening the port resets the board and the banner follows
    bool bareAck = false;             // acknowledge with a bare "ok", as the stock firmware does
    int extruders = 2;
    std::string version = "2.1.2.1 (Kelvo)";

    // ---- faults ----
    uint64_t seed = 1;
    double corruptToBoardRate = 0.0;  // a byte from the host is altered
    double dropToBoardRate = 0.0;     // a byte from the host is lost
    double corruptToHostRate = 0.0;   // a byte to the host is altered
    double dropToHostRate = 0.0;      // a byte to the host is lost
    std::set<long long> corruptLines;      // alter one byte of this line from the host
    std::set<long long> corruptReplyLines; // alter one byte of this line's acknowledgement
    std::set<long long> dropAckLines;      // send no acknowledgement for this line
    std::vector<LineFault> lineFaults;     // a chosen byte of a line from the host
    std::vector<ReplyFault> replyFaults;   // a chosen byte of a line to the host
    long long silentAtLine = kUnnumbered; // when this line arrives, say nothing ...
    double silentMs = -1.0;           // ... for this long (< 0: for ever); input waits, then is served
    long long resetAtLine = kUnnumbered;  // this line arrives: the board resets instead
    long long thermalAtLine = kUnnumbered;// this line arrives: thermal runaway, halt
};

// One command the board accepted and carried out.
struct Executed
{
    long long lineNo = kUnnumbered; // its line number, kUnnumbered when it had none
    std::string text;               // the command without number and checksum
    bool corrupted = false;         // a fault altered it and it still passed the checks
};

// Counters of one run.
struct Stats
{
    long long linesReceived = 0;
    long long numberedAccepted = 0;
    long long checksumErrors = 0;
    long long lineNumberErrors = 0;
    long long missingChecksumErrors = 0;
    long long duplicatesDropped = 0;
    long long resendsSent = 0;
    long long acksDropped = 0;
    long long bytesCorruptedToBoard = 0;
    long long bytesDroppedToBoard = 0;
    long long bytesCorruptedToHost = 0;
    long long bytesDroppedToHost = 0;
    long long overlaps = 0;           // lines that arrived while an earlier one was unanswered
                                      // (temperature probes "M105" apart: a host may queue one
                                      // behind a slow line)
    long long resets = 0;
    long long opens = 0;              // times the host opened the port
};

// Machine state, as the handlers see and change it.
struct Machine
{
    double pos[4] = {0, 0, 0, 0};     // X Y Z E, mm
    double feed = 3000.0;             // mm/min
    bool absolute = true;             // G90 / G91
    bool extrudeAbsolute = true;      // M82 / M83
    int tool = 0;
    double temp[3] = {25, 25, 25};    // nozzle 1, nozzle 2, bed
    double target[3] = {0, 0, 0};
    double fan = 0;
    double flow[2] = {100, 100};
    double speed = 100;
    double steps[4] = {80, 80, 400, 93};
    double accel[4] = {9000, 9000, 100, 10000};
    double jerk[3] = {12, 0.4, 5};
    double pid[3] = {22.2, 1.08, 114};
    bool halted = false;
};

class SimBoard;

// What a handler gets: the command and the means to answer.
struct Command
{
    long long lineNo = kUnnumbered;
    std::string text;                 // "G1 X10 E2.5"
    std::string code;                 // "G1"
    // The value of a word ("X" in "G1 X10"); def when absent.
    double value(char letter, double def = 0.0) const;
    bool has(char letter) const;
};

// A handler answers one command. It adds reply lines with reply(), may
// delay its answer with block() (simulated seconds), and ends with ack()
// unless it answers otherwise (an "ok T:" report is an acknowledgement).
class Reply
{
public:
    void line(const std::string &text) { lines.push_back({text, waitMs}); }
    void ack() { acked = true; }
    // Block for simulated seconds before the lines that follow (and the
    // acknowledgement); busy reports go out meanwhile.
    void block(double simSeconds) { waitMs += simSeconds * 1000.0; }
    // Reports sent every interval while the following block lasts.
    std::function<std::string()> waitReport;

    struct Out { std::string text; double atMs; };
    std::vector<Out> lines;
    double waitMs = 0;                // simulated ms
    bool acked = false;
};

using Handler = std::function<void(SimBoard &, Machine &, const Command &, Reply &)>;

class SimBoard
{
public:
    explicit SimBoard(const Options &options = Options());
    ~SimBoard();
    SimBoard(const SimBoard &) = delete;
    SimBoard &operator=(const SimBoard &) = delete;

    // Create the pseudo-terminal (raw mode). False with a reason on failure.
    bool open(std::string *error = nullptr);
    // The slave device the host opens.
    std::string devicePath() const { return slaveName; }
    // Make path a symbolic link to the device (parent folders are created,
    // an old link is replaced).
    bool createLink(const std::string &path, std::string *error = nullptr);
    // Start and stop the board's thread.
    void start();
    void stop();

    // Add or replace the handler of a command code ("M303").
    void setHandler(const std::string &code, Handler handler);
    // Append executed commands to this file, one a line:
    // "<line number or ->\t<command>".
    bool setLogFile(const std::string &path);

    // ---- thread-safe controls and results ----
    std::vector<Executed> executed() const;
    Stats stats() const;
    Machine machine() const;
    void resetNow();                  // reset as if the power glitched
    void setSilent(bool silent);      // stop / resume answering (input waits)
    void unplug();                    // close the terminal as a pulled cable would
    void sendLine(const std::string &text); // an unsolicited line to the host
    // Wait until the host has the port open (true) or the time is up.
    bool waitForOpen(int timeoutMs);

    // The text of the version banner line and the setting echoes.
    std::vector<std::string> bannerLines() const;
    // The temperature report ("ok T:..." when asAck, else " T:... ").
    std::string temperatureReport(bool asAck) const;
    const Options &options() const { return opts; }

    // ---- for handlers (board thread) ----
    // Queue a move of this many simulated seconds in the planner; returns
    // the simulated seconds the command waits for a free planner block.
    double queueMove(double simSeconds);
    // Simulated seconds until every queued move is done.
    double drainSeconds() const;

private:
    struct Event { double t; uint64_t seq; std::function<void()> fn; };
    struct Later { bool operator()(const Event &a, const Event &b) const
        { return a.t > b.t || (a.t == b.t && a.seq > b.seq); } };

    // ---- event loop, output and reset: simboard-loop.cpp ----
    void run();
    void at(double t, std::function<void()> fn);
    double now();
    void emitLine(const std::string &text, double t);
    void doReset(double t);
    double simToWall(double simSeconds) const;
    bool chance(double p);
    void updateTemperatures(double t);

    // ---- input, line checks and answers: simboard-input.cpp ----
    void readInput(double t);
    void completeLine(double arrival);
    void pump();
    void processLine(std::string raw, bool corrupted, double t);
    void executeCommand(const Command &cmd, bool corrupted, double t);
    void answerError(const std::string &what, double t);
    // "ok:" and the command slots free now (a bare "ok" with bareAck).
    std::string acknowledgement() const;
    double answer(const std::vector<std::string> &lines, double t, bool withAck, long long lineNo,
                  const std::vector<double> &offsetsMs = {}, double blockMs = 0.0,
                  std::function<std::string()> waitReport = {});

    // ---- the command handlers: simmachine.cpp ----
    void installDefaultHandlers();

    Options opts;
    int masterFd = -1;
    int wakeFd[2] = {-1, -1};
    int notifyFd = -1;                  // opens and closes of the slave (inotify)
    std::string slaveName;
    std::thread worker;
    std::atomic<bool> running{false};

    mutable std::mutex mutex;           // guards everything below it
    std::condition_variable openCond;
    std::vector<Executed> done;
    Stats counters;
    Machine state;
    std::vector<std::function<void(double)>> requests; // from other threads
    std::map<std::string, Handler> handlers;
    FILE *logFile = nullptr;

    // ---- board thread only (times are logical, in monotonic seconds) ----
    struct Pending { std::string text; bool corrupted; double arrival; };
    std::vector<Event> events;          // writes to the host and timed reports
    uint64_t eventSeq = 0;
    uint64_t prng;
    bool hostOpen = false;
    int slaveOpens = 0;                 // opens of the slave not closed yet
    uint64_t epoch = 0;                 // bumped by a reset: unsent output is dropped
    std::string inBuf;                  // bytes received, not yet a line (at most kMaxRawLine)
    bool inBufCorrupted = false;        // a fault altered a byte of inBuf
    std::deque<Pending> pendingLines;   // complete lines not yet worked off
    std::string outQueue;               // bytes whose wire time is over
    double inWireFree = 0;              // the input wire carries its last byte until then
    double outWireFree = 0;
    double lastPieceAt = 0;             // when the last piece of a split reply goes out
    uint64_t piecePrng;                 // piece sizes, apart from the faults' generator
    double busyUntil = 0;               // the processor is busy until then
    double drainUntil = 0;              // input arriving before then is discarded
    double clock = 0;                   // logical time of the command being run
    long long lastN = 0;                // last accepted line number
    bool silentForever = false;
    std::vector<double> planner;        // end times of queued moves
    double lastTempUpdate = 0;
    double lastNow = 0;                 // the latest reading of the clock
};

// The XOR checksum of a framed line's text before '*'.
int checksum(const std::string &text);

// The PID auto-tune (M303) dialogue; simautotune.cpp.
void autotune(SimBoard &board, Machine &machine, const Command &command, Reply &reply);

} // namespace simboard

#endif // SIMBOARD_H

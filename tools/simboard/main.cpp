// simboard: the simulated motion board as a program, for running the system
// by hand and for tests that want a separate process.
//
//   simboard --link /tmp/root/dev/ttyACM0 [options]
//
// It prints the pseudo-terminal's path, serves until SIGINT or SIGTERM and
// then prints its counters.

#include "simboard.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The only state shared with the signal handler. The type is one the language lets a handler
// write, and volatile makes the wait loop in main() read it again on each pass.
volatile std::sig_atomic_t g_stop = 0;

// Sets the flag and nothing more: printing, stopping the board and removing the link are not
// allowed in a handler, so main() does them after its loop ends.
void onSignal(int)
{
    g_stop = 1;
}

// The defaults in this text are typed by hand, so a changed default has to be changed here as
// well. Those of --time-scale and --boot-delay are set at the top of main(); the others come from
// Options.
void usage()
{
    std::puts(
        "usage: simboard [options]\n"
        "  --link PATH         make PATH a symbolic link to the board's terminal\n"
        "  --log FILE          write every executed command to FILE\n"
        "  --turnaround MS     board turnaround per line (default 1)\n"
        "  --jitter MS         plus a random 0..MS (default 0)\n"
        "  --baud N            modelled wire speed, 8N1 (default 230400)\n"
        "  --wire-rate BPS     modelled wire speed in bytes/s (0 = no delay)\n"
        "  --time-scale F      wall seconds per simulated second of motion and heating (default 1)\n"
        "  --boot-delay MS     from a reset to the banner (default 500)\n"
        "  --split-replies HOW write replies in pieces: random (1 to 8 bytes) or bytes (one at a time)\n"
        "  --piece-gap MS      at least MS between two pieces (default 0.3)\n"
        "  --buffer N          command slots (default 4)\n"
        "  --extruders N       extruder count reported by M115 (default 2)\n"
        "  --seed N            seed of the fault generator (default 1)\n"
        "  --corrupt-in RATE   alter host-to-board bytes with this probability\n"
        "  --corrupt-out RATE  alter board-to-host bytes with this probability\n"
        "  --drop-in RATE      lose host-to-board bytes with this probability\n"
        "  --drop-out RATE     lose board-to-host bytes with this probability\n"
        "  --corrupt-line N    alter one byte of line N (repeatable)\n"
        "  --corrupt-reply N   alter one byte of line N's acknowledgement (repeatable)\n"
        "  --drop-ack N        send no acknowledgement for line N (repeatable)\n"
        "  --damage-line N:OFFSET:BYTE    byte OFFSET of line N from the host becomes BYTE (a number;\n"
        "                      10 is a line end; an offset past the end replaces the line end)\n"
        "  --damage-reply TEXT:OFFSET:BYTE  the same for the first line to the host beginning with TEXT\n"
        "  --line-limit N      characters kept of a line (default 95; 0: no limit)\n"
        "  --no-reset          opening the port does not reset the board (no banner)\n"
        "  --bare-ok           acknowledge with a bare \"ok\", as the stock firmware does\n"
        "  --silent-at N       from line N on say nothing ...\n"
        "  --silent-ms MS      ... for MS milliseconds (default: for ever)\n"
        "  --reset-at N        reset when line N arrives\n"
        "  --thermal-at N      report a thermal runaway when line N arrives");
}

} // namespace

// Returns 2 for a bad command line, 1 when the terminal, link or log cannot be set up, and 0 after
// --help or an orderly stop. Options are taken from left to right: for a single value the last one
// wins, while the repeatable ones collect. --baud and --wire-rate set the same field; 8N1 sends 10
// bits per byte, so 230400 baud gives 23040 bytes/s.
int main(int argc, char **argv)
{
    simboard::Options o;
    // Assigned before the loop so that --time-scale and --boot-delay can still replace them.
    o.timeScale = 1.0;
    o.bootDelayMs = 500.0;
    std::string link, log;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps the loop's own index, so the value is not read again as an option. It is taken as
        // it stands, even with a leading dash, which is how --silent-ms -1 can ask for endless
        // silence.
        auto next = [&](const char *what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "simboard: %s needs a value\n", what);
                // A lambda cannot return from main(), hence exit. The board does not exist yet, so
                // there is nothing to undo.
                std::exit(2);
            }
            return argv[++i];
        };
        // "<head>:OFFSET:BYTE", the head being anything (a reply text may hold ':').
        auto fault = [&](const char *what, std::string &head, size_t &offset, char &byte) {
            const std::string v = next(what);
            const size_t colon2 = v.rfind(':');
            // Searching from the right keeps colons in the head: "echo:busy:2:0x41" gives head
            // "echo:busy", offset 2 and byte 65. With colon2 at 0, colon2 - 1 would wrap to npos
            // and the search would find the same colon again.
            const size_t colon1 = colon2 == std::string::npos || colon2 == 0 ? std::string::npos : v.rfind(':', colon2 - 1);
            char *endOffset = nullptr, *endByte = nullptr;
            const unsigned long off = colon1 == std::string::npos ? 0 : std::strtoul(v.c_str() + colon1 + 1, &endOffset, 10);
            // Base 0 accepts 10, 0x0a and octal 012 alike, whereas the offset above is read as
            // decimal only.
            const long value = colon1 == std::string::npos ? 0 : std::strtol(v.c_str() + colon2 + 1, &endByte, 0);
            // The missing-colon test must stay first, since both end pointers are still null in
            // that case. The offset has to fill the whole space between its colons and the byte
            // has to reach the end of the text, so "7:3x:10" and "7:3:" are refused.
            if (colon1 == std::string::npos || endOffset == v.c_str() + colon1 + 1 || endOffset != v.c_str() + colon2
                || endByte == v.c_str() + colon2 + 1 || *endByte || value < 0 || value > 255) {
                std::fprintf(stderr, "simboard: %s: expected <line or text>:OFFSET:BYTE, got %s\n", what, v.c_str());
                std::exit(2);
            }
            head = v.substr(0, colon1);
            offset = size_t(off);
            byte = char(value);
        };
        // Refuses an empty value and trailing text such as "5ms". Options with whole numbers cast
        // the result, which cuts off the fraction: --buffer 2.9 gives 2 slots.
        auto num = [&](const char *what) {
            const std::string v = next(what);
            char *end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end) {
                std::fprintf(stderr, "simboard: %s: not a number: %s\n", what, v.c_str());
                std::exit(2);
            }
            return d;
        };
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        }
        else if (a == "--link") link = next("--link");
        else if (a == "--log") log = next("--log");
        else if (a == "--turnaround") o.turnaroundMs = num("--turnaround");
        else if (a == "--jitter") o.turnaroundJitterMs = num("--jitter");
        else if (a == "--baud") o.wireBytesPerSec = num("--baud") / 10.0;
        else if (a == "--wire-rate") o.wireBytesPerSec = num("--wire-rate");
        else if (a == "--time-scale") o.timeScale = num("--time-scale");
        else if (a == "--boot-delay") o.bootDelayMs = num("--boot-delay");
        else if (a == "--split-replies") {
            const std::string how = next("--split-replies");
            if (how == "random")
                o.replyPieces = simboard::ReplyPieces::Random;
            else if (how == "bytes")
                o.replyPieces = simboard::ReplyPieces::Bytes;
            else {
                std::fprintf(stderr, "simboard: --split-replies: expected random or bytes, got %s\n", how.c_str());
                return 2;
            }
        }
        else if (a == "--piece-gap") o.pieceGapMs = num("--piece-gap");
        else if (a == "--buffer") o.bufferSlots = int(num("--buffer"));
        else if (a == "--extruders") o.extruders = int(num("--extruders"));
        else if (a == "--seed") o.seed = uint64_t(num("--seed"));
        else if (a == "--corrupt-in") o.corruptToBoardRate = num("--corrupt-in");
        else if (a == "--corrupt-out") o.corruptToHostRate = num("--corrupt-out");
        else if (a == "--drop-in") o.dropToBoardRate = num("--drop-in");
        else if (a == "--drop-out") o.dropToHostRate = num("--drop-out");
        else if (a == "--corrupt-line") o.corruptLines.insert((long long)num("--corrupt-line"));
        else if (a == "--corrupt-reply") o.corruptReplyLines.insert((long long)num("--corrupt-reply"));
        else if (a == "--drop-ack") o.dropAckLines.insert((long long)num("--drop-ack"));
        else if (a == "--damage-line") {
            simboard::LineFault f;
            std::string head;
            fault("--damage-line", head, f.offset, f.byte);
            char *end = nullptr;
            f.line = std::strtoll(head.c_str(), &end, 10);
            if (head.empty() || *end) {
                std::fprintf(stderr, "simboard: --damage-line: not a line number: %s\n", head.c_str());
                return 2;
            }
            o.lineFaults.push_back(f);
        }
        else if (a == "--damage-reply") {
            simboard::ReplyFault f;
            // The head goes straight into startsWith, with no number check, because here it is the
            // beginning of a reply's text.
            fault("--damage-reply", f.startsWith, f.offset, f.byte);
            o.replyFaults.push_back(f);
        }
        else if (a == "--line-limit") o.lineLimit = size_t(num("--line-limit"));
        else if (a == "--no-reset") o.resetOnOpen = false;
        else if (a == "--bare-ok") o.bareAck = true;
        else if (a == "--silent-at") o.silentAtLine = (long long)num("--silent-at");
        else if (a == "--silent-ms") o.silentMs = num("--silent-ms");
        else if (a == "--reset-at") o.resetAtLine = (long long)num("--reset-at");
        else if (a == "--thermal-at") o.thermalAtLine = (long long)num("--thermal-at");
        else {
            std::fprintf(stderr, "simboard: unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }

    simboard::SimBoard board(o);
    std::string error;
    // Has to come before createLink(), which needs a terminal to point to.
    if (!board.open(&error)) {
        std::fprintf(stderr, "simboard: %s\n", error.c_str());
        return 1;
    }
    if (!link.empty() && !board.createLink(link, &error)) {
        std::fprintf(stderr, "simboard: %s\n", error.c_str());
        return 1;
    }
    // Set before start(), so that the log holds the commands from the first one on.
    if (!log.empty() && !board.setLogFile(log)) {
        std::fprintf(stderr, "simboard: cannot write %s\n", log.c_str());
        return 1;
    }
    // Installed only once setup has succeeded; until then a signal ends the program in the default
    // way. Being in place before start(), they cover the whole time the board serves.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    board.start();
    std::printf("simboard: %s%s%s\n", board.devicePath().c_str(), link.empty() ? "" : " <- ", link.c_str());
    // Stdout is fully buffered when it goes to a pipe, so a test waiting for the path would
    // otherwise see nothing until the program ends.
    std::fflush(stdout);
    // The loop only waits for the flag; the board serves on its own after start(). A signal
    // landing between the check and the sleep is noticed at most about 50 ms later.
    while (!g_stop)
        usleep(50000);
    // Stopping comes first, so the link is removed and the counters are read after serving has
    // ended.
    board.stop();
    if (!link.empty())
        unlink(link.c_str());
    // The printed numbers need not add up. processLine() also counts lines without a checksum,
    // which are not shown but do ask for a resend: two checksum errors, one line-number error and
    // one missing checksum make four resends.
    const simboard::Stats s = board.stats();
    std::printf("simboard: lines %lld, accepted %lld, checksum errors %lld, line-number errors %lld, "
                "resends %lld, duplicates dropped %lld, resets %lld\n",
                s.linesReceived, s.numberedAccepted, s.checksumErrors, s.lineNumberErrors, s.resendsSent,
                s.duplicatesDropped, s.resets);
    return 0;
}

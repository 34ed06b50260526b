// The print of tst_seriallink with faults, one row each: damaged bytes both
// ways, lost acknowledgements, a silent board, a reset and a thermal fault;
// and chosen bytes on short prints: the renumbering before the first line
// damaged, the board's error replies cut, a line the board cannot hold,
// a damaged banner or none, a board back after the link gave up on it, the
// file's last line damaged; a board whose replies come in pieces, a pause
// and resume, a board that acknowledges with a bare "ok".
// The print either completes with every line carried out once and in
// order, or ends with a power-loss record that resumes at the first line
// not carried out (the record its signal carries being the one on disk).
//
// KWQ_SPLIT_REPLIES=random or =bytes runs every row with the board's
// replies in random pieces or one byte at a time.

#include "linkharness.h"

#include <algorithm>
#include <functional>

using namespace linktest;

namespace {

// The short prints of the rows with a fault at a chosen byte, and the
// command the fault sits at.
constexpr int kShort = 300;
constexpr int kAt = 150;
// The silence time-out of the row whose board comes back after the give-up.
constexpr int kLateSilenceMs = 1000;

// Heaters and fan on before the moves, so that a row can see them go off.
const QByteArray kHeatUp = "M104 S200\nM140 S60\nM106 S255\n";
constexpr int kHeatUpLines = 3;

enum class End {
    Complete, // printCompleted, every line carried out
    Serial,   // serialError with a record
    Board,    // boardError with a record
    File,     // fileError with a record, and no other end signal
    NoAck,    // serialError without a record: no line was carried out
};

enum class Action {
    None,
    PauseResume, // pause once line kAt was carried out, then resume
};

struct Row
{
    const char *name;
    int lines;                                      // commands of the print
    std::function<void(simboard::Options &)> fault;
    End end;
    int stopLine = 0;           // the first line not carried out (Complete: all)
    int fileErrorType = 0;      // End::File: what the print file could not do
    QByteArray at = QByteArray(); // replaces command kAt
    bool heatUp = false;        // kHeatUp first; the link must switch them off
    Action action = Action::None;
    int silenceMs = kSilenceMs; // the link's silence time-out
};

QByteArray longCommand(int length)
{
    return "M117 " + QByteArray(length - 5, 'x');
}

// The table. A line fault names the renumbering "N-1 M110 N-1*125" as -1.
const std::vector<Row> &rows()
{
    using O = simboard::Options;
    static const std::vector<Row> table = {
        {"bytes damaged both ways, 1 in 2000", kLines,
         [](O &o) { o.corruptToBoardRate = o.corruptToHostRate = 1.0 / 2000; }, End::Complete},
        {"acknowledgement lost", kLines, [](O &o) { o.dropAckLines = {5000}; }, End::Complete},
        {"acknowledgement of the renumbering lost", kLines, [](O &o) { o.dropAckLines = {-1}; }, End::Complete},
        // "N-1 L110 N-1": no renumbering, number last-1, dropped unanswered
        {"renumbering damaged into a dropped line", kLines, [](O &o) { o.corruptLines = {-1}; }, End::Complete},
        {"silent longer than the time-out", kLines,
         [](O &o) {
             o.silentAtLine = 5000;
             o.silentMs = kSilenceMs * 2.5;
         },
         End::Complete},
        {"silent for good", kLines, [](O &o) { o.silentAtLine = 5000; }, End::Serial, 5000},
        {"board resets in the middle", kLines, [](O &o) { o.resetAtLine = 5000; }, End::Serial, 5000},
        {"thermal runaway", kLines, [](O &o) { o.thermalAtLine = 5000; }, End::Board, 5000},

        // The renumbering damaged: the board answers an unknown command, or
        // drops what is left of it; "N0" would then be dropped as a repeat.
        {"renumbering: its first byte damaged", kShort, [](O &o) { o.lineFaults = {{-1, 0, '^'}}; }, End::Complete},
        {"renumbering: its M turned into a line end", kShort, [](O &o) { o.lineFaults = {{-1, 4, '\n'}}; },
         End::Complete},
        {"renumbering: its - turned into a line end", kShort, [](O &o) { o.lineFaults = {{-1, 1, '\n'}}; },
         End::Complete},
        {"renumbering: M110 turned into M111", kShort, [](O &o) { o.lineFaults = {{-1, 7, '1'}}; }, End::Complete},
        {"renumbering: its first byte damaged, and the echo naming it", kShort,
         [](O &o) {
             o.lineFaults = {{-1, 0, '^'}};
             o.replyFaults = {{"echo:Unknown command", 0, 'E'}};
         },
         End::Complete},

        // A line's line end damaged: the board holds it unfinished, and the
        // probe must not become the rest of it.
        {"a line's line end damaged", kShort, [](O &o) { o.lineFaults = {{kAt, 999, 'X'}}; }, End::Complete},

        // The board's error reply cut in two by a NUL or a line end.
        {"checksum error: a NUL after Error:checksum", kShort,
         [](O &o) {
             o.corruptLines = {kAt};
             o.replyFaults = {{"Error:checksum", 14, '\0'}};
         },
         End::Complete},
        {"line-number error: a line end after Error:Line Number", kShort,
         [](O &o) {
             o.lineFaults = {{kAt, 3, '5'}}; // "N150" arrives as "N155"
             o.replyFaults = {{"Error:Line Number", 17, '\n'}};
         },
         End::Complete},

        // Lines the board cannot hold.
        {"a 110-character M117", kShort, [](O &) {}, End::File, kAt, 2, longCommand(110)},
        {"a line the board cuts shorter than the link knows", kShort, [](O &o) { o.lineLimit = 40; }, End::File, kAt,
         1, longCommand(45)},

        // The banner damaged, or none.
        {"banner: start damaged", kShort, [](O &o) { o.replyFaults = {{"start", 0, 'c'}}; }, End::Complete},
        {"banner: SD damaged", kShort, [](O &o) { o.replyFaults = {{"echo:SD", 5, 'C'}}; }, End::Complete},
        {"banner: no reset on open", kShort, [](O &o) { o.resetOnOpen = false; }, End::Complete},

        // Silent past the give-up, then back within one more silence
        // time-out: the line in flight is carried out late. (A longer
        // time-out than the other rows', so that the board is surely back
        // between the give-up and the end of that wait.)
        {"silent past the give-up, then back", kHeatUpLines + kShort,
         [](O &o) {
             o.silentAtLine = kAt;
             o.silentMs = kLateSilenceMs * (AckWatchdog::PROBE_LIMIT + 1.5);
         },
         End::Serial, kAt + 1, 0, QByteArray(), true, Action::None, kLateSilenceMs},

        // The board's bytes split into reads anyhow.
        {"replies one byte at a time", kShort, [](O &o) { o.replyPieces = simboard::ReplyPieces::Bytes; },
         End::Complete},
        {"replies in random pieces", kShort, [](O &o) { o.replyPieces = simboard::ReplyPieces::Random; },
         End::Complete},

        // A pause and a resume in the middle: the position report that
        // completes the pause and its acknowledgement may come in two reads.
        {"pause and resume", kShort, [](O &) {}, End::Complete, 0, 0, QByteArray(), false,
         Action::PauseResume},
        {"pause and resume at the wire rate", kShort,
         [](O &o) {
             o.wireBytesPerSec = 23040;
             o.turnaroundMs = 1;
         },
         End::Complete, 0, 0, QByteArray(), false, Action::PauseResume},
        {"pause and resume, replies one byte at a time", kShort,
         [](O &o) { o.replyPieces = simboard::ReplyPieces::Bytes; }, End::Complete, 0, 0, QByteArray(), false,
         Action::PauseResume},
        {"pause and resume, replies in random pieces", kShort,
         [](O &o) { o.replyPieces = simboard::ReplyPieces::Random; }, End::Complete, 0, 0, QByteArray(), false,
         Action::PauseResume},

        // The acknowledgement of the first line after the renumbering lost:
        // the renumbering is not sent again (line 0 would run twice).
        {"acknowledgement of line 0 lost", kShort, [](O &o) { o.dropAckLines = {0}; }, End::Complete},
        {"acknowledgement of line 1 lost", kShort, [](O &o) { o.dropAckLines = {1}; }, End::Complete},

        // The last line's "N" damaged: the board carries out the rest as an
        // unknown command and acknowledges it.
        {"the last line's N damaged", kShort, [](O &o) { o.lineFaults = {{kShort - 1, 0, 'O'}}; }, End::Complete},

        // The stock firmware's bare "ok" releases nothing: the start ends.
        {"a board that answers a bare ok", kShort, [](O &o) { o.bareAck = true; }, End::NoAck},
    };
    return table;
}

// The print of a row: heaters first when it asks, then short moves, with
// command kAt replaced when it asks.
QByteArray printOf(const Row &row)
{
    const int moves = row.lines - (row.heatUp ? kHeatUpLines : 0);
    QByteArray gcode = linktest::makePrint(moves);
    if (!row.at.isEmpty()) {
        QList<QByteArray> lines = gcode.split('\n');
        lines[kAt + 1] = row.at; // after the comment line
        gcode = lines.join('\n');
    }
    return row.heatUp ? kHeatUp + gcode : gcode;
}

bool heatersOff(const simboard::SimBoard &board)
{
    const simboard::Machine m = board.machine();
    return m.target[0] == 0 && m.target[1] == 0 && m.target[2] == 0 && m.fan == 0;
}

// How the board writes its replies in every row, from KWQ_SPLIT_REPLIES.
void splitFromEnvironment(simboard::Options &o)
{
    const QByteArray how = qgetenv("KWQ_SPLIT_REPLIES");
    if (how == "random")
        o.replyPieces = simboard::ReplyPieces::Random;
    else if (how == "bytes")
        o.replyPieces = simboard::ReplyPieces::Bytes;
}

// How often the board carried out a command.
int timesCarriedOut(const simboard::SimBoard &board, const std::string &text)
{
    int n = 0;
    for (const simboard::Executed &e : board.executed())
        n += e.text == text;
    return n;
}

// Pause once the board has carried out line kAt, wait for the pause, make
// sure no print line follows while paused, and resume.
void pauseAndResume(Run &run)
{
    QVERIFY(linktest::waitFor([&] { return linktest::printLines(run.board).size() > size_t(kAt); }, 30000));
    run.task->PausePrint();
    QVERIFY(linktest::waitFor([&] { return !run.paused->isEmpty(); }, 30000));
    const size_t printed = linktest::printLines(run.board).size();
    QTest::qWait(100);
    QCOMPARE(linktest::printLines(run.board).size(), printed);
    QVERIFY(run.resumed->isEmpty());
    run.task->StartPrint(QStringLiteral("task-hash"), 0, 0); // the resume button
    QVERIFY(linktest::waitFor([&] { return !run.resumed->isEmpty(); }, 30000));
}

} // namespace

class TestSerialLinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void faults_data();
    void faults();
};

void TestSerialLinkFaults::faults_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name) << int(i);
}

void TestSerialLinkFaults::faults()
{
    QFETCH(int, row);
    const Row &r = rows()[size_t(row)];

    simboard::Options o = quickBoard();
    splitFromEnvironment(o);
    r.fault(o);
    Run run(o);
    QVERIFY(run.begin(printOf(r), r.silenceMs));
    QCOMPARE(run.print.file.GetCommandCount(), r.lines);
    QVERIFY(run.waitConnected());
    run.startPrint();
    if (r.action == Action::PauseResume) {
        pauseAndResume(run);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(run.waitEnd(r.lines == kLines ? 120000 : 30000));
    QTest::qWait(50); // no second end signal follows

    int blind = 0;
    if (r.end == End::Complete) {
        QCOMPARE(run.serialErrors->size() + run.boardErrors->size() + run.fileErrors->size(), 0);
        QCOMPARE(run.completed->size(), 1);
        QCOMPARE(run.completed->at(0).at(0).toBool(), false);
        QCOMPARE(run.started->size(), 1);
        compareWithFile(run, size_t(r.lines), blind);
        if (r.action == Action::PauseResume) {
            // Each sequence once: the park, the way back.
            QCOMPARE(run.paused->size(), 1);
            QCOMPARE(run.resumed->size(), 1);
            const std::vector<simboard::Executed> all = run.board.executed();
            QCOMPARE(std::count_if(all.begin(), all.end(),
                                   [](const simboard::Executed &e) {
                                       return e.text.rfind("G0 F4200 X5 Y5 N", 0) == 0;
                                   }),
                     1L);
            QCOMPARE(std::count_if(all.begin(), all.end(),
                                   [](const simboard::Executed &e) { return e.text.rfind("G1 F4200 N", 0) == 0; }),
                     1L);
        }
        QVERIFY2(blind <= 2, qPrintable(QString::number(blind)));
        QVERIFY(linktest::records().isEmpty());
        if (o.corruptToBoardRate > 0) {
            const simboard::Stats s = run.board.stats();
            QVERIFY(s.checksumErrors + s.lineNumberErrors > 20);
            QVERIFY(s.bytesCorruptedToHost > 20);
        }
        return;
    }

    if (r.end == End::NoAck) {
        // The start ends as a serial error that says why; nothing of the
        // print was carried out, so no record; the heaters go off.
        QCOMPARE(run.serialErrors->size(), 1);
        QCOMPARE(run.completed->size() + run.boardErrors->size() + run.fileErrors->size() + run.started->size(), 0);
        QVERIFY2(run.serialErrors->at(0).at(1).toString().contains(QStringLiteral("acknowledgement")),
                 qPrintable(run.serialErrors->at(0).at(1).toString()));
        QCOMPARE(run.serialErrors->at(0).at(2).toInt(), int(LOSS_SAVE_NONE));
        QVERIFY(linktest::records().isEmpty());
        QVERIFY(linktest::printLines(run.board).empty());
        QVERIFY(linktest::waitFor([&] { return timesCarriedOut(run.board, "M140 S0") == 1; }, 10000));
        QCOMPARE(timesCarriedOut(run.board, "M104 T0 S0"), 1);
        QVERIFY(timesCarriedOut(run.board, "M110 N-1") <= 4);
        return;
    }

    // The print stops with a record that resumes at the first line the
    // board did not carry out.
    QCOMPARE(run.completed->size(), 0);
    PowerLossFile record;
    QString kind = QStringLiteral("serial_");
    if (r.end == End::Serial) {
        QCOMPARE(run.serialErrors->size(), 1);
        QCOMPARE(run.boardErrors->size() + run.fileErrors->size(), 0);
        QCOMPARE(run.serialErrors->at(0).at(2).toInt(), int(LOSS_SAVE_OK));
        record = recordOf(*run.serialErrors, 3);
    }
    else if (r.end == End::Board) {
        QCOMPARE(run.boardErrors->size(), 1);
        QCOMPARE(run.serialErrors->size() + run.fileErrors->size(), 0);
        QVERIFY(run.boardErrors->at(0).at(0).toString().startsWith(QStringLiteral("Error:Thermal Runaway")));
        QCOMPARE(run.boardErrors->at(0).at(1).toInt(), int(LOSS_SAVE_OK));
        record = recordOf(*run.boardErrors, 2);
    }
    else {
        QCOMPARE(run.fileErrors->size(), 1);
        QCOMPARE(run.serialErrors->size() + run.boardErrors->size(), 0);
        QCOMPARE(run.fileErrors->at(0).at(0).toInt(), r.fileErrorType);
        QCOMPARE(run.fileErrors->at(0).at(1).toInt(), int(LOSS_SAVE_OK));
        record = recordOf(*run.fileErrors, 2);
        kind = QStringLiteral("file_");
    }
    QCOMPARE(record.printLineNo, r.stopLine);
    QCOMPARE(record.printTotalLine, r.lines);
    QCOMPARE(record.taskHash, QStringLiteral("task-hash"));
    QCOMPARE(linktest::recordNames().size(), 1);
    QVERIFY(linktest::recordNames().at(0).startsWith(kind));
    // The signal carried what the file holds (a line carried out after the
    // link gave up included).
    PowerLossFile stored;
    QVERIFY(stored.loadFile(linktest::records().at(0)));
    QCOMPARE(stored.lossType, int(r.end == End::File ? FILE_ERROR : SERIAL_ERROR));
    compareRecords(record, stored);
    if (r.heatUp)
        QVERIFY(linktest::waitFor([&] { return heatersOff(run.board); }, 10000));
    compareWithFile(run, size_t(r.stopLine), blind);
    QCOMPARE(blind, 0);
}

KWQ_TEST_MAIN(TestSerialLinkFaults)
#include "tst_seriallinkfaults.moc"

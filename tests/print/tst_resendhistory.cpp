// The resend history without a port: what the board's refusals and resend
// requests make the link send again, written as scripts of events.

#include "print/gcodefile.h"
#include "print/resendhistory.h"
#include "testroot.h"

#include <QtTest>

namespace {

// Run a script and return what it gave, then the numbers of the lines left
// to send again in their order, after a "|". Events, separated by spaces:
//   wN  print line N written        pN  numbered line N of a sequence
//   mN  renumbering "M110" as N      u   unnumbered command written
//   a   acknowledged                 x   error line: the last line refused
//   rN  resend request for N ("served", with "*" when it moves the print's
//       acknowledged line back; "waiting", "unplaced", "again", "often")
//   r?  request without a number     k   "ok" ("release" or "ack")
//   o   the next line waiting is written again ("oN")
//   s   a new sequence               z   reset
QString run(const QString &script)
{
    ResendHistory h;
    QStringList out;
    for (const QString &e : script.split(' ', Qt::SkipEmptyParts)) {
        const QChar c = e.at(0);
        const int n = e.mid(1).toInt();
        auto line = [n](const std::string &text) {
            return CommandInfo(GCodeUtility::MakePrintCommand(text, n), n, false, false, 0.0f,
                               CommandInfo::GCODE_COMMAND_TYPE_NORMAL);
        };
        if (c == 'w')
            h.remember(line("G1 X" + std::to_string(n)), true);
        else if (c == 'p')
            h.remember(line("M400 N" + std::to_string(n)), false);
        else if (c == 'm')
            h.remember(line("M110 N" + std::to_string(n)), false);
        else if (c == 'u')
            h.noteUnnumberedWrite();
        else if (c == 'a')
            h.noteAcknowledged();
        else if (c == 'x')
            h.noteRefusal();
        else if (e == "r?")
            h.requestWithoutNumber();
        else if (c == 'r') {
            bool printLine = false;
            switch (h.request(n, &printLine)) {
            case ResendHistory::Request::Served: out << (printLine ? "served*" : "served"); break;
            case ResendHistory::Request::AlreadyWaiting: out << "waiting"; break;
            case ResendHistory::Request::Unplaced: out << "unplaced"; break;
            case ResendHistory::Request::UnplacedAgain: out << "again"; break;
            case ResendHistory::Request::TooOften: out << "often"; break;
            }
        }
        else if (c == 'k')
            out << (h.takeRelease() ? "release" : "ack");
        else if (c == 'o') {
            CommandInfo command;
            bool printLine = false;
            out << (h.takeReplay(command, printLine) ? "o" + QString::number(command.lineNo) : "o-");
        }
        else if (c == 's')
            h.beginSequence();
        else if (c == 'z')
            h.reset();
        else
            qFatal("unknown event %s", qPrintable(e));
    }
    out << "|";
    CommandInfo command;
    bool printLine = false;
    while (h.takeReplay(command, printLine))
        out << QString::number(command.lineNo);
    return out.join(' ');
}

QString lines(int from, int to, char kind = 'w')
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString(QLatin1Char(kind)) + QString::number(i);
    return out.join(' ');
}

// The board refuses line n `times` times in a row; each time it is written
// again.
QString refusals(int n, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << QStringLiteral("x r%1 k o").arg(n);
    return out.join(' ');
}

QString repeated(const QString &what, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << what;
    return out.join(' ');
}

} // namespace

class TestResendHistory : public QObject
{
    Q_OBJECT

private slots:
    void scripts_data();
    void scripts();
    void replayedLinesCanBeAskedForAgain();
};

void TestResendHistory::scripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");

    QTest::newRow("a resend rewinds to the line asked for") << "w1 w2 w3 x r2 k" << "served* release | 2 3";
    QTest::newRow("the first line of a print after its renumbering") << "m-1 w0 x r0 k" << "served* release | 0";
    QTest::newRow("a second request for the waiting line does not rewind twice")
        << "w1 w2 w3 w4 x r3 x r3 k" << "served* waiting release | 3 4";
    QTest::newRow("request without a number: the refused line again") << "w1 w2 x r? k" << "release | 2";
    QTest::newRow("the error line alone: the refused line again") << "w1 w2 x k" << "release | 2";
    QTest::newRow("an acknowledged line is not sent again") << "w1 a x k" << "release |";
    QTest::newRow("after an unnumbered command nothing is sent again") << "w1 u x k" << "release |";
    QTest::newRow("a plain ok acknowledges") << "w1 k" << "ack |";
    QTest::newRow("a renumbering line is asked for by its successor")
        << "w118 w119 p120 p121 p122 p123 m118 x r124 k" << "served release | 118";
    QTest::newRow("lines of a pause sequence are no print lines") << "w5 p6 p7 x r7 k" << "served release | 7";
    QTest::newRow("within the window of 16") << lines(0, 19) + " x r4 k" << "served* release | " + lines(4, 19).remove('w');
    QTest::newRow("beyond the window: the refused line again") << lines(0, 19) + " x r3 k" << "unplaced release | 19";
    QTest::newRow("the same unplaceable number twice") << "w1 w2 x r90 k x r90 k" << "unplaced release again release | 2";
    QTest::newRow("an acknowledgement in between starts the count again")
        << "w1 w2 x r90 k o a w3 x r90 k" << "unplaced release o2 unplaced release | 3";
    QTest::newRow("a new number starts the count again") << "w1 x r90 k x r91 k" << "unplaced release unplaced release | 1";
    QTest::newRow("a new sequence: no old line goes out again") << "w1 w2 s x r2 k" << "unplaced release |";
    QTest::newRow("a new sequence drops the lines waiting") << "w1 w2 w3 x r2 s" << "served* |";
    QTest::newRow("reset forgets the refusal, keeps the lines written") << "w1 w2 x z k x r2 k"
                                                                          << "ack served* release | 2";
    QTest::newRow("reset forgets the unconfirmed line") << "w1 w2 z x k" << "release |";

    // The line after a renumbering goes out again behind it.
    QTest::newRow("the first line refused without a number: behind its renumbering")
        << "m-1 w0 x k" << "release | -1 0";
    QTest::newRow("the first line refused, the request unplaceable: behind its renumbering")
        << "m-1 w0 x r7 k" << "unplaced release | -1 0";
    QTest::newRow("the renumbering refused itself: it alone") << "w5 m-1 x k" << "release | -1";
    QTest::newRow("a renumbering to another number does not count") << "m7 w0 x k" << "release | 0";

    // One line asked for again and again: the board cannot take it.
    QTest::newRow("ten times in a row: still served")
        << "w1 w2 " + refusals(2, 10) << repeated("served* release o2", 10) + " |";
    QTest::newRow("the eleventh time: too often, nothing goes out again")
        << "w1 w2 " + refusals(2, 10) + " x r2 k" << repeated("served* release o2", 10) + " often release |";
    QTest::newRow("an acknowledgement in between starts the count again")
        << "w1 w2 " + refusals(2, 10) + " a w3 x r2 k" << repeated("served* release o2", 10) + " served* release | 2 3";
}

void TestResendHistory::scripts()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QCOMPARE(run(script), result);
}

// A line written again counts as written: a second refusal of it is
// served the same way.
void TestResendHistory::replayedLinesCanBeAskedForAgain()
{
    ResendHistory h;
    for (int i = 1; i <= 3; ++i)
        h.remember(CommandInfo(GCodeUtility::MakePrintCommand("G1 X1", i), i, false, false, 0.0f,
                               CommandInfo::GCODE_COMMAND_TYPE_NORMAL),
                   true);
    bool printLine = false;
    QCOMPARE(h.request(2, &printLine), ResendHistory::Request::Served);
    CommandInfo c;
    QVERIFY(h.takeReplay(c, printLine));
    QCOMPARE(c.lineNo, 2);
    QVERIFY(printLine);
    QCOMPARE(c.cmd, GCodeUtility::MakePrintCommand("G1 X1", 2));
    QVERIFY(h.resending()); // 3 still waits
    QCOMPARE(h.request(2, &printLine), ResendHistory::Request::Served);
    QCOMPARE(h.replayCount(), 2);
    QVERIFY(h.takeRelease());
    QVERIFY(!h.takeRelease());
    QVERIFY(h.takeReplay(c, printLine) && c.lineNo == 2);
    QVERIFY(h.takeReplay(c, printLine) && c.lineNo == 3);
    QVERIFY(!h.resending());
}

KWQ_TEST_MAIN(TestResendHistory)
#include "tst_resendhistory.moc"

// The acknowledgement watchdog without a port, on a stepped clock: when a
// quiet board is probed (early, from its usual answer time, then at each
// time-out), what the answers mean, when it is given up.

#include "print/ackwatchdog.h"
#include "steppedclock.h"
#include "testroot.h"

#include <QtTest>

namespace {

// Run a script of events and return what the watchdog said. Events:
//   w  a command written         p  a temperature probe written
//   l  a line from the board     +N N ms pass
//   t  the timer fires ("-", "probe", "giveup")
//   T  a temperature answer ("more", "answered", "lost")
//   A  an acknowledgement, R  the "ok" after a refusal ("go", "hold")
//   z  reset                     e  a reply is owed without a write
//   S  has the board said anything but probe answers since the last
//      command ("silent", "spoke")? (A probe's answer is "l T".)
//   d  when is the next tick due ("in N" ms from now, "never")?
QString run(const QString &script)
{
    SteppedClock clock;
    AckWatchdog w;
    QStringList out;
    for (const QString &e : script.split(' ', Qt::SkipEmptyParts)) {
        const QChar c = e.at(0);
        if (c == 'w' || c == 'p')
            w.noteWrite(c == 'p');
        else if (c == 'l')
            w.noteLine();
        else if (c == '+')
            clock.advance(e.mid(1).toInt());
        else if (c == 't') {
            switch (w.tick()) {
            case AckWatchdog::Tick::Nothing: out << "-"; break;
            case AckWatchdog::Tick::Probe: out << "probe"; break;
            case AckWatchdog::Tick::GiveUp: out << "giveup"; break;
            }
        }
        else if (c == 'T') {
            switch (w.noteTemperatureAnswer()) {
            case AckWatchdog::Answer::MoreProbesDue: out << "more"; break;
            case AckWatchdog::Answer::Answered: out << "answered"; break;
            case AckWatchdog::Answer::LostReply: out << "lost"; break;
            }
        }
        else if (c == 'A')
            out << (w.noteAcknowledgement() ? "go" : "hold");
        else if (c == 'R')
            out << (w.noteRelease() ? "go" : "hold");
        else if (c == 'z')
            w.reset();
        else if (c == 'e')
            w.expectReply();
        else if (c == 'S')
            out << (w.silentSinceCommand() ? "silent" : "spoke");
        else if (c == 'd')
            out << (w.dueAt() < 0 ? QStringLiteral("never")
                                  : QStringLiteral("in %1").arg(w.dueAt() - platformElapsedMs()));
        else
            qFatal("unknown event %s", qPrintable(e));
    }
    return out.join(' ');
}

} // namespace

class TestAckWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void scripts_data();
    void scripts();
    void silenceTimeoutTakesEffectAtOnce();
};

void TestAckWatchdog::scripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("said");

    QTest::newRow("nothing owed: no probe however long") << "+60000 t" << "-";
    QTest::newRow("a write: the first probe early") << "w +49 t +1 t" << "- probe";
    QTest::newRow("silence counts from the first unanswered write") << "w +30 w +20 t" << "probe";
    QTest::newRow("a line from the board restarts the silence") << "w +30 l +49 t +1 t" << "- probe";
    QTest::newRow("answered: nothing owed") << "w A +60000 t" << "go -";
    QTest::newRow("the probe's answer stands in for a lost acknowledgement") << "w +50 t T" << "probe lost";
    QTest::newRow("after a probe of the link's own the answer only releases") << "p +50 t T" << "probe answered";
    QTest::newRow("the acknowledgement came after all: it holds, the answer releases")
        << "w +50 t A T" << "probe hold answered";
    QTest::newRow("the ok after a refusal holds while probing") << "w +50 t R T" << "probe hold lost";

    // The early probe waits a few times the usual answer time, within bounds.
    QTest::newRow("answers of 100 ms: the first probe after 400 ms")
        << "w +100 A w +100 A w +399 t +1 t" << "go go - probe";
    QTest::newRow("slow answers: the first probe at the latest after the time-out")
        << "w +2000 A w +3999 t +1 t" << "go - probe";
    QTest::newRow("an answer that came while probing is no measure")
        << "w +3000 t A T w +49 t +1 t" << "probe hold answered - probe";

    // Further probes, each after the full time-out.
    QTest::newRow("after the early probe: the next after the time-out") << "w +50 t +3999 t +1 t" << "probe - probe";
    QTest::newRow("two probes out: the first answer releases nothing") << "w +50 t +4000 t T T"
                                                                       << "probe probe more lost";
    QTest::newRow("a line between probes: the probes before it are lost") << "w +50 t l +4000 t T"
                                                                          << "probe probe lost";
    QTest::newRow("the early probe and three more unanswered: given up")
        << "w +50 t +4000 t +4000 t +4000 t +4000 t" << "probe probe probe probe giveup";
    QTest::newRow("after giving up the probing goes on")
        << "w +50 t +4000 t +4000 t +4000 t +4000 t +4000 t" << "probe probe probe probe giveup probe";
    QTest::newRow("a line starts the count of probes again")
        << "w +50 t +4000 t l +4000 t +4000 t +4000 t" << "probe probe probe probe probe";
    QTest::newRow("reset: nothing owed, no probe out") << "w +50 t z +60000 t T" << "probe - answered";
    QTest::newRow("a reply owed without a write is probed") << "z e +50 t T" << "probe lost";

    // Did the board say anything about the command?
    QTest::newRow("nothing but the probe's answer: silent") << "w +50 t l T S" << "probe lost silent";
    QTest::newRow("a line before the probe's answer: it spoke") << "w l +50 t l T S" << "probe lost spoke";
    QTest::newRow("a new command: silent again") << "w l A w +50 t l T S" << "go probe lost silent";

    // When the timer must look next: nothing is due while nothing is owed,
    // the early probe is due from the first unanswered write (a line from
    // the board moves it), further probes a time-out apart.
    QTest::newRow("at rest: never due") << "d +60000 d" << "never never";
    QTest::newRow("a write: due at the early probe") << "w d +20 d" << "in 50 in 30";
    QTest::newRow("a second write does not move it") << "w +30 w d" << "in 20";
    QTest::newRow("a line moves it later") << "w +30 l d" << "in 50";
    QTest::newRow("answered: never due") << "w A d" << "go never";
    QTest::newRow("probing: due a time-out after the probe") << "w +50 t d T d" << "probe in 4000 lost never";
    QTest::newRow("a reply owed without a write is due too") << "z e d" << "in 50";
    QTest::newRow("reset: never due") << "w +50 t z d" << "probe never";
}

void TestAckWatchdog::scripts()
{
    QFETCH(QString, script);
    QFETCH(QString, said);
    QCOMPARE(run(script), said);
}

// A shorter time-out takes effect at once, also on the early probe and on
// when the next tick is due.
void TestAckWatchdog::silenceTimeoutTakesEffectAtOnce()
{
    SteppedClock clock;
    AckWatchdog w;
    QCOMPARE(w.silenceTimeout(), AckWatchdog::DEFAULT_SILENCE_MS);
    w.noteWrite(false);
    w.setSilenceTimeout(20);
    QCOMPARE(w.dueAt(), platformElapsedMs() + 20);
    clock.advance(20);
    QCOMPARE(w.tick(), AckWatchdog::Tick::Probe);
    QCOMPARE(w.earlyProbeMs(), 20);
}

KWQ_TEST_MAIN(TestAckWatchdog)
#include "tst_ackwatchdog.moc"

#ifndef LINKREPLIESTEST_H
#define LINKREPLIESTEST_H

// The link's reply tests (tst_linkreplies): the test class with its slots
// grouped by the file that defines them, and the fixture the files share
// (defined in tst_linkreplies.cpp, which also holds the test's main).

#include "linkharness.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace linkrepliestest {

// Bring the link to a named state before the row's lines arrive.
bool setUpState(linktest::LocalLink &l, const QString &setup);

} // namespace linkrepliestest

class TestLinkReplies : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void cleanup() { setPlatformTerminalWrite(nullptr); }
    // The reply table and reports: tst_linkreplies.cpp
    void replies_data();
    void replies();
    void temperatureReports_data();
    void temperatureReports();
    void positionReportKeepsFirstPausePosition();

    // Acknowledgements, resend requests, the watchdog and the idle probe:
    // tst_linkreplies-resend.cpp
    void acknowledgementsStreamThePrint();
    void resendServedFromLinesWritten();
    void secondResendBeforeRewriteDoesNotRewindTwice();
    void resendWithoutUsableNumberSendsRefusedLineAgain();
    void renumberingLineAskedForByItsSuccessor();
    void resendOutsideTheLinesWrittenTwiceEndsPrint();
    void watchdogProbesAndMakesGoodALostAcknowledgement();
    void watchdogGivesUpOnSilentBoard();
    void linkTimerRunsOnlyWhileSomethingIsDue();
    void idleProbe_data();
    void idleProbe();

    // Restarts, partial writes, pauses, status records, commands from
    // outside and the port: tst_linkreplies-control.cpp
    void restartDuringStopGoesOnFromTheStopsFirstLine();
    void terminalTakesPartOfALine_data();
    void terminalTakesPartOfALine();
    void probeAfterCloseWritesNothing();
    void pauseCommandInPrintBecomesBoardPause();
    void pauseAndResumeWhateverTheReadsSplit_data();
    void pauseAndResumeWhateverTheReadsSplit();
    void startNotCompletedByAnEarlierAnswer();
    void requestActedOnAtOnce_data();
    void requestActedOnAtOnce();
    void statusRecordAtMostEvery400ms();
    void externalCommands_data();
    void externalCommands();
    void portErrors_data();
    void portErrors();
    void reconnectTakesFirstTtyACM();
};

#endif // LINKREPLIESTEST_H

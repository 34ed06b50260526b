// The print of tst_seriallink with faults: damaged bytes both ways, lost
// acknowledgements, a silent board, a reset and a thermal fault. The print
// either completes with every line carried out once and in order, or ends
// with a power-loss record that resumes at the first line not carried out.

#include "linkharness.h"

using namespace linktest;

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
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("outcome"); // "complete", "serial" or "board"
    QTest::addColumn<int>("stopLine");    // the line the print stops before

    QTest::newRow("bytes damaged both ways, 1 in 2000") << "noise" << "complete" << kLines;
    QTest::newRow("acknowledgement lost") << "dropack" << "complete" << kLines;
    QTest::newRow("acknowledgement of the renumbering lost") << "dropack-m110" << "complete" << kLines;
    QTest::newRow("renumbering damaged into a dropped line") << "corrupt-m110" << "complete" << kLines;
    QTest::newRow("silent longer than the time-out") << "silent" << "complete" << kLines;
    QTest::newRow("silent for good") << "silent-forever" << "serial" << 5000;
    QTest::newRow("board resets in the middle") << "reset" << "serial" << 5000;
    QTest::newRow("thermal runaway") << "thermal" << "board" << 5000;
}

void TestSerialLinkFaults::faults()
{
    QFETCH(QString, fault);
    QFETCH(QString, outcome);
    QFETCH(int, stopLine);

    simboard::Options o = quickBoard();
    if (fault == "noise") {
        o.corruptToBoardRate = 1.0 / 2000;
        o.corruptToHostRate = 1.0 / 2000;
    }
    else if (fault == "dropack")
        o.dropAckLines = {5000};
    else if (fault == "dropack-m110")
        o.dropAckLines = {-1};
    else if (fault == "corrupt-m110")
        o.corruptLines = {-1}; // "N-1 L110 N-1": no renumbering, number last-1, dropped unanswered
    else if (fault == "silent") {
        o.silentAtLine = 5000;
        o.silentMs = kSilenceMs * 2.5;
    }
    else if (fault == "silent-forever")
        o.silentAtLine = 5000;
    else if (fault == "reset")
        o.resetAtLine = 5000;
    else if (fault == "thermal")
        o.thermalAtLine = 5000;

    Run run(o);
    QVERIFY(run.begin(linktest::makePrint(kLines), kSilenceMs));
    QVERIFY(run.waitConnected());
    run.startPrint();
    QVERIFY(run.waitEnd(120000));
    QTest::qWait(50); // no second end signal follows

    int blind = 0;
    if (outcome == "complete") {
        QCOMPARE(run.serialErrors->size() + run.boardErrors->size() + run.fileErrors->size(), 0);
        QCOMPARE(run.completed->size(), 1);
        QCOMPARE(run.completed->at(0).at(0).toBool(), false);
        compareWithFile(run, kLines, blind);
        QVERIFY2(blind <= 2, qPrintable(QString::number(blind)));
        QVERIFY(linktest::records().isEmpty());
        if (fault == "noise") {
            const simboard::Stats s = run.board.stats();
            QVERIFY(s.checksumErrors + s.lineNumberErrors > 20);
            QVERIFY(s.bytesCorruptedToHost > 20);
        }
        return;
    }

    // The print stops with a record that resumes at the first line the
    // board did not carry out.
    compareWithFile(run, size_t(stopLine), blind);
    QCOMPARE(run.completed->size(), 0);
    PowerLossFile record;
    if (outcome == "serial") {
        QCOMPARE(run.serialErrors->size(), 1);
        QCOMPARE(run.boardErrors->size(), 0);
        QCOMPARE(run.serialErrors->at(0).at(2).toInt(), int(LOSS_SAVE_OK));
        record = recordOf(*run.serialErrors, 3);
    }
    else {
        QCOMPARE(run.boardErrors->size(), 1);
        QCOMPARE(run.serialErrors->size(), 0);
        QVERIFY(run.boardErrors->at(0).at(0).toString().startsWith(QStringLiteral("Error:Thermal Runaway")));
        QCOMPARE(run.boardErrors->at(0).at(1).toInt(), int(LOSS_SAVE_OK));
        record = recordOf(*run.boardErrors, 2);
    }
    QCOMPARE(record.printLineNo, stopLine);
    QCOMPARE(record.printTotalLine, kLines);
    QCOMPARE(record.taskHash, QStringLiteral("task-hash"));
    QCOMPARE(linktest::recordNames().size(), 1);
    QVERIFY(linktest::recordNames().at(0).startsWith(QStringLiteral("serial_")));
    PowerLossFile stored;
    QVERIFY(stored.loadFile(linktest::records().at(0)));
    QCOMPARE(stored.printLineNo, stopLine);
    QCOMPARE(stored.lossType, int(SERIAL_ERROR));
}

KWQ_TEST_MAIN(TestSerialLinkFaults)
#include "tst_seriallinkfaults.moc"

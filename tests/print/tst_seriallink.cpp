// A whole print streamed by the serial link to the simulated motion board:
// every line reaches the board once and in order, one command at a time,
// with the completion signals; the last line sent again after the file was
// closed; a pseudo-terminal's refused modem-line requests.

#include "linkharness.h"

#include "print/powerlossfile.h"

using namespace linktest;


class TestSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void streamsWholePrintInOrder();
    void resendOfLastLineAfterFileClosed();
    void refusedModemLinesAreNoPortFailure();
};

void TestSerialLink::streamsWholePrintInOrder()
{
    Run run(quickBoard());
    QVERIFY(run.begin(linktest::makePrint(kLines), kSilenceMs));
    QVERIFY(run.waitConnected());
    run.startPrint();
    QVERIFY(run.waitEnd(120000));
    QCOMPARE(run.completed->size(), 1);
    QCOMPARE(run.serialErrors->size() + run.boardErrors->size() + run.fileErrors->size(), 0);
    QCOMPARE(run.started->size(), 1);
    const QList<QVariant> done = run.completed->at(0);
    QCOMPARE(done.at(0).toBool(), false);
    QCOMPARE(done.at(2).toInt(), kLines);

    int blind = 0;
    compareWithFile(run, kLines, blind);
    QCOMPARE(blind, 0);
    const simboard::Stats stats = run.board.stats();
    QCOMPARE(stats.overlaps, 0); // never more than one command outstanding
    QCOMPARE(stats.resendsSent, 0);

    // The renumbering before the first line, the end commands after the last.
    const std::vector<simboard::Executed> all = run.board.executed();
    auto firstPrint = std::find_if(all.begin(), all.end(), [](const simboard::Executed &e) { return e.lineNo == 0; });
    QVERIFY(firstPrint != all.begin());
    QCOMPARE((firstPrint - 1)->text, std::string("M110 N-1"));
    QCOMPARE((firstPrint - 1)->lineNo, -1LL);
    std::vector<std::string> tail;
    for (auto it = all.rbegin(); it != all.rend() && it->lineNo == simboard::kUnnumbered; ++it)
        if (it->text != "M105")
            tail.insert(tail.begin(), it->text);
    QCOMPARE(tail, (std::vector<std::string>{"M221 T0 S100", "M221 T1 S100", "M104 T0 S0", "M104 T1 S0",
                                             "M117 Done printing file"}));
    QVERIFY(linktest::records().isEmpty());
}

// The last line is refused after the print file has been read to its end:
// it is sent again from the lines written, and the print completes.
void TestSerialLink::resendOfLastLineAfterFileClosed()
{
    simboard::Options o = quickBoard();
    o.corruptLines = {199};
    o.corruptReplyLines = {198};
    Run run(o);
    QVERIFY(run.begin(linktest::makePrint(200), kSilenceMs));
    QVERIFY(run.waitConnected());
    run.startPrint();
    QVERIFY(run.waitEnd(30000));
    QTest::qWait(50);
    QCOMPARE(run.fileErrors->size(), 0);
    QCOMPARE(run.completed->size(), 1);
    QCOMPARE(run.completed->at(0).at(0).toBool(), false);
    int blind = 0;
    compareWithFile(run, 200, blind);
    QCOMPARE(run.board.stats().checksumErrors, 1);
}

// A pseudo-terminal refuses modem-line requests with an error signal; the
// link takes no harm from it.
void TestSerialLink::refusedModemLinesAreNoPortFailure()
{
    Run run(quickBoard());
    QVERIFY(run.begin(linktest::makePrint(300), kSilenceMs));
    QVERIFY(run.waitConnected());
    bool refused = true;
    QMetaObject::invokeMethod(
        run.task,
        [&] {
            refused = !LinkInspector(*run.task).serial()->setDataTerminalReady(true) && !LinkInspector(*run.task).serial()->setRequestToSend(false);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(refused);
    QVERIFY(run.task->IsConnected());
    run.startPrint();
    QVERIFY(run.waitEnd(30000));
    QCOMPARE(run.serialErrors->size(), 0);
    QCOMPARE(run.completed->size(), 1);
    int blind = 0;
    compareWithFile(run, 300, blind);
}

KWQ_TEST_MAIN(TestSerialLink)
#include "tst_seriallink.moc"

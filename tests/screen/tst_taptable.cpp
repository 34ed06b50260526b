// The tap table every page and panel releases its buttons with
// (screentouch::releaseButtons): one table of cases over a row of three
// buttons side by side. Each case marks some buttons (as a press does),
// disables some, leaves some slots out of the row, releases at a point and
// checks what the release ended with, which button acted and which marks
// are left.

#include "paintwidget-touch.h"

#include "screenkit.h"
#include "testroot.h"

#include <QtTest>

#include <vector>

using namespace screentouch;

namespace {

// The three buttons: 100 x 50 at x 0, 200 and 400.
constexpr int BUTTONS = 3;
QPoint on(int button)
{
    return QPoint(200 * button + 50, 25);
}
const QPoint OFF(150, 25); // between the first two buttons

// Bits of the buttons a case names.
bool has(int bits, int button)
{
    return (bits >> button) & 1;
}

} // namespace

Q_DECLARE_METATYPE(TouchEnd)
Q_DECLARE_METATYPE(Acts)

class TestTapTable : public QObject
{
    Q_OBJECT
private slots:
    void tapRule_data();
    void tapRule();
    void listRowsEndWithTheList();
};

void TestTapTable::tapRule_data()
{
    QTest::addColumn<int>("marked");   // buttons the press marked
    QTest::addColumn<int>("disabled"); // buttons disabled
    QTest::addColumn<int>("absent");   // slots of the row that are null
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<Acts>("acts");
    QTest::addColumn<TouchEnd>("none");     // what the release ends with when none is marked
    QTest::addColumn<TouchEnd>("actEnds");  // what the action returns (Repaint: an action without a result)
    QTest::addColumn<TouchEnd>("expected"); // what the release ends with
    QTest::addColumn<int>("acted");         // the index act ran with, -1: none
    QTest::addColumn<int>("marksLeft");

    const auto R = TouchEnd::Repaint, Q = TouchEnd::Quiet, P = TouchEnd::PassOn;
    const auto always = Acts::Always, enabled = Acts::WhenEnabled;
    // Not pressed: the release is not the table's; nothing changes.
    QTest::newRow("not pressed, the branch ends") << 0 << 0 << 0 << on(0) << always << Q << R << Q << -1 << 0;
    QTest::newRow("not pressed, passed on") << 0 << 0 << 0 << on(1) << always << P << R << P << -1 << 0;
    // Slid off: the mark goes, nothing acts, the page repaints.
    QTest::newRow("slid off") << 0b010 << 0 << 0 << OFF << always << Q << R << R << -1 << 0;
    QTest::newRow("slid onto another button") << 0b001 << 0 << 0 << on(1) << always << Q << R << R << -1 << 0;
    // Released on it: the button acts by its index.
    for (int i = 0; i < BUTTONS; ++i)
        QTest::addRow("acts on index %d", i) << (1 << i) << 0 << 0 << on(i) << always << Q << R << R << i << 0;
    QTest::newRow("the action's own end") << 0b100 << 0 << 0 << on(2) << always << Q << P << P << 2 << 0;
    // The first marked button takes the release; a later mark stays.
    QTest::newRow("first marked takes it") << 0b110 << 0 << 0 << on(2) << always << Q << R << R << -1 << 0b100;
    // Disabled: acts unless only the enabled may.
    QTest::newRow("disabled acts") << 0b010 << 0b010 << 0 << on(1) << always << Q << R << R << 1 << 0;
    QTest::newRow("disabled, only enabled act") << 0b010 << 0b010 << 0 << on(1) << enabled << Q << R << R << -1 << 0;
    QTest::newRow("enabled, only enabled act") << 0b010 << 0b001 << 0 << on(1) << enabled << Q << R << R << 1 << 0;
    // A null slot is passed over, keeps its button's mark, and still
    // counts for the indices after it.
    QTest::newRow("null slot counted") << 0b100 << 0 << 0b010 << on(2) << always << Q << R << R << 2 << 0;
    QTest::newRow("null slot keeps its mark") << 0b010 << 0 << 0b010 << on(1) << always << Q << R << Q << -1 << 0b010;
}

void TestTapTable::tapRule()
{
    QFETCH(int, marked);
    QFETCH(int, disabled);
    QFETCH(int, absent);
    QFETCH(QPoint, release);
    QFETCH(Acts, acts);
    QFETCH(TouchEnd, none);
    QFETCH(TouchEnd, actEnds);
    QFETCH(TouchEnd, expected);
    QFETCH(int, acted);
    QFETCH(int, marksLeft);

    std::vector<ImageButton> buttons;
    for (int i = 0; i < BUTTONS; ++i)
        buttons.emplace_back(200 * i, 0, 100, 50);
    std::vector<ImageButton *> row;
    for (int i = 0; i < BUTTONS; ++i) {
        if (has(marked, i))
            QVERIFY(pressButton(buttons[i], on(i)));
        buttons[i].setEnabled(!has(disabled, i));
        row.push_back(has(absent, i) ? nullptr : &buttons[i]);
    }

    QList<int> actions;
    const TouchEnd end = releaseButtons(
        row, release,
        [&](int i) {
            actions << i;
            return actEnds;
        },
        none, acts);
    QCOMPARE(end, expected);
    QCOMPARE(actions, acted < 0 ? QList<int>() : QList<int>{acted});
    for (int i = 0; i < BUTTONS; ++i)
        QVERIFY2(buttons[i].isPressed() == has(marksLeft, i), qPrintable(QStringLiteral("button %1").arg(i)));

    // An action without a result ends the release with a repaint.
    if (acted >= 0 && actEnds == TouchEnd::Repaint) {
        QVERIFY(pressButton(buttons[acted], on(acted)));
        int again = -1;
        QCOMPARE(releaseButtons(row, release, [&](int i) { again = i; }, none, acts), TouchEnd::Repaint);
        QCOMPARE(again, acted);
    }
}

// A row over a list the layout sized: slots past the list are null, so the
// indices stay those of the page's entries.
void TestTapTable::listRowsEndWithTheList()
{
    QList<ImageButton> list{ImageButton(0, 0, 100, 50), ImageButton(200, 0, 100, 50)};
    const std::vector<ImageButton *> row = buttonRow(list, 3);
    QCOMPARE(int(row.size()), 3);
    QCOMPARE(row[0], &list[0]);
    QCOMPARE(row[1], &list[1]);
    QCOMPARE(row[2], nullptr);
    QVERIFY(pressButton(list[1], on(1)));
    int acted = -1;
    QCOMPARE(releaseButtons(row, on(1), [&](int i) { acted = i; }), TouchEnd::Repaint);
    QCOMPARE(acted, 1);

    // ifEnabled leaves a disabled button out: it keeps its mark.
    list[0].setEnabled(false);
    QVERIFY(pressButton(list[0], on(0)));
    QCOMPARE(releaseButtons({ifEnabled(list[0])}, on(0), [&](int i) { acted = i; }), TouchEnd::Quiet);
    QVERIFY(list[0].isPressed());
}

KWQ_SCREEN_TEST_MAIN(TestTapTable)
#include "tst_taptable.moc"

// List box and combo box: selection, paging, the hit codes, and the combo
// box's behaviour with bad values, few values or no rows.

#include "componentinspector.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/combobox.h"
#include "ui/listbox.h"

#include <QtTest>

namespace {

// A combo box of `rows` rows 100 x 40 at (0, 50 + 40 k) in a box at
// (100, 200), with the page-down button 50 x 40 at (0, 0) and the page-up
// button at (60, 0), over `count` values "v0" ...
ComboBox makeCombo(int rows, int count)
{
    // The box stands away from the origin, so a row's place on the canvas is its own offset plus
    // (100, 200): row 0 covers x 100 to 200 and y 250 to 290.
    ComboBox box;
    box.setData(100, 200);
    // The rows have to exist before the loop below, which uses getItem(k) without a null check.
    // With `rows` 0 the loop does not run.
    box.initWithSize(rows);
    for (int k = 0; k < rows; ++k)
        box.getItem(k)->setData(0, 50 + 40 * k, 100, 40);
    box.getPageDownButton()->setData(0, 0, 50, 40);
    box.getPageUPButton()->setData(60, 0, 50, 40);
    // The value list gets its length here, before the texts are filled in, because setValue
    // ignores an index outside the list, as comboBadValueChangesNothing checks.
    box.initValues(count);
    for (int i = 0; i < count; ++i)
        box.setValue(i, QStringLiteral("v%1").arg(i));
    return box;
}

QStringList rowTexts(const ComboBox &box)
{
    // Gives one entry per row, not per value, so a row past the last value appears as an empty
    // string and the length equals the row count.
    QStringList texts;
    for (int k = 0; k < ComponentInspector::items(box).size(); ++k)
        texts << box.getItemText(k);
    return texts;
}

int selectedRow(const ComboBox &box)
{
    // Reads the rows' own flags, not the box's current value, so a test can tell a value that is
    // merely off the shown page (-1) from one that is lost.
    for (int k = 0; k < ComponentInspector::items(box).size(); ++k)
        if (ComponentInspector::items(box).at(k).isSelected())
            return k;
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds comboPaging from
// comboPaging_data. Each test builds its own boxes, so none depends on what another left behind.
class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void listSelectionAndHits();
    void listDrawsRowsRelativeToItsPosition();
    void comboPaging_data();
    void comboPaging();
    void comboBadValueChangesNothing();
    void comboFewerValuesThanRows();
    void comboWithoutRows();
    void comboHitCodes();
    void comboPressedStates();
};

void TestLists::listSelectionAndHits()
{
    ListBox list;
    // Starts at a value that is no row, so the -1 below shows that a miss writes the result too.
    int row = 99;
    QVERIFY(!list.hitTest(QPoint(0, 0), row)); // no rows
    QCOMPARE(row, -1);

    list.setData(100, 200);
    list.initWithSize(3);
    for (int k = 0; k < 3; ++k) {
        list.getItem(k)->setData(0, 60 * k, 200, 50);
        list.getItem(k)->setText(QStringLiteral("row %1").arg(k));
    }
    list.getItem(1)->setHotSpot(0, 40, 200, 50); // overlaps row 0's rectangle
    // Row 0 covers y 200 to 250 and row 1's hot spot y 240 to 290, so y 245 lies in both.
    QVERIFY(list.hitTest(QPoint(150, 245), row));
    QCOMPARE(row, 0); // the earlier row wins
    // The far corner of the hot spot: x is 100 + 200 and y is 200 + 40 + 50. One pixel further
    // right misses.
    QVERIFY(list.hitTest(QPoint(300, 290), row)); // bounds inclusive
    QCOMPARE(row, 1);
    QVERIFY(!list.hitTest(QPoint(301, 290), row));
    QCOMPARE(row, -1);

    list.setSelected(2);
    // Row 0 is hit while row 2 is selected: the two states are separate, and a hit row is enough
    // to make the list count as pressed.
    list.getItem(0)->setHitFlag(true);
    QVERIFY(list.isComponentPressed());
    list.setSelected(3); // out of range: the selection stays
    QCOMPARE(list.getCurrentSelect(), 2);
    QCOMPARE(list.getCurrentText(), QStringLiteral("row 2"));
    list.setSelected(1); // clears the other rows' selection and hits
    QCOMPARE(list.getCurrentSelect(), 1);
    QCOMPARE(list.isHit(), -1);
    // Valid rows are 0 to 2. An index outside gives a null pointer, so code that takes an index
    // from elsewhere has to check before using the row.
    QVERIFY(list.getItem(3) == nullptr && list.getItem(-1) == nullptr);
    QVERIFY(list.getText(7).isEmpty());

    // Growing keeps the selection on row 1. Shrinking to one row removes the selected row, and the
    // selection becomes -1 instead of moving to row 0.
    list.resizeItemCount(5);
    QCOMPARE(list.getItemCount(), 5);
    QCOMPARE(list.getCurrentSelect(), 1);
    list.resizeItemCount(1);
    QCOMPARE(list.getItemCount(), 1);
    QCOMPARE(list.getCurrentSelect(), -1);
}

void TestLists::listDrawsRowsRelativeToItsPosition()
{
    uitest::Canvas canvas({400, 400});
    ListBox list;
    list.setData(100, 200);
    list.initWithSize(2);
    // Row 0 covers y 200 to 250 on the canvas and row 1 y 260 to 310, which leaves a gap of 10
    // pixels between them.
    for (int k = 0; k < 2; ++k) {
        list.getItem(k)->setData(0, 60 * k, 100, 50);
        list.getItem(k)->setSwitchColor(Qt::darkGray, Qt::red);
    }
    list.setSelected(1);
    list.getItem(0)->setHitFlag(true); // a hit does not change the look
    list.draw(canvas.painter);
    // The first switch colour is the normal look and the second the selected one. The last point,
    // y 255, is in the gap and must still have the canvas background.
    QCOMPARE(canvas.at(150, 225), QColor(Qt::darkGray));
    QCOMPARE(canvas.at(150, 285), QColor(Qt::red));
    QCOMPARE(canvas.at(150, 255), QColor(0x10, 0x20, 0x30));
}

void TestLists::comboPaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("steps"); // c<n>: setCurrentSelectValue(n), d: pageDown, u: pageUp
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");

    // Three rows are shown, so 10 values need 4 pages: 3 + 3 + 3 + 1.
    QTest::newRow("10 values, first page") << 10 << "c0" << 4 << 0 << QStringList{"v0", "v1", "v2"} << 0;
    // The last page would start at value 9 and show it alone. It is pulled back to start at 10 - 3
    // = 7, so v7 and v8 appear on page 2 as well as on page 3.
    QTest::newRow("10 values, last page is full") << 10 << "c9" << 4 << 3 << QStringList{"v7", "v8", "v9"} << 2;
    QTest::newRow("pageDown on the last page stays") << 10 << "c9 d" << 4 << 3 << QStringList{"v7", "v8", "v9"} << 2;
    // The page is 8 / 3 = 2, although page 3 shows v8 too. Page 2 starts at value 6, so the value
    // is in row 8 - 6 = 2.
    QTest::newRow("value 8 shows page 2") << 10 << "c8" << 4 << 2 << QStringList{"v6", "v7", "v8"} << 2;
    QTest::newRow("then pageUp shows 3 to 5 unselected") << 10 << "c8 u" << 4 << 1 << QStringList{"v3", "v4", "v5"}
                                                         << -1;
    QTest::newRow("paging back to the value's page") << 10 << "c8 u d" << 4 << 2 << QStringList{"v6", "v7", "v8"}
                                                     << 2;
    QTest::newRow("pageUp on page 0 stays") << 10 << "c1 u" << 4 << 0 << QStringList{"v0", "v1", "v2"} << 1;
    // 9 divides evenly by 3, so there is no fourth page, and pageDown from page 2 has nowhere to
    // go.
    QTest::newRow("9 values have 3 pages") << 9 << "c8 d" << 3 << 2 << QStringList{"v6", "v7", "v8"} << 2;
    // The current value is still 0, which page 3 does not show, so no row is selected.
    QTest::newRow("down to the pulled-back page") << 10 << "c0 d d d" << 4 << 3 << QStringList{"v7", "v8", "v9"}
                                                  << -1;
}

void TestLists::comboPaging()
{
    QFETCH(int, count);
    QFETCH(QString, steps);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);

    ComboBox box = makeCombo(3, count);
    // Takes the number from the first step: "c8 u d" gives "c8", then 8. This works because each
    // data row starts with its only c step.
    const int index = steps.section(' ', 0, 0).mid(1).toInt();
    for (const QString &step : steps.split(' ')) {
        if (step.startsWith('c'))
            box.setCurrentSelectValue(step.mid(1).toInt());
        else if (step == "d")
            box.pageDown();
        else if (step == "u")
            box.pageUp();
    }
    box.updateCurrentItemText(); // as the screen does before each paint
    QCOMPARE(ComponentInspector::totalPages(box), pages);
    QCOMPARE(box.getCurrentPage(), page);
    QCOMPARE(rowTexts(box), rows);
    QCOMPARE(selectedRow(box), selected);
    QCOMPARE(box.getCurrentSelectValue(), index); // paging never changes the value
}

void TestLists::comboBadValueChangesNothing()
{
    ComboBox box = makeCombo(3, 10);
    box.setCurrentSelectValue(4);
    // 10 is one past the last index. Value 4 stays current, on page 4 / 3 = 1, in row 4 - 3 = 1.
    for (int bad : {-1, 10, 1000}) {
        box.setCurrentSelectValue(bad);
        QCOMPARE(box.getCurrentSelectValue(), 4);
        QCOMPARE(box.getCurrentPage(), 1);
        QCOMPARE(selectedRow(box), 1);
        QCOMPARE(rowTexts(box), QStringList({"v3", "v4", "v5"}));
    }
    box.setValue(10, QStringLiteral("x")); // out of range too
    box.setValue(-1, QStringLiteral("x"));
    QCOMPARE(ComponentInspector::values(box).size(), 10);
    QVERIFY(!ComponentInspector::values(box).contains(QStringLiteral("x")));
}

void TestLists::comboFewerValuesThanRows()
{
    ComboBox box = makeCombo(3, 2);
    // The pull-back of the last page must not apply here: 2 - 3 would start at value -1. The only
    // page starts at value 0 and leaves row 2 empty.
    QCOMPARE(ComponentInspector::totalPages(box), 1);
    box.setCurrentSelectValue(1);
    QCOMPARE(box.getCurrentPage(), 0);
    // The texts are right without a call to updateCurrentItemText, so setCurrentSelectValue
    // refreshes the rows itself.
    QCOMPARE(rowTexts(box), QStringList({"v0", "v1", ""}));
    QCOMPARE(selectedRow(box), 1);
    box.pageDown();
    box.updateCurrentItemText();
    QCOMPARE(box.getCurrentPage(), 0);
    QCOMPARE(rowTexts(box), QStringList({"v0", "v1", ""}));

    // Without values there are 0 pages, yet the current page stays 0, so page 0 does not imply
    // that a page exists.
    ComboBox empty = makeCombo(3, 0);
    QCOMPARE(ComponentInspector::totalPages(empty), 0);
    empty.pageDown(); // no page to move to
    empty.updateCurrentItemText();
    QCOMPARE(empty.getCurrentPage(), 0);
    QCOMPARE(rowTexts(empty), QStringList({"", "", ""}));
    QCOMPARE(selectedRow(empty), -1);

    uitest::Canvas canvas({400, 400});
    // The box has to be visible or draw would skip the rows. Nothing is compared afterwards; the
    // step passes if drawing a row without a value completes.
    box.setVisible(true);
    box.draw(canvas.painter, false); // rows past the last value draw without text
}

void TestLists::comboWithoutRows()
{
    // The row count is also the page size, so zero rows would make the page calculation divide by
    // zero. The page count is expected to be 0 instead.
    ComboBox box = makeCombo(0, 5);
    QCOMPARE(ComponentInspector::visibleItems(box), 0);
    QCOMPARE(ComponentInspector::totalPages(box), 0);
    // The value is accepted although no row can show it: its range depends on the number of
    // values, not on the rows.
    box.setCurrentSelectValue(3);
    QCOMPARE(box.getCurrentSelectValue(), 3);
    QCOMPARE(box.getCurrentPage(), 0);
    box.pageDown();
    box.pageUp();
    box.updateCurrentItemText();
    QCOMPARE(box.getCurrentPage(), 0);
    QVERIFY(box.getItemText(0).isEmpty());
    int code = 0;
    // This point is in row 0 when there are rows. It lies below both buttons, which end at y 240,
    // so nothing is left to hit.
    QVERIFY(!box.hitTest(QPoint(170, 250), code, false));
    QCOMPARE(code, int(ComboBox::HIT_NONE));
}

void TestLists::comboHitCodes()
{
    ComboBox box = makeCombo(3, 10);
    box.getPageUPButton()->setData(40, 0, 50, 40); // overlaps the page-down button
    struct Case
    {
        QPoint p;
        bool hit;
        int code;
    };
    // Page down covers x 100 to 150 and page up x 140 to 190. The rows start at y 250, 290 and
    // 330, so the last one ends at y 370. A row's code is its index; the buttons have codes of
    // their own.
    const Case cases[] = {
        {{150, 220}, true, ComboBox::HIT_PAGE_DOWN}, // right edge of page down, bounds inclusive
        {{145, 220}, true, ComboBox::HIT_PAGE_DOWN}, // page down is tested first
        {{151, 220}, true, ComboBox::HIT_PAGE_UP},
        {{190, 240}, true, ComboBox::HIT_PAGE_UP},
        {{100, 250}, true, 0},
        {{200, 290}, true, 0}, // shared edge of rows 0 and 1: the earlier row
        {{150, 291}, true, 1},
        {{150, 370}, true, 2},
        {{150, 371}, false, ComboBox::HIT_NONE},
        {{99, 250}, false, ComboBox::HIT_NONE},
        {{0, 0}, false, ComboBox::HIT_NONE},
    };
    for (const Case &c : cases) {
        // A fresh odd value for each case shows that hitTest sets the code on a miss as well as on
        // a hit.
        int code = 12345;
        QCOMPARE(box.hitTest(c.p, code, false), c.hit);
        QCOMPARE(code, c.code);
    }
}

void TestLists::comboPressedStates()
{
    ComboBox box = makeCombo(3, 10);
    box.setPressed(ComboBox::HIT_PAGE_DOWN, true);
    QVERIFY(box.isPressed(ComboBox::HIT_PAGE_DOWN));
    QVERIFY(!box.isPressed(ComboBox::HIT_PAGE_UP));
    box.setPressed(0, true); // not a button code
    box.setPressed(ComboBox::HIT_PAGE_UP, true);
    box.getItem(2)->setHitFlag(true);
    QCOMPARE(box.isHit(), 2);
    QVERIFY(box.isComponentPressed());
    // Both buttons and row 2 are marked at this point, and one call has to release them all.
    box.clearPressed();
    QVERIFY(!box.isComponentPressed());
    QVERIFY(!box.isPressed(ComboBox::HIT_PAGE_DOWN) && !box.isPressed(ComboBox::HIT_PAGE_UP));

    // A hidden box draws nothing; a shown one draws buttons and rows offset by its position.
    uitest::Canvas hidden({400, 400}), shown({400, 400});
    box.getPageDownButton()->setColor(Qt::blue);
    box.getItem(0)->setSwitchColor(Qt::darkGray, Qt::red);
    // Makes row 0 the selected row, which is why its second switch colour, red, is expected below.
    box.setCurrentSelectValue(0);
    box.draw(hidden.painter, false);
    QCOMPARE(hidden.at(120, 220), QColor(0x10, 0x20, 0x30));
    box.setVisible(true);
    box.draw(shown.painter, false);
    QCOMPARE(shown.at(120, 220), QColor(Qt::blue));
    QCOMPARE(shown.at(150, 270), QColor(Qt::red));
}

KWQ_SCREEN_TEST_MAIN(TestLists)
#include "tst_uilists.moc"

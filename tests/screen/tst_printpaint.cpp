// Painting of the Print tab, recorded by name: the folder page's modes
// (normal, edit, copy and move) and what each draws, veils on file tiles
// only with the label's colours intact afterwards, the USB hint's cases,
// the text wrap of the details pop-up on a fixed font, the pop-up's lines
// with and without a profile and by the second extruder's weight, the
// upload queue's values, pages and rows, the interrupted tasks' pages and
// the dashboard's rows, totals and pills.

#include "frameinspector.h"
#include "printinspector.h"
#include "printtabtest.h"

#include "ui/uiimage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace kwqscreen;
using namespace printtest;

struct PaintTests
{
    static void folderModes();
    static void veilsOnFilesOnly();
    static void usbHint();
    static void wrapTable();
    static void fileNameBlockGrowsUp();
    static void popupLines();
    static void popupEstimateInLanguage();
    static void uploadValues();
    static void uploadPages();
    static void tempTaskPages();
    static void dashboardRows();
};
using Tests = PaintTests;

namespace {

bool drew(const RecordingDevice &rec, const QString &text)
{
    return rec.findText(text) != nullptr;
}

int count(const RecordingDevice &rec, const QString &text)
{
    int n = 0;
    for (const TextItem &t : rec.texts())
        n += t.text == text ? 1 : 0;
    return n;
}

// Fills of a colour, in order.
QList<QRectF> fillsOf(const RecordingDevice &rec, const QColor &colour)
{
    QList<QRectF> rects;
    for (const FillItem &f : rec.fills())
        if (f.color == colour)
            rects << f.rect;
    return rects;
}

} // namespace

// Normal mode pages with its counter and arrows; plain edit mode shows the
// tool bar instead; copy-and-move mode pages again and shows Paste.
void Tests::folderModes()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    Kit::openStorage(fx, 1);
    const bool portrait = build == UiBuild::Portrait;
    const struct
    {
        const char *mode;
        bool edit, copyMove, counter, tools, paste;
    } table[] = {{"normal", false, false, true, false, false},
                 {"edit", true, false, false, true, false},
                 {"copy and move", true, true, true, false, true}};
    for (const auto &row : table) {
        print.showFileListEditMode() = row.edit;
        print.showFileListCopyMoveMode() = row.copyMove;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        const QString counter = portrait ? QStringLiteral("1 / 2") : QStringLiteral("1 / 1");
        QVERIFY2(drew(rec, counter) == row.counter, row.mode);
        QVERIFY2(bool(rec.findImage(QStringLiteral(":/cn/4/file_next_inactive"))) == (row.counter && portrait),
                 row.mode);
        QVERIFY2(drew(rec, QStringLiteral("Rename")) == row.tools, row.mode);
        QVERIFY2(drew(rec, QStringLiteral("Paste")) == row.paste, row.mode);
        QVERIFY2(drew(rec, QStringLiteral("Edit")), row.mode);
        QVERIFY2(drew(rec, QStringLiteral("Local storage")), row.mode);
    }
    // The SD card has no edit button; a sub-folder shows its path.
    print.showFileListEditMode() = false;
    print.showFileListCopyMoveMode() = false;
    print.currentFolderView() = 2;
    print.showPath() = true;
    print.pathName() = QStringLiteral("models");
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(!drew(rec, QStringLiteral("Edit")));
    QVERIFY(!drew(rec, QStringLiteral("SD Card")));
    QVERIFY(drew(rec, QStringLiteral("models")));
    QVERIFY(rec.findImage(QStringLiteral(":/cn/4/header-folder")));
}

// In copy-and-move mode each file tile is veiled and its name greyed; the
// folder keeps its look; afterwards the labels have their own text and
// pressed colours again.
void Tests::veilsOnFilesOnly()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    Kit::openStorage(fx, 1);
    for (TextLabel &label : print.textModels())
        label.setTextPressedColor(QColor(10, 20, 30));
    print.showFileListEditMode() = true;
    print.showFileListCopyMoveMode() = true;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QList<QRectF> expected;
    const int entries = print.fileManager().getCurrentItemNumInPage();
    for (int i = 1; i < entries; ++i) // tile 0 is the folder
        expected << QRectF(print.buttonModels()[i].getRect());
    QCOMPARE(fillsOf(rec, QColor(0, 0, 0, 153)), expected);
    for (const TextItem &t : rec.texts()) {
        if (t.text == QLatin1String("models"))
            QCOMPARE(t.pen, QColor(188, 188, 188));
        if (t.text == QLatin1String("cube.gcode"))
            QCOMPARE(t.pen, QColor(89, 89, 89));
    }
    for (const TextLabel &label : qAsConst(print.textModels())) {
        QCOMPARE(label.getTextColor(), QColor(188, 188, 188));
        QCOMPARE(label.getTextPressedColor(), QColor(10, 20, 30));
    }
}

// Only at a USB stick's root: below the tiles with entries in the portrait
// build, in the middle without; never in a stick's folder nor on the
// other storages; Russian in the default build takes two lines.
void Tests::usbHint()
{
    const QString sentence = QStringLiteral("FAT32-formatted USB 2.0 Flash Drive is recommended.");
    const struct
    {
        const char *name;
        UiBuild build;
        const char *language;
        int view;
        bool enterStick, removeSticks;
        QList<QRectF> rects; // where the hint's lines are centred, empty: none
    } table[] = {
        {"portrait, sticks", UiBuild::Portrait, "en", 3, false, false, {QRectF(0, 413, 1024, 50)}},
        {"portrait, no stick", UiBuild::Portrait, "en", 3, false, true, {QRectF(0, 0, 1024, 600)}},
        {"portrait, in a stick", UiBuild::Portrait, "en", 3, true, false, {}},
        {"portrait, internal", UiBuild::Portrait, "en", 1, false, false, {}},
        {"portrait, SD card", UiBuild::Portrait, "en", 2, false, false, {}},
        {"default, sticks", UiBuild::Default, "en", 3, false, false, {QRectF(0, 0, 600, 1024)}},
        {"default Russian", UiBuild::Default, "ru", 3, false, false, {QRectF(0, 0, 600, 1024), QRectF(0, 30, 600, 1024)}},
    };
    for (const auto &row : table) {
        ScreenFixture fx(row.build, QString::fromLatin1(row.language));
        const printtree::Tree t = printtree::makeTree();
        if (row.removeSticks)
            QDir(t.stick).removeRecursively();
        Kit::openStorage(fx, row.view);
        if (row.enterStick)
            Kit::tapTile(fx, QStringLiteral("USB-2"));
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QList<const TextItem *> lines;
        for (const TextItem &item : rec.texts())
            if (item.pen == QColor(0, 210, 255))
                lines << &item;
        QVERIFY2(lines.size() == row.rects.size(), row.name);
        for (int i = 0; i < lines.size(); ++i) {
            const QPointF centre = lines[i]->rect.center();
            QVERIFY2(qAbs(centre.x() - row.rects[i].center().x()) <= 1, row.name);
            QVERIFY2(qAbs(centre.y() - row.rects[i].center().y()) <= 2, row.name);
        }
        if (QLatin1String(row.language) == QLatin1String("en") && !lines.isEmpty())
            QCOMPARE(lines.first()->text, sentence);
    }
}

// The wrap of a name on a fixed font: whole when narrower than the box;
// full lines break before the first character that does not fit; the last
// line whole only when narrower than the box, else cut with "...", and
// left out when its rest has three characters or fewer.
void Tests::wrapTable()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    QFont font = kwqscreen::screenFont(12);
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QFontMetrics fm(font, &canvas);
    const int line = fm.height();
    auto width = [&fm](const QString &text) { return fm.horizontalAdvance(text); };
    // The longest "..." cut of a rest narrower than w.
    auto cut = [&](const QString &rest, int w) {
        for (int k = rest.size() - 3; k >= 1; --k)
            if (width(rest.left(k) + QStringLiteral("...")) < w)
                return rest.left(k) + QStringLiteral("...");
        return QString();
    };
    const QString word = QStringLiteral("abcdefghij");
    const int exact = width(word);
    const struct
    {
        const char *name;
        QString text;
        QSize box;
        QStringList lines;
    } table[] = {
        {"fits", QStringLiteral("abc"), QSize(width(QStringLiteral("abc")) + 1, 2 * line), {QStringLiteral("abc")}},
        {"exactly as wide", word, QSize(exact, line), {cut(word, exact)}},
        {"two lines", word + QStringLiteral("xy"), QSize(exact + 1, 2 * line), {word, QStringLiteral("xy")}},
        {"rest exactly as wide", word + word, QSize(exact, 2 * line), {word, cut(word, exact)}},
        {"long rest cut", word + word + word, QSize(exact + 1, 2 * line), {word, cut(word + word, exact + 1)}},
        {"one character a line", QStringLiteral("ab"), QSize(1, 2 * line), {QStringLiteral("a")}},
        {"short rest dropped", QStringLiteral("abcd"), QSize(width(QStringLiteral("a")), line), {}},
        {"no height", word, QSize(width(QStringLiteral("abcd")), 0), {cut(word, width(QStringLiteral("abcd")))}},
        {"empty", QString(), QSize(0, 0), {}},
    };
    for (const auto &row : table) {
        QList<QString> lines;
        print.getTextMultiplieLine(row.box, row.text, font, painter, lines);
        QStringList expected = row.lines;
        expected.removeAll(QString());
        QVERIFY2(QStringList(lines) == expected, row.name);
        for (const QString &l : qAsConst(lines))
            QVERIFY2(width(l) <= row.box.width() || l.size() == 1, row.name);
    }
}

// The caption stays on the block's first line and the last line's top is
// the given y.
void Tests::fileNameBlockGrowsUp()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    QFont &font = frame.tab4_filenameFont();
    // Two lines of this font fit 60 pixels: a long name takes both, the
    // second cut.
    RecordingDevice rec(fx.canvasSize());
    record(rec, [&](QPainter &p) {
        print.drawFileNameMultiple(528, 124, 332, 60, 23, QString(60, QLatin1Char('n')), Qt::AlignLeft | Qt::AlignTop, font,
                               p);
    });
    // The caption and the first line share their baseline (the name may
    // start a pixel after the caption's width, as a text item of its own).
    QStringList lines;
    QList<qreal> baselines;
    for (const TextItem &t : rec.texts()) {
        if (!baselines.isEmpty() && baselines.last() == t.baseline.y()) {
            lines.last() += t.text;
        } else {
            lines << t.text;
            baselines << t.baseline.y();
        }
    }
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QLatin1String("File name: n")));
    QVERIFY(lines.at(1).endsWith(QLatin1String("...")));
    const qreal lastLine = baselines.at(1);
    QCOMPARE(lastLine - baselines.at(0), 23.0);
    rec.clear();
    record(rec, [&](QPainter &p) {
        print.drawFileNameMultiple(528, 124, 332, 60, 23, QStringLiteral("cube.gcode"), Qt::AlignLeft | Qt::AlignTop, font,
                               p);
    });
    QCOMPARE(rec.textStrings().join(QString()), QStringLiteral("File name: cube.gcode"));
    for (const TextItem &t : rec.texts())
        QCOMPARE(t.baseline.y(), lastLine);
}

// The folder pop-up's column: date, size and the five slicing lines with a
// profile; without one the time and filament lines move up; a second
// extruder below 0.001 g shows one filament line.
void Tests::popupLines()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    Kit::openStorage(fx, 1);
    Kit::tapTile(fx, QStringLiteral("cube.gcode"));
    QVERIFY(print.showPopupPanel());
    const bool portrait = build == UiBuild::Portrait;
    auto linesOf = [&] {
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        return rec.textStrings();
    };
    auto topOf = [&](const QString &prefix) {
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        for (const TextItem &item : rec.texts())
            if (item.text.startsWith(prefix))
                return item.baseline.y();
        return -1.0;
    };
    QStringList lines = linesOf();
    for (const char *expected : {"Template: Standard PLA", "Layer height: 0.2 mm", "Shell width: 1.2 mm",
                                 "Infill: 15 %", "Infill speed: 60 mm/s", "Estimated print time: 1h 2m"})
        QVERIFY2(lines.contains(QString::fromLatin1(expected)), expected);
    QVERIFY(lines.contains(QStringLiteral("Size: 0.000 MB")));
    const qreal withProfile = topOf(QStringLiteral("Estimated print time"));

    print.selectPrintData().Reset();
    QVERIFY(!linesOf().contains(QStringLiteral("Template: Standard PLA")));
    QCOMPARE(withProfile - topOf(QStringLiteral("Estimated print time")), portrait ? 132.0 : 132.0);

    const struct
    {
        float right;
        int lines;
    } filaments[] = {{0.0005f, 1}, {-0.0005f, 1}, {0.001f, 2}, {2.5f, 2}};
    for (const auto &row : filaments) {
        print.selectGcodeFileStat().filamentUsed1InG = 4.0f;
        print.selectGcodeFileStat().filamentUsed2InG = row.right;
        lines = linesOf();
        QCOMPARE(lines.contains(QStringLiteral("Estimated filament used: 4.0 g")), row.lines == 1);
        QCOMPARE(lines.contains(QStringLiteral("Estimated left filament used: 4.0 g")), row.lines == 2);
    }

    // A profile without shells counts them, 0.
    Profile bare;
    bare.SetCategoryName(QStringLiteral("Bare"));
    print.selectPrintData().SetProfile(bare);
    QVERIFY(linesOf().contains(QStringLiteral("Shells: 0")));
    Q_UNUSED(t);
}

// The pop-up's estimated time speaks the screen's language: its unit
// comes from the catalogue (Russian "3 мин", not "3 minutes").
void Tests::popupEstimateInLanguage()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("ru"));
    PrintInspector print(fx.screen());
    const printtree::Tree t = printtree::makeTree();
    Kit::openStorage(fx, 1);
    Kit::tapTile(fx, QStringLiteral("cube.gcode"));
    QVERIFY(print.showPopupPanel());
    const QString label = QCoreApplication::translate("PaintWidget", "Estimated print time: ");
    QVERIFY(label != QLatin1String("Estimated print time: "));
    for (const auto &row : {std::make_pair(180.0f, "3 мин"), std::make_pair(42.0f, "42 с")}) {
        print.selectGcodeFileStat().printTime = row.first;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY2(rec.textStrings().contains(label + QString::fromUtf8(row.second)), row.second);
    }
    Q_UNUSED(t);
}

// The current upload's percent and remaining time in one unit (the speed
// counts 1024 bytes a kilobyte), held to 0-100 and at least 0.
void Tests::uploadValues()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    Kit::onPrintTab(s);
    print.currentFolderView() = -1;
    const struct
    {
        qint64 size, data, sent;
        double speed;
        const char *percent, *left;
        int bar;
    } table[] = {
        {2 * 1048576, 0, 1048576, 512, "50.0 %", "00:00:02", 50},
        {1048576, 0, 3 * 1048576, 512, "100.0 %", "00:00:00", 100},
        {1048576, 0, 0, 0, "0.0 %", "99:00:00", 0},
        {0, 0, 10, 100, "0.0 %", "00:00:00", 0},
        {1048576, 0, 512, -3, "0.0 %", "99:00:00", 0},
    };
    for (const auto &row : table) {
        print.uploadFiles().clear();
        UploadFileItem item;
        item.fileName = QStringLiteral("x.gcode");
        item.uploadState = UPLOAD_RUN;
        item.fileSize = row.size;
        item.dataSize = row.data;
        item.sendBytes = row.sent;
        item.speed = row.speed;
        print.uploadFiles().push_back(item);
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY2(drew(rec, QString::fromLatin1(row.percent)), row.percent);
        QVERIFY2(drew(rec, QString::fromLatin1(row.left)), row.left);
        QCOMPARE(print.progressUpload().getCurrentValue(), row.bar);
    }
}

// The older uploads, newest first, a page at a time; the counter and the
// arrows by the page.
void Tests::uploadPages()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    Kit::onPrintTab(s);
    print.currentFolderView() = -1;
    const bool portrait = build == UiBuild::Portrait;
    struct Row
    {
        int n, page;
        QStringList rows; // names of the older uploads drawn
        const char *counter;
        bool prev, next;
    };
    const QList<Row> table = portrait
                                 ? QList<Row>{{1, 0, {}, nullptr, false, false},
                                              {2, 0, {"u0"}, "1 / 1", false, false},
                                              {6, 0, {"u4", "u3"}, "1 / 3", false, true},
                                              {6, 1, {"u2", "u1"}, "2 / 3", true, true},
                                              {6, 2, {"u0"}, "3 / 3", true, false},
                                              {6, 4, {}, "5 / 3", true, false}}
                                 : QList<Row>{{1, 0, {}, nullptr, false, false},
                                              {2, 0, {"u0"}, "1 / 1", false, false},
                                              {6, 0, {"u4", "u3", "u2", "u1", "u0"}, "1 / 1", false, false}};
    for (const Row &row : table) {
        print.uploadFiles().clear();
        for (int i = 0; i < row.n; ++i) {
            UploadFileItem item;
            item.fileName = QStringLiteral("u%1").arg(i);
            print.uploadFiles().push_back(item);
        }
        print.uploadPageIndex() = row.page;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QStringList older;
        for (const TextItem &item : rec.texts())
            if (item.text.startsWith(QLatin1Char('u')) && item.text != QStringLiteral("u%1").arg(row.n - 1))
                older << item.text;
        QCOMPARE(older, row.rows);
        QCOMPARE(drew(rec, QStringLiteral("u%1").arg(row.n - 1)), true);
        if (row.counter)
            QVERIFY2(drew(rec, QString::fromLatin1(row.counter)), row.counter);
        else
            QVERIFY(!drew(rec, QStringLiteral("1 / 1")) && !drew(rec, QStringLiteral("1 / 0")));
        QCOMPARE(bool(rec.findImage(QStringLiteral(":/cn/4/file_prev_inactive"))), row.prev);
        QCOMPARE(bool(rec.findImage(QStringLiteral(":/cn/4/file_next_inactive"))), row.next);
    }
}

// Rows in stored order, a page at a time; progress from the lines, 0 for
// a record without a line count, at most 100 %; no rows and no counter for
// no records.
void Tests::tempTaskPages()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    Kit::onPrintTab(s);
    print.currentFolderView() = -2;
    const bool portrait = build == UiBuild::Portrait;
    const int n = portrait ? 3 : 5;
    for (int i = 0; i < n; ++i)
        print.lossFiles().push_back(printtree::record(QStringLiteral("/x/r%1.gcode").arg(i), i == 2 ? 1500 : 250,
                                                i == 1 ? 0 : 1000, QStringLiteral("h%1").arg(i)));
    auto namesOn = [&](int page, QStringList *texts) {
        print.lossPageIndex() = page;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        *texts = rec.textStrings();
        QStringList names;
        for (const QString &t : rec.textStrings())
            if (t.startsWith(QLatin1Char('r')) && t.endsWith(QLatin1String(".gcode")))
                names << t;
        return names;
    };
    QStringList texts;
    QCOMPARE(namesOn(0, &texts), portrait ? (QStringList{"r0.gcode", "r1.gcode"})
                                          : (QStringList{"r0.gcode", "r1.gcode", "r2.gcode", "r3.gcode"}));
    QVERIFY(texts.contains(QStringLiteral("1 / 2")));
    QVERIFY(texts.contains(QStringLiteral("Progress: 25.0%")));
    QVERIFY(texts.contains(QStringLiteral("Progress: 0.0%")));
    QVERIFY(texts.contains(QStringLiteral("Print Time: 00:30 / 01:00")));
    // More lines than the file had: held at 100 %.
    QCOMPARE(texts.contains(QStringLiteral("Progress: 100.0%")), !portrait);
    QVERIFY(!texts.contains(QStringLiteral("Progress: 150.0%")));
    QCOMPARE(namesOn(1, &texts), portrait ? QStringList{"r2.gcode"} : QStringList{"r4.gcode"});
    QCOMPARE(texts.contains(QStringLiteral("Progress: 100.0%")), portrait);
    QVERIFY(texts.contains(QStringLiteral("2 / 2")));
    QCOMPARE(namesOn(5, &texts), QStringList());
    QVERIFY(texts.contains(QStringLiteral("6 / 2")));
    print.lossFiles().clear();
    QCOMPARE(namesOn(0, &texts), QStringList());
    QVERIFY(!texts.contains(QStringLiteral("1 / 0")) && !texts.contains(QStringLiteral("1 / 1")));
}

// Page 0: the totals and the newest record in its slot; a pill and "Edit
// Tag" for a tagged record, "Add Tag" without; two frames with a keyword;
// no separator under a page's last row.
void Tests::dashboardRows()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    printtree::makeTree();
    Kit::onPrintTab(s);
    print.currentFolderView() = -3;
    print.loadSummaryTaskList();
    const bool portrait = build == UiBuild::Portrait;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QCOMPARE(count(rec, QStringLiteral("Print Time")), 1);
    QVERIFY(drew(rec, QStringLiteral("3h 41m")));
    QVERIFY(drew(rec, QStringLiteral("40.8 g")));
    QVERIFY(drew(rec, QStringLiteral("5")));
    const int top = portrait ? 283 : 469;
    QVERIFY(fillsOf(rec, QColor(46, 49, 52)).contains(QRectF(0, top, frame.paintWidth(), portrait ? 140 : 160)));
    QVERIFY(drew(rec, QStringLiteral("it's \"odd\";name.gcode")));
    QVERIFY(drew(rec, portrait ? QStringLiteral("Add Tag") : QStringLiteral("Edit Tag")));
    QVERIFY(drew(rec, QStringLiteral("1 / %1").arg(portrait ? 3 : 2)));

    // The next page: the tagged records show their pills.
    print.summaryPageIndex() = 1;
    rec.clear();
    fx.record(rec);
    QVERIFY(!drew(rec, QStringLiteral("Print Time")));
    QVERIFY(drew(rec, QStringLiteral("PLA")));
    QCOMPARE(drew(rec, QStringLiteral("gift")), portrait);
    int separators = 0;
    for (const LineItem &l : rec.lines())
        separators += l.pen.color() == QColor(138, 138, 138) ? 1 : 0;
    QCOMPARE(separators, portrait ? 1 : 2); // rows less one

    print.summaryPageIndex() = 0;
    print.summaryTaskFilterKeyword() = QStringLiteral("PLA");
    print.updateFilterSummaryTaskList();
    rec.clear();
    fx.record(rec);
    QCOMPARE(count(rec, QStringLiteral("Print Time")), 2);
    QVERIFY(drew(rec, QStringLiteral("1h 30m")));
    QVERIFY(drew(rec, QStringLiteral("PLA")));
    QVERIFY(drew(rec, portrait ? QStringLiteral("1 / 2") : QStringLiteral("1 / 1")));
}

class TestPrintPaint : public QObject
{
    Q_OBJECT
private slots:
    void folderModes_data() { addBuilds(); }
    void folderModes() { Tests::folderModes(); }
    void veilsOnFilesOnly_data() { addBuilds(); }
    void veilsOnFilesOnly() { Tests::veilsOnFilesOnly(); }
    void usbHint() { Tests::usbHint(); }
    void wrapTable() { Tests::wrapTable(); }
    void fileNameBlockGrowsUp() { Tests::fileNameBlockGrowsUp(); }
    void popupLines_data() { addBuilds(); }
    void popupLines() { Tests::popupLines(); }
    void popupEstimateInLanguage() { Tests::popupEstimateInLanguage(); }
    void uploadValues_data() { addBuilds(); }
    void uploadValues() { Tests::uploadValues(); }
    void uploadPages_data() { addBuilds(); }
    void uploadPages() { Tests::uploadPages(); }
    void tempTaskPages_data() { addBuilds(); }
    void tempTaskPages() { Tests::tempTaskPages(); }
    void dashboardRows_data() { addBuilds(); }
    void dashboardRows() { Tests::dashboardRows(); }
};

KWQ_SCREEN_TEST_MAIN(TestPrintPaint)
#include "tst_printpaint.moc"

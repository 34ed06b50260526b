// The folder page's edit mode over the print fixture tree, through the
// widget's own mouse events: edit mode on internal storage only, the
// selection and the recursive deletion (odd names included, nothing run
// through a tool), the new-folder and rename panels with their name checks
// and the keyboard's length limit, and copy and move with the real copy
// job: the chosen entries kept while the user walks to the target, taps
// ignored until the result, the messages, and a paste into a chosen folder
// or below it refused.

#include "componentinspector.h"
#include "printinspector.h"
#include "printtabtest.h"

#include "waitfor.h"

#include <QDir>
#include <QTest>

using namespace kwqscreen;
using namespace printtest;

struct EditTests
{
    static void editModeOnInternalStorageOnly();
    static void deleteNestedFolderAndOddNames();
    static void newFolderNames();
    static void renameNames();
    static void lengthLimitOnTheKeyboard();
    static void copyAndMove();
    static void pasteIntoItselfRefused();

    // Internal storage in edit mode.
    static void openEditMode(ScreenFixture &fx)
    {
        Kit::openStorage(fx, 1);
        fx.tapComponent(PrintInspector(fx.screen()).buttonFileListEdit());
        QVERIFY(PrintInspector(fx.screen()).showFileListEditMode());
    }
    // Tap the tiles named, to check them.
    static void check(ScreenFixture &fx, const QStringList &names)
    {
        for (const QString &name : names)
            Kit::tapTile(fx, name);
    }
    // Wait for the copy job's message; its text.
    static QString waitForCopyMoveResult(PaintWidget &s)
    {
        PrintInspector print(s);
        if (!kwqtest::waitFor([&print] { return print.copymoveMessageBox().isVisible(); }))
            return QStringLiteral("<no result>");
        print.copymoveMessageBox().setVisible(false);
        return ComponentInspector::textStr(print.copymoveMessageBox());
    }
};
using Tests = EditTests;

// Edit toggles on internal storage ("Done" while on); the SD card and the
// sticks have no edit mode.
void Tests::editModeOnInternalStorageOnly()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    for (int view : {2, 3}) {
        Kit::openStorage(fx, view);
        print.buttonFileListEdit().setVisible(true);
        fx.tapComponent(print.buttonFileListEdit());
        QVERIFY(!print.showFileListEditMode());
        fx.tapComponent(print.buttonBack());
    }
    openEditMode(fx);
    QCOMPARE(print.buttonFileListEdit().getText(), QStringLiteral("Done"));
    // A tile tap checks it instead of opening it.
    Kit::tapTile(fx, QStringLiteral("cube.gcode"));
    QVERIFY(!print.showPopupPanel());
    QVERIFY(print.buttonModels()[Kit::tileOf(s, QStringLiteral("cube.gcode"))].isChecked());
    QVERIFY(print.buttonFileListRename().isEnabled());
    fx.tapComponent(print.buttonFileListEdit());
    QVERIFY(!print.showFileListEditMode());
    QCOMPARE(print.buttonFileListEdit().getText(), QStringLiteral("Edit"));
    QVERIFY(!print.buttonModels()[Kit::tileOf(s, QStringLiteral("cube.gcode"))].isChecked());
}

// A folder two deep goes whole; a file with quotes and ";" goes with its
// print data; the unchecked stay; no tool is run; Cancel keeps all; a link
// goes without what it points to.
void Tests::deleteNestedFolderAndOddNames()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    openEditMode(fx);
    const QString odd = QFileInfo(t.odd).fileName();
    check(fx, {QStringLiteral("models"), odd});
    fx.tapComponent(print.buttonFileListDelete());
    QVERIFY(print.buttonFileListDeleteConfirm().isVisible());
    Kit::tapConfirm(fx, print.buttonFileListDeleteConfirm(), false);
    QVERIFY(QFileInfo::exists(t.folder) && QFileInfo::exists(t.odd));

    fx.tapComponent(print.buttonFileListDelete());
    Kit::tapConfirm(fx, print.buttonFileListDeleteConfirm(), true);
    QVERIFY(!print.buttonFileListDeleteConfirm().isVisible());
    QVERIFY(!QFileInfo::exists(t.folder));
    QVERIFY(!QFileInfo::exists(t.odd));
    QVERIFY(!QFileInfo::exists(t.local + QStringLiteral("/it's \"odd\";name.data")));
    QVERIFY(QFileInfo::exists(t.cube) && QFileInfo::exists(t.spaced));
    QVERIFY(Kit::tileOf(s, QStringLiteral("models")) < 0);
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_RM)).size(), 0);

    // A link to a folder elsewhere: the link goes, never what it points to.
    QVERIFY(QFile::link(t.stick, t.local + QStringLiteral("/stick link")));
    print.updateCurrentDirView();
    check(fx, {QStringLiteral("stick link")});
    fx.tapComponent(print.buttonFileListDelete());
    Kit::tapConfirm(fx, print.buttonFileListDeleteConfirm(), true);
    QVERIFY(!QFileInfo(t.local + QStringLiteral("/stick link")).isSymLink());
    QVERIFY(QFileInfo::exists(t.stick + QStringLiteral("/stick.gcode")));
}

// The new-folder checks, in order, each with its message; a good name
// (spaces only among them) makes the folder and closes the panel.
void Tests::newFolderNames()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    openEditMode(fx);
    const struct
    {
        const char *name;
        const char *error; // null: accepted
    } table[] = {
        {"", "Folder name is empty"},
        {".x", "Folder name cannot start with \".\""},
        {"a/b", "Name cannot contain \"/\""},
        {"..", "Folder name cannot start with \".\""},
        {"models", "Folder specified already exists"},
        {"cube.gcode", "Folder specified already exists"},
        {"   ", nullptr},
        {"new one", nullptr},
    };
    for (const auto &row : table) {
        fx.tapComponent(print.buttonFileListAddFolder());
        QVERIFY(print.showAddFolderNamePanel());
        print.addDirNameEdit().setText(QString::fromUtf8(row.name));
        fx.tapComponent(print.buttonAddDirNameOK());
        const QString path = t.local + QLatin1Char('/') + QString::fromUtf8(row.name);
        if (row.error) {
            QVERIFY2(print.showAddFolderNamePanel(), row.name);
            QVERIFY2(ComponentInspector::errorFlag(print.addDirNameEdit()), row.name);
            QCOMPARE(ComponentInspector::errorText(print.addDirNameEdit()), QString::fromUtf8(row.error));
            fx.tapComponent(print.buttonAddDirNameCancel());
            QVERIFY(!print.showAddFolderNamePanel());
        } else {
            QVERIFY2(!print.showAddFolderNamePanel(), row.name);
            QVERIFY2(QFileInfo(path).isDir(), row.name);
            QVERIFY2(Kit::tileOf(s, QString::fromUtf8(row.name)) >= 0, row.name);
        }
    }
    QVERIFY(!QFileInfo::exists(t.local + QStringLiteral("/a")));
    QVERIFY(!QFileInfo::exists(t.local + QStringLiteral("/.x")));
}

// Rename: the complete suffix stays and a G-code file's print data
// follows, also with two dots; a folder takes the name whole; a leading
// "." is fine here; the errors leave everything in place.
void Tests::renameNames()
{
    const struct
    {
        const char *entry, *name;
        const char *error;   // null: renamed
        const char *newName; // the entry's new name
        const char *oldData, *newData;
    } table[] = {
        {"cube.gcode", "", "Name specified is empty", nullptr, nullptr, nullptr},
        {"cube.gcode", "a/b", "Name cannot contain \"/\"", nullptr, nullptr, nullptr},
        {"cube.gcode", "A", "Name specified already exists", nullptr, nullptr, nullptr},
        {"cube.gcode", "box", nullptr, "box.gcode", "cube.data", "box.data"},
        {"cube.gcode", ".x", nullptr, ".x.gcode", "cube.data", ".x.data"},
        {"a.b.gcode", "z", nullptr, "z.b.gcode", "a.b.data", "z.b.data"},
        {"models", ".x", nullptr, ".x", nullptr, nullptr},
        {"models", "with space", nullptr, "with space", nullptr, nullptr},
    };
    for (const auto &row : table) {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        const printtree::Tree t = printtree::makeTree();
        if (QLatin1String(row.name) == QLatin1String("A"))
            printtree::writeGcode(t.local + QStringLiteral("/A.gcode"));
        openEditMode(fx);
        check(fx, {QString::fromLatin1(row.entry)});
        fx.tapComponent(print.buttonFileListRename());
        QVERIFY(print.showRenamePanel());
        // A file's name is offered without its suffixes.
        const QString offered = QString::fromLatin1(row.entry).section(QLatin1Char('.'), 0, 0);
        QCOMPARE(print.renameEdit().getText(), offered);
        print.renameEdit().setText(QString::fromUtf8(row.name));
        fx.tapComponent(print.buttonRenameOK());
        const QString old = t.local + QLatin1Char('/') + QString::fromLatin1(row.entry);
        if (row.error) {
            QVERIFY2(print.showRenamePanel(), row.name);
            QCOMPARE(ComponentInspector::errorText(print.renameEdit()), QString::fromUtf8(row.error));
            QVERIFY2(QFileInfo::exists(old), row.name);
            continue;
        }
        QVERIFY2(!print.showRenamePanel(), row.name);
        QVERIFY2(!QFileInfo::exists(old), row.name);
        QVERIFY2(QFileInfo::exists(t.local + QLatin1Char('/') + QString::fromUtf8(row.newName)), row.newName);
        if (row.oldData) {
            QVERIFY2(!QFileInfo::exists(t.local + QLatin1Char('/') + QString::fromLatin1(row.oldData)), row.oldData);
            QVERIFY2(QFileInfo::exists(t.local + QLatin1Char('/') + QString::fromUtf8(row.newData)), row.newData);
        }
    }
}

// The 101st character shows the length error and is not typed; deleting
// one clears the error; on both panels' keyboards the symbols no file name
// may hold are disabled, the others not.
void Tests::lengthLimitOnTheKeyboard()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    printtree::makeTree();
    openEditMode(fx);
    fx.tapComponent(print.buttonFileListAddFolder());
    QVERIFY(print.addDirNameBoard().isVisible());
    print.addDirNameEdit().setText(QString(99, QLatin1Char('n')));
    Kit::tapKey(fx, print.addDirNameBoard(), 1);
    QCOMPARE(print.addDirNameEdit().getText().size(), 100);
    QVERIFY(!ComponentInspector::errorFlag(print.addDirNameEdit()));
    Kit::tapKey(fx, print.addDirNameBoard(), 1);
    QCOMPARE(print.addDirNameEdit().getText().size(), 100);
    QVERIFY(ComponentInspector::errorFlag(print.addDirNameEdit()));
    QCOMPARE(ComponentInspector::errorText(print.addDirNameEdit()), QStringLiteral("Must have at most 100 characters"));
    Kit::tapKey(fx, print.addDirNameBoard(), AlphabetKeyboard::KEY_DELETE);
    QCOMPARE(print.addDirNameEdit().getText().size(), 99);
    QVERIFY(!ComponentInspector::errorFlag(print.addDirNameEdit()));

    for (const AlphabetKeyboard *board : {&print.addDirNameBoard(), &print.renameBoard()}) {
        for (const char *symbol : {"/", "?", "|", ">", "<", ":", "*", "\\"})
            QVERIFY2(!board->isSymbolEnable(QString::fromLatin1(symbol)), symbol);
        for (const char *symbol : {"_", "-", ".", "(", "+"})
            QVERIFY2(board->isSymbolEnable(QString::fromLatin1(symbol)), symbol);
    }
}

// Copy then move with the real job: the chosen entries stay chosen while
// the user walks into the target; taps wait for the result; the messages
// tell the outcome; the list shows the result.
void Tests::copyAndMove()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    PrintInspector print(s);
    const printtree::Tree t = printtree::makeTree();
    for (bool copy : {true, false}) {
        openEditMode(fx);
        check(fx, {QStringLiteral("with space.gcode"), QStringLiteral("A.GCODE")});
        fx.tapComponent(copy ? print.buttonFileListCopy() : print.buttonFileListMove());
        QVERIFY(print.showFileListCopyMoveMode());
        QCOMPARE(print.copyMoveSelectedFiles().size(), 2);
        // Walking to the target: a file tile does nothing.
        Kit::tapTile(fx, QStringLiteral("cube.gcode"));
        QVERIFY(!print.showPopupPanel());
        QCOMPARE(print.fileManager().getFullPath(), t.local);
        Kit::tapTile(fx, QStringLiteral("models"));
        Kit::tapTile(fx, QStringLiteral("nested"));
        QCOMPARE(print.fileManager().getFullPath(), t.nested);
        QCOMPARE(print.copyMoveSelectedFiles().size(), 2);
        // The job's result is queued to this thread, so it cannot arrive
        // before the event loop runs again: the tap after Paste meets the
        // running job.
        fx.tapComponent(print.buttonFileListPasteOK());
        QVERIFY(print.copymoveTimer().isActive());
        fx.tapComponent(print.buttonBack());
        QCOMPARE(print.fileManager().getFullPath(), t.nested);
        QCOMPARE(waitForCopyMoveResult(s), copy ? QStringLiteral("File copying is completed!")
                                                : QStringLiteral("File moving is completed!"));
        QVERIFY(!print.copymoveTimer().isActive());
        QVERIFY(print.lastFileCopyMoveTaskResult());
        QVERIFY(QFileInfo::exists(t.nested + QStringLiteral("/with space.gcode")));
        QVERIFY(QFileInfo::exists(t.nested + QStringLiteral("/A.GCODE")));
        QCOMPARE(QFileInfo::exists(t.spaced), copy);
        QCOMPARE(QFileInfo::exists(t.upper), copy);
        QVERIFY(Kit::tileOf(s, QStringLiteral("A.GCODE")) >= 0);
        fx.tapComponent(print.buttonBack());
        fx.tapComponent(print.buttonBack());
        fx.tapComponent(print.buttonFileListEdit());
        QVERIFY(!print.showFileListEditMode());
        if (copy) {
            // The copies are in the way of the move: take them out.
            QFile::remove(t.nested + QStringLiteral("/with space.gcode"));
            QFile::remove(t.nested + QStringLiteral("/A.GCODE"));
        }
    }
}

// Paste of a chosen folder into itself or below it starts no job and says
// why; the folder stays where it was.
void Tests::pasteIntoItselfRefused()
{
    for (bool copy : {true, false}) {
        for (int depth : {1, 2}) {
            ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            PrintInspector print(s);
            const printtree::Tree t = printtree::makeTree();
            openEditMode(fx);
            check(fx, {QStringLiteral("models"), QStringLiteral("cube.gcode")});
            fx.tapComponent(copy ? print.buttonFileListCopy() : print.buttonFileListMove());
            Kit::tapTile(fx, QStringLiteral("models"));
            if (depth == 2)
                Kit::tapTile(fx, QStringLiteral("nested"));
            fx.tapComponent(print.buttonFileListPasteOK());
            QVERIFY(!print.copymoveTimer().isActive());
            QVERIFY(print.copymoveMessageBox().isVisible());
            QCOMPARE(ComponentInspector::textStr(print.copymoveMessageBox()), copy ? QStringLiteral("File copying is failed!")
                                                        : QStringLiteral("File moving is failed!"));
            QCOMPARE(ComponentInspector::detailStr(print.copymoveMessageBox()), QStringLiteral("A folder cannot go into itself."));
            QVERIFY(!print.lastFileCopyMoveTaskResult());
            QVERIFY(QFileInfo(t.folder).isDir());
            QVERIFY(QFileInfo::exists(t.nested + QStringLiteral("/deeper/part.gcode")));
            QVERIFY(QFileInfo::exists(t.cube));
            QVERIFY(!QFileInfo::exists(t.folder + QStringLiteral("/cube.gcode")));
            QVERIFY(!QFileInfo::exists(t.folder + QStringLiteral("/models")));
        }
    }
}

class TestPrintEdit : public QObject
{
    Q_OBJECT
private slots:
    void editModeOnInternalStorageOnly_data() { addBuilds(); }
    void editModeOnInternalStorageOnly() { Tests::editModeOnInternalStorageOnly(); }
    void deleteNestedFolderAndOddNames() { Tests::deleteNestedFolderAndOddNames(); }
    void newFolderNames() { Tests::newFolderNames(); }
    void renameNames() { Tests::renameNames(); }
    void lengthLimitOnTheKeyboard_data() { addBuilds(); }
    void lengthLimitOnTheKeyboard() { Tests::lengthLimitOnTheKeyboard(); }
    void copyAndMove_data() { addBuilds(); }
    void copyAndMove() { Tests::copyAndMove(); }
    void pasteIntoItselfRefused() { Tests::pasteIntoItselfRefused(); }
};

KWQ_SCREEN_TEST_MAIN(TestPrintEdit)
#include "tst_printedit.moc"

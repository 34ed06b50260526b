// Renaming in place: the bare-name test and the rename that keeps the
// complete suffix, with the print data file following its G-code file.

#include "testroot.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestRename : public QObject
{
    Q_OBJECT

private slots:
    void bareNames_data();
    void bareNames();
    void renameTable_data();
    void renameTable();
    void linkRenamedNotFollowed();

private:
    QString folder(const char *name);
    static void touch(const QString &path, const QByteArray &content);
};

// Gives back an empty folder each time. The rows of renameTable share one name, so leftovers of
// one row would otherwise show up in the listing of the next.
QString TestRename::folder(const char *name)
{
    const QString path = kwqtest::path(QStringLiteral("/home/root/rename-") + QLatin1String(name));
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void TestRename::touch(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // QVERIFY leaves only this helper when it fails. The caller goes on, but the test is marked as
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void TestRename::bareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << "cube" << true;
    QTest::newRow("dots inside") << "cube.v2.gcode" << true;
    QTest::newRow("hidden") << ".cube" << true;
    // Only "." and ".." are special to the file system; three dots are an ordinary name.
    QTest::newRow("three dots") << "..." << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("path") << "a/b" << false;
    QTest::newRow("absolute") << "/etc" << false;
    QTest::newRow("trailing separator") << "a/" << false;
    // The explicit length keeps the NUL inside the string. A system call would end the name there
    // and act on "a" alone.
    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3) << false;
}

void TestRename::bareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(Utility::IsBareName(name), bare);
}

// The new name replaces the part before the first dot, and everything from that dot on is kept.
// The lists in the last column must be in the order of QDir::Name, where capitals come first:
// "quiet.GCODE" before "quiet.data".
void TestRename::renameTable_data()
{
    QTest::addColumn<QStringList>("files");      // made before, content = own name
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("after");      // every entry of the folder after
    const int ok = Utility::RENAME_ENTRY_OK;
    const int exist = Utility::RENAME_ENTRY_EXIST;
    const int failed = Utility::RENAME_ENTRY_FAILED;

    QTest::newRow("one dot takes its data file") << QStringList{"part.gcode", "part.data"} << "part.gcode" << "new"
                                                 << ok << QStringList{"new.data", "new.gcode"};
    // The data file is found by cutting at the last dot, so part.v2.gcode leads to part.v2.data.
    // part.data belongs to another file and stays.
    QTest::newRow("two dots keep the complete suffix, data follows by the last")
        << QStringList{"part.v2.gcode", "part.v2.data", "part.data"} << "part.v2.gcode" << "new" << ok
        << QStringList{"new.v2.data", "new.v2.gcode", "part.data"};
    // The dot is added even when the source has none, so NOTES becomes "new." with an empty
    // suffix.
    QTest::newRow("no dot gets a dot") << QStringList{"NOTES"} << "NOTES" << "new" << ok << QStringList{"new."};
    // The G-code suffix is recognised in capitals too, and the renamed file keeps its spelling.
    QTest::newRow("suffix in capitals") << QStringList{"LOUD.GCODE", "LOUD.data"} << "LOUD.GCODE" << "quiet" << ok
                                        << QStringList{"quiet.GCODE", "quiet.data"};
    QTest::newRow("not G-code: no companion") << QStringList{"part.txt", "part.data"} << "part.txt" << "new" << ok
                                              << QStringList{"new.txt", "part.data"};
    // d.data already exists, so c.data stays behind. The rename of the G-code file still counts as
    // a success.
    QTest::newRow("companion never overwrites") << QStringList{"c.gcode", "c.data", "d.data"} << "c.gcode" << "d"
                                                << ok << QStringList{"c.data", "d.data", "d.gcode"};
    QTest::newRow("no companion there") << QStringList{"e.gcode"} << "e.gcode" << "f" << ok << QStringList{"f.gcode"};
    // A refused rename moves nothing, so the data file keeps its name as well.
    QTest::newRow("target taken") << QStringList{"a.gcode", "a.data", "b.gcode"} << "a.gcode" << "b" << exist
                                  << QStringList{"a.data", "a.gcode", "b.gcode"};
    // The target is the source itself, which exists, so this is reported as taken and not as a
    // success.
    QTest::newRow("same name") << QStringList{"a.gcode"} << "a.gcode" << "a" << exist << QStringList{"a.gcode"};
    QTest::newRow("missing source") << QStringList{} << "gone.gcode" << "x" << failed << QStringList{};
    QTest::newRow("path as new name") << QStringList{"a.gcode"} << "a.gcode" << "x/y" << failed
                                      << QStringList{"a.gcode"};
    QTest::newRow("dot-dot as new name") << QStringList{"a.gcode"} << "a.gcode" << ".." << failed
                                         << QStringList{"a.gcode"};
    QTest::newRow("empty new name") << QStringList{"a.gcode"} << "a.gcode" << "" << failed << QStringList{"a.gcode"};
}

void TestRename::renameTable()
{
    QFETCH(QStringList, files);
    QFETCH(QString, source);
    QFETCH(QString, newName);
    QFETCH(int, outcome);
    QFETCH(QStringList, after);
    const QString dir = folder("table");
    for (const QString &name : files)
        touch(dir + '/' + name, name.toUtf8());

    QCOMPARE(int(Utility::RenameEntry(dir + '/' + source, newName)), outcome);
    // Hidden entries are listed too, so a stray file with a leading dot would fail the comparison.
    QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QCOMPARE(entries, after);
    // Every file that kept its name kept its own bytes: nothing was
    // overwritten.
    for (const QString &name : files) {
        QFile f(dir + '/' + name);
        // A companion that moved away no longer opens and is passed over. In the row where d.data
        // already exists, it must still read "d.data" and not "c.data".
        if (name != source && f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), name.toUtf8());
    }
}

void TestRename::linkRenamedNotFollowed()
{
    const QString dir = folder("links");
    touch(dir + "/target.gcode", "T");
    QVERIFY(QDir().mkdir(dir + "/folder"));
    QVERIFY(QFile::link(dir + "/target.gcode", dir + "/link.gcode"));
    QVERIFY(QFile::link(dir + "/folder", dir + "/folderlink"));

    QCOMPARE(Utility::RenameEntry(dir + "/link.gcode", "moved"), Utility::RENAME_ENTRY_OK);
    // The new name must still be a link. Had the rename followed it, target.gcode would have moved
    // instead.
    QVERIFY(QFileInfo(dir + "/moved.gcode").isSymLink());
    QVERIFY(QFileInfo::exists(dir + "/target.gcode"));
    // A link to a folder is renamed as a folder is: the new name alone.
    QCOMPARE(Utility::RenameEntry(dir + "/folderlink", "other"), Utility::RENAME_ENTRY_OK);
    // No dot was added here, unlike for the plain file NOTES, although the link itself is not a
    // folder.
    QVERIFY(QFileInfo(dir + "/other").isSymLink());
    QVERIFY(QFileInfo(dir + "/folder").isDir());
}

KWQ_TEST_MAIN(TestRename)
#include "tst_rename.moc"

// The package loader as a program, run from the application directory of
// the test root against packages on a fake SD card and a fake USB stick:
// which files it leaves in "/opt" (byte for byte and mode), what it logs,
// and how it asks the user interface for its version.

#include "installkit.h"
#include "testroot.h"

#include "kwqplatform.h"
#include "loader/packageloader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kwqinstall;

namespace {

// One package placed on the media.
struct Pack
{
    QString place;   // device path
    QString version;
    // Handed to the packing tool through --fault in load(). An empty string leaves the option out,
    // so the package comes out whole.
    QString fault;   // a kwqpack.py fault, or empty
    // When false, load() passes no --data to the packing tool and expects no data file in "/opt"
    // afterwards.
    bool withData = true;
};

QString appDir()
{
    return kwqtest::path(QString::fromLatin1(DEFAULT_APPLICATION_PATH));
}

QString installerFile()
{
    return kwqtest::path(QString::fromLatin1(INSTALLER_PROGRAM_FILE));
}

QString dataFile()
{
    return kwqtest::path(QString::fromLatin1(INSTALLER_DATA_FILE));
}

// The content depends on the index, so a byte comparison shows which package was unpacked. Each
// appended line holds the length reached so far: for index 0 the header is 24 bytes, so the first
// lines are "echo 24" and "echo 32". A lost or shifted piece therefore changes the bytes.
QByteArray installerBytes(int index)
{
    QByteArray b = "#!/bin/sh\n# installer " + QByteArray::number(index) + "\n";
    while (b.size() < 3000 + index)
        b += "echo " + QByteArray::number(b.size()) + "\n";
    return b;
}

QByteArray dataBytes(int index)
{
    QByteArray b = "payload " + QByteArray::number(index) + "\n";
    // The limit is a lower bound, as the last number may run past it. For index 0 the header takes
    // 10 bytes, so the numbers 70, 84 and 98 follow, each being seven times the size before it was
    // added.
    while (b.size() < 5000 + 7 * index)
        b += QByteArray::number(b.size() * 7);
    return b;
}

// The loader copied into the application directory, so that its own
// directory is the application directory as on the device.
QString installedLoader()
{
    return appDir() + QStringLiteral("/KWQLoader");
}

void clearMediaAndOutputs()
{
    // Every row shares one test root, so packages and outputs of the row before must go first. The
    // empty "/media" is made again, which leaves a row without packages an existing folder to
    // search.
    QDir(kwqtest::path("/media")).removeRecursively();
    QDir().mkpath(kwqtest::path("/media"));
    for (const QString &f : {installerFile(), dataFile()})
        QFile::remove(f);
}

// The lines of the loader's log, without the tag.
QStringList loaderLog(const ProgramRun &run)
{
    QStringList lines;
    for (const QString &line : run.lines())
        if (line.startsWith(QLatin1String("[Loader] ")))
            lines << line.mid(9);
    return lines;
}

// True when `expected` appear in `log` in this order; an expected line
// also matches a line that goes on after it with a blank (its numbers).
bool inOrder(const QStringList &log, const QStringList &expected, QString *missing)
{
    // One position moves forward through the log and never back. Lines between two matches are
    // skipped, and "file size error" matches "file size error 12 13" but not "file size errors".
    int at = 0;
    for (const QString &e : expected) {
        while (at < log.size() && log.at(at) != e && !log.at(at).startsWith(e + QLatin1Char(' ')))
            ++at;
        // The first expected line not found is handed back for the failure message; on success
        // `missing` is left as it was.
        if (at == log.size()) {
            *missing = e;
            return false;
        }
        // A matched line is used up, so a text expected twice needs two lines in the log.
        ++at;
    }
    return true;
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

// QTest::addColumn and QFETCH need the column type known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, after the unnamed namespace has
// closed.
Q_DECLARE_METATYPE(Pack)
Q_DECLARE_METATYPE(QList<Pack>)

class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionOrder_data();
    void versionOrder();
    void load_data();
    void load();
    void startedFromElsewhereAsksTheInstalledSystem_data();
    void startedFromElsewhereAsksTheInstalledSystem();
    void versionOptionTouchesNothing();
};

// Runs once before the other tests, which all start or link to this copy. The folder has to exist
// before the copy, and an older loader is removed first because QFile::copy does not overwrite an
// existing file.
void TestLoader::initTestCase()
{
    const QString built = kwqtest::builtProgram(QStringLiteral("KWQLoader"));
    QVERIFY2(!built.isEmpty(), "KWQLoader is not built");
    QDir().mkpath(appDir());
    QFile::remove(installedLoader());
    QVERIFY(QFile::copy(built, installedLoader()));
}

void TestLoader::versionOrder_data()
{
    QTest::addColumn<QVector<int>>("a");
    QTest::addColumn<QVector<int>>("b");
    QTest::addColumn<bool>("older");
    QTest::newRow("build decides") << QVector<int>{0, 9, 2, 1026} << QVector<int>{0, 9, 2, 1030} << true;
    // Minor 10 is above 9 as a number, while as text "10" would sort before "9".
    QTest::newRow("numbers, not text") << QVector<int>{0, 9, 9, 9} << QVector<int>{0, 10, 0, 0} << true;
    QTest::newRow("major before the rest") << QVector<int>{1, 0, 0, 0} << QVector<int>{0, 99, 99, 99} << false;
    // The fields stand in the order major, minor, build, revision. Build 1 against 0 settles the
    // matter before revision 0 against 7 is looked at.
    QTest::newRow("build before revision") << QVector<int>{0, 0, 1, 0} << QVector<int>{0, 0, 0, 7} << false;
    // Read as unsigned, -1 would become the largest major and the answer would turn round.
    QTest::newRow("signed") << QVector<int>{-1, 5, 5, 5} << QVector<int>{0, 0, 0, 0} << true;
    QTest::newRow("equal is not older") << QVector<int>{0, 9, 2, 1026} << QVector<int>{0, 9, 2, 1026} << false;
}

void TestLoader::versionOrder()
{
    QFETCH(QVector<int>, a);
    QFETCH(QVector<int>, b);
    QFETCH(bool, older);
    auto info = [](const QVector<int> &v) {
        kwqloader::VersionInfo i;
        i.major = v[0];
        i.minor = v[1];
        i.build = v[2];
        i.revision = v[3];
        return i;
    };
    QCOMPARE(kwqloader::compareVersion(info(a), info(b)), older);
    QCOMPARE(info(a).toString(), QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]));
}

void TestLoader::load_data()
{
    QTest::addColumn<QList<Pack>>("packs");
    QTest::addColumn<QByteArray>("revision"); // null: the stand-in writes none
    QTest::addColumn<int>("chosen");          // index into packs, -1 for none
    // Checked with inOrder(), so gaps are allowed and an entry may be the start of a longer line
    // that goes on after a blank.
    QTest::addColumn<QStringList>("logInOrder");
    // Compared with whole log lines, unlike the column before: an entry here must be the complete
    // text, or it passes without testing anything.
    QTest::addColumn<QStringList>("logAbsent");

    const QString sd = QStringLiteral("/media/mmcblk2p1/");
    const QString usb = QStringLiteral("/media/sda1/");
    const QByteArray installed = "0.9.2.1026";

    QTest::newRow("nothing anywhere")
        << QList<Pack>{} << installed << -1
        << QStringList{"start loader instance", "check sd", "check usb", "no newer package", "exit loader"}
        << QStringList{};
    QTest::newRow("equal version")
        << QList<Pack>{{sd + "a.kelvopack", "0.9.2.1026", {}, true}} << installed << -1
        << QStringList{"start check " + quoted(sd + "a.kelvopack"), "check package version  0 9 2 1026",
                       "check current version 0 9 2 1026", "check: version mismatch", "no newer package"}
        << QStringList{};
    QTest::newRow("no revision file: 0.0.0.1 newer, 0.0.0.0 not")
        << QList<Pack>{{sd + "zero.kelvopack", "0.0.0.0", {}, true}, {usb + "one.kelvopack", "0.0.0.1", {}, true}}
        << QByteArray() << 1
        << QStringList{"check current version 0 0 0 0", "check: version mismatch", "version list:  \"0.0.0.1\"",
                       "start extract:  " + quoted(usb + "one.kelvopack"), "load ok"}
        << QStringList{};
    QTest::newRow("fields compare as numbers")
        << QList<Pack>{{sd + "a.kelvopack", "0.9.2.999", {}, true},
                       {sd + "b.kelvopack", "0.9.2.1030", {}, true},
                       {usb + "c.kelvopack", "0.10.0.0", {}, true}}
        << installed << 2
        << QStringList{"version list:  \"0.9.2.1030\"", "version list:  \"0.10.0.0\"",
                       "start extract:  " + quoted(usb + "c.kelvopack"), "load ok", "exit loader"}
        << QStringList{"start extract:  " + quoted(sd + "b.kelvopack")};
    // Revision -5 is below 1026 with the other fields equal, so 0.9.2.-5 is refused. In 0.9.3.-1
    // the build 3 beats 2 before the negative revision counts, so index 2 is taken.
    QTest::newRow("negative fields are below zero")
        << QList<Pack>{{sd + "a.kelvopack", "-1.99.99.99", {}, true},
                       {sd + "b.kelvopack", "0.9.2.-5", {}, true},
                       {usb + "c.kelvopack", "0.9.3.-1", {}, true}}
        << installed << 2 << QStringList{"version list:  \"0.9.3.-1\"", "load ok"}
        << QStringList{"version list:  \"-1.99.99.99\"", "version list:  \"0.9.2.-5\""};
    QTest::newRow("suffix in capitals found; .old, a sub-folder and Sdb1 not")
        << QList<Pack>{{usb + "X.KELVOPACK", "1.0.0.0", {}, true},
                       {sd + "a.kelvopack.old", "2.0.0.0", {}, true},
                       {usb + "deeper/b.kelvopack", "2.0.0.0", {}, true},
                       {"/media/Sdb1/c.kelvopack", "2.0.0.0", {}, true}}
        << installed << 0 << QStringList{"start check " + quoted(usb + "X.KELVOPACK"), "load ok"}
        << QStringList{"start check " + quoted(sd + "a.kelvopack.old"),
                       "start check " + quoted(usb + "deeper/b.kelvopack"),
                       "start check " + quoted("/media/Sdb1/c.kelvopack")};
    // The highest version is tried first. When its size check fails, the loader goes on to the
    // next newer package instead of giving up, so index 0 supplies the outputs.
    QTest::newRow("newer one cut: the older is unpacked")
        << QList<Pack>{{sd + "old.kelvopack", "1.0.0.0", {}, true}, {usb + "new.kelvopack", "2.0.0.0", "cut-data", true}}
        << installed << 0
        << QStringList{"start extract:  " + quoted(usb + "new.kelvopack"), "file size error",
                       "start extract:  " + quoted(sd + "old.kelvopack"), "load ok"}
        << QStringList{};
    QTest::newRow("no payload (M = 0): the installer alone, no \"load ok\"")
        << QList<Pack>{{sd + "a.kelvopack", "1.0.0.0", {}, false}} << installed << 0
        << QStringList{"start extract:  " + quoted(sd + "a.kelvopack"), "exit loader"} << QStringList{"load ok"};
    QTest::newRow("one byte too long: nothing written")
        << QList<Pack>{{sd + "a.kelvopack", "1.0.0.0", "extra-byte", true}} << installed << -1
        << QStringList{"file size error", "exit loader"} << QStringList{"load ok"};
    // The expected "7" and the absent "8" are log lines of their own, not parts of other lines.
    QTest::newRow("N = 0: nothing written")
        << QList<Pack>{{sd + "a.kelvopack", "1.0.0.0", "zero-n", true}} << installed << -1
        << QStringList{"7", "exit loader"} << QStringList{"8", "load ok"};
    QTest::newRow("installer cut: nothing written")
        << QList<Pack>{{sd + "a.kelvopack", "1.0.0.0", "cut-installer", true}} << installed << -1
        << QStringList{"file size error", "exit loader"} << QStringList{"9", "load ok"};
    QTest::newRow("payload cut: nothing written")
        << QList<Pack>{{usb + "a.kelvopack", "1.0.0.0", "cut-data", true}} << installed << -1
        << QStringList{"file size error", "exit loader"} << QStringList{"9", "load ok"};
}

void TestLoader::load()
{
    QFETCH(QList<Pack>, packs);
    QFETCH(QByteArray, revision);
    QFETCH(int, chosen);
    QFETCH(QStringList, logInOrder);
    QFETCH(QStringList, logAbsent);

    clearMediaAndOutputs();
    installUiStandIn(appDir(), revision);
    QTemporaryDir work;
    QList<QStringList> jobs;
    // The index ties a package to its contents: installerBytes(i) and dataBytes(i) go in here and
    // are compared again through `chosen` after the run.
    for (int i = 0; i < packs.size(); ++i) {
        const Pack &p = packs.at(i);
        const QString installer = work.filePath(QStringLiteral("installer-%1").arg(i));
        const QString data = work.filePath(QStringLiteral("data-%1").arg(i));
        QVERIFY(kwqtest::writeHostFile(installer, installerBytes(i)));
        QVERIFY(kwqtest::writeHostFile(data, dataBytes(i)));
        QStringList args{"package", kwqtest::path(p.place), "--version=" + p.version, "--installer", installer};
        if (p.withData)
            args << "--data" << data;
        if (!p.fault.isEmpty())
            args << "--fault" << p.fault;
        QDir().mkpath(QFileInfo(kwqtest::path(p.place)).absolutePath());
        jobs << args;
    }
    QVERIFY(runPackTools(jobs));

    // Left-overs of a run cut short go as well.
    for (const QString &target : {installerFile(), dataFile()})
        QVERIFY(kwqtest::writeHostFile(kwqloader::temporaryPath(target), "stale"));
    const ProgramRun run = runProgram(installedLoader(), {}, kwqtest::root());
    QVERIFY2(run.finished, run.output.constData());
    // A damaged package or none at all still ends with exit code 0; the log and the files tell the
    // rows apart.
    QCOMPARE(run.exitCode, 0);
    const QStringList log = loaderLog(run);
    QString missing;
    QVERIFY2(inOrder(log, logInOrder, &missing),
             qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(missing, log.join('\n'))));
    for (const QString &absent : logAbsent)
        QVERIFY2(!log.contains(absent), qPrintable(absent));

    // The user interface was asked for its version, with the platform.
    QCOMPARE(uiStandInCalls(appDir()), QStringList{"-platform offscreen -version"});

    // Exactly the outputs of the chosen package, nothing else.
    QStringList expected{QStringLiteral("Kelvo3D")};
    if (chosen >= 0) {
        expected << QStringLiteral("KWQUI_installer");
        if (packs.at(chosen).withData)
            expected << QStringLiteral("KWQUI_installer_data");
    }
    // QDir sorts by name without regard to case, which puts "Kelvo3D" before "KWQUI_installer" as
    // in `expected`. Hidden entries are listed too, so a left-over temporary file cannot go
    // unnoticed.
    QStringList opt = QDir(kwqtest::path("/opt")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    opt.removeAll(QStringLiteral("3d_print"));
    QCOMPARE(opt, expected);
    QVERIFY(!QFile::exists(appDir() + QStringLiteral("/KWQUI-revision")));
    // With -1 the listing above has already shown that neither output exists, so there is nothing
    // to compare.
    if (chosen >= 0) {
        QCOMPARE(kwqtest::readHostFile(installerFile()), installerBytes(chosen));
        QCOMPARE(fileMode(installerFile()), 0755);
        if (packs.at(chosen).withData) {
            QCOMPARE(kwqtest::readHostFile(dataFile()), dataBytes(chosen));
            QCOMPARE(fileMode(dataFile()), 0644);
        }
    }
}

void TestLoader::startedFromElsewhereAsksTheInstalledSystem_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("through a link in another folder") << "link";
    QTest::newRow("by its name through PATH") << "path";
    QTest::newRow("a copy in another folder") << "copy";
}

// Whatever path started it, the loader asks the user interface of the
// installed system: a package of the installed version is no update.
void TestLoader::startedFromElsewhereAsksTheInstalledSystem()
{
    QFETCH(QString, how);
    clearMediaAndOutputs();
    // The installed version equals that of the package. A loader looking beside the path it was
    // started by would find no user interface there, and could take the package for an update over
    // 0.0.0.0.
    installUiStandIn(appDir(), "0.9.2.1026");
    QTemporaryDir work;
    const QString installer = work.filePath(QStringLiteral("installer"));
    QVERIFY(kwqtest::writeHostFile(installer, installerBytes(0)));
    QDir().mkpath(kwqtest::path("/media/mmcblk2p1"));
    QVERIFY(runPackTool("package", kwqtest::path("/media/mmcblk2p1/same.kelvopack"),
                        {"--version=0.9.2.1026", "--installer", installer}));
    const QString elsewhere = work.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString started = elsewhere + QStringLiteral("/KWQLoader");
    if (how == QLatin1String("copy"))
        QVERIFY(QFile::copy(installedLoader(), started));
    else
        QVERIFY(QFile::link(installedLoader(), started));

    QProcess loader;
    QProcessEnvironment env = programEnvironment(kwqtest::root());
    // The new folder goes in front, so the shell finds this KWQLoader before any other on the
    // PATH.
    env.insert(QStringLiteral("PATH"), elsewhere + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    loader.setProcessEnvironment(env);
    loader.setWorkingDirectory(work.path());
    loader.setProcessChannelMode(QProcess::MergedChannels);
    // Through PATH the program sees only its name, as a shell starts it.
    if (how == QLatin1String("path"))
        loader.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec KWQLoader")});
    else
        loader.start(started, QStringList());
    QVERIFY(loader.waitForFinished(30000));
    const QByteArray output = loader.readAll();
    // In the "path" row the shell uses exec, so the loader takes over its process and this is the
    // loader's own exit code.
    QCOMPARE(loader.exitCode(), 0);
    QCOMPARE(uiStandInCalls(appDir()), QStringList{"-platform offscreen -version"});
    QVERIFY2(output.contains("check: version mismatch"), output.constData());
    QVERIFY(!QFile::exists(installerFile()));
    QVERIFY(!QFile::exists(dataFile()));
}

void TestLoader::versionOptionTouchesNothing()
{
    clearMediaAndOutputs();
    installUiStandIn(appDir(), "0.9.2.1026");
    QVERIFY(kwqtest::writeHostFile(installerFile(), "old installer"));
    // A normal run has to leave no revision file, as load() checks; here the planted one must
    // survive.
    QVERIFY(kwqtest::writeHostFile(appDir() + QStringLiteral("/KWQUI-revision"), "0.9.2.1026"));
    const ProgramRun run = runProgram(installedLoader(), {"-version"}, kwqtest::root());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The whole output is compared, so a single log line beside the version would fail the test.
    QCOMPARE(run.output, QByteArray("0.1.4.2820\n"));
    QCOMPARE(kwqtest::readHostFile(installerFile()), QByteArray("old installer"));
    QVERIFY(QFile::exists(appDir() + QStringLiteral("/KWQUI-revision")));
    QVERIFY(uiStandInCalls(appDir()).isEmpty());
}

KWQ_TEST_MAIN(TestLoader)
#include "tst_loader.moc"

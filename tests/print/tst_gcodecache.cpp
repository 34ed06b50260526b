// The G-code cache of files on removable media, its description, the data
// file beside the print, the copy made in the scan's pass (the same index
// as a file read in place; a full storage), and the file loader task with
// resume loads.

#include "print/cachefileinfo.h"
#include "print/gcodefile.h"
#include "global.h"
#include "print/printfileloadtask.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/resource.h>

// Reads the private index of a loaded file.
struct GCodeFileInspector
{
    // Everything the scan builds; equal for equal scans.
    struct Scan
    {
        std::vector<int32_t> offsets, overlong;
        std::vector<uint8_t> lengths;
        std::vector<double> runs; // height runs, then layer runs, three values each
        // Statistics and getter results in one fixed order, with counts turned into doubles, so
        // that a single vector compare covers them.
        std::vector<double> figures;
        std::vector<std::string> recover;
        // Exact, doubles included: both scans work on the same text, so no tolerance is allowed. A
        // member added to Scan has to be added here as well, or a difference in it goes unseen.
        bool operator==(const Scan &o) const
        {
            return offsets == o.offsets && lengths == o.lengths && overlong == o.overlong && runs == o.runs
                   && figures == o.figures && recover == o.recover;
        }
    };
    // GCodeFile opens its private members to this struct by name, so renaming the struct or moving
    // it into the anonymous namespace below would cut off the access.
    static Scan scan(const GCodeFile &f)
    {
        Scan out;
        out.offsets = f._commandFileVec;
        out.lengths = f._commandLengths;
        out.overlong = f._overlongCommands;
        // Each run becomes three numbers in one flat vector, with the layer runs after the height
        // runs. The casts are needed because a braced list of doubles takes no implicit conversion
        // from an integer variable.
        for (const auto &r : f._commandHeights)
            out.runs.insert(out.runs.end(), {double(r.startLineNo), double(r.endLineNo), double(r.heightValue)});
        for (const auto &r : f._commandLayers)
            out.runs.insert(out.runs.end(), {double(r.startLineNo), double(r.endLineNo), double(r.layerNo)});
        const GCodeStat &st = f.fileStat;
        out.figures = {st.printTime, st.filamentUsed1InMM, st.filamentDiameter1, st.filamentDensity1,
                       st.filamentUsed1InG, f.GetPrintTime(), f.GetTotalHeight(), double(f.GetTotalLayers()),
                       double(f.GetStartCodeCount()), double(f.maxCommandLength), double(f.GetCommandCount())};
        f.GetRecoverCodeCommand(out.recover);
        return out;
    }
};

namespace {

// A print with a start code, a recover block and moves before and after
// the resume line used below.
const QByteArray kResumeFixture =
    ";Recover start:2\n;G1 Z{current_pos_abs}\n;M106 S{current_fan_speed}\n;Recover end\n"
    "G28\nM104 S200\nM1001\n"
    ";LAYER:0\nG1 X10 Y20 Z0.3 F1800 E5\nM106 S128\nT1\n"
    ";LAYER:1\nG1 X11 Y21 Z0.6 E6\nG1 X50 Y50 Z9 E9\n";
// Indexes 0 to 7 are G28, M104, M1001, G1 X10, M106, T1, G1 X11 and G1 X50. Comment lines, and
// with them the recover block, are not counted.
constexpr int kResumeFixtureCommands = 8;

// Gives the path in the normal cache folder only; the fallback files directly in the application
// directory are spelled out where they are tested.
QString cachePath(const char *suffix)
{
    return applicationPath + QStringLiteral("/gcode-cache/current-print") + QLatin1String(suffix);
}

// Takes a path as the device sees it and returns the matching path under the test root, which is
// the form LoadFile gets. It ends the program on failure because a QVERIFY in a helper would
// return only from the helper, and the test would go on without its file.
QString put(const QString &dev, const QByteArray &content)
{
    if (!kwqtest::writeFile(dev, content))
        qFatal("cannot write %s", qPrintable(dev));
    return kwqtest::path(dev);
}

// Clears both places a cache can lie in, the folder and the application directory. Results are
// ignored because usually only some of these files exist.
void removeCache()
{
    QFile::remove(applicationPath + QStringLiteral("/gcode-cache")); // when a file is in the way
    QDir(applicationPath + QStringLiteral("/gcode-cache")).removeRecursively();
    for (const char *s : {".gcode", ".data", ".cfg"})
        QFile::remove(applicationPath + QStringLiteral("/current-print") + QLatin1String(s));
}

// A failed read comes back as a marker text, so that a compare with an expected command fails and
// prints the marker instead of an empty string.
std::string command(GCodeFile &f, int index)
{
    std::string cmd;
    if (!f.GetRawCommand(cmd, index))
        return "<none>";
    return cmd;
}

// Writes each UTF-16 unit as four upper-case hex digits, so '/' becomes 002F and 'm' becomes 006D.
// The zero fill keeps the width fixed.
QString hexOf(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

// Runs a loader task on a thread of its own, as the main window does, and
// returns the signals it emitted in order.
struct LoadRun
{
    QStringList signalOrder;
    QList<QVariant> result;
};

// The caller keeps ownership of the task and may delete it after the return, because its thread
// has ended by then. The recording lambdas run on the loader thread and write to a local of this
// function; that works without a lock because this thread stays blocked in wait() until the other
// one is done.
LoadRun runLoader(PrintFileLoadTask *task)
{
    LoadRun run;
    QThread thread;
    task->moveToThread(&thread);
    // All connections are made before the thread starts, so no signal can be missed. The task has
    // been moved to the new thread, so processLoop runs there and not on the caller's thread.
    QObject::connect(&thread, &QThread::started, task, &PrintFileLoadTask::processLoop);
    // quit is thread-safe; this thread is blocked in wait() and runs no
    // event loop, so the call must not be queued to it.
    QObject::connect(task, &PrintFileLoadTask::taskFinished, &thread, &QThread::quit, Qt::DirectConnection);
    QObject::connect(task, &PrintFileLoadTask::loadResult, task,
                     [&run](bool ok, bool isRecover, int temperature) {
                         run.signalOrder << QStringLiteral("loadResult");
                         run.result = {ok, isRecover, temperature};
                     }, Qt::DirectConnection);
    // Connected after quit, yet still recorded: quit only tells the event loop to exit, and the
    // remaining direct slots of the same emit run before control gets back to that loop.
    QObject::connect(task, &PrintFileLoadTask::taskFinished, task,
                     [&run] { run.signalOrder << QStringLiteral("taskFinished"); }, Qt::DirectConnection);
    thread.start();
    // Returning after a timeout would destroy a QThread that is still running and leave the
    // lambdas with a dangling reference, so the program ends here instead.
    if (!thread.wait(30000))
        qFatal("loader thread did not finish");
    return run;
}

} // namespace

// Each test puts files on a pretend stick under /media/sda1 or in local storage under /home/root,
// loads them through GCodeFile or the loader task, and then looks at the cache files on disk as
// well as at the loaded index. The loader tests at the end go through runLoader and check the
// signals too.
class TestGCodeCache : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void usbFileIsCopiedOnce();
    void changedSourceIsCopiedAgain();
    void resumeFromCacheWhileSourceIsPresentAndAfterItIsPulled();
    void incompleteCacheIsNeverPrinted_data();
    void incompleteCacheIsNeverPrinted();
    void localFileRemovesCache();
    void staleDataFileIsRemoved();
    void fallbackFolder();
    void description();
    void copyInTheScansPassIndexesAsInPlace();
    void fullStorageDuringTheCopy();

    void loaderWithoutName();
    void loaderResumeMismatch();
    void loaderResumeLineBelowBuffer();
};

// Runs before each test function and each data row, so none of them finds a cache or a stick file
// from an earlier one. Files under /home/root and /tmp stay, which is why tests write those they
// need themselves.
void TestGCodeCache::init()
{
    removeCache();
    QDir(kwqtest::path(QStringLiteral("/media/sda1"))).removeRecursively();
}

void TestGCodeCache::usbFileIsCopiedOnce()
{
    const QString src = put(QStringLiteral("/media/sda1/model.gcode"), "G28\nG1 X1\n");
    put(QStringLiteral("/media/sda1/model.data"), "DATA");
    GCodeFile f;
    QVERIFY(f.LoadFile(src, false, 0));
    // The name stays that of the file on the stick, even though a cached copy now exists.
    QCOMPARE(f.GetFileName(), src);
    QCOMPARE(kwqtest::readHostFile(cachePath(".gcode")), QByteArray("G28\nG1 X1\n"));
    QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("DATA"));
    QVERIFY(!QFile::exists(cachePath(".gcode.part")));
    const QJsonObject cfg = QJsonDocument::fromJson(kwqtest::readHostFile(cachePath(".cfg"))).object();
    QCOMPARE(cfg.value("version").toInt(), 1);
    QCOMPARE(cfg.value("namekey").toString(), hexOf(src));
    // The content has 4 + 6 = 10 bytes, which is A in hex, filled with zeros to 16 digits.
    QCOMPARE(cfg.value("sizekey").toString(), QStringLiteral("000000000000000A"));
    QCOMPARE(cfg.value("timekey").toString().size(), 56);
    QCOMPARE(cfg.value("withdata").toBool(), true);

    // The second load reads the cache as it stands: a byte changed in the
    // copy (same size) shows that nothing was copied again.
    QFile copy(cachePath(".gcode"));
    // ReadWrite does not truncate, so only the byte at offset 2 changes: G28 becomes G29 and the
    // size still agrees with the size key.
    QVERIFY(copy.open(QIODevice::ReadWrite));
    copy.seek(2);
    copy.write("9");
    copy.close();
    f.Clear();
    // More than a filter: QtTest fails the test if an ignored message never arrives, so this also
    // checks that the load took the path that reuses the cache. The same holds for the other
    // ignored messages below.
    QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] cache exist, use directly");
    QVERIFY(f.LoadFile(src, false, 0));
    QCOMPARE(command(f, 0), std::string("G29"));
}

// The new content has 16 bytes instead of 10, so the size keys differ even if both files were
// written within the same tick of the file time.
void TestGCodeCache::changedSourceIsCopiedAgain()
{
    const QString src = put(QStringLiteral("/media/sda1/model.gcode"), "G28\nG1 X1\n");
    GCodeFile f;
    QVERIFY(f.LoadFile(src, false, 0));
    // Another file of the same name on another stick at the same path.
    put(QStringLiteral("/media/sda1/model.gcode"), "G28\nG1 X2\nG1 X3\n");
    f.Clear();
    QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] cache file not same");
    QVERIFY(f.LoadFile(src, false, 0));
    QCOMPARE(f.GetCommandCount(), 3);
    QCOMPARE(kwqtest::readHostFile(cachePath(".gcode")), QByteArray("G28\nG1 X2\nG1 X3\n"));
}

void TestGCodeCache::resumeFromCacheWhileSourceIsPresentAndAfterItIsPulled()
{
    const QString src = put(QStringLiteral("/media/sda1/resume.gcode"), kResumeFixture);
    put(QStringLiteral("/media/sda1/resume.data"), "PICTURES");
    GCodeFile shared;
    QVERIFY(shared.LoadFile(src, false, 0)); // the print that lost power
    QCOMPARE(shared.GetCommandCount(), kResumeFixtureCommands);

    PowerLossFile record;
    record.fileName = src;
    // The resume line is 9 - 3 = 6, the index of "G1 X11 Y21 Z0.6 E6". Commands 0 to 5 count as
    // done and set the state checked below.
    record.printLineNo = 9;      // nine lines sent ...
    record.boardBufferSize = 3;  // ... three still in the board's buffer
    // Has to equal the file's command count; loaderResumeMismatch shows a load refused when it is
    // one off.
    record.printTotalLine = kResumeFixtureCommands;

    // The order matters: the first pass resumes with the stick in place, and the second removes
    // the source files and has only the cache left to load from.
    for (const bool pulled : {false, true}) {
        if (pulled) {
            QVERIFY(QFile::remove(src));
            QVERIFY(QFile::remove(kwqtest::path(QStringLiteral("/media/sda1/resume.data"))));
        } else {
            QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] cache exist, use directly");
        }
        auto *task = new PrintFileLoadTask;
        task->SetFilePtr(&shared);
        task->SetFileName(src);
        task->SetRecoverTask(record, 215);
        const LoadRun run = runLoader(task);
        delete task;
        QCOMPARE(run.signalOrder, QStringList({"loadResult", "taskFinished"}));
        QCOMPARE(run.result, QList<QVariant>({true, true, 215}));

        // Resume line 6: the state after "T1", before the second layer.
        double x, y, z;
        shared.GetRecoverPosition(x, y, z);
        QCOMPARE(QList<double>({x, y, z}), QList<double>({10, 20, 0.3}));
        QCOMPARE(shared.currentExtruder, 1);
        // From M106 S128 at index 4, which lies before the resume line. Extrusion 5 and speed 1800
        // come from the move at index 3, since the later moves with E6 and E9 must not count.
        QCOMPARE(shared.fanSpeed, 128);
        QCOMPARE(shared.currentExtrusion, 5.0);
        QCOMPARE(shared.currentExtrudeSpeed, 1800.0);
        std::vector<std::string> block;
        // The block comes back without its leading semicolons and without the start and end marker
        // lines.
        shared.GetRecoverCodeCommand(block);
        QCOMPARE(block, (std::vector<std::string>{"G1 Z{current_pos_abs}", "M106 S{current_fan_speed}"}));
        std::vector<std::string> start;
        shared.GetStartCodeCommand(start);
        QCOMPARE(start, (std::vector<std::string>{"G28", "M104 S200", "M1001"}));
        QCOMPARE(command(shared, 6), std::string("G1 X11 Y21 Z0.6 E6"));
        // Layers count from one here: command 6 follows ";LAYER:1" and is in layer 2.
        QCOMPARE(shared.GetLayer(6), 2);
        // The print's data file stays with the cache.
        QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("PICTURES"));
    }
}

void TestGCodeCache::incompleteCacheIsNeverPrinted_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("sourcePresent");
    QTest::newRow("copy shorter than its size key, source present") << "truncate" << true;
    QTest::newRow("copy shorter than its size key, source pulled") << "truncate" << false;
    QTest::newRow("cut before the description was written, source pulled") << "nocfg" << false;
}

// A damaged cache must be noticed before it is used. With the source at hand the load copies it
// afresh; without it the load fails and clears the cache, so that a later load cannot pick up the
// remains.
void TestGCodeCache::incompleteCacheIsNeverPrinted()
{
    QFETCH(QString, damage);
    QFETCH(bool, sourcePresent);
    const QByteArray content = "G28\nG1 X1\nG1 X2\nG1 X3\n";
    const QString src = put(QStringLiteral("/media/sda1/cut.gcode"), content);
    GCodeFile f;
    QVERIFY(f.LoadFile(src, false, 0));
    f.Clear();

    if (damage == QLatin1String("truncate")) {
        // The cut falls on a line end, so the short copy is still well-formed G-code with two
        // commands. Only its size, 10 bytes against the 22 that were described, gives it away.
        QVERIFY(QFile::resize(cachePath(".gcode"), 10)); // "G28\nG1 X1\n"
    } else {
        // Here the copy itself is complete, but without a description nothing says which file it
        // belongs to or how long it should be.
        QVERIFY(QFile::remove(cachePath(".cfg")));
    }
    if (!sourcePresent)
        QVERIFY(QFile::remove(src));

    const bool loaded = f.LoadFile(src, false, 0);
    QCOMPARE(loaded, sourcePresent);
    if (loaded) {
        QCOMPARE(f.GetCommandCount(), 4);
        QCOMPARE(kwqtest::readHostFile(cachePath(".gcode")), content);
    } else {
        QVERIFY(!f.IsValid());
        QVERIFY(!QFile::exists(cachePath(".gcode")));
        QVERIFY(!QFile::exists(cachePath(".cfg")));
    }
}

// Going from a stick file to a local one drops the copy and its description, while the data file
// is replaced, not removed: it belongs to the current print, whether that print is cached or read
// in place.
void TestGCodeCache::localFileRemovesCache()
{
    const QString usb = put(QStringLiteral("/media/sda1/model.gcode"), "G28\n");
    put(QStringLiteral("/media/sda1/model.data"), "USB DATA");
    GCodeFile f;
    QVERIFY(f.LoadFile(usb, false, 0));
    QVERIFY(QFile::exists(cachePath(".cfg")));

    const QString local = put(QStringLiteral("/home/root/local.gcode"), "G28\nG1 X1\n");
    put(QStringLiteral("/home/root/local.data"), "LOCAL DATA");
    f.Clear();
    QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] use local file");
    QVERIFY(f.LoadFile(local, false, 0));
    QVERIFY(!QFile::exists(cachePath(".gcode")));
    QVERIFY(!QFile::exists(cachePath(".cfg")));
    QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("LOCAL DATA"));
    QCOMPARE(command(f, 1), std::string("G1 X1")); // read in place
}

// One object goes through four prints in turn: stick with data, stick without, local with data,
// local without. Each print without data follows one that left a data file behind, so the file has
// to be removed on both paths.
void TestGCodeCache::staleDataFileIsRemoved()
{
    // A print without a data file must not show an earlier print's data.
    GCodeFile f;
    const QString withData = put(QStringLiteral("/media/sda1/a.gcode"), "G28\n");
    put(QStringLiteral("/media/sda1/a.data"), "A DATA");
    QVERIFY(f.LoadFile(withData, false, 0));
    QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("A DATA"));

    const QString usbWithout = put(QStringLiteral("/media/sda1/b.gcode"), "G28\nG1 X1\n");
    f.Clear();
    QVERIFY(f.LoadFile(usbWithout, false, 0));
    QVERIFY(!QFile::exists(cachePath(".data")));
    const QJsonObject cfg = QJsonDocument::fromJson(kwqtest::readHostFile(cachePath(".cfg"))).object();
    // The default of true makes a missing key fail the check; only a stored false passes.
    QCOMPARE(cfg.value("withdata").toBool(true), false);

    const QString local = put(QStringLiteral("/home/root/c.gcode"), "G28\n");
    put(QStringLiteral("/home/root/c.data"), "C DATA");
    f.Clear();
    QVERIFY(f.LoadFile(local, false, 0));
    QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("C DATA"));
    const QString localWithout = put(QStringLiteral("/home/root/d.gcode"), "G28\n");
    f.Clear();
    QVERIFY(f.LoadFile(localWithout, false, 0));
    QVERIFY(!QFile::exists(cachePath(".data")));
}

void TestGCodeCache::fallbackFolder()
{
    // A file in the way of the cache folder: the cache lies in the
    // application directory itself.
    QVERIFY(kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/gcode-cache"), "not a folder"));
    const QString src = put(QStringLiteral("/media/sda1/model.gcode"), "G28\n");
    GCodeFile f;
    QVERIFY(f.LoadFile(src, false, 0));
    QCOMPARE(kwqtest::readHostFile(applicationPath + QStringLiteral("/current-print.gcode")), QByteArray("G28\n"));
    QVERIFY(QFile::exists(applicationPath + QStringLiteral("/current-print.cfg")));
    f.Clear();
    // QFile::remove does not delete folders, so success here also shows that the load left the
    // blocking file as it was.
    QVERIFY(QFile::remove(applicationPath + QStringLiteral("/gcode-cache")));
}

void TestGCodeCache::description()
{
    const QString src = put(QStringLiteral("/media/sda1/desc.gcode"), QByteArray(300, 'x'));
    CacheFileInfo info;
    QVERIFY(info.parseFromName(src));
    QCOMPARE(info.version, 1);
    QCOMPARE(info.fileNameHex, hexOf(src));
    QVERIFY(info.fileNameHex.contains(QStringLiteral("002F006D0065006400690061002F"))); // "/media/"
    // 300 bytes are 12C in hex.
    QCOMPARE(info.fileSizeHex, QStringLiteral("000000000000012C"));
    QCOMPARE(info.fileModifiedTimeHex.size(), 56);
    QCOMPARE(info.hasDataFile, false);

    CacheFileInfo missing;
    // Parsing succeeds even though the file is absent, so the return value does not tell whether
    // the source exists; the zero size key and the empty time key do.
    QVERIFY(missing.parseFromName(kwqtest::path(QStringLiteral("/media/sda1/none.gcode"))));
    QCOMPARE(missing.fileSizeHex, QString(16, QLatin1Char('0')));
    QVERIFY(missing.fileModifiedTimeHex.isEmpty());

    // Round trip; version and data flag are not compared.
    const QString cfg = kwqtest::path(QStringLiteral("/tmp/desc.cfg"));
    QVERIFY(info.save(cfg));
    CacheFileInfo back;
    QVERIFY(back.LoadFromFile(cfg));
    QVERIFY(back.equalTo(info));
    QCOMPARE(back.version, 1);
    back.version = 7;
    back.hasDataFile = true;
    QVERIFY(back.equalTo(info));

    // A description without "timekey" keeps an empty time key.
    QVERIFY(kwqtest::writeFile(QStringLiteral("/tmp/notime.cfg"),
                               "{\"version\":1,\"namekey\":\"" + info.fileNameHex.toLatin1() + "\",\"sizekey\":\""
                                   + info.fileSizeHex.toLatin1() + "\",\"withdata\":\"yes\"}"));
    CacheFileInfo noTime;
    QVERIFY(noTime.LoadFromFile(kwqtest::path(QStringLiteral("/tmp/notime.cfg"))));
    QVERIFY(noTime.fileModifiedTimeHex.isEmpty());
    QCOMPARE(noTime.hasDataFile, false); // not a boolean
    // Name and size agree, so the missing time key alone makes the two unequal.
    QVERIFY(!noTime.equalTo(info));

    // Damaged or missing descriptions do not load.
    QVERIFY(kwqtest::writeFile(QStringLiteral("/tmp/damaged.cfg"), "{\"version\":1,"));
    CacheFileInfo damaged;
    // The JSON breaks off after its first member. The next check uses the same object for a path
    // where there is no file.
    QVERIFY(!damaged.LoadFromFile(kwqtest::path(QStringLiteral("/tmp/damaged.cfg"))));
    QVERIFY(!damaged.LoadFromFile(kwqtest::path(QStringLiteral("/tmp/absent.cfg"))));
}

// A print of a little over 2 MiB: lines across the copy's 1 MiB blocks,
// CR LF ends, blank and comment lines, a command longer than the stored
// length, one longer than any command, layer, height and time comments, a
// start code, a recover block and an unterminated last command.
QByteArray blockSpanningPrint()
{
    QByteArray text = ";Print Time: 7265\r\n;Filament Diameter #1: 1.75\r\n;Filament Density #1: 1240\r\n"
                      ";Recover start:2\n;G1 Z{current_pos_abs}\n;M106 S{current_fan_speed}\n;Recover end\n"
                      "G28 ; home\nM104 S200\nM1001\n";
    // 2,097,152 + 300,000 = 2,397,152 bytes. The loop tests the size only between layers, so the
    // text ends somewhat above this, and the extra room in the reserve saves a reallocation.
    const int target = 2 * 1024 * 1024 + 300000;
    text.reserve(target + 64 * 1024);
    char line[96];
    for (int layer = 0; text.size() < target; ++layer) {
        // The formatting is finished before append reads the buffer, and the returned length
        // leaves out the terminating zero. The longest line built this way, such as "G1 X249.9
        // Y249 E1999" with CR LF, takes 22 characters and so fits the 96 bytes.
        text.append(line, std::snprintf(line, sizeof line, ";LAYER:%d\n;HEIGHT:0.2\n", layer));
        for (int i = 0; i < 2000; ++i) {
            text.append(line, std::snprintf(line, sizeof line, "G1 X%d.%d Y%d E%d%s", i % 250, layer % 10,
                                            (i * 7) % 250, i, i % 3 ? "\n" : "\r\n"));
            // Once per layer: a line of white space only, a comment line, an empty line and a move
            // with a comment behind it. Only the last of these holds a command.
            if (i == 777)
                text += "   \t\n; a comment line\n\nG0 X1 ; travel\n";
            // Once in the whole file: a command of 305 characters, a comment line of 9001 and a
            // command of 5003.
            if (i == 1500 && layer == 2)
                text += "M117 " + QByteArray(300, 'x') + "\n;" + QByteArray(9000, 'c') + "\nG1 " + QByteArray(5000, 'y') + "\n";
        }
    }
    text += ";Material#1 Used: 4321.5\nM104 S0\nM84";
    return text;
}

void TestGCodeCache::copyInTheScansPassIndexesAsInPlace()
{
    const QByteArray text = blockSpanningPrint();
    const QString usb = put(QStringLiteral("/media/sda1/big.gcode"), text);
    const QString local = put(QStringLiteral("/home/root/big.gcode"), text);
    for (const bool resume : {false, true}) {
        // Without this, the second round could start from the first round's cache, and the copying
        // with a resume line would not be tested.
        removeCache();
        GCodeFile inPlace;
        QVERIFY(inPlace.LoadFile(local, resume, 5000));
        GCodeFile copied;
        QVERIFY(copied.LoadFile(usb, resume, 5000));
        QCOMPARE(kwqtest::readHostFile(cachePath(".gcode")), text);
        QVERIFY(!QFile::exists(cachePath(".gcode.part")));
        const QJsonObject cfg = QJsonDocument::fromJson(kwqtest::readHostFile(cachePath(".cfg"))).object();
        QCOMPARE(cfg.value("sizekey").toString(), QStringLiteral("%1").arg(text.size(), 16, 16, QLatin1Char('0')).toUpper());

        QVERIFY(copied.GetCommandCount() > 80000);
        QCOMPARE(copied.GetCommandCount(), inPlace.GetCommandCount());
        // QVERIFY on the equality, since QCOMPARE has no way to print a Scan. A failure therefore
        // tells that the scans differ, but not in which member.
        QVERIFY(GCodeFileInspector::scan(copied) == GCodeFileInspector::scan(inPlace));
        QCOMPARE(copied.recoverPosX, inPlace.recoverPosX);
        QCOMPARE(copied.currentExtrusion, inPlace.currentExtrusion);
        for (const int n : {0, 3, 12345, copied.GetCommandCount() - 1})
            QCOMPARE(command(copied, n), command(inPlace, n));
        // The text ends without a newline, so the last command is closed by the end of the file
        // alone.
        QCOMPARE(command(copied, copied.GetCommandCount() - 1), std::string("M84"));
    }
}

// The storage fills during the copy (a file size limit stands in for it):
// nothing of the copy stays, and the print reads the stick itself.
void TestGCodeCache::fullStorageDuringTheCopy()
{
    const QByteArray text = blockSpanningPrint();
    const QString usb = put(QStringLiteral("/media/sda1/big.gcode"), text);
    put(QStringLiteral("/media/sda1/big.data"), "DATA");
    GCodeFile expected;
    // The reference file is written and loaded before the limit is set, because the limit holds
    // for each file this process writes and would cut this one short too.
    QVERIFY(expected.LoadFile(put(QStringLiteral("/home/root/big.gcode"), text), false, 0));
    removeCache();

    struct rlimit before;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limited = before;
    // 1.5 MiB lies between the copy's first 1 MiB block and the full text of more than 2 MiB, so
    // the copy fails after it has begun. Only the soft limit is lowered; the hard one stays, which
    // allows the old value to be set again.
    limited.rlim_cur = 1536 * 1024;
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error, which the loader can handle as it would a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    GCodeFile f;
    const bool loaded = f.LoadFile(usb, false, 0);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    // Checked only after the limit and the signal handler are restored: a failing check returns at
    // once and would leave both in force for the rest of the program.
    QVERIFY(loaded);
    QCOMPARE(f.GetFileName(), usb);
    QVERIFY(GCodeFileInspector::scan(f) == GCodeFileInspector::scan(expected));
    QCOMPARE(command(f, 12345), command(expected, 12345));
    for (const char *suffix : {".gcode", ".gcode.part", ".cfg"})
        QVERIFY2(!QFile::exists(cachePath(suffix)), suffix);
    // The data file is far below the limit, so it is still copied although the print itself is not
    // cached.
    QCOMPARE(kwqtest::readHostFile(cachePath(".data")), QByteArray("DATA"));
}

// No name is set, so the loader reports failure without touching the shared file. Both signals
// still arrive in order, with the recover flag and the temperature of 190 passed through.
void TestGCodeCache::loaderWithoutName()
{
    GCodeFile shared;
    QVERIFY(shared.LoadFile(put(QStringLiteral("/home/root/keep.gcode"), "G28\n"), false, 0));
    PowerLossFile record;
    auto *task = new PrintFileLoadTask;
    task->SetFilePtr(&shared);
    task->SetRecoverTask(record, 190);
    const LoadRun run = runLoader(task);
    delete task;
    QCOMPARE(run.signalOrder, QStringList({"loadResult", "taskFinished"}));
    QCOMPARE(run.result, QList<QVariant>({false, true, 190}));
    QVERIFY(shared.IsValid()); // untouched
}

// The record claims 9 commands and the file has 8, so the load is refused. Unlike the load without
// a name, this one reads the file first and has to leave the shared object empty afterwards.
void TestGCodeCache::loaderResumeMismatch()
{
    const QString path = put(QStringLiteral("/home/root/resume.gcode"), kResumeFixture);
    PowerLossFile record;
    record.printLineNo = 4;
    record.printTotalLine = kResumeFixtureCommands + 1;
    GCodeFile shared;
    auto *task = new PrintFileLoadTask;
    task->SetFilePtr(&shared);
    task->SetFileName(path);
    task->SetRecoverTask(record, 200);
    QTest::ignoreMessage(QtDebugMsg, "[PrintFileLoadTask] load task, recover file is mismatch");
    const LoadRun run = runLoader(task);
    delete task;
    QCOMPARE(run.signalOrder, QStringList({"loadResult", "taskFinished"}));
    QCOMPARE(run.result, QList<QVariant>({false, true, 200}));
    QCOMPARE(shared.GetCommandCount(), 0);
    QVERIFY(!shared.IsValid());
}

void TestGCodeCache::loaderResumeLineBelowBuffer()
{
    const QString path = put(QStringLiteral("/home/root/resume.gcode"), kResumeFixture);
    PowerLossFile record;
    record.printLineNo = 2;
    record.boardBufferSize = 5; // resumes from line 0
    record.printTotalLine = kResumeFixtureCommands;
    GCodeFile shared;
    auto *task = new PrintFileLoadTask;
    task->SetFilePtr(&shared);
    task->SetFileName(path);
    task->SetRecoverTask(record, 0);
    const LoadRun run = runLoader(task);
    delete task;
    QCOMPARE(run.result, QList<QVariant>({true, true, 0}));
    double x, y, z;
    shared.GetRecoverPosition(x, y, z);
    QCOMPARE(x + y + z, 0.0);
    QCOMPARE(shared.currentExtruder, 0);

    // A plain load through the same task type.
    auto *plain = new PrintFileLoadTask;
    // The shared file goes in still loaded from the resume, with no Clear in between. As
    // SetRecoverTask is not called, the result carries false and a temperature of 0.
    plain->SetFilePtr(&shared);
    plain->SetFileName(path);
    const LoadRun second = runLoader(plain);
    delete plain;
    QCOMPARE(second.result, QList<QVariant>({true, false, 0}));
    QCOMPARE(shared.GetCommandCount(), kResumeFixtureCommands);
}

KWQ_TEST_MAIN(TestGCodeCache)
#include "tst_gcodecache.moc"

// The screenshot tool draws the registered scenes per build and language,
// and refuses bad options with a reason.

#include "testroot.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The longest one run of the tool may take: every frame scene in both
// builds and six languages builds some 240 screens, which the sanitizer
// build takes minutes over.
constexpr int RUN_LIMIT_MS = 280000;

struct Run
{
    int code = -1;
    QString out, err;
};

Run screenshot(const QStringList &args)
{
    QProcess p;
    p.start(kwqtest::builtProgram(QStringLiteral("kwqscreenshot")), args);
    Run r;
    if (p.waitForFinished(RUN_LIMIT_MS) && p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestScreenshot : public QObject
{
    Q_OBJECT

    // The frame scenes each build lists, read once.
    QHash<QString, QStringList> frameScenes;

private slots:
    void drawsScenesPerBuildAndLanguage()
    {
        QTemporaryDir dir;
        const Run r = screenshot({"--out", dir.path(), "--build", "all", "--lang", "en,ru", "art/keyboard"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QLatin1String("4 images")), qPrintable(r.out));
        for (const char *build : {"portrait", "default"})
            for (const char *lang : {"en", "ru"}) {
                const QImage image(QStringLiteral("%1/%2/%3/art/keyboard.png").arg(dir.path(), build, lang));
                QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1 %2").arg(build, lang)));
                QCOMPARE(image.width(), QLatin1String(build) == QLatin1String("portrait") ? 1024 : 600);
            }
    }

    // Every frame scene, both builds, six languages, as the panel shows it;
    // without --panel a screen scene is its upright canvas. One row per
    // build and language, so each run of the tool stays short also under
    // the sanitizers on a loaded machine.
    void writesEveryFrameScene_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("lang");
        for (const char *build : {"portrait", "default"})
            for (const char *lang : {"en", "cn", "fr", "ru", "jp", "es"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(build, lang))) << build << lang;
    }

    void writesEveryFrameScene()
    {
        QFETCH(QString, build);
        QFETCH(QString, lang);
        if (frameScenes.isEmpty()) {
            const Run listed = screenshot({"--list", "--build", "all", "frame/*", "frame/*/*"});
            QCOMPARE(listed.code, 0);
            for (const QString &line : listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                frameScenes[line.section(QLatin1Char(' '), 0, 0)] << line.section(QLatin1Char(' '), 1);
        }
        const QStringList scenes = frameScenes.value(build);
        for (const char *expected : {"frame/splash/progress", "frame/splash/safe-mode", "frame/tab/home", "frame/tab/tune",
                                     "frame/tab/utilities", "frame/tab/print", "frame/safe-mode", "frame/cursor"})
            QVERIFY2(scenes.contains(QLatin1String(expected)), expected);

        QTemporaryDir dir;
        const Run r = screenshot({"--out", dir.path(), "--build", build, "--lang", lang, "--panel", "frame/*", "frame/*/*"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("%1 images").arg(scenes.size())), qPrintable(r.out));
        for (const QString &scene : scenes) {
            const QString file = QStringLiteral("%1/%2/%3/%4.png").arg(dir.path(), build, lang, scene);
            const QImage image(file);
            QVERIFY2(image.size() == QSize(1024, 600), qPrintable(file));
            QSet<QRgb> colours;
            for (int y = 0; y < 600; y += 7)
                for (int x = 0; x < 1024; x += 7)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 3, qPrintable(file + QStringLiteral(" is nearly blank")));
        }
    }

    // A scene's picture is the same byte for byte whatever ran before it in
    // the same run: the export steps alone, and after the other system
    // pages (which lay out storage, records and a print history).
    void scenesDoNotDependOnOrder()
    {
        QTemporaryDir alone, after;
        const QStringList scenes = {"system/export/choice", "system/export/sd-card", "system/export/usb-sticks"};
        const Run a = screenshot(QStringList{"--out", alone.path(), "--build", "default"} + scenes);
        QVERIFY2(a.code == 0, qPrintable(a.err));
        const Run b = screenshot({"--out", after.path(), "--build", "default", "system/*/*", "print/*", "print/*/*"});
        QVERIFY2(b.code == 0, qPrintable(b.err));
        for (const QString &scene : scenes) {
            const QString name = QStringLiteral("/default/en/%1.png").arg(scene);
            QFile first(alone.path() + name), second(after.path() + name);
            QVERIFY2(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly), qPrintable(scene));
            QVERIFY2(first.readAll() == second.readAll(), qPrintable(scene + QStringLiteral(" differs")));
        }
    }

    void uprightWithoutPanel()
    {
        QTemporaryDir upright;
        const Run u = screenshot({"--out", upright.path(), "--build", "default", "frame/tab/home"});
        QCOMPARE(u.code, 0);
        QCOMPARE(QImage(upright.path() + QStringLiteral("/default/en/frame/tab/home.png")).size(), QSize(600, 1024));
    }

    void listsScenes()
    {
        const Run r = screenshot({"--list", "--build", "default", "art/*"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QLatin1String("default art/keyboard\n")), qPrintable(r.out));
        QVERIFY(!r.out.contains(QLatin1String("portrait")));
    }

    void refusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("build") << QStringList{"--build", "landscape"} << "unknown build \"landscape\"";
        QTest::newRow("language") << QStringList{"--lang", "de"} << "unknown language \"de\"";
        QTest::newRow("option") << QStringList{"--scale", "2"} << "unknown option \"--scale\"";
    }

    void refusesBadOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const Run r = screenshot(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    }
};

KWQ_TEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"

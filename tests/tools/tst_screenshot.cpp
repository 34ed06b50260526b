// The screenshot tool draws the registered scenes per build and language,
// and refuses bad options with a reason.

#include "testroot.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestScreenshot : public QObject
{
    Q_OBJECT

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

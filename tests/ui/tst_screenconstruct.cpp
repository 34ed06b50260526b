// Construction of the screen object in both builds.

#include "screenfixture.h"

#include <QTest>

using namespace kwqscreen;

// Builds the screen once per build through ScreenFixture and checks two sizes: the canvas must
// match the one defined for that build, while the grabbed panel image is 1024 by 600 in both.
class TestScreenConstruct : public QObject
{
    Q_OBJECT
private slots:
    void builds_data();
    void builds();
};

void TestScreenConstruct::builds_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void TestScreenConstruct::builds()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    QCOMPARE(fx.canvasSize(), canvasSize(build));
    const QImage panel = fx.grab();
    QCOMPARE(panel.size(), QSize(1024, 600));
}

KWQ_SCREEN_TEST_MAIN(TestScreenConstruct)
#include "tst_screenconstruct.moc"

// A program that compiles in a build's resource set (kwq_screen_resources)
// finds that build's images and the catalogues without registering a file.

#include "testroot.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTranslator>

class TestCompiledResources : public QObject
{
    Q_OBJECT

private slots:
    void portraitSetIsCompiledIn()
    {
        QCOMPARE(QPixmap(QStringLiteral(":/keyboard/full-del-inactive")).size(), QSize(135, 50));
        QCOMPARE(QPixmap(QStringLiteral(":/cn/setting/wifi-icon-4")).size(), QSize(26, 26));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translation/text_ru")));
    }
};

KWQ_TEST_GUI_MAIN(TestCompiledResources)
#include "tst_compiledresources.moc"

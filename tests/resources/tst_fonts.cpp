// The screen fonts: every font the screen builds resolves to the installed
// family, and Chinese and Japanese texts draw real glyphs of it.

#include "screenkit.h"

#include "ui/uifonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace kwqscreen;

namespace {

// Families of the fonts that draw a text's glyphs, in order, once each.
QStringList drawingFamilies(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!families.contains(family, Qt::CaseInsensitive))
            families << family;
    }
    return families;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void screenFontsResolveToTheInstalledFamily_data();
    void screenFontsResolveToTheInstalledFamily();
    void substitutionIsInstalledOnce();
    void cjkTextsDrawGlyphs_data();
    void cjkTextsDrawGlyphs();
};

void TestFonts::screenFontsResolveToTheInstalledFamily_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("underline");
    // The screen object's fourteen fonts.
    QTest::newRow("tab1_numberFont") << 19 << int(QFont::Normal) << false;
    QTest::newRow("tab1_textFont") << 14 << int(QFont::Normal) << false;
    QTest::newRow("tab1_showNumFont") << 27 << int(QFont::Normal) << false;
    QTest::newRow("tab1_showNumLiteFont") << 21 << int(QFont::Normal) << false;
    QTest::newRow("tab1_showNumSmallFont") << 13 << int(QFont::Normal) << false;
    QTest::newRow("tab3_unitFont") << 17 << int(QFont::Normal) << false;
    QTest::newRow("tab4_filenameFont") << 12 << int(QFont::Normal) << false;
    QTest::newRow("numberKeyboardFont") << 20 << int(QFont::Normal) << false;
    QTest::newRow("aboutTextFont") << 23 << int(QFont::Normal) << false;
    QTest::newRow("text10Font") << 10 << int(QFont::Normal) << false;
    QTest::newRow("text11BoldFont") << 11 << int(QFont::Bold) << false;
    QTest::newRow("text15Font") << 15 << int(QFont::Normal) << false;
    QTest::newRow("text16Font") << 16 << int(QFont::Normal) << false;
    QTest::newRow("text17Font_underline") << 17 << int(QFont::Normal) << true;
}

void TestFonts::screenFontsResolveToTheInstalledFamily()
{
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(bool, underline);
    QFont font = screenFont(pointSize);
    font.setWeight(weight);
    font.setUnderline(underline);
    QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(UI_FONT_INSTALLED_FAMILY));
    // Latin and Cyrillic letters, which the fallback font lacks, come from
    // the pinned Latin family rather than whatever fontconfig offers (the
    // space is the fallback font's own).
    QCOMPARE(drawingFamilies(font, QStringLiteral("PrintRéglages,Печать")),
             QStringList{QString::fromLatin1(UI_FONT_LATIN_FAMILY)});
}

void TestFonts::substitutionIsInstalledOnce()
{
    uiInstallFontSubstitutions();
    uiInstallFontSubstitutions();
    // Qt keeps substitutes in lower case.
    QCOMPARE(QFont::substitutes(QString::fromLatin1(UI_FONT_FAMILY)),
             (QStringList{QString::fromLatin1(UI_FONT_INSTALLED_FAMILY).toLower(),
                          QString::fromLatin1(UI_FONT_LATIN_FAMILY).toLower()}));
}

void TestFonts::cjkTextsDrawGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << QStringLiteral("打印完成，请取出模型");
    QTest::newRow("Japanese") << QStringLiteral("印刷が完了しました。モデルを取り出してください");
}

void TestFonts::cjkTextsDrawGlyphs()
{
    QFETCH(QString, text);
    const QFont font = screenFont(20);
    // Every character is in the installed font itself (no missing-glyph box).
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName().toLower(), QString::fromLatin1(UI_FONT_INSTALLED_FAMILY).toLower());
    for (const QChar ch : text)
        QVERIFY2(raw.supportsCharacter(ch), qPrintable(QString(ch)));
    QCOMPARE(drawingFamilies(font, text).join(QLatin1Char(',')).toLower(),
             QString::fromLatin1(UI_FONT_INSTALLED_FAMILY).toLower());
    // And drawn, they leave ink of each character's width.
    const QImage image = render(
        [&](QPainter &p) {
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRect(0, 0, 1000, 60), Qt::AlignLeft | Qt::AlignVCenter, text);
        },
        QSize(1000, 60));
    QVERIFY(countPixelsNot(image, Qt::black) > text.size() * 20);
}

KWQ_SCREEN_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"

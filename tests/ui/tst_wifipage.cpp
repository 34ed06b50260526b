// The WLAN page's rules: which keys the password and add-network panels
// take (and the message for the others), and the paging of the network
// list at each build's rows per page.

#include "paintwidget-network.h"
#include "screenfixture.h"

#include <QTest>

using namespace kwqscreen;

struct WifiPageTests;
template <> struct PaintWidgetInspector::Area<WifiPageTests> {
    using Net = PaintWidget::NetworkArea;

    static void keyRules()
    {
        ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
        const QString tooShort = QStringLiteral("Password is too short");
        const QString invalid = QStringLiteral("Invalid password");
        struct Case {
            QString key;
            bool emptyAllowed;
            QString error;
        };
        const QString hex64 = QString(QStringLiteral("0123456789abcdefABCDEF")).repeated(3).left(64);
        const Case cases[] = {
            {QString(), true, QString()},              // open network added by hand
            {QString(), false, tooShort},              // a secured network needs a key
            {QStringLiteral("1234567"), false, tooShort},
            {QStringLiteral("1234567"), true, tooShort}, // a typed key is checked all the same
            {QStringLiteral("12345678"), false, QString()},
            {QStringLiteral("with space ~!\"'\\"), false, QString()},
            {QString(63, QLatin1Char('x')), false, QString()},
            {hex64, false, QString()},
            {QString(63, QLatin1Char('x')) + QLatin1Char('g'), false, invalid}, // 64, not hex
            {QString(65, QLatin1Char('a')), false, invalid},
            {QStringLiteral("pass\tword"), false, invalid},              // control character
            {QStringLiteral("pässwörd"), false, invalid},                // outside ASCII
            {QStringLiteral("\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801"), false, invalid},
        };
        for (const Case &c : cases)
            QVERIFY2(Net::wifiKeyError(c.key, c.emptyAllowed) == c.error, qPrintable(c.key));
    }

    static void keyMessagesTranslated()
    {
        ScreenFixture fx(UiBuild::Portrait, QStringLiteral("ru"));
        QCOMPARE(Net::wifiKeyError(QStringLiteral("short"), false), QStringLiteral("Слишком короткий пароль"));
        QCOMPARE(Net::wifiKeyError(QString(70, QLatin1Char('a')), false), QStringLiteral("Неверный пароль"));
    }

    static void paging()
    {
        struct Case {
            UiBuild build;
            int rows;
            int pagesOf7;
            int lastAfterDelete; // the page in view after a delete on the last page of 7
        };
        const Case cases[] = {{UiBuild::Portrait, 3, 3, 1}, {UiBuild::Default, 5, 2, 1}};
        for (const Case &c : cases) {
            ScreenFixture fx(c.build, QStringLiteral("en"));
            const PaintWidget &s = fx.screen();
            QCOMPARE(s.pageSizes().wifiRows, c.rows);
            QCOMPARE(Net::wifiPageCount(s, 0), 0);
            QCOMPARE(Net::wifiPageCount(s, 1), 1);
            QCOMPARE(Net::wifiPageCount(s, c.rows), 1);
            QCOMPARE(Net::wifiPageCount(s, c.rows + 1), 2);
            QCOMPARE(Net::wifiPageCount(s, 7), c.pagesOf7);
            // A row of the second page names the entry after the first page's.
            QCOMPARE(Net::wifiEntryIndex(s, 1, 0), c.rows);
            QCOMPARE(Net::wifiEntryIndex(s, 1, 1), c.rows + 1);
            const int last = c.pagesOf7 - 1;
            // Portrait: 7 -> 6 empties page 3; default: 7 -> 6 keeps page 2.
            QCOMPARE(Net::wifiPageAfterDelete(s, last, 6), c.lastAfterDelete);
            QCOMPARE(Net::wifiPageAfterDelete(s, last, c.rows), 0);
            QCOMPARE(Net::wifiPageAfterDelete(s, 0, 6), 0);
            QCOMPARE(Net::wifiPageAfterDelete(s, last, 0), 0); // the list emptied
        }
    }
};
using Tests = PaintWidgetInspector::Area<WifiPageTests>;

class TestWifiPage : public QObject
{
    Q_OBJECT
private slots:
    void keyRules() { Tests::keyRules(); }
    void keyMessagesTranslated() { Tests::keyMessagesTranslated(); }
    void paging() { Tests::paging(); }
};

KWQ_SCREEN_TEST_MAIN(TestWifiPage)
#include "tst_wifipage.moc"

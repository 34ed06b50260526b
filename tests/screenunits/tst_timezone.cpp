// The time-zone table: reading zone.tab (small fixtures and Debian's own
// table) and the search by city name.

#include "timezone.h"

#include "testroot.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Tests a table of time zones that is read from a zone.tab file and searched by city name. The
// tests write a small text into a folder of its own, let createZoneMap read that folder, and
// compare the items through a struct that can see the table's private vector. Debug lines a test
// checks are announced before the reading that prints them. The last test feeds the table with the
// system's own zone.tab, so it needs the tzdata files installed.
struct TimeZoneInspector
{
    static const std::vector<TimeZoneItem> &items(const TimeZone &zones) { return zones.items; }
};

namespace {

// Counts up over the whole run, so each fixture gets a new folder and a test can hold two of them
// at once.
int g_dirCount = 0;

// A fresh zone-data folder holding `content` as its zone.tab.
QString zoneDir(const QByteArray &content)
{
    const QString dir = QStringLiteral("/opt/Kelvo3D/resources/zoneinfo-%1").arg(++g_dirCount);
    // writeFile takes the path as the device knows it, while the caller gets the mapped path that
    // createZoneMap can open.
    kwqtest::writeFile(dir + QStringLiteral("/zone.tab"), content);
    return kwqtest::path(dir);
}

// Lists the full names in table order with repeats kept, so one comparison covers content, order
// and duplicates.
QStringList rawNames(const std::vector<TimeZoneItem> &items)
{
    QStringList names;
    for (const TimeZoneItem &item : items)
        names << item.rawStr;
    return names;
}

} // namespace

class TestTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void readsFixtures_data();
    void readsFixtures();
    void namesSplitIntoKeywordAndRegion_data();
    void namesSplitIntoKeywordAndRegion();
    void missingFileKeepsTable();
    void readingAppends();
    void search();
    void debianZoneTab();
};

// Which lines become items, and what "total:" counts.
void TestTimeZone::readsFixtures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("stopLine"); // the debug line of a zone without region

    QTest::newRow("comment, empty line, one zone")
        << QByteArray("# tz zone descriptions\n\nIM\t+5409-00428\tEurope/Isle_of_Man\n")
        << QStringList{"Europe/Isle_of_Man"} << 1 << QString();
    // Any run of spaces and tabs separates fields, text after the third field is ignored, and the
    // carriage return does not stick to "Asia/Tokyo".
    QTest::newRow("blanks, tabs, carriage returns and a comment field")
        << QByteArray("US  +404251-0740023 \t America/New_York   Eastern (most areas)\r\n"
                      "JP\t+353916+1394441\tAsia/Tokyo\r\n")
        << QStringList{"America/New_York", "Asia/Tokyo"} << 2 << QString();
    QTest::newRow("lines of fewer than three fields are skipped, not counted")
        << QByteArray("XX\t+0000\nAQ -7750+16636 Antarctica/McMurdo\n   \n") << QStringList{"Antarctica/McMurdo"} << 1
        << QString();
    // The line starts with a space, so it is no comment: "#MV" is read as an ordinary first field
    // and the zone in the third is kept.
    QTest::newRow("only the first character marks a comment")
        << QByteArray(" #MV +0410+07330 Indian/Maldives\n") << QStringList{"Indian/Maldives"} << 1 << QString();
    // The faulty zone is counted before the reading stops: Paris and UTC make 2, though only Paris
    // becomes an item and Berlin is never reached. The 1 in the message fits the one part of
    // "UTC"; the lone slash below has none and gives 0.
    QTest::newRow("a zone without region stops the reading, counted")
        << QByteArray("FR +4852+00220 Europe/Paris\nXX +0000+00000 UTC\nDE +5230+01322 Europe/Berlin\n")
        << QStringList{"Europe/Paris"} << 2 << QString("[TimeZone] wrong 1 \"UTC\"");
    QTest::newRow("a zone that is only a slash stops the reading")
        << QByteArray("XX +0000+00000 /\nFR +4852+00220 Europe/Paris\n") << QStringList{} << 1
        << QString("[TimeZone] wrong 0 \"/\"");
    // Berlin's line has no line feed at its end, so it is neither kept nor counted.
    QTest::newRow("text after the last line feed is no line")
        << QByteArray("FR +4852+00220 Europe/Paris\nDE +5230+01322 Europe/Berlin") << QStringList{"Europe/Paris"} << 1
        << QString();
    QTest::newRow("empty file") << QByteArray() << QStringList{} << 0 << QString();
}

void TestTimeZone::readsFixtures()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, zones);
    QFETCH(int, total);
    QFETCH(QString, stopLine);

    const QString dir = zoneDir(content);
    // Both messages are announced before createZoneMap runs; QtTest fails the row if one of them
    // does not come.
    if (!stopLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(stopLine));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[TimeZone] total: %1").arg(total)));
    TimeZone table;
    // The result is true for every row, also where the reading stops early: the total line and the
    // items tell these cases apart, not the return value.
    QVERIFY(table.createZoneMap(dir));
    QCOMPARE(rawNames(TimeZoneInspector::items(table)), zones);
}

void TestTimeZone::namesSplitIntoKeywordAndRegion_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("region");

    QTest::newRow("two parts") << "Europe/Isle_of_Man" << "Isle of Man" << "Europe";
    // The keyword is the last part and the region the first, so the middle part, Argentina, is
    // found in neither.
    QTest::newRow("three parts") << "America/Argentina/Buenos_Aires" << "Buenos Aires" << "America";
    // The doubled slash and the one at the end make empty parts. Were they kept, the last part
    // would be empty and so would the keyword.
    QTest::newRow("empty parts dropped") << "America//Port_of_Spain/" << "Port of Spain" << "America";
}

void TestTimeZone::namesSplitIntoKeywordAndRegion()
{
    QFETCH(QString, zone);
    QFETCH(QString, keyword);
    QFETCH(QString, region);

    TimeZone table;
    QVERIFY(table.createZoneMap(zoneDir("XX +0000+00000 " + zone.toLatin1() + "\n")));
    const auto &items = TimeZoneInspector::items(table);
    // The size is checked first because QCOMPARE returns on failure, which keeps items[0] from
    // being read in an empty table.
    QCOMPARE(items.size(), size_t(1));
    QCOMPARE(items[0].keyword, keyword);
    QCOMPARE(items[0].region, region);
    // The raw name stays as the file has it, with underscores and surplus slashes.
    QCOMPARE(items[0].rawStr, zone);
}

void TestTimeZone::missingFileKeepsTable()
{
    TimeZone table;
    QVERIFY(table.createZoneMap(zoneDir("FR +4852+00220 Europe/Paris\n")));
    QTest::ignoreMessage(QtDebugMsg, "[TimeZone] can not open zone.tab");
    QVERIFY(!table.createZoneMap(kwqtest::path(QStringLiteral("/opt/Kelvo3D/resources/nosuch"))));
    // A reading that fails to open its file returns false and leaves the items of the earlier one
    // in place.
    QCOMPARE(rawNames(TimeZoneInspector::items(table)), QStringList{"Europe/Paris"});
}

// A second reading adds to the table; it does not replace it.
void TestTimeZone::readingAppends()
{
    TimeZone table;
    const QString dir = zoneDir("FR +4852+00220 Europe/Paris\n");
    QVERIFY(table.createZoneMap(dir));
    QVERIFY(table.createZoneMap(zoneDir("DE +5230+01322 Europe/Berlin\n")));
    // Reading the same folder again adds Paris a second time; the table does not look for
    // duplicates.
    QVERIFY(table.createZoneMap(dir));
    QCOMPARE(rawNames(TimeZoneInspector::items(table)),
             (QStringList{"Europe/Paris", "Europe/Berlin", "Europe/Paris"}));
}

void TestTimeZone::search()
{
    TimeZone table;
    QVERIFY(table.createZoneMap(zoneDir("US +404251-0740023 America/New_York\n"
                                        "GB +513030-0000731 Europe/London\n"
                                        "GB +513030-0000731 Europe/Jersey\n"
                                        "CA +4339-07923 America/Toronto\n")));
    // The vector starts with an item that is in no table, so the first search also shows that find
    // replaces the content instead of adding to it.
    std::vector<TimeZoneItem> result{TimeZoneItem{"stale", "stale", "stale/stale"}};

    // Case does not matter: "YORK" matches the keyword "New York".
    table.find(QStringLiteral("YORK"), result);
    QCOMPARE(rawNames(result), QStringList{"America/New_York"});
    QCOMPARE(result[0].keyword, QString("New York"));

    // Matches anywhere in the keyword, in table order; the region and the
    // raw name are not searched.
    table.find(QStringLiteral("on"), result);
    QCOMPARE(rawNames(result), (QStringList{"Europe/London", "America/Toronto"}));
    // The text may run across the space between two words of the keyword.
    table.find(QStringLiteral("new y"), result);
    QCOMPARE(rawNames(result), QStringList{"America/New_York"});
    table.find(QStringLiteral("Europe"), result);
    QVERIFY(result.empty());
    // The keyword holds a space where the raw name has the underscore, so this text matches
    // nothing.
    table.find(QStringLiteral("New_York"), result);
    QVERIFY(result.empty());

    // An empty text matches every keyword and gives the whole table.
    table.find(QString(), result);
    QCOMPARE(result.size(), size_t(4));

    TimeZone empty;
    // The vector still holds four items here; searching an empty table has to clear it.
    empty.find(QString(), result);
    QVERIFY(result.empty());
}

// Debian's table: one item per data line, every name a zone file of the
// same data, and the searches the time-zone page makes.
void TestTimeZone::debianZoneTab()
{
    QFile source(QStringLiteral(KWQ_ZONE_TAB));
    QVERIFY2(source.open(QIODevice::ReadOnly), "zone.tab of tzdata missing: run scripts/setup.sh");
    const QByteArray content = source.readAll();
    int dataLines = 0;
    for (const QByteArray &line : content.split('\n')) {
        // Counts by the same rules as the table: no '#' in first place and at least three fields.
        // The split also yields the piece after the last line feed, which is empty and not counted
        // when the file ends with one.
        if (!line.startsWith('#') && line.simplified().split(' ').size() >= 3)
            ++dataLines;
    }
    // Guards against a table that is nearly empty, with which the checks below would pass while
    // testing little.
    QVERIFY(dataLines > 300);

    const QString dir = zoneDir(content);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[TimeZone] total: %1").arg(dataLines)));
    TimeZone table;
    QVERIFY(table.createZoneMap(dir));
    const auto &items = TimeZoneInspector::items(table);
    QCOMPARE(int(items.size()), dataLines);
    // The zone files lie beside zone.tab, so each raw name can be looked up as a path relative to
    // that folder.
    const QString zoneInfo = QFileInfo(QStringLiteral(KWQ_ZONE_TAB)).absolutePath();
    for (const TimeZoneItem &item : items) {
        QVERIFY2(QFileInfo::exists(zoneInfo + "/" + item.rawStr), qPrintable(item.rawStr));
        QVERIFY2(!item.keyword.contains('_') && !item.keyword.isEmpty(), qPrintable(item.rawStr));
        // The slash is part of the comparison, so the region has to be the whole first part and
        // not just the beginning of it.
        QVERIFY2(item.rawStr.startsWith(item.region + "/"), qPrintable(item.rawStr));
    }

    std::vector<TimeZoneItem> result;
    table.find(QStringLiteral("YORK"), result);
    QCOMPARE(rawNames(result), QStringList{"America/New_York"});
    table.find(QStringLiteral("buenos"), result);
    // The name has three parts and is found by its last one, in lower case.
    QCOMPARE(rawNames(result), QStringList{"America/Argentina/Buenos_Aires"});
    QCOMPARE(result[0].keyword, QString("Buenos Aires"));
    QCOMPARE(result[0].region, QString("America"));
    table.find(QString(), result);
    QCOMPARE(int(result.size()), dataLines);
}

KWQ_TEST_MAIN(TestTimeZone)
#include "tst_timezone.moc"

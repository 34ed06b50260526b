// The Wi-Fi list row and the add-network button in both builds (which icon
// is drawn where, the name's room), the Wi-Fi record, and the image loader
// the toolkit draws its pictures through.

#include "screenkit.h"
#include "testroot.h"
#include "uitest.h"
#include "network/networktasktype.h"
#include "network/wifiinfo.h"
#include "ui/wifibuttons.h"

#include <QtTest>
#include <algorithm>

namespace {

// The number put in for %1 is the strength step, from 1 for the weakest signal to 4 for the
// strongest.
const QString kIcon = QStringLiteral(":/cn/setting/wifi-icon-%1");
const QString kLock = QStringLiteral(":/cn/setting/wifi-lock");
const QString kMarker = QStringLiteral(":/cn/setting/wifi-custom-icon");

// A row as the Wi-Fi page lays it out.
WifiImageButton makeRow(QFont *font)
{
    // The font comes in by pointer. Callers declare it before the row, so it is destroyed after
    // the row.
    WifiImageButton row;
    row.init();
    // The geometry follows the build active at this moment, so a test that chooses a build must
    // call useBuild before makeRow.
    if (uiIsPortrait())
        row.setData(539, 236, 392, 53);
    else
        row.setData(194, 421, 326, 53);
    row.setSwitchColor(QColor(46, 49, 52), QColor(87, 87, 87));
    // 43 is the distance from the row's left edge to the start of the name, which
    // longNameEndsLeftOfTheIcons checks.
    row.setTextInfo(Qt::white, font, 43, 0);
    return row;
}

WifiInfo network(const QString &name, double signal, bool key = false, bool custom = false)
{
    // Address is not set here, so a record from this helper is not valid until a test fills it in,
    // as wifiRecord shows.
    WifiInfo info;
    info.ESSID = name;
    info.signal = signal;
    info.keyFlag = key;
    info.isCustom = custom;
    return info;
}

} // namespace

// Most drawing tests paint into a recording device, which lists the images, texts and lines with
// their positions, so they can check which picture went where without comparing pixels. The _data
// slots repeat their cases for each build.
class TestWifi : public QObject
{
    Q_OBJECT

private slots:
    void signalIcon_data();
    void signalIcon();
    void lockAndMarker_data();
    void lockAndMarker();
    void longNameEndsLeftOfTheIcons_data();
    void longNameEndsLeftOfTheIcons();
    void rowStateAndHits();
    void customButtonPicture();
    void wifiRecord();
    void loaderNamesAndMisses();
};

void TestWifi::signalIcon_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<double>("signal");
    QTest::addColumn<int>("icon");
    for (UiBuild b : kwqscreen::allBuilds()) {
        // Kept in a variable because addRow reads the characters through n.data(); the bytes must
        // live until the last of these calls.
        const QByteArray n = kwqscreen::buildName(b).toLatin1();
        // The limits belong to the weaker step: above -50 gives icon 4, above -60 icon 3, above
        // -70 icon 2, and the rest icon 1. So -49.9 gives 4 but -50 gives 3.
        QTest::addRow("%s -49.9 dBm", n.data()) << b << -49.9 << 4;
        QTest::addRow("%s -50 dBm", n.data()) << b << -50.0 << 3;
        QTest::addRow("%s -60 dBm", n.data()) << b << -60.0 << 2;
        QTest::addRow("%s -69.9 dBm", n.data()) << b << -69.9 << 2;
        QTest::addRow("%s -70 dBm", n.data()) << b << -70.0 << 1;
        // -100 is the signal that clearInfo sets. It falls into the weakest step, so there is no
        // separate picture for a missing reading.
        QTest::addRow("%s no reading", n.data()) << b << -100.0 << 1;
    }
}

void TestWifi::signalIcon()
{
    QFETCH(UiBuild, build);
    QFETCH(double, signal);
    QFETCH(int, icon);
    uitest::useBuild(build);
    QFont font = uitest::pinnedFont(20);
    WifiImageButton row = makeRow(&font);
    row.setWifiInfo(network(QStringLiteral("Lab"), signal));
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { row.draw(p, QPoint(0, 0), true); });
    // The whole list is compared, so this also shows that an open network draws neither lock nor
    // marker.
    QCOMPARE(device.imageNames(), QStringList({kIcon.arg(icon)}));
    // The comparison above leaves the function if the icon was not drawn, so the pointer can be
    // used without a check.
    const kwqscreen::ImageItem *item = device.findImage(kIcon.arg(icon));
    const QSize s = item->size;
    // The portrait build centres the icon in the row's height of 53, so its y depends on the
    // picture; the other build uses fixed offsets, which give (477, 439).
    const QPoint expected = uiIsPortrait() ? QPoint(539 + 328, 236 + (53 - s.height()) / 2) : QPoint(194 + 283, 421 + 18);
    QCOMPARE(item->target.topLeft().toPoint(), expected);
    // A picture that cannot be loaded is noted in this list, so an empty list means the icon's
    // file was found.
    QVERIFY(uiMissingImages().isEmpty());
}

void TestWifi::lockAndMarker_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("drawCustom");
    QTest::addColumn<QStringList>("images");
    for (UiBuild b : kwqscreen::allBuilds()) {
        const QByteArray n = kwqscreen::buildName(b).toLatin1();
        // The names are in drawing order, which the test compares too: the lock comes before the
        // signal icon or the marker.
        QTest::addRow("%s open network", n.data()) << b << false << false << true << QStringList{kIcon.arg(4)};
        QTest::addRow("%s secured network", n.data()) << b << true << false << true << QStringList{kLock, kIcon.arg(4)};
        // The marker takes the place of the signal icon only if the network is hand-entered and
        // the caller asks for markers. The next case has the flag but not the request and keeps
        // the signal icon.
        QTest::addRow("%s hand-entered, scanned list", n.data()) << b << true << true << true << QStringList{kLock, kMarker};
        QTest::addRow("%s hand-entered, current network", n.data()) << b << false << true << false
                                                                    << QStringList{kIcon.arg(4)};
        QTest::addRow("%s scanned, no marker without the flag", n.data()) << b << false << false << false
                                                                          << QStringList{kIcon.arg(4)};
    }
}

void TestWifi::lockAndMarker()
{
    QFETCH(UiBuild, build);
    QFETCH(bool, key);
    QFETCH(bool, custom);
    QFETCH(bool, drawCustom);
    QFETCH(QStringList, images);
    uitest::useBuild(build);
    QFont font = uitest::pinnedFont(20);
    WifiImageButton row = makeRow(&font);
    // -40 is above the -50 limit, so whenever a signal icon is drawn it is icon 4.
    row.setWifiInfo(network(QStringLiteral("Lab"), -40, key, custom));
    QCOMPARE(row.isCustom(), custom);
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { row.draw(p, QPoint(0, 0), drawCustom); });
    QCOMPARE(device.imageNames(), images);
    const QPoint origin = row.getPos();
    // Whether the lock should be there was settled by the image list above; the condition only
    // skips the position check in cases without one.
    if (const kwqscreen::ImageItem *lock = device.findImage(kLock)) {
        // In both builds the lock starts 18 pixels left of the signal icon: 310 against 328, and
        // 265 against 283.
        const QPoint expected = uiIsPortrait() ? origin + QPoint(310, (53 - lock->size.height()) / 2)
                                               : origin + QPoint(265, 18);
        QCOMPARE(lock->target.topLeft().toPoint(), expected);
    }
    if (const kwqscreen::ImageItem *marker = device.findImage(kMarker))
        QCOMPARE(marker->target.topLeft().toPoint(), origin + QPoint(18, (53 - marker->size.height()) / 2));
    // The frame: four lines in (151, 152, 154), 2 pixels wide, round caps.
    QCOMPARE(device.lines().size(), 4);
    for (const kwqscreen::LineItem &line : device.lines()) {
        QCOMPARE(line.pen.color(), QColor(0x97, 0x98, 0x9a));
        QCOMPARE(line.pen.width(), 2);
        QCOMPARE(line.pen.capStyle(), Qt::RoundCap);
    }
}

void TestWifi::longNameEndsLeftOfTheIcons_data()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : kwqscreen::allBuilds())
        QTest::newRow(qPrintable(kwqscreen::buildName(b))) << b;
}

void TestWifi::longNameEndsLeftOfTheIcons()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    QFont font = uitest::pinnedFont(20);
    WifiImageButton row = makeRow(&font);
    // The key flag makes the row draw the lock, the leftmost of the icons on the right, so this is
    // the case with the least room for the name.
    row.setWifiInfo(network(QStringLiteral("Workshop guest network on the second floor"), -55, true));
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { row.draw(p, QPoint(0, 0), true); });
    // The text may be recorded in several pieces, so they are joined before looking for the three
    // dots that end a shortened name.
    const QString name = device.textStrings().join(QString());
    QVERIFY2(name.endsWith(QStringLiteral("...")), qPrintable(name));
    QCOMPARE(device.texts().first().baseline.x(), qreal(row.getPos().x() + 43));
    const kwqscreen::ImageItem *lock = device.findImage(kLock);
    QVERIFY(lock);
    // The lock stands left of the signal icon, so a piece that ends before the lock clears both.
    for (const kwqscreen::TextItem &item : device.texts()) {
        QCOMPARE(item.pen, QColor(Qt::white));
        QVERIFY(item.rect.right() < lock->target.left());
    }

    // An empty name draws no text.
    row.setWifiInfo(network(QString(), -55));
    // A second device, because the first one still holds the texts of the long name.
    kwqscreen::RecordingDevice empty;
    kwqscreen::record(empty, [&](QPainter &p) { row.draw(p, QPoint(0, 0), true); });
    QVERIFY(empty.texts().isEmpty());
}

void TestWifi::rowStateAndHits()
{
    QFont font = uitest::pinnedFont(20);
    WifiImageButton row = makeRow(&font);
    const WifiInfo info = network(QStringLiteral("Lab"), -40, true);
    row.setWifiInfo(info);
    QVERIFY(row.getInfo().equalTo(info));
    const QPoint o = row.getPos();
    QVERIFY(row.hitTest(o));
    // 326 by 53 is the size makeRow gives outside the portrait build, so this test needs that
    // build to be active. The portrait row is 392 wide, and the miss at 327 would be a hit there.
    QVERIFY(row.hitTest(o + QPoint(326, 53))); // bounds inclusive, visible not consulted
    QVERIFY(!row.hitTest(o + QPoint(327, 53)));
    QVERIFY(!row.hitTest(o + QPoint(10, -1)));

    // The point (20, 40) is left of the name, which starts at 43, so it shows the row's
    // background. The loop ends with the row pressed, which the check after it relies on.
    for (bool pressed : {false, true}) {
        row.setPressed(pressed);
        const QImage image = kwqscreen::render([&](QPainter &p) { row.draw(p, QPoint(0, 0), true); });
        KWQ_VERIFY_PIXEL(image, o + QPoint(20, 40), pressed ? QColor(87, 87, 87) : QColor(46, 49, 52));
    }
    QVERIFY(row.isComponentPressed());
    row.clearPressed();
    QVERIFY(!row.isPressed());
}

void TestWifi::customButtonPicture()
{
    QFont font = uitest::pinnedFont(20);
    WifiCustomButton button;
    button.setData(194, 294, 326, 53);
    // The returned names serve both to set the button's pictures and to find them again in the
    // recording.
    const QString off = uitest::solidImage("add-off", {20, 20}, Qt::gray);
    const QString on = uitest::solidImage("add-on", {20, 20}, Qt::white);
    button.setImage(off, on);
    button.setImageOffset(0, 13);
    button.setSwitchColor(QColor(46, 49, 52), QColor(87, 87, 87));
    button.setTextInfo(Qt::white, &font, Qt::AlignCenter);
    button.setTextSwitchColor(QColor(145, 145, 145), Qt::white);

    // Without a caption the picture stands at x0 + w/2 - 45.
    kwqscreen::RecordingDevice empty;
    kwqscreen::record(empty, [&](QPainter &p) { button.draw(p, QPoint(0, 0)); });
    // 163 is half the width of 326, so the picture is at x 312 and y 307.
    QCOMPARE(empty.findImage(off)->target.topLeft().toPoint(), QPoint(194 + 163 - 45, 294 + 13));

    // With one, 45 pixels left of where the centred caption begins.
    button.setText(QStringLiteral("Add Other Network"));
    button.setPressed(true);
    kwqscreen::RecordingDevice captioned;
    kwqscreen::record(captioned, [&](QPainter &p) { button.draw(p, QPoint(0, 0)); });
    // Measured for the recording device, since text width depends on the device it is drawn on. A
    // caption 160 pixels wide would put the picture at 194 + 163 - 80 - 45 = 232.
    const int tw = QFontMetrics(font, &captioned).horizontalAdvance(button.getText());
    QCOMPARE(captioned.findImage(on)->target.topLeft().toPoint(), QPoint(194 + 163 - tw / 2 - 45, 294 + 13));
    QCOMPARE(captioned.texts().first().pen, QColor(Qt::white));
    QVERIFY(button.hitTest(194 + 326, 294 + 53));
    QVERIFY(!button.hitTest(194 + 327, 294));
}

void TestWifi::wifiRecord()
{
    // Two records count as the same network if the name, address and key flag agree. The steps
    // below change one thing at a time and restore the flag before changing the name.
    WifiInfo a = network(QStringLiteral("Lab"), -40, true);
    a.Address = QStringLiteral("aa:bb:cc:dd:ee:ff");
    a.quality = 0.5;
    WifiInfo b = a;
    b.quality = 0.7;
    b.PSK = QStringLiteral("secret");
    b.signal = -80;
    QVERIFY(a.equalTo(b)); // quality, signal and passphrase do not count
    b.keyFlag = false;
    QVERIFY(!a.equalTo(b)); // the key flag does
    b.keyFlag = true;
    b.ESSID = QStringLiteral("lab");
    QVERIFY(!a.equalTo(b)); // case-sensitive

    QList<WifiInfo> list = {a, b};
    std::sort(list.begin(), list.end(), WifiInfo::compareWifiItem);
    // b, with quality 0.7, was second in the list and must now be first: the order is by falling
    // quality.
    QCOMPARE(list.first().quality, 0.7);

    QVERIFY(a.isValid());
    WifiInfo custom = network(QStringLiteral("Hidden"), -100, false, true);
    QVERIFY(!custom.isValid()); // no access point address
    // The signal is reset to -100, not 0, because 0 is above the -50 limit and would show as the
    // strongest icon.
    a.clearInfo();
    QCOMPARE(a.signal, -100.0);
    QVERIFY(a.ESSID.isEmpty() && a.Address.isEmpty() && !a.keyFlag && a.quality == 0.0);

    // Both travel through queued signals.
    QVariant v = QVariant::fromValue(list);
    QCOMPARE(v.value<QList<WifiInfo>>().size(), 2);
    QCOMPARE(QVariant::fromValue(WIFI_CONNECT).value<NetworkTaskType>(), WIFI_CONNECT);
    // Pins the number itself, so renumbering the enumeration fails here.
    QCOMPARE(int(WIFI_INIT), 6);
}

void TestWifi::loaderNamesAndMisses()
{
    // The list of misses is shared and keeps growing, so it is emptied first to let the exact
    // comparison below see only this test's names.
    uiClearMissingImages();
    const QPixmap lock = uiLoadPixmap(kLock);
    QVERIFY(!lock.isNull());
    QCOMPARE(uiPixmapName(lock), kLock);
    QCOMPARE(uiPixmapName(QPixmap(lock)), kLock); // copies share the name
    // Pixmaps that did not come from the loader have no name.
    QVERIFY(uiPixmapName(QPixmap(4, 4)).isEmpty());
    QVERIFY(uiPixmapName(QPixmap()).isEmpty());

    // Asked for twice but listed once below: a repeated miss adds no second entry, and names stay
    // in the order they were first asked for.
    QVERIFY(uiLoadPixmap(QStringLiteral(":/cn/setting/no-such-image")).isNull());
    QVERIFY(uiLoadPixmap(QStringLiteral(":/cn/setting/no-such-image")).isNull());
    QVERIFY(uiLoadPixmap(QStringLiteral(":/keyboard/missing")).isNull());
    QVERIFY(uiLoadPixmap(QString()).isNull()); // no name: nothing asked for
    QCOMPARE(uiMissingImages(),
             QStringList({QStringLiteral(":/cn/setting/no-such-image"), QStringLiteral(":/keyboard/missing")}));
    uiClearMissingImages();
    QVERIFY(uiMissingImages().isEmpty());
}

KWQ_SCREEN_TEST_MAIN(TestWifi)
#include "tst_uiwifi.moc"

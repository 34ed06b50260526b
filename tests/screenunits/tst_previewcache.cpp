// The lists' preview cache: a picture is found again only while its file
// keeps the size and modification time it had; a file rewritten, grown,
// touched or removed is read anew; the picture used longest ago leaves
// first when the cache is full.

#include "previewcache.h"

#include "testroot.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

QPixmap picture(const QColor &colour)
{
    QPixmap p(4, 4);
    p.fill(colour);
    return p;
}

QColor colourOf(const QPixmap &p)
{
    return p.isNull() ? QColor() : QColor(p.toImage().pixel(1, 1));
}

QString file(const QString &name, const QByteArray &content)
{
    const QString path = kwqtest::path(QStringLiteral("/home/root/") + name);
    kwqtest::writeHostFile(path, content);
    return path;
}

void setTime(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

class TestPreviewCache : public QObject
{
    Q_OBJECT
private slots:
    void keptWhileTheFileStays();
    void oldestLeavesFirst();
};

void TestPreviewCache::keptWhileTheFileStays()
{
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    const struct
    {
        const char *name;
        int change; // 0 none, 1 same size rewritten later, 2 grown, 3 removed, 4 only touched
        bool kept;
    } table[] = {{"unchanged", 0, true}, {"rewritten", 1, false}, {"grown", 2, false}, {"removed", 3, false},
                 {"touched", 4, false}};
    for (const auto &row : table) {
        PreviewCache cache;
        const QString path = file(QStringLiteral("a.data"), "12345678");
        setTime(path, base);
        QVERIFY(cache.find(QFileInfo(path)).isNull());
        cache.insert(QFileInfo(path), picture(Qt::red));
        switch (row.change) {
        case 1:
            kwqtest::writeHostFile(path, "87654321");
            setTime(path, base.addSecs(5));
            break;
        case 2:
            kwqtest::writeHostFile(path, "123456789");
            setTime(path, base);
            break;
        case 3:
            QFile::remove(path);
            break;
        case 4:
            setTime(path, base.addMSecs(1));
            break;
        default:
            break;
        }
        QVERIFY2(colourOf(cache.find(QFileInfo(path))) == (row.kept ? QColor(Qt::red) : QColor()), row.name);
        QVERIFY2(cache.size() == (row.kept ? 1 : 0), row.name);
    }
    // A null picture or a missing file is never kept.
    PreviewCache cache;
    cache.insert(QFileInfo(file(QStringLiteral("b.data"), "x")), QPixmap());
    cache.insert(QFileInfo(kwqtest::path(QStringLiteral("/home/root/none.data"))), picture(Qt::blue));
    QCOMPARE(cache.size(), 0);
}

void TestPreviewCache::oldestLeavesFirst()
{
    PreviewCache cache(2);
    const QString a = file(QStringLiteral("a.data"), "a");
    const QString b = file(QStringLiteral("b.data"), "b");
    const QString c = file(QStringLiteral("c.data"), "c");
    cache.insert(QFileInfo(a), picture(Qt::red));
    cache.insert(QFileInfo(b), picture(Qt::green));
    QCOMPARE(colourOf(cache.find(QFileInfo(a))), QColor(Qt::red)); // a is now the newer use
    cache.insert(QFileInfo(c), picture(Qt::blue));
    QCOMPARE(cache.size(), 2);
    QVERIFY(cache.find(QFileInfo(b)).isNull());
    QCOMPARE(colourOf(cache.find(QFileInfo(a))), QColor(Qt::red));
    QCOMPARE(colourOf(cache.find(QFileInfo(c))), QColor(Qt::blue));
    // The same file again replaces its picture without evicting another.
    cache.insert(QFileInfo(c), picture(Qt::yellow));
    QCOMPARE(cache.size(), 2);
    QCOMPARE(colourOf(cache.find(QFileInfo(c))), QColor(Qt::yellow));
    cache.reset();
    QCOMPARE(cache.size(), 0);
}

KWQ_TEST_GUI_MAIN(TestPreviewCache)
#include "tst_previewcache.moc"

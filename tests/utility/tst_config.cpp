// The configuration files: printer settings (JSON), Wi-Fi networks (XML)
// and the cloud account (JSON); their defaults, readers, writers, owner-only
// mode and atomic replacement.
//
// One test, TestConfig, declared in configtest.h. This file holds the
// fixture, the cloud account and the tests of all three files, and the
// test's main; the printer settings are tested in tst_config-printer.cpp,
// the Wi-Fi networks in tst_config-wifi.cpp.

#include "configtest.h"

#include "global.h"
#include "testroot.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace configtest {

QString configDir()
{
    return applicationPath + QStringLiteral("/config");
}

QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(path)).object();
}

int fileMode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Entries of the configuration folder other than the files themselves
// (left-over temporary files).
QStringList strayFiles()
{
    QStringList names = QDir(configDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("printer.cfg"));
    names.removeAll(QStringLiteral("wifi.xml"));
    names.removeAll(QStringLiteral("cloud.cfg"));
    names.removeAll(QStringLiteral(".password.key"));
    names.removeAll(QStringLiteral(".password.key.lock"));
    return names;
}

// Run call with writes limited to a few bytes per file, so that any real
// save fails part-way as on a full medium.
bool withTinyFileSizeLimit(const std::function<bool()> &call)
{
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const bool result = call();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return result;
}

// A cipher text made with another key that this key cannot decrypt.
QString foreignCipher(const QString &plain)
{
    SimpleCrypt mine(passwordKey());
    SimpleCrypt other(passwordKey() ^ 0x5a5a5a5a5a5a5a5aULL);
    QString cipher;
    do {
        cipher = other.encryptToString(plain);
    } while (!mine.decryptToString(cipher).isEmpty());
    return cipher;
}

} // namespace configtest

using namespace configtest;

void TestConfig::init()
{
    QVERIFY(QDir().mkpath(configDir()));
    QFile::remove(Config::filePath());
    QFile::remove(WifiConfig::filePath());
    QFile::remove(CloudConfig::filePath());
    Config::setPortraitBuild(false);
}

// ---- cloud.cfg ----

void TestConfig::cloudBindingSurvivesRestart()
{
    CloudConfig c;
    QVERIFY(!c.isCloudBinded);
    c.isCloudBinded = true;
    c.userName = QStringLiteral("maker@example.com");
    c.password = QStringLiteral("cl0ud pass");
    QTest::ignoreMessage(QtDebugMsg, "[Config] save cloud file");
    QVERIFY(c.saveFile());
    QCOMPARE(fileMode(CloudConfig::filePath()), 0600);
    const QJsonObject obj = readJson(CloudConfig::filePath());
    QCOMPARE(obj.size(), 3);
    QCOMPARE(obj.value("cloud_bind").toBool(), true);
    QCOMPARE(obj.value("user_name").toString(), QStringLiteral("maker@example.com"));
    QVERIFY(!kwqtest::readHostFile(CloudConfig::filePath()).contains("cl0ud"));

    CloudConfig back;
    QVERIFY(back.loadFile());
    QVERIFY(back.isCloudConfigValid());
    QVERIFY(back.isCloudBinded);
    QCOMPARE(back.userName, c.userName);
    QCOMPARE(back.password, c.password);

    const QByteArray old = kwqtest::readHostFile(CloudConfig::filePath());
    back.userName = QStringLiteral("someone-else-with-a-long-name");
    QVERIFY(!withTinyFileSizeLimit([&] { return back.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(CloudConfig::filePath()), old);

    QVERIFY(back.resetFile());
    CloudConfig cleared;
    QVERIFY(cleared.loadFile());
    QVERIFY(!cleared.isCloudBinded);
    QCOMPARE(cleared.userName, QString());
    QCOMPARE(cleared.password, QString());
}

void TestConfig::cloudBadInputs()
{
    CloudConfig c;
    QVERIFY(!c.loadFile());   // missing: nothing logged
    QVERIFY(!c.isCloudConfigValid());

    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "{}"));
    QTest::ignoreMessage(QtDebugMsg, "[Config] cloud config is empty");
    QVERIFY(!c.loadFile());
    QVERIFY(!c.isCloudBinded);

    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "[true]"));
    QTest::ignoreMessage(QtDebugMsg, "[Config] cloud config error 0");
    QVERIFY(!c.loadFile());

    // A password that is no cipher text of this key: empty, the rest loads.
    QJsonObject obj;
    obj.insert("cloud_bind", true);
    obj.insert("user_name", QStringLiteral("maker"));
    obj.insert("user_pass", foreignCipher(QStringLiteral("pw")));
    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), QJsonDocument(obj).toJson()));
    c.password = QStringLiteral("stale");
    QVERIFY(c.loadFile());
    QVERIFY(c.isCloudConfigValid());
    QVERIFY(c.isCloudBinded);
    QCOMPARE(c.userName, QStringLiteral("maker"));
    QCOMPARE(c.password, QString());

    // Wrong types fall back; absent keys keep the values.
    QVERIFY(kwqtest::writeHostFile(CloudConfig::filePath(), "{\"cloud_bind\": \"yes\"}"));
    QVERIFY(c.loadFile());
    QVERIFY(!c.isCloudBinded);
    QCOMPARE(c.userName, QStringLiteral("maker"));
}

// ---- all three ----

// A writer killed between creating its temporary and the rename leaves the
// temporary, with the secrets in it. The next load or save of that file
// removes it; a temporary a running writer still holds stays.
void TestConfig::staleTemporariesAreRemoved()
{
    const QStringList stale{".printer.cfg.tmp-Ab12Cd", ".wifi.xml.tmp-QWErty", ".cloud.cfg.tmp-000000"};
    // Files someone keeps beside them, and names that only look alike.
    const QStringList unrelated{"printer.cfg.backup", "wifi.xml.Ab12Cd", ".printer.cfg.tmp-Ab12C",
                                ".wifi.xml.tmp-Ab-2Cd", ".cloud.cfg.tmp-Ab12Cde", ".cloud.cfg.Ab12Cd"};
    auto writeAll = [](const QStringList &names) {
        for (const QString &name : names)
            QVERIFY(kwqtest::writeHostFile(configDir() + QLatin1Char('/') + name, "secret"));
    };
    writeAll(stale);
    writeAll(unrelated);
    const QString held = configDir() + QStringLiteral("/.printer.cfg.tmp-HeLd00");
    QVERIFY(kwqtest::writeHostFile(held, "in progress"));
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(heldFd >= 0 && ::flock(heldFd, LOCK_EX) == 0);

    // Loading removes them, whether or not the file itself is there.
    Config printer;
    printer.loadFile();
    WifiConfig wifi;
    wifi.loadFile();
    CloudConfig cloud;
    cloud.loadFile();
    QStringList expected = unrelated + QStringList{".printer.cfg.tmp-HeLd00"};
    expected.sort();
    QStringList left = strayFiles();
    left.sort();
    QCOMPARE(left, expected);

    // Saving does as well, once the writer has let go.
    writeAll(stale);
    ::close(heldFd);
    QVERIFY(printer.saveFile());
    QVERIFY(wifi.saveFile());
    QVERIFY(cloud.saveFile());
    expected = unrelated;
    expected.sort();
    left = strayFiles();
    left.sort();
    QCOMPARE(left, expected);
    for (const QString &name : unrelated)
        QVERIFY(QFile::remove(configDir() + QLatin1Char('/') + name));
}

KWQ_TEST_MAIN(TestConfig)

#ifndef CONFIGTEST_H
#define CONFIGTEST_H

// The configuration file tests (tst_config): the test class, its slots
// grouped by the file that defines them, and the fixture the files share
// (defined in tst_config.cpp, which also holds the test's main).

#include "utility/config.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace configtest {

QString configDir();
QJsonObject readJson(const QString &path);
int fileMode(const QString &path);
// Entries of the configuration folder other than the files themselves
// (left-over temporary files).
QStringList strayFiles();
// Run call with writes limited to a few bytes per file, so that any real
// save fails part-way as on a full medium.
bool withTinyFileSizeLimit(const std::function<bool()> &call);
// A cipher text made with another key that this key cannot decrypt.
QString foreignCipher(const QString &plain);

} // namespace configtest

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // printer.cfg: tst_config-printer.cpp
    void defaultsOfBothBuilds_data();
    void defaultsOfBothBuilds();
    void everyKeyRoundTrips();
    void malformedFilesLoseNothing_data();
    void malformedFilesLoseNothing();
    void valuesAreConvertedAndClamped_data();
    void valuesAreConvertedAndClamped();
    void passwordsAreCipherText();
    void resetReservedKeepsExactlyTheKeptKeys();
    void printerFileIsOwnerOnlyAndReplacedAtomically();

    // wifi.xml: tst_config-wifi.cpp
    void wifiRoundTrip();
    void wifiDropRules_data();
    void wifiDropRules();
    void wifiBadFilesLoseNothing_data();
    void wifiBadFilesLoseNothing();
    void wifiAddAndFind();
    void wifiFileIsOwnerOnlyAndReplacedAtomically();
    void wifiTextsComeBackByteForByte_data();
    void wifiTextsComeBackByteForByte();
    void wifiRefusesNul();

    // cloud.cfg: tst_config.cpp
    void cloudBindingSurvivesRestart();
    void cloudBadInputs();

    // all three: tst_config.cpp
    void staleTemporariesAreRemoved();

private:
    QString printerFile() const { return Config::filePath(); }
};

#endif // CONFIGTEST_H

#ifndef PRINTDATATEST_H
#define PRINTDATATEST_H

// The print data tests (tst_printdata): the test class, its slots grouped
// by the file that defines them, and the fixture the files share (defined
// in tst_printdata.cpp, which also holds the test's main).

#include "print/printdatafile.h"
#include "print/profile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace printdatatest {

// ---- Byte helpers, written from the format description ----
QByteArray int32Bytes(qint32 value);
qint32 intAt(const QByteArray &bytes, int offset);
void setIntAt(QByteArray &bytes, int offset, qint32 value);
QByteArray printDataKey(qint64 size);
QByteArray xorFrom(QByteArray bytes, int start, const QByteArray &key);
QByteArray profileKey(int size);
QByteArray unscrambleProfile(const QByteArray &file);
QByteArray unscramble(const QByteArray &file);
QByteArray scramble(QByteArray plain);
QString tempPath(const QString &name);
bool loadBytes(PrintDataFile &data, QByteArray bytes);

// ---- Profile buffer builders ----
QByteArray record(const QByteArray &key, char type, const QByteArray &value);
QByteArray doubleRecord(const QByteArray &key, double value);
QByteArray stringRecord(const QByteArray &key, const QByteArray &value);
QByteArray profileBody(qint32 count, const QString &name, const QByteArray &records);
Profile sampleProfile();
PrinterInfo samplePrinter();
MaterialInfo sampleMaterial(const char *name, float diameter);

inline const QByteArray SNAPSHOT("\x89PNG\r\n\x1a\nsnapshot", 16);
inline const QByteArray ALPHA("\x89PNG\r\n\x1a\nalpha", 13);

// A complete file written by SaveDataFile.
QByteArray sampleFile(int materials = 2);

// Offsets of the sections in a plain image.
struct Layout
{
    int profile, printer, count, material0, material1, snapshot, alpha;
};

Layout layoutOf(const QByteArray &plain);
void comparePrinter(const PrinterInfo &a, const PrinterInfo &b);
void compareMaterial(const MaterialInfo &a, const MaterialInfo &b);
QByteArray bytesOf(const char *buf, int size);

} // namespace printdatatest

class TestPrintData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Profile: tst_printdata-profile.cpp
    void emptyProfileBuffer();
    void categoryNameTravelsAsHex();
    void profileBufferRoundTrip();
    void profileRecordRules();
    void damagedProfileBuffers_data();
    void damagedProfileBuffers();
    void appendTextForm_data();
    void appendTextForm();
    void compareProfile();
    void standaloneProfileFile();
    void independentProfileFixtureLoads();
    void damagedProfileFiles_data();
    void damagedProfileFiles();

    // Print data file: tst_printdata-file.cpp
    void saveAndLoadRoundTrip();
    void independentFixtureLoads();
    void damagedFiles_data();
    void damagedFiles();
    void checkValidMessages_data();
    void checkValidMessages();
    void emptySectionsLoad();
    void failedMaterialStaysInList();
    void reloadHoldsOnlyTheSecondFile();
    void scrambledByteChangesProfileNotHeader();
    void saveWithoutProfileKeepsFile();
    void snapshotNeedsBothImages();
    void scramblingAnyLengthAndStart();
};

#endif // PRINTDATATEST_H

#ifndef UTILITYTEST_H
#define UTILITYTEST_H

// The utility tests (tst_utility): the test class, its slots grouped by the
// file that defines them, and the fixture the files share (defined in
// tst_utility.cpp, which also holds the test's main).

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace utilitytest {

using FileMap = QMap<QString, QByteArray>;

inline const QString kSrc = QStringLiteral("/home/root/src");
inline const QString kDst = QStringLiteral("/home/root/dst");

// Every file below a device folder, by relative path, with its content;
// links are shown as "-> target".
FileMap snapshot(const QString &devDir);
void resetFolders();
// The source tree every scenario starts from.
void writeSourceTree();
QList<QFileInfo> selection(const QStringList &devPaths);
QByteArray bytes(int size);
bool makeLink(const QString &targetDev, const QString &linkDev);
ino_t inodeOf(const QString &devPath);
QStringList listedNames(const QString &devDir);

} // namespace utilitytest

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    // Names and display names: tst_utility.cpp
    void nameFunctions_data();
    void nameFunctions();
    void storageDisplayNames_data();
    void storageDisplayNames();

    // Listing and whole-file helpers: tst_utility.cpp
    void treeListingOrder();
    void treeListingSurvivesLinkCycle();
    void saveJsonReplacesFile();
    void saveJsonReportsShortWrite();
    void saveJsonFailureKeepsOldFile();
    void wholeFileHelpers();

    // Copy and move engine: tst_utility-copymove.cpp
    void copyFileBlockSizes_data();
    void copyFileBlockSizes();
    void copyFileNeverTruncatesItsSource_data();
    void copyFileNeverTruncatesItsSource();
    void copyFileFailuresLeaveNoTarget();
    void moveFileRenamesWithinFileSystem();
    void directoryCopyReportsFailedEntries();
    void directoryMoveStopsAtFailedEntry();
    void directoryMoveKeepsHiddenEntries();
    void copyMoveScenarios_data();
    void copyMoveScenarios();
    void linksNeverLeadOutOfTheStick_data();
    void linksNeverLeadOutOfTheStick();
    void targetThatIsALinkIsReplaced();
    void fullTargetFileSystem();

    // Identity, encoding and time: tst_utility-identity.cpp
    void hexStrings();
    void fuseIdentity_data();
    void fuseIdentity();
    void uniqueAndTaskIds_data();
    void uniqueAndTaskIds();
    void timeStampIsUtc();
    void base64CompressedBuffers();
    void boundedUncompress_data();
    void boundedUncompress();
    void outsideNumbers_data();
    void outsideNumbers();
    void timeZoneShowStrings_data();
    void timeZoneShowStrings();
    void randomPassword();
    void zeroTail_data();
    void zeroTail();
    void indicators();
    void jogCommands_data();
    void jogCommands();
    void xorKey();
    void macAddress();
};

#endif // UTILITYTEST_H

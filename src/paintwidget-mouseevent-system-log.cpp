// Serial-log viewer and export touch: the viewer pages through the copy it
// took of the shared log; the export panel walks from the choice of storage
// to the root of the SD card or of one USB stick and writes the copy there
// as "kelvotouch-serial-<pid>-<yyyyMMddhhmmss>.log". An export is reported
// saved only when every line, the flush, the file's sync and the close
// succeeded and the file reads back after the system-wide sync.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"
#include "utility/config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace pagekit;

namespace {

// The viewer waits this long for the printer link to let go of the log.
constexpr int LOG_LOCK_MS = 500;

// True when the canonical form of dir lies under the canonical form of
// root (strictly below it unless the root itself is allowed).
bool liesUnder(const QString &dir, const QString &root, bool rootAllowed)
{
    // canonicalFilePath() resolves links and ".." and returns an empty string for a path that does
    // not exist. A link that leads off the medium is therefore judged by its target, and a missing
    // directory or root counts as outside.
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalDir.isEmpty() || canonicalRoot.isEmpty())
        return false;
    if (canonicalDir == canonicalRoot)
        return rootAllowed;
    // The closing slash keeps the comparison to whole directory names. Without it "/mnt/card2"
    // would pass as lying under "/mnt/card". The root "/" already ends in a slash and gets no
    // second one.
    const QString prefix = canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/');
    return canonicalDir.startsWith(prefix);
}

// One line of the export file.
QByteArray logLine(const QString &time, const QString &text)
{
    // Giving both strings to one arg() call fills them in a single pass, so a "%2" inside the time
    // text is not taken for a placeholder.
    return QStringLiteral("%1| kelvotouch| serial: %2\n").arg(time, text).toUtf8();
}

} // namespace

// ---- Opening the viewer ----

// Copy the shared log under its lock (500 ms at most: a busy log opens an
// empty viewer) and show its last page.
void PaintWidget::openSerialLogViewer()
{
    showSerialLogPanel = true;
    // The old copy is dropped before the lock is tried, so a busy log does not show the lines of
    // an earlier visit.
    serialLogList.clear();
    serialLogStartTimeStr.clear();
    if (logManagerPtr && logManagerPtr->logMutex.tryLock(LOG_LOCK_MS)) {
        // The viewer and the export both work on this copy. Lines that arrive later do not shift
        // the pages and are seen only after the viewer is opened again.
        serialLogList = logManagerPtr->logList;
        serialLogStartTimeStr = logManagerPtr->logStartTimeStr;
        logManagerPtr->logMutex.unlock();
    }
    // At least one row is assumed, which keeps the division below from dividing by zero when there
    // are no labels.
    const int rows = labelSerialLogItem.isEmpty() ? 1 : labelSerialLogItem.size();
    const int pages = (serialLogList.size() + rows - 1) / rows;
    // With 45 lines and 20 rows there are (45 + 19) / 20 = 3 pages, so the viewer opens at index
    // 2. An empty log has 0 pages and stays at index 0.
    serialLogPageIndex = qMax(0, pages - 1);
}

// ---- Viewer ----

bool PaintWidget::pressSerialLogPanel(const QPoint &point)
{
    // The result box of an export appears over the viewer and gets the press first.
    if (serialLogExportMessageBox.isVisible() && screentouch::pressMessageBox(serialLogExportMessageBox, point))
        return true;
    for (ImageButton *b : {&buttonSerialLogClose, &buttonSerialLogExport, &buttonSerialLogPageNext,
                           &buttonSerialLogPageLast, &buttonSerialLogPagePrev, &buttonSerialLogPageFirst})
        if (pressButton(*b, point))
            return true;
    return false;
}

TouchEnd PaintWidget::releaseSerialLogPanel(const QPoint &point)
{
    if (screentouch::releaseMessageBox(serialLogExportMessageBox, point) != Message::NotMarked)
        return TouchEnd::Repaint;
    // The page count follows the same formula as in openSerialLogViewer(); if the two differed,
    // Last would not lead to the page the viewer opens on.
    const int rows = labelSerialLogItem.isEmpty() ? 1 : labelSerialLogItem.size();
    const int pages = (serialLogList.size() + rows - 1) / rows;
    return releaseButtons({&buttonSerialLogClose, &buttonSerialLogExport, &buttonSerialLogPageNext,
                           &buttonSerialLogPageLast, &buttonSerialLogPagePrev, &buttonSerialLogPageFirst},
                          point, [&](int i) {
                              switch (i) {
                              case 0:
                                  showSerialLogPanel = false;
                                  break;
                              case 1:
                                  showSerialLogExportPanel = true;
                                  // The export steps are 0 for the choice of storage, 1 for the
                                  // list of USB sticks, 2 for the SD card root and 3 for the root
                                  // of one stick.
                                  serialLogExportStep = 0;
                                  break;
                              case 2:
                                  // For an empty log pages - 1 is -1, so Next and Last leave the
                                  // index at 0.
                                  if (serialLogPageIndex < pages - 1)
                                      ++serialLogPageIndex;
                                  break;
                              case 3:
                                  if (serialLogPageIndex < pages - 1)
                                      serialLogPageIndex = pages - 1;
                                  break;
                              case 4:
                                  if (serialLogPageIndex > 0)
                                      --serialLogPageIndex;
                                  break;
                              default:
                                  if (serialLogPageIndex > 0)
                                      serialLogPageIndex = 0;
                                  break;
                              }
                          });
}

// ---- Export panel ----

bool PaintWidget::pressSerialLogExportPanel(const QPoint &point)
{
    if (serialLogExportMessageBox.isVisible() && screentouch::pressMessageBox(serialLogExportMessageBox, point))
        return true;
    if (pressButton(buttonSerialLogExportCancel, point) || pressButton(buttonSerialLogExportOK, point))
        return true;
    if (serialLogExportStep == 0) {
        // The choice of storage uses the first two row buttons; the list of sticks later uses the
        // same buttons for its entries.
        for (int i = 0; i < 2; ++i)
            if (ImageButton *row = listSlot(buttonExportEnterList, i))
                if (pressButton(*row, point))
                    return true;
        return false;
    }
    if (pressButton(buttonSerialLogExportBack, point) || pressButton(buttonSerialLogExportNext, point) ||
        pressButton(buttonSerialLogExportPrev, point))
        return true;
    // Rows can be pressed only in the list of sticks. In steps 2 and 3 they take no press, which
    // keeps the target at the root.
    if (serialLogExportStep == 1) {
        QList<QFileInfo> entries;
        logExportFileManager.getCurrentPageList(entries);
        for (int i = 0; i < entries.size(); ++i)
            if (ImageButton *row = listSlot(buttonExportEnterList, i))
                if (pressButton(*row, point))
                    return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseSerialLogExportPanel(const QPoint &point)
{
    if (screentouch::releaseMessageBox(serialLogExportMessageBox, point) != Message::NotMarked)
        return TouchEnd::Repaint;
    // Cancel and OK are asked before anything that depends on the step. OK in step 0 or 1 uses up
    // the release but writes nothing.
    TouchEnd end = releaseButtons(
        {&buttonSerialLogExportCancel, &buttonSerialLogExportOK}, point,
        [this](int i) {
            if (i == 0) {
                showSerialLogExportPanel = false;
                serialLogExportStep = 0;
            } else if (serialLogExportStep == 2 || serialLogExportStep == 3) {
                // Only the SD card root and a stick's root take the file.
                exportSerialLog();
            }
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // The choice of storage: the USB sticks, the SD card.
    if (serialLogExportStep == 0)
        return releaseButtons({listSlot(buttonExportEnterList, 0), listSlot(buttonExportEnterList, 1)}, point,
                              [this](int i) {
                                  if (i == 0) {
                                      serialLogExportStep = 1;
                                      logExportFileManager.makeRoot(QString::fromLatin1(MEDIA_ROOT), true);
                                  } else if (QFileInfo(devicePath(QString::fromLatin1(SD_CARD_ROOT))).isDir()) {
                                      // The step changes only once the card's directory has been
                                      // found, so without a card the panel stays at the choice of
                                      // storage.
                                      serialLogExportStep = 2;
                                      logExportFileManager.makeRoot(QString::fromLatin1(SD_CARD_ROOT), false);
                                  } else {
                                      showSerialLogExportMessage(tr("SD Card is not detected!"), QString());
                                  }
                              });
    if (serialLogExportStep < 1 || serialLogExportStep > 3)
        return TouchEnd::Quiet;

    end = releaseButtons(
        {&buttonSerialLogExportBack}, point,
        [this](int) {
            // Back leads from a stick's root to the list of sticks (3 to 1), and from the list or
            // the SD card to the choice of storage (1 or 2 to 0). The file manager goes up one
            // level with it.
            serialLogExportStep = serialLogExportStep == 3 ? 1 : 0;
            logExportFileManager.upDir();
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    const int pages = logExportFileManager.getPages();
    const int index = logExportFileManager.getCurrentIndex();
    // With no pages there is nothing to turn to and no entry to open.
    if (pages <= 0)
        return TouchEnd::Quiet;
    end = releaseButtons(
        {&buttonSerialLogExportNext, &buttonSerialLogExportPrev}, point,
        [&](int i) {
            if (i == 0 && index < pages - 1)
                logExportFileManager.nextPage();
            else if (i == 1 && index > 0)
                logExportFileManager.prevPage();
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    if (serialLogExportStep != 1)
        return TouchEnd::Quiet;

    // The sticks: one opens its root.
    QList<QFileInfo> entries;
    logExportFileManager.getCurrentPageList(entries);
    std::vector<ImageButton *> rows;
    // A slot without a button is added as well, not skipped, so that the position in rows remains
    // the entry number that cdDir() receives.
    for (int i = 0; i < entries.size(); ++i)
        rows.push_back(listSlot(buttonExportEnterList, i));
    return releaseButtons(rows, point, [this](int i) {
        serialLogExportStep = 3;
        logExportFileManager.cdDir(i);
    });
}

void PaintWidget::showSerialLogExportMessage(const QString &text, const QString &detail)
{
    // The viewer and the export panel share this box. exportSerialLog() closes its panel first, so
    // its result is answered in the viewer.
    serialLogExportMessageBox.setText(text, detail);
    serialLogExportMessageBox.setVisible(true);
}

// ---- The export file ----

// Write the copy to the root being browsed. The directory must resolve
// under the chosen medium, and a link with the file's name is not followed.
void PaintWidget::exportSerialLog()
{
    // The step is kept before it is reset, because the check below needs to know which medium was
    // chosen. The panel closes whatever the outcome.
    const int step = serialLogExportStep;
    showSerialLogExportPanel = false;
    serialLogExportStep = 0;

    const QString dir = logExportFileManager.getFullPath();
    // The SD card's own root is a valid target. MEDIA_ROOT is not, since it only holds the sticks:
    // a directory below it such as "<root>/stick" passes, the root itself does not.
    const bool inside = step == 2 ? liesUnder(dir, devicePath(QString::fromLatin1(SD_CARD_ROOT)), true)
                                  : liesUnder(dir, devicePath(QString::fromLatin1(MEDIA_ROOT)), false);
    const QString name = QStringLiteral("kelvotouch-serial-%1-%2.log")
                             .arg(QCoreApplication::applicationPid())
                             .arg(platformNow().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString path = dir + QLatin1Char('/') + name;

    QFile file(path);
    bool opened = false;
    if (inside) {
        // A logExportOpen function, when set, takes the place of the system call and gets the
        // QFile with its path already filled in.
        if (logExportOpen) {
            opened = logExportOpen(file);
        } else {
            // The file is opened by descriptor because O_NOFOLLOW has to be given to the system
            // call. O_TRUNC empties an existing file of the same name, and O_CLOEXEC keeps the
            // descriptor from programs started later.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                                  0644);
            // AutoCloseHandle hands the descriptor to the QFile, whose close() then closes it. If
            // the QFile did not open, the descriptor is still ours and is closed below.
            opened = fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            if (fd >= 0 && !opened)
                ::close(fd);
        }
    }
    // A directory outside the medium and a failed open end here with the same message; nothing has
    // been written at this point.
    if (!opened) {
        qWarning() << "[PaintMain]" << "log export: cannot create" << path;
        showSerialLogExportMessage(tr("This target directory could not be written!"), QString());
        return;
    }

    auto writeLine = [this, &file](const QByteArray &line) {
        const qint64 written = logExportWrite ? logExportWrite(file, line) : file.write(line);
        // A short write counts as a failure too, for example 40 of 60 bytes, not only a negative
        // result.
        return written == line.size();
    };
    const QString header = QStringLiteral("Log for Kelvo Touch version=%1, Firmware version=%2, Printer type=%3 serialno=%4")
                               .arg(QString::fromLatin1(KWQ_UI_VERSION), firmwareVersionString,
                                    getMachineTypeString(globalCfg.printerType), globalCfg.printerSerialNo);
    // The first line carries the start time of the log, not the time of the export.
    bool ok = writeLine(logLine(serialLogStartTimeStr, header));
    // The loop stops at the first line that fails, and ok then skips the flush and the sync as
    // well.
    for (int i = 0; ok && i < serialLogList.size(); ++i)
        ok = writeLine(logLine(serialLogList.at(i).time, serialLogList.at(i).info));
    // The order matters: flush() passes the QFile's buffer to the system, and fsync() then asks
    // for it to be put on the medium. The sync needs the handle, so it has to come before close().
    ok = ok && file.flush();
    ok = ok && ::fsync(file.handle()) == 0;
    // The file is closed after a failure too. An error raised while closing shows up only in
    // error(), which is why that is read afterwards.
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
        qWarning() << "[PaintMain]" << "log export: writing failed" << path;
        showSerialLogExportMessage(tr("This log file could not be saved!"), QString());
        return;
    }
    SetGlobalFileSync();
    // A second QFile looks the file up by its path again. This asks whether it can be found and
    // opened; the contents are not compared.
    QFile check(path);
    if (!check.open(QIODevice::ReadOnly)) {
        showSerialLogExportMessage(tr("The log file could not be buffered!"), QString());
        return;
    }
    check.close();
    // The detail shows the bare file name, which is enough to find the file in the root of the
    // medium.
    showSerialLogExportMessage(tr("The log file was saved successfully!"), name);
}

// The Print tab's lists: the folder page filled from the file browser with
// the previews of its print files, the edit tool bar kept in step with the
// selection, the interrupted tasks read from the power-loss records, the
// dashboard copied from the print-summary store with its tag filter and
// pages, and the preview of one print file. Also the settings' camera
// buttons, which page the same way.
//
// Every list is read only within the sizes the layout gave it
// (listSlot), so a page index past the end draws and loads nothing.

#include "paintwidget-print.h"

#include "kwqplatform.h"
#include "listpreviews.h"
#include "ui/uiimage.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPainter>

using namespace printtab;

namespace {

// How long the screen waits for the print-summary store.
constexpr int SUMMARY_LOCK_MS = 200;

// The suffix of the power-loss records in the application directory.
const QLatin1String RECORD_SUFFIX("powerloss");

} // namespace

// ---- Shared helpers ----

bool printtab::isGcodeSuffix(const QString &suffix)
{
    // Expects the suffix without its dot, as QFileInfo::suffix() returns it: "GCODE" matches,
    // ".gcode" does not.
    return suffix.compare(QLatin1String("gcode"), Qt::CaseInsensitive) == 0;
}

bool printtab::isFirmwareSuffix(const QString &suffix)
{
    // The folder page uses this to give such files their own picture and to keep them out of the
    // preview lookup.
    return suffix.compare(QLatin1String("firm"), Qt::CaseInsensitive) == 0;
}

QString printtab::folderTitle(const QString &hostPath, const QString &name)
{
    // "/media/sdb1": the media folder's prefix, a letter and a digit.
    const QString path = deviceDisplayPath(hostPath);
    // Only the top folder of a drive is retitled. "/media/sdb1" has 11 characters and its last
    // four, "sdb1", go to ChangeSystemName; "/media/sdb1/a" is longer and keeps its plain name.
    if (path.size() == 11 && path.startsWith(QLatin1String(USB_MEDIA_PREFIX)))
        return Utility::ChangeSystemName(path.right(4));
    return name;
}

void printtab::drawRule(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color)
{
    // The painter belongs to the caller, so its pen is put back after the line is drawn.
    painter.save();
    painter.setPen(QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(x1, y1, x2, y2);
    painter.restore();
}

// Returns one picture per entry of dataFiles, in the same order, so callers can match results to
// their slots by index. An empty path is allowed and yields the fallback without any decoding.
QList<QPixmap> PaintWidget::PrintArea::listPreviews(PaintWidget &s, const QStringList &dataFiles,
                                                    const QPixmap &fallback)
{
    // A page turn reads only the print data files it has not shown as
    // they are now, and decodes those side by side.
    QList<QPixmap> out;
    // Three parallel lists: entry k is one file to decode, and missingAt holds its position in the
    // result. If only the second of three files is cached, missingAt is {0, 2} and the second
    // decoded image goes to out[2].
    QList<QFileInfo> missing;
    QStringList missingPaths;
    QList<int> missingAt;
    for (int i = 0; i < dataFiles.size(); ++i) {
        const QFileInfo info(dataFiles.at(i));
        const QPixmap kept = s.listPreviewCache.find(info);
        out.append(kept.isNull() ? fallback : kept);
        if (kept.isNull() && !dataFiles.at(i).isEmpty()) {
            missing.append(info);
            missingPaths.append(dataFiles.at(i));
            missingAt.append(i);
        }
    }
    const QList<QImage> decoded = listpreviews::decode(missingPaths, QSize(PREVIEW_W, PREVIEW_H));
    for (int k = 0; k < decoded.size(); ++k) {
        // The fallback already stands in the result, so a failed image needs no more work. It is
        // not cached either, so the next call tries that file again.
        if (decoded.at(k).isNull())
            continue;
        // The decoder hands over QImage, which may be used off the GUI thread; the pixmap is made
        // here because QPixmap belongs to that thread.
        const QPixmap preview = QPixmap::fromImage(decoded.at(k));
        s.listPreviewCache.insert(missing.at(k), preview);
        out[missingAt.at(k)] = preview;
    }
    return out;
}

// ---- Folder page ----

void PaintWidget::updateCurrentDirView()
{
    // The order matters. The file browser is read again before the page is filled from it, the
    // checks are cleared because the slots may now hold other files, and the tool bar comes last
    // since it counts those checks.
    fileManager.refresh();
    updateModelInfos();
    PrintArea::uncheckEntries(*this);
    updateEditModeButtonState();
}

void PaintWidget::updateModelInfos()
{
    // Fills the page in two passes: this loop sets names and the pictures of folders and firmware,
    // then getPrintFileInfos sets those of the print files. Both passes match entry i to button i.
    QList<QFileInfo> entries;
    fileManager.getCurrentPageList(entries);
    for (int i = 0; i < entries.size(); ++i) {
        ImageButton *button = listSlot(buttonModels, i);
        if (!button)
            break;
        // A print file matches neither branch and keeps its old picture until the preview pass
        // below.
        const QFileInfo &entry = entries.at(i);
        if (entry.isDir())
            button->changeImage(selectDefaultName(QStringLiteral(":/4/model-folder")), 0);
        else if (isFirmwareSuffix(entry.suffix()))
            button->changeImage(selectDefaultName(QStringLiteral(":/4/model-firm")), 0);
        button->setVisible(true);
        if (TextLabel *name = listSlot(textModels, i))
            name->setText(entry.isDir() ? folderTitle(entry.absoluteFilePath(), entry.fileName()) : entry.fileName());
    }
    // Buttons past the last entry are hidden afterwards: with three entries, those from index 3 on
    // disappear, and an empty folder hides the whole page.
    getPrintFileInfos(entries, buttonModels);
    for (int i = entries.size(); i < buttonModels.size(); ++i)
        buttonModels[i].setVisible(false);
}

void PaintWidget::getPrintFileInfos(const QList<QFileInfo> &infos, QList<ImageButton> &buttons)
{
    const QPixmap fallback = uiLoadPixmap(selectDefaultName(QStringLiteral(":/4/model-default")));
    // The pointers lead into the caller's list, which is not resized here. Buttons and data files
    // are added in pairs, so for a folder followed by two print files, shown holds buttons 1 and 2
    // and they take previews 0 and 1.
    QList<ImageButton *> shown;
    QStringList dataFiles;
    for (int i = 0; i < infos.size(); ++i) {
        ImageButton *button = listSlot(buttons, i);
        if (!button)
            break;
        const QFileInfo &entry = infos.at(i);
        // These already have their picture from updateModelInfos and have no preview to look up.
        if (entry.isDir() || isFirmwareSuffix(entry.suffix()))
            continue;
        shown.append(button);
        dataFiles.append(Utility::getDataName(entry.absoluteFilePath()));
    }
    const QList<QPixmap> previews = PrintArea::listPreviews(*this, dataFiles, fallback);
    for (int k = 0; k < shown.size(); ++k)
        shown.at(k)->changeImage(previews.at(k), 0);
}

void PaintWidget::updateEditModeButtonState()
{
    // qAsConst keeps the loop from detaching the shared Qt list, which would copy the buttons just
    // to count them.
    int checked = 0;
    for (const ImageButton &b : qAsConst(buttonModels))
        if (b.isChecked())
            ++checked;
    // Adding a folder needs no selection. Copy, move and delete need at least one entry, and
    // rename exactly one: with two checked, rename goes off while the other three stay on.
    buttonFileListAddFolder.setEnabled(true);
    buttonFileListCopy.setEnabled(checked >= 1);
    buttonFileListMove.setEnabled(checked >= 1);
    buttonFileListDelete.setEnabled(checked >= 1);
    buttonFileListRename.setEnabled(checked == 1);
}

void PaintWidget::restoreNormalFolderView()
{
    // Both mode flags and the folder-only view are reset before updateCurrentDirView at the end,
    // so that the page is filled once, from the normal listing.
    showFileListEditMode = false;
    showFileListCopyMoveMode = false;
    PrintArea::uncheckEntries(*this);
    buttonFileListEdit.setText(tr("Edit"));
    fileManager.setFolderView(false);
    updateCurrentDirView();
}

void PaintWidget::PrintArea::uncheckEntries(PaintWidget &s)
{
    // Changes the checks alone. The tool bar does not follow until updateEditModeButtonState runs.
    for (ImageButton &b : s.buttonModels)
        b.setChecked(false);
}

// ---- Interrupted tasks ----

void PaintWidget::loadTempTaskList()
{
    // Rebuilds the list from disk, newest record first, as QDir::Time sorts. The pictures are not
    // touched, so updateTempTaskListImages has to follow for them to match the new order.
    lossFiles.clear();
    const QFileInfoList files = QDir(applicationPath).entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(RECORD_SUFFIX, Qt::CaseInsensitive) != 0)
            continue;
        PowerLossFile record;
        // A record that fails to load is skipped but left on disk, unlike one with a negative
        // print line, which is deleted below.
        if (!record.loadFile(file.absoluteFilePath()))
            continue;
        if (record.printLineNo < 0) {
            QFile::remove(file.absoluteFilePath());
            qDebug() << "[PaintMain]" << "update temp task list: load power file, print line invalid";
            continue;
        }
        lossFiles.push_back(record);
    }
}

void PaintWidget::updateTempTaskListImages()
{
    const int perPage = pageSizes().tempTasks;
    const int n = int(lossFiles.size());
    // With 4 tasks per page and 10 tasks, page 2 covers 8 to 9. Page 3 would start at 12, past the
    // end, so the index itself is set back to 0. With no tasks the range is empty and nothing is
    // loaded.
    int start = lossPageIndex * perPage;
    if (start >= n || start < 0) {
        lossPageIndex = 0;
        start = 0;
    }
    const int end = qMin(start + perPage, n);
    QList<QPixmap *> targets;
    QStringList dataFiles;
    for (int k = 0; k < end - start; ++k) {
        QPixmap *slot = listSlot(tempTaskImgList, k);
        if (!slot)
            break;
        // Pointers to the slots are collected first, so that all previews of the page are fetched
        // in one call and then written back by index.
        targets.append(slot);
        dataFiles.append(Utility::getDataName(lossFiles[size_t(start + k)].fileName));
    }
    const QList<QPixmap> previews = PrintArea::listPreviews(*this, dataFiles, tempTaskDefaultImg);
    for (int k = 0; k < targets.size(); ++k)
        *targets.at(k) = previews.at(k);
}

// ---- Dashboard ----

void PaintWidget::loadSummaryTaskList()
{
    // If the store stays locked for the whole wait, the dashboard keeps the totals and list it
    // had.
    if (!printSummaryServer->trylock(SUMMARY_LOCK_MS))
        return;
    summaryTaskAllFilamentUsed1 = printSummaryServer->summaryTaskAllFilamentUsed1;
    summaryTaskAllFilamentUsed2 = printSummaryServer->summaryTaskAllFilamentUsed2;
    summaryTaskAllPrintTime = printSummaryServer->summaryTaskAllPrintTime;
    // The list is copied while the lock is held. Filtering then works on the copy, which is why
    // the lock can be released before it.
    printSummaryList = *printSummaryServer->getSummaryListPtr();
    printSummaryServer->unlock();
    updateFilterSummaryTaskList();
}

void PaintWidget::updateFilterSummaryTaskList()
{
    // Everything is reset before the early return, so an empty keyword leaves an empty filtered
    // list and zero totals, not the full list.
    summaryTaskFilterPrintTime = 0;
    summaryTaskFilterFilamentUsed1 = 0;
    summaryTaskFilterFilamentUsed2 = 0;
    printSummaryFilterList.clear();
    printSummaryFilterListMap.clear();
    if (summaryTaskFilterKeyword.isEmpty() || printSummaryList.empty())
        return;
    for (size_t i = 0; i < printSummaryList.size(); ++i) {
        const PrintSummmaryItem &item = printSummaryList[i];
        // Tags must match exactly, including upper and lower case.
        if (item.userTag != summaryTaskFilterKeyword)
            continue;
        printSummaryFilterList.push_back(item);
        // Maps a filtered position back to the full list: for tags A, B, A and keyword A it holds
        // {0, 2}. The indexes are good only for the current printSummaryList, so the filter must
        // run again whenever that list is replaced.
        printSummaryFilterListMap.push_back(int(i));
        summaryTaskFilterPrintTime += item.totalTime;
        summaryTaskFilterFilamentUsed1 += item.estimatedFilament1;
        summaryTaskFilterFilamentUsed2 += item.estimatedFilament2;
    }
}

int PaintWidget::getSummaryTaskPages(int totalNum)
{
    // The first page holds fewer entries and the rest is rounded up. With 4 on the first page and
    // 6 on later ones, 10 entries give 1 + (6 + 5) / 6 = 2 pages and 11 give 3. An empty list
    // still has one page.
    const int first = pageSizes().dashboardFirst;
    const int later = pageSizes().dashboardLater;
    if (totalNum <= first)
        return 1;
    return 1 + (totalNum - first + later - 1) / later;
}

void PaintWidget::getSummaryTaskRange(int totalNum, int index, int &start, int &end)
{
    // Entries are stored oldest first and shown newest first: a page runs
    // from start down to end; start < end is an empty page.
    const int first = pageSizes().dashboardFirst;
    const int later = pageSizes().dashboardLater;
    // With 11 entries, 4 on the first page and 6 later, page 0 runs from 10 to 7, page 1 from 6 to
    // 1 and page 2 from 0 to 0. Page 3 gets start -6 and end 0, so it is empty, as is page 0 of an
    // empty list.
    if (index <= 0) {
        start = totalNum - 1;
        end = qMax(totalNum - first, 0);
    } else {
        start = totalNum - first - later * (index - 1) - 1;
        end = qMax(totalNum - first - later * index, 0);
    }
}

void PaintWidget::updateSummaryTaskListImages(const std::vector<PrintSummmaryItem> &list)
{
    int start = -1;
    int end = 0;
    getSummaryTaskRange(int(list.size()), summaryPageIndex, start, end);
    // The first page leaves its leading slots to the totals.
    int slot = summaryPageIndex == 0 ? pageSizes().dashboardLater - pageSizes().dashboardFirst : 0;
    QList<QPixmap *> images;
    QStringList dataFiles;
    // The entry index falls while the slot rises, which puts the newest entry first. With 4
    // entries on the first page and 6 on later ones, the first page begins at slot 2.
    for (int i = qMin(start, int(list.size()) - 1); i >= end; --i, ++slot) {
        QPixmap *image = listSlot(summaryTaskImgList, slot);
        if (!image)
            break;
        const PrintSummmaryItem &entry = list[size_t(i)];
        QString dataFile = Utility::getDataName(devicePath(entry.fileName));
        // The data file beside the print file is preferred. Otherwise the copy named by the hash
        // is tried, provided the name is a bare one; if not, the path stays empty and listPreviews
        // returns the default picture.
        if (!Utility::TestFileReadable(dataFile)) {
            // The copy kept with the history; a hash is a bare name.
            const QString copy = entry.dataHash + QStringLiteral(".data");
            dataFile = Utility::IsBareName(copy)
                           ? applicationFolder(APP_PRINT_STAT_DIR) + QLatin1Char('/') + copy
                           : QString();
        }
        images.append(image);
        dataFiles.append(dataFile);
    }
    const QList<QPixmap> previews = PrintArea::listPreviews(*this, dataFiles, summaryTaskDefaultImg);
    for (int k = 0; k < images.size(); ++k)
        *images.at(k) = previews.at(k);
}

// ---- Preview of one print file ----

void PaintWidget::getScreenshot(const QFileInfo &info, PrintDataFile &printDataFile, QPixmap &target,
                                QPixmap &alpha, int width, int height)
{
    // When loading fails, both pictures are emptied so none from an earlier file remains. On
    // success printDataFile stays loaded for the caller.
    if (!printDataFile.LoadDataFile(Utility::getDataName(info))) {
        target = QPixmap();
        alpha = QPixmap();
        printDataFile.Reset();
        return;
    }
    auto decode = [width, height](const char *buffer, int size, QPixmap &out) {
        QPixmap image;
        if (size <= 0 || !image.loadFromData(reinterpret_cast<const uchar *>(buffer), uint(size), "PNG")) {
            out = QPixmap();
            return;
        }
        // The picture is fitted inside the box with its proportions kept: 400 x 300 into 200 x 200
        // becomes 200 x 150. A zero or negative width or height keeps the original size.
        out = width > 0 && height > 0 ? image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation)
                                      : image;
    };
    // The two pictures are decoded independently, so one may come out null while the other is
    // valid.
    decode(printDataFile.snapshotBuf, printDataFile.snapshotSize, target);
    decode(printDataFile.snapshotAlphaBuf, printDataFile.snapshotAlphaSize, alpha);
}

// ---- Camera list of the settings ----

void PaintWidget::updateCameraListView()
{
    // Portrait uses one row centred on x 434: one camera takes the middle, two stand at equal
    // distance from it, three use the middle places of the full row of five. Any other count uses
    // that full row from the left.
    const int n = cameraPathList.size();
    const bool portrait = screenBuild == UiBuild::Portrait;
    QList<QPoint> places;
    if (portrait) {
        QList<int> xs;
        if (n == 1)
            xs = {434};
        else if (n == 2)
            xs = {271, 597};
        else if (n == 3)
            xs = {264, 434, 604};
        else
            xs = {94, 264, 434, 604, 774};
        for (int x : xs)
            places.append(QPoint(x, 242));
    } else if (n == 1) {
        places.append(QPoint(279, 199));
    } else {
        // Places are filled row by row, so the second camera stands at (365, 199) and the third at
        // (194, 370).
        for (int y : {199, 370, 541})
            for (int x : {194, 365})
                places.append(QPoint(x, y));
    }
    for (int i = 0; i < buttonCameraItems.size(); ++i) {
        ImageButton &button = buttonCameraItems[i];
        // Buttons without a place keep their old position. With a single camera these are hidden
        // below in any case.
        if (i < places.size())
            button.setPos(places.at(i).x(), places.at(i).y());
        TextLabel *label = listSlot(labelCameraItems, i);
        // The label takes its place from the button, so it must be set after the button has moved.
        if (label)
            label->setMetrics(button.getPos().x(), button.getPos().y() + 107, button.getSize().width(), 25);
        button.setPressed(false);
        // The name is looked up only for a shown button, where i is below n, so the path list is
        // not read past its end. Hidden buttons get an empty label.
        const bool shown = i < qMin(n, pageSizes().cameras);
        button.setVisible(shown);
        if (label)
            label->setText(shown ? Utility::GetCameraName(cameraPathList.at(i)) : QString());
    }
}

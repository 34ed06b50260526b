// Print tab touch, the dashboard: a record opens its pop-up (from its file,
// or from the print data kept with the history when the file is gone, with
// Print disabled), a record's tag opens the tag editor, the filter button
// the filter panel; paging newest first. The screen works on its copy of
// the print-summary store and changes the store only under its lock.

#include "paintwidget-print.h"
#include "paintwidget-kit.h"
#include "kwqplatform.h"

#include "utility/utility.h"

#include <QFile>

using namespace printtab;
using namespace pagekit;

namespace {

// The store's own file: the "test_" name in factory mode.
QString summaryFile()
{
    // Both names lie in the same directory; the different name keeps edits made in factory mode
    // out of the regular history.
    return printLogDirectory() +
           QLatin1String(isFactoryMode ? TEST_SUMMARY_FILE_NAME : PRINT_SUMMARY_FILE_NAME);
}

// The same record of the history: one task, one kept print data file, one
// moment.
bool sameRecord(const PrintSummmaryItem &a, const PrintSummmaryItem &b)
{
    // The tag is left out on purpose of the comparison: saveEditedTag looks for a record whose tag
    // it is about to change, and a different tag must not make it another record.
    return a.taskHash == b.taskHash && a.dataHash == b.dataHash && a.timeStamp == b.timeStamp;
}

} // namespace

// ---- Shared pieces ----

TouchEnd PaintWidget::PrintArea::releaseSummaryKeyboard(WifiAlphabetKeyboard &board, TextEditImage &edit,
                                                        const QPoint &point)
{
    // PassOn tells the panel that the keyboard had no part in the release, because it is hidden or
    // no key was hit, so the panel goes on to its buttons and its field.
    if (!board.isVisible())
        return TouchEnd::PassOn;
    const int key = releaseKey(board, point);
    if (key < 0)
        return TouchEnd::PassOn;
    // The special keys are numbered after the character keys, so their numbers move with the
    // layout. With 30 character keys, 31 deletes, 32 switches caps lock, 33 switches symbols, 34
    // types its own text and 35 hides the keyboard.
    const int characters = board.getNormalButtonsNum();
    if (key >= 1 && key <= characters)
        edit.AppendText(board.getKey(key));
    else if (key == characters + 1)
        edit.DeleteEnd();
    else if (key == characters + 2)
        board.setCapsLockSwitch();
    else if (key == characters + 3)
        board.setSymbolSwitch();
    else if (key == characters + 4)
        edit.AppendText(board.getKey(key));
    else if (key == characters + 5)
        board.setVisible(false);
    // A key outside those ranges changes nothing but still ends the touch, so it can't reach a
    // button behind the keyboard.
    return TouchEnd::Repaint;
}

namespace {

// The field of a panel: a release on it focuses it and shows the keyboard.
TouchEnd releaseSummaryField(TextEditImage &edit, WifiAlphabetKeyboard &board, const QPoint &point)
{
    // The last step of both panels, so a release that hits nothing ends as Quiet and is not passed
    // on. Taking the field also brings back a keyboard that was hidden with its own key.
    switch (releaseEdit(edit, point)) {
    case Field::Taken:
        board.setVisible(true);
        return TouchEnd::Repaint;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::NotHit:
        break;
    }
    return TouchEnd::Quiet;
}

} // namespace

// ---- Press ----

bool PaintWidget::pressDashboardPage(const QPoint &point)
{
    // An open panel gets every press, even one that hits nothing in it, so the list behind can't
    // be marked. The release asks the panels in the same order.
    if (showSummaryTaskPopupPanel)
        return pressButton(buttonSummaryTaskPrint, point) || pressButton(buttonSummaryTaskClosePanel, point);
    // The tag editor and the filter panel have the same parts and share this test. The keyboard is
    // asked only while visible, otherwise its hidden keys would take presses meant for what is
    // painted there.
    auto editor = [&point](WifiAlphabetKeyboard &board, ImageButton &cancel, ImageButton &ok, ImageButton &clear,
                           TextEditImage &edit) {
        return (board.isVisible() && pressKey(board, point)) || pressButton(cancel, point) || pressButton(ok, point) ||
               pressButton(clear, point) || pressEdit(edit, point);
    };
    if (showSummaryTaskEditTagPopupPanel)
        return editor(summaryTagBoard, buttonSummaryEditTagCancel, buttonSummaryEditTagOK, buttonSummaryEditTagClear,
                      editSummaryTagName);
    if (showSummaryTaskFilterPanel)
        return editor(summaryFilterBoard, buttonSummaryChangeFilterCancel, buttonSummaryChangeFilterOK,
                      buttonSummaryChangeFilterClear, editSummaryFilterName);
    if (pressButton(buttonSummaryBack, point) || pressButton(buttonSummaryTaskFilter, point))
        return true;
    const int count = int(PrintArea::currentSummaryList(*this).size());
    int first = -1;
    int last = 0;
    getSummaryTaskRange(count, summaryPageIndex, first, last);
    // The first page may hold fewer records than the later ones and then uses the last slots of
    // the lists. If dashboardLater were 6 and dashboardFirst 4, the offset would be 2 and the
    // newest record would sit in slot 2; on later pages it is 0.
    const int offset = summaryPageIndex == 0 ? pageSizes().dashboardLater - pageSizes().dashboardFirst : 0;
    // Tags are tried before rows, so a tag wins where the two overlap. Indexes run down from the
    // newest record, and qMin keeps them inside the list, while the slot is still counted from
    // first. An empty list starts at -1, so no slot is tried.
    for (QList<ImageButton> *rows : {&buttonSummaryEditTags, &buttonSummaryTaskList})
        for (int i = qMin(first, count - 1); i >= last; --i)
            if (ImageButton *b = listSlot(*rows, first - i + offset))
                if (pressButton(*b, point))
                    return true;
    return pressButton(buttonSummaryTaskNext, point) || pressButton(buttonSummaryTaskPrev, point);
}

// ---- Release ----

TouchEnd PaintWidget::releaseDashboardPage(const QPoint &point)
{
    if (showSummaryTaskPopupPanel)
        return PrintArea::releaseSummaryPopup(*this, point);
    if (showSummaryTaskEditTagPopupPanel)
        return PrintArea::releaseTagEditor(*this, point);
    if (showSummaryTaskFilterPanel)
        return PrintArea::releaseFilterPanel(*this, point);

    TouchEnd end = releaseButtons(
        {&buttonSummaryBack, &buttonSummaryTaskFilter}, point,
        [this](int i) {
            if (i == 0) {
                currentFolderView = 0;
                return;
            }
            showSummaryTaskFilterPanel = true;
            // The field starts with the keyword in force, so OK without a change finds it equal
            // and rebuilds nothing.
            editSummaryFilterName.setText(summaryTaskFilterKeyword);
            summaryFilterBoard.setVisible(true);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // The page's records, newest first: their tag pills, then the rows.
    const std::vector<PrintSummmaryItem> &list = PrintArea::currentSummaryList(*this);
    const int count = int(list.size());
    int first = -1;
    int last = 0;
    getSummaryTaskRange(count, summaryPageIndex, first, last);
    const int offset = summaryPageIndex == 0 ? pageSizes().dashboardLater - pageSizes().dashboardFirst : 0;
    const int newest = qMin(first, count - 1);
    // Both lists are filled together from the newest record down, so button k of either belongs to
    // record newest - k: with newest 9, button 3 is record 6. Skipping an entry in one of them
    // would shift all that follow.
    std::vector<ImageButton *> tags, rows;
    for (int i = newest; i >= last; --i) {
        tags.push_back(listSlot(buttonSummaryEditTags, first - i + offset));
        rows.push_back(listSlot(buttonSummaryTaskList, first - i + offset));
    }
    end = releaseButtons(
        tags, point,
        [&](int k) {
            const int i = newest - k;
            const PrintSummmaryItem &record = list[size_t(i)];
            showSummaryTaskEditTagPopupPanel = true;
            summaryTagBoard.setVisible(true);
            editSummaryTagName.setText(record.userTag);
            textSummaryTagName.setText(record.userTag.isEmpty() ? tr("Add Tag") : tr("Edit Tag"));
            // saveEditedTag needs the place in the full list. Without a filter i is that place;
            // with one, the map translates it: for a map of 2, 5, 9, filtered place 1 is record 5.
            // The filtered place is kept too, so the record can leave the filtered list if its tag
            // changes. A full index of -1 makes the save do nothing.
            if (summaryTaskFilterKeyword.isEmpty()) {
                summaryListSelectedIndex = i;
                summaryFilteredListSelectedIndex = -1;
            } else {
                summaryListSelectedIndex =
                    i < int(printSummaryFilterListMap.size()) ? printSummaryFilterListMap[size_t(i)] : -1;
                summaryFilteredListSelectedIndex = i;
            }
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    end = releaseButtons(
        rows, point,
        [&](int k) {
            // Taken by value, so the record stays whole whatever happens to the lists while it is
            // being opened.
            const PrintSummmaryItem record = list[size_t(newest - k)];
            PrintArea::openSummaryRecord(*this, record);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // Everything fits on the first page, so there is nothing to turn to.
    if (count <= pageSizes().dashboardFirst)
        return TouchEnd::Quiet;
    const int pages = getSummaryTaskPages(count);
    return releaseButtons({summaryPageIndex < pages - 1 ? &buttonSummaryTaskNext : nullptr,
                           summaryPageIndex > 0 ? &buttonSummaryTaskPrev : nullptr},
                          point, [&](int i) {
                              // Place 0 is Next and 1 is Prev, since a null entry keeps its place.
                              // Next is missing on the last page and Prev on the first, so the
                              // step needs no further limit.
                              summaryPageIndex += i == 0 ? 1 : -1;
                              updateSummaryTaskListImages(list);
                          });
}

// ---- The record pop-up ----

void PaintWidget::PrintArea::openSummaryRecord(PaintWidget &s, const PrintSummmaryItem &record)
{
    // The history names the file by its device path.
    const QFileInfo file(devicePath(record.fileName));
    // Judged by the name alone, before the file is opened. A refusal clears the chosen file and
    // opens no pop-up.
    if (!isGcodeSuffix(file.suffix())) {
        s.selectSummaryFileItem = SimpleFileItem();
        showMessage(s, PaintWidget::tr("File selected does not end with \".gcode\"!"));
        return;
    }
    QFile gcode(file.absoluteFilePath());
    // Opening is itself the test for the file: one that exists but can't be read is also shown
    // from the record's figures.
    if (gcode.open(QIODevice::ReadOnly)) {
        // Cleared before parsing, so that a value this file doesn't give is not left over from the
        // record opened before.
        s.selectGcodeFileStat.clear();
        GCodeFile::parseStatFromGCode(gcode, s.selectGcodeFileStat);
        gcode.close();
        s.selectSummaryFileItem.fileName = file.absoluteFilePath();
        s.selectSummaryFileItem.fileSize = file.size();
        s.selectFileInfo = file;
        s.buttonSummaryTaskPrint.setEnabled(true);
    } else {
        // The file is gone: the record's own figures and the print data
        // kept with the history; it cannot be printed again.
        s.selectGcodeFileStat.clear();
        s.selectGcodeFileStat.printTime = float(record.estimatedTime);
        s.selectGcodeFileStat.filamentUsed1InG = record.estimatedFilament1;
        s.selectGcodeFileStat.filamentUsed2InG = record.estimatedFilament2;
        s.selectSummaryFileItem.fileName = file.absoluteFilePath();
        s.selectSummaryFileItem.fileSize = record.gcodeInitialFileSize;
        // The name comes from the record's hash: "abc" gives "abc.data". It is joined to the
        // folder only if it is a bare name, which keeps the path inside that folder; otherwise
        // selectFileInfo names no file at all.
        const QString copy = record.dataHash + QStringLiteral(".data");
        s.selectFileInfo = QFileInfo(Utility::IsBareName(copy)
                                         ? applicationFolder(APP_PRINT_STAT_DIR) + QLatin1Char('/') + copy
                                         : QString());
        // One button serves all records, so both branches must set it; otherwise its state would
        // carry over to the next record opened.
        s.buttonSummaryTaskPrint.setEnabled(false);
    }
    // selectFileInfo now names either the file or the kept print data, so one call gets the
    // pictures for both cases. It comes before the flag, so the pop-up doesn't appear with the
    // pictures of the last record.
    s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.summaryTaskPopupPanelModelImg,
                    s.summaryTaskPopupPanelAlphaImg, -1, -1);
    s.showSummaryTaskPopupPanel = true;
}

TouchEnd PaintWidget::PrintArea::releaseSummaryPopup(PaintWidget &s, const QPoint &point)
{
    // A disabled button keeps its mark and takes no release.
    return releaseButtons({ifEnabled(s.buttonSummaryTaskPrint), ifEnabled(s.buttonSummaryTaskClosePanel)}, point,
                          [&s](int i) {
                              // The places stay the same when Print is disabled: 0 is Print and 1
                              // is Close.
                              if (i == 0)
                                  startPrint(s, s.summaryTaskPopupPanelModelImg, s.summaryTaskPopupPanelAlphaImg,
                                             LOGPRINT_CLICK_SUMMARYSTART);
                              else
                                  s.showSummaryTaskPopupPanel = false;
                          });
}

// ---- Tag editor ----

bool PaintWidget::PrintArea::saveEditedTag(PaintWidget &s, const QString &tag)
{
    const int index = s.summaryListSelectedIndex;
    // Nothing selected counts as success, as does an unchanged tag below: neither takes the lock
    // nor writes the file. False is returned only when the store no longer has the record.
    if (index < 0 || index >= int(s.printSummaryList.size()))
        return true;
    // A reference, so the assignment at the end changes the screen's own list.
    PrintSummmaryItem &copy = s.printSummaryList[size_t(index)];
    if (copy.userTag == tag)
        return true;
    // The store may have changed since the copy was made (a record added,
    // the history cleared): the record is found by its identity, not by
    // its place.
    bool found = false;
    // The lock is held up to the explicit unlock, so no return may be put in between. The calls
    // inside are the NoLocked ones, and the pointer to the records is used only within this span.
    printSummaryServer->lock();
    std::vector<PrintSummmaryItem> &records = *printSummaryServer->getSummaryListPtr();
    for (size_t i = 0; i < records.size(); ++i) {
        if (!sameRecord(records[i], copy))
            continue;
        // i is the place in the store and may differ from index: the copy's record 4 can be the
        // store's 5 if one was added before it.
        printSummaryServer->editItemNoLocked(int(i), tag);
        printSummaryServer->saveFileNoLocked(summaryFile());
        found = true;
        break;
    }
    printSummaryServer->unlock();
    // The copy takes the tag only once the store has it, so the two don't drift apart when the
    // record is gone.
    if (found)
        copy.userTag = tag;
    return found;
}

// Keyboard, buttons and field are asked in turn, and each passes the release on if it had no part
// in it. OK is the only one that writes to the history.
TouchEnd PaintWidget::PrintArea::releaseTagEditor(PaintWidget &s, const QPoint &point)
{
    const TouchEnd keyboard = releaseSummaryKeyboard(s.summaryTagBoard, s.editSummaryTagName, point);
    if (keyboard != TouchEnd::PassOn)
        return keyboard;
    // Called last in the OK branch, because the steps before it still read the selected indexes
    // that it resets. With both at -1, no later save can hit this record by accident.
    auto close = [&s] {
        s.showSummaryTaskEditTagPopupPanel = false;
        s.summaryTagBoard.setVisible(false);
        s.summaryListSelectedIndex = -1;
        s.summaryFilteredListSelectedIndex = -1;
    };
    const TouchEnd end = releaseButtons(
        {&s.buttonSummaryEditTagCancel, &s.buttonSummaryEditTagOK, &s.buttonSummaryEditTagClear}, point,
        [&](int i) {
            if (i == 0) {
                close();
                return;
            }
            // Only the text is emptied and the editor stays open; the tag itself is removed when
            // OK stores the empty text.
            if (i == 2) {
                s.editSummaryTagName.setText(QString());
                return;
            }
            const QString tag = s.editSummaryTagName.getText();
            if (!saveEditedTag(s, tag)) {
                // The record is gone from the history: nothing was written;
                // show the history as it is now.
                s.loadSummaryTaskList();
            } else {
                const int filtered = s.summaryFilteredListSelectedIndex;
                // Without a filter the index is -1 and nothing is removed. The filtered list has
                // its own copy of the record, still with the old tag, so comparing it with the new
                // one shows whether the record has to leave.
                if (filtered >= 0 && filtered < int(s.printSummaryFilterList.size()) &&
                    s.printSummaryFilterList[size_t(filtered)].userTag != tag) {
                    const PrintSummmaryItem &record = s.printSummaryFilterList[size_t(filtered)];
                    // The filter's totals cover the filtered records, so this record's share goes
                    // with it. This must come before the erase, since record refers to the element
                    // being erased.
                    s.summaryTaskFilterPrintTime -= record.totalTime;
                    s.summaryTaskFilterFilamentUsed1 -= record.estimatedFilament1;
                    s.summaryTaskFilterFilamentUsed2 -= record.estimatedFilament2;
                    // Its tag no longer equals the keyword.
                    s.printSummaryFilterList.erase(s.printSummaryFilterList.begin() + filtered);
                    // The map is parallel to the filtered list, so the same place is erased in
                    // both: 2, 5, 9 without place 1 becomes 2, 9. The remaining values stay right,
                    // because the full list loses no record.
                    if (filtered < int(s.printSummaryFilterListMap.size()))
                        s.printSummaryFilterListMap.erase(s.printSummaryFilterListMap.begin() + filtered);
                }
            }
            const std::vector<PrintSummmaryItem> &list = currentSummaryList(s);
            // The list may have become shorter. If the record was the only one on page 2, two
            // pages are left and the view steps back to page 1.
            const int pages = s.getSummaryTaskPages(int(list.size()));
            if (s.summaryPageIndex >= pages)
                s.summaryPageIndex = pages - 1;
            s.updateSummaryTaskListImages(list);
            close();
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    return releaseSummaryField(s.editSummaryTagName, s.summaryTagBoard, point);
}

// ---- Filter ----

TouchEnd PaintWidget::PrintArea::releaseFilterPanel(PaintWidget &s, const QPoint &point)
{
    // Asked before the buttons and the field, as in the tag editor, so a visible key wins over
    // whatever lies behind it.
    const TouchEnd keyboard = releaseSummaryKeyboard(s.summaryFilterBoard, s.editSummaryFilterName, point);
    if (keyboard != TouchEnd::PassOn)
        return keyboard;
    const TouchEnd end = releaseButtons(
        {&s.buttonSummaryChangeFilterCancel, &s.buttonSummaryChangeFilterOK, &s.buttonSummaryChangeFilterClear}, point,
        [&s](int i) {
            // Emptying the field leaves the filter in force. OK with an empty field then turns it
            // off, as an empty keyword stands for the full list.
            if (i == 2) {
                s.editSummaryFilterName.setText(QString());
                return;
            }
            const QString keyword = s.editSummaryFilterName.getText();
            // Cancel and an unchanged keyword skip the rebuild and only close the panel.
            if (i == 1 && keyword != s.summaryTaskFilterKeyword) {
                // Stored before the rebuild, which is given no keyword of its own. The page then
                // goes back to 0, because the old page may not exist in the new list.
                s.summaryTaskFilterKeyword = keyword;
                s.updateFilterSummaryTaskList();
                s.summaryPageIndex = 0;
                s.updateSummaryTaskListImages(currentSummaryList(s));
            }
            // After Cancel the typed text may remain in the field; it does no harm, because
            // opening the panel fills in the keyword in force again.
            s.showSummaryTaskFilterPanel = false;
            s.summaryFilterBoard.setVisible(false);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    return releaseSummaryField(s.editSummaryFilterName, s.summaryFilterBoard, point);
}

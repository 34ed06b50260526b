// Settings touch of the Date & Time page and the two pages under it: the
// clock setter (the system clock, then the hardware clock) and the
// time-zone chooser with its search, which links the local time to a zone
// file of the application's zone table.

#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "global.h"
#include "utility/config.h"
#include "kwqplatform.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pagekit;

// Leads from the Date & Time page to two editors and back, with one page flag cleared as another
// is set. The clock setter changes a working copy, and the system clock is touched only on OK. The
// time-zone chooser keeps its keyword, result list and page index on the widget: typing refills
// the list, and a touched row is checked and applied. Opening the chooser and applying a zone go
// through the same check, zoneFile(), so a name it refuses is neither shown nor linked.
bool PaintWidget::pressDateTimePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonDateTimeBack, &buttonTimeZoneSetting, &buttonTimeSetting}) {
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseDateTimePanel(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonDateTimeBack, &buttonTimeZoneSetting,
                                                          &buttonTimeSetting};
    return releaseButtons(buttons, point, [this](int i) {
        // All three buttons leave this page, so its flag is cleared before the index is looked at;
        // Back needs nothing more.
        showDateTimePanel = false;
        if (i == 1) {
            SettingsArea::openTimeZonePanel(*this);
        } else if (i == 2) {
            showTimePanel = true;
            // The setter starts from the time last read and edits this copy. Leaving with Back
            // simply abandons it.
            tempChangeTime = currentReadyTime;
        }
    });
}

bool PaintWidget::pressTimePanel(const QPoint &point)
{
    if (pressButton(buttonTimeBack, point) || pressButton(buttonDateOK, point))
        return true;
    // Walks the step buttons in the list order that stepClock() relies on.
    for (ImageButton *b : buttonDateList) {
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseTimePanel(const QPoint &point)
{
    const TouchEnd end = releaseButtons(
        {&buttonTimeBack, &buttonDateOK}, point,
        [this](int i) {
            // Back and OK both return to the Date & Time page; only OK, index 1, sets the clock.
            showDateTimePanel = true;
            showTimePanel = false;
            if (i == 1)
                SettingsArea::setClock(*this, tempChangeTime);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    // The index in buttonDateList goes straight to stepClock(), so the order of that list decides
    // what each button does.
    return releaseButtons(buttonDateList, point,
                          [this](int i) { tempChangeTime = SettingsArea::stepClock(tempChangeTime, i); });
}

QDateTime PaintWidget::SettingsArea::stepClock(const QDateTime &time, int button)
{
    // Plus year, month, day, hour, minute, then the same five minus.
    const int sign = button < 5 ? 1 : -1;
    // The remainder picks the unit and the half of the list picks the sign: button 7 gives 7 % 5 =
    // 2 and -1, so one day back.
    switch (button % 5) {
    case 0:
        return time.addYears(sign);
    case 1:
        // Qt shortens a day the new month lacks: 31 January plus one month is the last day of
        // February, and a step back then gives 28 or 29 January. Years treat 29 February likewise.
        return time.addMonths(sign);
    case 2:
        return time.addDays(sign);
    case 3:
        // Hours and minutes are added as seconds and carry over: 23:30 plus one hour is 00:30 on
        // the next day.
        return time.addSecs(sign * 3600);
    default:
        return time.addSecs(sign * 60);
    }
}

void PaintWidget::SettingsArea::setClock(PaintWidget &s, const QDateTime &time)
{
    // One argument for the date and time, no shell between.
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_DATE),
                               {QStringLiteral("-s"), time.toString(QStringLiteral("yyyyMMdd hh:mm:ss"))});
    // Copies the system clock to the hardware clock, so it must follow the date command; the other
    // way round it would store the old time.
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_HWCLOCK), {QStringLiteral("-w")});
    // Read again instead of taken from the argument, so the page follows the clock even if the
    // command failed.
    s.currentReadyTime = platformNow();
}

void PaintWidget::SettingsArea::openTimeZonePanel(PaintWidget &s)
{
    s.showDateTimePanel = false;
    s.showTimeZonePanel = true;
    // A configured zone that fails the checks opens an empty chooser.
    const QString zone = globalCfg.timeZoneTZ;
    // The same test as in applyTimeZone(), so the chooser offers the configured zone only if it
    // could be applied again.
    const bool known = !zone.isEmpty() && !zoneFile(s, zone).isEmpty();
    QString keyword, region;
    if (known)
        Utility::ConvertToTimeZoneShowString(zone, keyword, region);
    // For an unknown zone the keyword is still empty, which clears the field.
    s.timeZoneEdit.setText(keyword);
    s.timeZoneEdit.setFocused(true);
    s.timeZoneEdit.setErrorFlag(false);
    s.timeZoneKeyboard.setVisible(true);
    // The old results go first. A known zone then becomes the single row, so the current choice is
    // visible before any search.
    s.timeZoneSearchResult.clear();
    s.timeZoneSearchPageIndex = 0;
    if (known)
        s.timeZoneSearchResult.push_back({keyword, region, zone});
}

// Returns the full path of a usable zone file, or an empty string if any check fails. The tests on
// the text come first, so no path is built from a name that could leave the zone folder.
QString PaintWidget::SettingsArea::zoneFile(const PaintWidget &s, const QString &zoneName)
{
    if (zoneName.isEmpty() || zoneName.contains(QLatin1String("..")) || zoneName.startsWith(QLatin1Char('/')))
        return QString();
    // Allows ASCII letters and digits with _ + - and /. "America/New_York" and "Etc/GMT+5" pass; a
    // space, a dot or an accented letter is refused.
    for (const QChar c : zoneName) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!plain && c != QLatin1Char('_') && c != QLatin1Char('+') && c != QLatin1Char('-') &&
            c != QLatin1Char('/'))
            return QString();
    }
    if (!s.zoneFilter.contains(zoneName))
        return QString();
    const QString file = applicationFile(APP_ZONEINFO_DIR, zoneName);
    // A name can also be that of a folder, such as "America", so existence alone would not do.
    return QFileInfo(file).isFile() ? file : QString();
}

bool PaintWidget::SettingsArea::applyTimeZone(PaintWidget &s, const QString &zoneName)
{
    const QString file = zoneFile(s, zoneName);
    // Leaves before the old link is touched, so a refused zone keeps the present local time.
    if (file.isEmpty())
        return false;
    // The local time follows the zone file: a symbolic link in its place.
    const QString localtime = devicePath(QString::fromLatin1(LOCALTIME_FILE));
    QDir().mkpath(QFileInfo(localtime).absolutePath());
    // QFile::link() does not replace an existing file, so the old entry has to go first.
    QFile::remove(localtime);
    if (!QFile::link(file, localtime))
        qWarning("[PaintMain] cannot link the local time to the zone file");
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_HWCLOCK), {QStringLiteral("-w")});
    // The raw name is what openTimeZonePanel() checks next time; the display text is derived from
    // it and must change with it.
    globalCfg.timeZoneTZ = zoneName;
    globalCfg.timeZoneShowStr = Utility::ConvertToTimeZoneShowString(zoneName);
    globalCfg.saveFile();
    return true;
}

// Undoes openTimeZonePanel(). Both Back and a successful choice end here, so the next visit starts
// without old text, results or page number.
void PaintWidget::SettingsArea::closeTimeZonePanel(PaintWidget &s)
{
    s.showTimeZonePanel = false;
    s.showDateTimePanel = true;
    s.timeZoneEdit.setText(QString());
    s.timeZoneEdit.setErrorFlag(false);
    s.timeZoneEdit.setFocused(false);
    s.timeZoneKeyboard.setVisible(false);
    s.timeZoneSearchResult.clear();
    s.timeZoneSearchPageIndex = 0;
}

void PaintWidget::SettingsArea::searchZones(PaintWidget &s)
{
    const QString text = s.timeZoneEdit.getText();
    // One character would match too much, so the search starts at two: "N" empties the list, "Ne"
    // searches.
    if (text.size() > 1)
        s.zoneFilter.find(text, s.timeZoneSearchResult);
    else
        s.timeZoneSearchResult.clear();
    // A new list starts at its first page; the old page number could lie past the end of a shorter
    // result.
    s.timeZoneSearchPageIndex = 0;
}

void PaintWidget::SettingsArea::zoneKey(PaintWidget &s, int key)
{
    TextEdit &edit = s.timeZoneEdit;
    AlphabetKeyboard &board = s.timeZoneKeyboard;
    const int c = board.getCollectionButtonsNum();
    // With c character keys, 1 to c type a character, then come delete, caps, numbers, symbols,
    // space and hide as c+1 to c+6. For c = 26, delete is 27 and space is 31.
    if ((key >= 1 && key <= c) || key == c + 5) {
        const QString typed = key == c + 5 ? QStringLiteral(" ") : board.getKey(key);
        // Text that would exceed the limit is refused whole: the field keeps its content and shows
        // the error until delete, hide or the clear button resets it.
        if (edit.getText().size() + typed.size() > edit.getMaximumInputTextLength()) {
            edit.setErrorFlag(true);
            return;
        }
        edit.setText(edit.getText() + typed);
        // A space alone does not start a search, so the list stays as it is until the next
        // character, which searches with the space included.
        if (key != c + 5)
            searchZones(s);
    } else if (key == c + 1) {
        edit.DeleteEnd();
        edit.setErrorFlag(false);
        searchZones(s);
    } else if (key == c + 2) {
        board.setCapsLockSwitch();
    } else if (key == c + 3) {
        board.setNumberSwitch();
    } else if (key == c + 4) {
        board.setSymbolSwitch();
    } else if (key == c + 6) {
        board.setVisible(false);
        edit.setErrorFlag(false);
    }
}

bool PaintWidget::pressTimeZonePanel(const QPoint &point)
{
    for (ImageButton *b : {&buttonTimeZoneBack, &timeZoneSearchClear}) {
        if (pressButton(*b, point))
            return true;
    }
    if (pressEdit(timeZoneEdit, point))
        return true;
    if (timeZoneKeyboard.isVisible() && pressKey(timeZoneKeyboard, point))
        return true;
    // Rounds up: 9 results at 4 rows give (9 + 3) / 4 = 3 pages. No results give 0, so pages - 1
    // is -1 and the Next button takes no press.
    const int pages = (int(timeZoneSearchResult.size()) + pageSizes().timeZoneRows - 1) / pageSizes().timeZoneRows;
    if (timeZoneSearchPageIndex < pages - 1 && pressButton(buttonTimeZoneSearchNext, point))
        return true;
    if (timeZoneSearchPageIndex > 0 && pressButton(buttonTimeZoneSearchPrev, point))
        return true;
    for (ImageButton &row : timeZoneSearchItems) {
        // Rows without a result are hidden, and a hidden row must not take a press.
        if (row.isVisible() && pressButton(row, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseTimeZonePanel(const QPoint &point)
{
    TouchEnd end = releaseButtons(
        {&buttonTimeZoneBack, &timeZoneSearchClear}, point,
        [this](int i) {
            if (i == 0) {
                SettingsArea::closeTimeZonePanel(*this);
                return;
            }
            // The clear button empties the text and the results together but keeps the chooser
            // open and the field focused.
            timeZoneEdit.setText(QString());
            timeZoneEdit.setErrorFlag(false);
            timeZoneEdit.setFocused(true);
            timeZoneSearchResult.clear();
            timeZoneSearchPageIndex = 0;
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    switch (releaseEdit(timeZoneEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        // Touching the field brings the keyboard back after its hide key was used.
        timeZoneKeyboard.setVisible(true);
        return TouchEnd::Repaint;
    }
    if (timeZoneKeyboard.isVisible()) {
        const int key = releaseKey(timeZoneKeyboard, point);
        // A negative value means the keyboard was not involved, so the other controls get their
        // turn. Zero ends the release without a key, and a positive value is the key to handle.
        if (key >= 0) {
            if (key > 0)
                SettingsArea::zoneKey(*this, key);
            return TouchEnd::Repaint;
        }
    }
    const int perPage = pageSizes().timeZoneRows;
    const int pages = (int(timeZoneSearchResult.size()) + perPage - 1) / perPage;
    end = releaseButtons(
        {&buttonTimeZoneSearchNext, &buttonTimeZoneSearchPrev}, point,
        [&](int i) {
            // The limits are tested again here, as releaseButtons() is given both buttons whatever
            // the page. The index thus stays between 0 and pages - 1.
            if (i == 0 && timeZoneSearchPageIndex < pages - 1)
                ++timeZoneSearchPageIndex;
            else if (i == 1 && timeZoneSearchPageIndex > 0)
                --timeZoneSearchPageIndex;
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    return releaseButtons(buttonRow(timeZoneSearchItems, timeZoneSearchItems.size()), point, [&](int i) {
        // Turns the row on the page into a place in the whole list: page 2 with 4 rows per page
        // and row 1 gives 2 * 4 + 1 = 9.
        const size_t index = size_t(timeZoneSearchPageIndex * perPage + i);
        // A row past the last result gives an empty name, which zoneFile() refuses, so it ends in
        // the message below and not in a read beyond the list.
        const QString zone = index < timeZoneSearchResult.size() ? timeZoneSearchResult[index].rawStr : QString();
        if (SettingsArea::applyTimeZone(*this, zone)) {
            SettingsArea::closeTimeZonePanel(*this);
            // The new zone changes the local time, so the time shown is read again.
            currentReadyTime = platformNow();
        } else {
            messageBox.setText(tr("Time zone file does not exist."), QString());
            messageBox.setVisible(true);
        }
    });
}

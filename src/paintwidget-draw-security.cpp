// Security area pages: Privacy and Security with its two password boards,
// Advanced Settings with the preheat panel, Reset with its confirmations and
// the clearing panel, and More Settings. Each page sits in the
// settings frame, which draws the branch tail after it.

#include "paintwidget-advanced.h"
#include "paintwidget-security.h"
#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

#include <QFontMetrics>
#include <QPainter>

using namespace pagekit;

namespace {

// Rows of the settings sub-pages: 93 high from y 140, a separator under
// each; the portrait build's left column holds four rows.
constexpr int ROW_TOP = 140;
// Rows touch each other: row 0 covers y 140 to 232, and its separator at 233 is the top pixel line
// of row 1.
constexpr int ROW_H = 93;
constexpr int LEFT_ROWS = 4;
// The two lines of a split label: 36 high, 10 and 46 below the row's top.
constexpr int LINE_H = 36;
// The first line covers 10 to 45 within the row and the second starts at 46, so the two meet
// without overlapping; a change to LINE_H has to move the second offset too.
constexpr int FIRST_LINE = 10;
constexpr int SECOND_LINE = 46;
// The lowest preheat temperature that is shown as a temperature.
constexpr int PREHEAT_SHOWN_FROM = 30;

// One line of a split label of a left-column row.
QRect splitCell(int row, int x, int width, int offset)
{
    // Row 2 with the second offset gives y 140 + 186 + 46 = 372. The row is not folded into a
    // right column here, so in portrait this suits rows 0 to 3 only.
    return QRect(x, ROW_TOP + ROW_H * row + offset, width, LINE_H);
}

// `text` cut to `width` with three dots at its end. The screen's fonts
// draw no ellipsis character, so the dots are plain full stops.
QString elided(const QString &text, const QFont &font, const QPainter &p, int width)
{
    // Measured for the painter's device, so that the width compared here is the width the text
    // takes when drawn.
    const QFontMetrics metrics(font, p.device());
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString kept = text;
    // Characters are dropped from the end until the rest fits together with the dots. The check
    // for empty text ends the loop when even the dots are too wide; the result is then the dots
    // alone.
    while (!kept.isEmpty() && metrics.horizontalAdvance(kept + dots) > width)
        kept.chop(1);
    return kept + dots;
}

} // namespace

// ---- Shared elements of these pages ----

QRect PaintWidget::SecurityArea::rowCell(const PaintWidget &s, int row)
{
    // The narrower build has a single column, so the row number is used directly: row 4 starts at
    // 140 + 372 = 512.
    if (!SettingsArea::portrait(s))
        return QRect(45, ROW_TOP + ROW_H * row, 500, ROW_H);
    if (row < LEFT_ROWS)
        return QRect(44, ROW_TOP + ROW_H * row, 400, ROW_H);
    // From row 4 on, portrait counts again from the top of the right column: row 4 is at y 140 and
    // row 5 at 233.
    return QRect(544, ROW_TOP + ROW_H * (row - LEFT_ROWS), 400, ROW_H);
}

// Paints what lies under a page's own labels and controls, so it has to come first in each page.
// The row count only decides how many separators are drawn; the labels are up to the caller.
void PaintWidget::SecurityArea::pageFrame(PaintWidget &s, int w, QPainter &p, ImageButton &back, int rows,
                                          const QString &title)
{
    const bool portrait = SettingsArea::portrait(s);
    SettingsArea::titleBar(s, w, p);
    back.draw(p, QPoint(0, 0), false);
    // Saved and restored around the separators so that their pen does not carry over into the
    // title and the page's later drawing.
    p.save();
    p.setPen(SettingsArea::separatorPen());
    for (int i = 0; i < rows; ++i) {
        if (!portrait) {
            const int y = ROW_TOP + ROW_H * (i + 1);
            p.drawLine(0, y, w, y);
        } else if (i < LEFT_ROWS) {
            const int y = ROW_TOP + ROW_H * (i + 1);
            p.drawLine(34, y, 493, y);
        } else {
            // The + 1 puts the line under its row: row 4 gives 140 + 93 = 233, level with the
            // separator of row 0 in the left column.
            const int y = ROW_TOP + ROW_H * (i - LEFT_ROWS + 1);
            p.drawLine(534, y, 993, y);
        }
    }
    p.restore();
    SettingsArea::title(s, w, p, title);
}

void PaintWidget::SecurityArea::rowLabel(PaintWidget &s, QPainter &p, int row, const QString &label,
                                         const QFont &font)
{
    drawText(p, rowCell(s, row), ALIGN_LEFT, label, Qt::white, font);
}

// Takes finished rectangles instead of a row number, because the caller knows the column and the
// build. The halves are separate translated strings, so a language that splits needs both of them
// as well as the unsplit text.
void PaintWidget::SecurityArea::rowLabelSplit(QPainter &p, const QRect &first, const QRect &second,
                                              const QString &top, const QString &bottom, const QFont &font)
{
    drawText(p, first, ALIGN_LEFT, top, Qt::white, font);
    drawText(p, second, ALIGN_LEFT, bottom, Qt::white, font);
}

// A temperature of 29 gives the translated "Disabled", and 60 gives 60 with the degree sign and C.
// The number itself is not limited at the top here.
QString PaintWidget::SecurityArea::preheatText(int temperature)
{
    // The editor stores 30 or more, or 0 for off, and recovery heats for
    // any stored temperature from 30 on: 30 itself is shown as in force.
    if (temperature < PREHEAT_SHOWN_FROM)
        return PaintWidget::tr("Disabled");
    return QStringLiteral("%1").arg(temperature) + QChar(0x00B0) + QStringLiteral("C");
}

// ---- Privacy and Security ----

void PaintWidget::drawSettingSecurityPage(int w, int h, QPainter &painter)
{
    // The 3 is the number of separators and has to match the labels that follow; a new row needs
    // both, and its control as well.
    SecurityArea::pageFrame(*this, w, painter, buttonSettingSecurityBack, 3, tr("Privacy and Security"));
    SecurityArea::rowLabel(*this, painter, 0, tr("SSH Password"), tab1_textFont);
    SecurityArea::rowLabel(*this, painter, 1, tr("Enable Screen Lock"), tab1_textFont);
    SecurityArea::rowLabel(*this, painter, 2, tr("Collect Print Statistics"), tab1_textFont);
    buttonSetSSHPassword.draw(painter, QPoint(0, 0), false);
    checkEnableLockScreen.draw(painter, QPoint(0, 0));
    checkSettingDashboard.draw(painter, QPoint(0, 0));
    // Painted before the password boards, so a board that is open at the same time covers it.
    if (dashboardSettingConfirm.isVisible())
        dashboardSettingConfirm.draw(painter);

    // The root-password board, then the lock-password board over it.
    if (showSSHPasswordPanel)
        SettingsArea::drawPasswordPanel(*this, w, h, painter, SecurityArea::sshEntry(*this), textSSHPasswordName,
                                        sshPassErrorStr);
    if (showScreenLockPassEditPanel)
        SettingsArea::drawPasswordPanel(*this, w, h, painter, SecurityArea::lockEditorEntry(*this),
                                        textScreenLockPasswordName, screenLockPassErrorStr);
    // The message box comes last on this page, so it stays readable over the rows, the
    // confirmation and both boards.
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- Advanced Settings ----

void PaintWidget::drawSettingProcessControlPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    const int lang = globalLanguage;
    // True for Russian and Spanish only; withFrench adds French. The rows below use the two flags
    // to decide in which build a label is too long for one line.
    const bool fourLanguages = lang == LANG_RUSSIAN || lang == LANG_SPANISH;
    const bool withFrench = fourLanguages || lang == LANG_FRENCH;
    // Five rows fill the left column in portrait and put one in the right; in the other build they
    // form a single column.
    SecurityArea::pageFrame(*this, w, painter, buttonSettingProcessControlBack, 5, tr("Advanced Settings"));

    const QFont &font = tab1_textFont;
    SecurityArea::rowLabel(*this, painter, 0, tr("Use FastStop"), font);
    SecurityArea::rowLabel(*this, painter, 1, tr("Use Monitor"), font);
    // Portrait also splits the French label, as its cells are 400 wide against 500 in the other
    // build, where French stays on one line.
    if (portrait ? withFrench : fourLanguages)
        SecurityArea::rowLabelSplit(painter, splitCell(2, 44, 400, FIRST_LINE),
                                    splitCell(2, 44, 400, SECOND_LINE), tr("Preheat after"),
                                    tr("print recovery"), font);
    else
        SecurityArea::rowLabel(*this, painter, 2, tr("Preheat after print recovery"), font);
    // The same choice of languages as for row 2, but with a branch for each build, since the left
    // edge and the width of the cell differ.
    if (portrait && withFrench)
        SecurityArea::rowLabelSplit(painter, splitCell(3, 44, 400, FIRST_LINE),
                                    splitCell(3, 44, 400, SECOND_LINE), tr("Clear info"),
                                    tr("after a print completed"), font);
    else if (!portrait && fourLanguages)
        SecurityArea::rowLabelSplit(painter, splitCell(3, 45, 500, FIRST_LINE),
                                    splitCell(3, 45, 500, SECOND_LINE), tr("Clear info"),
                                    tr("after a print completed"), font);
    else
        SecurityArea::rowLabel(*this, painter, 3, tr("Clear info after a print completed"), font);
    // Row 4 is the right column's first row in the portrait build.
    if (portrait && lang != LANG_SIMPLIFIEDCHINESE)
        SecurityArea::rowLabelSplit(painter, QRect(544, 150, 400, LINE_H), QRect(544, 186, 400, LINE_H),
                                    tr("Cool down"), tr("after loading or unloading filaments"), font);
    else if (!portrait && withFrench)
        SecurityArea::rowLabelSplit(painter, splitCell(4, 45, 500, FIRST_LINE),
                                    splitCell(4, 45, 500, SECOND_LINE), tr("Cool down"),
                                    tr("after loading or unloading filaments"), font);
    else
        SecurityArea::rowLabel(*this, painter, 4, tr("Cool down after loading or unloading filaments"), font);

    // The value shares row 2 with its label: 140 + 2 * 93 = 326. It is right-aligned, ending at x
    // 455 in portrait and at 545, the cell's right edge, otherwise, so a longer label grows
    // towards it.
    drawText(painter, portrait ? QRect(255, 326, 200, 93) : QRect(345, 326, 200, 93), ALIGN_RIGHT,
             SecurityArea::preheatText(globalCfg.preHeatAfterRecoveryTemperature), palette::VALUE, font);

    checkUseFastStop.draw(painter, QPoint(0, 0));
    checkUseMonitor.draw(painter, QPoint(0, 0));
    buttonPreheatAfterRecovery.draw(painter, QPoint(0, 0), false);
    checkClearInfoAfterCompleted.draw(painter, QPoint(0, 0));
    checkCoolDownAfterLoadUnload.draw(painter, QPoint(0, 0));

    // Drawn after the labels and controls of the page, so the board covers them.
    if (showPreheatAfterRecoveryPanel) {
        // A pointer, so that the choice can change without copying a font; it refers to members of
        // the widget, which outlive the call. Spanish leaves the default title font in both
        // builds, French only in portrait.
        const QFont *titleFont = &tab3_unitFont;
        if (lang == LANG_SPANISH)
            titleFont = portrait ? &tab1_showNumSmallFont : &text15Font;
        else if (portrait && lang == LANG_FRENCH)
            titleFont = &text15Font;
        AdvancedArea::valueBoard(*this, w, h, painter, tr("Preheat Temperature"), *titleFont,
                                 buttonChangePreheatTempOK, buttonChangePreheatTempCancel);
    }
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- Reset ----

void PaintWidget::drawSettingResetPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    const int lang = globalLanguage;
    SecurityArea::pageFrame(*this, w, painter, buttonSettingResetBack, 3, tr("Reset"));
    SecurityArea::rowLabel(*this, painter, 0, tr("Clear Print Statistics"), tab1_textFont);
    // The builds use different tests: portrait asks isLongLanguage(), while the wider cells of the
    // other build split only for Russian and Spanish. Both lead to the same two strings, with the
    // cell's x and width chosen by build.
    const bool split = portrait ? isLongLanguage() : (lang == LANG_RUSSIAN || lang == LANG_SPANISH);
    if (split)
        SecurityArea::rowLabelSplit(painter, splitCell(1, portrait ? 44 : 45, portrait ? 400 : 500,
                                                       FIRST_LINE),
                                    splitCell(1, portrait ? 44 : 45, portrait ? 400 : 500, SECOND_LINE),
                                    tr("Reset Privacy"), tr("and Security Settings"), tab1_textFont);
    else
        SecurityArea::rowLabel(*this, painter, 1, tr("Reset Privacy and Security Settings"), tab1_textFont);
    SecurityArea::rowLabel(*this, painter, 2, tr("Restore Factory Settings"), tab1_textFont);
    buttonClearPrintStat.draw(painter, QPoint(0, 0), false);
    buttonResetSecuritySetting.draw(painter, QPoint(0, 0), false);
    buttonRestoreFactorySetting.draw(painter, QPoint(0, 0), false);

    // The order of this list is the stacking order: if more than one panel is visible, the later
    // one is painted over the earlier, so the restart confirmation ends on top.
    for (InfoConfirmPanel *panel : {&clearPrintStatConfirm, &resetSecuritySettingConfirm,
                                    &restoreFactorySettingConfirm, &restoreFactoryToRestartConfirm}) {
        if (panel->isVisible())
            panel->draw(painter);
    }

    // Comes after the confirmations, so the busy box covers any that is still visible while the
    // statistics are being cleared.
    if (showClearPrintStatLoadingPanel)
        AdvancedArea::busyBox(*this, w, h, painter, clearPrintStatLoadingStr, tab1_numberFont, clearPrintStatTimer,
                              30);
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- More Settings ----

void PaintWidget::drawSettingMorePage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // True only in portrait, so the smaller font for Russian is not used in the single-column
    // build, where the cells are wider.
    const bool russian = portrait && globalLanguage == LANG_RUSSIAN;
    // Six rows take places 0 to 5, which leaves place 6 for the account: y 326 in the right column
    // in portrait, 140 + 6 * 93 = 698 in the single column.
    SecurityArea::pageFrame(*this, w, painter, buttonSettingMoreBack, 6, tr("More Settings"));
    // The position in this array is the row number. The order has to agree with where the buttons
    // drawn below are placed, or a label would stand beside another entry's button.
    const QString entries[] = {tr("About"), tr("Hardware"), tr("Serial Port Log"), tr("Privacy and Security"),
                               tr("Advanced Settings"), tr("Reset")};
    const QFont &font = russian ? tab1_showNumSmallFont : tab3_unitFont;
    for (int i = 0; i < 6; ++i)
        SecurityArea::rowLabel(*this, painter, i, entries[i], font);

    // The account cell after the last entry (the cloud entry itself is
    // neither drawn nor touched). A name wider than the cell ends in three
    // dots rather than losing its start.
    const QRect accountCell = portrait ? QRect(782, 326, 200, 93) : QRect(362, 698, 200, 93);
    // Used both to shorten the name and to draw it; with two different fonts the measured cut
    // would no longer fit the cell.
    const QFont &accountFont = russian ? tab1_showNumSmallFont : text16Font;
    // Without a bound account the text is empty and the cell shows nothing, whatever cloudUserName
    // still holds.
    const QString account = isCloudBinded ? elided(cloudUserName, accountFont, painter, accountCell.width())
                                          : QString();
    drawText(painter, accountCell, ALIGN_RIGHT, account, palette::VALUE, accountFont);

    // The buttons are listed in the order of the entries above. Collecting pointers lets one loop
    // draw the members themselves rather than copies.
    for (ImageButton *b : {&buttonSettingAbout, &buttonSettingHardware, &buttonSerialLogView,
                           &buttonSettingSecurity, &buttonSettingProcessControl, &buttonSettingReset})
        b->draw(painter, QPoint(0, 0), false);
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// Hardware settings pages: the hardware page, steps per unit with its value
// board and busy box, the PID page, manual tuning with its extruder chooser,
// gain board and applying box, the auto-tune set-up with its chooser, boards
// and preparing box, the auto-tune's progress page, and the firmware
// parameters. Each page is the settings sub-page layout: title bar, Back,
// separators, title, labels on the left and grey values on the right, in
// two columns of four rows in the portrait build and one column otherwise.

#include "paintwidget-advanced.h"
#include "paintwidget-settings.h"

#include "global.h"
#include "utility/utility.h"

#include <QFontMetrics>
#include <QPainter>

using namespace pagekit;

namespace {

// The settings grid: rows of 93 from y 140; four rows a column in the
// portrait build.
constexpr int ROW_TOP = 140;
// A row's separator lies on its lower edge, so row 0 spans 140 to 233 and its line is at y 233.
constexpr int ROW_H = 93;
// This drives both the column (row / 4) and the place within it (row % 4); labels, values and
// separators must share it to stay aligned.
constexpr int ROWS_PER_COLUMN = 4;
// The hardware page's values end where a 200-wide cell at x 282 (portrait)
// or 362 would, and may reach left to this gap after their label: the
// machine ID (16 hex digits, a dash and 8 more) is wider than 200 and would
// lose its first digits.
constexpr int HARDWARE_VALUE_RIGHT_PORTRAIT = 282 + 200;
constexpr int HARDWARE_VALUE_RIGHT = 362 + 200;
constexpr int HARDWARE_VALUE_GAP = 10;
// The extruder chooser's rows and colour.
constexpr int CHOOSER_PITCH = 64;

} // namespace

// ---- Shared elements ----

QRect PaintWidget::AdvancedArea::labelCell(const PaintWidget &s, int row, int labelWidth)
{
    // The default build ignores labelWidth and gives each label 500 pixels, so the parameter
    // matters in the portrait build alone.
    if (!SettingsArea::portrait(s))
        return QRect(45, ROW_TOP + ROW_H * row, 500, ROW_H);
    const int column = row / ROWS_PER_COLUMN;
    // Row 5 falls in column 1 at place 1, so its cell starts at x 44 + 500 = 544 and y 140 + 93 =
    // 233.
    return QRect(44 + 500 * column, ROW_TOP + ROW_H * (row % ROWS_PER_COLUMN), labelWidth, ROW_H);
}

// Takes the same row number as labelCell and uses the same y and height, which keeps a value level
// with its label. In the default build both cells end at the same right edge (45 + 500 = 345 +
// 200), so a long label can run into the value's area.
QRect PaintWidget::AdvancedArea::valueCell(const PaintWidget &s, int row)
{
    if (!SettingsArea::portrait(s))
        return QRect(345, ROW_TOP + ROW_H * row, 200, ROW_H);
    const int column = row / ROWS_PER_COLUMN;
    return QRect(255 + 500 * column, ROW_TOP + ROW_H * (row % ROWS_PER_COLUMN), 200, ROW_H);
}

void PaintWidget::AdvancedArea::separators(const PaintWidget &s, int w, int rows, QPainter &p)
{
    // The pen is changed below; saving and restoring keeps that change from leaking into whatever
    // the caller draws next.
    p.save();
    p.setPen(SettingsArea::separatorPen());
    for (int i = 0; i < rows; ++i) {
        // The final ROW_H moves from the row's top to its lower edge. In the portrait build row 5
        // gives 140 + 93 * 1 + 93 = 326, level with the line of row 1 in the other column.
        const int y = ROW_TOP + ROW_H * (SettingsArea::portrait(s) ? i % ROWS_PER_COLUMN : i) + ROW_H;
        if (!SettingsArea::portrait(s))
            p.drawLine(0, y, w, y);
        else if (i < ROWS_PER_COLUMN)
            p.drawLine(34, y, 493, y);
        else
            p.drawLine(534, y, 993, y);
    }
    p.restore();
}

// Draws the part of a page that does not depend on its values; callers add those afterwards with
// value(), using the label's index as the row. The number of separators follows the label list, so
// a new label brings its own line. In the portrait build two columns take eight labels at most.
void PaintWidget::AdvancedArea::rows(PaintWidget &s, int w, QPainter &p, ImageButton &back, const QString &title,
                                     const QStringList &labels, const QFont &labelFont, int labelWidth)
{
    SettingsArea::titleBar(s, w, p);
    back.draw(p, QPoint(0, 0), false);
    separators(s, w, labels.size(), p);
    SettingsArea::title(s, w, p, title);
    for (int i = 0; i < labels.size(); ++i)
        drawText(p, labelCell(s, i, labelWidth), ALIGN_LEFT, labels[i], Qt::white, labelFont);
}

void PaintWidget::AdvancedArea::value(PaintWidget &s, QPainter &p, int row, const QString &text, const QFont &font)
{
    drawText(p, valueCell(s, row), ALIGN_RIGHT, text, palette::VALUE, font);
}

// The field and number pad are the shared paramValueEdit and paramValueBoard, so the board shows
// whatever they hold at that moment; the caption and the two buttons are what tell one panel from
// another. The dim layer has to come first, or it would darken the board too.
void PaintWidget::AdvancedArea::valueBoard(PaintWidget &s, int w, int h, QPainter &p, const QString &label,
                                           const QFont &font, ImageButton &ok, ImageButton &cancel)
{
    const bool portrait = SettingsArea::portrait(s);
    dim(w, h, p);
    fillRect(p, portrait ? QRect(0, 76, w, 134) : QRect(105, 222, 391, 250), palette::BOARD_BAND);
    if (portrait)
        drawText(p, QRect(0, 76, 290, 134), ALIGN_RIGHT, label, Qt::white, font);
    else
        drawText(p, QRect(123, 239, 367, 50), ALIGN_TOP_LEFT, label, Qt::white, font);
    s.paramValueEdit.draw(p);
    s.paramValueBoard.draw(p);
    cancel.draw(p, QPoint(0, 0), false);
    ok.draw(p, QPoint(0, 0), false);
}

void PaintWidget::AdvancedArea::busyBox(PaintWidget &s, int w, int h, QPainter &p, const QString &text,
                                        const QFont &font, const QBasicTimer &timer, int gap)
{
    const bool portrait = SettingsArea::portrait(s);
    dim(w, h, p);
    fillRect(p, SettingsArea::boxRect(s), palette::BOX);
    drawText(p, portrait ? QRect(128, 247, 767, 107) : QRect(9, 459, 583, 107), ALIGN_CENTER, text, Qt::white, font);
    // The text stays up without the timer; only the animation is left out.
    if (!timer.isActive())
        return;
    // The text is centred, so half its width leads from the centre to its right end. In the
    // default build a text 200 wide with a gap of 30 puts the animation at 30 + 100 + 300 = 430.
    // The portrait build uses a fixed 541 in place of the gap, which gives 641 for the same text.
    const int half = TextLabel::getTextWidth(text, font, p) / 2;
    if (portrait)
        s.waitLoadAnim.SetData(half + 541, 280);
    else
        s.waitLoadAnim.SetData(gap + half + 300, 492);
    s.waitLoadAnim.draw(p);
}

QString PaintWidget::AdvancedArea::nozzleName(const PaintWidget &s, int extruder)
{
    // Any count but two gives the single name, whatever index is passed.
    if (s.currentExtruderCount != 2)
        return PaintWidget::tr("Primary Nozzle");
    return extruder == 0 ? PaintWidget::tr("Left Nozzle") : PaintWidget::tr("Right Nozzle");
}

// Both chooser pages share this drawing and differ only in their buttons and check list. Row count
// and names come from the printer's extruder count, not from the check list, so the two may differ
// in length.
void PaintWidget::AdvancedArea::chooser(PaintWidget &s, int w, QPainter &p, ImageButton &back, ImageButton &ok,
                                        const QList<CheckBox> &boxes)
{
    const bool portrait = SettingsArea::portrait(s);
    SettingsArea::titleBar(s, w, p);
    back.draw(p, QPoint(0, 0), false);
    // One row per nozzle: two on a dual printer, else the primary one.
    QStringList names;
    for (int i = 0; i < (s.currentExtruderCount == 2 ? 2 : 1); ++i)
        names << nozzleName(s, i);
    p.save();
    p.setPen(QPen(QBrush(palette::LIST_LINE), 1));
    // Each line closes its row from below: row 0 of the portrait build starts at 141 and is 64
    // high, so its line is at 205.
    for (int i = 0; i < names.size(); ++i) {
        if (portrait)
            p.drawLine(54, 205 + CHOOSER_PITCH * i, 503, 205 + CHOOSER_PITCH * i);
        else
            p.drawLine(0, 208 + CHOOSER_PITCH * i, w, 208 + CHOOSER_PITCH * i);
    }
    p.restore();
    for (int i = 0; i < names.size(); ++i) {
        // The slot is tested for null before use; a row without a check box is drawn
        // unhighlighted.
        const CheckBox *box = listSlot(boxes, i);
        if (box && box->isChecked())
            fillRect(p, portrait ? QRect(54, 141 + CHOOSER_PITCH * i, 450, 64)
                                : QRect(0, 144 + CHOOSER_PITCH * i, w, 64),
                       palette::LIST_LINE);
    }
    // Title and names follow the highlight, because a fill painted later would hide the name of
    // the checked row.
    SettingsArea::title(s, w, p, PaintWidget::tr("Tuning Nozzle"));
    for (int i = 0; i < names.size(); ++i)
        drawText(p,
                 portrait ? QRect(70, 141 + CHOOSER_PITCH * i, 300, 64) : QRect(75, 144 + CHOOSER_PITCH * i, 300, 64),
                 ALIGN_LEFT, names[i], Qt::white, s.tab3_unitFont);
    ok.draw(p, QPoint(0, 0), false);
}

// ---- Hardware ----

void PaintWidget::drawSettingHardwarePage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // The flag already includes the portrait build, so Russian in the default build keeps the
    // usual fonts.
    const bool russian = portrait && globalLanguage == LANG_RUSSIAN;
    const QStringList labels = {tr("Machine ID"),     tr("WLAN MAC Address"), tr("Ethernet MAC Address"),
                                tr("Steps Per Unit"), tr("PID Settings"),     tr("Firmware Settings")};
    AdvancedArea::rows(*this, w, painter, buttonSettingHardwareBack, tr("Hardware"), labels,
                       russian ? tab1_showNumSmallFont : tab1_textFont, 300);
    // Each value from its label to the cell's right edge, in the first of
    // the row's font and two smaller ones that holds it whole.
    const QFont &labelFont = russian ? tab1_showNumSmallFont : tab1_textFont;
    const QFont &valueFont = russian ? tab1_showNumSmallFont : text16Font;
    const int right = portrait ? HARDWARE_VALUE_RIGHT_PORTRAIT : HARDWARE_VALUE_RIGHT;
    const QString values[] = {OCOTPValue, wlanMACAddress, ethernetMACAddress};
    for (int i = 0; i < 3; ++i) {
        const QRect label = AdvancedArea::labelCell(*this, i, 300);
        // The label is measured in the font it was drawn with, or the value could start on top of
        // it. In the portrait build a label 150 wide gives left = 44 + 150 + 10 = 204, which
        // leaves 482 - 204 = 278 for the value.
        const int left = label.left() + QFontMetrics(labelFont, painter.device()).horizontalAdvance(labels[i]) +
                         HARDWARE_VALUE_GAP;
        const QRect cell(left, label.top(), right - left, label.height());
        const QFont *font = &valueFont;
        // Each pass measures the font chosen so far and steps on only if the value is too wide.
        // For a cell of 278, a value 300 wide in the row's font and 270 in the next stops at that
        // next one. The last font is taken without being measured, so a value may still exceed the
        // cell there.
        for (const QFont *smaller : {&tab1_showNumSmallFont, &tab4_filenameFont})
            if (QFontMetrics(*font, painter.device()).horizontalAdvance(values[i]) > cell.width())
                font = smaller;
        drawText(painter, cell, ALIGN_RIGHT, values[i], palette::VALUE, *font);
    }
    buttonFirmwareStepPerUnit.draw(painter, QPoint(0, 0), false);
    buttonFirmwarePID.draw(painter, QPoint(0, 0), false);
    buttonFirmwareParameters.draw(painter, QPoint(0, 0), false);
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- Steps per unit ----

void PaintWidget::drawSettingStepPerUnitPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // The order X, Y, Z, E is shared by these labels, the values below and changeStepPerUnitIndex;
    // a change to one must be made in all three.
    const QStringList labels = {tr("X Steps Per Unit"), tr("Y Steps Per Unit"), tr("Z Steps Per Unit"),
                                tr("E Steps Per Unit")};
    AdvancedArea::rows(*this, w, painter, buttonSettingFirmwareStepPerUnitBack, tr("Steps Per Unit"), labels,
                       tab1_textFont, 400);
    const float values[] = {firmStepX, firmStepY, firmStepZ, firmStepE};
    for (int i = 0; i < 4; ++i)
        AdvancedArea::value(*this, painter, i, Utility::GetStringWithoutZeroTail(double(values[i])), tab1_textFont);
    // In these two languages the note is split into two sentences parts, drawn 21 pixels apart in
    // cells of equal height; the other cases fit it on one line.
    if (!portrait && (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH)) {
        drawText(painter, QRect(0, 512, w, 93), ALIGN_CENTER, tr("Note: Please change Steps Per Unit settings"),
                 palette::NOTE, tab1_showNumSmallFont);
        drawText(painter, QRect(0, 533, w, 93), ALIGN_CENTER, tr("when printer is idle."), palette::NOTE,
                 tab1_showNumSmallFont);
    } else {
        drawText(painter, QRect(0, 512, w, 93), ALIGN_CENTER,
                 tr("Note: Please change Steps Per Unit settings when printer is idle."), palette::NOTE,
                 tab1_showNumSmallFont);
    }
    for (ImageButton *b : {&buttonSettingStepPerUnitX, &buttonSettingStepPerUnitY, &buttonSettingStepPerUnitZ,
                           &buttonSettingStepPerUnitE})
        if (b->isVisible())
            b->draw(painter, QPoint(0, 0), false);
    if (showChangeStepPerUnitPanel) {
        const int i = changeStepPerUnitIndex;
        // An index outside 0 to 3 falls back to the X label instead of reading past the list.
        const QString label = i >= 0 && i < 4 ? labels[i] : labels[0];
        AdvancedArea::valueBoard(*this, w, h, painter, label,
                                 portrait && globalLanguage == LANG_FRENCH ? text15Font : tab3_unitFont,
                                 buttonChangeStepPerUnitOK, buttonChangeStepPerUnitCancel);
    }
    // Comes after the value board so that the box covers it, and before the message box, which
    // stays on top of both.
    if (showChangeStepPerUnitLoadingPanel) {
        const bool spanish = !portrait && globalLanguage == LANG_SPANISH;
        AdvancedArea::busyBox(*this, w, h, painter, changeStepPerUnitStr, spanish ? text15Font : tab1_numberFont,
                              changeStepPerUnitTimer, spanish ? 10 : 30);
    }
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- PID ----

void PaintWidget::drawSettingPIDPage(int w, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    AdvancedArea::rows(*this, w, painter, buttonSettingFirmwarePIDBack, tr("PID Settings"),
                       {tr("Auto Tuning"), tr("Manual Tuning")}, tab1_textFont, 400);
    if (!portrait && globalLanguage == LANG_RUSSIAN) {
        drawText(painter, QRect(0, 605, w, 93), ALIGN_CENTER, tr("Note: Please change PID settings"), palette::NOTE,
                 tab1_showNumSmallFont);
        drawText(painter, QRect(0, 626, w, 93), ALIGN_CENTER, tr("when printer is idle."), palette::NOTE,
                 tab1_showNumSmallFont);
    } else {
        // The two rows end at 140 + 2 * 93 = 326, so the note's cell begins right under the last
        // separator.
        drawText(painter, QRect(0, 326, w, 93), ALIGN_CENTER,
                 tr("Note: Please change PID settings when printer is idle."), palette::NOTE, tab1_showNumSmallFont);
    }
    buttonSettingPIDAutoTune.draw(painter, QPoint(0, 0), false);
    buttonSettingPIDManualTune.draw(painter, QPoint(0, 0), false);
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

void PaintWidget::drawPIDManualTuneSelectExtruderPage(int w, int, QPainter &painter)
{
    AdvancedArea::chooser(*this, w, painter, buttonPIDManualTuneSelectExtruderBack,
                          buttonPIDManualTuneSelectExtruderOK, PIDManualTuneSelectExtruderCheckList);
}

void PaintWidget::drawPIDManualTuneSetupPage(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    const QStringList labels = {tr("Tuning Nozzle"), tr("P (Proportional value)"), tr("I (Integral value)"),
                                tr("D (Derivative value)")};
    AdvancedArea::rows(*this, w, painter, buttonPIDManualTuneSetupBack, tr("Manual Tuning"), labels, tab1_textFont,
                       400);
    // The same checked index reads all three arrays, so the gains shown belong to one extruder.
    const int e = AdvancedArea::pidExtruder(PIDManualTuneExtruder);
    AdvancedArea::value(*this, painter, 0, AdvancedArea::nozzleName(*this, PIDManualTuneExtruder), tab1_textFont);
    const float gains[] = {firmPID_ValueP[e], firmPID_ValueI[e], firmPID_ValueD[e]};
    for (int i = 0; i < 3; ++i)
        AdvancedArea::value(*this, painter, i + 1, Utility::GetStringWithoutZeroTail(double(gains[i])),
                            tab1_textFont);
    for (ImageButton *b : {&buttonPIDManualTuneSetupExtruder, &buttonSettingPID_ValueP, &buttonSettingPID_ValueI,
                           &buttonSettingPID_ValueD})
        if (b->isVisible())
            b->draw(painter, QPoint(0, 0), false);
    if (showChangePIDPanel) {
        const QString label = changePIDIndex == 1 ? labels[2] : changePIDIndex == 2 ? labels[3] : labels[1];
        AdvancedArea::valueBoard(*this, w, h, painter, label,
                                 portrait && globalLanguage == LANG_FRENCH ? text15Font : tab3_unitFont,
                                 buttonChangePIDOK, buttonChangePIDCancel);
    }
    if (showChangePIDLoadingPanel) {
        AdvancedArea::busyBox(*this, w, h, painter, changePIDLoadingStr, tab1_numberFont, changePIDTimer, 30);
        // Names the gain being applied, 55 pixels below the busy text (247 to 302, or 459 to 514).
        // Unlike the board's caption there is no fallback: an index outside 0 to 2 leaves this
        // line out.
        if (changePIDIndex >= 0 && changePIDIndex <= 2)
            drawText(painter, portrait ? QRect(128, 302, 767, 107) : QRect(9, 514, 583, 107), ALIGN_CENTER,
                     labels[changePIDIndex + 1], Qt::white, tab1_numberFont);
    }
    if (listInfoBox.isVisible())
        listInfoBox.draw(painter);
}

// ---- Firmware parameters ----

void PaintWidget::drawSettingFirmwareParametersPage(int w, int, QPainter &painter)
{
    const bool russian = SettingsArea::portrait(*this) && globalLanguage == LANG_RUSSIAN;
    // Eight labels fill the portrait build's two columns exactly: rows 0 to 3 on the left and 4 to
    // 7 on the right.
    const QStringList labels = {tr("Number of Nozzles"),    tr("Max Jerk - X/Y"),       tr("Max Jerk - Z"),
                                tr("Max Jerk - E"),         tr("Max Acceleration - X"), tr("Max Acceleration - Y"),
                                tr("Max Acceleration - Z"), tr("Max Acceleration - E")};
    AdvancedArea::rows(*this, w, painter, buttonSettingFirmwareParametersBack, tr("Firmware Settings"), labels,
                       russian ? tab1_showNumSmallFont : tab1_textFont, 300);
    const QFont &font = russian ? tab1_showNumSmallFont : text16Font;
    // The nozzle count is drawn apart from the loop below, which would give it two decimals.
    AdvancedArea::value(*this, painter, 0, QStringLiteral("%1").arg(firmExtruderCount), font);
    // These follow the labels from index 1 on, so values[3], the X acceleration, lands on row 4.
    const float values[] = {firmJerkXY, firmJerkZ, firmJerkE, firmAcceX, firmAcceY, firmAcceZ, firmAcceE};
    // Field width 0 means no padding, and 'f' with 2 keeps the zeros: 8 is shown as "8.00".
    for (int i = 0; i < 7; ++i)
        AdvancedArea::value(*this, painter, i + 1, QStringLiteral("%1").arg(double(values[i]), 0, 'f', 2), font);
}

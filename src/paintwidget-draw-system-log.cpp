// The serial-log viewer: a paged list of time-stamped lines of the copy the
// viewer took, and over it the export panel in its four steps (choice of
// storage, the USB sticks, the SD card root, the root of one stick).

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"
#include "utility/utility.h"

#include <QPainter>

using namespace pagekit;

namespace {

// Spaces the times and the separators. The text labels are drawn at positions of their own that
// are not set here, so a new pitch has to be matched there too.
constexpr int LOG_ROW_PITCH = 91;
// A USB stick's mount point: "/media/sd" and two more characters.
constexpr int STICK_PATH_LENGTH = 11;

// Geometry of one build.
struct LogGeometry
{
    // The two tables below fill these fields by position, so a field added or moved here shifts
    // the numbers unless both tables are changed alike.
    int rows, headerY, footerY, dividerX, dividerXLong, dividerTop, dividerBottom, sepX1, sepX2, sepY, rowY, timeX,
        counterY;
};
const LogGeometry LOG_PORTRAIT{4, 92, 507, 894, 879, 23, 69, 56, 967, 207, 132, 61, 531};
const LogGeometry LOG_DEFAULT{8, 112, 911, 480, 465, 33, 79, 50, 549, 237, 162, 54, 944};

struct ExportGeometry
{
    // Also filled by position. The numbers depend on each other: a choice line lies directly under
    // its rectangle (150 + 78 = 228), and rowH is one less than rowPitch, which leaves one pixel
    // row for the line between entries.
    QRect choice1, choice2;
    int choiceLine1, choiceLine2, lineX1, lineX2, choiceTextX, choiceTextW, titleBand, titleY, rowBottom, rowPitch,
        rowH, cancelY, cancelDx;
};
const ExportGeometry EXPORT_PORTRAIT{{76, 150, 872, 78}, {76, 229, 872, 78}, 228, 307, 76, 948, 136, 872, 83, 83, 227,
                                     79, 78, 494, 44};
const ExportGeometry EXPORT_DEFAULT{{60, 162, 479, 86}, {60, 249, 479, 86}, 248, 335, 60, 539, 120, 479, 87, 87, 247, 87,
                                    86, 863, 14};

} // namespace

// Paints either the log or the export panel, depending on showSerialLogExportPanel. The painter is
// saved once at the top, so both ways out have to restore it.
void PaintWidget::drawSerialLogPanel(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    painter.save();
    if (!showSerialLogExportPanel) {
        const LogGeometry &g = portrait ? LOG_PORTRAIT : LOG_DEFAULT;
        fillRect(painter, 0, 0, w, h, palette::LOG_BACKGROUND);
        painter.setPen(palette::SEPARATOR);
        painter.drawLine(0, g.headerY, w, g.headerY);
        painter.drawLine(0, g.footerY, w, g.footerY);
        // Languages with long button texts move the divider 15 to the left, from 894 to 879 or
        // from 480 to 465.
        const int dx = isLongLanguage() ? g.dividerXLong : g.dividerX;
        painter.drawLine(dx, g.dividerTop, dx, g.dividerBottom);

        const int count = serialLogList.size();
        const int first = g.rows * serialLogPageIndex;
        const int left = count - first;
        const int shown = left > 0 ? qMin(left, g.rows) : 0;
        painter.setPen(palette::LOG_SEPARATOR);
        // A full page has no line under its last row: 4 rows get 3 lines. A shorter page has one
        // under each of its rows.
        for (int k = 0; k < qMin(shown, g.rows - 1); ++k)
            painter.drawLine(g.sepX1, g.sepY + LOG_ROW_PITCH * k, g.sepX2, g.sepY + LOG_ROW_PITCH * k);
        for (int i = 0; i < shown; ++i) {
            const SerialLog::SerialLogItem &item = serialLogList.at(first + i);
            const int y = g.rowY + LOG_ROW_PITCH * i;
            drawText(painter, QRect(g.timeX, y, w - g.timeX, 40), ALIGN_TOP_LEFT, item.time, palette::LOG_TIME,
                     text15Font);
            // The labels are reused from page to page, so the text is set before each draw. A row
            // without a label still shows its time.
            if (TextLabel *label = listSlot(labelSerialLogItem, i)) {
                label->setText(item.info);
                label->draw(painter);
            }
        }
        // Rounds up, so 10 lines at 4 a page make 13 / 4 = 3 pages. An empty log has 0 and shows
        // neither counter nor page buttons.
        const int pages = (count + g.rows - 1) / g.rows;
        if (pages > 0) {
            drawText(painter, QRect(w / 2 - 52, g.counterY, 104, 48), ALIGN_CENTER,
                     QStringLiteral("%1 / %2").arg(serialLogPageIndex + 1).arg(pages), palette::COUNTER, text15Font);
            // Next and last appear only while a later page exists, previous and first only past
            // the first page, so a log of one page has none of the four.
            if (serialLogPageIndex < pages - 1) {
                buttonSerialLogPageNext.draw(painter, QPoint(0, 0), false);
                buttonSerialLogPageLast.draw(painter, QPoint(0, 0), false);
            }
            if (serialLogPageIndex > 0) {
                buttonSerialLogPagePrev.draw(painter, QPoint(0, 0), false);
                buttonSerialLogPageFirst.draw(painter, QPoint(0, 0), false);
            }
        }
        buttonSerialLogClose.draw(painter, QPoint(0, 0), false);
        buttonSerialLogExport.draw(painter, QPoint(0, 0), false);
        if (serialLogExportMessageBox.isVisible())
            serialLogExportMessageBox.draw(painter);
        // This way out skips the restore at the end of the method, so it needs its own to match
        // the save at the top.
        painter.restore();
        return;
    }

    const ExportGeometry &g = portrait ? EXPORT_PORTRAIT : EXPORT_DEFAULT;
    // Clears the whole area, so nothing of the log remains visible around the export panel.
    fillRect(painter, 0, 0, w, h, Qt::black);
    fillRect(painter, 0, 0, w, g.titleBand, palette::HEADER_BAND);
    fillRect(painter, 0, 28, w, 1, palette::HEADER_LINE_LIGHT);
    fillRect(painter, 0, 29, w, 1, palette::HEADER_LINE_DARK);
    drawText(painter, QRect(0, 30, w, g.titleBand - 30), ALIGN_CENTER, tr("Export log files to external storage"),
             Qt::white, tab1_numberFont);

    const int step = serialLogExportStep;
    if (step == 0) {
        // Slots 0 and 1 serve as the USB and SD buttons in this step. In step 1 the same list
        // supplies the arrows of the stick rows, so its buttons have two uses.
        const ImageButton *usb = listSlot(buttonExportEnterList, 0);
        const ImageButton *sd = listSlot(buttonExportEnterList, 1);
        // The highlight is filled before lines and texts so that it lies behind them. At most one
        // choice is lit, USB first.
        if (usb && usb->isPressed())
            fillRect(painter, g.choice1, palette::EXPORT_ROW_PRESSED);
        else if (sd && sd->isPressed())
            fillRect(painter, g.choice2, palette::EXPORT_ROW_PRESSED);
        painter.setPen(palette::EXPORT_ROW_LINE);
        painter.drawLine(g.lineX1, g.choiceLine1, g.lineX2, g.choiceLine1);
        painter.drawLine(g.lineX1, g.choiceLine2, g.lineX2, g.choiceLine2);
        drawText(painter, QRect(g.choiceTextX, g.choice1.y(), g.choiceTextW, g.choice1.height()), ALIGN_LEFT,
                 tr("USB storage"), Qt::white, tab1_numberFont);
        drawText(painter, QRect(g.choiceTextX, g.choice2.y(), g.choiceTextW, g.choice2.height()), ALIGN_LEFT,
                 tr("SD Card"), Qt::white, tab1_numberFont);
        labelExportUSB.draw(painter);
        labelExportSD.draw(painter);
        for (int i = 0; i < 2; ++i)
            if (ImageButton *b = listSlot(buttonExportEnterList, i))
                b->draw(painter, QPoint(0, 0), false);
        // All steps share this one cancel button, so its position is set at each paint: here near
        // the middle, in steps 2 and 3 further right to make room for OK.
        buttonSerialLogExportCancel.setPos(w / 2 - 112, g.cancelY);
        buttonSerialLogExportCancel.draw(painter, QPoint(0, 0), false);
    } else if (step >= 1 && step <= 3) {
        if (step == 3) {
            tab4HeaderPath.draw(painter);
            // In step 3 the header names the open folder, put through ChangeSystemName() like the
            // entries in the stick list.
            folderPathLabel.setText(Utility::ChangeSystemName(logExportFileManager.getName()));
            folderPathLabel.draw(painter);
        } else {
            (step == 1 ? tab4Header3 : tab4Header2).draw(painter);
            drawText(painter, QRect(124, g.titleY, w / 2, 58), ALIGN_LEFT,
                     step == 1 ? tr("USB storage") : tr("SD Card"), Qt::white, text15Font);
        }
        buttonSerialLogExportBack.draw(painter, QPoint(0, 0), false);
        const int pages = logExportFileManager.getPages();
        const int index = logExportFileManager.getCurrentIndex();
        if (pages > 0) {
            QList<QFileInfo> entries;
            logExportFileManager.getCurrentPageList(entries);
            for (int j = 0; j < entries.size(); ++j) {
                const QFileInfo &entry = entries.at(j);
                // b is the last pixel row of the entry and its line follows at b + 1. In the
                // portrait build entry 0 covers 150 to 227 and entry 1 229 to 306, the same places
                // as the two choices of step 0.
                const int b = g.rowBottom + g.rowPitch * j;
                const int top = b - (g.rowH - 1);
                QString name = entry.fileName();
                // A stick's mount point is shown by the name of its device.
                const QString mounted = deviceDisplayPath(entry.absoluteFilePath());
                // A path such as "/media/sda1" has 11 characters and is treated as a stick; its
                // last four, "sda1", go through ChangeSystemName(). Folders deeper down have
                // longer paths and keep their file names.
                if (entry.isDir() && mounted.size() == STICK_PATH_LENGTH &&
                    mounted.startsWith(QLatin1String(USB_MEDIA_PREFIX)))
                    name = Utility::ChangeSystemName(mounted.right(4));
                // There may be fewer buttons than entries, so the pointer is checked at each use.
                // Arrows are painted in step 1 alone, as the lists of the other steps are only
                // shown.
                ImageButton *arrow = listSlot(buttonExportEnterList, j);
                if (step == 1 && arrow && arrow->isPressed())
                    fillRect(painter, g.lineX1, top, g.lineX2 - g.lineX1, g.rowH, palette::EXPORT_ROW_PRESSED);
                painter.setPen(palette::EXPORT_ROW_LINE);
                painter.drawLine(g.lineX1, b + 1, g.lineX2, b + 1);
                drawText(painter, QRect(g.lineX1 + 11, top, g.lineX2 - g.lineX1, g.rowH), ALIGN_LEFT, name, Qt::white,
                         tab1_numberFont);
                if (step == 1 && arrow)
                    arrow->draw(painter, QPoint(0, 0), false);
            }
        }
        if (pages != 1) {
            // The counter takes its height and vertical position from the previous-page button, so
            // it follows when that button is moved.
            const QRect prev(buttonSerialLogExportPrev.getPos(), buttonSerialLogExportPrev.getSize());
            drawPager(painter, QRect(w / 2 - 52, prev.y(), 104, prev.height()), index, pages, tab3_unitFont,
                      buttonSerialLogExportNext, buttonSerialLogExportPrev);
        }
        // OK is offered in steps 2 and 3, where the storage is settled; in step 1 a stick still
        // has to be picked. The cancel button moves accordingly.
        if (step == 1) {
            buttonSerialLogExportCancel.setPos(w / 2 - 112, g.cancelY);
        } else {
            buttonSerialLogExportOK.draw(painter, QPoint(0, 0), false);
            buttonSerialLogExportCancel.setPos(w / 2 + g.cancelDx, g.cancelY);
        }
        buttonSerialLogExportCancel.draw(painter, QPoint(0, 0), false);
    }
    // Painted last so that a message lies over whichever step is open.
    if (serialLogExportMessageBox.isVisible())
        serialLogExportMessageBox.draw(painter);
    painter.restore();
}

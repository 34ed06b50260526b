// Print tab pages, first part: the storage chooser, the upload queue (the
// current upload with its progress, size, speed and remaining time, then
// the older uploads page by page, newest first) and the interrupted tasks
// (one row per power-loss record with its preview, progress and times),
// with their details pop-ups. The dashboard and the folder page have files
// of their own. Painting only writes display fields of the components it
// draws; it changes no page, panel or list.

#include "paintwidget-print.h"

#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QPainter>

using namespace pagekit;
using namespace printtab;

namespace {

// An upload without a rate shows this many seconds (99:00:00).
constexpr qint64 UPLOAD_NO_RATE_SECONDS = 360000;
// Bytes per kilobyte of the upload rate, as getSpeedString counts it.
constexpr double BYTES_PER_KB = 1024.0;

// Geometry that differs between the builds.
struct UploadGeometry
{
    // Only x, y and height are taken from this band; the page fills it to its own width w, so the
    // stored width has no effect.
    QRect currentBand;
    int sizeLabelX, speedLabelX, remainLabelX, valueY;
    // sizeValueX and speedValueX are starting points to which the measured width of the translated
    // label is added; remainValueX is used as it stands.
    int sizeValueX, speedValueX, remainValueX, speedValueW;
    QPoint stateImage;
    int rowsBottom;   // bottom of the first older row
    int rowX, rowLabelW;
    QPoint rowStateImage;
};

// Both tables are built once, on first use, and returned by reference, so painting copies nothing.
// Their values are matched to the fields by position: a field added or moved in the struct must be
// added or moved in both tables.
const UploadGeometry &uploadGeometry(UiBuild build)
{
    // The bands and rows fit without a gap: the portrait band covers y 141 to 233, the first older
    // row's rule lies at 328 - 94 = 234 and its body fills 235 to 328. Change one of these numbers
    // and the others must follow.
    static const UploadGeometry portrait{QRect(0, 141, 1024, 93), 365, 541, 727, 198, 367, 544, 870, 270,
                                         QPoint(959, 175), 328, 50, 850, QPoint(959, 269)};
    static const UploadGeometry landscape{QRect(0, 145, 600, 176), 30, 181, 372, 270, 32, 184, 515, 530,
                                          QPoint(544, 177), 415, 30, 530, QPoint(544, 343)};
    return build == UiBuild::Portrait ? portrait : landscape;
}

} // namespace

// ---- Shared pieces ----

void PaintWidget::PrintArea::drawPageCounter(PaintWidget &s, int page, int pages, QPainter &painter)
{
    // The page index counts from zero and the text from one, so page 0 of 3 reads "1 / 3".
    const QRect rect = s.screenBuild == UiBuild::Portrait ? QRect(384, 453, 256, 50) : QRect(179, 849, 250, 50);
    drawText(painter, rect, ALIGN_CENTER, QStringLiteral("%1 / %2").arg(page + 1).arg(pages), palette::COUNTER,
             s.tab1_showNumFont);
}

// ---- Storage chooser ----

void PaintWidget::drawPrintStoragePage(int, int, QPainter &painter)
{
    buttonLocal.draw(painter, QPoint(0, 0), false);
    buttonSD.draw(painter, QPoint(0, 0), false);
    buttonUSB.draw(painter, QPoint(0, 0), false);
    localLabel.draw(painter);
    sdLabel.draw(painter);
    usbLabel.draw(painter);
    buttonUploadTask.draw(painter, QPoint(0, 0), false);
    buttonTempTask.draw(painter, QPoint(0, 0), false);
    buttonSummaryTask.draw(painter, QPoint(0, 0), false);
}

// ---- Upload queue ----

void PaintWidget::drawUploadQueuePage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const UploadGeometry &g = uploadGeometry(screenBuild);
    // The bar ends where the current upload's band begins: 83 + 58 = 141 in portrait, 87 + 58 =
    // 145 otherwise.
    const QRect band(0, portrait ? 83 : 87, w, 58);
    fillRect(painter, band, palette::TITLE_BAR);
    drawText(painter, band, ALIGN_CENTER, tr("Uploading Queue"), Qt::white, tab3_unitFont);
    buttonUploadBack.draw(painter, QPoint(0, 0), false);

    // With an empty queue only the bar, the back button and an open pop-up are painted; the check
    // also keeps back() from being called on an empty list.
    const int n = int(uploadFiles.size());
    if (n > 0) {
        // The current upload: the most recent entry.
        const UploadFileItem &current = uploadFiles.back();
        fillRect(painter, QRect(g.currentBand.x(), g.currentBand.y(), w, g.currentBand.height()), palette::CURRENT_ROW);
        textUploadFilename.setText(current.fileName);
        textUploadFilename.draw(painter);

        // sendBytes is measured against fileSize and dataSize together, so 300 bytes sent of 1000
        // + 200 give 25 percent. A total below 1 gives 0 instead of a division by zero.
        const qint64 total = current.fileSize + current.dataSize;
        double percent = total >= 1 ? double(current.sendBytes) / double(total) * 100.0 : 0.0;
        percent = qBound(0.0, percent, 100.0);
        // The bar takes whole percents, cut off, while the text rounds to one decimal: at 66.67
        // the bar stands at 66 and the text reads "66.7 %".
        progressUpload.setValue(int(percent));
        progressUpload.setColor(current.uploadState == UPLOAD_ERROR ? palette::ACCENT : palette::READOUT);
        progressUpload.draw(painter);
        textProgressUpload.setText(QStringLiteral("%1 %").arg(percent, 0, 'f', 1));
        textProgressUpload.draw(painter);

        // The rate in bytes per second, as the speed text counts it; an
        // upload that has more than it announced has nothing left.
        const double rate = current.speed * BYTES_PER_KB;
        const qint64 left = qMax<qint64>(total - current.sendBytes, 0);
        // The threshold keeps a stalled upload from dividing by zero. At a speed of 512 the rate
        // is 524288 bytes per second, so 5242880 bytes left give 10 seconds.
        const qint64 seconds = rate > 0.000001 ? clampToInteger<qint64>(double(left) / rate) : UPLOAD_NO_RATE_SECONDS;
        const QString sizeLabel = tr("Size:");
        const QString speedLabel = tr("Speed:");
        // Measured for the painter's device, so that the widths added to the value positions below
        // match the text as it is drawn there.
        const QFontMetrics fm(tab1_textFont, painter.device());
        const int y = g.valueY;
        drawText(painter, QRect(g.sizeLabelX, y, 530, 50), ALIGN_TOP_LEFT, sizeLabel, Qt::white, tab1_textFont);
        drawText(painter, QRect(g.speedLabelX, y, 530, 50), ALIGN_TOP_LEFT, speedLabel, Qt::white, tab1_textFont);
        // This label is right-aligned in a box of fixed width, so a longer translation grows to
        // the left, away from its value, and the flag lets it leave the box unclipped.
        drawText(painter, QRect(g.remainLabelX, y, 140, 50), ALIGN_TOP_RIGHT | Qt::TextDontClip, tr("Time Remaining:"),
                 Qt::white, tab1_textFont);
        // The value follows the label whatever its translated length: a label 60 wide puts the
        // portrait value at 367 + 60 = 427. The size shown is fileSize alone, without the dataSize
        // that the percentage includes.
        drawText(painter, QRect(g.sizeValueX + fm.horizontalAdvance(sizeLabel), y, 530, 50), ALIGN_TOP_LEFT,
                 getFileSizeString(current.fileSize), palette::READOUT, tab1_textFont);
        drawText(painter, QRect(g.speedValueX + fm.horizontalAdvance(speedLabel), y, g.speedValueW, 50), ALIGN_TOP_LEFT,
                 getSpeedString(current.speed), palette::READOUT, tab1_textFont);
        // No label width is added here, because the label ends at a fixed x: 727 + 140 = 867 in
        // portrait, three pixels before the value at 870.
        drawText(painter, QRect(g.remainValueX, y, portrait ? 270 : 530, 50), ALIGN_TOP_LEFT,
                 getTimeStringNormal(seconds), palette::READOUT, tab1_textFont);

        // The two state images are shared by the current upload and the older rows, so the
        // position is set before each draw. A state other than completed or error draws nothing.
        auto drawState = [&](UPLOAD_STATE state, const QPoint &at) {
            ImageLabel *image = state == UPLOAD_COMPLETED ? &uploadStateOKImg
                                : state == UPLOAD_ERROR   ? &uploadStateErrorImg
                                                          : nullptr;
            if (!image)
                return;
            image->setPos(at);
            image->draw(painter);
        };
        drawState(current.uploadState, g.stateImage);

        // The older uploads, newest first, a page at a time.
        if (n >= 2) {
            const int perPage = pageSizes().uploadOlderRows;
            const int p = uploadPageIndex;
            // Index n - 1 is the current upload, so the older ones start at n - 2 and count down.
            // With n = 8 and 3 rows per page, page 0 shows 6, 5, 4, page 1 shows 3, 2, 1 and page
            // 2 only 0, where qMax stops last at 0.
            const int first = (n - 2) - perPage * p;
            const int last = qMax(first - perPage, -1) + 1;
            for (int i = first; i >= last; --i) {
                // A negative page index would put first above n - 2; those indexes are skipped, so
                // no read goes past the list or shows the current upload again.
                if (i < 0 || i > n - 2)
                    continue;
                const int k = first - i;
                const UploadFileItem &item = uploadFiles[size_t(i)];
                // Rows lie 95 apart: one pixel for the rule and 94 for the body. In portrait the
                // second row has its bottom at 423 and its rule at 329, directly under the first
                // row.
                const int bottom = g.rowsBottom + 95 * k;
                drawRule(painter, 0, bottom - 94, w, bottom - 94, palette::ROW_RULE);
                // The first older row uses slot 1 of the button list, not slot 0. A null slot is
                // painted as not pressed.
                const ImageButton *row = listSlot(buttonUploadViewList, k + 1);
                fillRect(painter, QRect(0, bottom - 93, w, 94),
                                 row && row->isPressed() ? palette::CURRENT_ROW : palette::PANEL);
                // One label serves all the rows, so its place and text must be set again before
                // each draw.
                textUploadFileList.setMetrics(g.rowX, bottom - 78, g.rowLabelW, 50);
                textUploadFileList.setText(item.fileName);
                textUploadFileList.draw(painter);
                drawText(painter, QRect(g.rowX, bottom - 43, 530, 30), ALIGN_TOP_LEFT,
                         getFileSizeStringMB(item.fileSize, 2), palette::UPLOAD_SIZE, tab1_textFont);
                drawState(item.uploadState, g.rowStateImage + QPoint(0, 94 * k));
            }
            // Rounded up over the n - 1 older uploads: 7 of them at 3 per page give 3 pages. The
            // arrows below then appear only where there is a page to turn to.
            const int pages = (n - 1 + perPage - 1) / perPage;
            if (p > 0)
                buttonTaskPrev.draw(painter, QPoint(0, 0), false);
            if (p < pages - 1)
                buttonTaskNext.draw(painter, QPoint(0, 0), false);
            PrintArea::drawPageCounter(*this, p, pages, painter);
        }
    }

    // Drawn last so that it covers the rows, and outside the check for an empty queue, so an open
    // pop-up is still painted when the list has no entries.
    if (showUploadTaskPopupPanel) {
        PrintArea::drawFilePopup(*this,
                                 {selectFileInfo.fileName(), selectFileInfo.size(), true, portrait ? 332 : 330,
                                  portrait ? 332 : 380, uploadTaskPopupPanelModelImg, uploadTaskPopupPanelAlphaImg,
                                  449},
                                 {&buttonUploadTaskPrint, &buttonUploadTaskClosePanel}, w, h, painter);
    }
}

// ---- Interrupted tasks ----

void PaintWidget::drawTempTaskPage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const QRect band(0, portrait ? 83 : 87, w, 58);
    fillRect(painter, band, palette::TITLE_BAR);
    drawText(painter, band, ALIGN_CENTER, tr("Temp Task"), Qt::white, tab3_unitFont);
    buttonTempBack.draw(painter, QPoint(0, 0), false);

    const int n = int(lossFiles.size());
    if (n > 0) {
        const int perPage = pageSizes().tempTasks;
        const int p = lossPageIndex;
        // y0 is the bottom pixel of the first row, not its top: in portrait that row fills 280 -
        // 139 = 141 to 280, starting right under the title bar.
        const int y0 = portrait ? 280 : 304;
        // The pitch is two more than the row height; the rule at y + 2 takes the second of these
        // pixels, directly above the next row.
        const int pitch = portrait ? 142 : 162;
        const int rowH = portrait ? 140 : 160;
        const int rowTextX = portrait ? 197 : 151;
        const int textW = portrait ? 760 : 420;
        // Together with end this holds the loop inside the list: a negative page gives no rows,
        // and with 5 records at 4 per page, page 1 shows only record 4.
        const int first = qMax(perPage * p, 0);
        const int end = qMin(n, perPage * p + perPage);
        for (int i = first, k = 0; i < end; ++i, ++k) {
            const PowerLossFile &record = lossFiles[size_t(i)];
            const int y = y0 + pitch * k;
            // A record may count more lines than the file had: held to 0-100.
            const float percent = record.printTotalLine > 0
                                      ? float(qBound(0.0, double(record.printLineNo) * 100.0 / record.printTotalLine,
                                                     100.0))
                                      : 0.0f;
            // Buttons and previews are looked up by the row's place k on the page, not by the
            // record index i, so both lists have to match the page being shown.
            const ImageButton *row = listSlot(buttonTempTaskList, k);
            fillRect(painter, QRect(0, y - rowH + 1, w, rowH),
                             row && row->isPressed() ? palette::ROW_PRESSED : palette::PANEL);
            drawRule(painter, 0, y + 2, w, y + 2, palette::ROW_RULE);
            if (portrait)
                drawRule(painter, 197, y - 84, 965, y - 84, palette::SEPARATOR);
            else
                drawRule(painter, 151, y - 107, 580, y - 107, palette::SEPARATOR);

            // The preview is centred on the overlay image, not fitted to it: an overlay 120 wide
            // and a preview 100 wide give an inset of 60 - 50 = 10. Without a preview this step is
            // left out.
            const QPoint overlay = portrait ? QPoint(58, y - 125) : QPoint(20, y - 135);
            if (const QPixmap *preview = listSlot(tempTaskImgList, k))
                uiDrawPixmap(painter, overlay.x() + tempTaskOverlayImg.width() / 2 - preview->width() / 2,
                                   overlay.y() + tempTaskOverlayImg.height() / 2 - preview->height() / 2, *preview);
            // Drawn after the preview so that it lies on top of it, and drawn even when there is
            // no preview.
            uiDrawPixmap(painter, overlay, tempTaskOverlayImg);

            textTempTaskFilename.setMetrics(rowTextX, portrait ? y - 129 : y - 152, textW, 35);
            textTempTaskFilename.setText(Utility::GetFileName(record.fileName));
            textTempTaskFilename.draw(painter);
            textTempTaskDirname.setMetrics(rowTextX, portrait ? y - 66 : y - 104, textW, 35);
            textTempTaskDirname.setText(Utility::ChangeSystemDir(Utility::GetDirName(record.fileName)));
            textTempTaskDirname.draw(painter);
            drawText(painter, QRect(rowTextX, portrait ? y - 39 : y - 73, textW, 35), ALIGN_TOP_LEFT,
                     tr("Progress: %1%").arg(double(percent), 0, 'f', 1), Qt::white, tab1_textFont);
            // Portrait puts the times beside the progress on the same line; the narrower build
            // puts them on a line below. Both times go in by one arg call, so the first text is
            // not searched for place markers.
            drawText(painter, portrait ? QRect(427, y - 39, 530, 35) : QRect(151, y - 42, 420, 35), ALIGN_TOP_LEFT,
                     tr("Print Time: %1 / %2").arg(getTimeString(record.printTime), getTimeString(record.totalTime)),
                     Qt::white, tab1_textFont);
        }
        // Rounded up, so a last page that is partly filled counts: 5 records at 4 per page give 2
        // pages.
        const int pages = (n + perPage - 1) / perPage;
        if (p > 0)
            buttonTempTaskPrev.draw(painter, QPoint(0, 0), false);
        if (p < pages - 1)
            buttonTempTaskNext.draw(painter, QPoint(0, 0), false);
        PrintArea::drawPageCounter(*this, p, pages, painter);
    }

    // Painted after the rows and independently of their number. Unlike the upload pop-up it has
    // three buttons, as an interrupted task can also be restarted.
    if (showTempTaskPopupPanel) {
        PrintArea::drawFilePopup(*this,
                                 {selectFileInfo.fileName(), selectFileInfo.size(), false, portrait ? 332 : 330,
                                  portrait ? 332 : 330, tempTaskPopupPanelModelImg, tempTaskPopupPanelAlphaImg, 449},
                                 {&buttonTempTaskPrint, &buttonTempTaskRestart, &buttonTempTaskClosePanel}, w, h,
                                 painter);
    }
}

// The dashboard of finished prints: the totals on the first page (one frame,
// or two when a tag filter is set), one page of records newest first with
// their previews, folders, print times and tag pills, the paging, and the
// three pop-ups: the record's details, the tag editor and the filter.

#include "paintwidget-print.h"

#include "utility/utility.h"

#include <QPainter>

using namespace pagekit;
using namespace printtab;

namespace {

// The portrait build's one totals frame: its captions stand top-aligned in
// boxes that reach down to the values (a line of tab1_numberFont in
// Chinese or Japanese is higher than 30).
constexpr int CAPTION_H = 33;

// One frame of the totals panel: its outline, caption centre and the
// rectangles of its three captions and values.
struct TotalsFrame
{
    QRect outline;
    // The x on which the frame's caption is centred. It is stored apart from the outline, so the
    // two have to be changed together: for the portrait frame 58 + 908 / 2 = 512.
    int captionCentre;
    // The index order is shared with the names and values in drawFrame: 0 is the print time, 1 the
    // material, 2 the number of files.
    QRect captions[3];
    QRect values[3];
};

} // namespace

// Paints from back to front: title band, totals, rows, paging, then at most one pop-up over the
// lot. All coordinates are absolute and come in two sets, one for the portrait build and one for
// any other.
void PaintWidget::drawDashboardPage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const QRect band(0, portrait ? 83 : 87, w, 58);
    fillRect(painter, band, palette::TITLE_BAR);
    drawText(painter, band, ALIGN_CENTER, tr("Dashboard"), Qt::white, tab3_unitFont);
    buttonSummaryBack.draw(painter, QPoint(0, 0), false);
    buttonSummaryTaskFilter.draw(painter, QPoint(0, 0), false);

    // An empty keyword means no filter. currentSummaryList makes the same test, so the second
    // totals frame and the filtered rows appear together.
    const bool filtered = !summaryTaskFilterKeyword.isEmpty();
    if (summaryPageIndex == 0) {
        // drawFrame leaves its own pen and brush on the painter; the matching restore puts back
        // the old ones before the rule below the panel is drawn.
        painter.save();
        // The panel ends just above that rule and the first row: 141 + 140 = 281 with the rule at
        // 282 and the row at 283, or 145 + 322 = 467 with 468 and 469.
        fillRect(painter, portrait ? QRect(0, 141, w, 140) : QRect(0, 145, w, 322), palette::PANEL);
        const int captionTop = portrait ? 150 : 158;
        auto drawFrame = [&](const TotalsFrame &f, TextLabel &caption, qint64 time, float grams, int files,
                             QFont &font) {
            painter.setPen(QPen(QBrush(palette::ACCENT), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(f.outline);
            // The caption sits on the frame's top edge. Its measured width plus 10 pixels on each
            // side is filled with the panel colour, which opens a gap in the outline; so the
            // outline has to be drawn first and the caption last.
            const int width = caption.getRealTextWidth(painter, caption.getText()) + 20;
            const int left = f.captionCentre - width / 2;
            fillRect(painter, QRect(left, captionTop, width, 30), palette::PANEL);
            caption.setMetrics(left, captionTop, width, 30);
            caption.draw(painter);
            const QString names[3] = {tr("Print Time"), tr("Material Used"), tr("File Printed")};
            const QString values[3] = {getTimeStringFull(time), getFilamentString(grams),
                                       QStringLiteral("%1").arg(files)};
            for (int i = 0; i < 3; ++i) {
                drawText(painter, f.captions[i], ALIGN_TOP_CENTER, names[i], Qt::white, font);
                drawText(painter, f.values[i], ALIGN_TOP_CENTER, values[i], palette::TOTALS, font);
            }
        };
        const float allGrams = summaryTaskAllFilamentUsed1 + summaryTaskAllFilamentUsed2;
        // Counts the whole list even while a filter is set; the filtered count goes into the
        // second frame only.
        const int allFiles = int(printSummaryList.size());
        if (!filtered) {
            QFont &font = portrait && (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH)
                              ? text15Font
                              : tab1_numberFont;
            // Portrait sets the three pairs side by side, 300 apart, each value box starting where
            // its caption box ends (185 + 33 = 218). The other build stacks them, with each value
            // 27 below its caption. There the boxes overlap, and only the top alignment keeps the
            // texts apart.
            const TotalsFrame single =
                portrait ? TotalsFrame{QRect(58, 165, 908, 103), 512,
                                       {QRect(112, 185, 200, CAPTION_H), QRect(412, 185, 200, CAPTION_H),
                                        QRect(712, 185, 200, CAPTION_H)},
                                       {QRect(112, 218, 200, 40), QRect(412, 218, 200, 40), QRect(712, 218, 200, 40)}}
                         : TotalsFrame{QRect(17, 173, 560, 274), 297,
                                       {QRect(17, 203, 560, 55), QRect(17, 283, 560, 55), QRect(17, 362, 560, 55)},
                                       {QRect(17, 230, 560, 55), QRect(17, 310, 560, 55), QRect(17, 389, 560, 55)}};
            drawFrame(single, textSummaryTaskTotalReport, summaryTaskAllPrintTime, allGrams, allFiles, font);
        } else {
            QFont &font = !portrait ? tab1_numberFont
                          : globalLanguage == LANG_SPANISH ? tab4_filenameFont
                                                           : tab1_showNumSmallFont;
            // Two frames share the width, so the portrait columns shrink from 200 to 130 pixels,
            // which is why this branch picks its fonts separately.
            TotalsFrame left, right;
            if (portrait) {
                left = {QRect(58, 165, 450, 103), 283,
                        {QRect(78, 192, 130, 30), QRect(218, 192, 130, 30), QRect(358, 192, 130, 30)},
                        {QRect(78, 218, 130, 30), QRect(218, 218, 130, 30), QRect(358, 218, 130, 30)}};
                right = {QRect(522, 165, 450, 103), 747,
                         {QRect(542, 192, 130, 30), QRect(682, 192, 130, 30), QRect(822, 192, 130, 30)},
                         {QRect(542, 218, 130, 30), QRect(682, 218, 130, 30), QRect(822, 218, 130, 30)}};
            } else {
                left = {QRect(17, 173, 274, 274), 154,
                        {QRect(17, 203, 274, 55), QRect(17, 283, 274, 55), QRect(17, 362, 274, 55)},
                        {QRect(17, 230, 274, 55), QRect(17, 310, 274, 55), QRect(17, 389, 274, 55)}};
                right = {QRect(305, 173, 274, 274), 442,
                         {QRect(305, 203, 274, 55), QRect(305, 283, 274, 55), QRect(305, 362, 274, 55)},
                         {QRect(305, 230, 274, 55), QRect(305, 310, 274, 55), QRect(305, 389, 274, 55)}};
            }
            drawFrame(left, textSummaryTaskTotalReport, summaryTaskAllPrintTime, allGrams, allFiles, font);
            // The text has to be set before drawFrame runs, because the gap in the outline is
            // measured from it.
            textSummaryTaskFilterReport.setText(summaryTaskFilterKeyword);
            drawFrame(right, textSummaryTaskFilterReport, summaryTaskFilterPrintTime,
                      summaryTaskFilterFilamentUsed1 + summaryTaskFilterFilamentUsed2,
                      int(printSummaryFilterList.size()), font);
        }
        const int y = portrait ? 282 : 468;
        painter.restore();
        drawRule(painter, 0, y, w, y, palette::ROW_RULE);
    }

    const std::vector<PrintSummmaryItem> &list = PrintArea::currentSummaryList(*this);
    const int count = int(list.size());
    // With no records the rows, the paging buttons and the counter are all left out, but a pop-up
    // can still be drawn below.
    if (count > 0) {
        const int pages = getSummaryTaskPages(count);
        // These starting values describe an empty range: if they stayed as they are, -1 >= 0 would
        // fail and the loop would draw nothing.
        int first = -1;
        int last = 0;
        getSummaryTaskRange(count, summaryPageIndex, first, last);
        const int pitch = portrait ? 142 : 162;
        const int rowH = portrait ? 140 : 160;
        // The totals push the first page's rows down by whole rows: 283 - 141 is one pitch of 142,
        // and 469 - 145 is two pitches of 162.
        int top = summaryPageIndex == 0 ? (portrait ? 283 : 469) : (portrait ? 141 : 145);
        // Buttons and previews are held by slot, counted for a later page. The first page skips
        // the slots its totals take up, so with dashboardFirst rows it ends on slot dashboardLater
        // - 1.
        int slot = summaryPageIndex == 0 ? pageSizes().dashboardLater - pageSizes().dashboardFirst : 0;
        // Runs from the high index down to the low one, which puts the end of the list on top. A
        // range of 6 to 4 draws records 6, 5 and 4. qMin keeps the start inside the list.
        for (int i = qMin(first, count - 1); i >= last; --i, top += pitch, ++slot) {
            ImageButton *row = listSlot(buttonSummaryTaskList, slot);
            ImageButton *tagButton = listSlot(buttonSummaryEditTags, slot);
            const QPixmap *preview = listSlot(summaryTaskImgList, slot);
            // A slot lacking any of its three parts ends the rows here; the paging below is still
            // drawn.
            if (!row || !tagButton || !preview)
                break;
            const PrintSummmaryItem &entry = list[size_t(i)];
            // The row button is not drawn itself; only its pressed state is used, to choose the
            // background.
            fillRect(painter, QRect(0, top, w, rowH), row->isPressed() ? palette::ROW_PRESSED : palette::PANEL);
            // The pill is centred on the separator line: 43 + 24 / 2 = 55 in portrait, 53 + 12 =
            // 65 otherwise. It is painted after the line and so covers it.
            const QRect pill = portrait ? QRect(197, top + 43, 129, 24) : QRect(151, top + 53, 129, 24);
            if (i != last) {
                const int y = top + (portrait ? 141 : 161);
                drawRule(painter, 0, y, w, y, palette::ROW_RULE);
            }
            if (portrait)
                drawRule(painter, 197, top + 55, 898, top + 55, palette::SEPARATOR);
            else
                drawRule(painter, 151, top + 65, 513, top + 65, palette::SEPARATOR);
            if (!entry.userTag.isEmpty()) {
                painter.save();
                painter.setPen(palette::ACCENT);
                painter.setBrush(QBrush(palette::ACCENT));
                // A radius of 12 is half the pill's height of 24, which makes its ends full half
                // circles.
                painter.drawRoundedRect(QRectF(pill), 12, 12, Qt::AbsoluteSize);
                painter.restore();
            }

            const QPoint overlay = portrait ? QPoint(58, top + 14) : QPoint(20, top + 24);
            // Centres the unscaled preview on the overlay: a preview 80 wide under an overlay 100
            // wide starts 50 - 40 = 10 pixels in. The overlay is drawn second, so it lies on top.
            uiDrawPixmap(painter, overlay.x() + summaryTaskOverlayImg.width() / 2 - preview->width() / 2,
                               overlay.y() + summaryTaskOverlayImg.height() / 2 - preview->height() / 2, *preview);
            uiDrawPixmap(painter, overlay, summaryTaskOverlayImg);

            const int rowTextX = portrait ? 197 : 151;
            // One label object serves every row, so its position and text must be set again before
            // each draw. The folder label below works the same way.
            textSummaryTaskFilename.setMetrics(rowTextX, top + (portrait ? 10 : 20), portrait ? 701 : 362, 35);
            textSummaryTaskFilename.setText(Utility::GetFileName(entry.fileName));
            textSummaryTaskFilename.draw(painter);
            textSummaryTaskDirname.setMetrics(rowTextX, top + (portrait ? 73 : 78), portrait ? 760 : 420, 35);
            textSummaryTaskDirname.setText(Utility::ChangeSystemDir(Utility::GetDirName(entry.fileName)));
            textSummaryTaskDirname.draw(painter);
            drawText(painter, QRect(rowTextX, top + (portrait ? 100 : 109), portrait ? 760 : 420, 35), ALIGN_TOP_LEFT,
                     tr("Real Print Time: %1").arg(getTimeStringFull(entry.totalTime)), Qt::white, tab1_textFont);
            if (!entry.userTag.isEmpty())
                drawText(painter, pill, ALIGN_CENTER, entry.userTag, Qt::white, tab4_filenameFont);
            // A slot's button is reused by other records as the page changes, so its caption is
            // set from the current tag at every paint.
            tagButton->setText(entry.userTag.isEmpty() ? tr("Add Tag") : tr("Edit Tag"));
            tagButton->draw(painter, QPoint(0, 0), false);
        }
        // The page index counts from 0, so the first page has no back button and the last, pages -
        // 1, no forward button.
        if (summaryPageIndex > 0)
            buttonSummaryTaskPrev.draw(painter, QPoint(0, 0), false);
        if (summaryPageIndex < pages - 1)
            buttonSummaryTaskNext.draw(painter, QPoint(0, 0), false);
        PrintArea::drawPageCounter(*this, summaryPageIndex, pages, painter);
    }

    // The details take precedence: the return keeps the tag editor and the filter from being drawn
    // over them. The name and size come from the selected item, not from the list on show.
    if (showSummaryTaskPopupPanel) {
        PrintArea::drawFilePopup(*this,
                                 {Utility::GetFileName(selectSummaryFileItem.fileName), selectSummaryFileItem.fileSize,
                                  true, portrait ? 332 : 390, portrait ? 332 : 380, summaryTaskPopupPanelModelImg,
                                  summaryTaskPopupPanelAlphaImg, 434},
                                 {&buttonSummaryTaskPrint, &buttonSummaryTaskClosePanel}, w, h, painter);
        return;
    }
    // If both flags are set the tag editor wins. This one value picks the title, edit field,
    // buttons and keyboard, so the two pop-ups never mix.
    const bool tagEditor = showSummaryTaskEditTagPopupPanel;
    if (!tagEditor && !showSummaryTaskFilterPanel)
        return;
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(317, 107, 390, 249) : QRect(105, 222, 390, 249), palette::BOARD_BAND);
    TextLabel &title = tagEditor ? textSummaryTagName : textSummaryFilterName;
    TextEditImage &edit = tagEditor ? editSummaryTagName : editSummaryFilterName;
    title.draw(painter);
    edit.draw(painter);
    (tagEditor ? buttonSummaryEditTagClear : buttonSummaryChangeFilterClear).draw(painter, QPoint(0, 0), false);
    (tagEditor ? buttonSummaryEditTagCancel : buttonSummaryChangeFilterCancel).draw(painter, QPoint(0, 0), false);
    (tagEditor ? buttonSummaryEditTagOK : buttonSummaryChangeFilterOK).draw(painter, QPoint(0, 0), false);
    WifiAlphabetKeyboard &board = tagEditor ? summaryTagBoard : summaryFilterBoard;
    if (board.isVisible())
        board.draw(painter);
}

// Returns a reference to the widget's own list, not a copy, so it must not be held while that list
// is changed. A filter that matches nothing yields an empty list, not the full one.
const std::vector<PrintSummmaryItem> &PaintWidget::PrintArea::currentSummaryList(const PaintWidget &s)
{
    return s.summaryTaskFilterKeyword.isEmpty() ? s.printSummaryList : s.printSummaryFilterList;
}

// The details pop-up of a print file, shared by the folder page, the upload
// queue, the interrupted tasks and the dashboard: the dimmed backdrop and
// framed panel, the file name wrapped character by character under a
// "File name: " caption, the information column (date, size, slicing
// values, estimated time and filament) and the preview standing on a fixed
// line.

#include "paintwidget-print.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

using namespace pagekit;
using namespace printtab;

namespace {

// drawFilePopup passes the same 23 as a literal to the file name block. The name's last line at
// 124 plus 23 gives the date line's 147 (535 and 558 in the other build), so a new height means
// changing these numbers too.
constexpr int LINE_HEIGHT = 23;
// Below this many grams the second extruder counts as unused.
constexpr double SECOND_EXTRUDER_MIN_G = 0.001;

// A slicing value of the profile; a missing key reads 0.
float profileValue(const Profile &profile, const char *key)
{
    const auto it = profile.argumentsDouble.find(key);
    return it == profile.argumentsDouble.end() ? 0.0f : float(it->second);
}

// Qt's general number format with its default precision.
QString generalNumber(float value)
{
    // The default precision is six significant digits, which hides the float's rounding: 0.2f
    // widens to about 0.200000003 but still prints as "0.2". Trailing zeros are dropped, so 60
    // prints as "60".
    return QString::number(double(value));
}

} // namespace

// ---- Text wrapping ----

void PaintWidget::getTextMultiplieLine(QSize size, QString text, QFont &font, QPainter &painter, QList<QString> &lines)
{
    // Whatever the caller's list held is discarded. It can come back empty when not even a
    // shortened text fits.
    lines.clear();
    const QFontMetrics fm(font, painter.device());
    const int width = size.width();
    auto advance = [&fm](const QString &s) { return fm.horizontalAdvance(s); };
    // A text that fits on one line is taken as it is, before the height is looked at.
    if (advance(text) < width) {
        lines.append(text);
        return;
    }

    // The last line: whole when narrower than the width, else cut with
    // "..."; left out when even that does not fit.
    auto appendLast = [&](const QString &rest) {
        if (advance(rest) < width) {
            lines.append(rest);
            return;
        }
        // Starts three characters short, so the dots first replace as many as they add: "abcdefgh"
        // is tried as "abcde...", then "abcd...". At least one character is kept, so a text of
        // three or fewer that is too wide adds no line.
        for (int k = rest.size() - 3; k >= 1; --k) {
            const QString candidate = rest.left(k) + QStringLiteral("...");
            if (advance(candidate) < width) {
                lines.append(candidate);
                return;
            }
        }
    };

    // Whole lines only: a height of 60 with a font 19 high gives 3 lines. The test guards the
    // division against a font height of 0.
    const int maxLines = fm.height() > 0 ? size.height() / fm.height() : 0;
    if (maxLines <= 1) {
        if (!text.isEmpty())
            appendLast(text);
        return;
    }
    int start = 0;
    const int length = text.size();
    // Fills all lines but one; the last is reserved for appendLast, which can shorten it. With 3
    // lines allowed, at most 2 are filled here.
    for (int line = 0; line < maxLines - 1 && start < length; ++line) {
        int breakAt = -1;
        for (int pos = start; pos < length; ++pos) {
            // Lengthens the piece one character at a time and breaks before the first that goes
            // over the width. Spaces and dots get no special treatment.
            if (advance(text.mid(start, pos - start + 1)) > width) {
                breakAt = pos;
                break;
            }
        }
        if (breakAt < 0) {
            // The rest fits: it is the last line.
            appendLast(text.mid(start));
            return;
        }
        // If even the first character is too wide, it gets a line to itself, so that start moves
        // on with every pass.
        if (breakAt > start) {
            lines.append(text.mid(start, breakAt - start));
            start = breakAt;
        } else {
            lines.append(text.mid(start, 1));
            start = breakAt + 1;
        }
    }
    if (start < length)
        appendLast(text.mid(start));
}

// Draws the caption once and the wrapped name in a column to its right. The y given is the top of
// the last line, so what stands below the name stays put however many lines it takes: y = 124 with
// 3 lines of 23 puts them at 78, 101 and 124.
void PaintWidget::drawFileNameMultiple(int x, int y, int w, int h, int lineHeight, QString text, int flags,
                                       QFont &font, QPainter &painter)
{
    const QString label = tr("File name: ");
    const int labelWidth = QFontMetrics(font).horizontalAdvance(label);
    QList<QString> lines;
    // The caption's width is taken off first, since every line of the name starts to the right of
    // it, not just the first.
    getTextMultiplieLine(QSize(w - labelWidth, h), text, font, painter, lines);
    const int n = lines.size();
    // The block grows upwards: the last line's top is always y.
    const int top = y - (n - 1) * lineHeight;
    drawText(painter, QRect(x, top, w, lineHeight), flags, label, Qt::white, font);
    for (int i = 0; i < n; ++i)
        drawText(painter, QRect(x + labelWidth, top + i * lineHeight, w, lineHeight), flags, lines.at(i), Qt::white,
                 font);
}

// ---- Panel ----

void PaintWidget::PrintArea::drawFilePopup(PaintWidget &s, const PopupFile &file,
                                           std::initializer_list<ImageButton *> buttons, int w, int h,
                                           QPainter &painter)
{
    // The panel comes first because it dims the page and fills its area with black; buttons, texts
    // and preview go on top. The button pointers are used unchecked, so none may be null.
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    if (portrait)
        s.drawModelInfoPanel(152, 55, 390, w, h, painter);
    else
        s.drawModelInfoPanel(100, 80, 750, w, h, painter);
    for (ImageButton *button : buttons)
        button->draw(painter, QPoint(0, 0), false);
    if (portrait)
        s.drawFileNameMultiple(528, 124, 332, 60, 23, file.name, ALIGN_TOP_LEFT, s.tab4_filenameFont, painter);
    else
        s.drawFileNameMultiple(120, 535, 370, 60, 23, file.name, ALIGN_TOP_LEFT, s.tab4_filenameFont, painter);
    drawPopupInfo(s, file.size, file.withEstimates, file.wideWidth, file.narrowWidth, painter);
    drawPopupPreview(s, file.model, file.alpha, file.previewBottom, painter);
}

void PaintWidget::drawModelInfoPanel(int marginX, int top, int panelHeight, int canvasW, int canvasH,
                                     QPainter &painter)
{
    dim(canvasW, canvasH, painter, POPUP_DIM_ALPHA);
    // Two fills make the border: the full rectangle in the frame colour, then a black one smaller
    // by a pixel on each side, which leaves a line one pixel wide.
    fillRect(painter, QRect(marginX, top, canvasW - 2 * marginX, panelHeight), palette::POPUP_FRAME);
    fillRect(painter, QRect(marginX + 1, top + 1, canvasW - 2 * marginX - 2, panelHeight - 2), Qt::black);
    // Only the default build has a band behind the texts. With a top of 80 it starts at 480, above
    // the name and information lines.
    if (screenBuild == UiBuild::Default)
        fillRect(painter, QRect(marginX + 1, top + 400, canvasW - 2 * marginX - 2, panelHeight - 402),
                         palette::POPUP_INFO_BAND);
    modelInfoPanel.setPos(marginX + 1, top + (screenBuild == UiBuild::Portrait ? 289 : 310));
    modelInfoPanel.draw(painter);
}

// ---- Information column ----

void PaintWidget::PrintArea::drawPopupInfo(PaintWidget &s, qint64 size, bool withEstimates, int wideWidth,
                                           int narrowWidth, QPainter &painter)
{
    // Only the size is passed in. The date, slicing values and estimates are read from
    // selectFileInfo, selectPrintData and selectGcodeFileStat, so these must already describe the
    // file whose name is shown.
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    const int x = portrait ? 528 : 120;
    QFont &font = s.tab4_filenameFont;
    auto line = [&](int top, int width, const QString &text) {
        drawText(painter, QRect(x, top, width, LINE_HEIGHT), ALIGN_TOP_LEFT, text, Qt::white, font);
    };
    line(portrait ? 147 : 558, wideWidth,
         PaintWidget::tr("Date Modified: %1").arg(s.selectFileInfo.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"))));
    line(portrait ? 170 : 581, wideWidth, s.getFileSizeStringMB(size, 3));

    // Start of the second block. Without a profile the estimates move up to this line instead of
    // leaving a gap.
    int top = portrait ? 210 : 621;
    if (const Profile *profile = s.selectPrintData.printProf) {
        line(top, narrowWidth, PaintWidget::tr("Template: %1").arg(profile->categoryname));
        line(top + LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Layer height: %1 mm").arg(generalNumber(profileValue(*profile, "layer_height"))));
        // Truncated to a whole number. The wall thickness is shown only when there is at least one
        // shell; otherwise the line reports the count itself.
        const int shells = int(profileValue(*profile, "wall_shells"));
        line(top + 2 * LINE_HEIGHT, narrowWidth,
             shells > 0 ? PaintWidget::tr("Shell width: %1 mm").arg(generalNumber(profileValue(*profile, "wall_thickness")))
                        : PaintWidget::tr("Shells: %1").arg(shells));
        line(top + 3 * LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Infill: %1 %").arg(generalNumber(profileValue(*profile, "fill_density"))));
        line(top + 4 * LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Infill speed: %1 mm/s").arg(generalNumber(profileValue(*profile, "infill_speed"))));
        // Below the five profile lines with a gap of 17: 210 + 5 * 23 + 17 = 342, and 621 + 115 +
        // 17 = 753.
        top = portrait ? 342 : 753;
    }
    if (!withEstimates)
        return;
    const GCodeStat &stat = s.selectGcodeFileStat;
    // The duration in the screen's own words (the same forms as the G-code
    // reader's, with the units through the catalogue).
    line(top, narrowWidth, PaintWidget::tr("Estimated print time: ") + s.getTimeStringFull(qint64(stat.printTime)));
    // The absolute value is compared with a small limit, not with 0, so a rounding remainder such
    // as 0.0005 g still gives the single line. Above it, left and right get a line each and the
    // block grows to three.
    if (std::fabs(double(stat.filamentUsed2InG)) < SECOND_EXTRUDER_MIN_G) {
        line(top + LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Estimated filament used: %1 g").arg(double(stat.filamentUsed1InG), 0, 'f', 1));
    } else {
        line(top + LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Estimated left filament used: %1 g").arg(double(stat.filamentUsed1InG), 0, 'f', 1));
        line(top + 2 * LINE_HEIGHT, narrowWidth,
             PaintWidget::tr("Estimated right filament used: %1 g").arg(double(stat.filamentUsed2InG), 0, 'f', 1));
    }
}

// ---- Preview ----

void PaintWidget::PrintArea::drawPopupPreview(PaintWidget &s, const QPixmap &model, const QPixmap &alpha,
                                              int bottomDefault, QPainter &painter)
{
    // The alpha image is only tested, never drawn: without it the model is left out too. The tests
    // on the model also keep the divisions below from dividing by zero.
    if (model.width() <= 0 || alpha.width() <= 0 || model.height() <= 0)
        return;
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    const double boxW = portrait ? 310.5 : 359.1;
    const double boxH = portrait ? 293.4 : 334.8;
    const int centreX = portrait ? 341 : 300;
    // The caller's bottom line counts only outside portrait, where it differs between callers;
    // portrait uses 400 for all.
    const int bottom = portrait ? 400 : bottomDefault;
    // The smaller ratio keeps the proportions and fits both sides, enlarging small images as well.
    // In portrait a 400 x 300 model gets 310.5 / 400 = 0.776 and is drawn 310 x 232, with its left
    // edge at 341 - 155 = 186 and its top at 400 - 232 = 168.
    const double scale = qMin(boxW / model.width(), boxH / model.height());
    const int drawnW = int(model.width() * scale);
    const int drawnH = int(model.height() * scale);
    uiDrawPixmap(painter, QRect(centreX - drawnW / 2, bottom - drawnH, drawnW, drawnH), model, model.rect());
}

// Home tab page: the gauges with their targets, the print status (model
// preview, name, progress, times, completion time, height or layers, the
// print buttons, the operation box) and the target-temperature panel; the
// model preview; and the print times the Home tab and the lock screen show.
// The tab frame around the page is the frame's (paintwidget-draw.cpp).
//
// Values from the printer link are held to what the page can show: a
// percentage to 0..100 (a height below zero would draw the preview upside
// down), a remaining time to zero or more.

#include "paintwidget-home.h"
#include "paintwidget-kit.h"

#include "kwqplatform.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>

using namespace pagekit;

namespace {

// A target this many degrees above the current value shows as heating.
constexpr int HEATING_MARGIN = 2;
// Totals from this many seconds on (100 h) take the narrower digits.
constexpr qint64 LITE_FONT_FROM_S = 360000;
// The name bubble's width limits.
constexpr int BUBBLE_MIN = 62;
// The limit applies to the measured name width, not to the drawn bubble, which is 24 wider. A 500
// wide name in portrait gives a bubble from x 38 to 562.
constexpr int BUBBLE_MAX_PORTRAIT = 500;
// In the default build the widest bubble runs from x 91 to 315, because it stays centred on the
// name instead of being held at a left margin.
constexpr int BUBBLE_MAX_DEFAULT = 200;
// The longest time the screen shows: 999 h 59 min 59 s.
constexpr qint64 LONGEST_SHOWN_S = 3599999;
// The expected total while no progress is known.
constexpr qint64 UNKNOWN_TOTAL_S = 3600000;

// Remaining times use two fonts of different size, so they are set on the bottom of their box to
// keep one foot line when the font changes.
const int LEFT_BOTTOM = Qt::AlignLeft | Qt::AlignBottom;

// A percentage the page can show: 0 to 100; NaN is 0.
float shownPercent(float value)
{
    // The test is written negated because a comparison with NaN is false. `value < 0.0f` would let
    // NaN through to the integer conversions of the bars and the preview.
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 100.0f ? 100.0f : value;
}

QString twoDigits(qint64 n)
{
    // Pads with a zero on the left, so 5 becomes "05". A number of three digits or more is not
    // cut, so the caller has to pass hours or minutes already split.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The box the model preview is scaled into, standing on its bottom edge:
// at (x, y) as drawModelPreview takes them; centred on the canvas width w
// in the default build.
QRect previewBox(bool portrait, int x, int y, int w)
{
    // The bottom edge is y - 25, so the page's y of 513 gives a box from 90 to 488. The width w
    // plays no part here, which lets readouts pass 0 for it.
    if (portrait)
        return QRect(x, y - 25 - 398, 440, 398);
    // Here x is ignored and the bottom edge is y - 32. With y at 927 the box runs from 495 to 895,
    // and a canvas 600 wide puts it between x 50 and 550.
    return QRect(w / 2 - 250, y - 32 - 400, 500, 400);
}

// ---- Print times ----

qint64 getTruncatedSeconds(qint64 seconds)
{
    // Caps only the upper end; a negative count passes through unchanged, so a caller that needs
    // zero or more clamps it first, as printStatusView does.
    return seconds <= LONGEST_SHOWN_S ? seconds : LONGEST_SHOWN_S;
}

// Gives the elapsed time and the best known total in seconds. The total is extrapolated from the
// progress first and then replaced by the printer's estimate if that is usable. It works on the
// raw progress, so the total can come out below the elapsed time and callers must clamp the
// difference.
void PaintWidget::getTimeViewData(qint64 &elapsed, qint64 &total)
{
    // With 1800 s elapsed at 25 percent the total becomes 1800 / 0.25 = 7200 s. Progress of about
    // zero would divide by zero, and NaN fails the test too, so both take the unknown total.
    elapsed = printTime;
    if (std::fabs(printProgress) > 0.001f)
        total = qint64(double(elapsed) / (double(printProgress) / 100.0));
    else
        total = UNKNOWN_TOTAL_S;
    // An estimate the print has already outrun is dropped. With 1800 s elapsed, an estimate of
    // 6000 s wins over the extrapolation, while one of 1500 s leaves the extrapolated total in
    // place.
    if (printEstimatedTime >= 1 && printEstimatedTime >= elapsed)
        total = printEstimatedTime;
}

// ---- Page ----

void PaintWidget::drawHomePage(int w, int h, QPainter &painter)
{
    // Paints from back to front: gauges, targets, print status, then the temperature panel, which
    // dims what lies under it. The gauge list comes from HomeArea::gauges, which readouts uses as
    // well, so both work on the same places and values.
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool two = currentExtruderCount > 1;

    // Gauges: value, colour by target, ring, the pressed highlight, label.
    QList<HomeArea::Gauge> gauges = HomeArea::gauges(*this);
    for (HomeArea::Gauge &g : gauges) {
        g.ring.setValue(g.current);
        // With a target of 200 the ring shows heating at 197 but not at 198, since the target must
        // exceed the current value plus 2. A target below the current value, as while cooling,
        // counts as not heating.
        g.ring.setColor(g.target > g.current + HEATING_MARGIN ? palette::HEATING : palette::NOT_HEATING);
        g.ring.draw(painter);
        // The highlight fills the inside of the ring, so it has to come before the labels; drawn
        // later it would cover the number.
        if (g.spot.isPressed())
            drawCirclePressed(g.ring, painter);
    }
    // A second pass puts the numbers over the rings and highlights painted in the first one.
    for (HomeArea::Gauge &g : gauges) {
        g.label.setText(QStringLiteral("%1").arg(g.current));
        g.label.draw(painter);
    }

    // Targets: an underline and the value below each gauge.
    const int k = two ? 0 : (portrait ? 65 : 50);
    // With one extruder the two remaining gauges move towards each other: the nozzle right by k,
    // the bed left by m in portrait and by k otherwise. HomeArea::gauges repeats these offsets for
    // the value boxes, so a change here must be made there too or the underlines part from their
    // numbers.
    const int m = portrait && !two ? 55 : 0;
    painter.save();
    painter.setPen(QPen(palette::TARGET, 2, Qt::SolidLine));
    if (portrait) {
        // With one extruder in portrait the nozzle line runs from 66 + 65 = 131 to 180, and the
        // bed line from 451 - 55 = 396 to 444.
        painter.drawLine(66 + k, 161, 115 + k, 161);
        if (two)
            painter.drawLine(258, 161, 305, 161);
        painter.drawLine(451 - m, 161, 499 - m, 161);
    } else {
        painter.drawLine(76 + k, 167, 123 + k, 167);
        if (two)
            painter.drawLine(274, 167, 321, 167);
        painter.drawLine(471 - k, 167, 518 - k, 167);
    }
    painter.restore();
    for (const HomeArea::Gauge &g : qAsConst(gauges))
        drawText(painter, g.targetBox, ALIGN_TOP_CENTER, QStringLiteral("%1").arg(g.target), palette::TARGET,
                 tab1_textFont);

    // The status also stays on the page after a print has ended, for as long as showPrintData is
    // set.
    if (isPrinting || showPrintData)
        HomeArea::drawPrintStatus(*this, w, h, painter);
    // Comes last because the panel dims the whole canvas and must lie over the status and the
    // gauges.
    if (showTab1ParamChangePanel)
        HomeArea::drawTemperaturePanel(*this, w, h, painter);
}

// Builds the gauges from the widget's present values on each call. The order is first nozzle,
// second nozzle if there is one, then the bed, so the bed is at index 1 or 2 and should not be
// looked up by a fixed index.
QList<PaintWidget::HomeArea::Gauge> PaintWidget::HomeArea::gauges(PaintWidget &s)
{
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    const bool two = s.currentExtruderCount > 1;
    // These are the same offsets drawHomePage uses for the underlines. With one extruder the
    // portrait nozzle box starts at 64 + 65 = 129 and the bed box at 449 - 55 = 394.
    const int k = two ? 0 : (portrait ? 65 : 50);
    const int m = portrait && !two ? 55 : 0;
    const QSize targetBox(48, 42);
    const QPoint firstAt = portrait ? QPoint(64 + k, 165) : QPoint(76 + k, 173);
    const QPoint secondAt = portrait ? QPoint(256, 165) : QPoint(274, 173);
    const QPoint bedAt = portrait ? QPoint(449 - m, 165) : QPoint(471 - k, 173);
    QList<Gauge> gauges;
    gauges.append({s.circle1, s.circleButton1, s.text1, s.extruderTemp1, s.targetExtruderTemp1,
                   QRect(firstAt, targetBox)});
    if (two)
        gauges.append({s.circle2, s.circleButton2, s.text2, s.extruderTemp2, s.targetExtruderTemp2,
                       QRect(secondAt, targetBox)});
    gauges.append({s.circle3, s.circleButton3, s.text3, s.bedTemp, s.targetBedTemp, QRect(bedAt, targetBox)});
    return gauges;
}

// ---- Print status ----

PaintWidget::HomeArea::PrintStatusView PaintWidget::HomeArea::printStatusView(PaintWidget &s)
{
    PrintStatusView v;
    // Without a total height there is nothing to divide by, and heightRatio keeps its initial
    // value. Otherwise 12.5 of 50 gives 25 percent.
    if (std::fabs(s.totalHeight) > 0.001f)
        v.heightRatio = s.printHeight * 100.0f / s.totalHeight;
    v.heightRatio = shownPercent(v.heightRatio);
    // The text and the bars use the clamped progress, while getTimeViewData below reads the raw
    // one for its extrapolation.
    v.progress = shownPercent(s.printProgress);
    v.progressText = QStringLiteral("%1").arg(double(v.progress), 0, 'f', 1);
    qint64 totalSecs = 0;
    s.getTimeViewData(v.elapsedSecs, totalSecs);
    // A progress above 100 extrapolates to less than the elapsed time. The clamp then shows zero
    // left instead of a negative time.
    v.leftSecs = qMax<qint64>(0, totalSecs - v.elapsedSecs);
    // The choice follows the total, not the time left, so a steady total keeps one font through
    // the countdown. The unknown total of 1000 h also lands on the narrow digits.
    v.liteDigits = totalSecs >= LITE_FONT_FROM_S;
    v.leftText = s.getTimeString(v.leftSecs);
    v.elapsedText = s.getTimeString(v.elapsedSecs);
    v.ratioText = QStringLiteral("%1").arg(double(v.heightRatio), 0, 'f', 1);
    // The two heights are shown as reported, so a print height above the total stays readable here
    // although the percentage stops at 100.
    v.heightsText = QStringLiteral("%1 / %2").arg(double(s.printHeight), 0, 'f', 2).arg(double(s.totalHeight), 0, 'f', 2);
    v.layersText = QStringLiteral("%1/%2").arg(s.currentLayer).arg(s.totalLayer);
    return v;
}

// Takes its texts and ratios from a single PrintStatusView, which readouts builds in the same way;
// a value drawn here from another source would not show up there. Painting also writes state:
// labels get their text, and bars and bubbles their value and place, just before they are drawn.
void PaintWidget::HomeArea::drawPrintStatus(PaintWidget &s, int w, int h, QPainter &painter)
{
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    const PrintStatusView view = printStatusView(s);

    // 1-2. The height share and the preview filling up to it.
    const float ratio = view.heightRatio;
    // The two points must match those readouts hands to previewBox, or the reported area no longer
    // covers the preview.
    if (portrait)
        s.drawModelPreview(555, 513, ratio, w, h, painter);
    else
        s.drawModelPreview(0, 927, ratio, w, h, painter);

    // 3-4. The name, and the whole name in a bubble when asked.
    s.gcodeLabel.setText(s.gcodeName);
    s.gcodeLabel.draw(painter);
    if (s.showGcodeNameDetail) {
        const int pixelWidth = TextLabel::getTextWidth(s.gcodeName, s.tab1_textFont, painter);
        const int widest = portrait ? BUBBLE_MAX_PORTRAIT : BUBBLE_MAX_DEFAULT;
        // The lower limit keeps the pointer inside the bubble's foot. At 62 in portrait the body
        // runs from 163 to 249, around the pointer's 191 to 221, even for a very short name.
        const int sw = qBound(BUBBLE_MIN, pixelWidth, widest);
        QPolygon bubble;
        int tx, ty;
        if (portrait) {
            // Centring a wide name would push the bubble off the left edge: a width of 500 gives
            // 194 - 250 = -56, which is held at 38. The body then grows to the right while the
            // pointer stays at 206.
            tx = qMax(38, 194 - sw / 2);
            ty = 247;
            bubble << QPoint(tx, 247) << QPoint(tx, 280) << QPoint(191, 280) << QPoint(206, 298) << QPoint(221, 280)
                   << QPoint(tx + sw + 24, 280) << QPoint(tx + sw + 24, 247);
        } else {
            tx = 191 - sw / 2;
            ty = 256;
            bubble << QPoint(tx, 256) << QPoint(tx, 288) << QPoint(188, 288) << QPoint(203, 307) << QPoint(218, 288)
                   << QPoint(tx + sw + 24, 288) << QPoint(tx + sw + 24, 256);
        }
        QPainterPath path;
        path.addPolygon(bubble);
        path.closeSubpath();
        painter.fillPath(path, palette::BUBBLE);
        // The text starts 12 inside the left edge, and its box ends at tx + 12 + sw + 12, which is
        // exactly the bubble's right edge.
        s.gcodeDetailLabel.setMetrics(tx + 12, ty, sw + 12, portrait ? 33 : 32);
        s.gcodeDetailLabel.setText(s.gcodeName);
        s.gcodeDetailLabel.draw(painter);
    }

    // 5-6. Progress.
    const float progress = view.progress;
    const QString &progressStr = view.progressText;
    drawText(painter, portrait ? QRect(145, 401, 100, 42) : QRect(145, 400, 100, 42), ALIGN_TOP_LEFT, progressStr,
             palette::READOUT, s.tab1_showNumFont);
    // The percent sign follows the number's measured width with a gap of 3: the number starts at
    // 145, the sign at tw + 148. The width must be measured with the font the number is drawn in.
    int tw = TextLabel::getTextWidth(progressStr, s.tab1_showNumFont, painter);
    drawText(painter, portrait ? QRect(tw + 148, 421, 28, 27) : QRect(tw + 148, 417, 28, 27), ALIGN_TOP_LEFT,
             QStringLiteral("%"), palette::READOUT, s.tab1_showNumSmallFont);
    // The bar takes whole percents and drops the fraction, so 42.7 in the text is 42 on the bar.
    s.progressPrint.setValue(int(progress));
    s.progressPrint.draw(painter);

    // 7-8. Remaining and elapsed time.
    const qint64 leftSecs = view.leftSecs;
    // The same font has to serve for measuring and drawing, since the word "left" is placed 3
    // behind the end of the digits.
    const QFont &remainFont = view.liteDigits ? s.tab1_showNumLiteFont : s.tab1_showNumFont;
    const QString &remainStr = view.leftText;
    const int remainWidth = TextLabel::getTextWidth(remainStr, remainFont, painter);
    drawText(painter, portrait ? QRect(410, 291, 170, 41) : QRect(433, 300, 170, 41), LEFT_BOTTOM, remainStr,
             palette::TIME_LEFT, remainFont);
    drawText(painter, portrait ? QRect(413 + remainWidth, 286, 170, 41) : QRect(436 + remainWidth, 295, 170, 41),
             LEFT_BOTTOM, PaintWidget::tr("left"), palette::TIME_LEFT, s.tab1_showNumSmallFont);
    drawText(painter, portrait ? QRect(410, 324, 170, 27) : QRect(433, 332, 170, 27), ALIGN_TOP_LEFT,
             view.elapsedText, palette::TIME_LEFT, s.tab1_showNumSmallFont);
    // The time bar shows the print progress, the same value as the bar above, and not elapsed time
    // over total time.
    s.progressTime.setValue(int(progress));
    s.progressTime.draw(painter);

    // 9. The completion time in a bubble.
    if (s.showCompleteTimeData) {
        QPolygon bubble;
        if (portrait)
            bubble << QPoint(114, 240) << QPoint(535, 240) << QPoint(535, 272) << QPoint(487, 272)
                   << QPoint(472, 291) << QPoint(457, 272) << QPoint(114, 272);
        else
            bubble << QPoint(143, 249) << QPoint(564, 249) << QPoint(564, 281) << QPoint(516, 281)
                   << QPoint(501, 300) << QPoint(486, 281) << QPoint(143, 281);
        QPainterPath path;
        path.addPolygon(bubble);
        path.closeSubpath();
        painter.fillPath(path, palette::BUBBLE);
        if (portrait)
            s.completeTimeLabel.setMetrics(104, 240, 422, 33);
        else
            s.completeTimeLabel.setMetrics(133, 249, 422, 33);
        // The seconds left matter only while a print runs; afterwards completionText uses the
        // recorded moment and ignores them.
        s.completeTimeLabel.setText(completionText(s, leftSecs));
        s.completeTimeLabel.draw(painter);
    }

    // 10-11. Height share and heights, or the layers; the height bar.
    if (!s.showLayerData) {
        const QString &ratioStr = view.ratioText;
        drawText(painter, portrait ? QRect(410, 391, 250, 42) : QRect(433, 390, 250, 42), ALIGN_TOP_LEFT, ratioStr,
                 palette::HEIGHT, s.tab1_showNumFont);
        tw = TextLabel::getTextWidth(ratioStr, s.tab1_showNumFont, painter);
        drawText(painter, portrait ? QRect(tw + 413, 411, 28, 27) : QRect(tw + 436, 410, 28, 27), ALIGN_TOP_LEFT,
                 QStringLiteral("%"), palette::HEIGHT, s.tab1_showNumSmallFont);
        drawText(painter, portrait ? QRect(410, 433, 250, 42) : QRect(433, 432, 250, 42), ALIGN_TOP_LEFT,
                 view.heightsText, palette::HEIGHT, s.tab1_showNumSmallFont);
    } else {
        drawText(painter, portrait ? QRect(410, 409, 250, 42) : QRect(433, 408, 250, 42), ALIGN_TOP_LEFT,
                 view.layersText, palette::HEIGHT, s.tab1_numberFont);
    }
    // The layers take one line where the heights take two, so the bar sits 8 higher with them. It
    // is placed anew on each paint because the choice can change between paints.
    const int barY = portrait ? (s.showLayerData ? 450 : 458) : (s.showLayerData ? 449 : 457);
    s.progressHeight.setPos(QPoint(portrait ? 410 : 433, barY));
    // Even with the layers on show the bar follows the height share, not current layer over total
    // layers.
    s.progressHeight.setValue(int(ratio));
    s.progressHeight.draw(painter);

    // 12. The print buttons, while a print runs.
    if (s.isPrinting) {
        s.buttonModelView.draw(painter, QPoint(0, 0), false);
        if (s.showPrintOperation) {
            // In a state other than running or paused the button keeps the text it had before.
            if (s.currentPrintState == PRINT_RUN)
                s.buttonPrintPause.setText(PaintWidget::tr("Pause Print"));
            else if (s.currentPrintState == PRINT_PAUSED)
                s.buttonPrintPause.setText(PaintWidget::tr("Resume Print"));
            s.buttonPrintPause.draw(painter, QPoint(0, 0), false);
            s.buttonPrintStop.draw(painter, QPoint(0, 0), false);
        }
    }

    // 13. The box shown while an operation is awaited.
    if (s.isWaitingOperation) {
        // Stays empty for a mode without a case below, and the box is then drawn without words.
        QString str;
        switch (s.operationMode) {
        case PAUSE_PRINT:
            str = PaintWidget::tr("Pausing Print...");
            break;
        case RESUME_PRINT:
            str = PaintWidget::tr("Resuming Print...");
            break;
        case STOP_PRINT:
            str = PaintWidget::tr("Stopping Print...");
            break;
        }
        const QRect box = portrait ? QRect(128, 247, 767, 105) : QRect(39, 459, 523, 107);
        fillRect(painter, box, palette::WAIT_BOX);
        drawText(painter, box, ALIGN_CENTER, str, Qt::white, s.tab1_numberFont);
        if (s.waitTimer.isActive()) {
            // The text is centred in the box at about x 511, or 300 in the default build. Adding
            // half its width to 541 or 330 puts the animation 30 past the end of the text,
            // whatever the language.
            const int textWidth = TextLabel::getTextWidth(str, s.tab1_numberFont, painter);
            if (portrait)
                s.waitLoadAnim.SetData(541 + textWidth / 2, 279);
            else
                s.waitLoadAnim.SetData(330 + textWidth / 2, 492);
            s.waitLoadAnim.draw(painter);
        }
    }
}

// "Completed at <local date and time> UTC<sign><hh><mm>": from now while a
// print runs, from the recorded moment after it.
QString PaintWidget::HomeArea::completionText(const PaintWidget &s, qint64 leftSecs)
{
    QDateTime finishTime;
    qint64 offsetSecs = 0;
    if (s.isPrinting) {
        const QDateTime currentTime = platformNow();
        offsetSecs = currentTime.offsetFromUtc();
        // The cap matters when the total is unknown: at zero elapsed the 3600000 s left become
        // 3599999 s.
        finishTime = currentTime.addSecs(getTruncatedSeconds(leftSecs));
    } else {
        finishTime = s.printCompleteTimeRecord;
        offsetSecs = s.printCompleteTimeUTCOffset;
    }
    // The sign is split off before the division and written separately. An offset of -12600 s
    // gives "UTC-0330", and -1800 s still shows its minus as "UTC-0030" although its hour is zero.
    const qint64 a = offsetSecs < 0 ? -offsetSecs : offsetSecs;
    const qint64 hour = a / 3600;
    const qint64 minutes = (a - hour * 3600) / 60;
    return PaintWidget::tr("Completed at") + QLatin1Char(' ') + finishTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
           QStringLiteral(" UTC") + (offsetSecs < 0 ? QLatin1Char('-') : QLatin1Char('+')) + twoDigits(hour) +
           twoDigits(minutes);
}

// ---- Readouts of the status report ----

void PaintWidget::HomeArea::readouts(PaintWidget &s, StatusReadouts &out)
{
    // Pairs screen areas with a string made of the values drawn there. Whatever drawPrintStatus or
    // the gauges take from these values has to appear in the string, and the rectangles have to
    // follow when something is moved on the page.
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    for (const Gauge &g : gauges(s)) {
        const int pen = g.ring.getPenWidth();
        // The fractional ring rectangle is rounded outwards and grown by the pen width on each
        // side, so the stroke lies inside. The label and the target box are then joined to it.
        const QRect ring = g.ring.getRect().toAlignedRect().adjusted(-pen, -pen, pen, pen);
        out.append({ring | QRect(g.label.getPos(), g.label.getSize()) | g.targetBox,
                    QStringLiteral("%1 %2").arg(g.current).arg(g.target)});
    }

    // The print status, its blocks in a fixed order; a block not shown
    // shows nothing. Each area holds its texts' boxes, the places the
    // unit signs move to, and its bar.
    const bool status = s.isPrinting || s.showPrintData;
    const PrintStatusView v = printStatusView(s);
    auto bar = [](const RectProgressBar &b) { return QRect(b.getPos(), b.getSize()); };
    // A hidden block is still appended, with an empty string, so the print blocks keep their
    // number and order. Their index in the list does shift with the number of gauges before them.
    auto block = [&](const QRect &area, const QString &shown) { out.append({area, status ? shown : QString()}); };
    block(QRect(145, 400, 152, 49) | bar(s.progressPrint),
          v.progressText + QLatin1Char(' ') + QString::number(int(v.progress)));
    // The font choice is part of the string because the digits can change their font while the
    // time text stays the same.
    block((portrait ? QRect(410, 286, 343, 66) : QRect(433, 295, 343, 65)) | bar(s.progressTime),
          QStringList{v.leftText, v.elapsedText, QString::number(int(v.liteDigits)), QString::number(int(v.progress))}
              .join(QLatin1Char(' ')));
    block((portrait ? QRect(410, 390, 281, 85) : QRect(433, 389, 281, 85)) | bar(s.progressHeight),
          (s.showLayerData ? v.layersText : v.ratioText + QLatin1Char(' ') + v.heightsText) + QLatin1Char(' ') +
              QString::number(int(v.heightRatio)));
    // The area starts at 104 in portrait, the left edge of the text label, although the bubble
    // itself begins at 114. Its height of 52 takes in the pointer, whose tip is at 291.
    block(portrait ? QRect(104, 240, 432, 52) : QRect(133, 249, 432, 52),
          s.showCompleteTimeData ? completionText(s, v.leftSecs) : QString());
    // Nine significant digits tell two different float values apart, so even a slight change of
    // the fill level gives a new string.
    block(portrait ? previewBox(true, 555, 513, 0) : previewBox(false, 0, 927, s.paintWidth),
          QString::number(double(v.heightRatio), 'g', 9));
}

// ---- Target-temperature panel ----

void PaintWidget::HomeArea::drawTemperaturePanel(PaintWidget &s, int w, int h, QPainter &painter)
{
    const bool portrait = s.screenBuild == UiBuild::Portrait;
    // The dimming must come before the band and the controls, or it would darken them as well.
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(0, 76, w, 134) : QRect(105, 222, 391, 250), palette::BOARD_BAND);

    const QString delim = globalLanguage == LANG_SIMPLIFIEDCHINESE ? QString(QChar(0x00B7)) : QStringLiteral("-");
    QString name;
    // The selection is 0 for the first nozzle, 1 for the second and 2 for the bed, and the bed
    // keeps 2 with a single extruder. A selection outside these cases leaves the caption empty.
    if (s.currentExtruderCount > 1) {
        if (s.tab1CurrentParamSelect == 0)
            name = PaintWidget::tr("L%1Nozzle temperature").arg(delim);
        else if (s.tab1CurrentParamSelect == 1)
            name = PaintWidget::tr("R%1Nozzle temperature").arg(delim);
        else if (s.tab1CurrentParamSelect == 2)
            name = PaintWidget::tr("Heatbed temperature");
    } else {
        if (s.tab1CurrentParamSelect == 0)
            name = PaintWidget::tr("Nozzle temperature");
        else if (s.tab1CurrentParamSelect == 2)
            name = PaintWidget::tr("Heatbed temperature");
    }
    // Russian and Spanish captions take a font of their own, since the caption's box has a fixed
    // size in both builds.
    const QFont *font = &s.numberKeyboardFont;
    if (globalLanguage == LANG_RUSSIAN)
        font = portrait ? &s.tab1_textFont : &s.text16Font;
    else if (globalLanguage == LANG_SPANISH)
        font = &s.tab1_showNumSmallFont;
    if (portrait)
        drawText(painter, QRect(0, 76, 290, 134), ALIGN_RIGHT, name, Qt::white, *font);
    else
        drawText(painter, QRect(123, 239, 390, 50), ALIGN_TOP_LEFT, name, Qt::white, *font);

    s.tab1ParamValueEdit.draw(painter);
    s.tab1ParamValueBoard.draw(painter);
    s.tab1ButtonChangeParamCancel.draw(painter, QPoint(0, 0), false);
    s.tab1ButtonChangeParamOK.draw(painter, QPoint(0, 0), false);
}

// ---- Model preview ----

// The silhouette scaled into its box, and the coloured model over it from
// the bottom up to `percent` of its height.
void PaintWidget::drawModelPreview(int x, int y, float percent, int w, int h, QPainter &painter)
{
    Q_UNUSED(h);
    // An empty image would make the scale below a division by zero, so the preview is left out
    // until both images have a size.
    if (modelPrintImg.width() <= 0 || modelPrintImg.height() <= 0 || modelAlphaImg.width() <= 0 ||
        modelAlphaImg.height() <= 0)
        return;
    const bool portrait = screenBuild == UiBuild::Portrait;
    const float ratio = shownPercent(percent);
    const int iw = modelPrintImg.width();
    const int ih = modelPrintImg.height();
    const QRect box = previewBox(portrait, x, y, w);
    // The smaller factor keeps the proportions and fits both sides. An image of 880 x 400 in the
    // 440 x 398 portrait box gets min(0.5, 0.995) and becomes 440 x 200.
    const float scale = qMin(float(box.width()) / float(iw), float(box.height()) / float(ih));
    const int sw = int(float(iw) * scale);
    const int sh = int(float(ih) * scale);
    // Computed from y and height because QRect::bottom() is one less than their sum. The 200 high
    // example stands on 488 with its top at 288.
    const int bottomY = box.y() + box.height();
    const int left = box.x() + box.width() / 2 - sw / 2;
    const int top = bottomY - sh;
    // The silhouette is drawn at the size worked out from the coloured image, so the two cover
    // each other even if their pixel sizes differ.
    uiDrawPixmap(painter, QRect(left, top, sw, sh), modelAlphaImg, modelAlphaImg.rect());
    // One ratio is applied to the drawn height and to the image height. At 25 percent the lowest
    // 100 of 400 image rows fill the lowest 50 of 200 screen rows, so the part has the same scale
    // as the silhouette.
    const int realH = int(float(sh) * ratio / 100.0f);
    const int ph = int(float(ih) * ratio / 100.0f);
    // Either height can round down to zero at a small percentage, and then there is no strip to
    // draw. Both rectangles are measured up from the bottom, which makes the colour rise.
    if (realH > 0 && ph > 0)
        uiDrawPixmap(painter, QRect(left, bottomY - realH, sw, realH), modelPrintImg, QRect(0, ih - ph, iw, ph));
}

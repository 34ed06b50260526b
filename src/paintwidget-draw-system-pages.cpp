// The system's full-screen pages (power-down notice, power-loss recovery,
// bed calibration, the factory colour and touch tests) and the overlays
// that stand over any page (serial connection, board error, notifications,
// the file-loading and full-screen wait boxes).

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "utility/utility.h"

#include <QFontMetrics>
#include <QPainter>

using namespace pagekit;

namespace {

// Diameter in pixels of one circle of the touch test. The columns and rows are whole-number
// quotients of the page size by it, so a page 600 wide holds 8 columns and leaves 40 pixels to
// spread as gaps.
constexpr int TOUCH_CELL = 70;
// The two heights differ by 70, and so do the button offsets in drawBoardErrorPanel (195 and 125),
// which keeps the button's top 82 pixels above the lower edge of the box in both forms. Change a
// height and its offset together.
constexpr int BOARD_ERROR_H_DETAIL = 277;
constexpr int BOARD_ERROR_H_PLAIN = 207;

// What became of the power-loss record, as the notice shows it (in every
// language as it stands).
QString dumpStateText(LossFileSaveState state)
{
    // A state without a case gives a null string, so the power-down page paints that line empty.
    switch (state) {
    case LOSS_SAVE_FAILED:
        return QStringLiteral("Dump file save failed");
    case LOSS_SAVE_OK:
        return QStringLiteral("Dump file save completed");
    case LOSS_SAVE_YET:
        return QStringLiteral("Dump file not save, within startcode");
    case LOSS_SAVE_NO:
        return QStringLiteral("Dump file not save, not printing");
    default:
        return QString();
    }
}

double clampPercent(double value)
{
    return qBound(0.0, value, 100.0);
}

} // namespace

// ---- Full-screen pages ----

void PaintWidget::drawPowerDownPage(int w, int h, QPainter &painter)
{
    Q_UNUSED(h);
    const bool portrait = screenBuild == UiBuild::Portrait;
    fillRect(painter, 0, 0, w, h, Qt::black);
    // A pointer, so that the choice copies no font. Only the non-portrait layout departs from the
    // default: for Japanese, and for Spanish while isSystemReboot is set.
    QFont *first = &tab1_showNumFont;
    if (!portrait && globalLanguage == LANG_JAPANESE)
        first = &tab1_showNumLiteFont;
    else if (!portrait && globalLanguage == LANG_SPANISH && isSystemReboot)
        first = &numberKeyboardFont;
    // The three lines stand 75 pixels apart from this start. The busy animation below takes the
    // next step of the same pitch: 209 + 225 = 434 and 379 + 225 = 604, so its figures must move
    // with this one.
    const int y0 = portrait ? 209 : 379;
    drawText(painter, QRect(0, y0, w, 50), ALIGN_TOP_CENTER, powerDownStr, Qt::white, *first);
    drawText(painter, QRect(0, y0 + 75, w, 50), ALIGN_TOP_CENTER, tr("Please do not operate until screen is black"),
             Qt::white, tab3_unitFont);
    drawText(painter, QRect(0, y0 + 150, w, 50), ALIGN_TOP_CENTER, dumpStateText(currentLossState), Qt::white,
             tab3_unitFont);
    // timerEvent steps the animation only on the ticks of the wait timers, so without a running
    // timer it would stand still on the page; it is left out instead.
    if (waitTimer.isActive()) {
        waitLoadAnim.SetData(w / 2 - 20, portrait ? 434 : 604);
        waitLoadAnim.draw(painter);
    }
}

// The texts are rebuilt from powerFile on every paint, so a changed record needs only a repaint.
// The portrait layout has room for whole sentences, while the other one breaks them into two lines
// and may shrink the font.
void PaintWidget::drawPowerLossPage(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    // Outside figures are held to 0 to 100 %.
    double progress = 0;
    if (powerFile.printLineNo > 0 && powerFile.printTotalLine > 0)
        progress = clampPercent(powerFile.printLineNo * 100.0 / double(powerFile.printTotalLine));
    double height = 0;
    // A total height within 0.001 of zero counts as unknown and leaves the figure at 0, as
    // dividing by it would give a meaningless or infinite value.
    if (qAbs(powerFile.totalHeight) > 0.001)
        height = clampPercent(powerFile.printHeight * 100.0 / powerFile.totalHeight);

    fillRect(painter, 0, 0, w, h, Qt::black);
    fillRect(painter, portrait ? QRect(172, 80, 680, 172) : QRect(38, 112, 525, 172), palette::PANEL);
    textLossFile.setText(tr("Current File: %1").arg(Utility::GetFileName(powerFile.fileName)));
    // The last % has no digit after it, so arg() leaves it in place: 42.53 reads "Print Progress:
    // 42.5 %".
    textLossProgress.setText(tr("Print Progress: %1 %").arg(progress, 0, 'f', 1));
    textLossTime.setText(
        tr("Print Time: %1 / %2").arg(getTimeString(powerFile.printTime), getTimeString(powerFile.totalTime)));
    textLossHeight.setText(tr("Print Height: %1 %").arg(height, 0, 'f', 1));
    textLossFile.draw(painter);
    textLossProgress.draw(painter);
    textLossTime.draw(painter);
    textLossHeight.draw(painter);

    const QFont &font = globalLanguage == LANG_FRENCH ? numberKeyboardFont : aboutTextFont;
    QString loss;
    // Another loss type leaves the sentence empty, and the page then shows only the tip and the
    // buttons.
    switch (powerFile.lossType) {
    case POWER_LOSS:
        loss = tr("We encountered a power loss during last build!");
        break;
    case SERIAL_ERROR:
        loss = tr("We encountered a serial error during last build!");
        break;
    case FILE_ERROR:
        loss = tr("We encountered a file error during last build!");
        break;
    default:
        break;
    }
    QString tip = tr("You can choose one operation from below.");
    if (portrait) {
        drawText(painter, QRect(0, 295, w, 50), ALIGN_TOP_CENTER, loss, Qt::white, font);
        drawText(painter, QRect(0, 348, w, 50), ALIGN_TOP_CENTER, tip, Qt::white, font);
    } else {
        // French and Japanese take the page less 30 pixels on each side. The others get a 450
        // pixel column from x = 75, which is centred on a page 600 wide.
        const bool wide = globalLanguage == LANG_FRENCH || globalLanguage == LANG_JAPANESE;
        const int x = wide ? 30 : 75;
        const int width = wide ? w - 60 : 450;
        // The sentence is put together from two separately translated halves with a line break
        // between them. Simplified Chinese and Russian keep the whole sentence chosen above, as
        // does Japanese for a power loss only.
        if (globalLanguage != LANG_SIMPLIFIEDCHINESE && globalLanguage != LANG_RUSSIAN) {
            const QString tail = QLatin1Char('\n') + tr("during last build!");
            switch (powerFile.lossType) {
            case POWER_LOSS:
                if (globalLanguage != LANG_JAPANESE)
                    loss = tr("We encountered a power loss") + tail;
                break;
            case SERIAL_ERROR:
                loss = tr("We encountered a serial error") + tail;
                break;
            case FILE_ERROR:
                loss = tr("We encountered a file error") + tail;
                break;
            default:
                loss.clear();
                break;
            }
        }
        // The tip has its own language test: Russian keeps its loss sentence whole but has its tip
        // broken in two.
        if (globalLanguage != LANG_SIMPLIFIEDCHINESE)
            tip = tr("You can choose one operation") + QLatin1Char('\n') + tr("from below.");
        // A line wider than the column takes the page's smaller step for
        // both texts (English "You can choose one operation" is a pixel too
        // wide for 450 in the larger one).
        const QFont *column = &font;
        // Measured for the device being painted on, so that the widths match the text as it will
        // be drawn there.
        const QFontMetrics metrics(font, painter.device());
        // Loss and tip are joined and split again so that one loop checks every line of both. An
        // empty loss only adds a line of zero width.
        for (const QString &line : (loss + QLatin1Char('\n') + tip).split(QLatin1Char('\n')))
            if (metrics.horizontalAdvance(line) > width)
                column = &numberKeyboardFont;
        drawText(painter, QRect(x, 325, width, 100), ALIGN_TOP_CENTER, loss, Qt::white, *column);
        drawText(painter, QRect(x, 430, width, 100), ALIGN_TOP_CENTER, tip, Qt::white, *column);
    }

    // The button is placed anew on each paint because its position depends on
    // powerLossPanelFileNum. With the value 1 it moves left to 93 and shares the page with the
    // restart and cancel buttons; alone it stands at 377, the middle of a page 1024 wide: (1024 -
    // 270) / 2.
    if (portrait)
        buttonLossRecover.setData(powerLossPanelFileNum == 1 ? 93 : 377, 441, 270, 79);
    buttonLossRecover.draw(painter, QPoint(0, 0), false);
    if (powerLossPanelFileNum == 1) {
        buttonLossRestart.draw(painter, QPoint(0, 0), false);
        buttonLossCancel.draw(painter, QPoint(0, 0), false);
    }
}

void PaintWidget::drawCalibrationPage(int w, int h, QPainter &painter)
{
    fillRect(painter, 0, 0, w, h, Qt::black);
    fillRect(painter, 0, 0, w, 48, palette::HEADER_BAND);
    drawText(painter, QRect(0, 0, w, 48), ALIGN_CENTER, tr("Calibrate"), Qt::white, tab1_showNumLiteFont);
    // The step indexes calibrateImg, so a value outside 0 to 4 must not reach the array; the page
    // then appears without a picture.
    if (calibrateStep >= 0 && calibrateStep < 5)
        calibrateImg[calibrateStep].draw(painter);
    buttonCalibrateOK.draw(painter, QPoint(0, 0), false);
    // Step 4, the last one with a picture, can only be confirmed.
    if (calibrateStep != 4)
        buttonCalibrateCancel.draw(painter, QPoint(0, 0), false);
}

void PaintWidget::drawScreenColorTestPage(int w, int h, QPainter &painter)
{
    // No colour to show: black, rather than an entry outside the list.
    if (screenColorList.isEmpty()) {
        fillRect(painter, 0, 0, w, h, Qt::black);
        return;
    }
    // A step past the end stays on the last colour: with 4 colours, step 4 shows entry 3. A
    // negative step shows entry 0.
    const int i = qBound(0, screenColorTestStep, screenColorList.size() - 1);
    fillRect(painter, 0, 0, w, h, screenColorList.at(i));
}

void PaintWidget::drawScreenTouchTestPage(int w, int h, QPainter &painter)
{
    fillRect(painter, 0, 0, w, h, Qt::black);
    const int cols = w / TOUCH_CELL;
    const int rows = h / TOUCH_CELL;
    // A page smaller than one cell has no grid, and the gaps below would divide by zero.
    if (cols < 1 || rows < 1)
        return;
    // The spare pixels are shared out as one gap before each column, and likewise for the rows. At
    // a width of 600, 40 spare pixels over 8 columns give 5, so the last circle starts at 5 + 7 *
    // 75 = 530 and ends at the page edge.
    const int bx = (w - TOUCH_CELL * cols) / cols;
    const int by = (h - TOUCH_CELL * rows) / rows;
    painter.save();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            QColor color = Qt::white;
            // The list is read row by row, so its order and length have to fit the same cols and
            // rows as here. A circle without a list entry stays white. A checked cell keeps its
            // colour even while it is hit or hovered over.
            if (const CheckBox *cell = listSlot(buttonTouchTestList, r * cols + c)) {
                if (cell->isChecked())
                    color = palette::TOUCH_CHECKED;
                else if (cell->isHit())
                    color = palette::TOUCH_HIT;
                else if (cell->isHover())
                    color = palette::TOUCH_HOVER;
            }
            painter.setBrush(color);
            painter.drawEllipse(bx + c * (TOUCH_CELL + bx), by + r * (TOUCH_CELL + by), TOUCH_CELL, TOUCH_CELL);
        }
    }
    painter.restore();
}

// ---- Overlay panels ----

void PaintWidget::drawSerialPanel(QPainter &painter)
{
    // The retry panel and the wait box have separate flags, and both can be painted in one pass,
    // the wait box on top.
    if (serialRetryPanel.isVisible()) {
        serialRetryPanel.draw(painter);
        // The button gives way to a message box and to the board error panel; the latter paints
        // the same button itself, above its own dimming.
        if (buttonEnterSafeMode.isVisible() && !messageBox.isVisible() && !showBoardErrorPanel)
            buttonEnterSafeMode.draw(painter, QPoint(0, 0), false);
    }
    if (!showSerialConnectPanel)
        return;
    // The wait box of the connection, in every language the normal one.
    const bool portrait = screenBuild == UiBuild::Portrait;
    const QString text = tr("Connecting to serial port...");
    const QRect box = portrait ? QRect(128, 247, 767, 105) : QRect(39, 459, 523, 107);
    dim(paintWidth, paintHeight, painter);
    fillRect(painter, box, palette::WAIT_BOX);
    drawText(painter, box, ALIGN_CENTER, text, Qt::white, tab1_numberFont);
    if (waitTimer.isActive()) {
        // The fixed part is the middle of the box plus 30: 128 + 383 + 30 = 541 and 39 + 261 + 30
        // = 330. Adding half the text width puts the animation 30 pixels beyond the centred text,
        // whatever the translation's length.
        const int tw = TextLabel::getTextWidth(text, tab1_numberFont, painter);
        waitLoadAnim.SetData((portrait ? 541 : 330) + tw / 2, portrait ? 279 : 492);
        waitLoadAnim.draw(painter);
    }
}

void PaintWidget::drawBoardErrorPanel(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    // The detail text alone decides the form of the box: its height, the button's place and
    // whether a third line is painted.
    const bool detail = !labelBoardErrDetail.getText().isEmpty();
    const int boxH = detail ? BOARD_ERROR_H_DETAIL : BOARD_ERROR_H_PLAIN;
    // The box is centred, and everything in it hangs from this edge. With detail on a page 1024
    // high, top is 373 and the button lies at 568.
    const int top = (h - boxH) / 2;
    const int x = portrait ? 47 : 19;
    labelBoardError.setPos(x, top + 25);
    labelBoardErrInfo.setPos(x, top + 75);
    labelBoardErrDetail.setPos(x, top + 125);
    // The touch handler finds the button where this paint put it.
    buttonBoardError.setPos((w - 170) / 2, detail ? top + 195 : top + 125);

    painter.save();
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(32, top, w - 64, boxH) : QRect(9, top, w - 18, boxH), palette::BOX);
    labelBoardError.draw(painter);
    labelBoardErrInfo.draw(painter);
    if (detail)
        labelBoardErrDetail.draw(painter);
    buttonBoardError.draw(painter, QPoint(0, 0), false);
    // Painted after the dimming so that it stays bright; drawSerialPanel leaves it out while this
    // panel is flagged as shown.
    if (buttonEnterSafeMode.isVisible())
        buttonEnterSafeMode.draw(painter, QPoint(0, 0), false);
    painter.restore();
}

void PaintWidget::drawNotifyPanel(int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    if (showNotifyPanel) {
        const int bar = portrait ? 83 : 87;
        fillRect(painter, 0, 0, w, bar, palette::SHADE);
        fillRect(painter, 0, 0, w, bar, palette::NOTIFY_BAR);
        labelNotifyInfo.setText(QString::number(notifyProcessor.getNotifyCount()));
        labelNotifyInfo.draw(painter);
        // The current item is asked for only when there is one; with no notifications the button's
        // text is emptied, so no earlier title remains.
        buttonNotifyView.setText(notifyProcessor.getNotifyCount() > 0 ? notifyProcessor.getCurrentItem().title
                                                                       : QString());
        buttonNotifyView.draw(painter, QPoint(0, 0), false);
        buttonNotifyHide.draw(painter, QPoint(0, 0), false);
    }
    // The detail box has its own flag and its own item, currentNotifyItem, so it can stand without
    // the bar and need not match the title shown there.
    if (showNotifyDetailPanel) {
        dim(w, h, painter, POPUP_DIM_ALPHA);
        fillRect(painter, portrait ? QRect(51, 90, 922, 390) : QRect(21, 102, 550, 742), palette::NOTE_BOX);
        QString heading;
        // An unlisted type leaves the heading empty; title and detail are painted all the same.
        switch (currentNotifyItem.type) {
        case NOTIFY_UPDATE_KWQ:
            heading = tr("Kelvo Touch Release Notes");
            break;
        case NOTIFY_UPDATE_FIRMWARE:
            heading = tr("Firmware Release Notes");
            break;
        case NOTIFY_UPDATE_OTHER:
            heading = tr("New Message");
            break;
        default:
            break;
        }
        const QRect headingRect = portrait ? QRect(86, 30, w, 50) : QRect(60, 32, w, 50);
        const QRect titleRect = portrait ? QRect(93, 109, w, 50) : QRect(67, 129, w, 50);
        const QRect detailRect = portrait ? QRect(93, 151, 840, 300) : QRect(67, 191, 470, 620);
        drawText(painter, headingRect, ALIGN_TOP_LEFT, heading, Qt::white, aboutTextFont);
        drawText(painter, titleRect, ALIGN_TOP_LEFT, currentNotifyItem.title, Qt::white, text15Font);
        // Only the detail text wraps, within a rectangle that lies inside the box; the title stays
        // on one line.
        drawText(painter, detailRect, ALIGN_TOP_LEFT | Qt::TextWordWrap, currentNotifyItem.detail, Qt::white,
                 text15Font);
        buttonNotifyDetailClose.draw(painter, QPoint(0, 0), false);
    }
}

void PaintWidget::drawFileLoadingPanel(int w, int h, QPainter &painter)
{
    // Both waits share one box, and isPrintLoading alone picks the wording.
    drawFullScreenLoadingPanel(isPrintLoading ? tr("Preparing to print...") : tr("Loading print file..."), w, h,
                               painter);
}

void PaintWidget::drawFullScreenLoadingPanel(QString text, int w, int h, QPainter &painter)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool french = globalLanguage == LANG_FRENCH;
    // French gets a smaller font, a wider box and half the gap before the animation. The text is
    // measured below in this same font, otherwise the animation would be misplaced.
    const QFont &font = french ? tab3_unitFont : tab1_numberFont;
    const int gap = french ? 15 : 30;
    QRect box;
    if (portrait)
        box = french ? QRect(64, 247, w - 128, 105) : QRect(128, 247, 767, 105);
    else
        box = french ? QRect(15, 459, w - 30, 107) : QRect(39, 459, 523, 107);
    dim(w, h, painter);
    fillRect(painter, box, palette::WAIT_BOX);
    drawText(painter, box, ALIGN_CENTER, text, Qt::white, font);
    // Either timer steps the shared animation in timerEvent, so a wait run by either of them shows
    // it moving.
    if (waitTimer.isActive() || copymoveTimer.isActive()) {
        const int tw = TextLabel::getTextWidth(text, font, painter);
        waitLoadAnim.SetData(box.x() + box.width() / 2 + tw / 2 + gap, portrait ? 279 : 492);
        waitLoadAnim.draw(painter);
    }
}

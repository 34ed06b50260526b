// Home tab layout: the three temperature gauges with their labels and tap
// areas, the print status (file name, progress, time and height bars, the
// model view and the two detail switches), the pause and stop buttons, the
// print-completed panel and the target-temperature panel (initTab1). Runs
// once at construction; the gauge places follow the extruder count then.

#include "paintwidget.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// Gauge rings: 89 x 89, pen 6, the bar green until the page paints it.
constexpr int RING_SIZE = 89;
constexpr int RING_PEN = 6;
constexpr int NOZZLE_MAX = 360;
constexpr int BED_MAX = 150;

constexpr int ALIGN_LEFT_LINE = ALIGN_LEFT | Qt::TextSingleLine;

// The print-completed panel's buttons.
constexpr int FINISH_W = 224;
constexpr int FINISH_H = 79;

} // namespace

void PaintWidget::initTab1(int w, int h)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool two = currentExtruderCount > 1;
    const int W = w;

    // 1-3. Gauges, their tap areas and their temperature labels.
    struct Gauge
    {
        CircleProgressBar &ring;
        ImageButton &spot;
        TextLabel &label;
        int value;
        int max;
        QPoint ringAt;
        int labelX;
    };
    const int ringY = portrait ? 110 : 117;
    const int numberTop = portrait ? 128 : 135;
    const Gauge gauges[] = {
        {circle1, circleButton1, text1, extruderTemp1, NOZZLE_MAX,
         QPoint(portrait ? (two ? 44 : 109) : (two ? 54 : 104), ringY), portrait ? (two ? 44 : 109) : (two ? 57 : 107)},
        {circle2, circleButton2, text2, extruderTemp2, NOZZLE_MAX, QPoint(portrait ? 236 : 255, ringY),
         portrait ? 236 : 255},
        {circle3, circleButton3, text3, bedTemp, BED_MAX,
         QPoint(portrait ? (two ? 429 : 374) : (two ? 449 : 399), ringY), portrait ? (two ? 429 : 374) : (two ? 452 : 402)},
    };
    for (const Gauge &g : gauges) {
        const QRect ring(g.ringAt, QSize(RING_SIZE, RING_SIZE));
        g.ring.setData(QRectF(ring), palette::NOT_HEATING, palette::BAR_BASE, RING_PEN, 0, g.max);
        g.ring.setValue(g.value);
        g.spot.setData(ring.x(), ring.y(), ring.width(), ring.height());
        g.label.setData(g.labelX, numberTop, RING_SIZE, 22, Qt::white, &tab1_numberFont, ALIGN_CENTER, QString());
        g.label.setText(QStringLiteral("%1").arg(g.value));
    }

    // 4-6. File name, its detail bubble and the completion time (the page
    // places the last two when it draws them).
    if (portrait)
        gcodeLabel.setData(145, 299, 130, 56, Qt::white, &tab1_textFont, ALIGN_LEFT_LINE, QString());
    else
        gcodeLabel.setData(145, 308, 150, 56, Qt::white, &tab1_textFont, ALIGN_LEFT_LINE, QString());
    gcodeLabel.setText(gcodeName);
    if (portrait)
        gcodeDetailLabel.setData(30, 247, 500, 32, Qt::white, &tab1_textFont, ALIGN_LEFT_LINE, QString());
    else
        gcodeDetailLabel.setData(50, 256, 200, 32, Qt::white, &tab1_textFont, ALIGN_LEFT_LINE, QString());
    gcodeDetailLabel.setText(gcodeName);
    completeTimeLabel.setData(0, 0, w, h, Qt::white, &tab1_textFont, ALIGN_CENTER, QString());

    // 7. Progress, time and height bars.
    if (portrait) {
        progressPrint.setData(145, 450, 127, 8, palette::READOUT, palette::BAR_BASE, 0, 100);
        progressTime.setData(410, 349, 127, 8, palette::TIME_LEFT, palette::BAR_BASE, 0, 100);
        progressHeight.setData(410, 450, 127, 8, palette::HEIGHT, palette::BAR_BASE, 0, 100);
    } else {
        progressPrint.setData(145, 449, 125, 8, palette::READOUT, palette::BAR_BASE, 0, 100);
        progressTime.setData(433, 358, 125, 8, palette::TIME_LEFT, palette::BAR_BASE, 0, 100);
        progressHeight.setData(433, 449, 125, 8, palette::HEIGHT, palette::BAR_BASE, 0, 100);
    }
    for (RectProgressBar *bar : {&progressPrint, &progressTime, &progressHeight})
        bar->setValue(0);

    // 8. The model view, showing the pause pictures until a pause is asked.
    if (portrait)
        buttonModelView.setData(893, 109, 100, 100);
    else
        buttonModelView.setData(464, 504, 100, 100);
    buttonModelView.setImage(selectDefaultName(QStringLiteral(":/1/print-view-pause-inactive")),
                             selectDefaultName(QStringLiteral(":/1/print-view-pause-active")));

    // 9. Pause (or resume) and stop.
    if (portrait) {
        buttonPrintPause.setData(690, 190, 170, 62);
        buttonPrintStop.setData(690, 306, 170, 62);
    } else {
        buttonPrintPause.setData(215, 604, 170, 62);
        buttonPrintStop.setData(215, 720, 170, 62);
    }
    buttonPrintPause.setText(tr("Pause Print"));
    buttonPrintStop.setText(tr("Stop Print"));
    for (ImageButton *b : {&buttonPrintPause, &buttonPrintStop}) {
        b->setActiveGradientColorMode();
        b->setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
        b->setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
    }

    // 10. The print-completed picture, centred on the canvas width.
    if (portrait)
        printFinishInfo.setData(selectDefaultName(QStringLiteral(":/1/print-finish-ok")), 217, 91);
    else
        printFinishInfo.setData(selectDefaultName(QStringLiteral(":/1/print-finish-ok")), 106, 183);
    printFinishInfo.setPos(W / 2 - printFinishInfo.getSize().width() / 2, printFinishInfo.getPos().y());

    // 11. Its three buttons: side by side (portrait) or stacked (default).
    if (portrait) {
        buttonPrintFinishAdd.setData(W / 2 - 395, 430, FINISH_W, FINISH_H);
        buttonPrintFinishReprint.setData(W / 2 - 108, 430, FINISH_W, FINISH_H);
        buttonPrintFinishDone.setData(W / 2 + 178, 430, FINISH_W, FINISH_H);
    } else {
        buttonPrintFinishAdd.setData(W / 2 - 112, 620, FINISH_W, FINISH_H);
        buttonPrintFinishReprint.setData(W / 2 - 112, 739, FINISH_W, FINISH_H);
        buttonPrintFinishDone.setData(W / 2 - 112, 858, FINISH_W, FINISH_H);
    }
    buttonPrintFinishAdd.setText(tr("Add another job"));
    if (globalLanguage == LANG_FRENCH || globalLanguage == LANG_SPANISH)
        buttonPrintFinishReprint.setText(tr("Reprint", "finishbtn") + QLatin1Char('\n') +
                                         tr("last job", "finishbtn"));
    else
        buttonPrintFinishReprint.setText(tr("Reprint last job"));
    buttonPrintFinishDone.setText(tr("Done"));
    for (ImageButton *b : {&buttonPrintFinishAdd, &buttonPrintFinishReprint, &buttonPrintFinishDone}) {
        b->setActiveGradientColorMode();
        b->setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
        b->setTextInfo(palette::BUTTON_TEXT, &text16Font, ALIGN_CENTER);
    }

    // 12. The target-temperature panel.
    if (portrait) {
        tab1ButtonChangeParamOK.setData(635, 115, 159, 56);
        tab1ButtonChangeParamCancel.setData(815, 115, 159, 56);
    } else {
        tab1ButtonChangeParamOK.setData(123, 382, 170, 62);
        tab1ButtonChangeParamCancel.setData(308, 382, 170, 62);
    }
    tab1ButtonChangeParamOK.setText(tr("OK"));
    tab1ButtonChangeParamCancel.setText(tr("Cancel"));
    for (ImageButton *b : {&tab1ButtonChangeParamOK, &tab1ButtonChangeParamCancel}) {
        b->setActiveGradientColorMode();
        b->setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
        b->setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    }
    if (portrait)
        tab1ParamValueEdit.setData(312, 115, 249, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont,
                                   ALIGN_LEFT, QString());
    else
        tab1ParamValueEdit.setData(123, 285, 355, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont,
                                   ALIGN_LEFT, QString());
    tab1ParamValueEdit.setTextOffset(13, 0);
    tab1ParamValueEdit.setFocusedChange(true);
    tab1ParamValueBoard.init(&numberKeyboardFont);
    if (portrait)
        tab1ParamValueBoard.setData(0, 271, W, h - 272);
    else
        tab1ParamValueBoard.setData(0, 622, 600, 401);

    // 13. The two detail switches.
    if (portrait) {
        buttonToggleLayerData.setData(393, 407, 145, 58);
        buttonToggleCompleteTime.setData(393, 295, 145, 58);
    } else {
        buttonToggleLayerData.setData(422, 407, 145, 58);
        buttonToggleCompleteTime.setData(422, 305, 145, 58);
    }
}

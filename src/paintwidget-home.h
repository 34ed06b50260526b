#ifndef PAINTWIDGET_HOME_H
#define PAINTWIDGET_HOME_H

// The Home area's private helpers, shared by its files
// (paintwidget-draw-home.cpp, paintwidget-mouseevent-home.cpp).

#include "paintwidget.h"

class QPainter;

struct PaintWidget::HomeArea {
    // ---- painting (paintwidget-draw-home.cpp) ----
    // A temperature gauge: its ring, tap area and label, the value and the
    // target it shows, and the box of the target under it.
    struct Gauge
    {
        CircleProgressBar &ring;
        const ImageButton &spot;
        TextLabel &label;
        int current;
        int target;
        QRect targetBox;
    };
    // The gauges in drawing order: left nozzle, right nozzle (two
    // extruders), bed.
    static QList<Gauge> gauges(PaintWidget &s);
    // What the print status shows, from the link's last report.
    struct PrintStatusView
    {
        float heightRatio = 0; // printed share of the model's height, 0..100
        float progress = 0;    // share of the lines, 0..100
        QString progressText;
        qint64 elapsedSecs = 0;
        qint64 leftSecs = 0;
        bool liteDigits = false; // totals of 100 h and more: the narrower digits
        QString leftText, elapsedText;
        QString ratioText, heightsText, layersText;
    };
    static PrintStatusView printStatusView(PaintWidget &s);
    // The page's readouts of the status report: each gauge, then the print
    // status's progress, times, heights, completion time and preview.
    static void readouts(PaintWidget &s, StatusReadouts &out);
    // The status of the running or last print, under the gauges.
    static void drawPrintStatus(PaintWidget &s, int w, int h, QPainter &painter);
    // "Completed at ..." for a print with leftSecs to go (or the last one).
    static QString completionText(const PaintWidget &s, qint64 leftSecs);
    // The target-temperature panel over the page.
    static void drawTemperaturePanel(PaintWidget &s, int w, int h, QPainter &painter);

    // ---- touch (paintwidget-mouseevent-home.cpp) ----
    // Pause or resume, and stop, from the print operation overlay.
    static TouchEnd pauseOrResume(PaintWidget &s);
    static TouchEnd stop(PaintWidget &s);
    // Enter the wait for an operation and start watching it.
    static void beginWait(PaintWidget &s, PRINT_OPERATION mode);
    // Open the target-temperature panel on parameter 0, 1 or 2.
    static void openTemperaturePanel(PaintWidget &s, int parameter);
    // The model view's pictures: the pause pair, or the resume pair.
    static void showModelViewPictures(PaintWidget &s, bool resume);
};

#endif // PAINTWIDGET_HOME_H

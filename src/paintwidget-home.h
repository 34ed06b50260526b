#ifndef PAINTWIDGET_HOME_H
#define PAINTWIDGET_HOME_H

// The Home area's private helpers, shared by its files
// (paintwidget-draw-home.cpp, paintwidget-mouseevent-home.cpp).

#include "paintwidget.h"

class QPainter;

struct PaintWidget::HomeArea {
    // ---- painting (paintwidget-draw-home.cpp) ----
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

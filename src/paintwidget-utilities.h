#ifndef PAINTWIDGET_UTILITIES_H
#define PAINTWIDGET_UTILITIES_H

// The Utilities area's private helpers, shared by its files
// (paintwidget-draw-utilities.cpp, paintwidget-mouseevent-utilities.cpp).

#include "paintwidget.h"

#include <string>

class QPainter;

struct PaintWidget::UtilitiesArea {
    // The load and unload panel's state, from its three flags.
    enum class Filament {
        Closed,  // the Utilities page
        Choice,  // the panel: heating, then Load or Unload (and Pre-load)
        PreLoad, // the pre-load runs
        Running, // loading or unloading runs: the guide
    };
    static Filament filamentState(const PaintWidget &s);
    // Set the panel's three flags for `step` (filamentState then gives it
    // back) and stop waiting for the nozzle; the buttons stay as they are.
    static void showFilamentStep(PaintWidget &s, Filament step);

    // ---- painting (paintwidget-draw-utilities.cpp) ----
    static void drawFilamentChoice(PaintWidget &s, int w, QPainter &painter);
    static QString filamentTemperature(const PaintWidget &s);
    static QRect filamentTemperatureBox(const PaintWidget &s);
    // The panel's readouts of the status report: its buttons, and the
    // nozzle's temperature while the choice shows.
    static void readouts(PaintWidget &s, StatusReadouts &out);

    // ---- touch (paintwidget-mouseevent-utilities.cpp) ----
    static bool pressFilamentPanel(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseFilamentPanel(PaintWidget &s, const QPoint &point);
    // The jog step in millimetres, by the selected row of the step list.
    static float step(const PaintWidget &s);
    // The message box's "Another file is printing, please wait."
    static TouchEnd refuseWhilePrinting(PaintWidget &s);
    static void send(PaintWidget &s, const QList<std::string> &lines, bool force = false);
    static TouchEnd jog(PaintWidget &s, char axis, float distance);
    static TouchEnd extrude(PaintWidget &s, float distance);
    static TouchEnd openFilamentPanel(PaintWidget &s, int extruder, bool load);
    static void coolDown(PaintWidget &s);
};

#endif // PAINTWIDGET_UTILITIES_H

#ifndef PAINTWIDGET_TUNE_H
#define PAINTWIDGET_TUNE_H

// The Tune area's private helpers, shared by its files
// (paintwidget-draw-tune.cpp, paintwidget-mouseevent-tune.cpp): the
// parameters the two value panels change, and their entry rules.

#include "paintwidget.h"

#include <string>

struct PaintWidget::TuneArea {
    // The parameters, by number: 0 and 1 the nozzle temperatures, 2 the
    // bed temperature, 3 the feed rate, 4 the fan speed (percent), 5 and 6
    // the flow rates.
    static constexpr int PARAMETERS = 7;

    // The largest value the field may hold for a parameter; -1 for a
    // number that is none.
    static int bound(int parameter);
    // The field's text after the key's text `key` ("0" to "9" or "."), or
    // `text` itself when the key is refused: a second point, a third
    // decimal, or a value above `bound` (any key when bound is below 0).
    static QString enteredText(const QString &text, const QString &key, int bound);
    // The G-code line that sets a parameter to `value`; empty for a number
    // that is none. The fan's percentage is sent on its 0..255 scale.
    static std::string command(int parameter, int value);

    // The parameter of a Tune row: with one extruder the second nozzle's
    // rows are skipped.
    static int parameterOfRow(const PaintWidget &s, int row);
    // The screen's value of a parameter (its target), or 0.
    static int targetOf(const PaintWidget &s, int parameter);
    static void setTarget(PaintWidget &s, int parameter, int value);

    // ---- painting (paintwidget-draw-tune.cpp) ----
    // A row's value and its target, in row order (the second nozzle's rows
    // with two extruders only).
    struct Row
    {
        int value;
        int target;
    };
    static QList<Row> rows(const PaintWidget &s);
    // The box of a row's target, under its value.
    static QRect targetBox(const PaintWidget &s, const ListItem &item);
    // The page's readouts of the status report: one per row.
    static void readouts(PaintWidget &s, StatusReadouts &out);

    // The shared panel: field, keyboard, OK and Cancel.
    struct Panel
    {
        bool &open;
        TextEdit &field;
        NumberKeyboard &keyboard;
        ImageButton &ok;
        ImageButton &cancel;
        int parameter;
        bool logBed; // the Home panel logs the bed line it sends
    };
    static Panel tunePanel(PaintWidget &s);
    static Panel homePanel(PaintWidget &s);
    static bool pressPanel(Panel panel, const QPoint &point);
    static TouchEnd releasePanel(PaintWidget &s, Panel panel, const QPoint &point);
    static void closePanel(Panel panel);
};

#endif // PAINTWIDGET_TUNE_H

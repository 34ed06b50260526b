#ifndef PAINTWIDGET_ADVANCED_H
#define PAINTWIDGET_ADVANCED_H

// Private helpers of the advanced area: the hardware page and the firmware
// settings it leads to (steps per unit, PID auto-tune and manual tuning,
// firmware parameters). Files: paintwidget-init-advanced.cpp (layout),
// paintwidget-draw-advanced*.cpp (pages), paintwidget-mouseevent-advanced*.cpp
// (touch); the shared number entry is paintwidget-mouseevent-advanced-entry.cpp.
//
// The number entry is shared by five settings panels (and by the security
// area's preheat panel): one value field, one number pad, OK and Cancel.
// They differ only in their flag, their buttons, whether a point may be
// typed and the largest value that may be typed; the table of the five is
// valueRule() and valuePanelParts().

#include "paintwidget.h"

#include <QString>

#include <functional>

struct PaintWidget::AdvancedArea {
    // ---- Number entry ----

    // The five panels that type one number on paramValueBoard.
    enum class ValuePanel {
        Preheat,             // preheat temperature after a print recovery
        StepsPerUnit,        // steps per unit of one axis
        AutoTuneTemperature, // target temperature of a PID auto-tune
        AutoTuneCycles,      // cycles of a PID auto-tune
        PIDValue,            // one manual PID gain
    };
    static constexpr int VALUE_PANELS = 5;
    // Digits after the point where a point may be typed.
    static constexpr int VALUE_DECIMALS = 2;

    // What a panel lets be typed.
    struct ValueRule
    {
        bool decimals; // a point may be typed (then at most VALUE_DECIMALS digits after it)
        int largest;   // the integer part of the text never exceeds this
    };
    static ValueRule valueRule(ValuePanel panel);

    // The field's text after one key of the number pad (1 to 9 type their
    // digit, 10 the point, 11 "0", 12 deletes the last character) on a
    // field holding `text`; a highlighted field is emptied first, whatever
    // the key. A refused key (a point where none may be, a second point, a
    // third decimal, a value above the largest) leaves the text as it was;
    // a lone "0" is replaced by the key. Pure: the table is the whole rule.
    static QString typedValue(ValuePanel panel, const QString &text, bool highlighted, int key);

    // The flag and buttons of a panel.
    struct ValuePanelParts
    {
        bool &open;
        ImageButton &ok;
        ImageButton &cancel;
    };
    static ValuePanelParts valuePanelParts(PaintWidget &s, ValuePanel panel);

    // Open a panel on a value: the field holds it highlighted and focused
    // (the first key replaces it) and the number pad shows.
    static void openValuePanel(PaintWidget &s, ValuePanel panel, const QString &value);
    // Close a panel as Cancel does: flag cleared, field emptied and
    // unmarked, number pad hidden.
    static void closeValuePanel(PaintWidget &s, ValuePanel panel);
    // Press on an open panel: field, Cancel, OK or a key.
    static bool pressValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point);
    // Release on an open panel, which takes every release: the field takes
    // the focus, Cancel closes, OK closes and then runs okStep with the
    // typed text, a key types by typedValue. A release that finds nothing
    // marked ends quietly.
    using ValueOkStep = std::function<void(const QString &typed)>;
    static TouchEnd releaseValuePanel(PaintWidget &s, ValuePanel panel, const QPoint &point,
                                      const ValueOkStep &okStep);

    // True when an OK step has no value to take: an empty text or a lone
    // point.
    static bool noValue(const QString &typed);
    // The typed text as a number (0 for a text that is none) and its
    // integer part, cut toward zero.
    static double typedNumber(const QString &typed);
    static int typedInteger(const QString &typed);
};

#endif // PAINTWIDGET_ADVANCED_H

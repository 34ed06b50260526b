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

#include <QRect>
#include <QString>
#include <QStringList>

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

    // ---- Layout (paintwidget-init-advanced.cpp) ----

    // The OK and Cancel of a value panel.
    static void editorButtons(PaintWidget &s, ImageButton &ok, ImageButton &cancel);
    // The two rows of an extruder chooser.
    static void chooserRows(PaintWidget &s, QList<CheckBox> &rows, int w);

    // ---- Drawing (paintwidget-draw-advanced-hardware.cpp, -autotune.cpp) ----

    // The settings grid: the label and value cells of a row (the portrait
    // build's rows 4 to 7 in the right column), the separators of n rows.
    static QRect labelCell(const PaintWidget &s, int row, int labelWidth);
    static QRect valueCell(const PaintWidget &s, int row);
    static void separators(const PaintWidget &s, int w, int rows, QPainter &p);
    // Title bar, Back, separators, title and labels of a list page.
    static void rows(PaintWidget &s, int w, QPainter &p, ImageButton &back, const QString &title,
                     const QStringList &labels, const QFont &labelFont, int labelWidth);
    // A grey value, right-aligned in its row's value cell.
    static void value(PaintWidget &s, QPainter &p, int row, const QString &text, const QFont &font);
    // The value board: dim layer, band, label, field, number pad, Cancel, OK.
    static void valueBoard(PaintWidget &s, int w, int h, QPainter &p, const QString &label, const QFont &font,
                           ImageButton &ok, ImageButton &cancel);
    // The busy box; the animation only while its timer runs, `gap` right
    // of the text's centre in the default build.
    static void busyBox(PaintWidget &s, int w, int h, QPainter &p, const QString &text, const QFont &font,
                        const QBasicTimer &timer, int gap);
    // The name of an extruder on the pages ("Primary Nozzle" unless two).
    static QString nozzleName(const PaintWidget &s, int extruder);
    // An extruder chooser page: rows, highlight of the checked ones, OK.
    static void chooser(PaintWidget &s, int w, QPainter &p, ImageButton &back, ImageButton &ok,
                        const QList<CheckBox> &boxes);

    // ---- Touch (paintwidget-mouseevent-advanced-hardware.cpp, -pid.cpp) ----

    // Motion-board settings change only while no print runs or loads, out
    // of safe mode, with the link up.
    static bool idleAndConnected(const PaintWidget &s);
    // The message that asks to wait for an idle printer.
    enum class WaitMessage { Steps, PID };
    static void showWaitMessage(PaintWidget &s, WaitMessage which);
    // The gains' index of an extruder: 1 for the second, 0 for any other
    // value, so a stored index never reads past the two-element arrays.
    static int pidExtruder(int extruder);
    // The waits for the board: each overlay closes with a message after
    // its time-out (ms), and the values shown go back to those before the
    // change; the answer, when it comes later, still updates them.
    static constexpr qint64 STEPS_UPDATE_TIMEOUT_MS = 10000;
    static constexpr qint64 PID_UPDATE_TIMEOUT_MS = 10000;
    static constexpr qint64 AUTOTUNE_START_TIMEOUT_MS = 20000;
    static void startWait(PaintWidget &s, QBasicTimer &timer, qint64 &since);
    // Note the gains an extruder shows before a change is sent, for a
    // time-out to show again.
    static void noteShownPID(PaintWidget &s, int extruder);
    // A tick of one of the three wait timers (the timer handler's call).
    static void watchWaits(PaintWidget &s, int timerId);
    // The OK steps of the steps-per-unit and manual gain entries.
    static void applyStepsPerUnit(PaintWidget &s, const QString &typed);
    static void applyPIDValue(PaintWidget &s, const QString &typed);
    // The extruder choosers: the first checked row (-1: none); check one
    // row alone (none when the index is outside the list); press and
    // release with the row taken handed to choose.
    static int firstChecked(const QList<CheckBox> &rows);
    static void checkOnly(QList<CheckBox> &rows, int index);
    static bool pressChooser(QList<CheckBox> &rows, ImageButton &back, ImageButton &ok, const QPoint &point);
    static TouchEnd releaseChooser(QList<CheckBox> &rows, ImageButton &back, ImageButton &ok, bool &open,
                                   const QPoint &point, const std::function<void(int)> &choose);
};

#endif // PAINTWIDGET_ADVANCED_H

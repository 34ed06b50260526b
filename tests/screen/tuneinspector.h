#ifndef KWQ_TUNEINSPECTOR_H
#define KWQ_TUNEINSPECTOR_H

// Test access to the tune area: the Tune page and its parameter panel. The
// one list of what tests, scenes and benchmarks may read, set and run there:
// PaintWidget names this struct a friend, and moving one of these members
// touches this file only. Each accessor hands out the member itself.

#include "paintwidget-tune.h"
#include "paintwidget.h"

struct TuneInspector
{
    explicit TuneInspector(PaintWidget &screen) : s(screen) {}

    // ---- components ----
    ListBox &listParams() { return s.listParams; }
    ImageButton &buttonChangeParamOK() { return s.buttonChangeParamOK; }
    ImageButton &buttonChangeParamCancel() { return s.buttonChangeParamCancel; }
    TextEdit &paramValueEdit() { return s.paramValueEdit; }
    NumberKeyboard &paramValueBoard() { return s.paramValueBoard; }

    // ---- the parameter panel's rules (paintwidget-tune.h) ----
    static QString enteredText(const QString &text, const QString &key, int bound)
    {
        return PaintWidget::TuneArea::enteredText(text, key, bound);
    }
    static std::string command(int parameter, int value) { return PaintWidget::TuneArea::command(parameter, value); }
    static int targetOf(const PaintWidget &s, int parameter) { return PaintWidget::TuneArea::targetOf(s, parameter); }

private:
    PaintWidget &s;
};

#endif // KWQ_TUNEINSPECTOR_H

// The status report's readouts: what the visible page shows of the printer
// link's report (temperatures, targets, rates, progress, times, heights),
// each with the canvas area that draws it. The report's slot takes the
// readouts before and after it applies the report and repaints only the
// areas whose readout changed, turned onto the panel in the default build;
// a report that changes nothing shown repaints nothing, so an idle screen
// with the board connected does not paint once a second.
//
// The pages that show the report (Home, Tune, the filament panel) list
// their readouts in their own drawing files; a page over them that shows
// some of the report's values without its own list (the lock screen, the
// settings pages) repaints whole when any value of the report changed.

#include "paintwidget.h"
#include "paintwidget-home.h"
#include "paintwidget-tune.h"
#include "paintwidget-utilities.h"

#include <QRegion>
#include <QStringList>

namespace {

// Antialiased edges and text may reach this far past a readout's boxes.
constexpr int EDGE_MARGIN = 2;

} // namespace

StatusReadouts PaintWidget::statusReadouts()
{
    StatusReadouts out;
    // The report is shown while Home or Tune is the current tab, or the
    // filament panel is open on Utilities, whatever lies over them.
    const bool shown = currentTab == 0 || currentTab == 1 || (currentTab == 2 && showExtrudeRetractPanel);
    if (!shown)
        return out;
    const ScreenPage page = visiblePage();
    if (page == ScreenPage::Tab && visibleTabPage() == TabPage::Home) {
        HomeArea::readouts(*this, out);
    } else if (page == ScreenPage::Tab && visibleTabPage() == TabPage::Tune) {
        TuneArea::readouts(*this, out);
    } else if (page == ScreenPage::FilamentPanel) {
        UtilitiesArea::readouts(*this, out);
    } else {
        // The whole canvas, by every value the report sets.
        QStringList values;
        for (const double v : {totalFilamentUsedInMM[0], totalFilamentUsedInMM[1], totalFilamentUsedInMG[0],
                               totalFilamentUsedInMG[1], totalPrintFilamentUsedInMG[0], totalPrintFilamentUsedInMG[1],
                               double(printProgress), double(printHeight), double(totalHeight)})
            values << QString::number(v, 'g', 17);
        for (const int v : {extruderTemp1, extruderTemp2, bedTemp, flowRate, flowRate2, printSpeed, fanSpeed,
                            currentLayer, totalLayer, targetExtruderTemp1, targetExtruderTemp2, targetBedTemp,
                            printLineNo, printTotalLine, int(isWaitForTargetTemp)})
            values << QString::number(v);
        values << QString::number(printTime) << QString::number(printTotalTime);
        out.append({QRect(0, 0, paintWidth, paintHeight), values.join(QLatin1Char(' '))});
    }
    return out;
}

void PaintWidget::repaintChangedReadouts(const StatusReadouts &before, const StatusReadouts &after)
{
    // Another page or another set of readouts: what was shown is gone.
    if (before.size() != after.size()) {
        if (!before.isEmpty() || !after.isEmpty())
            update();
        return;
    }
    QRegion changed;
    for (int i = 0; i < after.size(); ++i) {
        if (before.at(i).shown == after.at(i).shown && before.at(i).area == after.at(i).area)
            continue;
        for (const QRect &area : {before.at(i).area, after.at(i).area}) {
            const QRect canvasArea = area.adjusted(-EDGE_MARGIN, -EDGE_MARGIN, EDGE_MARGIN, EDGE_MARGIN);
            changed += canvasToPanel().mapRect(canvasArea);
        }
    }
    if (!changed.isEmpty())
        update(changed);
}

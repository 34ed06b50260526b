// Print tab layout (storage chooser, folder page, pop-up, edit tools, the
// upload queue, interrupted tasks and dashboard), and the lists and previews
// the Print tab pages show.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Layout ----

void PaintWidget::initTab4(int w, int h)
{
    initUploadTask(w, h);
    initTempTask(w, h);
    initPrintSummary(w, h);
}

void PaintWidget::initUploadTask(int, int)
{
}

void PaintWidget::initTempTask(int, int)
{
}

void PaintWidget::initPrintSummary(int, int)
{
}

// ---- Folder page lists ----

void PaintWidget::updateCurrentDirView()
{
}

void PaintWidget::updateModelInfos()
{
}

void PaintWidget::getPrintFileInfos(const QList<QFileInfo> &, QList<ImageButton> &)
{
}

void PaintWidget::updateEditModeButtonState()
{
}

void PaintWidget::restoreNormalFolderView()
{
}

// ---- Interrupted tasks ----

void PaintWidget::loadTempTaskList()
{
}

void PaintWidget::updateTempTaskListImages()
{
}

// ---- Dashboard ----

void PaintWidget::loadSummaryTaskList()
{
}

void PaintWidget::updateFilterSummaryTaskList()
{
}

int PaintWidget::getSummaryTaskPages(int)
{
    return 1;
}

void PaintWidget::getSummaryTaskRange(int, int, int &start, int &end)
{
    start = -1;
    end = 0;
}

void PaintWidget::updateSummaryTaskListImages(const std::vector<PrintSummmaryItem> &)
{
}

// ---- Print data previews ----

void PaintWidget::getScreenshot(const QFileInfo &, PrintDataFile &, QPixmap &, QPixmap &, int, int)
{
}

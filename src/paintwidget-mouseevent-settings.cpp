// Settings touch: the About panel, machine name, release note, date and
// time, time zone, the settings list and its Machine and Other pages.
// Stubs until the area is built: a page draws nothing, a press marks nothing
// and a release ends as with nothing marked.

#include "paintwidget.h"

// ---- Panels ----

bool PaintWidget::pressAboutPanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseAboutPanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressMachineNamePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseMachineNamePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressReleaseNotePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseReleaseNotePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressDateTimePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseDateTimePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressTimePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTimePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressTimeZonePanel(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseTimeZonePanel(const QPoint &)
{
    return TouchEnd::Quiet;
}

// ---- Settings list and its pages ----

bool PaintWidget::pressSettingListPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingListPage(const QPoint &)
{
    return TouchEnd::PassOn;
}

bool PaintWidget::pressSettingMachinePage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingMachinePage(const QPoint &)
{
    return TouchEnd::Quiet;
}

bool PaintWidget::pressSettingOtherPage(const QPoint &)
{
    return false;
}

TouchEnd PaintWidget::releaseSettingOtherPage(const QPoint &)
{
    return TouchEnd::Quiet;
}

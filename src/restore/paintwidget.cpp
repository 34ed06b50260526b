/*
 * Supplies the restore's texts, font and orientation to the shared progress screen and passes the
 * result on to it.
 */
#include "paintwidget.h"

#include "restoreglobals.h"

#include <QCoreApplication>

namespace kwqrestore {

kwqprogress::ProgressProfile restoreProfile()
{
    kwqprogress::ProgressProfile p;
    p.logTag = "[Restore]";
    // Only marked for translation here; the stored text stays untranslated.
    p.title = QT_TRANSLATE_NOOP("PaintWidget", "Kelvo3D Restore");
    p.running = QT_TRANSLATE_NOOP("PaintWidget", "System is restoring factory settings...");
    p.success = QT_TRANSLATE_NOOP("PaintWidget", "Restore Successfully");
    p.failure = QT_TRANSLATE_NOOP("PaintWidget", "Restore Failed");
    // Read at each call, while the font below is taken once, so restoreMain sets the font before
    // it builds the window.
    p.portrait = [] { return isScreenPortrait; };
    p.fontFamily = fontName;
    p.fontStyle = fontStyle;
    return p;
}

PaintWidget::PaintWidget(QWidget *parent)
    : ProgressScreen(restoreProfile(), parent)
{
}

void PaintWidget::onRestoreFinished(bool result)
{
    showResult(result);
}

} // namespace kwqrestore

// Security area touch: the preheat temperature panel of the Advanced
// Settings page, on the settings' shared number entry.

#include "paintwidget-advanced.h"
#include "paintwidget-security.h"
#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

#include <QDebug>

namespace {

// The lowest temperature the preheat after a recovery heats to; a lower
// one switches the preheat off (0).
constexpr int PREHEAT_LOWEST = 30;

} // namespace

void PaintWidget::SecurityArea::openPreheatPanel(PaintWidget &s)
{
    AdvancedArea::openValuePanel(s, AdvancedArea::ValuePanel::Preheat, QString::number(s.preHeatAfterRecoveryTemperature));
}

void PaintWidget::SecurityArea::applyPreheat(PaintWidget &s, const QString &typed)
{
    if (AdvancedArea::noValue(typed))
        return;
    const int value = AdvancedArea::typedInteger(typed);
    const int stored = value >= PREHEAT_LOWEST ? value : 0;
    s.preHeatAfterRecoveryTemperature = stored;
    globalCfg.preHeatAfterRecoveryTemperature = stored;
    if (!globalCfg.saveFile())
        qWarning() << "[PaintMain]" << "printer configuration not saved";
    if (value < PREHEAT_LOWEST)
        SettingsArea::showListInfo(s, PaintWidget::tr("Preheat function will be disabled"),
                                   PaintWidget::tr("if the target temperature is lower than %1")
                                       .arg(QString::number(PREHEAT_LOWEST) + QChar(0x00B0) + QLatin1Char('C')));
}

bool PaintWidget::pressPreheatAfterRecoveryPanel(const QPoint &point)
{
    return AdvancedArea::pressValuePanel(*this, AdvancedArea::ValuePanel::Preheat, point);
}

TouchEnd PaintWidget::releasePreheatAfterRecoveryPanel(const QPoint &point)
{
    return AdvancedArea::releaseValuePanel(*this, AdvancedArea::ValuePanel::Preheat, point,
                                           [this](const QString &typed) { SecurityArea::applyPreheat(*this, typed); });
}

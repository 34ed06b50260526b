// Value formatters: durations, masses, storage, file sizes, transfer rates
// and the outcome of a power-loss dump as the short texts the pages show.
// Every pattern with a unit or a word goes through the catalogue, so a
// Russian page does not read "3 minutes"; English keeps the patterns as
// they stand, and numbers keep the point as decimal separator everywhere.

#include "paintwidget.h"

namespace {

// Hours of a duration above which getTimeString stops counting.
constexpr qint64 TIME_STRING_MAX_HOURS = 999;
// Hours getTimeStringNormal shows at most.
constexpr qint64 TIME_NORMAL_MAX_HOURS = 99;
// Hours above which getTimeStringFull counts days.
constexpr qint64 TIME_FULL_DAY_HOURS = 99;

const QChar ZERO(QLatin1Char('0'));

} // namespace

// Hours and minutes "hh:mm"; 999:59 from 1000 hours on.
QString PaintWidget::getTimeString(qint64 seconds)
{
    const qint64 h = seconds / 3600;
    if (h > TIME_STRING_MAX_HOURS)
        return QStringLiteral("%1:%2").arg(TIME_STRING_MAX_HOURS).arg(59, 2, 10, ZERO);
    const qint64 m = (seconds - 3600 * h) / 60;
    if (h < 100)
        return QStringLiteral("%1:%2").arg(h, 2, 10, ZERO).arg(m, 2, 10, ZERO);
    return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, ZERO);
}

// "hh:mm:ss", the hours shown as 99 from 100 on.
QString PaintWidget::getTimeStringNormal(qint64 seconds)
{
    const qint64 h = seconds / 3600;
    const qint64 r = seconds - 3600 * h;
    const qint64 m = r / 60;
    const qint64 sec = r - 60 * m;
    const qint64 shown = h < 100 ? h : TIME_NORMAL_MAX_HOURS;
    return QStringLiteral("%1:%2:%3").arg(shown, 2, 10, ZERO).arg(m, 2, 10, ZERO).arg(sec, 2, 10, ZERO);
}

// Days, hours and minutes, hours and minutes, minutes or seconds.
QString PaintWidget::getTimeStringFull(qint64 seconds)
{
    const int h = int(seconds / 3600);
    const qint64 sec = seconds % 60;
    const qint64 m = (seconds - 3600 * qint64(h) - sec) / 60;
    if (h > TIME_FULL_DAY_HOURS)
        return tr("%1d %2h %3m").arg(h / 24).arg(h % 24).arg(m);
    if (h > 0)
        return tr("%1h %2m").arg(h).arg(m);
    if (m >= 1)
        return tr("%1 minutes").arg(m);
    return tr("%1 seconds").arg(sec);
}

// Grams below 1000 (and a value that is not a number), else kilograms.
QString PaintWidget::getFilamentString(float grams)
{
    if (!(grams >= 1000))
        return tr("%1 g").arg(double(grams), 0, 'f', 1);
    return tr("%1 kg").arg(double(grams) / 1000.0, 0, 'f', 2);
}

// Whole megabytes below 1024 MB, else gigabytes with one decimal.
QString PaintWidget::getStorageString(qint64 kilobytes)
{
    const double mb = double(kilobytes) / 1024.0;
    if (mb < 1024)
        return tr("%1 MB").arg(qint64(mb));
    return tr("%1 GB").arg(mb / 1024.0, 0, 'f', 1);
}

// Kilobytes up to 1 MiB inclusive, else megabytes; one decimal.
QString PaintWidget::getFileSizeString(qint64 bytes)
{
    if (bytes <= 1048576)
        return tr("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return tr("%1 MB").arg(double(bytes) / 1024.0 / 1024.0, 0, 'f', 1);
}

// "Size: %1 MB" in the screen's language with the given decimals.
QString PaintWidget::getFileSizeStringMB(qint64 bytes, int decimals)
{
    return tr("Size: %1 MB").arg(double(bytes) / 1024.0 / 1024.0, 0, 'f', decimals);
}

// KB/s with two, one or six significant digits by size, else MB/s.
QString PaintWidget::getSpeedString(double kilobytesPerSecond)
{
    const double v = kilobytesPerSecond;
    if (v < 1)
        return tr("%1 KB/s").arg(v, 0, 'f', 2);
    if (v < 100)
        return tr("%1 KB/s").arg(v, 0, 'f', 1);
    if (v < 1024)
        return tr("%1 KB/s").arg(v, 0, 'g', 6);
    return tr("%1 MB/s").arg(v / 1024.0, 0, 'f', 2);
}

// The outcome of saving the power-loss record, appended to error messages.
QString PaintWidget::getLossStateString(LossFileSaveState state)
{
    switch (state) {
    case LOSS_SAVE_FAILED:
        return tr("Dump file save failed.");
    case LOSS_SAVE_OK:
        return tr("Dump file save completed.") + QLatin1Char('\n') +
               tr("Please go to 'Temp Task' to continue this task.");
    default:
        return QString();
    }
}

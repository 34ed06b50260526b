// Print counts and filament counters: the screen's own print-count file
// (prints started and completed, kept across restarts) and the totals it
// reads once from the printer link's filament counter file.

#include "paintwidget.h"

#include "utility/filamentcounters.h"
#include "utility/utility.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// The top-level object of a JSON file; false when it cannot be opened or
// does not parse.
bool readJsonObject(const QString &fileName, QJsonObject &object)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    object = document.object();
    return true;
}

// The print-count file's keys.
const QLatin1String KEY_VERSION("version");
const QLatin1String KEY_TOTAL_PRINT_FILES("total_print_files");
const QLatin1String KEY_TOTAL_COMPLETED_FILES("total_completed_files");

} // namespace

// Read the filament counter file into the four backup pairs; a missing key
// leaves its member as it is.
void PaintWidget::loadExtruderCfg()
{
    readFilamentCounters(extruderCfgFileName, backupTotalFilamentUsedInMM, backupTotalPrintFilamentUsedInMM,
                         backupTotalFilamentUsedInMG, backupTotalPrintFilamentUsedInMG);
}

// Read the print-count file into totalPrintFiles and totalPrintCompletedFiles;
// a missing key leaves its counter, a key that is not a number sets it to 0.
void PaintWidget::loadPrintStatCfg()
{
    QJsonObject o;
    if (!readJsonObject(printStatCfgFileName, o))
        return;
    if (o.contains(KEY_TOTAL_PRINT_FILES))
        totalPrintFiles = o.value(KEY_TOTAL_PRINT_FILES).toInt(0);
    if (o.contains(KEY_TOTAL_COMPLETED_FILES))
        totalPrintCompletedFiles = o.value(KEY_TOTAL_COMPLETED_FILES).toInt(0);
}

// Write both counters. The writer replaces the file only once the new text
// is whole, so a reader never sees a short file and a failed save keeps the
// old one; the counters in memory stay right either way.
void PaintWidget::savePrintStatCfg()
{
    QJsonObject o;
    o.insert(KEY_VERSION, 1);
    o.insert(KEY_TOTAL_PRINT_FILES, totalPrintFiles);
    o.insert(KEY_TOTAL_COMPLETED_FILES, totalPrintCompletedFiles);
    Utility::SaveJsonFile(o, printStatCfgFileName);
}

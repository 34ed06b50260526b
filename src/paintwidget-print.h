#ifndef PAINTWIDGET_PRINT_H
#define PAINTWIDGET_PRINT_H

// The Print tab's private helpers, shared by its files:
//   paintwidget-init-print.cpp            layout: chooser, folder page, pop-up, edit tools, name panels
//   paintwidget-init-print-tasks.cpp      layout: upload queue, interrupted tasks, dashboard
//   paintwidget-init-print-lists.cpp      the lists, their pages and previews; the camera list
//   paintwidget-draw-print.cpp            storage chooser, upload queue, interrupted tasks
//   paintwidget-draw-print-dashboard.cpp  the dashboard and its two editors
//   paintwidget-draw-print-folder.cpp     folder page, copy and move, firmware panels
//   paintwidget-draw-print-popup.cpp      the details pop-ups, text wrapping
//   paintwidget-mouseevent-print.cpp      view dispatch, chooser, browsing, file pop-up, print start
//   paintwidget-mouseevent-print-tasks.cpp    upload queue, interrupted tasks, power-loss and restart panels
//   paintwidget-mouseevent-print-dashboard.cpp dashboard, tag editor, filter
//   paintwidget-mouseevent-print-edit.cpp edit mode, deletion, name panels, copy and move
//   paintwidget-events-upload.cpp         the upload queue's slots

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <initializer_list>

class QPainter;

namespace printtab {

// Preview images of the lists are scaled into this box.
constexpr int PREVIEW_W = 99;
constexpr int PREVIEW_H = 100;

// The G-code and firmware suffixes, compared in any case.
bool isGcodeSuffix(const QString &suffix);
bool isFirmwareSuffix(const QString &suffix);

// The title of a folder: a USB stick's mount folder ("/media/sdb1" as the
// device names it) reads "USB-2", any other folder its own name.
QString folderTitle(const QString &hostPath, const QString &name);

// A 1-pixel solid line of a colour, square cap, bevel join.
void drawRule(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color);

} // namespace printtab

// The area's own operations (docs/screen-areas.md): each reaches every
// member of the screen.
struct PaintWidget::PrintArea
{
    // ---- Lists (paintwidget-init-print-lists.cpp) ----
    // The snapshots of print data files scaled into 99 x 100, or `fallback`,
    // one per file in order; kept in the screen's preview cache while each
    // file stays as it is, those not kept decoded side by side.
    static QList<QPixmap> listPreviews(PaintWidget &s, const QStringList &dataFiles, const QPixmap &fallback);
    // The text field and keyboard of the name panels: disabled symbols.
    static void disableNameSymbols(AlphabetKeyboard &keyboard);

    // ---- Painting helpers ----
    // Draw the page counter "n / m" in its rectangle.
    static void drawPageCounter(PaintWidget &s, int page, int pages, QPainter &painter);
    // The information column of a details pop-up (date, size, slicing
    // values, and the time and filament lines when `withEstimates`).
    static void drawPopupInfo(PaintWidget &s, qint64 size, bool withEstimates, int wideWidth, int narrowWidth,
                              QPainter &painter);
    // The preview of a details pop-up over its box, on a fixed bottom line.
    static void drawPopupPreview(PaintWidget &s, const QPixmap &model, const QPixmap &alpha, int bottomDefault,
                                 QPainter &painter);
    // What a details pop-up shows of its file: the name, the information
    // column's arguments (drawPopupInfo) and the preview's (drawPopupPreview).
    struct PopupFile
    {
        QString name;
        qint64 size;
        bool withEstimates;
        int wideWidth, narrowWidth;
        const QPixmap &model;
        const QPixmap &alpha;
        int previewBottom;
    };
    // A whole details pop-up: the dimmed backdrop and panel, the buttons in
    // the order given, the file's name, its information column and preview.
    static void drawFilePopup(PaintWidget &s, const PopupFile &file, std::initializer_list<ImageButton *> buttons,
                              int w, int h, QPainter &painter);

    // ---- Touch helpers ----
    // Show a message (and its second line) in the general message box.
    static void showMessage(PaintWidget &s, const QString &text, const QString &detail = QString());
    // A new task identity for a file whose name has nameLength characters.
    static QString newTaskHash(PaintWidget &s, int nameLength);
    // The print-start sequence the three print pop-ups share.
    static void startPrint(PaintWidget &s, const QPixmap &model, const QPixmap &alpha, PrintLogState state);
    // Recompute the folder title after entering or leaving a folder.
    static void updateFolderTitle(PaintWidget &s);
    // Uncheck every entry button of the page.
    static void uncheckEntries(PaintWidget &s);
    // Open a G-code file's details pop-up: its statistics, the selection,
    // its preview into model and alpha, the pop-up's flag; a file that does
    // not open shows "Print file does not exist!" instead.
    static void openFilePopup(PaintWidget &s, const QFileInfo &file, QPixmap &model, QPixmap &alpha, bool &shown);
    // Enter the folder at entry `index` of the page.
    static void enterFolder(PaintWidget &s, int index);

    // The folder page's boards (paintwidget-mouseevent-print.cpp).
    static TouchEnd releaseFilePopup(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseFirmwareBoards(PaintWidget &s, const QPoint &point);
    // Edit mode (paintwidget-mouseevent-print-edit.cpp).
    // The edit switch's tap: in and out of the edit mode (local storage only).
    static void toggleEditMode(PaintWidget &s);
    static TouchEnd releaseEditTools(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseCopyMoveTools(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseNamePanel(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseNameKeyboard(AlphabetKeyboard &board, TextEdit &edit, const QPoint &point);
    // Delete the checked entries of the page.
    static void deleteChecked(PaintWidget &s);
    // Paste the chosen entries into the open folder.
    static void paste(PaintWidget &s);
    // The name panels' OK buttons; the closing steps of both panels.
    static void addFolder(PaintWidget &s);
    static void renameEntry(PaintWidget &s);
    static void closeNamePanel(TextEdit &edit, AlphabetKeyboard &board, bool &flag);

    // Interrupted tasks (paintwidget-mouseevent-print-tasks.cpp).
    // Where the preview of a record to recover comes from: the G-code
    // cache's copy when the cache stands for the record's file, else empty
    // (the record's own file).
    static QString cachedCopyFor(const PowerLossFile &record);
    // Take over a record to resume: the preview and print data (from the
    // cache's copy where it stands for the file), the task's identity, the
    // print-log record when the dashboard is on; then ask for the recovery.
    static void resumeRecord(PaintWidget &s, const PowerLossFile &record, const char *logLine);
    // Start a record's file again from its first line as a new task.
    static void restartRecord(PaintWidget &s, const PowerLossFile &record, qint64 size, const char *logLine);
    // The release of the pop-ups' common preparation; false while printing.
    static bool prepareTempTask(PaintWidget &s);

    // Dashboard (paintwidget-mouseevent-print-dashboard.cpp).
    // The dashboard list shown: the filtered list with a keyword.
    static const std::vector<PrintSummmaryItem> &currentSummaryList(const PaintWidget &s);
    // The keyboard of the tag editor or the filter into its field.
    static TouchEnd releaseSummaryKeyboard(WifiAlphabetKeyboard &board, TextEditImage &edit, const QPoint &point);
    // Save the tag being edited; false when its record was gone.
    static bool saveEditedTag(PaintWidget &s, const QString &tag);
    // The dashboard's pop-ups and its main view.
    static TouchEnd releaseSummaryPopup(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseTagEditor(PaintWidget &s, const QPoint &point);
    static TouchEnd releaseFilterPanel(PaintWidget &s, const QPoint &point);
    static void openSummaryRecord(PaintWidget &s, const PrintSummmaryItem &record);
};

#endif // PAINTWIDGET_PRINT_H

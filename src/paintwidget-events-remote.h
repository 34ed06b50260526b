#ifndef PAINTWIDGET_EVENTS_REMOTE_H
#define PAINTWIDGET_EVENTS_REMOTE_H

// Private helpers of the remote requests (paintwidget-events-remote.cpp:
// print operations; paintwidget-events-remote-status.cpp: status, settings
// and the other requests the local message service relays).

#include "paintwidget.h"

struct PaintWidget::RemoteEvents {
    using Result = PrintOperationResponse::OperationResult;
    using Mode = PrintOperationQueryCommand::OperationMode;

    // The wait animation's frame time, in milliseconds.
    static constexpr int WAIT_ANIMATION_MS = 80;

    // ---- print operations ----
    // The answer the screen's state gives before the operation is looked
    // at; OPERATE_OK when the screen is ready for one.
    static Result readiness(const PaintWidget &s);
    // Carry out one operation; the one answer to give.
    static Result printOperation(PaintWidget &s, const QString &fileName, Mode operate);
    static Result startPrint(PaintWidget &s, const QString &fileName);
    static Result pausePrint(PaintWidget &s);
    static Result resumePrint(PaintWidget &s);
    static Result stopPrint(PaintWidget &s);
    static Result restartPrint(PaintWidget &s, const QString &fileName);
    static Result recoverPrint(PaintWidget &s, const QString &fileName);
    static Result recoverNamedRecord(PaintWidget &s, const QString &recordName);
    // The shared end of both recoveries: log entry and the main window's
    // recovery, from a record whose G-code file was checked (gcodePath).
    static void recoverFromRecord(PaintWidget &s, const PowerLossFile &record, const QString &gcodePath);
    // The file loading view for a G-code file; throughPopup reads the
    // previews into the file pop-up's images and copies them from there.
    static void prepareLoadingView(PaintWidget &s, const QString &gcodePath, bool throughPopup);
    // A new task identity for a print of the file.
    static void newTaskIdentity(PaintWidget &s, const QString &gcodePath);
    // The wait panel of a pause, resume or stop.
    static void startWaiting(PaintWidget &s, PRINT_OPERATION operation);

    // ---- paths a remote client names (device or host paths) ----
    // A G-code file that lies, once links are resolved, under a storage
    // root (internal storage, the SD card, a USB stick); its canonical host
    // path in *canonical.
    static bool storageFile(const QString &name, QString *canonical);
    // A power-loss record directly in the application directory, with the
    // suffix "powerloss"; its canonical host path in *canonical.
    static bool powerLossRecordFile(const QString &name, QString *canonical);
};

#endif // PAINTWIDGET_EVENTS_REMOTE_H

#ifndef PAINTWIDGET_SECURITY_H
#define PAINTWIDGET_SECURITY_H

// Private helpers of the security area: the Privacy and Security, Advanced
// Settings and Reset pages with their panels, and More Settings
// (paintwidget-init-security.cpp: layout; paintwidget-draw-security.cpp:
// the pages; paintwidget-mouseevent-security.cpp and
// paintwidget-mouseevent-security-reset.cpp: touch).
//
// Passwords: a password field opens empty and masked, and nothing loads a
// stored password into it, so the show-password switch reveals only what
// is typed now. The root password reaches chpasswd on its standard input
// (setRootPassword), the lock password is stored in lockPasswordStoredForm.

#include "paintwidget.h"
#include "paintwidget-settings.h"

#include <QRect>
#include <QString>

#include <initializer_list>

struct PaintWidget::SecurityArea {
    // ---- layout ----
    // A 66 x 26 switch at `at` whose 106 x 86 touch area starts 20 left of
    // and 30 above it, in the state given.
    static void switchBox(PaintWidget &s, CheckBox &box, const QPoint &at, bool checked);
    // A confirmation on the build's panel box, hidden, with Yes and No.
    static void confirm(PaintWidget &s, InfoConfirmPanel &panel, QFont *textFont, QFont *detailFont,
                        const QString &question, const QStringList &detail);
    // The statistics confirmation worded for the box's state: asking to
    // switch collection off while it is on.
    static void wordDashboardConfirm(PaintWidget &s, bool collecting);

    // ---- pages ----
    // The one-line label cell of a settings row: two columns in the
    // portrait build (rows 0 to 3 left, the rest right), one otherwise.
    static QRect rowCell(const PaintWidget &s, int row);
    // Title bar, Back, separators under n rows, and the title.
    static void pageFrame(PaintWidget &s, int w, QPainter &p, ImageButton &back, int rows, const QString &title);
    // A row's label: one line, or the two given halves in cells 36 high,
    // 10 and 46 below the row's top.
    static void rowLabel(PaintWidget &s, QPainter &p, int row, const QString &label, const QFont &font);
    static void rowLabelSplit(QPainter &p, const QRect &first, const QRect &second, const QString &top,
                              const QString &bottom, const QFont &font);
    // The preheat value as the Advanced page shows it.
    static QString preheatText(int temperature);

    // ---- touch ----
    // True when the language is among those the build splits a message for.
    static bool splitFor(const PaintWidget &s, std::initializer_list<int> portrait,
                         std::initializer_list<int> other);
    // listInfoBox with a message, whole or in two halves.
    static void note(PaintWidget &s, bool split, const QString &whole, const QString &first,
                     const QString &second);
    // The text-entry parts of the root-password panel and of the
    // lock-password editor.
    static SettingsArea::TextEntry sshEntry(PaintWidget &s);
    static SettingsArea::TextEntry lockEditorEntry(PaintWidget &s);
    // Open a password editor: empty, masked, the switch off, the board up.
    static void openPasswordEditor(TextEditImage &edit, CheckBox &eye, WifiAlphabetKeyboard &board);
    // Close the root-password panel; what was typed is dropped.
    static void closeSSHPanel(PaintWidget &s);
    // Set root's password to what was typed; sshPassword follows only when
    // chpasswd took it.
    static void applySSHPassword(PaintWidget &s, const QString &typed);
    // Close the lock-password editor, dropping what was typed.
    static void closeLockEditor(PaintWidget &s);
    // Store the typed lock password and switch the lock on.
    static void applyLockPassword(PaintWidget &s, const QString &typed);
    // Open the preheat panel on the configured temperature, and its OK step
    // on the typed text.
    static void openPreheatPanel(PaintWidget &s);
    static void applyPreheat(PaintWidget &s, const QString &typed);
    // The statistics-clearing wait found still open at its time-out.
    static void clearPrintStatTimedOut(PaintWidget &s);
    // The privacy reset and the factory reset's hand-over.
    static void resetPrivacy(PaintWidget &s);
    static void restoreFactory(PaintWidget &s);
    // Host path of the factory-reset marker.
    static QString factoryMarkerPath();
};

#endif // PAINTWIDGET_SECURITY_H

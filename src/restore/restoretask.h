#ifndef KWQ_RESTORETASK_H
#define KWQ_RESTORETASK_H

// The restore program's worker: in one pass it resets the printer to its
// factory state and leaves nothing of the previous owner. It rewrites the
// network files with factory content, rewrites the three configuration
// files keeping only the printer's identity, deletes the power-loss
// records, the other configuration files, the working data and everything
// on internal storage (SSH keys included), gives root a fresh password
// (stored enciphered as "ssh_pass", so the screen can show it), and flushes
// the disks. It spares the installation's own settings ("services.cfg" and
// the password cipher's key file).
//
// Nothing resumes a restore that a power cut stopped, so no cut may lose
// the identity or root's password: the printer configuration stays in
// place until the factory one, with the identity and the new password,
// replaces it whole, and that file is on disk before root gets the
// password. Each step ends in a cut point ("restore step N").
//
// Every step runs, also after one failed; the result is false when a
// network file, a configuration save or the password step failed.
//
// Files: restoretask.cpp (the steps, the programs run, root's password),
// restoretask-files.cpp (the deletion rules), restoretask-network.cpp (the
// network files).

#include "progressframe/progresstask.h"

#include <QString>
#include <QStringList>

namespace kwqrestore {

class Config;

// The pauses after the steps: after every program run and deletion, and
// after the configuration reset. Tests shorten them.
struct RestorePauses
{
    int stepMs = 300;
    int settleMs = 1000;
};
RestorePauses restorePauses();
void setRestorePauses(const RestorePauses &pauses);

class RestoreTask : public kwqprogress::ProgressTask
{
    Q_OBJECT

public:
    explicit RestoreTask(QObject *parent = nullptr);

    // ---- The steps (restoretask.cpp) ----
    void processLoop() override;
    // Run one system program: `cmd` is its device path and its arguments,
    // passed as they are (no shell). Waits for it, then pauses; returns
    // its status in the form of system().
    int ExecCommand(const QStringList &cmd);

    // ---- The network files (restoretask-network.cpp) ----
    // Write the factory interfaces file (0644) and supplicant configuration
    // (0600); true when both were written.
    bool resetNetwork();
    // Their texts.
    static QString interfacesText();
    static QString supplicantText();

    // ---- Deletion rules (restoretask-files.cpp) ----
    // In `dir` only (not below), remove the files and links whose names end
    // in `suffix`, except names in `keep` and names beginning with ".".
    static void removeEntriesEndingWith(const QString &dir, const QString &suffix, const QStringList &keep = {});
    // Remove every entry of `dir` whose name does not begin with ".", of
    // any kind: folders with all they hold, links as links (never
    // followed). The folder itself stays; a missing one is no error.
    static void emptyDirectory(const QString &dir);
    // Remove one entry of any kind (a link as a link).
    static void removeEntry(const QString &path);

private:
    friend struct RestoreInspector;

    void pause(int ms);
    // The end of step `number` of the restore: its pause, then a cut point.
    void step(int number, int pauseMs);
    // Give root a fresh password, first stored in `config` and saved; when
    // it cannot be stored or set, root's password is locked and `config`
    // holds none. True when root has the stored password.
    bool renewRootPassword(Config &config);
};

} // namespace kwqrestore

#endif // KWQ_RESTORETASK_H

// Security area touch: the root-password and lock-password panels, the
// Privacy and Security page with its statistics confirmation, and the
// Advanced Settings switches. (Reset, More Settings and Language:
// paintwidget-mouseevent-security-reset.cpp; the preheat panel:
// paintwidget-mouseevent-security-preheat.cpp.)

#include "paintwidget-security.h"
#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "global.h"
#include "utility/config.h"
#include "utility/rootpassword.h"

#include <QDebug>
#include <QTimer>

using namespace pagekit;

namespace {

// Minutes of inactivity after which the screen locks, as the note says.
constexpr int LOCK_AFTER_MINUTES = 5;
// The idle watch's first check after the lock is switched on.
constexpr int IDLE_WATCH_FIRST_MS = 2000;

} // namespace

// ---- Shared touch helpers ----

bool PaintWidget::SecurityArea::splitFor(const PaintWidget &s, std::initializer_list<int> portrait,
                                         std::initializer_list<int> other)
{
    // Each note names the languages whose text needs two lines, one list per orientation. With
    // {LANG_RUSSIAN} for portrait and {LANG_FRENCH, LANG_RUSSIAN} otherwise, French gives false in
    // portrait and true in the other layout. An empty list gives false.
    const std::initializer_list<int> &languages = SettingsArea::portrait(s) ? portrait : other;
    for (int lang : languages) {
        if (lang == globalLanguage)
            return true;
    }
    return false;
}

// The caller passes both wordings and the decision, mostly from splitFor(). One line leaves the
// second text empty; two lines use first and second and ignore whole.
void PaintWidget::SecurityArea::note(PaintWidget &s, bool split, const QString &whole, const QString &first,
                                     const QString &second)
{
    if (split)
        SettingsArea::showListInfo(s, first, second);
    else
        SettingsArea::showListInfo(s, whole, QString());
}

// Common start for both password editors. The caller sets the panel and error flags itself.
void PaintWidget::SecurityArea::openPasswordEditor(TextEditImage &edit, CheckBox &eye, WifiAlphabetKeyboard &board)
{
    // Text left from an earlier visit must not reappear. The hidden-text mode and the unticked eye
    // box belong together: setting one without the other would make the box show the wrong state.
    edit.Clear();
    edit.setSecure(true);
    edit.setFocused(true);
    eye.setChecked(false);
    board.setVisible(true);
}

// Used by Cancel and by applySSHPassword(). It puts the editor back to empty and hidden text, so
// the typed password does not stay in the field after the panel closes.
void PaintWidget::SecurityArea::closeSSHPanel(PaintWidget &s)
{
    s.showSSHPasswordPanel = false;
    s.showSSHPassInputErrorPanel = false;
    s.sshPasswordBoard.setVisible(false);
    s.editSSHPassword.Clear();
    s.editSSHPassword.setSecure(true);
    s.checkSSHPasswordSecure.setChecked(false);
}

void PaintWidget::SecurityArea::applySSHPassword(PaintWidget &s, const QString &typed)
{
    // The panel closes before the outcome is known, so a failure below appears as a note and not
    // as the panel's own error.
    closeSSHPanel(s);
    // chpasswd reads "root:" and the password on its standard input; no
    // shell sees the text. Only a password the system took is stored.
    if (!setRootPassword(typed)) {
        qWarning() << "[PaintMain]" << "root password not changed: chpasswd failed";
        note(s, splitFor(s, {LANG_RUSSIAN}, {LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH}),
             PaintWidget::tr("SSH password could not be changed."), PaintWidget::tr("SSH password"), PaintWidget::tr("could not be changed."));
        // Leaves the stored password as it was, in step with the system, which did not take the
        // new one.
        return;
    }
    // A failed save is logged only: the new password is then in force and in memory, but the file
    // still has the old one.
    globalCfg.sshPassword = typed;
    if (!globalCfg.saveFile())
        qWarning() << "[PaintMain]" << "printer configuration not saved";
}

// Leaves the lock switch on the page alone, because its two callers need different results: Cancel
// unticks it, and a successful change keeps it ticked.
void PaintWidget::SecurityArea::closeLockEditor(PaintWidget &s)
{
    s.showScreenLockPassEditPanel = false;
    s.showScreenLockPassEditErrorPanel = false;
    s.screenLockPasswordBoard.setVisible(false);
    s.editScreenLockPassword.Clear();
    s.editScreenLockPassword.setSecure(true);
    s.checkScreenLockPasswordEditSecure.setChecked(false);
}

void PaintWidget::SecurityArea::applyLockPassword(PaintWidget &s, const QString &typed)
{
    // An empty result is how lockPasswordStoredForm() refuses a password. It is computed before
    // closeLockEditor() clears the field the text came from.
    const QString stored = lockPasswordStoredForm(typed);
    if (stored.isEmpty()) {
        // The editor stays open with its error shown, and neither the configuration nor the lock
        // changes.
        s.showScreenLockPassEditErrorPanel = true;
        s.screenLockPassErrorStr = PaintWidget::tr("Password is too short!");
        return;
    }
    closeLockEditor(s);
    // The flag and the password are set together and saved once, so a successful save cannot leave
    // the lock on without its new password.
    globalCfg.isEnableLockScreen = true;
    globalCfg.screenLockPassword = stored;
    if (!globalCfg.saveFile())
        qWarning() << "[PaintMain]" << "printer configuration not saved";
    // The widget keeps its own copy of the flag next to the configuration, and both have to change
    // together, here as in the switch-off branch and in resetPrivacy().
    s.isEnableLockScreen = true;
    SettingsArea::showListInfo(s, PaintWidget::tr("Lock screen after %1 minutes of inactivity.").arg(LOCK_AFTER_MINUTES),
                               QString());
    // Guards against a second watch: changing the password or switching the lock on again while
    // one runs must not start another chain of checks.
    if (!s.isActiveDetectStart) {
        qDebug() << "[PaintMain]" << "start detect activity from user";
        s.isActiveDetectStart = true;
        s.resetActiveState();
        // The slot is named in a string and looked up at run time, so renaming it compiles but
        // stops the watch from starting. The call is dropped if the widget is destroyed first.
        QTimer::singleShot(IDLE_WATCH_FIRST_MS, &s, SLOT(onDetectActivetate()));
    }
}

// ---- Root-password panel ----

PaintWidget::SettingsArea::TextEntry PaintWidget::SecurityArea::sshEntry(PaintWidget &s)
{
    // The order is positional: error flag, error close button, keyboard, eye box, text field,
    // Cancel, OK. Press and release both build the entry here, so they work on the same controls.
    return {s.showSSHPassInputErrorPanel, s.buttonSSHPassInputErrorClose, s.sshPasswordBoard,
            s.checkSSHPasswordSecure,     s.editSSHPassword,              s.buttonChangeSSHPassCancel,
            s.buttonChangeSSHPassOK};
}

bool PaintWidget::pressSSHPasswordPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(SecurityArea::sshEntry(*this), point);
}

TouchEnd PaintWidget::releaseSSHPasswordPanel(const QPoint &point)
{
    // The first callback is for Cancel and the second for OK; swapping them would still compile.
    return SettingsArea::releaseTextEntry(
        SecurityArea::sshEntry(*this), &editSSHPassword, point,
        [this] {
            SecurityArea::closeSSHPanel(*this);
        },
        [this] {
            // A local copy is needed: applySSHPassword() clears the editor at its start and uses
            // the text afterwards.
            const QString typed = editSSHPassword.getText();
            if (typed.isEmpty()) {
                // An empty field is the one case refused here. The panel stays open with the
                // error, and the system password is not touched.
                showSSHPassInputErrorPanel = true;
                sshPassErrorStr = tr("Password is too short");
            } else {
                SecurityArea::applySSHPassword(*this, typed);
            }
        });
}

// ---- Lock-password editor ----

PaintWidget::SettingsArea::TextEntry PaintWidget::SecurityArea::lockEditorEntry(PaintWidget &s)
{
    // Same field order as in sshEntry(), so both editors share the press and release code in
    // SettingsArea.
    return {s.showScreenLockPassEditErrorPanel, s.buttonScreenLockPassInputErrorClose, s.screenLockPasswordBoard,
            s.checkScreenLockPasswordEditSecure, s.editScreenLockPassword, s.buttonChangeScreenLockPassCancel,
            s.buttonChangeScreenLockPassOK};
}

bool PaintWidget::pressScreenLockPassEditPanel(const QPoint &point)
{
    return SettingsArea::pressTextEntry(SecurityArea::lockEditorEntry(*this), point);
}

TouchEnd PaintWidget::releaseScreenLockPassEditPanel(const QPoint &point)
{
    return SettingsArea::releaseTextEntry(
        SecurityArea::lockEditorEntry(*this), &editScreenLockPassword, point,
        [this] {
            // The lock stays as configured; the switch shows it off again.
            SecurityArea::closeLockEditor(*this);
            // The touch that opened the editor had already ticked this box, so leaving without a
            // password has to untick it.
            checkEnableLockScreen.setChecked(false);
        },
        [this] {
            // The length check lies in applyLockPassword(), since it depends on the stored form.
            // On success the box stays ticked from the touch that opened the editor.
            SecurityArea::applyLockPassword(*this, editScreenLockPassword.getText());
        });
}

// ---- Privacy and Security page ----

bool PaintWidget::pressDashboardSettingConfirm(const QPoint &point)
{
    return pressConfirm(dashboardSettingConfirm, point);
}

// Completes the change that releaseSettingSecurityPanel() held back. A release beside both buttons
// leaves the question open.
TouchEnd PaintWidget::releaseDashboardSettingConfirm(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(dashboardSettingConfirm, point);
    if (button == InfoConfirmPanel::BUTTON_OK) {
        // The box still shows the old state here, so it is flipped first and the configuration
        // then copies it. With the dashboard on, OK gives unticked and false.
        checkSettingDashboard.setChecked(!checkSettingDashboard.isChecked());
        globalCfg.isEnableDashboard = checkSettingDashboard.isChecked();
        if (!globalCfg.saveFile())
            qWarning() << "[PaintMain]" << "printer configuration not saved";
        dashboardSettingConfirm.setVisible(false);
    } else if (button == InfoConfirmPanel::BUTTON_CANCEL) {
        dashboardSettingConfirm.setVisible(false);
    }
    return TouchEnd::Repaint;
}

bool PaintWidget::pressSettingSecurityPanel(const QPoint &point)
{
    return pressButton(buttonSettingSecurityBack, point) || pressButton(buttonSetSSHPassword, point) ||
           pressCheck(checkEnableLockScreen, point) || pressCheck(checkSettingDashboard, point);
}

TouchEnd PaintWidget::releaseSettingSecurityPanel(const QPoint &point)
{
    // PassOn as the last argument is the result when neither button was involved; the release then
    // goes on to the check boxes.
    const TouchEnd end = releaseButtons(
        {&buttonSettingSecurityBack, &buttonSetSSHPassword}, point,
        [this](int i) {
            if (i == 0) {
                showSettingSecurityPanel = false;
                return;
            }
            // The stored password is never shown: the editor opens empty.
            showSSHPasswordPanel = true;
            // Clears an error left from an earlier visit, which would otherwise cover the freshly
            // opened editor.
            showSSHPassInputErrorPanel = false;
            SecurityArea::openPasswordEditor(editSSHPassword, checkSSHPasswordSecure, sshPasswordBoard);
        },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    // NotHit goes on to the next control. Missed and Taken both end the release with a repaint,
    // but only Taken acts.
    switch (releaseCheck(checkEnableLockScreen, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        // releaseCheck() has already flipped the box, so this reads the new state: ticked means
        // the user wants the lock on.
        if (checkEnableLockScreen.isChecked()) {
            // The editor decides whether the lock goes on.
            showScreenLockPassEditErrorPanel = false;
            // Nothing is saved at this point. applyLockPassword() switches the lock on, and Cancel
            // unticks the box again.
            showScreenLockPassEditPanel = true;
            SecurityArea::openPasswordEditor(editScreenLockPassword, checkScreenLockPasswordEditSecure,
                                             screenLockPasswordBoard);
        } else {
            // Switching off takes effect at once, without the editor. Only the flag is cleared;
            // the stored password remains in the configuration.
            globalCfg.isEnableLockScreen = false;
            if (!globalCfg.saveFile())
                qWarning() << "[PaintMain]" << "printer configuration not saved";
            isEnableLockScreen = false;
        }
        return TouchEnd::Repaint;
    }
    switch (releaseCheck(checkSettingDashboard, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        // Only the confirmation changes the switch.
        checkSettingDashboard.setChecked(!checkSettingDashboard.isChecked());
        // Gets the state before the change, as the box has just been flipped back. With the
        // dashboard on, the touch unticks it, the line above ticks it again, and true is passed.
        SecurityArea::wordDashboardConfirm(*this, checkSettingDashboard.isChecked());
        dashboardSettingConfirm.setVisible(true);
        return TouchEnd::Repaint;
    }
    return TouchEnd::Quiet;
}

// ---- Advanced Settings page ----

bool PaintWidget::pressSettingProcessControlPanel(const QPoint &point)
{
    // Controls are tried in the same order as in the release below: Back, two switches, the
    // preheat button, then the other switches.
    if (pressButton(buttonSettingProcessControlBack, point))
        return true;
    for (CheckBox *box : {&checkUseFastStop, &checkUseMonitor})
        if (pressCheck(*box, point))
            return true;
    if (pressButton(buttonPreheatAfterRecovery, point))
        return true;
    for (CheckBox *box : {&checkClearInfoAfterCompleted, &checkCoolDownAfterLoadUnload})
        if (pressCheck(*box, point))
            return true;
    // A disabled box must not take the press; the release makes the same test, so both agree on
    // whether it can be touched.
    return checkEnableUEIP.isEnabled() && pressCheck(checkEnableUEIP, point);
}

// Tries the controls one by one. The variable end stays PassOn until one of them takes the
// release.
TouchEnd PaintWidget::releaseSettingProcessControlPanel(const QPoint &point)
{
    TouchEnd end = releaseButtons(
        {&buttonSettingProcessControlBack}, point, [this](int) { showSettingProcessControlPanel = false; },
        TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;

    // A switch: its configuration field, and the note of a setting read at
    // start-up only.
    struct Switch {
        // Pointers tie each box to its configuration field, so one routine can serve all five
        // switches.
        CheckBox *box;
        bool *field;
        QString whole, first;
        bool split;
    };
    const bool portrait = SettingsArea::portrait(*this);
    // Second line of each split restart note; the first line comes from the switch itself.
    const QString later = tr("take effect after restart.");
    // Covers the layout other than portrait. The one portrait case, Russian for the first switch,
    // is added in the table.
    const bool defaultSplit = !portrait && (globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN ||
                                            globalLanguage == LANG_SPANISH);
    // The indexes 0 to 4 are used by the calls below, so a new or moved row needs those calls
    // changed too. An empty whole text means that the switch shows no note.
    const Switch switches[] = {
        {&checkUseFastStop, &globalCfg.useEmergencyStop, tr("\"FastStop\" setting will take effect after restart."),
         tr("\"FastStop\" setting will"), defaultSplit || (portrait && globalLanguage == LANG_RUSSIAN)},
        {&checkUseMonitor, &globalCfg.useMonitorTask, tr("\"Monitor\" setting will take effect after restart."),
         tr("\"Monitor\" setting will"), defaultSplit},
        {&checkClearInfoAfterCompleted, &globalCfg.clearInfoAfterCompleted, QString(), QString(), false},
        {&checkCoolDownAfterLoadUnload, &globalCfg.coolDownAfterLoadUnload, QString(), QString(), false},
        {&checkEnableUEIP, &globalCfg.isEnableUEIP, tr("\"UEIP\" setting will take effect after restart."),
         tr("\"UEIP\" setting will"), defaultSplit},
    };
    // Toggle a switch the release took: its field saved, then its note.
    auto toggle = [&](const Switch &sw, TouchEnd *taken) {
        // Returns true when this switch has settled the release, with the result in *taken. On
        // false the result is left as it was, so the next control can be tried.
        switch (releaseCheck(*sw.box, point)) {
        case Field::NotHit:
            return false;
        case Field::Missed:
            *taken = TouchEnd::Repaint;
            return true;
        case Field::Taken:
            break;
        }
        *sw.field = sw.box->isChecked();
        // Each change is saved at once. A failed save is logged, and the field keeps its new value
        // until the program ends.
        if (!globalCfg.saveFile())
            qWarning() << "[PaintMain]" << "printer configuration not saved";
        if (!sw.whole.isEmpty())
            SecurityArea::note(*this, sw.split, sw.whole, sw.first, later);
        *taken = TouchEnd::Repaint;
        return true;
    };
    // || stops at the first switch that settles the release, so a later one is not asked.
    if (toggle(switches[0], &end) || toggle(switches[1], &end))
        return end;
    end = releaseButtons(
        {&buttonPreheatAfterRecovery}, point, [this](int) { SecurityArea::openPreheatPanel(*this); }, TouchEnd::PassOn);
    if (end != TouchEnd::PassOn)
        return end;
    if (toggle(switches[2], &end) || toggle(switches[3], &end))
        return end;
    // The usage-statistics switch takes touches only while enabled.
    if (checkEnableUEIP.isEnabled() && toggle(switches[4], &end))
        return end;
    // No control took the release, so nothing changed and no repaint is needed.
    return TouchEnd::Quiet;
}

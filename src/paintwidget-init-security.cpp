// Security area layout: the Advanced Settings (process control), Privacy and
// Security and Reset pages with their panels, once at start-up. The switches
// take the configuration as it is then. The lock-password editor's own
// components are the lock screen's (system area), shared with the unlock.

#include "paintwidget-advanced.h"
#include "paintwidget-security.h"
#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

using namespace pagekit;

namespace {

// Switch geometry: the 66 x 26 switch and its 106 x 86 touch area.
constexpr int SWITCH_W = 66;
constexpr int SWITCH_H = 26;
// The picture sits in the middle of its touch area: 20 + 66 + 20 gives the width of 106, and 30 +
// 26 + 30 the height of 86. Changing the picture's size means changing these four values with it,
// or the touch area ends up off centre.
constexpr int SWITCH_SPOT_W = 106;
constexpr int SWITCH_SPOT_H = 86;
constexpr int SWITCH_SPOT_LEFT = 20;
constexpr int SWITCH_SPOT_UP = 30;
// The eye switch beside a password.
constexpr int EYE_SIZE = 40;

// Tells whether a long sentence has to be cut into two lines. It reads globalLanguage at each
// call, so the answer belongs to the moment a panel is worded; a panel worded earlier keeps its
// old split.
bool splitLanguage()
{
    return globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
}

} // namespace

// ---- Shared forms ----

void PaintWidget::SecurityArea::switchBox(PaintWidget &s, CheckBox &box, const QPoint &at, bool checked)
{
    // The point passed in is the corner of the picture, not of the touch area. A switch at (408,
    // 178) is touched from (388, 148) to (494, 234). The next row, at y 271, is touched from y
    // 241, so rows 93 pixels apart leave 7 pixels between their touch areas; a tighter spacing
    // would make them overlap.
    box.setData(at.x(), at.y(), SWITCH_W, SWITCH_H);
    box.setHotSpot(at.x() - SWITCH_SPOT_LEFT, at.y() - SWITCH_SPOT_UP, SWITCH_SPOT_W, SWITCH_SPOT_H);
    box.setImage(s.selectDefaultName(QStringLiteral(":/setting/network-off")),
                 s.selectDefaultName(QStringLiteral(":/setting/network-on")));
    // The value is taken once. Nothing here ties the switch to the configuration, so code that
    // changes the setting later has to set the switch as well.
    box.setChecked(checked);
}

// Builds a complete Yes/No panel and leaves it hidden. Each entry of the detail list becomes one
// line below the question; an empty list leaves the question alone. The panel is handed pointers
// to fonts, so callers pass fonts that are members of the widget and not locals.
void PaintWidget::SecurityArea::confirm(PaintWidget &s, InfoConfirmPanel &panel, QFont *textFont,
                                        QFont *detailFont, const QString &question, const QStringList &detail)
{
    const bool portrait = SettingsArea::portrait(s);
    panel.init(portrait ? &s.tab1_numberFont : &s.tab3_unitFont);
    // The left offset is half of what is taken off the width, which keeps the panel centred: 128
    // on both sides in portrait, 9 on both sides otherwise. Every panel built here gets this same
    // rectangle, so two of them shown at once would cover each other.
    if (portrait)
        panel.setData(128, 247, s.paintWidth - 256, 177, s.paintWidth, s.paintHeight);
    else
        panel.setData(9, 459, s.paintWidth - 18, 177, s.paintWidth, s.paintHeight);
    panel.setTextInfo(textFont, Qt::white);
    panel.setDetailTextInfo(detailFont, Qt::white);
    panel.setText(question, QString());
    // Emptied before the loop, so that the panel holds just the lines of this call even if it had
    // been worded before.
    panel.clearDetailTextList();
    for (const QString &line : detail)
        panel.addDetailText(line);
    panel.setButtonText(InfoConfirmPanel::BUTTON_OK, PaintWidget::tr("Yes"));
    panel.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, PaintWidget::tr("No"));
    panel.setVisible(false);
}

// The flag is the present state, and the question offers the opposite: with collecting true it
// asks about disabling and says that new statistics will NOT appear. Only the words change here,
// so this can be called again after the state has changed, provided confirm() has already given
// the panel its fonts, place and buttons.
void PaintWidget::SecurityArea::wordDashboardConfirm(PaintWidget &s, bool collecting)
{
    InfoConfirmPanel &panel = s.dashboardSettingConfirm;
    panel.setText(collecting ? PaintWidget::tr("Do you want to disable statistics collection?")
                             : PaintWidget::tr("Do you want to enable statistics collection?"),
                  QString());
    // The number of lines depends on the language, one or two, so the old lines are dropped
    // instead of being overwritten one for one.
    panel.clearDetailTextList();
    // The split depends on the language alone, in both layouts. The Reset page also looks at the
    // layout before it splits.
    if (splitLanguage()) {
        panel.addDetailText(PaintWidget::tr("The new print statistics will"));
        panel.addDetailText(collecting ? PaintWidget::tr("NOT appear in the Dashboard") : PaintWidget::tr("appear in the Dashboard"));
    } else {
        panel.addDetailText(collecting ? PaintWidget::tr("The new print statistics will NOT appear in the Dashboard")
                                       : PaintWidget::tr("The new print statistics will appear in the Dashboard"));
    }
}

// ---- Advanced Settings (process control) ----

void PaintWidget::initSettingMoreAdvanced(int, int)
{
    const bool portrait = SettingsArea::portrait(*this);
    SettingsArea::backButton(*this, buttonSettingProcessControlBack);
    // Rows are 93 pixels apart, the arrow counting as one of them. Portrait fills four rows at x
    // 408 and puts the fifth entry in a second column at x 908, back at y 178; the other layout
    // keeps all five in one column, the last at y 546.
    SecurityArea::switchBox(*this, checkUseFastStop, portrait ? QPoint(408, 178) : QPoint(494, 174),
                            globalCfg.useEmergencyStop);
    SecurityArea::switchBox(*this, checkUseMonitor, portrait ? QPoint(408, 271) : QPoint(494, 267),
                            globalCfg.useMonitorTask);
    // The second point is the corner of the arrow's touch area. It lies 29 pixels above the arrow
    // in both layouts, and 72 pixels to its left in portrait or 98 otherwise, so moving the arrow
    // means moving both points.
    if (portrait)
        SettingsArea::entryArrow(*this, buttonPreheatAfterRecovery, QPoint(464, 366), QPoint(392, 337));
    else
        SettingsArea::entryArrow(*this, buttonPreheatAfterRecovery, QPoint(551, 365), QPoint(453, 336));
    SecurityArea::switchBox(*this, checkClearInfoAfterCompleted, portrait ? QPoint(408, 457) : QPoint(494, 453),
                            globalCfg.clearInfoAfterCompleted);
    AdvancedArea::editorButtons(*this, buttonChangePreheatTempOK, buttonChangePreheatTempCancel);
    SecurityArea::switchBox(*this, checkCoolDownAfterLoadUnload, portrait ? QPoint(908, 178) : QPoint(494, 546),
                            globalCfg.coolDownAfterLoadUnload);
}

// ---- Privacy and Security ----

void PaintWidget::initSettingMoreSecurity(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1. Back, the root-password arrow, the lock and statistics switches.
    SettingsArea::backButton(*this, buttonSettingSecurityBack);
    if (portrait)
        SettingsArea::entryArrow(*this, buttonSetSSHPassword, QPoint(464, 180), QPoint(392, 149));
    else
        SettingsArea::entryArrow(*this, buttonSetSSHPassword, QPoint(551, 184), QPoint(453, 153));
    SecurityArea::switchBox(*this, checkEnableLockScreen, portrait ? QPoint(408, 271) : QPoint(494, 267),
                            globalCfg.isEnableLockScreen);
    // This flag also words the confirmation below. The two must start from the same value, or the
    // question would offer the state the switch already shows.
    SecurityArea::switchBox(*this, checkSettingDashboard, portrait ? QPoint(408, 364) : QPoint(494, 360),
                            globalCfg.isEnableDashboard);

    // 2. The statistics confirmation, worded for the configured state.
    SecurityArea::confirm(*this, dashboardSettingConfirm, &tab3_unitFont, &tab1_showNumSmallFont, QString(), {});
    // Has to follow confirm(), which was given an empty question and no detail lines and would
    // wipe any words set before it.
    SecurityArea::wordDashboardConfirm(*this, globalCfg.isEnableDashboard);

    // 3-4. Cancel, OK and the caption of the root-password editor.
    if (portrait) {
        buttonChangeSSHPassOK.setData(341, 267, 159, 62);
        buttonChangeSSHPassCancel.setData(524, 267, 159, 62);
        textSSHPasswordName.setData(340, 122, 340, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, tr("SSH Password"));
    } else {
        buttonChangeSSHPassOK.setData(123, 382, 159, 62);
        buttonChangeSSHPassCancel.setData(322, 382, 159, 62);
        textSSHPasswordName.setData(123, 238, 350, 35, Qt::white, &tab3_unitFont, ALIGN_TOP_LEFT, tr("SSH Password"));
    }
    SettingsArea::textButton(*this, buttonChangeSSHPassCancel, tr("Cancel"));
    SettingsArea::textButton(*this, buttonChangeSSHPassOK, tr("OK"));
    // Pressed and normal colour are both white, so the caption does not change when touched.
    textSSHPasswordName.setTextPressedColor(Qt::white);

    // 5. The password field: masked, focused and empty. The configured
    // password is never put into it, so nothing on the screen reveals it.
    if (portrait)
        editSSHPassword.setData(335, 170, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    else
        editSSHPassword.setData(123, 284, 356, 80, palette::ENTRY_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
    editSSHPassword.setBackgroundImage(selectDefaultName(QStringLiteral(":/setting/password-edit")));
    editSSHPassword.setTextOffset(24, 0);
    // The masked state has to agree with the eye switch, which is set unchecked further down.
    editSSHPassword.setSecure(true);
    editSSHPassword.setFocusColor(palette::ENTRY_FOCUS);
    // Keeps the text clear of the eye. In portrait it starts at 335 + 24 = 359 and may run to 619,
    // while the eye's touch area starts at 621; in the other layout it may run to 407, and the
    // touch area starts at 411. Moving the field or the eye means working out this width again.
    editSSHPassword.setMaximumViewTextWidth(260);
    editSSHPassword.setFocused(true);
    editSSHPassword.setCursorMargin(10, 27);

    // 6. The eye switch.
    const QPoint eye = portrait ? QPoint(626, 181) : QPoint(416, 295);
    checkSSHPasswordSecure.setData(eye.x(), eye.y(), EYE_SIZE, EYE_SIZE);
    checkSSHPasswordSecure.setImage(selectDefaultName(QStringLiteral(":/setting/password-secure-inactive")),
                                    selectDefaultName(QStringLiteral(":/setting/password-secure-active")));
    // Reaches 5 pixels past the picture on the left and 20 on the right. In portrait that is x 621
    // to 686, still inside the field, which ends at 691.
    checkSSHPasswordSecure.setHotSpot(eye.x() - 5, eye.y(), EYE_SIZE + 25, EYE_SIZE);
    checkSSHPasswordSecure.setChecked(false);

    // 7. The keyboard from its top edge to the canvas bottom, without the
    // double quote and backslash keys.
    const int boardTop = portrait ? 334 : 686;
    sshPasswordBoard.init(&numberKeyboardFont);
    // The height is what remains below the top edge, so w and h must be the full canvas size and h
    // must be larger than boardTop. With h = 600 and the portrait top of 334 the keyboard is 266
    // high.
    sshPasswordBoard.setData(0, boardTop, w, h - boardTop);
    sshPasswordBoard.setEnabled(QLatin1Char('"'), false);
    sshPasswordBoard.setEnabled(QLatin1Char('\\'), false);
    sshPasswordBoard.setVisible(false);

    // 8. The error box's Dismiss and text.
    if (portrait)
        buttonSSHPassInputErrorClose.setData(432, 350, 170, 62);
    else
        buttonSSHPassInputErrorClose.setData(221, 560, 170, 62);
    SettingsArea::textButton(*this, buttonSSHPassInputErrorClose, tr("Dismiss"));
    // Translated once and kept, so the text stays in the language that was active during this
    // layout.
    sshPassErrorStr = tr("Password is too short");

    // 9. The usage-statistics switch: disabled; in the default build it lies
    // beyond the canvas.
    SecurityArea::switchBox(*this, checkEnableUEIP, portrait ? QPoint(910, 178) : QPoint(894, 174),
                            globalCfg.isEnableUEIP);
    // The switch still shows the configured value; being disabled does not change what switchBox()
    // set.
    checkEnableUEIP.setEnabled(false);
}

// ---- Reset ----

void PaintWidget::initSettingMoreReset(int, int)
{
    const bool portrait = SettingsArea::portrait(*this);
    clearPrintStatTimeout.setSingleShot(true);
    // Each call of this method would add another connection, and clearPrintStatTimedOut() would
    // then run several times for one timeout, so the page must be laid out only once. The timer is
    // prepared here but not started. With the widget as context, the connection ends when the
    // widget is destroyed.
    connect(&clearPrintStatTimeout, &QTimer::timeout, this, [this] { SecurityArea::clearPrintStatTimedOut(*this); });
    SettingsArea::backButton(*this, buttonSettingResetBack);
    if (portrait) {
        SettingsArea::entryArrow(*this, buttonClearPrintStat, QPoint(464, 180), QPoint(392, 151));
        SettingsArea::entryArrow(*this, buttonResetSecuritySetting, QPoint(464, 273), QPoint(392, 244));
        SettingsArea::entryArrow(*this, buttonRestoreFactorySetting, QPoint(464, 366), QPoint(392, 337));
    } else {
        SettingsArea::entryArrow(*this, buttonClearPrintStat, QPoint(551, 179), QPoint(453, 150));
        SettingsArea::entryArrow(*this, buttonResetSecuritySetting, QPoint(551, 272), QPoint(453, 243));
        SettingsArea::entryArrow(*this, buttonRestoreFactorySetting, QPoint(551, 365), QPoint(453, 336));
    }

    // The default build splits the long texts for French, Russian and
    // Spanish; the portrait build never does.
    const bool split = !portrait && splitLanguage();
    // The list has two entries when split and one otherwise, and confirm() turns each into its own
    // line. Both versions carry the same sentence, so a change of wording has to be made in both.
    SecurityArea::confirm(*this, clearPrintStatConfirm, &tab3_unitFont, &tab1_showNumSmallFont,
                          tr("Do you want to clear print statistics?"),
                          split ? QStringList{tr("The print history and statistics"),
                                              tr("in the Dashboard will be erased.")}
                                : QStringList{tr("The print history and statistics in the Dashboard will be erased.")});
    // Here the question itself is cut, its second half going into the detail line that the unsplit
    // form leaves empty. Both texts use text15Font so that the two halves read as one sentence.
    if (split)
        SecurityArea::confirm(*this, resetSecuritySettingConfirm, &text15Font, &text15Font,
                              tr("Do you want to reset"), {tr("privacy and security settings?")});
    else
        SecurityArea::confirm(*this, resetSecuritySettingConfirm, &text15Font, &text15Font,
                              tr("Do you want to reset privacy and security settings?"), {});
    SecurityArea::confirm(*this, restoreFactorySettingConfirm, &tab3_unitFont, &tab1_showNumSmallFont,
                          tr("Do you want to restore factory settings?"),
                          split ? QStringList{tr("Remove all of your settings,"), tr("print files and statistics.")}
                                : QStringList{tr("Remove all of your settings, print files and statistics.")});
    // A second panel with its own question about the restart, in the same rectangle as the one
    // above, so the first has to be hidden before this one is shown.
    SecurityArea::confirm(*this, restoreFactoryToRestartConfirm, &tab3_unitFont, &tab1_showNumSmallFont,
                          tr("Restart your printer to restore factory settings?"),
                          split ? QStringList{tr("Printer will restore factory settings"), tr("after restarting.")}
                                : QStringList{tr("Printer will restore factory settings after restarting.")});
}

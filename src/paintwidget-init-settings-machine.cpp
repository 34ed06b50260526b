// Settings layout of the Machine page and the panels it opens (printer
// name editor, restart question, About, release note, the Print tab's
// firmware flash), and of the more-settings entries.

#include "paintwidget-settings.h"

#include "global.h"
#include "utility/config.h"

using namespace pagekit;

namespace {

// The longest printer name the name editor takes.
constexpr int MACHINE_NAME_MAX = 14;

// The touch area of an entry arrow starts 72 pixels left of and 31 pixels
// above it.
const QPoint ARROW_SPOT_OFFSET(72, 31);

} // namespace

// ---- More settings ----

void PaintWidget::initSettingMoreSettingsTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    struct Arrow {
        ImageButton *button;
        QPoint portrait, other;
    };
    // Portrait uses two columns, at x 464 and 966; the other layout stacks all entries in one
    // column, 93 pixels apart. The row above the first entry, at y 180 or 179, is where
    // initSettingMachineTab() puts the About arrow.
    const Arrow arrows[] = {
        {&buttonSettingHardware, {464, 273}, {551, 272}},
        {&buttonSerialLogView, {464, 366}, {551, 365}},
        {&buttonSettingSecurity, {464, 459}, {551, 458}},
        {&buttonSettingProcessControl, {966, 180}, {551, 551}},
        {&buttonSettingReset, {966, 273}, {551, 644}},
        {&buttonSettingCloud, {966, 366}, {551, 737}},
    };
    for (const Arrow &a : arrows) {
        const QPoint at = portrait ? a.portrait : a.other;
        // The touch area is derived from the arrow, so moving an entry takes only one change in
        // the table: (464, 273) gives (392, 242).
        SettingsArea::entryArrow(*this, *a.button, at, at - ARROW_SPOT_OFFSET);
    }

    // The pages behind the entries are laid out here too. This has to run just once, because
    // initSettingMoreReset() connects a timer and a second run would connect it again.
    initSettingMoreHardware(w, h);
    initSettingMoreSecurity(w, h);
    initSettingMoreAdvanced(w, h);
    initSettingMoreReset(w, h);
    initSettingMoreCloud(w, h);
}

// ---- Machine page ----

void PaintWidget::initSettingMachineTab(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);
    // These pictures are shared: the About pair also serves the More arrow, and the check-update
    // picture also serves as the printer name's indicator.
    const QString aboutInactive = selectDefaultName(QStringLiteral(":/setting/setting-about-inactive"));
    const QString aboutActive = selectDefaultName(QStringLiteral(":/setting/setting-about-active"));
    const QString checkUpdate = selectDefaultName(QStringLiteral(":/setting/check-update"));

    // 1-5. Update button, the More and Restart arrows, More's Back, About.
    if (portrait)
        buttonCheckUpdate.setData(329, 401, 125, 66);
    else
        buttonCheckUpdate.setData(396, 478, 125, 66);
    // Both states get the same picture, so the button looks no different when pressed.
    buttonCheckUpdate.setImage(checkUpdate, checkUpdate);
    if (portrait) {
        // The arrows are tiny, so their touch areas cover much of the row. In portrait Restart
        // takes y 303 to 347 and More 354 to 398; in the other layout they take 683 to 742 and 750
        // to 809. The areas must not meet, or one touch could belong to both rows.
        buttonSettingMore.setData(885, 368, 10, 16);
        buttonSettingMore.setHotSpot(791, 354, 155, 44);
        buttonSettingRestart.setData(880, 317, 18, 17);
        buttonSettingRestart.setHotSpot(791, 303, 155, 44);
    } else {
        buttonSettingMore.setData(510, 772, 10, 16);
        buttonSettingMore.setHotSpot(412, 750, 145, 59);
        buttonSettingRestart.setData(502, 706, 18, 17);
        buttonSettingRestart.setHotSpot(412, 683, 145, 59);
    }
    buttonSettingMore.setImage(aboutInactive, aboutActive);
    buttonSettingRestart.setImage(selectDefaultName(QStringLiteral(":/setting/setting-restart-inactive")),
                                  selectDefaultName(QStringLiteral(":/setting/setting-restart-active")));
    SettingsArea::backButton(*this, buttonSettingMoreBack);
    const QPoint aboutArrow = portrait ? QPoint(464, 180) : QPoint(551, 179);
    SettingsArea::entryArrow(*this, buttonSettingAbout, aboutArrow, aboutArrow - ARROW_SPOT_OFFSET);

    // 6-7. The notification indicator and the name's icon.
    labelNotifyInfo.setData(selectDefaultName(QStringLiteral(":/setting/notify-icon")), 22, portrait ? 11 : 13);
    labelNotifyInfo.setText(QStringLiteral("..."));
    labelNotifyInfo.setTextInfo(Qt::white, &text15Font, ALIGN_CENTER);
    labelNotifyInfo.setTextOffset(28, 0);
    labelNotifyInfo.setTextSize(32, 32);
    if (portrait)
        imgMachineNameIndicator.setData(checkUpdate, 335, 199);
    else
        imgMachineNameIndicator.setData(checkUpdate, 402, 209);

    // 8. The name button, widened to the left where the language's name
    // fits, its touch area reaching over the indicator.
    if (portrait)
        buttonMachineName.setData(300, 199, 147, 50);
    else
        buttonMachineName.setData(365, 209, 147, 67);
    // Copied from the configuration at layout time; a later rename has to set this text again.
    buttonMachineName.setText(globalCfg.printerName);
    buttonMachineName.setTextInfo(palette::VALUE, &tab1_textFont, ALIGN_RIGHT);
    buttonMachineName.setTextSwitchColor(palette::VALUE, palette::LINK_PRESSED);
    QPoint at = buttonMachineName.getPos();
    QSize size = buttonMachineName.getSize();
    // Three cases: French and Spanish keep the width and shift the text by 10, Russian keeps the
    // button as laid, and other languages get 20 pixels more on the left. In portrait those go
    // from x 300, width 147, to x 280, width 167, so the right edge stays at 447.
    if (globalLanguage == LANG_FRENCH || globalLanguage == LANG_SPANISH) {
        buttonMachineName.setTextOffset(10, 0);
    } else if (globalLanguage != LANG_RUSSIAN) {
        buttonMachineName.setData(at.x() - 20, at.y(), size.width() + 20, size.height());
        // Position and size are read again because the text size and the touch area below are
        // worked out from them.
        at = buttonMachineName.getPos();
        size = buttonMachineName.getSize();
    }
    const QPoint offset = buttonMachineName.getTextOffset();
    // The text gets what the offset leaves of the button, so this must come after the offset and
    // the widening. French in portrait has 147 - 10 = 137 pixels.
    buttonMachineName.setTextSize(size.width() - offset.x(), size.height() - offset.y());
    // Reaches 38 pixels past the button's right edge; a widened portrait button is touched from x
    // 280 to 485.
    buttonMachineName.setHotSpot(at.x(), at.y(), size.width() + 38, size.height());

    // 9-11. The name editor.
    if (portrait) {
        buttonChangeNameOK.setData(635, 145, 159, 56);
        buttonChangeNameCancel.setData(815, 145, 159, 56);
        machineNameEdit.setData(232, 145, 349, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                                QString());
    } else {
        buttonChangeNameOK.setData(124, 382, 170, 62);
        buttonChangeNameCancel.setData(307, 382, 170, 62);
        machineNameEdit.setData(123, 285, 355, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                                QString());
    }
    SettingsArea::textButton(*this, buttonChangeNameOK, tr("OK"));
    SettingsArea::textButton(*this, buttonChangeNameCancel, tr("Cancel"));
    machineNameEdit.setTextOffset(13, 0);
    machineNameEdit.setErrorFont(&tab1_showNumSmallFont);
    machineNameEdit.setFocusedChange(true);
    machineNameEdit.setMaximumInputTextLength(MACHINE_NAME_MAX);
    // The number is filled in after translation, so each translation has to keep the %1. Limit and
    // message share one constant and cannot drift apart.
    machineNameEdit.setErrorText(tr("Must have at most %1 characters").arg(MACHINE_NAME_MAX));
    nameBoard.init(&numberKeyboardFont);
    const int boardTop = portrait ? 334 : 686;
    // Same top edge and same blocked keys as the keyboard laid by SettingsArea::layTextKeyboard();
    // a change to one usually belongs in the other.
    nameBoard.setData(0, boardTop, w, h - boardTop);
    nameBoard.setEnabled(QLatin1Char('"'), false);
    nameBoard.setEnabled(QLatin1Char('\\'), false);
    nameBoard.setVisible(false);

    // 12-15. Restart question, About and release-note panels.
    if (portrait) {
        // The pair is placed around the middle of the canvas: OK ends at w / 2 - 50 and Cancel
        // starts at w / 2 + 50. In the other layout the distance is 20 on each side. About's
        // button is centred too, 97 being half of 194.
        buttonRestartOK.setData(w / 2 - 254, 348, 204, 79);
        buttonRestartCancel.setData(w / 2 + 50, 348, 204, 79);
        buttonAboutClose.setData(w / 2 - 97, 520, 194, 55);
        imgAboutText.setData(selectDefaultName(QStringLiteral(":/setting/about-logo")), 415, 140);
        // A fixed position, unlike the buttons above: 400 + 112 = 512 is the middle only of a
        // canvas 1024 wide. In the other layout 188 + 112 = 300 fits a width of 600.
        buttonReleaseNoteClose.setData(400, 500, 224, 79);
    } else {
        buttonRestartOK.setData(w / 2 - 224, 557, 204, 79);
        buttonRestartCancel.setData(w / 2 + 20, 557, 204, 79);
        buttonAboutClose.setData(w / 2 - 97, 680, 194, 55);
        imgAboutText.setData(selectDefaultName(QStringLiteral(":/setting/about-logo")), 203, 197);
        buttonReleaseNoteClose.setData(188, 882, 224, 79);
    }
    SettingsArea::textButton(*this, buttonRestartOK, tr("OK"));
    SettingsArea::textButton(*this, buttonRestartCancel, tr("Cancel"));
    SettingsArea::textButton(*this, buttonAboutClose, tr("OK"));
    SettingsArea::textButton(*this, buttonReleaseNoteClose, tr("Close"));

    // 16-18. The Print tab's firmware flash: question, progress, result.
    QFont *panelFont = portrait ? &tab1_numberFont : &tab3_unitFont;
    // The font given to init() depends on the layout, while the question and detail fonts set
    // below are the same in both.
    firmUpdateConfirm.init(panelFont);
    if (portrait)
        firmUpdateConfirm.setData(128, 247, w - 256, 177, w, h);
    else
        firmUpdateConfirm.setData(9, 459, w - 18, 177, w, h);
    firmUpdateConfirm.setTextInfo(&tab1_numberFont, Qt::white);
    firmUpdateConfirm.setText(tr("Do you want to flash this firmware?"), QString());
    firmUpdateConfirm.clearDetailTextList();
    firmUpdateConfirm.setDetailTextInfo(&tab1_textFont, Qt::white);
    firmUpdateConfirm.setButtonText(InfoConfirmPanel::BUTTON_OK, tr("OK"));
    firmUpdateConfirm.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, tr("Cancel"));
    firmUpdateConfirm.setVisible(false);
    // Centred by taking half the bar's own width from the middle, 250 of 500 or 200 of 400; width
    // and offset have to change together.
    if (portrait)
        progressFirmUpdate.setData(w / 2 - 250, 362, 500, 32, palette::READOUT, palette::BAR_BASE, 0, 100);
    else
        progressFirmUpdate.setData(w / 2 - 200, 574, 400, 32, palette::READOUT, palette::BAR_BASE, 0, 100);
    progressFirmUpdate.setValue(0);
    const bool french = globalLanguage == LANG_FRENCH;
    // The result box has a single button, and only its caption is set here. The words of the
    // result are not known at layout time and have to be set before the box is shown.
    firmUpdateResultBox.init(panelFont, 170);
    // The layout is tested first, so French matters only in portrait, where it gets a box 128
    // pixels wider. Otherwise the box already spans all but 9 pixels on each side.
    if (!portrait)
        firmUpdateResultBox.setData(9, 459, w - 18, 177, w, h);
    else if (french)
        firmUpdateResultBox.setData(64, 247, w - 128, 177, w, h);
    else
        firmUpdateResultBox.setData(128, 247, w - 256, 177, w, h);
    // With no width left to gain, French switches to text16Font for both texts instead.
    if (french && !portrait) {
        firmUpdateResultBox.setTextInfo(&text16Font, Qt::white);
        firmUpdateResultBox.setDetailTextInfo(&text16Font, Qt::white);
    } else {
        firmUpdateResultBox.setTextInfo(&tab1_numberFont, Qt::white);
        // French can reach this branch only in portrait, where its detail text uses the same font
        // as the main text.
        firmUpdateResultBox.setDetailTextInfo(french ? &tab1_numberFont : &tab1_textFont, Qt::white);
    }
    firmUpdateResultBox.setButtonText(tr("OK"));
    firmUpdateResultBox.setVisible(false);
}

// Settings touch of the Machine page and the panels it opens: the printer
// name editor, the About panel and the release note of an update.

#include "paintwidget-settings.h"
#include "paintwidget-kit.h"

#include "utility/config.h"

using namespace pagekit;

// ---- Helpers ----

void PaintWidget::SettingsArea::closeNamePanel(PaintWidget &s)
{
    // Cancel and OK both end here, so a caller that needs the typed name has to copy it before
    // this clears the editor.
    s.showMachineNamePanel = false;
    s.machineNameEdit.setText(QString());
    s.machineNameEdit.setErrorFlag(false);
    s.machineNameEdit.setFocused(false);
    s.nameBoard.setVisible(false);
}

// Key numbers start at 1 for the character keys and go on with the special keys after the last of
// them. With n = 30, keys 1 to 30 type a character, 31 deletes, 32 switches capitals, 33 switches
// symbols, 34 types a space and 35 hides the keyboard. Other numbers do nothing.
void PaintWidget::SettingsArea::nameKey(PaintWidget &s, int key)
{
    TextEdit &edit = s.machineNameEdit;
    const int n = s.nameBoard.getNormalButtonsNum();
    if ((key >= 1 && key <= n) || key == n + 4) {
        const QString typed = key == n + 4 ? QStringLiteral(" ") : s.nameBoard.getKey(key);
        // The length is tested before the text grows, so a key that does not fit is dropped whole
        // and only marks the field. With a limit of 20, a character typed after 19 is taken (19 +
        // 1 = 20), the next one is refused.
        if (edit.getText().size() + typed.size() > edit.getMaximumInputTextLength()) {
            edit.setErrorFlag(true);
        } else {
            edit.setErrorFlag(false);
            edit.setText(edit.getText() + typed);
        }
    } else if (key == n + 1) {
        edit.DeleteEnd();
        edit.setErrorFlag(false);
    } else if (key == n + 2) {
        s.nameBoard.setCapsLockSwitch();
    } else if (key == n + 3) {
        s.nameBoard.setSymbolSwitch();
    } else if (key == n + 5) {
        s.nameBoard.setVisible(false);
        edit.setErrorFlag(false);
    }
}

// ---- Panels ----

bool PaintWidget::pressAboutPanel(const QPoint &point)
{
    return pressButton(buttonAboutClose, point);
}

TouchEnd PaintWidget::releaseAboutPanel(const QPoint &point)
{
    return releaseClose(buttonAboutClose, showAboutPanel, point);
}

bool PaintWidget::pressMachineNamePanel(const QPoint &point)
{
    // The first element that takes the point wins: the field, then the two buttons, then the
    // keyboard if it is up. The release below asks them in the same order.
    if (pressEdit(machineNameEdit, point))
        return true;
    if (pressButton(buttonChangeNameCancel, point) || pressButton(buttonChangeNameOK, point))
        return true;
    return nameBoard.isVisible() && pressKey(nameBoard, point);
}

TouchEnd PaintWidget::releaseMachineNamePanel(const QPoint &point)
{
    // NotHit alone lets the release go on to the buttons and keys; the other two results end it
    // here.
    switch (releaseEdit(machineNameEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        machineNameEdit.setErrorFlag(false);
        // Tapping the field is the way to get the keyboard back after its hide key was used.
        nameBoard.setVisible(true);
        return TouchEnd::Repaint;
    }
    const TouchEnd end = releaseButtons(
        {&buttonChangeNameCancel, &buttonChangeNameOK}, point,
        [this](int i) {
            // An empty name changes nothing.
            const QString name = machineNameEdit.getText();
            // Index 1 is OK, by its place in the list above. Cancel skips this block, and both
            // buttons then close the panel.
            if (i == 1 && !name.isEmpty()) {
                buttonMachineName.setText(name);
                globalCfg.printerName = name;
                globalCfg.saveFile();
            }
            SettingsArea::closeNamePanel(*this);
        },
        TouchEnd::PassOn);
    // PassOn was given as the answer for "neither button was marked", so any other value means the
    // release is used up.
    if (end != TouchEnd::PassOn)
        return end;
    if (nameBoard.isVisible()) {
        const int key = releaseKey(nameBoard, point);
        // A negative key leaves the release unused. Zero is no key of the board: it repaints but
        // types nothing.
        if (key >= 0) {
            if (key > 0)
                SettingsArea::nameKey(*this, key);
            return TouchEnd::Repaint;
        }
    }
    return TouchEnd::Quiet;
}

bool PaintWidget::pressReleaseNotePanel(const QPoint &point)
{
    return pressButton(buttonReleaseNoteClose, point);
}

TouchEnd PaintWidget::releaseReleaseNotePanel(const QPoint &point)
{
    return releaseClose(buttonReleaseNoteClose, showReleaseNotePanel, point);
}

// ---- Machine page ----

bool PaintWidget::pressSettingMachinePage(const QPoint &point)
{
    for (ImageButton *b : {&buttonMachineName, &buttonSettingMore, &buttonSettingRestart, &buttonCheckUpdate}) {
        // The update button takes a press only while a version string is set. The release tests
        // the string again before it opens the note.
        if (b == &buttonCheckUpdate && updateVersionStr.isEmpty())
            continue;
        if (pressButton(*b, point))
            return true;
    }
    return false;
}

TouchEnd PaintWidget::releaseSettingMachinePage(const QPoint &point)
{
    const std::initializer_list<ImageButton *> buttons = {&buttonMachineName, &buttonSettingMore, &buttonSettingRestart,
                                                          &buttonCheckUpdate};
    // The index is the position in the list above, so a change of order there has to be made in
    // these branches too.
    return releaseButtons(buttons, point, [this](int i) {
        if (i == 0) {
            // The editor starts from the saved name, with focus and keyboard ready, so no earlier
            // text or error mark shows.
            machineNameEdit.setText(globalCfg.printerName);
            machineNameEdit.setFocused(true);
            machineNameEdit.setErrorFlag(false);
            nameBoard.setVisible(true);
            showMachineNamePanel = true;
        } else if (i == 1) {
            showSettingMorePanel = true;
        } else if (i == 2) {
            showRestartPanel = true;
        } else if (!updateVersionStr.isEmpty()) {
            showReleaseNotePanel = true;
        }
    });
}

// Cloud login page layout: the two fields with their keyboard, the eye
// switch, the error and wait panels' buttons and the result box.

#include "paintwidget-cloud.h"

#include "global.h"

// ---- Layout ----

void PaintWidget::initSettingMoreCloud(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1-5. Login and Cancel, the user name (focused first), the masked
    // password with its eye switch, and the text keyboard.
    SettingsArea::layTwoFieldPanel(*this, CloudArea::loginEntry(*this), tr("Login"), tr("Username"));
    SettingsArea::layTextKeyboard(*this, cloudLoginAlphaKeyboard, w, h);

    // 6-7. The error panel's Dismiss and the wait panel's Cancel.
    for (ImageButton *b : {&buttonCloudLoginPassInputErrorClose, &buttonCloseCloudBindLoadingPanel}) {
        if (portrait)
            b->setData(432, 350, 170, 62);
        else
            b->setData(221, 560, 170, 62);
    }
    SettingsArea::textButton(*this, buttonCloudLoginPassInputErrorClose, tr("Dismiss"));
    cloudLoginPassErrorStr = tr("Password is too short");
    SettingsArea::textButton(*this, buttonCloseCloudBindLoadingPanel, tr("Cancel"));

    // 8. The result box.
    cloudBindMessageBox.init(portrait ? &tab1_numberFont : &tab3_unitFont, 170);
    if (!portrait)
        cloudBindMessageBox.setData(9, 459, w - 18, 177, w, h);
    else if (globalLanguage == LANG_FRENCH)
        cloudBindMessageBox.setData(64, 247, w - 128, 177, w, h);
    else
        cloudBindMessageBox.setData(128, 247, w - 256, 177, w, h);
    if (!portrait && globalLanguage == LANG_JAPANESE) {
        cloudBindMessageBox.setTextInfo(&tab3_unitFont, Qt::white);
        cloudBindMessageBox.setDetailTextInfo(&tab4_filenameFont, Qt::white);
    } else {
        cloudBindMessageBox.setTextInfo(&tab1_numberFont, Qt::white);
        cloudBindMessageBox.setDetailTextInfo(&tab1_textFont, Qt::white);
    }
    cloudBindMessageBox.setButtonText(tr("OK"));
    cloudBindMessageBox.setVisible(false);
}

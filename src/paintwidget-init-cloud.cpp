// Cloud login page layout: the two fields with their keyboard, the eye
// switch, the error and wait panels' buttons and the result box.

#include "paintwidget-settings.h"

#include "global.h"

namespace {

const QColor FIELD_TEXT(143, 143, 143);
const QColor FIELD_PLACEHOLDER(214, 214, 214);
const QColor FIELD_FOCUS(0, 210, 255);
constexpr int ALIGN_LEFT = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

// ---- Layout ----

void PaintWidget::initSettingMoreCloud(int w, int h)
{
    const bool portrait = SettingsArea::portrait(*this);

    // 1. Login and Cancel.
    if (portrait) {
        buttonCloudLoginOK.setData(331, 278, 160, 52);
        buttonCloudLoginCancel.setData(534, 278, 160, 50);
    } else {
        buttonCloudLoginOK.setData(128, 435, 159, 62);
        buttonCloudLoginCancel.setData(312, 435, 159, 62);
    }
    SettingsArea::textButton(*this, buttonCloudLoginCancel, tr("Cancel"));
    SettingsArea::textButton(*this, buttonCloudLoginOK, tr("Login"));

    // 2-3. The user name (focused first) and the masked password.
    struct Field {
        TextEditImage *edit;
        QRect portrait, other;
        bool secure;
        QString placeholder;
        int viewWidth;
    };
    const Field fields[] = {
        {&editCloudLoginUserName, {309, 145, 406, 50}, {96, 234, 406, 80}, false, tr("Username"), 350},
        {&editCloudLoginPassword, {309, 210, 406, 50}, {96, 335, 406, 80}, true, tr("Password"), 300},
    };
    for (const Field &f : fields) {
        const QRect r = portrait ? f.portrait : f.other;
        f.edit->setData(r.x(), r.y(), r.width(), r.height(), FIELD_TEXT, &tab3_unitFont, ALIGN_LEFT, QString());
        f.edit->setBackgroundImage(selectDefaultName(QStringLiteral(":/setting/wifi-add-edit")));
        f.edit->setTextOffset(29, 0);
        f.edit->setFocusColor(FIELD_FOCUS);
        f.edit->setSecure(f.secure);
        f.edit->setFocused(!f.secure);
        f.edit->setPlaceholder(f.placeholder);
        f.edit->setPlaceholderColor(FIELD_PLACEHOLDER);
        f.edit->setPlaceholderFont(&tab3_unitFont);
        f.edit->setMaximumViewTextWidth(f.viewWidth);
        if (!portrait)
            f.edit->setCursorMargin(10, 27);
    }

    // 4. The eye switch beside the password.
    const QPoint eye = portrait ? QPoint(652, 210) : QPoint(443, 350);
    checkCloudLoginPasswordSecure.setData(eye.x(), eye.y(), 40, 40);
    checkCloudLoginPasswordSecure.setImage(selectDefaultName(QStringLiteral(":/setting/password-secure-inactive")),
                                           selectDefaultName(QStringLiteral(":/setting/password-secure-active")));
    checkCloudLoginPasswordSecure.setChecked(false);
    if (portrait)
        checkCloudLoginPasswordSecure.setHotSpot(eye.x() - 5, eye.y(), 40 + 25, 40 + 5);
    else
        checkCloudLoginPasswordSecure.setHotSpot(eye.x() - 5, eye.y() - 10, 40 + 25, 40 + 30);

    // 5. The text keyboard.
    cloudLoginAlphaKeyboard.init(&numberKeyboardFont);
    const int boardTop = portrait ? 334 : 686;
    cloudLoginAlphaKeyboard.setData(0, boardTop, w, h - boardTop);
    cloudLoginAlphaKeyboard.setEnabled(QLatin1Char('"'), false);
    cloudLoginAlphaKeyboard.setEnabled(QLatin1Char('\\'), false);
    cloudLoginAlphaKeyboard.setVisible(false);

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

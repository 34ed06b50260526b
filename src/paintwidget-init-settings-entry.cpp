// Layout the two-field text panels share (the Wi-Fi add-network panel and
// the cloud login): OK and Cancel, the name field (focused first) above
// the masked secret, the secret's eye switch, and their alphabet keyboard.

#include "paintwidget-settings.h"

#include "global.h"

using namespace pagekit;

namespace {

} // namespace

// Works on the caller's own widgets through the entry and keeps nothing itself. Callers differ
// only in the OK caption, the name placeholder and whether there is a name field at all.
void PaintWidget::SettingsArea::layTwoFieldPanel(PaintWidget &s, const TextEntry &entry, const QString &okText,
                                                 const QString &namePlaceholder)
{
    const bool portrait = SettingsArea::portrait(s);
    if (portrait) {
        entry.ok.setData(331, 278, 160, 52);
        entry.cancel.setData(534, 278, 160, 50);
    } else {
        entry.ok.setData(128, 435, 159, 62);
        entry.cancel.setData(312, 435, 159, 62);
    }
    textButton(s, entry.cancel, PaintWidget::tr("Cancel"));
    textButton(s, entry.ok, okText);

    struct Field {
        TextEditImage *edit;
        QRect portrait, other;
        bool secure;
        QString placeholder;
        int viewWidth;
    };
    // The secret gets 50 pixels less visible text than the name because the eye lies over its
    // right end. In portrait its text may run to 309 + 29 + 300 = 638, and the eye's touch area
    // starts at 647.
    const Field fields[] = {
        {entry.name, {309, 145, 406, 50}, {96, 234, 406, 80}, false, namePlaceholder, 350},
        {&entry.secret, {309, 210, 406, 50}, {96, 335, 406, 80}, true, PaintWidget::tr("Password"), 300},
    };
    for (const Field &f : fields) {
        // The name field is optional: with a null pointer only the secret is laid out.
        if (!f.edit)
            continue;
        const QRect r = portrait ? f.portrait : f.other;
        f.edit->setData(r.x(), r.y(), r.width(), r.height(), palette::ENTRY_TEXT, &s.tab3_unitFont, ALIGN_LEFT,
                        QString());
        f.edit->setBackgroundImage(s.selectDefaultName(QStringLiteral(":/setting/wifi-add-edit")));
        f.edit->setTextOffset(29, 0);
        f.edit->setFocusColor(palette::ENTRY_FOCUS);
        f.edit->setSecure(f.secure);
        // Focus is the opposite of masking, so of the two fields just the name starts focused.
        f.edit->setFocused(!f.secure);
        f.edit->setPlaceholder(f.placeholder);
        f.edit->setPlaceholderColor(palette::ENTRY_PLACEHOLDER);
        f.edit->setPlaceholderFont(&s.tab3_unitFont);
        f.edit->setMaximumViewTextWidth(f.viewWidth);
        if (!portrait)
            f.edit->setCursorMargin(10, 27);
    }

    // The eye beside the secret, its touch area wider than the picture.
    const QPoint eye = portrait ? QPoint(652, 210) : QPoint(443, 350);
    entry.eye.setData(eye.x(), eye.y(), 40, 40);
    entry.eye.setImage(s.selectDefaultName(QStringLiteral(":/setting/password-secure-inactive")),
                       s.selectDefaultName(QStringLiteral(":/setting/password-secure-active")));
    entry.eye.setChecked(false);
    // The extra height differs because the fields do. The touch area stays inside the secret's
    // field: y 210 to 255 of 210 to 260 in portrait, 340 to 410 of 335 to 415 otherwise.
    if (portrait)
        entry.eye.setHotSpot(eye.x() - 5, eye.y(), 40 + 25, 40 + 5);
    else
        entry.eye.setHotSpot(eye.x() - 5, eye.y() - 10, 40 + 25, 40 + 30);
}

void PaintWidget::SettingsArea::layTextKeyboard(PaintWidget &s, WifiAlphabetKeyboard &board, int w, int h)
{
    // The keyboard takes no double quote or backslash.
    const int boardTop = portrait(s) ? 334 : 686;
    board.init(&s.numberKeyboardFont);
    // Needs the full canvas size, since the height is whatever is left below the top edge.
    board.setData(0, boardTop, w, h - boardTop);
    board.setEnabled(QLatin1Char('"'), false);
    board.setEnabled(QLatin1Char('\\'), false);
    board.setVisible(false);
}

// The screen widget toolkit: each component alone, in each of its states,
// drawn as the screen draws it (keyboards and panels in their screen
// places, the rest near the canvas's top-left corner).

#include "scenes.h"
#include "screenkit.h"

#include "ui/alphabetkeyboard.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/imagebutton.h"
#include "ui/listbox.h"
#include "ui/messagebox.h"
#include "ui/numberkeyboard.h"
#include "ui/progressbar.h"
#include "ui/textedit.h"
#include "ui/textlabel.h"
#include "ui/uiimage.h"
#include "ui/wifibuttons.h"
#include "ui/wifikeyboard.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// Colours of the settings pages the components stand on.
const QColor ROW_COLOR(46, 49, 52);
// Used for combo box and Wi-Fi rows; the list box below marks its selected row in red instead.
const QColor ROW_PRESSED_COLOR(87, 87, 87);
const QColor FIELD_TEXT_COLOR(143, 143, 143);
// The same colour as the 0x00, 0xd2, 0xff written out for the combo box's text and the bars.
const QColor FOCUS_COLOR(0, 210, 255);

// Fonts come from the screen kit, so no scene names a font family of its own.
QFont font(int pointSize)
{
    return kwqscreen::screenFont(pointSize);
}

// The free functions here have no translation context, so the one of the screens' texts is named.
// A text not found under it comes back unchanged.
QString tr(const char *text)
{
    return QCoreApplication::translate("PaintWidget", text);
}

// Where the screens place the two text keyboards.
QRect keyboardPlace(const kwqshot::SceneContext &c)
{
    // Only the top edge is fixed for each build; the height is whatever is left, so the keyboard
    // always ends at the bottom of the canvas. In portrait, a canvas 600 high would give 600 - 334
    // = 266.
    const int y = c.build == UiBuild::Portrait ? 334 : 686;
    return QRect(0, y, c.canvas.width(), c.canvas.height() - y);
}

// ---- Buttons, labels, fields ----------------------------------------------

void buttonScenes(kwqshot::SceneList &scenes)
{
    // Two styles of the same class: Panel uses the gradient mode at the full 170 x 62, Key uses
    // flat colours at a smaller size.
    enum Look { Panel, Key };
    // One row for each scene. To add a state, add a row; the name becomes the part after
    // "image-button/" and so has to stay unique within the table.
    const struct
    {
        const char *name;
        Look look;
        bool pressed, checked, enabled;
        const char *caption;
    } cases[] = {
        {"panel-released", Panel, false, false, true, "Cancel"},
        {"panel-pressed", Panel, true, false, true, "Cancel"},
        {"panel-disabled", Panel, false, false, false, "Cancel"},
        {"panel-long-caption", Panel, false, false, true, "Resume the interrupted print"},
        {"key-released", Key, false, false, true, "5"},
        {"key-pressed", Key, true, false, true, "5"},
        {"key-checked", Key, false, true, true, "5"},
        {"key-disabled", Key, false, false, false, "5"},
    };
    for (const auto &c : cases) {
        // The row is captured by value, because the table is local to this function and must not
        // be needed when the scene is drawn. Its string pointers stay valid, since they point to
        // literals.
        scenes.add(QStringLiteral("image-button/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            // The font is handed over by address, so it is declared before the button and outlives
            // it. The same order is kept in the other scenes of this kind.
            QFont f = font(14);
            ImageButton b(20, 20, 170, 62);
            if (c.look == Panel) {
                b.setActiveGradientColorMode();
                b.setTextSwitchColor(QColor(0x57, 0x57, 0x57), Qt::white);
                b.setTextInfo(QColor(0x57, 0x57, 0x57), &f, Qt::AlignCenter);
            } else {
                // Replaces the geometry given to the constructor, so a key is 94 x 50 at the same
                // corner.
                b.setData(20, 20, 94, 50);
                b.setSwitchColor(QColor(0x60, 0x60, 0x60), QColor(0x99, 0x99, 0x99));
                b.setTextInfo(Qt::white, &f, Qt::AlignCenter);
                b.setTextEnabledSwitchColor(QColor(0x8c, 0x89, 0x89), Qt::white);
            }
            b.setText(QString::fromUtf8(c.caption));
            b.setPressed(c.pressed);
            b.setChecked(c.checked);
            b.setEnabled(c.enabled);
            b.draw(p, QPoint(0, 0), false);
        });
    }
}

// Here the table holds full scene names, with the component's prefix, unlike the buttons above.
void labelScenes(kwqshot::SceneList &scenes)
{
    const struct
    {
        const char *name, *text;
        bool pressed;
    } cases[] = {
        {"text-label/normal", "Nozzle temperature", false},
        {"text-label/pressed", "Nozzle temperature", true},
        {"text-label/elided", "A very long file name that does not fit.gcode", false},
    };
    for (const auto &c : cases) {
        scenes.add(QString::fromLatin1(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            QFont f = font(14);
            // The box is 260 pixels wide for each case; the long file name is there to overrun it
            // and show how the label shortens its text.
            TextLabel label(20, 20, 260, 40, Qt::white, &f, Qt::AlignLeft | Qt::AlignVCenter,
                            QString::fromUtf8(c.text));
            label.setTextPressedColor(QColor(0x99, 0x99, 0x99));
            label.setPressed(c.pressed);
            label.draw(p);
        });
    }
    scenes.add(QStringLiteral("image-label/with-caption"), [](QPainter &p, const kwqshot::SceneContext &) {
        QFont f = font(12);
        ImageLabel label(QStringLiteral(":/cn/setting/wifi-icon-4"), 20, 20);
        label.setText(tr("WLAN"));
        label.setTextInfo(Qt::white, &f, Qt::AlignLeft | Qt::AlignVCenter);
        // The caption starts 10 pixels right of the picture. The offset comes from the label's own
        // size, so it follows the icon if that is replaced by a wider one.
        label.setTextOffset(label.getSize().width() + 10, 0);
        // The text box is as high as the picture, which makes the vertical centring line the
        // caption up with the middle of the icon.
        label.setTextSize(120, label.getSize().height());
        label.draw(p);
    });
}

// Covers two classes: TextEdit, with its error line and highlight, and TextEditImage, with
// placeholder and hidden text.
void editScenes(kwqshot::SceneList &scenes)
{
    const struct
    {
        const char *name, *text;
        bool focused, error, highlighted;
    } cases[] = {
        {"text-edit/unfocused", "215", false, false, false},
        {"text-edit/focused", "215", true, false, false},
        {"text-edit/long-entry", "Kelvo-Workshop-Printer-Number-Three-Left", true, false, false},
        {"text-edit/error", "21", true, true, false},
        {"text-edit/highlighted", "215", false, false, true},
    };
    for (const auto &c : cases) {
        scenes.add(QString::fromLatin1(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            // The second, smaller font is for the error text alone.
            QFont f = font(16), e = font(11);
            TextEdit edit;
            edit.setData(20, 20, 300, 55, Qt::white, QColor(0x1c, 0x1c, 0x1c), &f, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(c.text));
            edit.setTextOffset(12, 0);
            // Text may take 260 of the 300 pixels. With the offset of 12 it ends at 272, which
            // leaves 28 free at the right edge; the long entry is there to exceed this limit.
            edit.setMaximumViewTextWidth(260);
            edit.setFocused(c.focused);
            edit.setHighlighted(c.highlighted);
            edit.setErrorFont(&e);
            edit.setErrorText(tr("The value is out of range"));
            // Error font and text are set in each case, and this flag alone switches the error on.
            // The unmarked cases therefore also show that a text left in place stays hidden.
            edit.setErrorFlag(c.error);
            edit.draw(p);
        });
    }
    const struct
    {
        const char *name, *text;
        bool secure, focused;
    } imageCases[] = {
        {"text-edit-image/placeholder", "", false, true},
        {"text-edit-image/text", "Workshop", false, true},
        {"text-edit-image/secure", "secret123", true, true},
        {"text-edit-image/unfocused", "Workshop", false, false},
    };
    for (const auto &c : imageCases) {
        scenes.add(QString::fromLatin1(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            QFont f = font(14);
            TextEditImage edit;
            // The text is left out here and set further down, after the placeholder and the secure
            // mode.
            edit.setData(20, 20, 406, 50, FIELD_TEXT_COLOR, &f, Qt::AlignLeft | Qt::AlignVCenter, QString());
            edit.setTextOffset(24, 0);
            edit.setFocusColor(FOCUS_COLOR);
            // Placeholder text, colour and font are the same for each row, so the pictures differ
            // only by content, hidden text and focus.
            edit.setPlaceholder(tr("Password"));
            edit.setPlaceholderColor(QColor(214, 214, 214));
            edit.setPlaceholderFont(&f);
            // With the offset of 24 the text ends at 284 of 406 pixels, so the right part of the
            // field stays free.
            edit.setMaximumViewTextWidth(260);
            edit.setSecure(c.secure);
            edit.setText(QString::fromUtf8(c.text));
            edit.setFocused(c.focused);
            edit.draw(p);
        });
    }
}

// Each row of the first table gives two scenes, one drawn with images and one with plain colours;
// with the four toggles that makes ten.
void checkScenes(kwqshot::SceneList &scenes)
{
    const struct
    {
        const char *name;
        // The disabled case is checked as well, so its picture shows which of the two looks wins.
        bool checked, enabled;
    } cases[] = {
        {"unchecked", false, true}, {"checked", true, true}, {"disabled", true, false}};
    for (const auto &c : cases) {
        scenes.add(QStringLiteral("check-box/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            QFont f = font(14);
            CheckBox box(20, 20, 125, 50);
            box.setImage(QStringLiteral(":/keyboard/full-number-inactive"),
                         QStringLiteral(":/keyboard/full-number-active"));
            box.setDisabledImage(QStringLiteral(":/keyboard/full-number-disabled"));
            box.setChecked(c.checked);
            box.setEnabled(c.enabled);
            box.draw(p, QPoint(0, 0));
        });
        // The "colour-" prefix keeps this name apart from the image scene made from the same row.
        scenes.add(QStringLiteral("check-box/colour-%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            QFont f = font(14);
            CheckBox box(20, 20, 134, 50);
            box.setSwitchColor(QColor(0x60, 0x60, 0x60), QColor(0x99, 0x99, 0x99));
            box.setText(QStringLiteral("#+="));
            box.setTextInfo(Qt::white, &f);
            box.setTextDisabledColor(QColor(0x8c, 0x89, 0x89));
            box.setChecked(c.checked);
            box.setEnabled(c.enabled);
            // drawNoImage() is a separate way to paint the box, which is why the colours and the
            // caption are set here and no image is.
            box.drawNoImage(p, QPoint(0, 0));
        });
    }
    // All four combinations of checked and hit, because each state has a picture of its own.
    const struct
    {
        const char *name;
        bool checked, hit;
    } toggles[] = {{"off", false, false}, {"off-pressed", false, true}, {"on", true, false}, {"on-pressed", true, true}};
    for (const auto &c : toggles) {
        scenes.add(QStringLiteral("check-image-button/%1").arg(c.name),
                   [c](QPainter &p, const kwqshot::SceneContext &) {
                       QFont f = font(12);
                       CheckImageButton toggle(20, 20, 134, 50);
                       toggle.setCheckOnImage(QStringLiteral(":/keyboard/full-capslock-active"),
                                              QStringLiteral(":/keyboard/full-capslock-inactive"));
                       toggle.setCheckOffImage(QStringLiteral(":/keyboard/full-symbol-inactive"),
                                               QStringLiteral(":/keyboard/full-symbol-active"));
                       toggle.setChecked(c.checked);
                       // The touch is set as a flag, so the pressed look needs no mouse or touch
                       // event.
                       toggle.setHitFlag(c.hit);
                       toggle.draw(p, QPoint(0, 0));
                   });
    }
}

// ---- Lists ----------------------------------------------------------------

void listScenes(kwqshot::SceneList &scenes)
{
    scenes.add(QStringLiteral("list-box/one-selected"), [](QPainter &p, const kwqshot::SceneContext &) {
        QFont f = font(14), t = font(10);
        ListBox list;
        list.setData(20, 20);
        // Sets the number of rows first; the loop then fetches rows 0 to 2 to style them.
        list.initWithSize(3);
        const char *names[] = {"Speed", "Flow", "Fan"};
        for (int i = 0; i < 3; ++i) {
            ListItem *row = list.getItem(i);
            // Rows are 52 high at a step of 56, which leaves gaps of 4 pixels: they start at 0, 56
            // and 112 below the top of the list.
            row->setData(0, 56 * i, 300, 52);
            row->setSwitchColor(ROW_COLOR, QColor(0xc3, 0x0d, 0x22));
            // Text places are relative to the list, like the rows.
            row->setTextInfo(16, 56 * i, Qt::white, &f, Qt::AlignLeft | Qt::AlignVCenter);
            row->setText(tr(names[i]));
            row->setTitleInfo(0, 56 * i, Qt::white, &t, Qt::AlignRight | Qt::AlignVCenter);
            // The right-aligned title gets 284 of the row's 300 pixels, so it ends 16 pixels
            // before the edge, the same margin as the text has on the left.
            row->setTitleSize(284, 52);
            // Gives "100 %", "105 %" and "110 %". The last percent sign is kept as it is, because
            // no digit follows it.
            row->setTitle(QStringLiteral("%1 %").arg(100 + 5 * i));
        }
        // Index 1 is the middle row, "Flow", so the selected colour is seen with a plain row on
        // either side.
        list.setSelected(1);
        list.draw(p);
    });
    const struct
    {
        const char *name;
        int value, pages; // pages: page-down presses after choosing the value
        bool pressDown;
    } cases[] = {
        {"first-page", 1, 0, false}, {"last-page", 8, 0, false}, {"value-on-other-page", 8, -1, false},
        {"page-down-pressed", 4, 0, true}, {"fewer-values-than-rows", 1, 0, false}};
    for (const auto &c : cases) {
        scenes.add(QStringLiteral("combo-box/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &) {
            QFont f = font(14);
            ComboBox box;
            box.setData(20, 20);
            box.initWithSize(3);
            for (int k = 0; k < 3; ++k) {
                ComboItem *row = box.getItem(k);
                // The three rows begin below the page buttons: these take 0 to 43, the first row
                // starts at 50, and a step of 46 with a height of 44 leaves gaps of 2 pixels.
                row->setData(0, 50 + 46 * k, 220, 44);
                row->setSwitchColor(ROW_COLOR, ROW_PRESSED_COLOR);
                row->setTextInfo(16, 50 + 46 * k, Qt::white, &f, Qt::AlignLeft | Qt::AlignVCenter);
                row->setSwitchTextColor(Qt::white, QColor(0x00, 0xd2, 0xff));
            }
            for (ImageButton *b : {box.getPageDownButton(), box.getPageUPButton()}) {
                b->setSwitchColor(QColor(0x60, 0x60, 0x60), QColor(0x99, 0x99, 0x99));
                b->setTextInfo(Qt::white, &f, Qt::AlignCenter);
            }
            box.getPageDownButton()->setData(0, 0, 105, 44);
            box.getPageDownButton()->setText(QStringLiteral("v"));
            // Two buttons of 105 with 10 between them add up to 220, the width of the rows.
            box.getPageUPButton()->setData(115, 0, 105, 44);
            box.getPageUPButton()->setText(QStringLiteral("^"));
            // The number of values hangs on the scene's name: renaming that row would give it 10
            // values without any error. With 2 values, the chosen index 1 is the last valid one.
            const int count = QString::fromLatin1(c.name) == QLatin1String("fewer-values-than-rows") ? 2 : 10;
            box.initValues(count);
            for (int i = 0; i < count; ++i)
                box.setValue(i, QStringLiteral("%1 mm").arg(0.1 * (i + 1), 0, 'f', 1));
            box.setCurrentSelectValue(c.value);
            // A negative entry means a single page-up, whatever its size, and zero leaves the page
            // alone. It comes after the choice, so that the box can stand on a page without the
            // chosen value.
            if (c.pages < 0)
                box.pageUp();
            box.setPressed(ComboBox::HIT_PAGE_DOWN, c.pressDown);
            box.setVisible(true);
            // Called once the values, the choice and the page are settled, just before drawing, so
            // the current item's text belongs to the final state.
            box.updateCurrentItemText();
            box.draw(p, false);
        });
    }
}

// ---- Gauges ---------------------------------------------------------------

void gaugeScenes(kwqshot::SceneList &scenes)
{
    // Both ends of the range and a value between them, since an empty and a full gauge are the
    // edge cases of the drawing. The other two bars follow the same plan.
    for (int value : {0, 25, 100}) {
        scenes.add(QStringLiteral("circle-progress-bar/%1").arg(value), [value](QPainter &p, const kwqshot::SceneContext &) {
            CircleProgressBar ring(QRectF(20, 20, 160, 160), QColor(0xc3, 0x0d, 0x22), QColor(0x44, 0x44, 0x44), 12, 0,
                                   100);
            ring.setValue(value);
            ring.draw(p);
        });
    }
    for (int value : {0, 33, 100}) {
        scenes.add(QStringLiteral("rect-progress-bar/%1").arg(value), [value](QPainter &p, const kwqshot::SceneContext &) {
            RectProgressBar bar(20, 20, 300, 16, QColor(0x00, 0xd2, 0xff), QColor(0x44, 0x44, 0x44), 0, 100);
            bar.setValue(value);
            bar.draw(p);
        });
    }
    for (int value : {0, 3, 6}) {
        scenes.add(QStringLiteral("led-progress-bar/%1").arg(value), [value](QPainter &p, const kwqshot::SceneContext &) {
            // The range is 0 to 6 here, not 0 to 100, so the value 3 is exactly half.
            LedProgressBar bar(20, 20, 200, 30, QColor(0x00, 0xd2, 0xff), QColor(0x44, 0x44, 0x44), 0, 6);
            bar.setValue(value);
            bar.draw(p);
        });
    }
    for (int frame : {0, 2}) {
        scenes.add(QStringLiteral("loading-animator/frame-%1").arg(frame), [frame](QPainter &p, const kwqshot::SceneContext &) {
            // Four Wi-Fi icons serve as frames, because they are easy to tell apart. The list is
            // passed by address below and must live until draw() is done, so it is declared before
            // the animator.
            const QList<QPixmap> frames = {uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-1")),
                                           uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-2")),
                                           uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-3")),
                                           uiLoadPixmap(QStringLiteral(":/cn/setting/wifi-icon-4"))};
            LoadingAnimator animator;
            animator.SetData(20, 20);
            animator.setImageList(&frames);
            // The frame is reached by stepping the animator by hand, without a timer, so the
            // picture is the same on each run. Frame 0 is drawn without a step.
            for (int i = 0; i < frame; ++i)
                animator.Step();
            animator.draw(p);
        });
    }
}

// ---- Panels ---------------------------------------------------------------

QRect panelPlace(const kwqshot::SceneContext &c)
{
    // The panel is centred: a margin of 128 on both sides in portrait and of 9 otherwise. A
    // portrait canvas 1024 wide, for example, gives a panel of 768. The height is 177 in both.
    return c.build == UiBuild::Portrait ? QRect(128, 247, c.canvas.width() - 256, 177)
                                        : QRect(9, 459, c.canvas.width() - 18, 177);
}

// Message boxes and confirm panels are drawn at their place on the screen, so their geometry comes
// from the canvas and can only be worked out inside the draw lambda.
void panelScenes(kwqshot::SceneList &scenes)
{
    const struct
    {
        const char *name, *title, *detail;
        bool pressed;
    } messages[] = {
        {"message-box/title-only", "Failed to join WLAN", "", false},
        {"message-box/with-detail", "Printing finished", "Model.gcode, 1 h 24 min", false},
        {"message-box/close-pressed", "Failed to join WLAN", "", true},
        // The cloud binding results, the longest title and detail among them.
        {"message-box/cloud-bind-ok", "Cloud Account bind successfully", "", false},
        {"message-box/cloud-bind-failed", "Cloud Account bind failed", "Invalid username or password", false},
    };
    for (const auto &c : messages) {
        kwqshot::Scene &scene = scenes.add(QString::fromLatin1(c.name), [c](QPainter &p, const kwqshot::SceneContext &ctx) {
            QFont title = font(16), detail = font(12), button = font(14);
            const QRect r = panelPlace(ctx);
            MessageBoxPanel box;
            // Takes the canvas size besides the panel's own rectangle.
            box.setData(r.x(), r.y(), r.width(), r.height(), ctx.canvas.width(), ctx.canvas.height());
            box.init(&button, 200);
            box.setTextInfo(&title, Qt::white);
            box.setDetailTextInfo(&detail, QColor(214, 214, 214));
            box.setButtonText(tr("Dismiss"));
            box.setText(tr(c.title), tr(c.detail));
            box.setPressed(c.pressed);
            box.draw(p);
        });
        // The panel's position on the canvas is part of what the scene shows, so cropping is
        // turned off. The reference from add() is used at once, before the next scene is added.
        scene.crop = false;
    }
    // lines counts the detail lines to add, and pressed names the button held down, with
    // BUTTON_NONE for a panel at rest.
    const struct
    {
        const char *name, *title;
        int lines;
        InfoConfirmButtonType pressed;
    } confirms[] = {
        {"confirm-panel/question", "Do you want to delete this network?", 0, InfoConfirmPanel::BUTTON_NONE},
        {"confirm-panel/two-detail-lines", "Stop printing?", 2, InfoConfirmPanel::BUTTON_NONE},
        {"confirm-panel/ok-pressed", "Do you want to delete this network?", 0, InfoConfirmPanel::BUTTON_OK},
        {"confirm-panel/long-title",
         "Do you want to delete every print log and every saved network of this printer now?", 1,
         InfoConfirmPanel::BUTTON_CANCEL},
    };
    for (const auto &c : confirms) {
        kwqshot::Scene &scene = scenes.add(QString::fromLatin1(c.name), [c](QPainter &p, const kwqshot::SceneContext &ctx) {
            QFont title = font(16), detail = font(12), button = font(14);
            const QRect r = panelPlace(ctx);
            InfoConfirmPanel panel;
            panel.setData(r.x(), r.y(), r.width(), r.height(), ctx.canvas.width(), ctx.canvas.height());
            panel.init(&button);
            panel.setTextInfo(&title, Qt::white);
            panel.setDetailTextInfo(&detail, QColor(214, 214, 214));
            panel.setButtonText(InfoConfirmPanel::BUTTON_OK, tr("Yes"));
            panel.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, tr("No"));
            panel.setText(tr(c.title), QString());
            // The tests build on each other: 1 adds the file name only, 2 adds the file name and
            // then the layer line.
            if (c.lines >= 1)
                panel.addDetailText(QStringLiteral("Model.gcode"));
            if (c.lines >= 2)
                panel.addDetailText(QStringLiteral("Layer 112 of 240"));
            // A panel at rest is pressed on OK first and released by the next call, so its picture
            // shows the state after a touch, not an untouched panel. For BUTTON_OK and
            // BUTTON_CANCEL the press simply stays.
            panel.setPressed(true, c.pressed == InfoConfirmPanel::BUTTON_NONE ? InfoConfirmPanel::BUTTON_OK : c.pressed);
            if (c.pressed == InfoConfirmPanel::BUTTON_NONE)
                panel.setPressed(false, InfoConfirmPanel::BUTTON_NONE);
            panel.draw(p);
        });
        scene.crop = false;
    }
}

// ---- Keyboards ------------------------------------------------------------

void keyboardScenes(kwqshot::SceneList &scenes)
{
    // 0 stands for no key and gives the name "released"; 5 and 12 become "key-5-pressed" and
    // "key-12-pressed".
    for (int pressed : {0, 5, 12}) {
        scenes.add(QStringLiteral("number-keyboard/%1").arg(pressed ? QStringLiteral("key-%1-pressed").arg(pressed)
                                                                   : QStringLiteral("released")),
                   [pressed](QPainter &p, const kwqshot::SceneContext &ctx) {
                       QFont f = font(20);
                       NumberKeyboard pad;
                       pad.init(&f);
                       // In portrait the pad starts at 271 and is 272 shorter than the canvas, so
                       // it ends one pixel above the bottom. Otherwise both values are fixed, and
                       // it ends at 622 + 401 = 1023.
                       if (ctx.build == UiBuild::Portrait)
                           pad.setData(0, 271, ctx.canvas.width(), ctx.canvas.height() - 272);
                       else
                           pad.setData(0, 622, ctx.canvas.width(), 401);
                       pad.setPressed(pressed, true);
                       pad.draw(p);
                   });
    }

    // steps is a small script of words parted by spaces: "c" switches caps lock, "s" the symbols
    // and "n" the numbers, and any other word is a symbol to disable. pressed is the key to hold
    // down, 0 for none.
    const struct
    {
        const char *name, *steps;
        int pressed;
    } alphabet[] = {
        {"lower-case", "", 0},          {"caps-lock", "c", 0},
        {"symbol-page-slash-disabled", "s /", 0}, {"digit-row-key-pressed", "n", 15},
        {"digit-pressed", "n", 30},
    };
    for (const auto &c : alphabet) {
        scenes.add(QStringLiteral("alphabet-keyboard/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &ctx) {
            QFont f = font(16);
            AlphabetKeyboard kb;
            kb.init(&f);
            const QRect r = keyboardPlace(ctx);
            kb.setData(r.x(), r.y(), r.width(), r.height());
            // "s /" opens the symbols and then disables the slash. Empty parts have to be skipped:
            // splitting a text without steps would otherwise yield one empty word, which would
            // reach the last branch as a symbol to disable.
            for (const QString &step : QString::fromLatin1(c.steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step == QLatin1String("c"))
                    kb.setCapsLockSwitch();
                else if (step == QLatin1String("s"))
                    kb.setSymbolSwitch();
                else if (step == QLatin1String("n"))
                    kb.setNumberSwitch();
                else
                    kb.setSymbolEnable(step, false);
            }
            // The press comes after the steps, so the key is held on the page they lead to.
            if (c.pressed)
                kb.setPressed(c.pressed, true);
            kb.draw(p);
        });
    }

    // The same kind of script with fewer words: "c" is caps lock, and any other word switches the
    // symbols. There is no word for disabling a key, since the disabled ones are set for all
    // cases.
    const struct
    {
        const char *name, *steps;
        int pressed;
    } wifi[] = {
        {"lower-case", "", 0},
        {"upper-case", "c", 0},
        {"first-symbol-page-quote-disabled", "s", 0},
        {"second-symbol-page", "s c", 0},
        {"key-pressed", "", 12},
        {"disabled-key-pressed", "s", 19},
    };
    for (const auto &c : wifi) {
        scenes.add(QStringLiteral("wifi-keyboard/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &ctx) {
            QFont f = font(16);
            WifiAlphabetKeyboard kb;
            kb.init(&f);
            const QRect r = keyboardPlace(ctx);
            kb.setData(r.x(), r.y(), r.width(), r.height());
            // As the password boards set it up.
            kb.setEnabled(QChar('"'), false);
            kb.setEnabled(QChar('\\'), false);
            // The order of the steps matters. "c" alone gives upper case, while "s c" uses the
            // same switch with the symbols open to reach their second page.
            for (const QString &step : QString::fromLatin1(c.steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step == QLatin1String("c"))
                    kb.setCapsLockSwitch();
                else
                    kb.setSymbolSwitch();
            }
            if (c.pressed)
                kb.setPressed(c.pressed, true);
            kb.draw(p);
        });
    }
}

// ---- Wi-Fi rows -----------------------------------------------------------

void wifiScenes(kwqshot::SceneList &scenes)
{
    // custom goes into the network's data, while drawCustom is an argument of draw(). The two
    // "Hidden lab" rows are both custom and are told apart by that argument, besides their signal.
    const struct
    {
        const char *name, *essid;
        double signal;
        bool key, custom, drawCustom, pressed;
    } rows[] = {
        {"open-strong", "Workshop", -45, false, false, true, false},
        {"secured-weak", "Office", -75, true, false, true, false},
        {"secured-pressed", "Office", -55, true, false, true, true},
        {"hand-entered-in-list", "Hidden lab", -100, true, true, true, false},
        {"hand-entered-current", "Hidden lab", -65, true, true, false, false},
        {"long-name", "Workshop guest network on the second floor", -58, true, false, true, false},
    };
    for (const auto &c : rows) {
        scenes.add(QStringLiteral("wifi-row/%1").arg(c.name), [c](QPainter &p, const kwqshot::SceneContext &ctx) {
            QFont f = font(14);
            WifiImageButton row;
            row.init();
            // The row is wider in portrait, 392 against 326, so the same long name has a different
            // amount of room in each build.
            if (ctx.build == UiBuild::Portrait)
                row.setData(20, 20, 392, 53);
            else
                row.setData(20, 20, 326, 53);
            row.setSwitchColor(ROW_COLOR, ROW_PRESSED_COLOR);
            row.setTextInfo(Qt::white, &f, 43, 0);
            // Only the four fields that vary are filled in; the others keep what WifiInfo starts
            // with.
            WifiInfo info;
            info.ESSID = QString::fromUtf8(c.essid);
            info.signal = c.signal;
            info.keyFlag = c.key;
            info.isCustom = c.custom;
            row.setWifiInfo(info);
            row.setPressed(c.pressed);
            row.draw(p, QPoint(0, 0), c.drawCustom);
        });
    }
    for (bool pressed : {false, true}) {
        scenes.add(QStringLiteral("wifi-custom-button/%1").arg(pressed ? "pressed" : "released"),
                   [pressed](QPainter &p, const kwqshot::SceneContext &ctx) {
                       QFont f = font(14);
                       WifiCustomButton button;
                       button.setData(20, 20, ctx.build == UiBuild::Portrait ? 389 : 326, 53);
                       // Both states get the same icon, so a press shows in the background and the
                       // text colour alone.
                       button.setImage(QStringLiteral(":/cn/setting/wifi-custom-icon"),
                                       QStringLiteral(":/cn/setting/wifi-custom-icon"));
                       button.setImageOffset(0, 16);
                       button.setSwitchColor(ROW_COLOR, ROW_PRESSED_COLOR);
                       button.setTextInfo(Qt::white, &f, Qt::AlignCenter);
                       button.setTextSwitchColor(QColor(145, 145, 145), Qt::white);
                       button.setText(tr("Add Other Network"));
                       button.setPressed(pressed);
                       button.draw(p, QPoint(0, 0));
                   });
    }
}

} // namespace

// All groups are registered whatever the build: where a layout differs, the lambdas ask the
// context they are handed when drawing. The component prefixes keep the names of the groups apart.
KWQ_SCENE_FILE(toolkit)
{
    buttonScenes(scenes);
    labelScenes(scenes);
    editScenes(scenes);
    checkScenes(scenes);
    listScenes(scenes);
    gaugeScenes(scenes);
    panelScenes(scenes);
    keyboardScenes(scenes);
    wifiScenes(scenes);
}

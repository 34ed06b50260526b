#ifndef PAINTWIDGET_SETTINGS_H
#define PAINTWIDGET_SETTINGS_H

// Private helpers of the settings area, shared by its files:
//   paintwidget-init-settings.cpp              layout: frame and list, shared button forms, language list
//   paintwidget-init-settings-machine.cpp      layout: Machine page and its panels, more-settings entries
//   paintwidget-init-settings-other.cpp        layout: Other page, language page, date, time and time zone
//   paintwidget-init-settings-entry.cpp        layout: the two-field text panels and their keyboard
//   paintwidget-draw-settings.cpp              the pages, the Language page among them
//   paintwidget-mouseevent-settings.cpp        touch: settings list, factory test page, Other page, Language page
//   paintwidget-mouseevent-settings-machine.cpp touch: Machine page, printer name, About, release note
//   paintwidget-mouseevent-settings-datetime.cpp touch: date and time, clock setter, time-zone chooser
//   paintwidget-mouseevent-settings-entry.cpp  touch: the text-entry panels
// The shared elements of every settings page (title bar, separators, dim
// layer, busy and error boxes) are drawn here once, for these pages and the
// other settings areas'.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "global.h"

#include <QColor>
#include <QPen>

#include <array>
#include <initializer_list>
#include <functional>
#include <utility>

struct PaintWidget::SettingsArea {
    // The standard text button of the settings panels: gradient when
    // pressed, grey text that turns white, tab1_numberFont, centred.
    static void textButton(PaintWidget &s, ImageButton &button, const QString &text);
    // The Back button of a sub-page at the title bar's height.
    static void backButton(PaintWidget &s, ImageButton &button);
    // A page button (next or previous) of 40 x 55 at (x, y).
    static void pageButton(PaintWidget &s, ImageButton &button, int x, int y, bool next);
    // A 10 x 16 entry arrow at `at` whose 125 x 78 touch area starts at
    // `spot` (the pages place it a little differently around the arrow).
    static void entryArrow(PaintWidget &s, ImageButton &button, const QPoint &at, const QPoint &spot);

    // ---- shared drawing elements ----
    // The title bar under the header band, and its centred title (drawn
    // after the page's Back button).
    static QRect titleBarRect(const PaintWidget &s, int w);
    static void titleBar(PaintWidget &s, int w, QPainter &p);
    static void title(PaintWidget &s, int w, QPainter &p, const QString &str);
    static QPen separatorPen();
    // The busy or error box's rectangle and its text rectangle.
    static QRect boxRect(const PaintWidget &s);
    // Dim layer, box, and the message in textRect (the build's error rect
    // when empty).
    static void errorBox(PaintWidget &s, int w, int h, QPainter &p, const QString &message,
                         QRect textRect = QRect());

    // ---- settings list and pages ----
    static bool portrait(const PaintWidget &s) { return s.screenBuild == UiBuild::Portrait; }
    // The content rectangle beside the settings list.
    static QRect contentRect(const PaintWidget &s)
    {
        return portrait(s) ? QRect(67, 181, 890, 304) : QRect(154, 122, 406, 716);
    }
    // The row of listSettings that is selected, or -1.
    static int selectedRow(const PaintWidget &s) { return s.listSettings.getCurrentSelect(); }
    // Select a settings row as the list's touch does: the scan of the Wi-Fi
    // row, the storage measure of the Machine row (the factory test page's
    // Wi-Fi and Ethernet buttons take the same path).
    static void selectRow(PaintWidget &s, int index);
    // The font of the Machine page's labels and values.
    static QFont &machineFont(PaintWidget &s);
    // Change the back-light level by one step within the bar's bounds;
    // saves only a real change.
    static void stepBrightness(PaintWidget &s, int delta);
    // The printer-name field's key handling (keys of the name board).
    static void nameKey(PaintWidget &s, int key);
    // Close the printer-name panel, dropping what was typed.
    static void closeNamePanel(PaintWidget &s);
    // The clock setter's step by button index (plus year, month, day,
    // hour, minute, then the same minus).
    static QDateTime stepClock(const QDateTime &time, int button);
    // Set the system clock, then the hardware clock from it.
    static void setClock(PaintWidget &s, const QDateTime &time);
    // Open the time-zone chooser on the configured zone, when it is one.
    static void openTimeZonePanel(PaintWidget &s);
    // The zone file of a zone name (host path), or empty when the name is
    // no entry of the zone table, has a character outside letters, digits,
    // "_", "+", "-" and "/", holds "..", or its file is missing.
    static QString zoneFile(const PaintWidget &s, const QString &zoneName);
    // Make the zone the system's: the local-time link, the hardware clock,
    // printer.cfg. False (nothing changed) when the zone has no file.
    static bool applyTimeZone(PaintWidget &s, const QString &zoneName);
    // Close the chooser back to the Date & Time page.
    static void closeTimeZonePanel(PaintWidget &s);
    // The search of the chooser for the field's text.
    static void searchZones(PaintWidget &s);
    // One key of the chooser's keyboard.
    static void zoneKey(PaintWidget &s, int key);
    // ---- factory test page (factory mode's fifth row) ----
    static bool factoryPageShown(const PaintWidget &s)
    {
        return isFactoryMode && s.listSettingCameraIndex >= 0 && selectedRow(s) == s.listSettingCameraIndex;
    }
    // Colour, touch, Wi-Fi, Ethernet, USB and SD card tests, in that order.
    static std::array<ImageButton *, 6> factoryButtons(PaintWidget &s)
    {
        return {&s.buttonScreenColorTest, &s.buttonScreenTouchTest, &s.buttonWifiTest,
                &s.buttonEthernetTest,    &s.buttonUSBTest,         &s.buttonSDTest};
    }
    // Run the test of button i of factoryButtons.
    static void runFactoryTest(PaintWidget &s, int i);
    // Show a message in listInfoBox.
    static void showListInfo(PaintWidget &s, const QString &title, const QString &detail);

    // ---- the Language page (paintwidget-draw-settings.cpp, paintwidget-mouseevent-settings.cpp) ----
    // Page count of the language list.
    static int languagePages(const PaintWidget &s);

    // ---- text-entry panels (paintwidget-mouseevent-settings-entry.cpp) ----
    // The parts every panel that types on an alphabet keyboard shares: the
    // error box of a refused entry, which takes every touch while it is up,
    // the keyboard, the eye switch that shows `secret` in clear while ticked,
    // the fields (`name` above the secret, when the panel has one), and
    // the panel's Cancel and OK, whose actions are the panel's own.
    struct TextEntry {
        bool &errorShown;
        ImageButton &errorClose;
        WifiAlphabetKeyboard &keyboard;
        CheckBox &eye;
        TextEditImage &secret;
        ImageButton &cancel;
        ImageButton &ok;
        TextEditImage *name = nullptr;
    };
    // Layout (paintwidget-init-settings-entry.cpp) of a panel with a name
    // field: OK and Cancel, the name (focused) above the masked secret, and
    // the eye; and an alphabet keyboard along the bottom.
    static void layTwoFieldPanel(PaintWidget &s, const TextEntry &entry, const QString &okText,
                                 const QString &namePlaceholder);
    static void layTextKeyboard(PaintWidget &s, WifiAlphabetKeyboard &board, int w, int h);
    // A password panel over the dimmed page (paintwidget-draw-settings.cpp):
    // its band, the name above the field, Cancel and OK, the keyboard while
    // up, the eye, then the error box with `error` while it is up.
    static void drawPasswordPanel(PaintWidget &s, int w, int h, QPainter &p, const TextEntry &entry,
                                  TextLabel &name, const QString &error);
    // One key of an alphabet keyboard into `field` (none: character keys
    // do nothing).
    static void typeKey(WifiAlphabetKeyboard &board, TextEditImage *field, int key);
    // Press: the error box's button alone while it is up, else a key,
    // Cancel, OK, the eye, the fields.
    static bool pressTextEntry(const TextEntry &entry, const QPoint &point);
    // Release, in the same order: the error box or a key (typed into
    // `typedInto`), Cancel and OK (onCancel, onOk), then the eye or a field
    // (a field taken gets the focus from the other and shows the keyboard).
    static TouchEnd releaseTextEntry(const TextEntry &entry, TextEditImage *typedInto, const QPoint &point,
                                     const std::function<void()> &onCancel, const std::function<void()> &onOk);
};

#endif // PAINTWIDGET_SETTINGS_H

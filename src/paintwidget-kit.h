#ifndef PAINTWIDGET_KIT_H
#define PAINTWIDGET_KIT_H

// The kit every screen area draws and touches with. An area's files include
// this header and say `using namespace pagekit;`:
//   alignments       the Qt flags of the layout tables and the painters
//   palette          the colours by role; the dim layer
//   drawText         the one way a page text is drawn (pen, brush, font);
//                    drawPager, the counter and buttons of a paged list
//   uiDrawPixmap     the one way a picture is drawn (ui/uiimage.h: the
//                    default build draws its turned copy); fillRect, the
//                    one way a rectangle is filled with a colour (turned
//                    onto the panel as whole rows)
//   isLongLanguage   the languages whose texts take the long layouts;
//                    languageCode, a language's code
//   differs          the one comparison of a value with the one shown
// and, from paintwidget-touch.h, the touch rules of single components and
// the tap table (releaseButtons) every page's buttons are released by.

#include "paintwidget-touch.h"
#include "ui/uidraw.h"
#include "ui/uiimage.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cmath>

namespace pagekit {

// The touch rules come with the kit.
using namespace screentouch;

// A rectangle filled with a colour (ui/uidraw.h).
using uidraw::fillRect;

// ---- Alignments ----
// Centred is centred both ways; left and right are vertically centred;
// the top forms are top-aligned.
constexpr int ALIGN_CENTER = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int ALIGN_LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int ALIGN_RIGHT = Qt::AlignRight | Qt::AlignVCenter;
constexpr int ALIGN_TOP_CENTER = Qt::AlignHCenter | Qt::AlignTop;
constexpr int ALIGN_TOP_LEFT = Qt::AlignLeft | Qt::AlignTop;
constexpr int ALIGN_TOP_RIGHT = Qt::AlignRight | Qt::AlignTop;

// ---- Palette ----
// The screen's colours by what they paint: RGB, opaque unless an alpha is
// given.
namespace palette {

// Every page: bands, panels, boxes, lines, captions and fields.
inline const QColor HEADER_BAND(120, 0, 14);         // the header band, the full-screen pages' bands
inline const QColor HEADER_LINE_LIGHT(145, 0, 17);   // the two lines under the header's status strip
inline const QColor HEADER_LINE_DARK(95, 0, 11);
inline const QColor TITLE_BAR(72, 0, 8);             // title bars of the settings pages and Print views
inline const QColor PANEL(46, 49, 52);               // panel backgrounds, idle rows, tool bars, idle fields
inline const QColor PANEL_RAISED(76, 79, 82);        // boxes, chosen rows and a pressed tool on a panel
inline const QColor SEPARATOR(67, 70, 73);           // separator lines between rows and their cells
inline const QColor VALUE(174, 174, 174);            // values beside their labels
inline const QColor NOTE(0, 210, 255);               // notes and hints under a page
inline const QColor COUNTER(171, 171, 171);          // page counters "%1 / %2"
inline const QColor BOX(87, 87, 87, 230);            // busy and error boxes
inline const QColor WAIT_BOX(87, 87, 87, 200);       // the wait boxes of print operations and file loading
inline const QColor NOTE_BOX(65, 65, 65, 229);       // the release-note and notification-detail boxes
inline const QColor BOARD_BAND(255, 255, 255, 128);  // the band of a value board or an editor
inline const QColor SHADE(0, 0, 0, 153);             // black over a part of the page
inline const QColor TRANSPARENT(0, 0, 0, 0);         // a button drawn by its picture alone
inline const QColor BUTTON_TEXT(87, 87, 87);         // text buttons' captions, white while pressed
inline const QColor BUTTON_TEXT_DISABLED(70, 70, 70);
inline const QColor TAB_TEXT_DISABLED(76, 79, 82);   // a disabled tab's or tool's caption
inline const QColor LINK_TEXT(174, 174, 174);        // a caption that opens something
inline const QColor LINK_PRESSED(8, 182, 219);       // the same, and a tappable value, while pressed
inline const QColor VALUE_FIELD_TEXT(127, 127, 127); // the text of a value field on its white face
inline const QColor ENTRY_TEXT(143, 143, 143);       // the text typed into a keyboard entry field
inline const QColor ENTRY_PLACEHOLDER(214, 214, 214);
inline const QColor ENTRY_FOCUS(0, 210, 255);        // the frame of the focused entry field
inline const QColor ACCENT(195, 13, 34);             // red lines and captions (lock screen, dashboard, a failed upload)
inline const QColor LIST_LINE(77, 77, 77);           // lines between the rows of the chooser lists
inline const QColor LIST_ROW_ACTIVE(77, 77, 77);     // a chooser row pressed or chosen
inline const QColor READOUT(1, 198, 255);            // live figures: progress, temperatures, uploads
inline const QColor BAR_BASE(51, 51, 51);            // the unfilled part of rings and bars

// Frame: tab bar and the start-up splash.
inline const QColor TAB_FILL(28, 32, 35);
inline const QColor SPLASH_BAR(113, 113, 113);
inline const QColor BATTERY_WARN(255, 180, 0);
inline const QColor BATTERY_LOW(255, 0, 0);
inline const QColor GAUGE_PRESSED(51, 51, 51);       // a Home gauge while pressed

// Home and Tune.
inline const QColor HEATING(255, 24, 15);            // a gauge whose target is above its value
inline const QColor NOT_HEATING(167, 254, 0);
inline const QColor TARGET(117, 187, 0);             // target values under the current ones
inline const QColor TIME_LEFT(251, 121, 1);
inline const QColor HEIGHT(165, 255, 0);
inline const QColor BUBBLE(51, 51, 51);              // the bubbles of the name and the completion time

// Utilities.
inline const QColor EXTRUDER_CAPTION(28, 32, 35);    // Print tab.
inline const QColor STORAGE_LABEL(188, 188, 188);
inline const QColor DELETE_TEXT(168, 168, 168);
inline const QColor EDIT_BUTTON_TEXT(163, 127, 131);
inline const QColor NAME_FIELD(127, 127, 127);       // the face of the folder-name fields
inline const QColor ROW_PRESSED(80, 90, 93);
inline const QColor CURRENT_ROW(88, 90, 93);         // the current upload
inline const QColor ROW_RULE(138, 138, 138);         // the line under each row of a list
inline const QColor UPLOAD_BASE(121, 123, 125);
inline const QColor UPLOAD_SIZE(119, 120, 120);
inline const QColor TAG_TEXT(120, 121, 122);
inline const QColor TAG_TEXT_ACTIVE(13, 169, 216);
inline const QColor TOTALS(165, 255, 0);             // the dashboard's totals
inline const QColor VEILED_TEXT(89, 89, 89);         // the name under a tile that is no destination
inline const QColor POPUP_FRAME(98, 7, 17);
inline const QColor POPUP_INFO_BAND(39, 3, 7);       // Settings.
inline const QColor ABOUT_TEXT(206, 206, 206);
inline const QColor SETTER_PREVIEW(0, 174, 212);     // the clock setter's new time
inline const QColor SETTER_LABEL(139, 139, 139);     // its field names (default build)
inline const QColor BRIGHTNESS_BAR(165, 255, 1);
inline const QColor BRIGHTNESS_BASE(130, 131, 133);
inline const QColor DROPDOWN_SELECTED(120, 0, 14);   // the chosen row of the nozzle drop-down

// Network.
inline const QColor FIELD_FOCUSED(67, 70, 73);       // the face of the focused address field
inline const QColor WIFI_ROW_PRESSED(87, 87, 87);
inline const QColor WIFI_ADD_TEXT(145, 145, 145);
inline const QColor ADDRESS_FRAME(151, 152, 154);    // the outline around the Ethernet addresses

// System: serial log, lock screen, factory tests.
inline const QColor LOG_BACKGROUND(25, 25, 25);
inline const QColor LOG_SEPARATOR(195, 13, 14);
inline const QColor LOG_TIME(150, 150, 150);
inline const QColor LOG_BUTTON_TEXT(190, 190, 190);
inline const QColor EXPORT_ROW_LINE(128, 128, 128);
inline const QColor EXPORT_ROW_PRESSED(46, 49, 52);
inline const QColor NOTIFY_BAR(72, 72, 72, 229);
inline const QColor LOCK_HINT(165, 255, 1);
inline const QColor TOUCH_CHECKED(0, 255, 0);
inline const QColor TOUCH_HIT(160, 160, 160);
inline const QColor TOUCH_HOVER(247, 186, 64);
inline const QColor TEST_RED(255, 0, 0);             // the colour test's screens, in order
inline const QColor TEST_GREEN(0, 255, 0);
inline const QColor TEST_BLUE(0, 0, 255);
inline const QColor TEST_BLACK(0, 0, 0);
inline const QColor TEST_WHITE(255, 255, 255);

} // namespace palette

// ---- Dim layer ----
// Black over the whole canvas w x h: at DIM_ALPHA under a modal panel
// unless a page gives another alpha.
constexpr int DIM_ALPHA = 216;
constexpr int POPUP_DIM_ALPHA = 229;     // the file details pop-ups, the release note, the notification details
constexpr int COMPLETED_DIM_ALPHA = 240; // the print-completed panel
void dim(int w, int h, QPainter &p, int alpha = DIM_ALPHA);

// ---- Text ----
// Draw `str` in `rect` with a pen and a solid brush of `color` and the
// font given, between a save and a restore of the painter.
void drawText(QPainter &p, const QRect &rect, int flags, const QString &str, const QColor &color, const QFont &font);

// A paged list's counter "%1 / %2" (page + 1 of pages) centred in `rect`
// in the counter colour, then its next and previous buttons, each drawn
// only while there is a page to go to.
void drawPager(QPainter &p, const QRect &rect, int page, int pages, const QFont &font, ImageButton &next,
               ImageButton &prev);

// ---- Language ----
// French, Russian, Japanese and Spanish: their texts run wider than English
// and Chinese, so the pages that say so give them the long forms (other
// columns, wider buttons, a text over two lines).
bool isLongLanguage();
// The code of a language ("cn", "fr", "ru", "jp", "es"; "en" for English
// and any other value): the configuration's language and the folder of the
// worded pictures.
QString languageCode(int language);

// ---- Values ----
// Values closer than this count as equal.
constexpr double SAME_VALUE = 0.001;
// True when two values are further apart than SAME_VALUE. The difference is
// taken in the values' own type (two floats subtract as floats, as the
// board's values are compared), then compared in double.
template <class T> bool differs(T a, T b)
{
    return std::fabs(double(a - b)) > SAME_VALUE;
}

} // namespace pagekit

#endif // PAINTWIDGET_KIT_H

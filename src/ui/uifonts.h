#ifndef UIFONTS_H
#define UIFONTS_H

// The screen's fonts and text resolution.
//
// The screen asks for "Droid Sans Fallback Regular" (style "Regular");
// Debian's fonts-droid-fallback names its family "Droid Sans Fallback", so
// without a substitution Qt would pick whatever fontconfig offers. The
// substitution maps the screen's name to the installed family, with Open
// Sans after it: the fallback font carries no Basic Latin, Latin-1 or
// Cyrillic letters (below U+0100 it has only the space), and Open Sans is
// the descendant of Droid Sans, with nearly its letter widths.
//
// A point size becomes pixels through the logical resolution. Platforms
// disagree on it (the panel's eglfs assumes 100 dots per inch when the
// panel reports no physical size, Xvfb says 100.2, offscreen 100), so every
// program with a screen fixes it before its application object exists,
// and the screenshot tool and the screen tests fix the same value.

#include <QString>

// The family the screen's fonts are built from.
constexpr const char *UI_FONT_FAMILY = "Droid Sans Fallback Regular";
// The style name the screen's fonts are given.
constexpr const char *UI_FONT_STYLE = "Regular";
// The installed families the screen's family resolves to, in order.
constexpr const char *UI_FONT_INSTALLED_FAMILY = "Droid Sans Fallback";
constexpr const char *UI_FONT_LATIN_FAMILY = "Open Sans";

// The screen's logical resolution in dots per inch: what the device's
// panel gives.
constexpr int UI_SCREEN_DPI = 100;

// Fix the logical resolution at UI_SCREEN_DPI for whatever platform the
// program runs on. Call before the application object is made.
void uiFixScreenDpi();

// Make the screen's family resolve to the installed fonts. Call once after
// the application object exists and before any screen font is built.
void uiInstallFontSubstitutions();

#endif // UIFONTS_H

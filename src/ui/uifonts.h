#ifndef UIFONTS_H
#define UIFONTS_H

// The screen's font family. The screen asks for "Droid Sans Fallback
// Regular" (style "Regular"); Debian's fonts-droid-fallback names its
// family "Droid Sans Fallback", so without a substitution Qt would pick
// whatever fontconfig offers. The substitution maps the screen's name to the
// installed family, with DejaVu Sans after it for the Latin and Cyrillic
// letters that the fallback font does not carry.

#include <QString>

// The family the screen's fonts are built from.
constexpr const char *UI_FONT_FAMILY = "Droid Sans Fallback Regular";
// The style name the screen's fonts are given.
constexpr const char *UI_FONT_STYLE = "Regular";
// The installed families the screen's family resolves to, in order.
constexpr const char *UI_FONT_INSTALLED_FAMILY = "Droid Sans Fallback";
constexpr const char *UI_FONT_LATIN_FAMILY = "DejaVu Sans";

// Make the screen's family resolve to the installed fonts. Call once after
// the application object exists and before any screen font is built.
void uiInstallFontSubstitutions();

#endif // UIFONTS_H

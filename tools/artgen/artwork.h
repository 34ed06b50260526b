#ifndef KWQ_ARTWORK_H
#define KWQ_ARTWORK_H

// The artwork generator's model: one manifest per screen area lists the
// images the screen loads; each is drawn from a glyph of the icon font
// and/or a text taken through the area's catalogues, in state colours, at
// each build's size. The build runs the generator (tools/artgen) and packs
// its output into one resource set per build.
//
// Manifest (JSON):
//   {
//     "palettes": { "key": { "inactive": {"fg": "#ffffff", "bg": "#606060"}, ... } },
//     "images": [
//       { "path": ":/keyboard/full-del", "palette": "key", "states": ["inactive", "active"],
//         "size": {"portrait": [135, 50], "default": [67, 68]}, "glyph": "backspace" },
//       { "path": ":/cn/setting/wifi-lock", "fg": "#ffffff", "bg": "transparent",
//         "size": [16, 17], "glyph": "lock", "glyphSize": 1.2 },
//       { "path": ":/1/tab-1", "text": "Home", "fg": "#ffffff", "bg": "#1c2023", "size": [540, 400] }
//     ]
//   }
// An entry with "states" gives one image per state, named path + "-" +
// state, in the palette's colours for that state; otherwise "fg" and "bg"
// give its colours. "size" is [w, h] for both builds or one per build.
// "glyph" is a ligature name of the icon font or a code point ("U+E14A");
// "glyphSize" is its em size as a share of the image height (0.6);
// "glyphX" puts a lone glyph's centre at that share of the width (0.5);
// "rotate" turns the glyph about its centre by that many degrees (frames of
// a busy animation). An entry
// with "text" is language-dependent: it is drawn once per language folder
// (":/cn/", ":/en/", ...) with the text in that language ("textSize": pixel
// size as a share of the height, 0.4, or {"portrait": share, "default":
// share} for a picture whose height differs much by build; "textY": the vertical centre of the
// text as a share of the height, 0.5); its path names no language folder.
// "plain": true draws the background alone (a text field's face), with no
// glyph and no text.
// "columns" sets captions in columns (the labels of a row of gauges): the
// text holds one caption per column, separated by "|" (the translations
// keep the separators), and each caption is centred on its column.
// Columns are pixels from the image's left edge, [x1, x2, ...] for both
// builds or {"portrait": [...], "default": [...]}, rising, inside the
// image. Each caption must fit within its column's share of the width:
// from halfway to the column on its left (or the image's left edge) to
// halfway to the one on its right (or the right edge). Such an image takes
// no glyph.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kwqart {

// The two builds, by the names the resource sets carry.
const QStringList &buildNames();
// The image language folders, in the order they are drawn.
const QStringList &imageLanguages();
// The languages with a catalogue (English is the source language).
const QStringList &catalogueLanguages();

// One image to draw.
struct ImageSpec
{
    QString name;                 // resource name, ":/keyboard/full-del-inactive"
    QHash<QString, QSize> sizes;  // by build name
    bool plain = false;           // the background alone: no glyph, no text
    QString glyph;                // empty: none
    double glyphSize = 0.6;
    double rotate = 0;            // degrees the glyph is turned about its centre
    double glyphX = -1;           // a lone glyph's horizontal centre as a share of the width; -1: centred
    QString text;                 // empty: none
    QString language;             // language folder of a text image, else empty
    double textSize = 0.4;
    QHash<QString, double> textSizes;  // by build, when the manifest gives one per build
    double textY = 0.5;           // vertical centre of the text, as a share of the height
    QHash<QString, QList<double>> columns;  // by build: caption centres in pixels; empty: one centred text
    QColor fg;
    QColor bg;
};

// A manifest read and checked. `error` is empty when it is good.
struct Manifest
{
    QString file;
    QList<ImageSpec> images;  // every image it gives, states and languages expanded
    QStringList texts;        // source texts of its text images, once each
    QString error;
};

// One catalogue language: source text -> finished translation.
using Translations = QHash<QString, QString>;

// Read a manifest file; every problem is reported in `error`, naming the
// file and the entry.
Manifest readManifest(const QString &file);
Manifest parseManifest(const QByteArray &json, const QString &file);

// Make the icon and screen fonts known (loads the installed font files).
// Returns an empty text on success, else the reason.
QString loadFonts();

// The outline of an icon glyph at an em size in pixels, by ligature name or
// code point; an empty path with `error` set when the font has no such
// glyph.
QPainterPath glyphPath(const QString &glyph, qreal emPixels, QString *error);

// A text an image shows: the caption and its line box (advance width by
// the font's height) in the image's pixels.
struct Caption
{
    QString text;
    QRectF box;
};
// The texts an image shows for a build, as drawImage draws them: its text,
// or one caption per column; none for an image without a text.
QList<Caption> captionsDrawn(const ImageSpec &spec, const QString &build, const Translations &translations);

// Draw one image for a build in its language's translation (or the source
// text when the catalogue has none).
QImage drawImage(const ImageSpec &spec, const QString &build, const Translations &translations);
// The captions of a text set in columns: split at "|", each trimmed.
QStringList captionsOf(const QString &text);
// Why the glyph and text of an image do not fit its width (or, set in
// columns, why a caption does not fit its column's share or the captions
// do not match the columns), or empty.
QString fitProblem(const ImageSpec &spec, const QString &build, const Translations &translations);

} // namespace kwqart

#endif // KWQ_ARTWORK_H

#ifndef KWQ_TEXTFIT_H
#define KWQ_TEXTFIT_H

// The text-fit check over the screenshot tool's scenes: what a scene drew
// that does not fit, and the overflows still waiting for a layout mend.

#include "artwork.h"
#include "screenkit.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace textfit {

// What is wrong with one drawn text.
enum class Fault {
    Wider,  // its advance is wider than the box it was drawn in
    Ink,    // its glyphs leave the box (cut at an edge)
    Elided, // a caption, button text or message cut with "..."
    OffCentre, // a button's text drawn off the middle of the button's face
    Covered,   // a caption of an artwork image covered by what is drawn over it
};

// The mend an overflow waits for.
enum class Mend {
    FontStep,   // the Part's own smaller font step
    SecondLine, // a second line where the box has the height
    Layout,     // a box moved or widened by the page's layout
};

// One text that does not fit, as the check finds it.
struct Finding
{
    QString scene;
    QString build;
    QString lang;
    QString text;
    Fault fault = Fault::Wider;
    QRect box;     // the box the text was drawn in (the text's own for Elided)
    int width = 0; // the drawn advance width in pixels, rounded up
};

// One entry of the known list.
struct KnownOverflow
{
    Mend mend;
    const char *scene;
    const char *build;
    const char *lang;
    const char *text; // UTF-8
    Fault fault;
    QRect box;
    int width;
};

// The overflows still waiting for a mend, grouped by the mend.
const QList<KnownOverflow> &knownOverflows();

// The texts of the catalogues as the screen draws them in the installed
// language: every source text translated, and the source itself. Read
// from the catalogue sources of the tree.
QStringList screenTexts(const QString &catalogueFolder);

// The captions of the artwork the screen shows in one build and language,
// by resource name (":/en/3/tab-3"), as the generator draws them from the
// manifests and catalogues of the tree.
using ArtworkCaptions = QHash<QString, QList<kwqart::Caption>>;
ArtworkCaptions artworkCaptions(const QString &build, const QString &lang);

// Whether a drawn text ending in "..." is one of `texts` cut short (a
// caption, button text or message), rather than a data text such as a
// file or network name, which the toolkit elides on purpose.
bool isElidedScreenText(const QString &drawn, const QStringList &texts);

// What the check knows of the screen: its texts, and its artwork's captions.
struct Screen
{
    QStringList texts;
    ArtworkCaptions captions;
};

// The faults of one recorded drawing.
QList<Finding> check(const kwqscreen::RecordingDevice &device, const Screen &screen);

// The entry of a finding in the form the known list takes.
QString describe(const Finding &f);

} // namespace textfit

#endif // KWQ_TEXTFIT_H

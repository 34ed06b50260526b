// Fonts, builds and catalogues of the screen test kit.

#include "screenkit.h"

#include "ui/uifonts.h"
#include "ui/uiimage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPixmapCache>
#include <QResource>

#include <cstdio>

namespace kwqscreen {

// ---------------------------------------------------------------- fonts

namespace {

// The installed font files (found by the build; see cmake/KWQScreen.cmake).
const char *const FONT_FILES[] = {KWQ_FONT_FALLBACK, KWQ_FONT_LATIN, KWQ_FONT_LATIN_BOLD,
                                  KWQ_FONT_ICONS};
constexpr const char *ICON_FAMILY = "Material Icons";

// Set only once all files have loaded, so after a failure the next pinFonts() starts again from
// the first file.
bool fontsPinned = false;

} // namespace

bool pinFonts()
{
    if (fontsPinned)
        return true;
    for (const char *file : FONT_FILES) {
        const QString path = QString::fromUtf8(file);
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "screen kit: font file %s is missing (run scripts/setup.sh)\n", file);
            return false;
        }
        // addApplicationFont() gives an id from 0 up, or -1 when the file holds no usable font.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            std::fprintf(stderr, "screen kit: font file %s does not load\n", file);
            return false;
        }
    }
    uiInstallFontSubstitutions();
    fontsPinned = true;
    return true;
}

QFont screenFont(int pointSize)
{
    QFont font(QString::fromLatin1(UI_FONT_FAMILY), pointSize);
    font.setStyleName(QString::fromLatin1(UI_FONT_STYLE));
    return font;
}

QFont iconFont(int pixelSize)
{
    QFont font(QString::fromLatin1(ICON_FAMILY));
    // A size in pixels does not depend on the device's resolution, unlike the point size in
    // screenFont().
    font.setPixelSize(pixelSize);
    return font;
}

// --------------------------------------------------------------- builds

namespace {
// Path of the set now registered, empty when there is none; unregistering needs the same path
// again.
QString registeredSet;
}

const QList<UiBuild> &allBuilds()
{
    static const QList<UiBuild> builds = {UiBuild::Portrait, UiBuild::Default};
    return builds;
}

QString buildName(UiBuild build)
{
    return build == UiBuild::Portrait ? QStringLiteral("portrait") : QStringLiteral("default");
}

QSize canvasSize(UiBuild build)
{
    return build == UiBuild::Portrait ? QSize(1024, 600) : QSize(600, 1024);
}

QString resourceSetPath(UiBuild build)
{
    return QStringLiteral(KWQ_RESOURCE_SET_DIR "/kwq-%1.rcc").arg(buildName(build));
}

bool useBuild(UiBuild build)
{
    // The build value changes first and stays changed even when the resource set then fails to
    // register.
    setUiBuild(build);
    const QString path = resourceSetPath(build);
    // Choosing the same build again skips the registration and keeps the cached pixmaps; only the
    // list of misses is emptied.
    if (registeredSet != path) {
        if (!registeredSet.isEmpty())
            QResource::unregisterResource(registeredSet);
        // Forgotten before the new set is tried: if that fails, the next call registers afresh
        // instead of taking the old set as still there.
        registeredSet.clear();
        if (!QResource::registerResource(path)) {
            std::fprintf(stderr, "screen kit: resource set %s does not load\n", qPrintable(path));
            return false;
        }
        registeredSet = path;
        // Both sets use the same names; a pixmap cached from the other
        // build's set must not come back.
        QPixmapCache::clear();
    }
    uiClearMissingImages();
    return true;
}

void useScreenDpi()
{
    uiFixScreenDpi();
}

bool setUp()
{
    // Fonts come first; when they fail, the build and its resources are left untouched.
    return pinFonts() && useBuild(UiBuild::Default);
}

// ----------------------------------------------------------- catalogues

namespace {
// Owned here and deleted by the next useLanguage(); null while the source language shows.
QTranslator *installedCatalogue = nullptr;
}

const QStringList &catalogueLanguages()
{
    static const QStringList langs = {QStringLiteral("cn"), QStringLiteral("fr"),
                                      QStringLiteral("ru"), QStringLiteral("jp"),
                                      QStringLiteral("es")};
    return langs;
}

bool useLanguage(const QString &lang)
{
    // The old catalogue goes before the new one is tried, so a failed load leaves the source
    // texts, not the previous language.
    if (installedCatalogue) {
        QCoreApplication::removeTranslator(installedCatalogue);
        delete installedCatalogue;
        installedCatalogue = nullptr;
    }
    if (lang == QLatin1String("en"))
        return true;
    auto *catalogue = new QTranslator;
    // The path lies inside the registered resource set, so useBuild() has to succeed before this.
    if (!catalogue->load(QStringLiteral(":/translation/text_%1").arg(lang))) {
        std::fprintf(stderr, "screen kit: catalogue for %s does not load\n", qPrintable(lang));
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    installedCatalogue = catalogue;
    return true;
}

FixtureCatalogue::FixtureCatalogue(const QList<QPair<QString, QString>> &texts)
{
    // The table is filled before installing because installTranslator() asks isEmpty() and sends
    // no LanguageChange event for an empty catalogue. A source text given twice keeps its last
    // translation.
    for (const auto &t : texts)
        m_texts.insert(t.first, t.second);
    QCoreApplication::installTranslator(this);
}

FixtureCatalogue::~FixtureCatalogue()
{
    QCoreApplication::removeTranslator(this);
}

bool FixtureCatalogue::isEmpty() const
{
    return m_texts.isEmpty();
}

QString FixtureCatalogue::translate(const char *context, const char *sourceText, const char *,
                                    int) const
{
    // A null string means "not translated here": Qt then asks the catalogues installed earlier and
    // at last uses the source text. An unknown text in the lookup below ends the same way.
    if (qstrcmp(context, "PaintWidget") != 0)
        return QString();
    return m_texts.value(QString::fromUtf8(sourceText));
}

} // namespace kwqscreen

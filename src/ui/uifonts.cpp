#include "uifonts.h"

#include <QFont>
#include <QStringList>

void uiInstallFontSubstitutions()
{
    const QString family = QString::fromLatin1(UI_FONT_FAMILY);
    const QStringList installed = {QString::fromLatin1(UI_FONT_INSTALLED_FAMILY),
                                   QString::fromLatin1(UI_FONT_LATIN_FAMILY)};
    // Replace rather than append, so that a second call changes nothing.
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, installed);
}

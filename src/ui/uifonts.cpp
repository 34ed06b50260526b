#include "uifonts.h"

#include <QByteArray>
#include <QFont>
#include <QStringList>

void uiFixScreenDpi()
{
    // Qt's platform screens take their logical resolution from this
    // variable when it is set, on every platform (xcb, offscreen, eglfs).
    qputenv("QT_FONT_DPI", QByteArray::number(UI_SCREEN_DPI));
}

void uiInstallFontSubstitutions()
{
    const QString family = QString::fromLatin1(UI_FONT_FAMILY);
    const QStringList installed = {QString::fromLatin1(UI_FONT_INSTALLED_FAMILY),
                                   QString::fromLatin1(UI_FONT_LATIN_FAMILY)};
    // Replace rather than append, so that a second call changes nothing.
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, installed);
}

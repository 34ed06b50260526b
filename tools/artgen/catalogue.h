#ifndef KWQ_CATALOGUE_H
#define KWQ_CATALOGUE_H

// Reading of Qt Linguist catalogues (.ts), for the artwork generator's text
// images and for the checks of the committed catalogues.

#include <QList>
#include <QString>

#include "artwork.h"

namespace kwqart {

struct CatalogueMessage
{
    QString context;
    QString source;
    QString comment;      // disambiguation
    QString translation;
    QString type;         // "", "unfinished", "vanished" or "obsolete"
    bool finished() const { return type.isEmpty(); }
    bool current() const { return type != QLatin1String("vanished") && type != QLatin1String("obsolete"); }
};

struct Catalogue
{
    QString file;
    QList<CatalogueMessage> messages;
    QString error;  // empty when the file was read
};

Catalogue readCatalogue(const QString &file);

// The finished translations of one context.
Translations finishedTranslations(const Catalogue &catalogue,
                                  const QString &context = QStringLiteral("PaintWidget"));

} // namespace kwqart

#endif // KWQ_CATALOGUE_H

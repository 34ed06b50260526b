/*
 * Streams a Linguist XML file into a flat list of messages, each carrying the name of its context,
 * and then reduces that list to a source-to-translation lookup for one context.
 */
#include "catalogue.h"

#include <QFile>
#include <QXmlStreamReader>

namespace kwqart {

Catalogue readCatalogue(const QString &file)
{
    Catalogue c;
    c.file = file;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("%1: cannot be read: %2").arg(file, f.errorString());
        return c;
    }
    QXmlStreamReader xml(&f);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                // The name has to come before the messages of its context, because each message
                // copies it when it starts.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = CatalogueMessage();
                message.context = context;
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // Child elements are included because plural forms are nested here; by default the
                // reader would raise an error on them.
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            c.messages.append(message);
        }
    }
    // Messages read before the error stay in the list, so `error` has to be checked first.
    if (xml.hasError())
        c.error = QStringLiteral("%1:%2: %3").arg(file).arg(xml.lineNumber()).arg(xml.errorString());
    return c;
}

Translations finishedTranslations(const Catalogue &catalogue, const QString &context)
{
    Translations out;
    // Messages that differ only in their comment share one key, and the later one wins.
    for (const CatalogueMessage &m : catalogue.messages)
        if (m.context == context && m.finished() && !m.translation.isEmpty())
            out.insert(m.source, m.translation);
    return out;
}

} // namespace kwqart

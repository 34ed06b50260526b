/*
 * Parses the note with pugixml into a document local to the call, then appends one numbered line
 * to the output per list item, in document order.
 */
#include "xmlutility.h"

#include <QByteArray>
#include <QDebug>

#include <pugixml.hpp>

bool XMLUtility::ParseReleaseNotes(const QString &note, QString &newNote)
{
    newNote.clear();
    const QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\"?>") + note.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_auto);
    // A fragment without any element (an empty note, plain text) still counts
    // as parsed: it simply holds no list.
    if (result.status != pugi::status_ok && result.status != pugi::status_no_document_element) {
        qDebug() << "[XMLUtility]" << "parse note result" << int(result.status)
                 << QString::fromUtf8(result.description());
        return false;
    }
    // Only top-level lists are walked; pugixml accepts several side by side without a common root.
    for (pugi::xml_node list = doc.child("ul"); list; list = list.next_sibling("ul")) {
        int number = 0;
        for (pugi::xml_node item = list.child("li"); item; item = item.next_sibling("li")) {
            // Only the item's first child node is read: "Fix <b>x</b>" yields "Fix ", and an empty
            // item still takes a number.
            const QString line = QString::fromUtf8(item.first_child().value());
            newNote += QStringLiteral("%1. ").arg(++number) + line + QLatin1Char('\n');
        }
    }
    return true;
}

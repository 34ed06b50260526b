#ifndef XMLUTILITY_H
#define XMLUTILITY_H

// Release notes: a version's note is a small XML fragment of bulleted lists
// ("ul" elements holding "li" lines); the screen shows it as numbered lines.

#include <QString>

class XMLUtility
{
public:
    // Turn the note into lines "1. text\n", numbering each list from 1.
    // newNote is emptied first; false (newNote empty) when the note is not
    // well-formed XML. A note without any list parses to an empty text.
    static bool ParseReleaseNotes(const QString &note, QString &newNote);
};

#endif // XMLUTILITY_H

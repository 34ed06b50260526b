/*
 * Turns each entry of a plain text list into a record of absolute paths under the source root,
 * building the manifest and catalogue paths from the entry's first word and the source paths from
 * the rest, without checking that those files exist.
 */
#ifndef KWQ_RESOURCEAREAS_H
#define KWQ_RESOURCEAREAS_H

// The screen areas of src/resources/areas.txt, with their files.

#include "artwork.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct ResourceArea
{
    QString name;
    QString manifest;                  // absolute path
    QStringList sources;               // absolute paths
    QHash<QString, QString> catalogues; // language -> absolute path
};

inline QList<ResourceArea> readResourceAreas()
{
    const QString root = QStringLiteral(KWQ_SOURCE_DIR);
    QList<ResourceArea> areas;
    QFile f(root + QStringLiteral("/src/resources/areas.txt"));
    // An unreadable list gives the same empty result as a list without entries, so a caller that
    // loops over the areas has to check for empty first.
    if (!f.open(QIODevice::ReadOnly))
        return areas;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line "x a.cpp b.cpp" gives the name x, the manifest art/x.json and two sources below
        // the root.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ResourceArea a;
        a.name = words.value(0);
        a.manifest = QStringLiteral("%1/src/resources/art/%2.json").arg(root, a.name);
        for (const QString &s : words.mid(1))
            a.sources << root + QLatin1Char('/') + s;
        for (const QString &lang : kwqart::catalogueLanguages())
            a.catalogues.insert(lang, QStringLiteral("%1/src/resources/translations/%2_%3.ts").arg(root, a.name, lang));
        areas.append(a);
    }
    return areas;
}

#endif // KWQ_RESOURCEAREAS_H

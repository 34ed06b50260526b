// kwqartgen: draws a screen area's artwork and writes the resource list of
// each build. The build runs it on the offscreen platform.
//
//   kwqartgen draw --manifest FILE --out DIR --list FILE [--catalogue LANG=FILE ...]
//       Draws every image of the manifest for both builds into
//       DIR/<build>/<resource path>.png and writes the list of what it drew.
//       A bad manifest or catalogue is reported and nothing is written.
//   kwqartgen qrc --build NAME --out FILE [--list FILE ...] [--file ALIAS=FILE ...]
//       Writes the resource collection of one build from the lists of every
//       area and the further files (catalogues, texts); the file is only
//       rewritten when it changes.

#include "artwork.h"
#include "catalogue.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "kwqartgen: %s\n", qPrintable(message));
}

// Options after the mode: "--name value" pairs; a name may repeat.
QMultiHash<QString, QString> readOptions(const QStringList &args, QString *error)
{
    QMultiHash<QString, QString> out;
    for (int i = 2; i < args.size(); i += 2) {
        if (!args[i].startsWith(QLatin1String("--")) || i + 1 >= args.size()) {
            *error = QStringLiteral("expected \"--option value\" at \"%1\"").arg(args[i]);
            return out;
        }
        out.insert(args[i].mid(2), args[i + 1]);
    }
    return out;
}

bool writeIfChanged(const QString &file, const QByteArray &content, QString *error)
{
    QFile existing(file);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
        *error = QStringLiteral("%1: cannot be written: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

int draw(const QMultiHash<QString, QString> &options)
{
    const QString manifestFile = options.value(QStringLiteral("manifest"));
    const QString outDir = options.value(QStringLiteral("out"));
    const QString listFile = options.value(QStringLiteral("list"));
    if (manifestFile.isEmpty() || outDir.isEmpty() || listFile.isEmpty()) {
        fail(QStringLiteral("draw needs --manifest, --out and --list"));
        return 2;
    }
    const QString fontError = kwqart::loadFonts();
    if (!fontError.isEmpty()) {
        fail(fontError);
        return 1;
    }
    const kwqart::Manifest manifest = kwqart::readManifest(manifestFile);
    if (!manifest.error.isEmpty()) {
        fail(manifest.error);
        return 1;
    }
    QHash<QString, kwqart::Translations> translations;
    for (const QString &c : options.values(QStringLiteral("catalogue"))) {
        const QString lang = c.section(QLatin1Char('='), 0, 0);
        const kwqart::Catalogue catalogue = kwqart::readCatalogue(c.section(QLatin1Char('='), 1));
        if (!kwqart::catalogueLanguages().contains(lang) || !catalogue.error.isEmpty()) {
            fail(catalogue.error.isEmpty() ? QStringLiteral("unknown catalogue language in \"%1\"").arg(c) : catalogue.error);
            return 1;
        }
        translations.insert(lang, kwqart::finishedTranslations(catalogue));
    }

    // Draw everything first, so that a failure writes nothing.
    QList<QPair<QString, QByteArray>> files;
    QByteArray list;
    for (const kwqart::ImageSpec &spec : manifest.images) {
        for (const QString &build : kwqart::buildNames()) {
            const QString misfit = kwqart::fitProblem(spec, build, translations.value(spec.language));
            if (!misfit.isEmpty()) {
                fail(QStringLiteral("%1: %2").arg(manifestFile, misfit));
                return 1;
            }
            const QImage image = kwqart::drawImage(spec, build, translations.value(spec.language));
            QByteArray png;
            {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
            }
            const QString relative = QStringLiteral("%1/%2.png").arg(build, spec.name.mid(2));
            files.append({QDir(outDir).filePath(relative), png});
            // The digest makes the list change whenever a picture does, so the
            // build repacks the resource sets (the list is what they depend on).
            const QString digest = QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
            list += QStringLiteral("%1\t%2\t%3\t%4\n")
                        .arg(build, spec.name.mid(2), QDir(outDir).filePath(relative), digest)
                        .toUtf8();
        }
    }
    QString error;
    for (const auto &f : files)
        if (!writeIfChanged(f.first, f.second, &error)) {
            fail(error);
            return 1;
        }
    if (!writeIfChanged(listFile, list, &error)) {
        fail(error);
        return 1;
    }
    return 0;
}

QByteArray xmlEscaped(const QString &s)
{
    return s.toHtmlEscaped().toUtf8();
}

int qrc(const QMultiHash<QString, QString> &options)
{
    const QString build = options.value(QStringLiteral("build"));
    const QString outFile = options.value(QStringLiteral("out"));
    if (!kwqart::buildNames().contains(build) || outFile.isEmpty()) {
        fail(QStringLiteral("qrc needs --build (portrait or default) and --out"));
        return 2;
    }
    QList<QPair<QString, QString>> entries;  // alias, file
    QStringList lists = options.values(QStringLiteral("list"));
    std::reverse(lists.begin(), lists.end());  // QMultiHash gives the last first
    for (const QString &listFile : lists) {
        QFile f(listFile);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("%1: cannot be read").arg(listFile));
            return 1;
        }
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (parts.size() == 4 && parts[0] == build)
                entries.append({parts[1], parts[2]});
        }
    }
    QStringList files = options.values(QStringLiteral("file"));
    std::reverse(files.begin(), files.end());
    for (const QString &f : files)
        entries.append({f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1)});

    QSet<QString> aliases;
    QByteArray out = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const auto &e : entries) {
        if (aliases.contains(e.first)) {
            fail(QStringLiteral("\":/%1\" is given by two areas").arg(e.first));
            return 1;
        }
        aliases.insert(e.first);
        out += "  <file alias=\"" + xmlEscaped(e.first) + "\">" + xmlEscaped(QFileInfo(e.second).absoluteFilePath()) + "</file>\n";
    }
    out += "</qresource>\n</RCC>\n";
    QString error;
    if (!writeIfChanged(outFile, out, &error)) {
        fail(error);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString error;
    const QMultiHash<QString, QString> options = readOptions(args, &error);
    if (!error.isEmpty()) {
        fail(error);
        return 2;
    }
    const QString mode = args.value(1);
    if (mode == QLatin1String("draw"))
        return draw(options);
    if (mode == QLatin1String("qrc"))
        return qrc(options);
    fail(QStringLiteral("usage: kwqartgen draw|qrc --option value ..."));
    return 2;
}

// The catalogues: each language's merged catalogue loads from both builds'
// resource sets, and the committed catalogues hold, finished, every text
// the sources (and the art manifests) give, with no text translated two
// ways in two areas.

#include "catalogue.h"
#include "resourceareas.h"
#include "screenkit.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace kwqscreen;

namespace {

// Joins context, source and comment but leaves the translation out, so that one text translated
// differently in two catalogues still gives one key and can be compared. "Delete" without a
// comment becomes "PaintWidget|Delete|".
QString key(const kwqart::CatalogueMessage &m)
{
    return m.context + QLatin1Char('|') + m.source + QLatin1Char('|') + m.comment;
}

// Turns a text into a C++ string literal, quotes included. Backslashes must be doubled first: done
// later, that step would also double the ones put in front of quotes and in line breaks. A text of
// a, quote, b comes out as "a\"b".
QString cString(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Run lupdate on an area's sources and the texts of its manifest into a
// fresh catalogue; returns its messages, or an error.
kwqart::Catalogue scanArea(const ResourceArea &area, const QString &workDir)
{
    QStringList inputs = area.sources;
    // An area may do without a manifest: if the file doesn't exist, only its sources are scanned.
    if (QFile::exists(area.manifest)) {
        const kwqart::Manifest manifest = kwqart::readManifest(area.manifest);
        if (!manifest.error.isEmpty())
            return {area.manifest, {}, manifest.error};
        // The area's name is part of both file names made here, because all areas share one work
        // folder.
        const QString stub = QStringLiteral("%1/%2-art-texts.cpp").arg(workDir, area.name);
        QFile f(stub);
        f.open(QIODevice::WriteOnly);
        // lupdate reads source code, not manifests, so each text is written as a marked literal in
        // the PaintWidget context. "Home" becomes QT_TRANSLATE_NOOP("PaintWidget", "Home").
        for (const QString &text : manifest.texts)
            f.write(QStringLiteral("QT_TRANSLATE_NOOP(\"PaintWidget\", %1)\n").arg(cString(text)).toUtf8());
        // The block ends after this, which closes the stub and flushes it to disk before lupdate
        // reads it.
        inputs << stub;
    }
    const QString fresh = QStringLiteral("%1/%2-fresh.ts").arg(workDir, area.name);
    QProcess lupdate;
    lupdate.start(QStringLiteral(KWQ_LUPDATE),
                  QStringList{"-silent", "-locations", "none", "-no-obsolete"} + inputs + QStringList{"-ts", fresh});
    // A false wait means that lupdate didn't start or ran past 60 seconds; the exit code covers a
    // run that ended with an error.
    if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0)
        return {fresh, {}, QStringLiteral("lupdate failed: ") + QString::fromUtf8(lupdate.readAllStandardError())};
    return kwqart::readCatalogue(fresh);
}

// Every problem of the committed catalogues of these areas.
QStringList catalogueProblems(const QList<ResourceArea> &areas, const QString &workDir)
{
    QStringList problems;
    // language -> message key -> (translation, area)
    QHash<QString, QHash<QString, QPair<QString, QString>>> translated;
    // The translated table outlives this loop, which is what lets a text of one area be compared
    // with the same text of an earlier one.
    for (const ResourceArea &area : areas) {
        const kwqart::Catalogue fresh = scanArea(area, workDir);
        // A failed scan is reported as a problem itself and ends this area only. Its catalogues
        // then take no part in the comparison between areas either.
        if (!fresh.error.isEmpty()) {
            problems << fresh.error;
            continue;
        }
        for (auto c = area.catalogues.cbegin(); c != area.catalogues.cend(); ++c) {
            const kwqart::Catalogue committed = kwqart::readCatalogue(c.value());
            if (!committed.error.isEmpty()) {
                problems << committed.error;
                continue;
            }
            // Problems name the file without its folder, so their wording doesn't depend on where
            // the catalogue lies.
            const QString file = QFileInfo(c.value()).fileName();
            QHash<QString, kwqart::CatalogueMessage> byKey;
            for (const kwqart::CatalogueMessage &m : committed.messages)
                byKey.insert(key(m), m);
            // This goes one way, from the scanned texts to the committed ones: a committed message
            // that the sources no longer give is not reported here.
            for (const kwqart::CatalogueMessage &m : fresh.messages) {
                const auto found = byKey.constFind(key(m));
                // A message kept only as vanished is still found by its key but is not current, so
                // it counts as lacking, just like one that isn't there.
                if (found == byKey.cend() || !found->current())
                    problems << QStringLiteral("%1 lacks \"%2\"").arg(file, m.source);
                else if (!found->finished())
                    problems << QStringLiteral("%1 leaves \"%2\" unfinished").arg(file, m.source);
            }
            // Only finished messages are compared, since an unfinished one has no settled wording
            // that could conflict.
            for (const kwqart::CatalogueMessage &m : committed.messages) {
                if (!m.finished())
                    continue;
                auto &seen = translated[c.key()];
                // On a conflict the earlier translation stays in the table, so later areas are
                // measured against it too. With "Supprimer" from b_fr.ts and then "Effacer" from
                // c_fr.ts, one problem is added and "Supprimer" remains. When both agree, the
                // insert only updates the file name to the latest one.
                const auto other = seen.constFind(key(m));
                if (other != seen.cend() && other->first != m.translation)
                    problems << QStringLiteral("\"%1\" is \"%2\" in %3 but \"%4\" in %5")
                                    .arg(m.source, other->first, other->second, m.translation, file);
                else
                    seen.insert(key(m), {m.translation, file});
            }
        }
    }
    return problems;
}

// QVERIFY returns from this helper only: on a failed open the test is marked as failed, but its
// caller runs on. The file is closed on return, so it can be read straight away.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Wraps message elements in a minimal French catalogue. The context has to be PaintWidget, as in
// the test's translate() calls and the manifest stub, or no key would match.
QByteArray tsFile(const QByteArray &messages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"fr_FR\">"
           "<context><name>PaintWidget</name>" + messages + "</context></TS>";
}

} // namespace

// Two tests check the real catalogues, one tries out the check itself on made-up areas, and one
// looks for sources that the list of areas leaves out, which the check could not notice.
class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void mergedCataloguesLoadInBothBuilds();
    void committedCataloguesHoldEverySourceText();
    void checkFindsLackingUnfinishedAndConflictingTexts();
    void everyScreenSourceWithTextsBelongsToAnArea();
};

void TestCatalogues::mergedCataloguesLoadInBothBuilds()
{
    const QList<ResourceArea> areas = readResourceAreas();
    QVERIFY(!areas.isEmpty());
    for (UiBuild build : allBuilds()) {
        // The build has to be chosen first, because the ":/translation" path below is looked up in
        // the resource set then in use.
        QVERIFY(useBuild(build));
        for (const QString &lang : catalogueLanguages()) {
            QTranslator translator;
            QVERIFY2(translator.load(QStringLiteral(":/translation/text_") + lang), qPrintable(lang));
            QVERIFY(!translator.isEmpty());
            // Every finished entry of every area's committed catalogue is in it.
            for (const ResourceArea &area : areas) {
                const kwqart::Catalogue committed = kwqart::readCatalogue(area.catalogues.value(lang));
                QVERIFY2(committed.error.isEmpty(), qPrintable(committed.error));
                // Unfinished entries are skipped. An empty comment is passed as a null pointer,
                // meaning that the message has no disambiguation.
                for (const kwqart::CatalogueMessage &m : committed.messages)
                    if (m.finished())
                        QCOMPARE(translator.translate(qPrintable(m.context), qPrintable(m.source),
                                                      m.comment.isEmpty() ? nullptr : qPrintable(m.comment)),
                                 m.translation);
            }
        }
    }
}

void TestCatalogues::committedCataloguesHoldEverySourceText()
{
    QTemporaryDir work;
    const QStringList problems = catalogueProblems(readResourceAreas(), work.path());
    // The problems are collected before this single check, so one failing run lists them together
    // instead of stopping at the first.
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("run scripts/update-translations.sh and translate:\n")
                                            + problems.join(QLatin1Char('\n'))));
}

void TestCatalogues::checkFindsLackingUnfinishedAndConflictingTexts()
{
    QTemporaryDir work;
    const QString dir = work.path();
    // Each text meets another case in a_fr.ts: "Rename" is absent, "Delete" is unfinished and
    // "Old" has vanished.
    writeFile(dir + "/a.cpp", "QString a() { return QCoreApplication::translate(\"PaintWidget\", \"Rename\"); }\n"
                              "QString b() { return QCoreApplication::translate(\"PaintWidget\", \"Delete\"); }\n"
                              "QString c() { return QCoreApplication::translate(\"PaintWidget\", \"Old\"); }\n");
    writeFile(dir + "/b.cpp", "QString d() { return QCoreApplication::translate(\"PaintWidget\", \"Delete\"); }\n");
    writeFile(dir + "/a_fr.ts", tsFile("<message><source>Delete</source><translation type=\"unfinished\"></translation></message>"
                                       "<message><source>Old</source><translation type=\"vanished\">Vieux</translation></message>"));
    writeFile(dir + "/b_fr.ts", tsFile("<message><source>Delete</source><translation>Supprimer</translation></message>"));
    writeFile(dir + "/c_fr.ts", tsFile("<message><source>Delete</source><translation>Effacer</translation></message>"));
    writeFile(dir + "/art.json", R"({"images": [{"path": ":/1/tab", "size": [9, 9], "fg": "#ffffff", "bg": "#000000", "text": "Home"}]})");
    // Areas b and c scan the same source but have different French catalogues, which makes the
    // conflict. Their none.json is never written, so they run without a manifest, while area a
    // gets "Home" from art.json.
    const QList<ResourceArea> areas = {
        {"a", dir + "/art.json", {dir + "/a.cpp"}, {{"fr", dir + "/a_fr.ts"}}},
        {"b", dir + "/none.json", {dir + "/b.cpp"}, {{"fr", dir + "/b_fr.ts"}}},
        {"c", dir + "/none.json", {dir + "/b.cpp"}, {{"fr", dir + "/c_fr.ts"}}},
    };
    QStringList problems = catalogueProblems(areas, dir);
    // Sorting makes the result independent of the order of scanning. The conflict comes first
    // because its text starts with a quote, which sorts before letters.
    problems.sort();
    QCOMPARE(problems, (QStringList{
                           "\"Delete\" is \"Supprimer\" in b_fr.ts but \"Effacer\" in c_fr.ts",
                           "a_fr.ts lacks \"Home\"",
                           "a_fr.ts lacks \"Old\"",
                           "a_fr.ts lacks \"Rename\"",
                           "a_fr.ts leaves \"Delete\" unfinished",
                       }));
}


// A screen source whose tr() texts no area lists never reaches a catalogue:
// its messages would stay English in every language.
void TestCatalogues::everyScreenSourceWithTextsBelongsToAnArea()
{
    const QString root = QStringLiteral(KWQ_SOURCE_DIR);
    QStringList listed;
    for (const ResourceArea &area : readResourceAreas())
        listed << area.sources;
    // An area may list a file or a whole folder. The added slash keeps a folder entry such as
    // src/ui from also covering a neighbour such as src/uix.cpp.
    auto isListed = [&](const QString &file) {
        for (const QString &l : listed)
            if (file == l || file.startsWith(l + QLatin1Char('/')))
                return true;
        return false;
    };
    // The character before tr must not belong to an identifier, so QObject::tr("x") matches and
    // str("x") doesn't. A literal must follow, possibly on the next line; tr(name) is passed over.
    const QRegularExpression translated(QStringLiteral("(^|[^A-Za-z0-9_])tr\\(\\s*\""));
    QStringList unlisted;
    for (const QString &folder : {QStringLiteral("src"), QStringLiteral("src/ui"), QStringLiteral("src/installer"),
                                  QStringLiteral("src/restore")}) {
        // The iterator doesn't go down into subfolders, which is why src/ui and the others are
        // named beside src. A new folder with screen texts has to be added to the list above.
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The root and its slash are cut off, leaving a path such as src/ui/x.cpp for the
            // message.
            if (translated.match(QString::fromUtf8(f.readAll())).hasMatch() && !isListed(file))
                unlisted << file.mid(root.size() + 1);
        }
    }
    unlisted.sort();
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("add to an area of src/resources/areas.txt: ")
                                            + unlisted.join(QLatin1Char(' '))));
}

KWQ_SCREEN_TEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"

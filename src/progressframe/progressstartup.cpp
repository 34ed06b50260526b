/*
 * Turns start arguments into options, copies a fixed set of keys from a JSON file into an object,
 * and maps a language code to a translation catalogue that it can load and install. The functions
 * share no state: each works from its arguments, and the choice returned by the table lookup is
 * the input of the installing step. The merge changes only the object in memory and writes no
 * file.
 */
#include "progressstartup.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTranslator>

namespace kwqprogress {

StartOptions parseStartOptions(const QStringList &args, bool acceptShowInfo, const StartOptions &defaults)
{
    StartOptions o = defaults;
    // Several options may be armed at once: "-font -lang Sans fr" gives font Sans, then language
    // fr. An option stays armed until a value reaches it, and a later value for the same option
    // replaces the earlier one.
    bool fontArmed = false;
    bool styleArmed = false;
    bool langArmed = false;
    for (const QString &arg : args) {
        if (acceptShowInfo && arg == QLatin1String("-showinfo")) {
            o.showInfo = true;
        } else if (arg == QLatin1String("-font")) {
            fontArmed = true;
        } else if (arg == QLatin1String("-style")) {
            styleArmed = true;
        } else if (arg == QLatin1String("-lang")) {
            langArmed = true;
        } else if (arg == QLatin1String("-version")) {
            o.versionAsked = true;
            return o;
        } else {
            const QString value = arg.trimmed();
            if (fontArmed) {
                o.fontName = value;
                fontArmed = false;
            } else if (styleArmed) {
                o.fontStyle = value;
                styleArmed = false;
            } else if (langArmed) {
                o.language = value;
                o.languageGiven = true;
                langArmed = false;
            }
        }
    }
    return o;
}

bool mergeDeveloperConfig(const QString &filename, QJsonObject &resultObj, bool versionGuard)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // A document that is an array gives an empty object here and fails the version check.
    const QJsonObject source = doc.object();
    if (!source.contains(QLatin1String("version")))
        return false;
    const int sourceVersion = source.value(QLatin1String("version")).toInt(0);
    const int targetVersion = resultObj.value(QLatin1String("version")).toInt(0);
    // A version that is missing or not an integer counts as 0, so a target without one accepts 1
    // but refuses 0. Every refusal comes before the first write to the target.
    if (versionGuard && targetVersion >= sourceVersion)
        return false;
    resultObj.insert(QStringLiteral("version"), sourceVersion);

    enum Kind { Bool, String };
    const struct
    {
        const char *key;
        Kind kind;
    } keys[] = {
        {"developer_mode", Bool}, {"printer_type", String},    {"printer_name", String},
        {"printer_serial_number", String}, {"screen_portrait", Bool}, {"language", String},
    };
    for (const auto &k : keys) {
        const QString name = QLatin1String(k.key);
        if (!source.contains(name)) {
            resultObj.remove(name);
            continue;
        }
        // A value of the wrong type is not skipped: it becomes false or an empty string.
        const QJsonValue value = source.value(name);
        if (k.kind == Bool)
            resultObj.insert(name, value.toBool(false));
        else
            resultObj.insert(name, value.toString());
    }
    return true;
}

LanguageChoice chooseLanguage(const QString &code)
{
    const struct
    {
        const char *code;
        const char *catalogue;
        int language;
    } table[] = {
        {"cn", ":/translation/text_cn", 1}, {"en", "", 0},
        {"fr", ":/translation/text_fr", 2}, {"ru", ":/translation/text_ru", 3},
        {"jp", ":/translation/text_jp", 4},
    };
    for (const auto &row : table) {
        if (code.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(row.catalogue), row.language};
    }
    return {};
}

std::unique_ptr<QTranslator> installCatalogue(const LanguageChoice &choice)
{
    if (choice.catalogue.isEmpty())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(choice.catalogue))
        return nullptr;
    // The application does not take ownership, and a destroyed QTranslator removes itself from it,
    // so the caller must keep the returned pointer for as long as texts are to be translated.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace kwqprogress

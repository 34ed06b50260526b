#ifndef KWQ_PROGRESSSTARTUP_H
#define KWQ_PROGRESSSTARTUP_H

// Start-up rules the installer and the restore program share: the command
// line, the merge of the provisioning keys of a printer configuration, and
// the language table.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace kwqprogress {

struct StartOptions
{
    QString fontName;
    QString fontStyle;
    QString language = QStringLiteral("en");
    bool languageGiven = false;  // "-lang" received a value
    bool showInfo = false;       // "-showinfo" (restore program only)
    bool versionAsked = false;   // "-version": print the version and exit
};

// Read the arguments after the program name. "-font", "-style" and "-lang"
// arm their option; any other argument is a value, trimmed, for the first
// armed option in the order font, style, lang (a value with none armed is
// ignored). "-version" ends the reading. With `acceptShowInfo`, "-showinfo"
// sets showInfo and is never a value. `defaults` gives font and style.
StartOptions parseStartOptions(const QStringList &args, bool acceptShowInfo, const StartOptions &defaults);

// Merge the provisioning keys of the JSON file `filename` into `resultObj`:
// false when the file cannot be read, is not JSON or has no "version".
// With `versionGuard`, also false (the target unchanged) unless the file's
// version is above the target's. Otherwise the target's "version" becomes
// the file's and each of "developer_mode", "printer_type", "printer_name",
// "printer_serial_number", "screen_portrait", "language" is copied
// (converted to bool or string) or, when the file lacks it, removed.
bool mergeDeveloperConfig(const QString &filename, QJsonObject &resultObj, bool versionGuard);

// A language code ("cn", "en", "fr", "ru", "jp", any case) and what it
// selects: the catalogue to load (empty for English and unknown codes) and
// the process-wide language number.
struct LanguageChoice
{
    QString catalogue;
    int globalLanguage = 0;
};
LanguageChoice chooseLanguage(const QString &code);

// Load the choice's catalogue and install it on the application; null
// (nothing installed) for English or a catalogue that does not load.
std::unique_ptr<QTranslator> installCatalogue(const LanguageChoice &choice);

} // namespace kwqprogress

#endif // KWQ_PROGRESSSTARTUP_H

/*
 * Converts dotted versions to 64-bit values and back, extracts application and firmware releases
 * from an XML document, and builds the query URLs for two services. Both URL builders take a copy
 * of the service settings, derive the printer's fields from it, join them into one encoded query
 * and let buildUrl check the host. The settings live in one store shared by the whole process,
 * filled from a JSON file on first use or replaced by the setter or a reload; a mutex guards it. A
 * missing host setting or one that is not valid ends in an empty URL, which callers must check
 * for.
 */
#include "VersionUtility.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/checkednumber.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QStringList>
#include <QTextCodec>
#include <QUrl>

#include <pugixml.hpp>

#include <cstring>

namespace {

constexpr int TIME_SUFFIX_LENGTH = 6;
constexpr const char *PROCESSOR = "imx6";
constexpr const char *PLATFORM = "Ycoto";
constexpr const char *FLAG_64BIT = "0";

// The mutex covers both other members: loaded tells whether settings may be handed out as they are
// or the file must be read first.
struct SettingsStore
{
    QMutex mutex;
    bool loaded = false;
    ServiceSettings settings;
};

// A function-local static is constructed on the first call, and C++ makes that construction
// thread-safe, so the store is ready however early it is needed.
SettingsStore &settingsStore()
{
    static SettingsStore store;
    return store;
}

// Read the settings file; the suffix is checked but never logged.
bool readServiceSettings(ServiceSettings &out)
{
    // Starting from defaults means that both early returns below leave empty settings, not a
    // mixture with what the caller had in out.
    out = ServiceSettings();
    QFile file(applicationFile(APP_CONFIG_DIR, QLatin1String(SERVICE_SETTINGS_NAME)));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "[VersionUtility]" << "service settings not found:" << file.fileName();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning() << "[VersionUtility]" << "service settings malformed:" << file.fileName();
        return false;
    }
    const QJsonObject obj = doc.object();
    out.updateHost = obj.value(QLatin1String("update_host")).toString();
    out.cloudHost = obj.value(QLatin1String("cloud_host")).toString();
    out.timeSuffix = obj.value(QLatin1String("time_suffix")).toString();
    const QJsonValue timeout = obj.value(QLatin1String("request_timeout_ms"));
    // The value is cut to a whole number and held within int: 2500.9 gives 2500, and 1e12 gives
    // the largest int. A number below 1 or a value of another type is reported and leaves 0, while
    // a missing key leaves 0 silently.
    if (timeout.isDouble() && timeout.toDouble() >= 1)
        out.requestTimeoutMs = clampToInteger<int>(timeout.toDouble());
    else if (!timeout.isUndefined())
        qWarning() << "[VersionUtility]" << "request time-out in service settings is not a positive number";
    out.cloudCaFile = obj.value(QLatin1String("cloud_ca_file")).toString();
    if (!out.cloudCaFile.isEmpty() && QFileInfo(out.cloudCaFile).isRelative())
        out.cloudCaFile = applicationFile(APP_CONFIG_DIR, out.cloudCaFile);
    // A suffix of the wrong length is dropped, but the function still returns true, so the hosts
    // and the time-out stay usable. Time stamps then go out without a suffix.
    if (out.timeSuffix.size() != TIME_SUFFIX_LENGTH) {
        qWarning() << "[VersionUtility]" << "time suffix in service settings is not" << TIME_SUFFIX_LENGTH
                   << "characters";
        out.timeSuffix.clear();
    }
    return true;
}

// Read the version fields and the release note of one "application"
// element into target.
void readApplication(const pugi::xml_node &app, const char *osValue, VersionType &target, int &msgid,
                     bool &fetched, const QString &langStr)
{
    // Attributes are taken in document order, so "os" has to come before the version fields: with
    // major="2" os="ARM" minor="1", the minor is stored and the major is passed over.
    bool osvalid = false;
    for (pugi::xml_attribute attr = app.first_attribute(); attr; attr = attr.next_attribute()) {
        const QString name = QString::fromUtf8(attr.name());
        const QString value = QString::fromUtf8(attr.value());
        if (name == QLatin1String("os")) {
            osvalid = value == QLatin1String(osValue);
        } else if (name == QLatin1String("msgid")) {
            msgid = value.toInt();
        } else if (osvalid) {
            // The version fields count only after a matching "os".
            if (name == QLatin1String("major"))
                target.major = value.toInt();
            else if (name == QLatin1String("minor"))
                target.minor = value.toInt();
            else if (name == QLatin1String("revision"))
                target.revision = value.toInt();
            else if (name == QLatin1String("build"))
                target.build = value.toInt();
        }
    }
    // The flag is set here but not cleared, so an element for another system cannot undo a release
    // found earlier. The caller has to start it at false.
    if (osvalid && target.isValid())
        fetched = true;

    // Each note overwrites the one before, so the last "releasenote" wins. A missing language
    // child reads as an empty string, not a null pointer.
    for (pugi::xml_node note = app.child("releasenote"); note; note = note.next_sibling("releasenote")) {
        const char *eng = note.child("eng").child_value();
        const char *chn = note.child("chn").child_value();
        if (langStr == QLatin1String("cn")) {
            // The Chinese note is GB18030 inside the otherwise UTF-8 document.
            QTextCodec *codec = QTextCodec::codecForName("GB18030");
            // Qt returns a null codec when it has no support for the name; Latin-1 then keeps each
            // byte as one character instead of losing the note.
            target.releaseNote = codec ? codec->toUnicode(chn) : QString::fromLatin1(chn);
        } else {
            target.releaseNote = QString::fromUtf8(eng);
        }
    }
}

// The shared fields of both URLs; hash and localtime are handed back.
struct PrinterDescription
{
    QString hash;
    QString version;
    QString localtime;
};

PrinterDescription describePrinter(const QString &printerStr, const QString &verStr, const QString &serialNoStr,
                                   const QString &timeSuffix)
{
    PrinterDescription d;
    // The hash is plain text, not a digest: the serial number followed by the machine type,
    // zero-padded to four digits. Serial "AB12" with type 7 gives "AB120007".
    d.hash = serialNoStr + QStringLiteral("%1").arg(int(parseMachineTypeFromString(printerStr)), 4, 10, QLatin1Char('0'));
    d.version = QString::number(VersionUtility::ConvertVersionStringToValue(verStr.toUtf8().toStdString()));
    // Despite its name the stamp is in UTC. The quoted X is a literal separator between date and
    // time, and dashes replace the colons.
    d.localtime = platformNow().toUTC().toString(QStringLiteral("yyyy-MM-dd'X'HH-mm-ss")) + timeSuffix;
    return d;
}

// Append one field, "key=" and its value percent-encoded, so that no
// character of the value can end the field or change the request. An empty
// value is written as "key=" too: the services read a bare key as a field
// without a value (which is what QUrlQuery would write).
void addField(QString &query, const char *key, const QString &value)
{
    if (!query.isEmpty())
        query += QLatin1Char('&');
    // A value "a&b=c" becomes "a%26b%3Dc". Percent-encoding yields pure ASCII, so the Latin-1
    // conversion loses nothing.
    query += QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Fields 4 to 12, shared by both URLs.
void addDescriptionFields(QString &query, const PrinterDescription &d, const QString &langStr,
                          const QString &appName, const QString &eth0addr, const QString &mlan0addr)
{
    addField(query, "processor", QString::fromLatin1(PROCESSOR));
    addField(query, "platform", QString::fromLatin1(PLATFORM));
    addField(query, "64bit", QString::fromLatin1(FLAG_64BIT));
    addField(query, "language", langStr);
    addField(query, "version", d.version);
    addField(query, "appname", appName);
    addField(query, "localtime", d.localtime);
    addField(query, "eth0addr", eth0addr);
    addField(query, "mlan0addr", mlan0addr);
}

// Split a host setting into the host and an optional port ("host:8123",
// "[::1]:8123"); a bare IPv6 address has no port. False when a port is
// named but is not a number from 1 to 65535.
bool splitHostPort(const QString &setting, QString &host, int &port)
{
    // These defaults are the answer for a setting without a port, and they also stay in place when
    // the port is rejected.
    host = setting;
    port = -1;
    int colon = -1;
    if (setting.startsWith(QLatin1Char('['))) {
        const int close = setting.indexOf(QLatin1Char(']'));
        // Only a colon directly after the bracket starts a port. In "[::1]:8123" the bracket
        // closes at index 4 and the colon is at 5, giving host "[::1]" and port 8123.
        if (close > 0 && close + 1 < setting.size() && setting.at(close + 1) == QLatin1Char(':'))
            colon = close + 1;
    } else if (setting.count(QLatin1Char(':')) == 1) {
        colon = setting.indexOf(QLatin1Char(':'));
    }
    if (colon < 0)
        return true;
    const QString digits = setting.mid(colon + 1);
    // Five digits at most keep toInt from overflowing, and the check of each character refuses
    // forms toInt would accept, such as "+80". "host:" fails because nothing follows the colon.
    bool ok = !digits.isEmpty() && digits.size() <= 5;
    for (const QChar c : digits)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = ok ? digits.toInt() : 0;
    if (value < 1 || value > 65535)
        return false;
    host = setting.left(colon);
    port = value;
    return true;
}

// The URL, or empty (with a warning naming the setting) when the host
// setting is no valid host.
QString buildUrl(const char *scheme, const char *what, const QString &hostSetting, const QString &path,
                 const QString &query)
{
    QString host;
    int port = -1;
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme));
    // When the split fails, the URL's host stays empty, so the check below rejects a bad port and
    // a bad host alike. A port of -1 means none to QUrl.
    if (splitHostPort(hostSetting, host, port)) {
        url.setHost(host, QUrl::StrictMode);
        url.setPort(port);
    }
    if (host.isEmpty() || url.host().isEmpty() || !url.isValid()) {
        qWarning() << "[VersionUtility]" << what << "host is not valid:" << hostSetting;
        return QString();
    }
    url.setPath(path);
    // The query arrives already percent-encoded by addField; strict mode takes it as it stands,
    // without trying to repair it.
    url.setQuery(query, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

quint64 VersionUtility::ConvertVersionStringToValue(std::string str)
{
    const QStringList parts =
        QString::fromUtf8(str.data(), int(str.size())).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return 0;
    qint64 numbers[4];
    for (int i = 0; i < 4; ++i)
        numbers[i] = parts.at(i).trimmed().toInt();
    const quint32 high = quint32(((numbers[0] * 256 + numbers[1]) * 256 + numbers[2]) & 0xffffffff);
    // The build is added as a signed number: a negative build borrows from
    // the high word.
    return (quint64(high) << 32) + quint64(numbers[3]);
}

// Undoes the packing exactly when major, minor and revision are each 0 to 255 and the build is not
// negative. The top 8 bits of the high word are dropped.
std::string VersionUtility::ConvertValueToVersionString(quint64 value)
{
    const quint32 high = quint32(value >> 32);
    const quint32 low = quint32(value & 0xffffffff);
    return QStringLiteral("%1.%2.%3.%4")
        .arg((high >> 16) & 255)
        .arg((high >> 8) & 255)
        .arg(high & 255)
        .arg(low)
        .toStdString();
}

bool VersionUtility::ParseVersionFromXML(const QByteArray &buffer, int &msgid1, int &msgid2, VersionType &newVer,
                                         bool &mcuFlag, VersionType &mcuVer, QString langStr)
{
    // Cleared before the early returns, so an empty or unparsable document cannot leave an old
    // firmware flag set.
    mcuFlag = false;
    if (buffer.isEmpty())
        return false;
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(buffer.constData(), size_t(buffer.size()), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        return false;

    bool fetchFlag = false;
    bool fetchMCUFlag = false;
    // The sections are siblings at the top level of the document, so the loop goes over all its
    // top nodes instead of descending from a single root.
    for (pugi::xml_node section = doc.first_child(); section; section = section.next_sibling()) {
        if (section.type() != pugi::node_element)
            continue;
        const bool isApp = std::strcmp(section.name(), "kwq") == 0;
        const bool isFirmware = std::strcmp(section.name(), "firmware") == 0;
        if (!isApp && !isFirmware)
            continue;
        // Several releases may be listed, and each match writes into the same structure, so a
        // later one replaces the fields it names. Fields that no match names keep the caller's
        // values.
        for (pugi::xml_node app = section.child("application"); app; app = app.next_sibling("application")) {
            if (isApp)
                readApplication(app, "ARM", newVer, msgid1, fetchFlag, langStr);
            else
                readApplication(app, "MCU", mcuVer, msgid2, fetchMCUFlag, langStr);
        }
    }
    mcuFlag = fetchMCUFlag;
    return fetchFlag;
}

QString VersionUtility::GetVersionRequestURL(QString urlPath, QString appName, QString idStr, QString printerStr,
                                             QString verStr, QString serialNoStr, QString langStr,
                                             QString eth0addr, QString mlan0addr)
{
    const ServiceSettings settings = serviceSettings();
    if (settings.updateHost.isEmpty()) {
        qWarning() << "[VersionUtility]" << "update service host is not configured";
        return QString();
    }
    const PrinterDescription d = describePrinter(printerStr, verStr, serialNoStr, settings.timeSuffix);
    QString query;
    addField(query, "id", idStr);
    addField(query, "hash", d.hash);
    addDescriptionFields(query, d, langStr, appName, eth0addr, mlan0addr);
    return buildUrl("http", "update service", settings.updateHost, QStringLiteral("/admin/") + urlPath, query);
}

QString VersionUtility::GetLogPostURL(QString urlPath, QString appName, QString printerStr, QString verStr,
                                      QString serialNoStr, QString langStr, QString eth0addr, QString mlan0addr,
                                      QString &targetHash, QString &targetLocalTime)
{
    const ServiceSettings settings = serviceSettings();
    if (settings.cloudHost.isEmpty()) {
        qWarning() << "[VersionUtility]" << "cloud service host is not configured";
        return QString();
    }
    const PrinterDescription d = describePrinter(printerStr, verStr, serialNoStr, settings.timeSuffix);
    QString query;
    addField(query, "hash", d.hash);
    addDescriptionFields(query, d, langStr, appName, eth0addr, mlan0addr);
    const QString url =
        buildUrl("https", "cloud service", settings.cloudHost, QStringLiteral("/printersync/api/v1/") + urlPath, query);
    if (url.isEmpty())
        return url;
    // The outputs are set only once the URL exists. They must come from the same description as
    // the query, since a second look at the clock could give a different stamp.
    targetHash = d.hash;
    targetLocalTime = d.localtime;
    return url;
}

ServiceSettings VersionUtility::serviceSettings()
{
    SettingsStore &store = settingsStore();
    QMutexLocker lock(&store.mutex);
    // The lock is held while the file is read, so threads arriving together cause one read. The
    // result is ignored and loaded is set regardless, so a missing file is not tried again on each
    // call.
    if (!store.loaded) {
        readServiceSettings(store.settings);
        store.loaded = true;
    }
    return store.settings;
}

void VersionUtility::setServiceSettings(const ServiceSettings &settings)
{
    SettingsStore &store = settingsStore();
    QMutexLocker lock(&store.mutex);
    store.settings = settings;
    // Marking the store as loaded keeps a later serviceSettings call from overwriting these values
    // with the file's.
    store.loaded = true;
}

bool VersionUtility::loadServiceSettings()
{
    ServiceSettings fresh;
    // The file is read into a local before the lock is taken, so other threads keep getting the
    // old settings meanwhile and then see the new ones as a whole.
    const bool ok = readServiceSettings(fresh);
    SettingsStore &store = settingsStore();
    QMutexLocker lock(&store.mutex);
    store.settings = fresh;
    store.loaded = true;
    return ok;
}

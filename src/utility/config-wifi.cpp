// "config/wifi.xml": the Wi-Fi radio state and the known wireless networks.

#include "config.h"

#include "config-io.h"
#include "global.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <pugixml.hpp>

namespace {

// Names and keys are read as they were written: white space alone is a
// valid name or WPA key, so it is kept where it is an element's only text.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// The text of an element's first child, decoded as UTF-8.
QString elementText(const pugi::xml_node &node)
{
    // An element without content has no child; pugixml then returns an empty string for the value,
    // so the result is an empty text and not an error. Numbers read through this function become 0
    // in that case.
    return QString::fromUtf8(node.first_child().value());
}

// True when a record holds a text the file cannot carry (a NUL).
bool holdsNul(const WifiRecord &record)
{
    // The texts are handed to pugixml as C strings, which end at the first NUL: a key "ab", NUL,
    // "cd" would be saved as "ab".
    for (const QString *text : {&record.ESSID, &record.Address, &record.PSK, &record.PassPSK})
        if (text->contains(QChar(0)))
            return true;
    return false;
}

// Read one "item" element; fields start from a new record.
WifiRecord readItem(const pugi::xml_node &item)
{
    WifiRecord record;
    // Fields are recognised by name, so their order does not matter and unknown ones are skipped.
    // A missing field keeps the value of a new record.
    for (pugi::xml_node field = item.first_child(); field; field = field.next_sibling()) {
        const QString name = QString::fromUtf8(field.name());
        if (name == QLatin1String("address"))
            record.Address = elementText(field);
        else if (name == QLatin1String("essid"))
            record.ESSID = elementText(field);
        else if (name == QLatin1String("psk"))
            record.PSK = elementText(field);
        else if (name == QLatin1String("pass_psk"))
            record.PassPSK = elementText(field);
        else if (name == QLatin1String("use_key"))
            record.keyFlag = elementText(field).toInt() > 0;
        else if (name == QLatin1String("priority"))
            record.priority = elementText(field).toInt();
    }
    return record;
}

// The node is a light handle passed by value; appending through it still changes the document. An
// empty text gives an element without a child, which elementText reads back as empty.
void appendText(pugi::xml_node parent, const char *name, const QString &text)
{
    pugi::xml_node node = parent.append_child(name);
    // set_value copies the text into the document, so the temporary UTF-8 bytes may go at the end
    // of the statement.
    if (!text.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
}

// Serves both lists. The element names must match those that readItem compares, or the field is
// dropped at the next load.
void appendItem(pugi::xml_node parent, const WifiRecord &record)
{
    pugi::xml_node item = parent.append_child("item");
    appendText(item, "address", record.Address);
    appendText(item, "essid", record.ESSID);
    appendText(item, "use_key", record.keyFlag ? QStringLiteral("1") : QStringLiteral("0"));
    appendText(item, "psk", record.PSK);
    appendText(item, "pass_psk", record.PassPSK);
    appendText(item, "priority", QStringLiteral("%1").arg(record.priority));
}

// Collects pugixml's output in memory, so the file can be written
// atomically. A carriage return reaches the output only from element text
// (the layout uses line feeds); XML readers turn a raw one into a line feed,
// so it is written as a character reference.
class ByteWriter : public pugi::xml_writer
{
public:
    // pugixml may deliver the output in several pieces, so each call appends. Checking single
    // bytes works across the borders between pieces and inside UTF-8 text, where the byte of a
    // carriage return is never part of a longer character.
    void write(const void *data, size_t size) override
    {
        const char *text = static_cast<const char *>(data);
        for (size_t i = 0; i < size; ++i) {
            if (text[i] == '\r')
                bytes.append("&#13;");
            else
                bytes.append(text[i]);
        }
    }
    QByteArray bytes;
};

} // namespace

WifiConfig globalWifiCfg;

// Key, pass key and priority are left out, so a record with a new password still counts as the
// same network. The key flag is included: an open and a protected network with equal name and
// address are two records.
bool WifiRecord::equalTo(const WifiRecord &other) const
{
    return keyFlag == other.keyFlag && ESSID == other.ESSID && Address == other.Address;
}

// Meant for scanned records. One made by addCustomRecord has no address and does not pass, so the
// loader tests custom records by name alone.
bool WifiRecord::isValid() const
{
    return !ESSID.isEmpty() && !Address.isEmpty();
}

WifiConfig::WifiConfig()
    : is_wifi_power_on(false)
    , wifiCfgValid(false)
{
}

QString WifiConfig::filePath()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(WIFI_CFG_NAME));
}

// Also clears the valid flag, so after resetFile isWifiCfgValid stays false until a load succeeds,
// even though a new file was written.
void WifiConfig::reset()
{
    is_wifi_power_on = false;
    wifi_records.clear();
    custom_records.clear();
    wifiCfgValid = false;
}

bool WifiConfig::loadFile()
{
    QMutexLocker lock(&configMutex());
    wifiCfgValid = loadWifiFile();
    return wifiCfgValid;
}

bool WifiConfig::saveFile() const
{
    QMutexLocker lock(&configMutex());
    qDebug() << "[Config]" << "save wifi config file";
    return saveWifiFile();
}

bool WifiConfig::resetFile()
{
    QMutexLocker lock(&configMutex());
    reset();
    return saveFile();
}

bool WifiConfig::isWifiCfgValid() const
{
    return wifiCfgValid;
}

// Changes the list in memory; saveFile brings it to disk. A match under equalTo is replaced whole
// and keeps its place, otherwise the record goes to the end.
void WifiConfig::addWifiRecord(QString address, QString essid, QString psk, QString passpsk, int priority,
                               bool keyflag)
{
    WifiRecord record;
    record.Address = address;
    record.ESSID = essid;
    record.PSK = psk;
    record.PassPSK = passpsk;
    // Refused before the list is touched, because one such record would make saveWifiFile reject
    // the whole file.
    if (holdsNul(record)) {
        qDebug() << "[Config]" << "wifi record refused: a text holds a NUL character";
        return;
    }
    record.priority = priority;
    record.keyFlag = keyflag;
    for (WifiRecord &stored : wifi_records) {
        if (stored.equalTo(record)) {
            stored = record;
            return;
        }
    }
    wifi_records.append(record);
}

// Custom networks are told apart by name alone, so a second call with the same name replaces the
// first key. Address and pass key stay at the values of a new record.
void WifiConfig::addCustomRecord(QString essid, QString psk)
{
    WifiRecord record;
    record.ESSID = essid;
    record.PSK = psk;
    if (holdsNul(record)) {
        qDebug() << "[Config]" << "custom wifi record refused: a text holds a NUL character";
        return;
    }
    // Derived, not passed in: a network with a key needs one, and one without is open.
    // loadWifiFile applies the same rule.
    record.keyFlag = !psk.isEmpty();
    record.priority = 1;
    for (WifiRecord &stored : custom_records) {
        if (stored.ESSID == essid) {
            stored = record;
            return;
        }
    }
    custom_records.append(record);
}

// Ignores the key flag, so of two records that differ only in that flag the earlier one is
// returned. Without a match the caller's record stays untouched.
bool WifiConfig::findWifiRecord(QString essid, QString address, WifiRecord &record) const
{
    for (const WifiRecord &stored : wifi_records) {
        if (stored.ESSID == essid && stored.Address == address) {
            record = stored;
            return true;
        }
    }
    return false;
}

bool WifiConfig::findCustomRecord(QString essid, WifiRecord &record) const
{
    for (const WifiRecord &stored : custom_records) {
        if (stored.ESSID == essid) {
            record = stored;
            return true;
        }
    }
    return false;
}

bool WifiConfig::loadWifiFile()
{
    const QString path = filePath();
    configio::removeStaleTemporaries(path);
    {
        // Tests that the file exists and opens; the braces close it again before pugixml opens it
        // by path.
        QFile probe(path);
        if (!probe.exists() || !probe.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
    }
    pugi::xml_document doc;
    if (!doc.load_file(QFile::encodeName(path).constData(), kParseOptions, pugi::encoding_auto))
        return false;

    // Emptied only after the file has parsed, so a failed load keeps the scanned networks in
    // memory.
    wifi_records.clear();
    // The parse options drop the XML declaration and comments, so the first child is the root
    // element. Its name is not checked.
    const pugi::xml_node root = doc.first_child();
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        const QString name = QString::fromUtf8(child.name());
        if (name == QLatin1String("wifi_power_on")) {
            is_wifi_power_on = elementText(child).toInt() > 0;
        } else if (name == QLatin1String("wifi_custom")) {
            for (pugi::xml_node item = child.child("item"); item; item = item.next_sibling("item")) {
                WifiRecord record = readItem(item);
                qDebug() << "[Config]" << "get custom:" << record.ESSID << record.Address;
                if (record.ESSID.isEmpty())
                    continue;
                // Overrides "use_key" from the file: an item with the flag 0 and a key "abc" ends
                // up with the flag set.
                record.keyFlag = !record.PSK.isEmpty();
                custom_records.append(record);
            }
        } else if (name == QLatin1String("wifi_record")) {
            for (pugi::xml_node item = child.child("item"); item; item = item.next_sibling("item")) {
                const WifiRecord record = readItem(item);
                qDebug() << "[Config]" << "get record:" << record.ESSID << record.Address;
                // findWifiRecord looks for name and address together, so a record lacking either
                // is left out.
                if (record.isValid())
                    wifi_records.append(record);
            }
        }
    }
    return true;
}

bool WifiConfig::saveWifiFile() const
{
    // A NUL would cut the text short in the file: keep the old file whole.
    for (const QVector<WifiRecord> *list : {&custom_records, &wifi_records}) {
        for (const WifiRecord &record : *list) {
            if (holdsNul(record)) {
                qDebug() << "[Config]" << "wifi config not saved: a record holds a NUL character";
                return false;
            }
        }
    }
    const QString dir = applicationFolder(APP_CONFIG_DIR);
    // mkdir creates just the last folder of the path; if its parent is missing too, the save fails
    // here.
    if (!QDir(dir).exists() && !QDir().mkdir(dir))
        return false;

    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    pugi::xml_node root = doc.append_child("config");
    appendText(root, "wifi_power_on", is_wifi_power_on ? QStringLiteral("1") : QStringLiteral("0"));
    pugi::xml_node custom = root.append_child("wifi_custom");
    // Both lists are written in their order in memory, which a load restores; this matters because
    // lookups return the first match.
    for (const WifiRecord &record : custom_records)
        appendItem(custom, record);
    pugi::xml_node scanned = root.append_child("wifi_record");
    for (const WifiRecord &record : wifi_records)
        appendItem(scanned, record);

    ByteWriter writer;
    // Builds the whole text in memory first, in the encoding that elementText expects, so the old
    // file is replaced in one step.
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    // Readable by the owner only, since the records hold network keys in plain text.
    return configio::writeOwnerOnlyFile(filePath(), writer.bytes);
}

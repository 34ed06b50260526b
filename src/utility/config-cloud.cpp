// "config/cloud.cfg": whether the printer is bound to a cloud account, and
// with which account.

#include "config.h"

#include "config-io.h"
#include "global.h"
#include "simplecrypt.h"

#include <QDebug>
#include <QJsonObject>

namespace {

const char *const KEY_BIND = "cloud_bind";
const char *const KEY_USER = "user_name";
const char *const KEY_PASS = "user_pass";

} // namespace

CloudConfig globalCloudCfg;

CloudConfig::CloudConfig()
    : cloudCfgValid(false)
{
    reset();
}

QString CloudConfig::filePath()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(CLOUD_CFG_NAME));
}

// Changes the fields in memory and leaves cloudCfgValid alone; the file changes when resetFile
// saves afterwards.
void CloudConfig::reset()
{
    isCloudBinded = false;
    userName.clear();
    password.clear();
}

// The result is kept for isCloudConfigValid, which therefore tells how the last load went; saving
// or resetting does not change it.
bool CloudConfig::loadFile()
{
    QMutexLocker lock(&configMutex());
    cloudCfgValid = loadCloudCfg();
    return cloudCfgValid;
}

bool CloudConfig::saveFile() const
{
    QMutexLocker lock(&configMutex());
    qDebug() << "[Config]" << "save cloud file";
    return saveCloudCfg();
}

// Holds the lock over both steps so that no load or save of a configuration comes in between.
// saveFile locks again, which works because configMutex is recursive.
bool CloudConfig::resetFile()
{
    QMutexLocker lock(&configMutex());
    reset();
    return saveFile();
}

bool CloudConfig::isCloudConfigValid() const
{
    return cloudCfgValid;
}

bool CloudConfig::saveCloudCfg() const
{
    SimpleCrypt crypt(passwordKey());
    QJsonObject obj;
    obj.insert(QLatin1String(KEY_BIND), isCloudBinded);
    obj.insert(QLatin1String(KEY_USER), userName);
    // Encrypted with the key that loadCloudCfg uses to decrypt; the two must change together.
    obj.insert(QLatin1String(KEY_PASS), crypt.encryptToString(password));
    return configio::writeJsonObject(filePath(), obj);
}

bool CloudConfig::loadCloudCfg()
{
    QJsonObject obj;
    if (!configio::readConfigObject(filePath(), "cloud config", obj))
        return false;
    // A key missing from the file leaves its field as it was, so a partial file overlays the
    // current values instead of resetting them.
    if (obj.contains(QLatin1String(KEY_BIND)))
        isCloudBinded = obj.value(QLatin1String(KEY_BIND)).toBool(false);
    if (obj.contains(QLatin1String(KEY_USER)))
        userName = obj.value(QLatin1String(KEY_USER)).toString();
    if (obj.contains(QLatin1String(KEY_PASS))) {
        SimpleCrypt crypt(passwordKey());
        password = crypt.decryptToString(obj.value(QLatin1String(KEY_PASS)).toString());
    }
    return true;
}

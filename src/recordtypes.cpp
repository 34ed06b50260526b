/*
 * Enters the value types that signals carry into Qt's meta-type table in one pass.
 */
#include "recordtypes.h"

#include "network/networktasktype.h"
#include "network/wifiinfo.h"
#include "print/serialrecords.h"
#include "tasks/taskshotstate.h"

#include <QList>
#include <QMetaType>
#include <QString>

void registerRecordTypes()
{
    // Queued connections look types up by name, so each string must match the spelling in the
    // signal.
    qRegisterMetaType<QList<std::string>>("QList<std::string>");
    qRegisterMetaType<SerialRuningInfo>("SerialRuningInfo");
    qRegisterMetaType<WifiInfo>("WifiInfo");
    qRegisterMetaType<QList<WifiInfo>>("QList<WifiInfo>");
    qRegisterMetaType<NetworkTaskType>("NetworkTaskType");
    qRegisterMetaType<TaskShotState>("TaskShotState");
    qRegisterMetaType<qintptr>("qintptr");
    qRegisterMetaType<QList<QString>>("QList<QString>");
}

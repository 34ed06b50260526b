#ifndef KWQ_RECORDTYPES_H
#define KWQ_RECORDTYPES_H

// The records library: plain values that travel in queued signals between
// the libraries (the serial link's status record and log, print/serialrecords.h;
// the Wi-Fi record, network/wifiinfo.h; the network job kind,
// network/networktasktype.h; the snapshot outcome, tasks/taskshotstate.h).
//
// A static library's start-up registration runs only in a program that
// links its object, so the records' meta-types are registered by one call
// that every program makes at start, before any task thread runs.

// Register the records' meta-types under the names queued connections use
// ("QList<std::string>", "SerialRuningInfo", "WifiInfo", "QList<WifiInfo>", "NetworkTaskType",
// "TaskShotState", and "qintptr" and "QList<QString>", which the records'
// signals carry beside them). Safe to call more than once, from any thread.
void registerRecordTypes();

#endif // KWQ_RECORDTYPES_H

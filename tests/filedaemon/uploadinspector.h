#ifndef UPLOADINSPECTOR_H
#define UPLOADINSPECTOR_H

// What the upload daemon's tests may read or set inside its tasks.

#include "filedaemon/localmessagetask.h"
#include "filedaemon/remoteclienttask.h"

struct UploadLinkInspector {
    static int uploadingNum(const LocalMessageTask &link) { return link.uploadingNum; }
    static int records(const LocalMessageTask &link) { return int(link.uploadItems.size()); }
    static int openFiles(const LocalMessageTask &link)
    {
        return int(link.taskGcodeFileMap.size() + link.taskDataFileMap.size());
    }
};

struct UploadClientInspector {
    // Run the silence check more often than every 2000 ms.
    static void setCheckInterval(RemoteClientTask &task, int ms) { task.checkIntervalMs = ms; }
};

#endif // UPLOADINSPECTOR_H

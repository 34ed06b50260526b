#ifndef UPLOADINSPECTOR_H
#define UPLOADINSPECTOR_H

// What the upload daemon's tests may read inside its link.

#include "filedaemon/localmessagetask.h"

struct UploadLinkInspector {
    static int uploadingNum(const LocalMessageTask &link) { return link.uploadingNum; }
    static int records(const LocalMessageTask &link) { return int(link.uploadItems.size()); }
    static int openFiles(const LocalMessageTask &link)
    {
        return int(link.taskGcodeFileMap.size() + link.taskDataFileMap.size());
    }
};

#endif // UPLOADINSPECTOR_H

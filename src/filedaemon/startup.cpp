// The upload daemon's start-up step: uploads a kill or a power cut
// interrupted.

#include "filedaemon/startup.h"

#include "kwqplatform.h"

uploadfiles::Recovery recoverInterruptedUploads()
{
    return uploadfiles::recoverFolder(devicePath(QString::fromLatin1(LOCAL_STORAGE_ROOT)));
}

// KWQFileDaemon, the remote file upload daemon: takes one desktop client's
// uploads at a time into the internal storage and reports them to the
// screen's local message service.

#include "filedaemon/localmessagetask.h"
#include "filedaemon/remoteclienttask.h"
#include "filedaemon/startup.h"
#include "server/daemonframe.h"

int main(int argc, char *argv[])
{
    DaemonFrame frame;
    frame.version = "0.6.0.309";
    frame.mainTag = "[KWQFileDaemon]";
    frame.listenerTag = "[FileRemoteServer]";
    frame.port = PlatformPort::RemoteUpload;
    frame.logRefusal = false;
    frame.beforeStart = [] { recoverInterruptedUploads(); };
    frame.makeLink = [] { return new LocalMessageTask(nullptr); };
    frame.makeClient = [](int descriptor, DaemonTask *link) {
        auto *client = new RemoteClientTask(nullptr, descriptor);
        client->SetLocalTask(static_cast<LocalMessageTask *>(link));
        return client;
    };
    return daemonMain(argc, argv, frame);
}

// KWQServer, the remote message server: serves one desktop client at a
// time on the network, answers its file-system requests within the storage
// and relays the rest to the screen's local message service.

#include "server/daemonframe.h"
#include "server/localmessagetask.h"
#include "server/remoteclienttask.h"

int main(int argc, char *argv[])
{
    DaemonFrame frame;
    frame.version = "0.6.0.378";
    frame.mainTag = "[KWQServer]";
    frame.listenerTag = "[Remote Server]";
    frame.port = PlatformPort::RemoteMessage;
    frame.logRefusal = true;
    frame.makeLink = [] { return new LocalMessageTask(nullptr); };
    frame.makeClient = [](int descriptor, DaemonTask *link) {
        auto *client = new RemoteClientTask(nullptr, descriptor);
        client->SetLocalTask(static_cast<LocalMessageTask *>(link));
        return client;
    };
    return daemonMain(argc, argv, frame);
}

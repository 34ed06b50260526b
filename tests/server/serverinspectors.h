#ifndef SERVERINSPECTORS_H
#define SERVERINSPECTORS_H

// What the remote message server's tests may read, set and call inside its
// classes (each class names its inspector as its one friend).

#include "network/protocol.h"
#include "server/daemonframe.h"
#include "server/localmessagetask.h"

#include <QByteArray>

struct DaemonFrameInspector {
    // Client tasks whose thread still exists.
    static int clients(const RemoteMessageServer &server) { return server.currentTaskNum; }
};

struct LocalLinkInspector {
    // Hand the link one frame as if the screen had sent it.
    static void receive(LocalMessageTask &link, const BaseProtocol &message)
    {
        QByteArray frame;
        message.getBuffer(frame);
        link.handleFrame(frame, message.typeID);
    }
};

#endif // SERVERINSPECTORS_H

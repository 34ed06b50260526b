/*
 * Accepts loopback connections and turns their bytes into a single list of timed frames. Each new
 * socket gets its own reader, which is fed whenever data arrives. Frames from all connections
 * share the list, in order of completion.
 */
#include "standinui.h"

#include "kwqplatform.h"
#include "network/protocol-stream.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace kwqtest {

StandInUi::StandInUi()
{
    connect(&server, &QTcpServer::newConnection, this, &StandInUi::onNewConnection);
}

bool StandInUi::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

QString StandInUi::portEnvironment() const
{
    return QStringLiteral("KWQ_LOCAL_PORT=%1").arg(port());
}

void StandInUi::clear()
{
    received.clear();
    connectionCount = 0;
}

quint16 StandInUi::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() would give 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void StandInUi::onNewConnection()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        ++connectionCount;
        // The lambda's copy keeps this reader alive between reads; sharing one would mix the bytes
        // of different sockets.
        auto reader = std::make_shared<FrameReader>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] {
            reader->append(socket->readAll());
            QByteArray frame;
            int typeID = 0;
            while (reader->readFrame(frame, typeID) == FrameReader::FrameReady)
                received.append({frame, typeID, platformElapsedMs()});
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace kwqtest

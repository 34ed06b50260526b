#ifndef LOCALLINK_H
#define LOCALLINK_H

// The network daemons' one connection to the screen's local message service
// (LOCAL_MESSAGE_HOST, platformPort(PlatformPort::LocalMessage)): connect,
// reconnect RECONNECT_DELAY_MS after every drop or failed attempt, and cut
// the screen's stream into frames for the daemon's own handleFrame. A size
// no frame can have drops the connection, so the next one starts on a frame
// boundary with an empty buffer.
//
// Each daemon's link class (LocalMessageTask) derives from it; everything
// runs on the link's own thread.

#include "network/protocol-stream.h"
#include "network/protocol.h"
#include "server/daemonframe.h"

#include <QAbstractSocket>
#include <QTimer>

#include <atomic>

class QTcpSocket;

class LocalLinkTask : public DaemonTask
{
    Q_OBJECT

public:
    // Wait after a drop or a failed attempt before connecting again
    // (KWQ_DAEMON_RECONNECT_MS shortens it for tests).
    static constexpr int RECONNECT_DELAY_MS = 3000;

    // tag: the log tag of the link's lines ("[KWQServer]").
    LocalLinkTask(QObject *parent, const char *tag);

    // Whether the connection is up; read once by a client task at its start.
    bool IsServerConnected() const;

signals:
    void serverConnected();
    // A new connection attempt starts after a drop or a failed attempt.
    void serverDisconnected();

public slots:
    void processLoop() override;

    // Connection events.
    void onClientConnected();
    void onClientError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReadData();
    void onClientDisconnected();
    void onClientDestroyed();
    void onWriteData(qint64 bytes);

protected:
    // Handle one whole frame from the screen.
    virtual void handleFrame(const QByteArray &frame, int typeID) = 0;
    // Called on the link's thread before its event loop runs and after it
    // ended (before taskFinished).
    virtual void loopStarting() {}
    virtual void loopEnded() {}

    // Write one frame to the screen; the bytes written (0 when there is no
    // connection or attempt to take it).
    int forward(const BaseProtocol &message);

    const char *const linkTag;
    std::atomic_bool isConnected{false};

private:
    void connectToScreen();

    QTcpSocket *localClient = nullptr;
    qintptr socketDescriptor = 0; // for log lines
    QTimer reconnectTimer;
    const int reconnectDelayMs;
    FrameReader clientBuffer;
};

#endif // LOCALLINK_H

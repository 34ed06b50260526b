#ifndef KWQ_STANDINUI_H
#define KWQ_STANDINUI_H

// A stand-in for the screen's local message service: a loopback listener on
// a port the test picks, which cuts the frames of every connection with the
// FrameReader and keeps them with the time they arrived. Programs under test
// find it through KWQ_LOCAL_PORT (portEnvironment()). It runs on the test's
// thread: frames arrive while the test waits in an event loop (QTRY_*).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace kwqtest {

struct ReceivedFrame {
    QByteArray bytes;   // the whole frame, size field included
    int typeID = 0;
    qint64 receivedMs;  // platformElapsedMs() when it was complete
};

class StandInUi : public QObject
{
    Q_OBJECT

public:
    StandInUi();

    // Listen on 127.0.0.1 at a free port; false when that failed.
    bool listen();
    quint16 port() const { return server.serverPort(); }
    // "KWQ_LOCAL_PORT=<port>", for a program's environment.
    QString portEnvironment() const;

    QList<ReceivedFrame> frames() const { return received; }
    int connections() const { return connectionCount; }
    // Forget what was received.
    void clear();

    // A port on 127.0.0.1 where nothing listens (bound, then closed).
    static quint16 closedPort();

private:
    void onNewConnection();

    QTcpServer server;
    QList<ReceivedFrame> received;
    int connectionCount = 0;
};

} // namespace kwqtest

#endif // KWQ_STANDINUI_H

// A stand-in for the outside camera server, for the camera task's tests.
// It takes the real server's arguments, records them, and answers the two
// requests on 127.0.0.1 with HTTP Basic authorisation as its control folder
// ($KWQ_SYSROOT/camserver) says, read again for every request:
//
//   argv.log       one line per start: its pid, then every argument (appended)
//   ignore_sigint  present: SIGINT is ignored (only SIGTERM or SIGKILL end it)
//   exit_at_start  present: the server ends at once, before it listens
//   state.json     the state reply; "%PID%" becomes its pid. Absent: a
//                  working server's state with time stamp "1234".
//   shot.jpg       the snapshot's body; absent: 404
//   shot.status    an HTTP status to answer the snapshot with, no body
//   shot.mode      "silent": never answer; "cut": announce shot.jpg whole,
//                  send half of it and close
//
// Built as "KWQCameraServer", so the process tools know it by that name.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <unistd.h>

namespace {

QString controlDir()
{
    return qEnvironmentVariable("KWQ_SYSROOT") + QStringLiteral("/camserver");
}

QByteArray control(const char *name, bool *exists = nullptr)
{
    QFile f(controlDir() + QLatin1Char('/') + QLatin1String(name));
    const bool open = f.open(QIODevice::ReadOnly);
    if (exists)
        *exists = open;
    return open ? f.readAll() : QByteArray();
}

QByteArray response(int status, const QByteArray &body, qint64 announced = -1)
{
    const QByteArray reason = status == 200 ? "OK" : status == 401 ? "Unauthorized" : "Error";
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Length: "
           + QByteArray::number(announced < 0 ? body.size() : announced)
           + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body;
}

class Server : public QObject
{
public:
    explicit Server(const QByteArray &auth) : expectedAuth("Basic " + auth.toBase64())
    {
        connect(&listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = listener.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
        });
    }
    bool listen(quint16 port) { return listener.listen(QHostAddress::LocalHost, port); }

private:
    void onRead(QTcpSocket *socket)
    {
        QByteArray &request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray path = first.value(1);
        QByteArray auth;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("authorization:"))
                auth = line.mid(line.indexOf(':') + 1).trimmed();
        }
        pending.remove(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (auth != expectedAuth) {
            finish(socket, response(401, QByteArray()));
            return;
        }
        if (path == "/api/v1/camera/state") {
            bool exists = false;
            QByteArray body = control("state.json", &exists);
            if (!exists)
                body = R"({"timestamp":"1234","pid":"%PID%","state":"0"})";
            body.replace("%PID%", QByteArray::number(qint64(::getpid())));
            finish(socket, response(200, body));
            return;
        }
        if (path == "/api/v1/camera/takeshot") {
            const QByteArray mode = control("shot.mode").trimmed();
            if (mode == "silent")
                return;
            bool hasStatus = false;
            const QByteArray status = control("shot.status", &hasStatus).trimmed();
            if (hasStatus) {
                finish(socket, response(status.toInt(), QByteArray()));
                return;
            }
            bool exists = false;
            const QByteArray shot = control("shot.jpg", &exists);
            if (!exists) {
                finish(socket, response(404, QByteArray()));
                return;
            }
            if (mode == "cut") {
                finish(socket, response(200, shot.left(shot.size() / 2), shot.size()));
                return;
            }
            finish(socket, response(200, shot));
            return;
        }
        finish(socket, response(404, QByteArray()));
    }
    void finish(QTcpSocket *socket, const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->disconnectFromHost();
    }

    QTcpServer listener;
    QByteArray expectedAuth;
    QHash<QTcpSocket *, QByteArray> pending;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(controlDir());
    {
        QFile log(controlDir() + QStringLiteral("/argv.log"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QByteArray line = QByteArray::number(qint64(::getpid()));
            for (int i = 1; i < argc; ++i)
                line += '\x1f' + QByteArray(argv[i]);
            log.write(line + '\n');
        }
    }
    bool flag = false;
    control("ignore_sigint", &flag);
    if (flag)
        std::signal(SIGINT, SIG_IGN);
    control("exit_at_start", &flag);
    if (flag)
        return 1;

    const QStringList args = app.arguments();
    const int portAt = args.indexOf(QStringLiteral("-port"));
    const int authAt = args.indexOf(QStringLiteral("-auth"));
    if (portAt < 0 || authAt < 0 || portAt + 1 >= args.size() || authAt + 1 >= args.size())
        return 2;
    Server server(args.at(authAt + 1).toLatin1());
    if (!server.listen(quint16(args.at(portAt + 1).toInt())))
        return 3;
    return app.exec();
}

// DiscoveryPrinterTask: discovery requests, answers and announcements.

#include "network/discoveryprintertask.h"

#include "global.h"
#include "network/networktiming.h"
#include "types.h"
#include "utility/config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {

constexpr const char *TAG = "[DiscoveryTask]";
// The three headers keep the traffic apart: onReadyRead answers only the first, so an answer or
// announcement that lands on the listening port draws no reply and no exchange can feed itself.
constexpr const char *REQUEST_HEADER = "request.device";
constexpr const char *RESPONSE_HEADER = "response.device";
constexpr const char *BROADCAST_HEADER = "broadcast.device";

using nettiming::scaledMs;

// Broadcast addresses of every interface that can broadcast, loopback
// excepted, each once.
QList<QHostAddress> broadcastAddresses()
{
    QList<QHostAddress> addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        if (!(flags & QNetworkInterface::CanBroadcast) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress broadcast = entry.broadcast();
            // An entry without a broadcast address, such as an IPv6 one, gives a null address. Two
            // interfaces on one subnet give the same address, which would otherwise get each
            // announcement twice.
            if (!broadcast.isNull() && !addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    return addresses;
}

} // namespace

// As children of the task the timers follow it through moveToThread, which they need because a
// timer can be started only from the thread it lives in.
DiscoveryPrinterTask::DiscoveryPrinterTask(QObject *parent)
    : QThread(parent)
    , broadcastTimer(this)
    , rebindTimer(this)
{
    broadcastTimer.setSingleShot(true);
    rebindTimer.setSingleShot(true);
    connect(&broadcastTimer, &QTimer::timeout, this, &DiscoveryPrinterTask::onSendBroadCastPacket);
    connect(&rebindTimer, &QTimer::timeout, this, &DiscoveryPrinterTask::onReconnect);
}

void DiscoveryPrinterTask::SetNetworkStatus(bool flag)
{
    localNetworkConnected = flag;
}

void DiscoveryPrinterTask::Close()
{
    if (forceStop.exchange(true))
        return;
    // thread() is the thread the task lives in, not the QThread it derives from. Exiting it also
    // ends the nested loop in processLoop, which then cleans up on its own thread.
    thread()->exit(0);
}

// Blocks until Close ends its loop; the socket and timer slots run from inside that loop. The
// socket is made and deleted here so that it belongs to the running thread. taskFinished is
// emitted on either path, also when Close came first and no socket was made.
void DiscoveryPrinterTask::processLoop()
{
    qDebug().noquote() << TAG << "start discovery task" << QThread::currentThreadId();
    if (!forceStop) {
        server = new QUdpSocket;
        connect(server, &QUdpSocket::readyRead, this, &DiscoveryPrinterTask::onReadyRead);
        connect(server, &QUdpSocket::stateChanged, this, &DiscoveryPrinterTask::onStateChanged);
        bindServer();
        broadcastTimer.start(scaledMs(nettiming::DISCOVERY_BROADCAST_INTERVAL_MS));
        QEventLoop loop;
        loop.exec();

        qDebug().noquote() << TAG << "discovery about to finished";
        // Disconnected before abort(), whose change to UnconnectedState would otherwise reach
        // onStateChanged and arm rebindTimer again.
        disconnect(server, nullptr, this, nullptr);
        server->abort();
        delete server;
        server = nullptr;
    }
    broadcastTimer.stop();
    rebindTimer.stop();
    emit taskFinished();
}

void DiscoveryPrinterTask::bindServer()
{
    isBind = server->bind(QHostAddress::AnyIPv4, quint16(udpServerPort),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    // A failed bind does not end the task: the retry comes back here through onReconnect.
    // Announcements go on meanwhile, as they use a socket of their own.
    if (!isBind) {
        qDebug().noquote() << TAG << "can not bind" << udpServerPort << server->errorString();
        rebindTimer.start(scaledMs(nettiming::DISCOVERY_REBIND_MS));
    }
}

void DiscoveryPrinterTask::onReconnect()
{
    qDebug().noquote() << TAG << "try re-bind";
    if (isBind || !server)
        return;
    qDebug().noquote() << TAG << "start re-bind";
    bindServer();
}

void DiscoveryPrinterTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug().noquote() << TAG << "discovery socket state:" << state;
    if (state == QAbstractSocket::UnconnectedState)
        rebindTimer.start(scaledMs(nettiming::DISCOVERY_REBIND_MS));
}

void DiscoveryPrinterTask::onReadyRead()
{
    if (!server)
        return;
    QByteArray answer;
    // An unbound socket, so the system picks the source port of the answers.
    QUdpSocket replies;
    // Every datagram that is waiting: one notification may stand for many.
    while (server->hasPendingDatagrams()) {
        // Taken off the queue before any check, so a datagram skipped below cannot keep the loop
        // spinning.
        const QNetworkDatagram request = server->receiveDatagram();
        const QJsonDocument doc = QJsonDocument::fromJson(request.data());
        if (!doc.isObject())
            continue;
        const QJsonObject object = doc.object();
        if (object.value(QLatin1String("header")).toString() != QLatin1String(REQUEST_HEADER))
            continue;
        // Built for the first valid request and reused for the rest of the batch; without one, the
        // configuration lock is not taken.
        if (answer.isEmpty())
            getPrinterJsonBuffer(answer, QString::fromLatin1(RESPONSE_HEADER));
        replies.writeDatagram(answer, request.senderAddress(), quint16(request.senderPort()));
    }
}

void DiscoveryPrinterTask::onSendBroadCastPacket()
{
    if (forceStop)
        return;
    // With the link down only the sending is skipped. The timer is still armed below, so
    // announcements resume by themselves once a link is up.
    if (localNetworkConnected) {
        const QList<QHostAddress> addresses = broadcastAddresses();
        if (!addresses.isEmpty()) {
            QByteArray announcement;
            getPrinterJsonBuffer(announcement, QString::fromLatin1(BROADCAST_HEADER));
            QUdpSocket sender;
            int sent = 0;
            for (const QHostAddress &address : addresses) {
                if (sender.writeDatagram(announcement, address, quint16(udpSendPort)) == announcement.size())
                    ++sent;
                else if (showNetworkMsg)
                    qDebug().noquote() << TAG << "send packet error @" << ('"' + address.toString() + '"');
            }
            // Single failures are logged only with showNetworkMsg, but a round in which no address
            // took the whole datagram is always logged.
            if (sent == 0)
                qDebug().noquote() << TAG << "send packet error";
        }
    }
    broadcastTimer.start(scaledMs(nettiming::DISCOVERY_BROADCAST_INTERVAL_MS));
}

void DiscoveryPrinterTask::getPrinterJsonBuffer(QByteArray &buffer, const QString &header)
{
    QString type, name, serial;
    {
        // Held just for the copies, so the three values belong together and the JSON is built
        // without blocking other users of the configuration.
        QMutexLocker lock(&configMutex());
        type = getMachineTypeString(globalCfg.printerType);
        name = globalCfg.printerName;
        serial = globalCfg.printerSerialNo;
    }
    QJsonObject object;
    object.insert(QStringLiteral("header"), header);
    object.insert(QStringLiteral("printer_type"), type);
    object.insert(QStringLiteral("printer_name"), name);
    object.insert(QStringLiteral("serial_number"), serial);
    // QJsonObject sorts its keys, so the text lists them alphabetically whatever the order of
    // insertion.
    buffer = QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// ---- Meta-types ----

namespace {

// The listening socket's state reaches onStateChanged through this type.
void registerDiscoveryMetaTypes()
{
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
}

} // namespace

// Runs when the QCoreApplication is constructed, so the type is known before a queued signal needs
// it.
Q_COREAPP_STARTUP_FUNCTION(registerDiscoveryMetaTypes)

#ifndef KWQ_DISCOVERYPRINTERTASK_H
#define KWQ_DISCOVERYPRINTERTASK_H

// DiscoveryPrinterTask: LAN discovery. Desktop software finds the printer
// by a UDP request to udpServerPort ({"header": "request.device", ...}),
// answered to the sender's address and port, and by the announcement sent
// every DISCOVERY_BROADCAST_INTERVAL_MS to udpSendPort of every broadcast
// address while a link is up. Both datagrams are the printer's indented
// JSON object: "header" ("response.device" or "broadcast.device"),
// "printer_name", "printer_type" and "serial_number". Any sender is
// answered; the answer holds nothing but what the printer shows anyway.
//
// The task lives on a thread of its own. SetNetworkStatus and Close are
// called directly from the GUI thread; both touch atomic flags only.

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

class QUdpSocket;

class DiscoveryPrinterTask : public QThread
{
    Q_OBJECT

public:
    explicit DiscoveryPrinterTask(QObject *parent = nullptr);

    // Whether a network link is up: announcements go out only then.
    void SetNetworkStatus(bool flag);
    // Stop the task: safe from any thread; only the first call acts.
    void Close();

    // The printer's object for this header, as indented JSON text, from the
    // configuration values current now.
    void getPrinterJsonBuffer(QByteArray &buffer, const QString &header);

signals:
    void taskFinished();

public slots:
    void processLoop();
    void onReadyRead();
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReconnect();
    void onSendBroadCastPacket();

private:
    // Bind the listening socket; arm a retry when that fails.
    void bindServer();

    std::atomic_bool forceStop{false};
    std::atomic_bool localNetworkConnected{false};
    QUdpSocket *server = nullptr;
    bool isBind = false;
    QTimer broadcastTimer;
    QTimer rebindTimer;
};

#endif // KWQ_DISCOVERYPRINTERTASK_H

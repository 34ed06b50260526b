#ifndef LOCALSERVERINSPECTOR_H
#define LOCALSERVERINSPECTOR_H

// Test access to LocalServerTask's private state: the one list of what
// tests may read and set. The task's state belongs to its thread, so every
// read after the start runs there (a blocking call into the task's thread;
// never call it from that thread).

#include "network/localservertask.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

struct LocalServerInspector
{
    // ---- before the start ----
    static void setListen(LocalServerTask &t, const QHostAddress &address, quint16 port)
    {
        t.listenAddress = address;
        t.listenPort = port;
    }

    // Run fn on the task's thread and wait for it.
    template <class Fn>
    static void onTaskThread(LocalServerTask &t, Fn fn)
    {
        QMetaObject::invokeMethod(&t, fn, Qt::BlockingQueuedConnection);
    }

    // ---- after the start ----
    // The port the server listens on; 0 while it does not.
    static quint16 serverPort(LocalServerTask &t)
    {
        quint16 port = 0;
        onTaskThread(t, [&] { port = t.server && t.server->isListening() ? t.server->serverPort() : 0; });
        return port;
    }
    struct Counts {
        int readers = 0;
        int clients = 0;
        int cloudClients = 0;
    };
    static Counts counts(LocalServerTask &t)
    {
        Counts c;
        onTaskThread(t, [&] {
            c.readers = t.bufferMap.size();
            c.clients = t.socketMap.size();
            c.cloudClients = t.cloudSocketMap.size();
        });
        return c;
    }
    static qintptr lastSerial(LocalServerTask &t)
    {
        qintptr serial = 0;
        onTaskThread(t, [&] { serial = t.lastSerial; });
        return serial;
    }
    // The socket descriptor of the connection with this serial; -1 when
    // there is none.
    static qintptr socketDescriptorOf(LocalServerTask &t, qintptr serial)
    {
        qintptr fd = -1;
        onTaskThread(t, [&] {
            if (QTcpSocket *s = t.socketMap.value(serial, nullptr))
                fd = s->socketDescriptor();
        });
        return fd;
    }
    // The socket descriptors of every connection.
    static QList<qintptr> socketDescriptors(LocalServerTask &t)
    {
        QList<qintptr> fds;
        onTaskThread(t, [&] {
            for (QTcpSocket *s : qAsConst(t.socketMap))
                fds.append(s->socketDescriptor());
        });
        return fds;
    }
    // Bytes the connection's frame reader holds; -1 when it has none.
    static qint64 bufferedBytes(LocalServerTask &t, qintptr serial)
    {
        qint64 n = -1;
        onTaskThread(t, [&] {
            auto it = t.bufferMap.constFind(serial);
            if (it != t.bufferMap.constEnd())
                n = it->bufferedBytes();
        });
        return n;
    }
};

#endif // LOCALSERVERINSPECTOR_H

#ifndef KWQ_NETWORKINSPECTORS_H
#define KWQ_NETWORKINSPECTORS_H

// What the network tests may call and read inside the network tasks.

#include "network/networkconfigtask.h"
#include "network/networkstatuschecktask.h"

#include <QString>
#include <QStringList>

// The job's runners and interface readers, called on the test's thread.
struct NetworkConfigTaskInspector
{
    explicit NetworkConfigTaskInspector(NetworkConfigTask &t)
        : task(t)
    {
    }
    bool runShell(const char *program, const QStringList &args)
    {
        return task.runShell(QString::fromLatin1(program), args);
    }
    bool killProcessWithName(const QString &name) { return task.killProcessWithName(name); }
    bool checkInterfaceExist(const QString &iface) { return task.checkInterfaceExist(iface); }
    bool getIP(QString &ip, const QString &iface) { return task.getIP(ip, iface); }
    bool getMask(QString &mask, const QString &iface) { return task.getMask(mask, iface); }
    bool getGateway(QString &gateway, const QString &iface) { return task.getGateway(gateway, iface); }
    void setStopped() { task.forceStop = true; }

    NetworkConfigTask &task;
};

// One check cycle run by hand, and the state it leaves.
struct NetworkStatusCheckTaskInspector
{
    explicit NetworkStatusCheckTaskInspector(NetworkStatusCheckTask &t)
        : task(t)
    {
    }
    // One cycle on the calling thread; the next one is only looked at.
    void runCycle()
    {
        task.singleRunTask();
        armed = task.cycleTimer.isActive();
        task.cycleTimer.stop();
    }
    void setLastConnected(bool connected) { task.lastConnected = connected; }
    bool lastConnected() const { return task.lastConnected; }
    int nextInterval() const { return task.nextIntervalMs; }
    QString iface() const { return task.ifaceStr; }
    QString gateway() const { return task.gatewayStr; }
    void stop() { task.forceStop = true; }
    bool armed = false;

    NetworkStatusCheckTask &task;
};

#endif // KWQ_NETWORKINSPECTORS_H

#ifndef KWQ_NETNS_H
#define KWQ_NETNS_H

// Private network namespaces for the network tests that need interfaces
// named as on the device, fixed ports or real peers. Each namespace is
// named "kwq" + a label + this process's id, so parallel runs never share
// one; it is removed, with every process still running inside it (each
// ended by its id), when the object goes. Needs root; valid() is false
// elsewhere and the tests skip.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kwqtest {

class NetNamespace
{
public:
    explicit NetNamespace(const QString &label);
    ~NetNamespace();
    NetNamespace(const NetNamespace &) = delete;
    NetNamespace &operator=(const NetNamespace &) = delete;

    bool valid() const { return made; }
    QString name() const { return nsName; }

    // Run "ip -n <name> args..." to its end; true on exit code 0.
    bool ip(const QStringList &args) const;
    // Start a program inside the namespace ("ip netns exec"), detached
    // from this process's namespace; its process id, or 0. A program that
    // prints a line when it is ready is waited for up to waitMs.
    qint64 start(const QString &program, const QStringList &args, const QByteArray &readyLine = QByteArray(),
                 int waitMs = 5000);
    // Move the calling thread (and the threads and processes it starts
    // afterwards) into the namespace.
    bool enter() const;
    // Ids of the processes whose network namespace this is.
    QList<qint64> processes() const;
    // End every process inside the namespace, by id.
    void endProcesses() const;

private:
    QString nsName;
    bool made = false;
    // The programs started inside, ended with the namespace.
    std::vector<std::unique_ptr<QProcess>> started;
};

// Path of a program in the system folders ("ip", "busybox"), or empty.
QString systemProgram(const QString &name);
// Run a program with arguments to its end; true on exit code 0.
bool runProgram(const QString &program, const QStringList &args, QByteArray *output = nullptr);

} // namespace kwqtest

#endif // KWQ_NETNS_H

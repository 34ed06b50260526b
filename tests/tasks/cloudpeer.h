#ifndef KWQ_CLOUDPEER_H
#define KWQ_CLOUDPEER_H

// The cloud service as the upload tests meet it: a certificate authority of
// the tests' own with a certificate for 127.0.0.1 (and the certificates a
// client must refuse), and the stand-in endpoint cloudpeer.py serving HTTPS
// on a port it picks. Everything lives in a temporary folder of the test.

#include "taskrunner.h"
#include "tasks/logsendtask.h"
#include "utility/VersionUtility.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace cloudtest {

// The time suffix of the service settings in these tests.
constexpr const char *TIME_SUFFIX = "Q7x9Z2";

inline QString python()
{
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                                 : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Run openssl with an argument list in dir; false (with its output
// printed) when it fails.
inline bool openssl(const QString &dir, const QStringList &args)
{
    QProcess proc;
    proc.setWorkingDirectory(dir);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("openssl"), args);
    if (!proc.waitForFinished(30000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(args.join(' ')), proc.readAll().constData());
        return false;
    }
    return true;
}

// The tests' certificate authority and the server certificates it signs:
// "good" for 127.0.0.1, "wrongname" for another name; and "stranger", a
// certificate for 127.0.0.1 from another authority.
struct Authority
{
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    bool makeCa(const QString &name)
    {
        return openssl(dir.path(), {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                    "-nodes", "-keyout", name + ".key", "-out", name + ".pem", "-days", "2",
                                    "-subj", "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE",
                                    "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    }
    // A server certificate signed by `ca`: subjectAltName `altName` (none
    // when empty), subject common name `cn` (the certificate's name when
    // empty), valid for `days` (-1: expired since yesterday).
    bool makeServer(const QString &name, const QString &ca, const QString &altName, const QString &cn = QString(),
                    int days = 2)
    {
        QFile ext(path(name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        if (!altName.isEmpty())
            ext.write("subjectAltName=" + altName.toLatin1() + "\n");
        ext.close();
        return openssl(dir.path(), {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                    "-nodes", "-keyout", name + ".key", "-out", name + ".csr", "-subj",
                                    "/CN=" + (cn.isEmpty() ? name : cn)})
               && openssl(dir.path(), {"x509", "-req", "-in", name + ".csr", "-CA", ca + ".pem", "-CAkey",
                                       ca + ".key", "-CAcreateserial", "-out", name + ".pem", "-days",
                                       QString::number(days), "-extfile", name + ".ext"});
    }
    bool make()
    {
        return dir.isValid() && makeCa("ca") && makeCa("otherca") && makeServer("good", "ca", "IP:127.0.0.1")
               && makeServer("wrongname", "ca", "DNS:wrong.example") && makeServer("stranger", "otherca", "IP:127.0.0.1");
    }
    // The certificates for the host name "localhost": the right one, one
    // whose subjectAltName names another host (its common name "localhost"),
    // one whose common name is another host's, two without subjectAltName,
    // an expired one, one from another authority, and two wildcards.
    bool makeNamed()
    {
        const QString here = QStringLiteral("DNS:localhost");
        const QString elsewhere = QStringLiteral("wrong-host.invalid");
        return makeServer("named", "ca", here, "localhost")
               && makeServer("othersan", "ca", "DNS:" + elsewhere, "localhost")
               && makeServer("othercn", "ca", here, elsewhere) && makeServer("cnonly", "ca", QString(), "localhost")
               && makeServer("othercnonly", "ca", QString(), elsewhere)
               && makeServer("expired", "ca", here, "localhost", -1)
               && makeServer("untrusted", "otherca", here, "localhost")
               && makeServer("wildcard", "ca", "DNS:*.example.test", "localhost")
               && makeServer("toplevelwildcard", "ca", "DNS:*.test", "localhost");
    }
};

// The stand-in endpoint, serving one of the authority's certificates.
class CloudPeer
{
public:
    ~CloudPeer() { stop(); }

    bool start(const Authority &ca, const QString &certName)
    {
        control = std::make_unique<QTemporaryDir>();
        proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(python(), {QStringLiteral(CLOUDPEER_SCRIPT), "--cert", ca.path(certName + ".pem"), "--key",
                               ca.path(certName + ".key"), "--control", control->path()});
        if (!proc->waitForStarted(10000))
            return false;
        QByteArray line;
        while (!line.endsWith('\n')) {
            if (!proc->waitForReadyRead(10000))
                return false;
            line += proc->readAllStandardOutput();
        }
        if (!line.startsWith("PORT "))
            return false;
        port = line.mid(5).trimmed().toInt();
        return port > 0;
    }
    void stop()
    {
        if (proc) {
            proc->kill();
            proc->waitForFinished(5000);
            proc.reset();
        }
    }
    void setReply(const QJsonObject &reply)
    {
        QFile f(control->path() + QStringLiteral("/reply.json"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QJsonDocument(reply).toJson());
    }
    // Every request received so far, oldest first.
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> list;
        QFile f(control->path() + QStringLiteral("/requests.jsonl"));
        if (!f.open(QIODevice::ReadOnly))
            return list;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                list << QJsonDocument::fromJson(line).object();
        }
        return list;
    }

    int port = 0;

private:
    std::unique_ptr<QTemporaryDir> control;
    std::unique_ptr<QProcess> proc;
};

// Point the service settings at a port of `host` (127.0.0.1 unless
// given), trusting the tests' authority besides the system's.
inline void useCloud(const Authority &ca, int port, const QString &host = QStringLiteral("127.0.0.1"))
{
    ServiceSettings settings;
    settings.cloudHost = QStringLiteral("%1:%2").arg(host).arg(port);
    settings.timeSuffix = QLatin1String(TIME_SUFFIX);
    settings.cloudCaFile = ca.path(QStringLiteral("ca.pem"));
    VersionUtility::setServiceSettings(settings);
}

// Make one request, so that the client has read the system's certificate
// authorities (slow under the sanitizers) before any test times a request.
// True when the request ended.
inline bool warmUpClient()
{
    auto *task = new LogSendTask(QStringLiteral("Kelvo3D Plover"), QStringLiteral("0.9.2.1026"), QString(),
                                 QStringLiteral("SN0"), QStringLiteral("en"), 0);
    task->setTaskType(LOGSEND_SYNC);
    TaskRunner<LogSendTask> runner(task);
    runner.start();
    return runner.thread.wait(120000);
}

// The string values of a request's body.
inline QString bodyValue(const QJsonObject &request, const QString &key)
{
    return request.value(QStringLiteral("body")).toObject().value(key).toString();
}

inline QStringList bodyKeys(const QJsonObject &request)
{
    QStringList keys;
    for (const QJsonValue &v : request.value(QStringLiteral("keys")).toArray())
        keys << v.toString();
    return keys;
}

} // namespace cloudtest

#endif // KWQ_CLOUDPEER_H

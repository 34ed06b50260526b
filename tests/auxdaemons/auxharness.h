#ifndef AUXHARNESS_H
#define AUXHARNESS_H

// Running the auxiliary daemons as built programs: each runs from a copy in
// the test root's application directory (so its statistics and settings
// lie there), with the root's stand-in tools, the stand-in UI's port and,
// when a test wants it, a frozen or scripted clock (faketime) and the HTTP
// peer (tests/support/py/httppeer.py).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace auxtest {

// The root's application directory (host path).
QString applicationDir();
// Copy a program of this build into the application directory; its host
// path, or empty (after a warning) when it is not built.
QString installProgram(const QString &name);

// Make the root's pidof run the system's, keeping only the processes whose
// program lies in this root: copies run by other test runs on the machine
// never count. Tests that use it hold the CTest lock "system_pidof".
void installSystemPidof();
// Make the root's sh the system's, so the watch script runs.
void installSystemShell();

// Write the service settings: the update host 127.0.0.1 with `port`, the
// time suffix "Zq7#pL", and the request time-out when above 0.
void writeServiceSettings(quint16 port, int requestTimeoutMs = 0);
constexpr const char *TIME_SUFFIX = "Zq7#pL";

// The environment of a clock frozen at `when` ("2017-05-10 00:00:00", UTC)
// or following the time spec in `specFile`; Qt's timers keep real time.
QStringList frozenClock(const QString &when);
QStringList scriptedClock(const QString &specFile);
// Whether faketime can run here (the preload library is installed).
bool faketimeAvailable();

// One run of a program.
class Run
{
public:
    Run() = default;
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Start `program` (host path) with `args` and the extra environment
    // entries ("NAME=value"); false when it did not start.
    bool start(const QString &program, const QStringList &args, const QStringList &environment = QStringList());
    // Wait for the end; false on time-out (the process still runs).
    bool waitForEnd(int ms);
    bool running() const;
    int exitCode() const;
    qint64 pid() const;
    // Everything it wrote so far (standard output and error).
    QByteArray output();
    // End it (SIGKILL) and wait.
    void kill();

private:
    std::unique_ptr<QProcess> process;
    QByteArray collected;
};

// The HTTP peer, started by the test, recording every request line.
class HttpPeer
{
public:
    ~HttpPeer();
    // Serve the bytes of replyFile() to every GET.
    bool start();
    // Accept every GET and never answer.
    bool startBlackhole();
    // Answer every GET with `bytes` bytes, recording "sent <n>" at its end.
    bool startStream(qint64 bytes);
    quint16 port() const { return listenPort; }
    // The file whose bytes are served; rewrite it between requests.
    QString replyFile() const;
    void setReply(const QByteArray &body);
    // The request lines received so far.
    QStringList requests() const;

private:
    bool launch(const QStringList &mode);

    QProcess process;
    quint16 listenPort = 0;
};

} // namespace auxtest

#endif // AUXHARNESS_H

// The auxiliary daemons' frame: entry, guard, worker thread, hardware
// addresses, the one-shot delivery and the capped HTTP request.

#include "auxframe.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "utility/VersionUtility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <unistd.h>

// ===========================================================================
// Entry
// ===========================================================================

QStringList auxArguments(int argc, char *argv[])
{
    // argv[0], the program's own path, is skipped, so argc 0 or 1 gives an empty list.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLatin1(argv[i]);
    return args;
}

// Walks the arguments once, left to right, testing for "-version", then value options, then flags,
// and only then for a value. With value options A and B in that order, the arguments B A 5 6 give
// A the 5 and B the 6: priority decides, not the order in which the options were typed.
OptionValues readOptions(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions)
{
    OptionValues out;
    out.values = QStringList();
    // One null string per value option, so values, given and armed share the index that
    // valueOptions has.
    for (int i = 0; i < valueOptions.size(); ++i)
        out.values << QString();
    out.given = QVector<bool>(valueOptions.size(), false);
    QVector<bool> armed(valueOptions.size(), false);

    for (const QString &arg : args) {
        if (arg == QLatin1String("-version")) {
            out.version = true;
            continue;
        }
        const int option = valueOptions.indexOf(arg);
        if (option >= 0) {
            // Arming is a yes or no, not a count: an option named twice in a row still takes one
            // value, and a second value goes to the next armed option or is dropped.
            armed[option] = true;
            continue;
        }
        if (flagOptions.contains(arg)) {
            out.flagsSeen << arg;
            continue;
        }
        // A value: it goes to the first armed option in priority order.
        for (int i = 0; i < armed.size(); ++i) {
            if (armed.at(i)) {
                armed[i] = false;
                // An option named again after it got its value is armed anew, and the later value
                // replaces the earlier one.
                out.values[i] = arg;
                out.given[i] = true;
                break;
            }
        }
    }
    return out;
}

// The whole text must be a number that fits an int: "12x" and "3000000000" both give 0. A caller
// that must tell a typed 0 from bad text can't do so from the result.
int optionNumber(const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number : 0;
}

QString normalisedPrinterId(const QString &id)
{
    bool ok = false;
    // A negative number or one above 18446744073709551615 fails the conversion too and ends as
    // "0".
    const qulonglong number = id.toULongLong(&ok, 10);
    return QString::number(ok ? number : 0);
}

// ===========================================================================
// Single-instance guard
// ===========================================================================

bool testOnlyOneInstance(const QString &processName, const char *tag, QList<qint64> *others)
{
    PlatformToolRun pidof;
    pidof.program = QString::fromLatin1(TOOL_PIDOF);
    pidof.args = QStringList{processName};
    pidof.timeoutMs = PIDOF_WAIT_MS;
    // pidof fails when it finds nothing; only its output counts.
    const QByteArray output = platformRunTool(pidof).output;
    qDebug().noquote() << QString::fromLatin1(tag) + QStringLiteral(" test only: ") + QLatin1Char('"')
                              + QString::fromLocal8Bit(output) + QLatin1Char('"');

    const QString line = QString::fromLocal8Bit(output.left(output.indexOf('\n'))).trimmed();
    int count = 0;
    const qint64 self = qint64(::getpid());
    // Only the first line is split; runs of spaces between ids leave no empty pieces.
    const QStringList pieces = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        bool ok = false;
        const qint64 pid = piece.toLongLong(&ok, 10);
        if (!ok || pid <= 10)
            continue;
        // The caller's own id is counted here but kept out of others. If 812 and 1040 are listed
        // and the caller is 1040, the count is 2, the result is false and others receives 812.
        ++count;
        if (others && pid != self)
            others->append(pid);
    }
    // An empty listing counts 0 and lets the process run.
    return count < 2;
}

// ===========================================================================
// Worker
// ===========================================================================

int runAuxWorker(QCoreApplication &app, QThread *worker)
{
    // The worker is itself a QThread but is never started as one; it serves as a plain object
    // whose slots run on this second thread.
    auto *thread = new QThread;
    // The signal and slot are named as text because QThread itself declares neither taskFinished
    // nor processLoop. A worker that lacks them still compiles, and the connection fails at run
    // time.
    QObject::connect(worker, SIGNAL(taskFinished()), thread, SLOT(quit()));
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, SIGNAL(started()), worker, SLOT(processLoop()));
    // The thread object lives on the calling thread, so its deferred deletion waits for app.exec.
    // A worker that ends at once therefore can't call quit before the loop is running.
    QObject::connect(thread, &QObject::destroyed, &app, &QCoreApplication::quit);
    // Qt refuses to move an object that has a parent. The move comes before start so that
    // processLoop runs on the new thread.
    worker->moveToThread(thread);
    thread->start();
    return app.exec();
}

// ===========================================================================
// Hardware addresses
// ===========================================================================

void readHardwareAddresses()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = nic.flags();
        if (!(flags & QNetworkInterface::CanBroadcast) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        QString address = nic.hardwareAddress();
        // "AA:BB:CC:DD:EE:FF" becomes "AABBCCDDEEFF".
        address.remove(QLatin1Char(':'));
        if (nic.name() == QLatin1String("eth0"))
            ethernetHardwareAddress = address;
        else if (nic.name() == QLatin1String("mlan0"))
            wlanHardwareAddress = address;
    }
}

// ===========================================================================
// Delivery to the screen
// ===========================================================================

bool deliverMessage(BaseProtocol &message)
{
    // The socket is this call's own: aborted and gone when it returns.
    QTcpSocket socket;
    // The waits below drive the socket themselves, so no event loop is needed, but the calling
    // thread is blocked for up to both time limits together.
    socket.connectToHost(QString::fromLatin1(LOCAL_MESSAGE_HOST), platformPort(PlatformPort::LocalMessage),
                         QIODevice::ReadWrite);
    const bool connected = socket.waitForConnected(DELIVERY_CONNECT_MS);
    if (connected) {
        // The fields are set before getBuffer so the frame is built from them; without a
        // connection the message stays untouched.
        message.valid = true;
        message.isServerConnected = false;
        message.descriptor = -1;
        QByteArray frame;
        message.getBuffer(frame);
        socket.write(frame);
        // write only queues the bytes, and abort discards what is still queued, so the frame would
        // be lost without this wait.
        socket.waitForBytesWritten(DELIVERY_WRITE_MS);
    }
    socket.abort();
    return connected;
}

// ===========================================================================
// The HTTP request
// ===========================================================================

HttpQueryTask::HttpQueryTask(const AuxProgram &auxProgram, int sleepsecs, QObject *parent)
    : QThread(parent)
    , program(auxProgram)
    , sleepSeconds(sleepsecs)
{
}

// Ends the run from outside or after a normal reply. forceStop makes a second call harmless.
void HttpQueryTask::Close()
{
    if (forceStop)
        return;
    forceStop = true;
    endLoop();
}

void HttpQueryTask::onClose()
{
    Close();
}

void HttpQueryTask::endLoop()
{
    // thread() is the thread this object was moved to, not the object itself. Its exit ends the
    // loop nested in processLoop as well as the thread's own, which is what lets loop.exec return.
    thread()->exit(0);
}

void HttpQueryTask::processLoop()
{
    // This blocks the worker's thread, so a queued onClose is not handled until the sleep is over.
    if (sleepSeconds > 0)
        QThread::sleep(static_cast<unsigned long>(sleepSeconds));

    const QString url = requestUrl();
    if (url.isEmpty()) {
        qDebug().noquote() << program.tag << "no request URL, nothing to ask";
        // No nested loop was entered here, so this signal alone ends the thread.
        emit taskFinished();
        return;
    }

    // The manager is this step's own: leaving it deletes the reply too.
    QNetworkAccessManager manager;
    requestRunning = true;
    networkReply = manager.get(QNetworkRequest(QUrl(url, QUrl::TolerantMode)));
    // The reply holds at most this much unread; the rest waits in the
    // socket, so a huge body is never held whole before the cap is checked.
    networkReply->setReadBufferSize(READ_BUFFER_BYTES);
    connect(networkReply, &QNetworkReply::finished, this, &HttpQueryTask::httpFinished);
    connect(networkReply, &QIODevice::readyRead, this, &HttpQueryTask::httpReadyRead);

    const ServiceSettings settings = VersionUtility::serviceSettings();
    // A setting of 15000 is used as it is; 0, a negative value or 90000 gives 60000.
    const int timeoutMs = settings.requestTimeoutMs > 0 && settings.requestTimeoutMs < REQUEST_TIMEOUT_MS
                              ? settings.requestTimeoutMs
                              : REQUEST_TIMEOUT_MS;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &HttpQueryTask::onRequestTimeout);
    requestTimer = &timer;
    timer.start(timeoutMs);

    QEventLoop loop;
    loop.exec();

    // The timer is a local of this call, so the pointer must not outlive it.
    requestTimer = nullptr;
    if (networkReply) {
        // Disconnected first, because abort emits finished and would otherwise run httpFinished
        // during the cleanup. That matters when Close ended the loop with the request still
        // running.
        disconnect(networkReply, nullptr, this, nullptr);
        networkReply->abort();
        delete networkReply.data();
    }
    networkReply = nullptr;
    emit taskFinished();
}

void HttpQueryTask::onRequestTimeout()
{
    if (!requestRunning || !networkReply)
        return;
    qDebug().noquote() << program.tag << "request timed out";
    // Set before abort, whose finished signal leads to httpFinished: there the flag keeps late
    // bytes out, and handleReply gets an empty body with dropped false.
    timedOut = true;
    xmlData.clear();
    networkReply->abort();
}

void HttpQueryTask::httpReadyRead()
{
    if (forceStop || !requestRunning || !networkReply || timedOut)
        return;
    // Each read makes room in the limited reply buffer, so that more can be taken from the socket.
    while (networkReply->bytesAvailable() > 0) {
        const QByteArray bytes = networkReply->read(READ_BUFFER_BYTES);
        if (bytes.isEmpty())
            break;
        // The sum is tested before the bytes are added. The cap is 1048575: with 1048000 bytes
        // held, 575 more fit and 576 drop everything.
        if (qint64(xmlData.size()) + bytes.size() > MAX_REPLY_BYTES) {
            qDebug().noquote() << program.tag << "reply over" << MAX_REPLY_BYTES << "bytes dropped";
            xmlData.clear();
            // Must precede abort, since httpFinished takes this flag to mean the body was dropped.
            forceStop = true;
            networkReply->abort();
            return;
        }
        xmlData += bytes;
    }
}

void HttpQueryTask::httpFinished()
{
    // Lets the reply be handled once; the flag is cleared after handleReply.
    if (!requestRunning)
        return;
    if (requestTimer)
        requestTimer->stop();
    // Bytes that arrived with the end are read under the same cap.
    httpReadyRead();
    if (timedOut)
        xmlData.clear();
    // Read only after the last httpReadyRead, which may itself go over the cap and set the flag.
    const bool dropped = forceStop;
    handleReply(dropped ? QByteArray() : xmlData, dropped);
    requestRunning = false;
    // Close returns at once when forceStop is already set, so this path has to end the loop
    // directly.
    if (dropped)
        endLoop();
    else
        Close();
}

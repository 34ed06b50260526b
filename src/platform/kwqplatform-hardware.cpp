// The back-light and the hardware hooks: the real calls behind the SPI,
// network-interface and terminal-write hooks, the power-cut points, and the
// storage that lets tests replace them.

#include "kwqplatform.h"

#include <QDebug>
#include <QFile>
#include <QMutex>

#include <linux/spi/spidev.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// One replaceable call: the test's function when one is set, under a lock
// so that a hook may be set while another thread calls it.
template <typename Function>
class Hook
{
public:
    // An empty function is stored like any other; the platform functions below then make the real
    // call. A thread that took its copy earlier may still be running the old hook after this
    // returns.
    void set(Function function)
    {
        QMutexLocker lock(&mutex);
        current = std::move(function);
    }
    // Returns a copy, so the caller runs it after the lock is released: a slow hook holds nobody
    // up, and a hook may itself replace the hook without deadlocking on this non-recursive mutex.
    Function get()
    {
        QMutexLocker lock(&mutex);
        return current;
    }

private:
    QMutex mutex;
    Function current;
};

// The hook is a local static, built on first use, so it is ready even if it is called during the
// static initialisation of another source file. The accessors below follow the same pattern.
Hook<PlatformSpiRequest> &spiRequestHook()
{
    static Hook<PlatformSpiRequest> hook;
    return hook;
}

Hook<PlatformSpiTransfer> &spiTransferHook()
{
    static Hook<PlatformSpiTransfer> hook;
    return hook;
}

Hook<PlatformInterfaceQuery> &interfaceQueryHook()
{
    static Hook<PlatformInterfaceQuery> hook;
    return hook;
}

Hook<PlatformTerminalWrite> &terminalWriteHook()
{
    static Hook<PlatformTerminalWrite> hook;
    return hook;
}

Hook<PlatformCutPoint> &cutPointHook()
{
    static Hook<PlatformCutPoint> hook;
    return hook;
}

// A transfer clocks as many bytes in as out, so the receive buffer takes its size from `out`
// before the kernel is given its address. *in is assigned only after success and keeps its old
// content on failure; `in` must not be null.
bool realSpiTransfer(int fd, const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord)
{
    QByteArray received(out.size(), '\0');
    struct spi_ioc_transfer transfer = {};
    // The structure carries buffer addresses as integers, so nothing keeps the buffers alive for
    // it: both arrays must stay in place, unresized, until the ioctl returns.
    transfer.tx_buf = reinterpret_cast<uintptr_t>(out.constData());
    transfer.rx_buf = reinterpret_cast<uintptr_t>(received.data());
    transfer.len = quint32(out.size());
    transfer.delay_usecs = 0;
    transfer.speed_hz = speedHz;
    transfer.bits_per_word = bitsPerWord;
    transfer.cs_change = 0;
    if (::ioctl(fd, SPI_IOC_MESSAGE(1), &transfer) < 0)
        return false;
    *in = received;
    return true;
}

InterfaceQuery realInterfaceQuery(const QByteArray &interfaceName, InterfaceAddress which, QByteArray *address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return InterfaceQuery::NoSocket;
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof(ifr));
    // At most IFNAMSIZ - 1 = 15 characters are copied into the zeroed structure, so the name keeps
    // its closing zero byte; strncpy adds none when it cuts a longer name.
    std::strncpy(ifr.ifr_name, interfaceName.constData(), IFNAMSIZ - 1);
    const unsigned long request = which == InterfaceAddress::Ip        ? SIOCGIFADDR
                                  : which == InterfaceAddress::Netmask ? SIOCGIFNETMASK
                                                                       : SIOCGIFHWADDR;
    // The result is kept so that the socket is closed on success and failure alike before the
    // result is judged.
    const int rc = ::ioctl(fd, request, &ifr);
    ::close(fd);
    if (rc < 0)
        return InterfaceQuery::Failed;
    if (which == InterfaceAddress::Hardware) {
        *address = QByteArray(ifr.ifr_hwaddr.sa_data, 6);
    }
    else {
        struct sockaddr_in addr;
        std::memcpy(&addr, &ifr.ifr_addr, sizeof(addr));
        *address = QByteArray(reinterpret_cast<const char *>(&addr.sin_addr.s_addr), 4);
    }
    return InterfaceQuery::Ok;
}

qint64 realTerminalWrite(int fd, const char *data, qint64 size)
{
    ssize_t n;
    do {
        n = ::write(fd, data, size_t(size));
    } while (n < 0 && errno == EINTR);
    // A full terminal buffer is not an error: 0 tells the caller to try the same bytes again
    // later. A short write returns its smaller count, and the caller must send the rest.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return qint64(n);
}

} // namespace

int SetScreenBrightness(int level)
{
    QFile file(devicePath(QString::fromLatin1(BACKLIGHT_FILE)));
    // Opening for writing can create a missing file, so without this check a root that has no
    // back-light could gain an ordinary file and report success.
    if (!file.exists()) {
        qDebug("[Platform] backlight cfg is not found");
        return -1;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    // The file's scale runs the other way: level 6 writes "0" and level 2 writes "4", each
    // followed by a newline.
    const QByteArray value = QByteArray::number(6 - level) + '\n';
    return file.write(value) == value.size() ? 0 : -1;
}

int platformSpiRequest(int fd, unsigned long request, void *arg)
{
    const PlatformSpiRequest hook = spiRequestHook().get();
    return hook ? hook(fd, request, arg) : ::ioctl(fd, request, arg);
}

void setPlatformSpiRequest(PlatformSpiRequest hook)
{
    spiRequestHook().set(std::move(hook));
}

bool platformSpiTransfer(int fd, const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord)
{
    const PlatformSpiTransfer hook = spiTransferHook().get();
    return hook ? hook(fd, out, in, speedHz, bitsPerWord) : realSpiTransfer(fd, out, in, speedHz, bitsPerWord);
}

void setPlatformSpiTransfer(PlatformSpiTransfer hook)
{
    spiTransferHook().set(std::move(hook));
}

InterfaceQuery platformInterfaceQuery(const QByteArray &interfaceName, InterfaceAddress which, QByteArray *address)
{
    const PlatformInterfaceQuery hook = interfaceQueryHook().get();
    return hook ? hook(interfaceName, which, address) : realInterfaceQuery(interfaceName, which, address);
}

void setPlatformInterfaceQuery(PlatformInterfaceQuery hook)
{
    interfaceQueryHook().set(std::move(hook));
}

qint64 platformTerminalWrite(int fd, const char *data, qint64 size)
{
    const PlatformTerminalWrite hook = terminalWriteHook().get();
    return hook ? hook(fd, data, size) : realTerminalWrite(fd, data, size);
}

void setPlatformTerminalWrite(PlatformTerminalWrite hook)
{
    terminalWriteHook().set(std::move(hook));
}

void platformCutPoint(const QString &point)
{
    const PlatformCutPoint hook = cutPointHook().get();
    // There is no real call to fall back on here, and calling an empty std::function would throw,
    // so an unset hook is simply skipped.
    if (hook)
        hook(point);
}

void setPlatformCutPoint(PlatformCutPoint hook)
{
    cutPointHook().set(std::move(hook));
}

/*
 * Serial port module (see serialport.h).
 *
 * The descriptor is non-blocking; reads and writes loop until all bytes
 * moved or the time-out ran out, and wait for readiness in between instead
 * of spinning. Time-outs are measured on the monotonic clock, so setting the
 * wall clock (the time-sync program does) cannot stretch or cut them.
 */

#define _GNU_SOURCE

#include "serialport.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

/* Pause after a read that returned end of file (a hung-up device reports
 * readable at once and would otherwise be polled in a tight loop). */
#define HANGUP_PAUSE_US 1000

static const int serial_port_baudrates[] = {
    50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800,
    9600, 19200, 38400, 57600, 115200, 230400, 0
};

static const speed_t serial_port_speeds[] = {
    B50, B75, B110, B134, B150, B200, B300, B600, B1200, B1800, B2400, B4800,
    B9600, B19200, B38400, B57600, B115200, B230400, 0
};

/* ---- helpers ------------------------------------------------------------ */

/* Store a failure code and its text in the record and return the code. */
static int fail(serial_port_t *port, serial_port_error_t code, const char *format, ...)
{
    va_list ap;
    port->_state.error_code = code;
    va_start(ap, format);
    vsnprintf(port->_state.error_string, sizeof port->_state.error_string, format, ap);
    va_end(ap);
    return code;
}

/* Return microseconds on the monotonic clock. */
static int64_t now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

/* Wait up to timeout_us (negative: without limit) for the given poll events
 * on fd; returns the poll result. */
static int wait_fd(int fd, short events, int64_t timeout_us, short *revents)
{
    struct pollfd pfd;
    struct timespec ts;
    int rc;
    pfd.fd = fd;
    pfd.events = events;
    pfd.revents = 0;
    if (timeout_us >= 0) {
        ts.tv_sec = (time_t)(timeout_us / 1000000);
        ts.tv_nsec = (long)(timeout_us % 1000000) * 1000;
    }
    rc = ppoll(&pfd, 1, timeout_us >= 0 ? &ts : NULL, NULL);
    if (revents)
        *revents = pfd.revents;
    return rc;
}

/* True when termios holds any nonzero byte (open got as far as reading it). */
static int attr_is_set(const struct termios *attr)
{
    const unsigned char *p = (const unsigned char *)attr;
    size_t i;
    for (i = 0; i < sizeof *attr; ++i)
        if (p[i])
            return 1;
    return 0;
}

/* True when an ioctl error means the device has no modem lines at all. */
static int modem_lines_unsupported(int err)
{
    return err == ENOTTY || err == EINVAL || err == ENOSYS;
}

/* Read one modem line; 1, 0 or E_SERIAL_IOCTL with the line's text. */
static int get_line(serial_port_t *port, int bit, const char *name)
{
    int lines = 0;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (ioctl(port->_state.handle, TIOCMGET, &lines) < 0)
        return fail(port, E_SERIAL_IOCTL, "ioctl() failed for %s: %s", name, strerror(errno));
    return (lines & bit) ? 1 : 0;
}

/* ---- set-up ------------------------------------------------------------- */

const int *serial_port_get_valid_baudrates(void)
{
    return serial_port_baudrates;
}

int serial_port_init(serial_port_t *port)
{
    if (!port)
        return E_SERIAL_NULLPOINTER;
    memset(port, 0, sizeof *port);
    port->baudrate = 9600;
    port->parity = 'n';
    port->stopbits = 1;
    port->databits = 8;
    port->local = 1;
    port->flush = 0;
    port->set_dtr = SERIAL_PORT_LINE_UNCHANGED;
    port->set_rts = SERIAL_PORT_LINE_UNCHANGED;
    port->timeout_us = -1;
    port->write_timeout = -1;
    /* No descriptor yet: a close before any open must not touch descriptor 0. */
    port->_state.handle = -1;
    return E_SERIAL_OK;
}

int serial_port_open(serial_port_t *port)
{
    struct termios *attr;
    const char *err;
    int i;
    speed_t speed = 0;

    if (!port)
        return E_SERIAL_NULLPOINTER;
    attr = &port->_state.attr;

    /* 1. Open; a path without terminator would be cut to another device. */
    if (!memchr(port->file, 0, sizeof port->file)) {
        port->_state.handle = -1;
        return fail(port, E_SERIAL_OPEN, "Failed to open port '%.*s': %s.",
                    (int)sizeof port->file - 1, port->file, strerror(ENAMETOOLONG));
    }
    port->_state.handle = open(port->file, O_RDWR | O_NOCTTY | O_NONBLOCK | O_SYNC | O_CLOEXEC);
    if (port->_state.handle < 0) {
        port->_state.handle = -1;
        err = strerror(errno);
        if (strstr(err, "denied"))
            return fail(port, E_SERIAL_OPEN,
                        "Failed to open port '%s' (NOTE: Are you in group 'dialout'?): %s.",
                        port->file, err);
        return fail(port, E_SERIAL_OPEN, "Failed to open port '%s': %s.", port->file, err);
    }

    /* 2. Exclusive advisory lock, waiting while another holder has it. */
    while (flock(port->_state.handle, LOCK_EX) < 0) {
        if (errno == EINTR)
            continue;
        return fail(port, E_SERIAL_OPEN, "Port is already in use (didn't get exclusive lock): %s (Error=%s)",
                    port->file, strerror(errno));
    }

    /* 3. Must be a terminal. */
    if (!isatty(port->_state.handle))
        return fail(port, E_SERIAL_NOTTY, "Port is no TTY: %s]\n\n", port->file);

    /* 4. Attributes found at open. */
    if (tcgetattr(port->_state.handle, &port->_state.attr_original) < 0)
        return fail(port, E_SERIAL_GETATTR, "Failed to get port terminal attributes: %s", strerror(errno));

    /* 5. Modem lines found at open; a pseudo-terminal has none. */
    port->_state.mdlns_known = 0;
    if (ioctl(port->_state.handle, TIOCMGET, &port->_state.mdlns_original) == 0) {
        port->_state.mdlns_known = 1;
    } else if (!modem_lines_unsupported(errno)) {
        return fail(port, E_SERIAL_GETIOC, "Failed to get port io control: %s", strerror(errno));
    }

    /* 6. Close-on-exec (already asked for at open; kept as a check). */
    if (fcntl(port->_state.handle, F_SETFD, FD_CLOEXEC) < 0)
        return fail(port, E_SERIAL_OPEN, "Failed to get port O_CLOEXEC: %s", strerror(errno));

    /* 7. Start from the device's own attributes. */
    (void)tcgetattr(port->_state.handle, &port->_state.attr_original);
    *attr = port->_state.attr_original;

    /* 8. Speed. */
    for (i = 0; serial_port_baudrates[i]; ++i) {
        if (serial_port_baudrates[i] == port->baudrate) {
            speed = serial_port_speeds[i];
            break;
        }
    }
    if (!serial_port_baudrates[i])
        return fail(port, E_SERIAL_SETATTR, "Invalid baud rate.");
    cfsetispeed(attr, speed);
    cfsetospeed(attr, speed);

    /* 9. Raw mode: no flow control, translation, echo or signals. */
    attr->c_iflag = IGNPAR;
    attr->c_oflag = 0;
    attr->c_lflag = 0;

    /* 10. Character size, stop bits, parity; receiver on, hang up on last
     * close, modem control ignored. */
    attr->c_cflag &= ~(tcflag_t)CSIZE;
    switch (port->databits) {
    case 5: attr->c_cflag |= CS5; break;
    case 6: attr->c_cflag |= CS6; break;
    case 7: attr->c_cflag |= CS7; break;
    default: attr->c_cflag |= CS8; break;
    }
    attr->c_cflag &= ~(tcflag_t)CRTSCTS;
    if (port->stopbits)
        attr->c_cflag |= CSTOPB;
    else
        attr->c_cflag &= ~(tcflag_t)CSTOPB;
    switch (port->parity) {
    case 'n': attr->c_cflag &= ~(tcflag_t)PARENB; break;
    case 'e': attr->c_cflag |= PARENB; attr->c_cflag &= ~(tcflag_t)PARODD; break;
    case 'o': attr->c_cflag |= PARENB | PARODD; break;
    default: break;
    }
    attr->c_cflag |= CREAD | HUPCL | CLOCAL;

    /* 11. VMIN and VTIME keep the device's values. 12. Apply at once. */
    tcflush(port->_state.handle, TCIOFLUSH);
    if (tcsetattr(port->_state.handle, TCSANOW, attr) < 0)
        return fail(port, E_SERIAL_SETATTR, "Failed to set port terminal attributes.");
    return E_SERIAL_OK;
}

int serial_port_close(serial_port_t *port)
{
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (port->_state.handle < 0)
        return E_SERIAL_OK;
    tcflush(port->_state.handle, TCIOFLUSH);
    if (attr_is_set(&port->_state.attr_original)) {
        tcsetattr(port->_state.handle, TCSANOW, &port->_state.attr_original);
        if (port->_state.mdlns_known)
            ioctl(port->_state.handle, TIOCMSET, &port->_state.mdlns_original);
    }
    close(port->_state.handle);
    port->_state.handle = -1;
    return E_SERIAL_OK;
}

/* ---- data --------------------------------------------------------------- */

int serial_port_read(serial_port_t *port, unsigned char *buffer, unsigned int size)
{
    unsigned int got = 0;
    int64_t start;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (!buffer)
        return fail(port, E_SERIAL_NULLPOINTER, "Null pointer given");
    if (size < 1)
        return 0;
    start = now_us();
    while (got < size) {
        ssize_t n = read(port->_state.handle, buffer + got, size - got);
        int64_t remaining = -1;
        if (n > 0) {
            got += (unsigned int)n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return fail(port, E_SERIAL_READ, "Reading port failed: %s", strerror(errno));
        if (port->timeout_us >= 0) {
            remaining = port->timeout_us - (now_us() - start);
            if (remaining <= 0)
                return fail(port, E_SERIAL_READ, "Reading timeout: %s", strerror(EAGAIN));
        }
        if (n == 0)
            usleep(HANGUP_PAUSE_US);
        else
            wait_fd(port->_state.handle, POLLIN, remaining, NULL);
    }
    return (int)size;
}

int serial_port_write(serial_port_t *port, const unsigned char *buffer, unsigned int size)
{
    unsigned int sent = 0;
    int64_t start;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (!buffer)
        return fail(port, E_SERIAL_NULLPOINTER, "Null pointer given");
    start = now_us();
    while (sent < size) {
        ssize_t n = write(port->_state.handle, buffer + sent, size - sent);
        int64_t remaining = -1;
        if (n > 0) {
            sent += (unsigned int)n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return fail(port, E_SERIAL_WRITE, "Failed write to port: %s", strerror(errno));
        if (port->write_timeout >= 0) {
            remaining = port->write_timeout - (now_us() - start);
            if (remaining <= 0)
                return fail(port, E_SERIAL_READ, "Writing timeout: %s", strerror(EAGAIN));
        }
        /* A full output buffer: wait until the device takes bytes again. */
        if (n < 0 && errno == EAGAIN)
            wait_fd(port->_state.handle, POLLOUT, remaining, NULL);
    }
    return (int)size;
}

int serial_port_wait_for_events(serial_port_t *port, int r, int w, int e, int64_t timeout)
{
    short events = 0, revents = 0;
    int rc, mask = 0;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (r)
        events |= POLLIN;
    if (w)
        events |= POLLOUT;
    if (e)
        events |= POLLPRI;
    if (port->_state.handle < 0)
        return fail(port, E_SERIAL_SELECT, "Waiting for i/o states failed (select()<0): %s", strerror(EBADF));
    rc = wait_fd(port->_state.handle, events, timeout < 0 ? 0 : timeout, &revents);
    if (rc < 0 || (revents & POLLNVAL))
        return fail(port, E_SERIAL_SELECT, "Waiting for i/o states failed (select()<0): %s",
                    strerror(rc < 0 ? errno : EBADF));
    if (rc == 0)
        return 0;
    /* A hung-up or failed device reads and writes at once (with an error). */
    if (r && (revents & (POLLIN | POLLHUP | POLLERR)))
        mask |= 1;
    if (w && (revents & (POLLOUT | POLLERR)))
        mask |= 2;
    if (e && (revents & POLLPRI))
        mask |= 4;
    return mask;
}

int serial_port_clear_buffers(serial_port_t *port, int wait_until_all_output_sent)
{
    if (!port)
        return E_SERIAL_NULLPOINTER;
    tcflush(port->_state.handle, TCIFLUSH);
    if (wait_until_all_output_sent)
        tcdrain(port->_state.handle);
    tcflush(port->_state.handle, TCIOFLUSH);
    return 0;
}

/* ---- modem lines -------------------------------------------------------- */

int serial_port_get_cts(serial_port_t *port)
{
    return get_line(port, TIOCM_CTS, "CTS");
}

int serial_port_get_dsr(serial_port_t *port)
{
    return get_line(port, TIOCM_DSR, "DSR");
}

int serial_port_get_dtr(serial_port_t *port)
{
    return get_line(port, TIOCM_DTR, "DTR");
}

int serial_port_get_rts(serial_port_t *port)
{
    return get_line(port, TIOCM_RTS, "RTS");
}

int serial_port_set_dtr(serial_port_t *port, int DTR)
{
    int bit = TIOCM_DTR;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (ioctl(port->_state.handle, DTR ? TIOCMBIS : TIOCMBIC, &bit) < 0)
        return fail(port, E_SERIAL_IOCTL, "ioctl() failed for set DTR: %s", strerror(errno));
    return 0;
}

int serial_port_set_rts(serial_port_t *port, int RTS)
{
    int lines = 0;
    if (!port)
        return E_SERIAL_NULLPOINTER;
    if (ioctl(port->_state.handle, TIOCMGET, &lines) < 0)
        return fail(port, E_SERIAL_IOCTL, "ioctl() failed for set RTS: %s", strerror(errno));
    if (RTS)
        lines |= TIOCM_RTS;
    else
        lines &= ~TIOCM_RTS;
    if (ioctl(port->_state.handle, TIOCMSET, &lines) < 0)
        return fail(port, E_SERIAL_IOCTL, "ioctl() failed for set RTS: %s", strerror(errno));
    return 0;
}

/* ---- debugging ---------------------------------------------------------- */

static void dump_attr(const char *name, const struct termios *attr)
{
    fprintf(stderr, "    %-24s= {\n", name);
    fprintf(stderr, "        %-20s= %08xh\n", "c_iflag", (unsigned)attr->c_iflag);
    fprintf(stderr, "        %-20s= %08xh\n", "c_oflag", (unsigned)attr->c_oflag);
    fprintf(stderr, "        %-20s= %08xh\n", "c_cflag", (unsigned)attr->c_cflag);
    fprintf(stderr, "        %-20s= %08xh\n", "c_lflag", (unsigned)attr->c_lflag);
    fprintf(stderr, "        %-20s= (string)\n", "c_cc");
    fprintf(stderr, "        %-20s= %u\n", "c_ispeed", (unsigned)cfgetispeed(attr));
    fprintf(stderr, "        %-20s= %u\n", "c_ospeed", (unsigned)cfgetospeed(attr));
    fprintf(stderr, "    };\n");
}

void serial_port_dump(serial_port_t *port)
{
    if (!port)
        return;
    fprintf(stderr, "serial_port = {\n");
    fprintf(stderr, "  %-26s= \"%.*s\"\n", "file", (int)sizeof port->file - 1, port->file);
    fprintf(stderr, "  %-26s= %d\n", "baudrate", port->baudrate);
    fprintf(stderr, "  %-26s= '%c'\n", "parity", port->parity);
    fprintf(stderr, "  %-26s= %u\n", "databits", port->databits);
    fprintf(stderr, "  %-26s= %u\n", "stopbits", port->stopbits);
    fprintf(stderr, "  %-26s= %u\n", "local", port->local);
    fprintf(stderr, "  %-26s= %u\n", "flush", port->flush);
    fprintf(stderr, "  %-26s= %u\n", "set_dtr", port->set_dtr);
    fprintf(stderr, "  %-26s= %u\n", "set_rts", port->set_rts);
    fprintf(stderr, "  %-26s= %lld\n", "timeout_us", (long long)port->timeout_us);
    fprintf(stderr, "  %-26s= %lld\n", "write_timeout", (long long)port->write_timeout);
    fprintf(stderr, "  %-26s= {\n", "_state");
    fprintf(stderr, "    %-24s= %d\n", "error_code", port->_state.error_code);
    fprintf(stderr, "    %-24s= \"%.*s\"\n", "error_string", (int)sizeof port->_state.error_string - 1,
            port->_state.error_string);
    fprintf(stderr, "    %-24s= %d\n", "handle", port->_state.handle);
    fprintf(stderr, "    %-24s= %08xh\n", "mdlns", (unsigned)port->_state.mdlns);
    fprintf(stderr, "    %-24s= %08xh\n", "mdlns_orig", (unsigned)port->_state.mdlns_original);
    dump_attr("attr", &port->_state.attr);
    dump_attr("attr_orig", &port->_state.attr_original);
    fprintf(stderr, "  };\n");
    fprintf(stderr, "};\n\n");
}

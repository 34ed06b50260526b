#ifndef SERIALPORT_H
#define SERIALPORT_H

/*
 * Serial port module: opens a terminal device in raw mode under an exclusive
 * advisory lock, reads and writes with time-outs in microseconds, waits for
 * readiness and queries or switches the modem lines.
 *
 * Plain C so that it stays a small, dependency-free unit. All state lives in
 * one record that the caller owns; no function keeps state of its own,
 * allocates memory or logs. A failing function returns a negative code and
 * also stores the code and a text in the record.
 *
 * Calling order: serial_port_init, fill the settings, serial_port_open, any
 * of read, write, wait, clear and the modem-line functions, serial_port_close.
 */

#include <stdint.h>
#include <termios.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum serial_port_error_t {
    E_SERIAL_OK = 0,
    E_SERIAL_NULLPOINTER = -1,  /* a null record or buffer */
    E_SERIAL_OPEN = -2,         /* opening, locking or marking close-on-exec failed */
    E_SERIAL_NOTTY = -3,        /* the device is not a terminal */
    E_SERIAL_GETATTR = -4,      /* reading the terminal attributes failed */
    E_SERIAL_SETATTR = -5,      /* an unsupported baud rate, or applying the attributes failed */
    E_SERIAL_GETIOC = -6,       /* reading the modem lines at open failed */
    E_SERIAL_SETIOC = -7,       /* not produced */
    E_SERIAL_SETNONBLOCK = -8,  /* not produced */
    E_SERIAL_SELECT = -9,       /* waiting for readiness failed */
    E_SERIAL_READ = -10,        /* a read failed or timed out; also a write that timed out */
    E_SERIAL_BAUDRATE = -11,    /* not produced */
    E_SERIAL_IOCTL = -12,       /* querying or switching a modem line failed */
    E_SERIAL_WRITE = -13        /* a write failed */
} serial_port_error_t;

/* Length of the device path and error text buffers, terminator included. */
#define SERIAL_PORT_TEXT_SIZE 128

/* Value of set_dtr and set_rts that stands for "leave unchanged". */
#define SERIAL_PORT_LINE_UNCHANGED 255

typedef struct serial_port_t {
    /* Settings, filled by the caller between init and open. */
    char file[SERIAL_PORT_TEXT_SIZE]; /* device path, zero-terminated */
    int baudrate;                     /* one of serial_port_get_valid_baudrates() */
    unsigned char parity;             /* 'n', 'e', 'o'; anything else keeps the device's */
    unsigned char stopbits;           /* 0: one stop bit, otherwise two */
    unsigned char databits;           /* 5 to 8; anything else gives 8 */
    unsigned char local;              /* carried for the caller */
    unsigned char flush;              /* carried for the caller */
    unsigned char set_dtr;            /* carried for the caller */
    unsigned char set_rts;            /* carried for the caller */
    int64_t timeout_us;               /* read time-out; negative: none */
    int64_t write_timeout;            /* write time-out in microseconds; negative: none */

    /* Private state. */
    struct {
        serial_port_error_t error_code;           /* last failure; success keeps it */
        char error_string[SERIAL_PORT_TEXT_SIZE]; /* text of the last failure */
        int handle;                               /* descriptor, -1 when not open */
        struct termios attr;                      /* attributes applied by open */
        struct termios attr_original;             /* attributes found at open */
        int mdlns;                                /* modem-line word (unused) */
        int mdlns_original;                       /* modem lines found at open */
        /* Nonzero when mdlns_original was read; a pseudo-terminal refuses
         * modem-line requests, and then close leaves the lines alone. */
        int mdlns_known;
    } _state;
} serial_port_t;

/* Return the accepted baud rates, terminated by 0. */
const int *serial_port_get_valid_baudrates(void);

/* Zero the record and set the default settings (9600 8N2, no time-outs). */
int serial_port_init(serial_port_t *port);
/* Open and configure the device named in port->file. */
int serial_port_open(serial_port_t *port);
/* Restore what open found and release the descriptor; always E_SERIAL_OK. */
int serial_port_close(serial_port_t *port);
/* Read exactly size bytes; returns size or a negative code. */
int serial_port_read(serial_port_t *port, unsigned char *buffer, unsigned int size);
/* Write exactly size bytes; returns size or a negative code. */
int serial_port_write(serial_port_t *port, const unsigned char *buffer, unsigned int size);
/* Wait up to timeout microseconds; returns a mask (1 readable, 2 writable,
 * 4 exceptional), 0 when the time ran out, or E_SERIAL_SELECT. */
int serial_port_wait_for_events(serial_port_t *port, int r, int w, int e, int64_t timeout);
/* Discard pending input and output, optionally after all output was sent. */
int serial_port_clear_buffers(serial_port_t *port, int wait_until_all_output_sent);

/* Modem lines: 1 active, 0 inactive, or E_SERIAL_IOCTL. */
int serial_port_get_cts(serial_port_t *port);
int serial_port_get_dsr(serial_port_t *port);
int serial_port_get_dtr(serial_port_t *port);
int serial_port_get_rts(serial_port_t *port);
/* Switch a modem line; 0 or E_SERIAL_IOCTL. */
int serial_port_set_dtr(serial_port_t *port, int DTR);
int serial_port_set_rts(serial_port_t *port, int RTS);

/* Print the record to the standard error stream. */
void serial_port_dump(serial_port_t *port);

#ifdef __cplusplus
}
#endif

#endif /* SERIALPORT_H */

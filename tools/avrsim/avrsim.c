/*
 * avrsim: a simulated ATmega2560 running a boot loader, with USART0 on a
 * pseudo-terminal, as a real peer for the firmware flasher's tests.
 *
 * The host side of the pty plays the motion board's USB serial device:
 * - opening it resets the part, the way DTR resets the board;
 * - from the open until the host's first byte the part runs in real time,
 *   so that the boot loader's wait for a first byte lasts as long as on the
 *   board (unthrottled, simavr runs about twice as fast); afterwards it
 *   runs as fast as it can;
 * - while no host has it open the part is held.
 * At exit (SIGTERM, SIGINT, --exit-on-close after the host closed, or the
 * --max-seconds limit) the whole flash is written to the --dump file.
 *
 * Exit codes: 0 done, 2 bad arguments, 3 boot loader missing or unreadable,
 * 4 simulator or pty set-up failed.
 */

#define _GNU_SOURCE

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_hex.h>
#include <sim_irq.h>

#ifndef AVRSIM_DEFAULT_BOOTLOADER
#define AVRSIM_DEFAULT_BOOTLOADER ""
#endif

#define MCU_NAME "atmega2560"
#define MCU_FREQUENCY 16000000u
/* Instructions run between two looks at the pty. */
#define RUN_SLICE 2000
/* Host bytes kept while the simulated USART's input fifo is full. */
#define QUEUE_SIZE 65536

/* ---- state -------------------------------------------------------------- */

static volatile sig_atomic_t stop_requested;

typedef struct {
    uint8_t data[QUEUE_SIZE];
    size_t head, tail; /* bytes [head, tail) are queued */
} queue_t;

static struct {
    avr_t *avr;
    avr_irq_t *uart_input;
    int master;
    int host_open;
    int xoff;          /* the USART's input fifo is full */
    int throttle;      /* real-time pacing, from open to the first host byte */
    uint64_t pace_cycle;
    int64_t pace_wall_us;
    queue_t to_avr;
    queue_t to_host;
    unsigned resets;
} sim;

/* ---- helpers ------------------------------------------------------------ */

/* Return microseconds on the monotonic clock. */
static int64_t now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

static void on_signal(int sig)
{
    (void)sig;
    stop_requested = 1;
}

static size_t queue_used(const queue_t *q)
{
    return q->tail - q->head;
}

/* Append one byte; a full queue drops it (the host is far ahead). */
static void queue_put(queue_t *q, uint8_t b)
{
    if (q->tail == QUEUE_SIZE) {
        memmove(q->data, q->data + q->head, queue_used(q));
        q->tail -= q->head;
        q->head = 0;
    }
    if (q->tail < QUEUE_SIZE)
        q->data[q->tail++] = b;
}

/* ---- USART bridge ------------------------------------------------------- */

/* Byte sent by the part: queue it for the host. */
static void uart_output_hook(struct avr_irq_t *irq, uint32_t value, void *param)
{
    (void)irq;
    (void)param;
    if (sim.host_open)
        queue_put(&sim.to_host, (uint8_t)value);
}

/* Feed queued host bytes to the part while its input fifo has room. */
static void feed_avr(void)
{
    while (!sim.xoff && queue_used(&sim.to_avr)) {
        const uint8_t b = sim.to_avr.data[sim.to_avr.head++];
        avr_raise_irq(sim.uart_input, b);
    }
}

static void uart_xon_hook(struct avr_irq_t *irq, uint32_t value, void *param)
{
    (void)irq;
    (void)value;
    (void)param;
    sim.xoff = 0;
    feed_avr();
}

static void uart_xoff_hook(struct avr_irq_t *irq, uint32_t value, void *param)
{
    (void)irq;
    (void)value;
    (void)param;
    sim.xoff = 1;
}

/* ---- the part ----------------------------------------------------------- */

/* Release what read_ihex_chunks allocated (simavr's own free_ihex_chunks
 * keeps the array). */
static void release_chunks(ihex_chunk_p chunks, int count)
{
    int i;
    for (i = 0; i < count; ++i)
        free(chunks[i].data);
    free(chunks);
}

/* Load the boot loader's HEX file into flash; return its lowest address. */
static int load_bootloader(avr_t *avr, const char *path, uint32_t *start)
{
    ihex_chunk_p chunks = NULL;
    const int count = read_ihex_chunks(path, &chunks);
    int i, rc = 0;
    if (count <= 0)
        return -1;
    *start = UINT32_MAX;
    for (i = 0; i < count && rc == 0; ++i) {
        if (chunks[i].baseaddr + chunks[i].size > avr->flashend + 1) {
            rc = -1;
            break;
        }
        memcpy(avr->flash + chunks[i].baseaddr, chunks[i].data, chunks[i].size);
        if (chunks[i].baseaddr < *start)
            *start = chunks[i].baseaddr;
    }
    release_chunks(chunks, count);
    return rc;
}

/* Reset the part as the DTR pulse does and start pacing in real time. */
static void reset_part(void)
{
    avr_reset(sim.avr);
    sim.avr->state = cpu_Running;
    sim.xoff = 0;
    sim.to_avr.head = sim.to_avr.tail = 0;
    sim.throttle = 1;
    sim.pace_cycle = sim.avr->cycle;
    sim.pace_wall_us = now_us();
    ++sim.resets;
}

/* Sleep while simulated time runs ahead of the wall clock. */
static void pace(void)
{
    const int64_t sim_us = (int64_t)((sim.avr->cycle - sim.pace_cycle) * 1000000ull / sim.avr->frequency);
    const int64_t wall_us = now_us() - sim.pace_wall_us;
    if (sim_us > wall_us + 200)
        usleep((useconds_t)(sim_us - wall_us));
}

/* ---- the pty ------------------------------------------------------------ */

/* Look at the pty: host open or close, host bytes, bytes for the host.
 * Returns 1 when the host closed it. */
static int service_pty(void)
{
    struct pollfd pfd = {sim.master, POLLIN, 0};
    int closed = 0;
    if (poll(&pfd, 1, 0) < 0)
        return 0;
    /* A pty master reports a hang-up while no one holds the slave open. */
    const int open_now = !(pfd.revents & POLLHUP);
    if (open_now && !sim.host_open) {
        sim.host_open = 1;
        sim.to_host.head = sim.to_host.tail = 0;
        reset_part();
        fprintf(stderr, "avrsim: host opened the port, part reset\n");
    } else if (!open_now && sim.host_open) {
        sim.host_open = 0;
        closed = 1;
        fprintf(stderr, "avrsim: host closed the port\n");
    }
    if (!sim.host_open)
        return closed;

    if (pfd.revents & POLLIN) {
        uint8_t buf[4096];
        const ssize_t n = read(sim.master, buf, sizeof buf);
        ssize_t i;
        for (i = 0; i < n; ++i)
            queue_put(&sim.to_avr, buf[i]);
        if (n > 0)
            sim.throttle = 0;
    }
    feed_avr();
    while (queue_used(&sim.to_host)) {
        const ssize_t n = write(sim.master, sim.to_host.data + sim.to_host.head, queue_used(&sim.to_host));
        if (n <= 0)
            break;
        sim.to_host.head += (size_t)n;
    }
    if (!queue_used(&sim.to_host))
        sim.to_host.head = sim.to_host.tail = 0;
    return closed;
}

/* Create the pty in raw mode; its slave is closed again so that a host's
 * open can be seen. */
static int open_pty(const char *link_path)
{
    int slave = -1;
    char name[128];
    struct termios raw;
    if (openpty(&sim.master, &slave, name, NULL, NULL) < 0)
        return -1;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    close(slave);
    fcntl(sim.master, F_SETFL, fcntl(sim.master, F_GETFL) | O_NONBLOCK);
    if (link_path) {
        unlink(link_path);
        if (symlink(name, link_path) < 0) {
            fprintf(stderr, "avrsim: cannot link %s: %s\n", link_path, strerror(errno));
            return -1;
        }
    }
    printf("pty %s\n", name);
    fflush(stdout);
    return 0;
}

/* Write the whole flash to a file. */
static int dump_flash(const char *path)
{
    FILE *f = fopen(path, "wb");
    size_t size = sim.avr->flashend + 1;
    if (!f)
        return -1;
    if (fwrite(sim.avr->flash, 1, size, f) != size) {
        fclose(f);
        return -1;
    }
    return fclose(f);
}

static void usage(void)
{
    fprintf(stderr,
            "usage: avrsim [--bootloader FILE.hex] [--link PATH] [--dump FILE] [--exit-on-close]\n"
            "              [--max-seconds N]\n");
}

int main(int argc, char **argv)
{
    const char *bootloader = AVRSIM_DEFAULT_BOOTLOADER;
    const char *link_path = NULL;
    const char *dump_path = NULL;
    int exit_on_close = 0;
    int max_seconds = 0;
    int i;
    uint32_t start = 0;
    int64_t started;
    uint32_t flags = 0;

    for (i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--bootloader") && i + 1 < argc)
            bootloader = argv[++i];
        else if (!strcmp(argv[i], "--link") && i + 1 < argc)
            link_path = argv[++i];
        else if (!strcmp(argv[i], "--dump") && i + 1 < argc)
            dump_path = argv[++i];
        else if (!strcmp(argv[i], "--exit-on-close"))
            exit_on_close = 1;
        else if (!strcmp(argv[i], "--max-seconds") && i + 1 < argc)
            max_seconds = atoi(argv[++i]);
        else {
            usage();
            return 2;
        }
    }
    if (!bootloader[0] || access(bootloader, R_OK) != 0) {
        fprintf(stderr, "avrsim: boot loader '%s' not found (package arduino-core-avr)\n", bootloader);
        return 3;
    }

    sim.avr = avr_make_mcu_by_name(MCU_NAME);
    if (!sim.avr || avr_init(sim.avr) != 0) {
        fprintf(stderr, "avrsim: cannot make a simulated %s\n", MCU_NAME);
        return 4;
    }
    sim.avr->frequency = MCU_FREQUENCY;
    sim.avr->log = LOG_ERROR;
    if (load_bootloader(sim.avr, bootloader, &start) != 0) {
        fprintf(stderr, "avrsim: cannot read boot loader '%s'\n", bootloader);
        return 3;
    }
    /* The boot-reset fuse: the part starts in the boot loader. */
    sim.avr->reset_pc = start;
    sim.avr->pc = start;
    sim.avr->codeend = sim.avr->flashend;

    avr_ioctl(sim.avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~(uint32_t)(AVR_UART_FLAG_STDIO | AVR_UART_FLAG_POLL_SLEEP);
    avr_ioctl(sim.avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    sim.uart_input = avr_io_getirq(sim.avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(sim.avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            uart_output_hook, NULL);
    avr_irq_register_notify(avr_io_getirq(sim.avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            uart_xon_hook, NULL);
    avr_irq_register_notify(avr_io_getirq(sim.avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            uart_xoff_hook, NULL);

    if (open_pty(link_path) != 0)
        return 4;
    signal(SIGTERM, on_signal);
    signal(SIGINT, on_signal);
    signal(SIGPIPE, SIG_IGN);

    started = now_us();
    while (!stop_requested) {
        if (max_seconds > 0 && now_us() - started > (int64_t)max_seconds * 1000000) {
            fprintf(stderr, "avrsim: time limit reached\n");
            break;
        }
        if (service_pty() && exit_on_close)
            break;
        if (!sim.host_open) {
            usleep(1000);
            continue;
        }
        for (i = 0; i < RUN_SLICE; ++i) {
            const int state = avr_run(sim.avr);
            if (state == cpu_Done || state == cpu_Crashed)
                break;
        }
        if (sim.avr->state == cpu_Done || sim.avr->state == cpu_Crashed)
            usleep(1000);
        else if (sim.throttle)
            pace();
    }

    if (link_path)
        unlink(link_path);
    if (dump_path && dump_flash(dump_path) != 0) {
        fprintf(stderr, "avrsim: cannot write %s: %s\n", dump_path, strerror(errno));
        return 4;
    }
    fprintf(stderr, "avrsim: %u reset(s), %.3f s simulated since the last, exit\n", sim.resets,
            (double)(sim.avr->cycle - sim.pace_cycle) / sim.avr->frequency);
    avr_terminate(sim.avr);
    return 0;
}

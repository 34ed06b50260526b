/*
 * kwqnetrelay: joins two tap interfaces that lie in two network namespaces,
 * so that tests get a wire between interfaces named as on the device
 * (both may be "eth0"). It attaches to the tap NAME1 in namespace NS1 and
 * the tap NAME2 in NS2 (names under /run/netns), prints "ready" and then
 * copies every frame from one tap to the other until it is killed. A tap
 * carries frames only while a process holds it, so its link is up exactly
 * as long as the relay runs.
 *
 *   kwqnetrelay NS1 NAME1 NS2 NAME2
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

/* Largest frame copied: an Ethernet frame with room to spare. */
#define FRAME_SIZE 65536

/* Enter a named network namespace; 0 on success. */
static int enter_namespace(const char *name)
{
    char path[256];
    snprintf(path, sizeof(path), "/run/netns/%s", name);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int rc = setns(fd, CLONE_NEWNET);
    close(fd);
    return rc;
}

/* Attach to a tap interface of the current namespace; its descriptor or -1. */
static int open_tap(const char *name)
{
    int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct ifreq ifr;
    memset(&ifr, 0, sizeof(ifr));
    ifr.ifr_flags = IFF_TAP | IFF_NO_PI;
    strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    if (ioctl(fd, TUNSETIFF, &ifr) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Copy one frame; a tap that is down refuses it, which is the wire cut. */
static void copy_frame(int from, int to)
{
    static char frame[FRAME_SIZE];
    ssize_t n = read(from, frame, sizeof(frame));
    if (n > 0 && write(to, frame, (size_t)n) < 0 && errno != EIO && errno != EAGAIN)
        perror("kwqnetrelay: write");
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s NS1 NAME1 NS2 NAME2\n", argv[0]);
        return 2;
    }
    int taps[2];
    for (int i = 0; i < 2; ++i) {
        if (enter_namespace(argv[1 + 2 * i]) != 0 || (taps[i] = open_tap(argv[2 + 2 * i])) < 0) {
            fprintf(stderr, "%s: cannot attach to %s in %s: %s\n", argv[0], argv[2 + 2 * i], argv[1 + 2 * i],
                    strerror(errno));
            return 1;
        }
    }
    printf("ready\n");
    fflush(stdout);

    struct pollfd fds[2] = {{taps[0], POLLIN, 0}, {taps[1], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            perror("kwqnetrelay: poll");
            return 1;
        }
        if (fds[0].revents & POLLIN)
            copy_frame(taps[0], taps[1]);
        if (fds[1].revents & POLLIN)
            copy_frame(taps[1], taps[0]);
    }
}

"""A rig for the network daemons' tests: a device root of its own, the
stand-in screen on a loopback port the test chose, the built daemon run
from the root's application directory with its ports pointed there, and
clients that connect to it."""

import socket
import time

from kwqclient import Client
from kwqroot import Daemon, DeviceRoot, free_port
from standin_ui import StandInUI


class DaemonRig:
    def __init__(self, program="KWQServer", script=None, standin=True, args=("-showinfo",), env=None,
                 port_variable="KWQ_REMOTE_PORT", cwd=None, root=None, ui_port=None, wrapper=()):
        """cwd: a device path the daemon runs in (relative paths in requests
        would be taken from there). root: a device root to share (another
        rig's, or one a real screen runs in), kept when the rig closes;
        ui_port: the screen's local port when it is not the stand-in's;
        wrapper: a command line the daemon runs under (Daemon)."""
        self.own_root = root is None
        self.root = root or DeviceRoot()
        self.ui = StandInUI(script=script).start() if standin else None
        self.ui_port = self.ui.port if standin else (ui_port or free_port())
        self.port = free_port()
        environment = {port_variable: str(self.port), "KWQ_LOCAL_PORT": str(self.ui_port),
                       "KWQ_LISTEN_ADDRESS": "127.0.0.1"}
        environment.update(env or {})
        self.daemon = Daemon(self.root, program, args, environment,
                             cwd=str(self.root.path(cwd)) if cwd else None, wrapper=wrapper)
        self.clients = []

    def start(self, wait_link=True):
        self.daemon.start()
        if wait_link and self.ui:
            assert self.ui.wait_for_connections(1), "the link never reached the stand-in"
            assert self.daemon.wait_for_log("client is connected"), "the link never came up"
        return self

    def client(self, timeout=10.0):
        """A connected client; connecting is retried while nobody listens
        yet (the listener starts right after the link)."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                c = Client(self.port)
                self.clients.append(c)
                return c
            except ConnectionRefusedError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.02)

    def admitted_client(self, timeout=10.0):
        """A client the daemon has taken as its one client (an earlier
        client's thread may still be going away)."""
        start = len(self.daemon.lines)
        deadline = time.monotonic() + timeout
        while True:
            c = self.client()
            mark = self.daemon.log_count("exceeding maximum clients")
            if not c.wait_closed(0.3) and self.daemon.log_count("exceeding maximum clients") == mark:
                return c
            c.close()
            if time.monotonic() > deadline:
                raise AssertionError("no client admitted; log from %d" % start)
            time.sleep(0.05)

    def close(self):
        """Stop everything; a daemon that ended by itself (a crash, a
        sanitizer's report) fails the test that used it."""
        for c in self.clients:
            c.close()
        ended = self.daemon.proc is not None and self.daemon.proc.poll() is not None
        self.daemon.stop()
        if self.ui:
            self.ui.close()
        if ended:
            raise AssertionError("the daemon ended by itself (%s):\n%s"
                                 % (self.daemon.proc.returncode, self.daemon.log_text()[-4000:]))
        if self.own_root:
            self.root.cleanup()


def echo_script(answers):
    """A screen that answers each request with the frame answers(frame)
    returns (or None), carrying the request's descriptor."""
    def script(frame):
        reply = answers(frame)
        if reply is None:
            return []
        return [(0, reply.with_descriptor(frame.descriptor))]
    return script

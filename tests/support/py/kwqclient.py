"""A desktop client of the network daemons: a blocking loopback socket that
writes frames or raw bytes and reads whole frames back with time-outs."""

import select
import socket
import time

from kwqframe import Frame, FrameCutter


class Client:
    def __init__(self, port, host="127.0.0.1", timeout=5.0):
        self.sock = socket.create_connection((host, port), timeout=timeout)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.cutter = FrameCutter()
        self.pending = []
        self.raw = b""
        self.closed = False

    def send(self, data):
        if isinstance(data, Frame):
            data = data.encode()
        self.sock.sendall(data)

    def _read(self, timeout):
        """Read what arrives within timeout; False once the peer closed."""
        if self.closed:
            return False
        ready, _, _ = select.select([self.sock], [], [], max(timeout, 0))
        if not ready:
            return True
        try:
            data = self.sock.recv(1 << 20)
        except (ConnectionResetError, OSError):
            data = b""
        if not data:
            self.closed = True
            return False
        self.raw += data
        self.pending += self.cutter.feed(data)
        return True

    def recv(self, timeout=5.0):
        """The next whole frame as (Frame, raw bytes), or None."""
        deadline = time.monotonic() + timeout
        while not self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not self._read(left):
                break
        return self.pending.pop(0) if self.pending else None

    def recv_frame(self, timeout=5.0):
        got = self.recv(timeout)
        return got[0] if got else None

    def silent_for(self, seconds):
        """True when no frame arrives within `seconds` (the peer may close)."""
        return self.recv(seconds) is None

    def wait_closed(self, timeout=5.0):
        """True when the peer closes within timeout (what it sent before
        stays readable in self.raw)."""
        deadline = time.monotonic() + timeout
        while not self.closed:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            self._read(left)
        return True

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass

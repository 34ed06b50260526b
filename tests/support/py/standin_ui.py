"""The screen's local message service played by a script: an asyncio
listener on a chosen loopback port, in a thread of its own, that records
every frame the daemons send, answers each by a script (each reply after a
delay of its own) and stops and listens again on request."""

import asyncio
import threading
import time

from kwqframe import Frame, FrameCutter


class Received:
    def __init__(self, when, frame, raw, connection):
        self.when = when
        self.frame = frame
        self.raw = raw
        self.connection = connection


class StandInUI:
    def __init__(self, port=0, script=None):
        """script(frame) returns a list of (delay in s, Frame or bytes) to
        write back on the connection the frame came on."""
        self.port = port
        self.script = script or (lambda frame: [])
        self.frames = []
        self.connection_times = []
        self.errors = []
        self.cond = threading.Condition()
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.server = None
        self.writers = set()

    def _call(self, coro, timeout=10):
        return asyncio.run_coroutine_threadsafe(coro, self.loop).result(timeout)

    # ---- listening ----

    def start(self):
        async def listen():
            self.server = await asyncio.start_server(self._serve, "127.0.0.1", self.port, reuse_address=True)
            self.port = self.server.sockets[0].getsockname()[1]
        self._call(listen())
        return self

    def stop(self):
        """Stop listening and drop every connection."""
        async def halt():
            if self.server:
                self.server.close()
                await self.server.wait_closed()
                self.server = None
            for writer in list(self.writers):
                writer.transport.abort()
            self.writers.clear()
        self._call(halt())

    def close(self):
        self.stop()
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(5)

    async def _serve(self, reader, writer):
        number = len(self.connection_times)
        with self.cond:
            self.connection_times.append(time.monotonic())
            self.cond.notify_all()
        self.writers.add(writer)
        cutter = FrameCutter()
        try:
            while True:
                data = await reader.read(1 << 16)
                if not data:
                    break
                for frame, raw in cutter.feed(data):
                    with self.cond:
                        self.frames.append(Received(time.monotonic(), frame, raw, number))
                        self.cond.notify_all()
                    for delay, reply in self.script(frame):
                        payload = reply.encode() if isinstance(reply, Frame) else reply
                        self.loop.call_later(delay, self._write, writer, payload)
        except (ValueError, ConnectionError) as error:
            with self.cond:
                self.errors.append(str(error))
                self.cond.notify_all()
        finally:
            self.writers.discard(writer)
            writer.transport.abort()

    @staticmethod
    def _write(writer, payload):
        if not writer.transport.is_closing():
            writer.write(payload)

    def send_raw(self, payload):
        """Write bytes on every open connection."""
        def write():
            for writer in list(self.writers):
                self._write(writer, payload)
        self.loop.call_soon_threadsafe(write)

    # ---- waiting ----

    def wait_for_connections(self, count, timeout=10.0):
        deadline = time.monotonic() + timeout
        with self.cond:
            while len(self.connection_times) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self.cond.wait(left)
        return True

    def wait_for_frames(self, count, timeout=10.0, type_id=None):
        """The received frames (of one type when given) once there are
        count of them, or what there is at the time-out."""
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                got = [r for r in self.frames if type_id is None or r.frame.type_id == type_id]
                left = deadline - time.monotonic()
                if len(got) >= count or left <= 0:
                    return got
                self.cond.wait(left)

    def received(self, type_id=None):
        with self.cond:
            return [r for r in self.frames if type_id is None or r.frame.type_id == type_id]

    def clear(self):
        with self.cond:
            self.frames = []

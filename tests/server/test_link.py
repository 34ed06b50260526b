"""The link to the screen: the status cache (a client's first poll always
reaches the screen), the answers while the screen cannot be reached, the
reconnection 3 s after a drop, a stream from the screen cut anywhere, and
a size no frame can have. The daemon runs with a shorter cache and
reconnection delay (KWQ_SERVER_STATUS_CACHE_MS, KWQ_DAEMON_RECONNECT_MS)
but where a case checks the device's 3 s."""

import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

HOME = kf.home_info(flags=[1] * 22, values4=list(range(27)), values8=[1, 2, 3, 4], strings=("a.gcode", "", "en"))
SETTINGS = kf.setting_info(strings=["Printer"] + [""] * 13)
POWERLOSS = kf.power_loss_info(values4=[1, 2, 3, 0])

EMPTY_HOME = kf.home_info()  # valid, no server, descriptor -1, all zero

CACHE_S = 1.0
RECONNECT_MS = 500
QUICK = {"KWQ_SERVER_STATUS_CACHE_MS": str(int(CACHE_S * 1000)), "KWQ_DAEMON_RECONNECT_MS": str(RECONNECT_MS)}


class Screen:
    """Answers status and settings queries; a G-code line "split" makes
    the next settings answer arrive in three pieces, "pair" makes it
    arrive together with a power-loss record in one write."""

    def __init__(self):
        self.mode = None

    def __call__(self, frame):
        if frame.type_id != kf.QUERY_COMMAND:
            return []
        command = frame.string(0)
        if command == "home.getinfo":
            return [(0, HOME.with_descriptor(frame.descriptor))]
        if command != "setting.getinfo":
            return []
        raw = SETTINGS.with_descriptor(frame.descriptor).encode()
        if self.mode == "split":
            return [(0, raw[:3]), (0.1, raw[3:40]), (0.2, raw[40:])]
        if self.mode == "pair":
            return [(0, raw + POWERLOSS.with_descriptor(frame.descriptor).encode())]
        return [(0, raw)]


class Link(unittest.TestCase):
    def make_rig(self, standin=True, env=QUICK):
        self.screen = Screen()
        rig = DaemonRig(script=self.screen, standin=standin, env=env).start()
        self.addCleanup(rig.close)
        return rig

    def polls_forwarded(self, rig):
        return [r for r in rig.ui.received(kf.QUERY_COMMAND) if r.frame.string(0) == "home.getinfo"]

    def test_status_cache(self):
        rig = self.make_rig()
        first = rig.admitted_client()
        first.send(kf.query("home.getinfo"))
        self.assertEqual(first.recv_frame().type_id, kf.HOME_INFO)
        record_time = time.monotonic()
        self.assertEqual(len(self.polls_forwarded(rig)), 1)
        first.close()

        # A new client's first poll reaches the screen though the cached
        # record is fresh; its next polls within the cache's time (2000 ms
        # on the device) are answered from the cache, each with this
        # client's own stamp.
        client = rig.admitted_client()
        client.send(kf.query("home.getinfo"))
        answer = client.recv_frame()
        record_time = time.monotonic()
        forwarded = self.polls_forwarded(rig)
        self.assertEqual(len(forwarded), 2)
        stamp = forwarded[1].frame.descriptor
        self.assertEqual(answer, HOME.with_descriptor(stamp).with_server(True))
        for _ in range(3):
            client.send(kf.query("home.getinfo"))
            self.assertEqual(client.recv_frame(), HOME.with_descriptor(stamp).with_server(True))
        self.assertLess(time.monotonic() - record_time, CACHE_S - 0.1, "too slow to test the cache")
        self.assertEqual(len(self.polls_forwarded(rig)), 2)

        # After that time the next poll is forwarded again.
        time.sleep(CACHE_S + 0.2 - (time.monotonic() - record_time))
        client.send(kf.query("home.getinfo"))
        self.assertEqual(client.recv_frame().type_id, kf.HOME_INFO)
        self.assertEqual(len(self.polls_forwarded(rig)), 3)

    def test_screen_unreachable_from_the_start(self):
        rig = self.make_rig(standin=False)
        self.assertIsNotNone(rig.daemon.wait_for_log("reconnect to server", timeout=5))
        client = rig.admitted_client()
        rows = [
            ("status", kf.query("home.getinfo"), EMPTY_HOME),
            ("settings", kf.query("setting.getinfo"), EMPTY_HOME),
            ("power loss", kf.query("print.getpowerloss"), EMPTY_HOME),
            ("camera", kf.query("setting.getcamerainfo"), EMPTY_HOME),
            ("task list", kf.query("temptask.getlist"), EMPTY_HOME),
            ("unknown", kf.query("no.such.command"), EMPTY_HOME),
            ("G-code", kf.send_gcode(["G28"]), None),
            ("upload queue", kf.upload_queue_query(0, 6), None),
            ("summary", kf.summary_query(0, 6), None),
            ("print none", kf.print_operation_query(0), kf.print_operation_response(kf.OPERATE_FAILED)),
        ]
        for name, request, expected in rows:
            with self.subTest(row=name):
                client.send(request)
                if expected is None:
                    self.assertTrue(client.silent_for(0.3))
                else:
                    self.assertEqual(client.recv_frame(), expected)
        # A print start still goes to the link, which fails it for this
        # client: its stamp, no server.
        client.send(kf.print_operation_query(1, "/home/root/a.gcode"))
        reply = client.recv_frame()
        self.assertEqual(reply.type_id, kf.PRINT_OPERATION_RESPONSE)
        self.assertEqual(reply.v1, [kf.OPERATE_FAILED])
        self.assertFalse(reply.server)
        self.assertGreaterEqual(reply.descriptor >> 32, 1)

    def test_screen_gone_then_back(self):
        rig = self.make_rig(env=None)
        client = rig.admitted_client()
        client.send(kf.query("setting.getinfo"))
        self.assertEqual(client.recv_frame().type_id, kf.SETTING_INFO)
        stamp = rig.ui.received()[-1].frame.descriptor

        # Until the link's next attempt the client still relays, and the
        # link answers itself: empty records with the client's stamp.
        mark = len(rig.daemon.lines)
        rig.ui.stop()
        self.assertIsNotNone(rig.daemon.wait_for_log("UnconnectedState", start=mark))
        rows = [
            ("settings", kf.query("setting.getinfo"), kf.setting_info(descriptor=stamp)),
            ("power loss", kf.query("print.getpowerloss"), kf.power_loss_info(descriptor=stamp)),
            ("camera", kf.query("setting.getcamerainfo"), kf.camera_info(descriptor=stamp)),
            ("camera state", kf.query("setting.getcamerastate"), kf.camera_info(descriptor=stamp)),
            ("print start", kf.print_operation_query(1, "/home/root/a.gcode"),
             kf.print_operation_response(kf.OPERATE_FAILED, descriptor=stamp)),
            ("G-code", kf.send_gcode(["G28"]), None),
            ("upload queue", kf.upload_queue_query(0, 6), None),
            ("summary", kf.summary_query(0, 6), None),
        ]
        started = time.monotonic()
        for name, request, expected in rows:
            with self.subTest(row=name):
                client.send(request)
                if expected is None:
                    self.assertTrue(client.silent_for(0.2))
                else:
                    self.assertEqual(client.recv_frame(), expected)
        self.assertLess(time.monotonic() - started, 2.5, "too slow for the link's window")

        # After the next attempt the client answers alone.
        self.assertIsNotNone(rig.daemon.wait_for_log("[Remote Client] server disconnected", timeout=5))
        client.send(kf.query("setting.getinfo"))
        self.assertEqual(client.recv_frame(), EMPTY_HOME)

        # The screen listens again: relayed answers within 3 s.
        rig.ui.start()
        back = time.monotonic()
        self.assertTrue(rig.ui.wait_for_connections(2, timeout=5))
        self.assertLessEqual(time.monotonic() - back, 3.3)
        self.assertIsNotNone(rig.daemon.wait_for_log("[Remote Client] server connected", timeout=2))
        client.send(kf.query("setting.getinfo"))
        self.assertEqual(client.recv_frame(), SETTINGS.with_descriptor(stamp).with_server(True))

    def test_stream_from_the_screen(self):
        rig = self.make_rig()
        client = rig.admitted_client()
        for mode, expected in (("split", [kf.SETTING_INFO]), ("pair", [kf.SETTING_INFO, kf.POWER_LOSS_INFO])):
            with self.subTest(mode=mode):
                self.screen.mode = mode
                client.send(kf.query("setting.getinfo"))
                got = [client.recv_frame() for _ in expected]
                self.assertEqual([f.type_id for f in got if f], expected)
                self.assertTrue(client.silent_for(0.3))

    def test_bad_size_reconnects_with_an_empty_buffer(self):
        rig = self.make_rig()
        client = rig.admitted_client()
        # A size no frame can have: the link drops the connection and
        # connects again.
        rig.ui.send_raw(kf.raw_header(5, kf.HOME_INFO))
        self.assertTrue(rig.ui.wait_for_connections(2, timeout=5))

        # Half a frame, then the connection is lost: the next connection
        # starts clean, and the screen's next answer reads whole.
        rig.ui.send_raw(HOME.encode()[:100])
        time.sleep(0.2)
        rig.ui.stop()
        rig.ui.start()
        self.assertTrue(rig.ui.wait_for_connections(3, timeout=5))
        self.assertIsNotNone(rig.daemon.wait_for_log("[Remote Client] server connected", timeout=5,
                                                     start=len(rig.daemon.lines) - 5))
        client.send(kf.query("setting.getinfo"))
        reply = client.recv_frame()
        self.assertEqual(reply.type_id, kf.SETTING_INFO)
        self.assertEqual(reply.string(0), "Printer")


if __name__ == "__main__":
    run_tests()

"""Requests relayed to the screen and their answers, with the link up: what
the stand-in screen receives (stamped by the server, whatever the client
wrote) and what the client gets back, byte for byte; answers for another
client reach no one; what the screen honours only from its own daemons is
never relayed."""

import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

CLIENT_DESCRIPTOR = 0x1234  # what a client may write; the server replaces it

# The screen's answers, each in its class's own layout with distinct values.
HOME = kf.home_info(flags=[1, 0] * 11, values4=list(range(1, 28)), values8=[7, 8, 9, 10],
                    strings=("cube.gcode", "", "en"))
SETTINGS = kf.setting_info(flags=[1, 1, 0, 1], values4=[5, 6, 7], values8=[1000, 2000],
                           strings=["KWQ %d" % i for i in range(14)])
POWERLOSS = kf.power_loss_info(values4=[10, 20, 30, 0], values8=list(range(100, 117)),
                               strings=("/home/root/a.gcode", "/opt/Kelvo3D/a.powerloss", "hash"))
CAMERA = kf.camera_info(state=4, port=8080, paths=["/dev/video0"], strings=["Camera-1", "u", "p", "a", "b", "c"])
CAMERA_STATE = kf.camera_info(state=3, strings=["Camera-1", "", "", "", "", ""])
PRINTING = kf.print_operation_response(0)
QUEUE = kf.upload_queue_info(queue_index=0, total=1,
                             items=[([1, 2, 0, 0, 0], [100, 50, 25, 0, 7, 0], ["a.gcode", "/home/root/a.gcode",
                                                                               "a.data", "2024"])])
SUMMARY = kf.summary_info(fixed4=list(range(13)), fixed8=(60, 30), keyword="cube",
                          items=[(list(range(9)), list(range(6)), ["cube.gcode", "tag", "d", "t"])])

# name, request, the screen's answer (None: the screen answers nothing)
RELAYED = [
    ("home.getinfo", kf.query("home.getinfo", CLIENT_DESCRIPTOR), HOME),
    ("setting.getinfo", kf.query("setting.getinfo", CLIENT_DESCRIPTOR), SETTINGS),
    ("print.getpowerloss", kf.query("print.getpowerloss", CLIENT_DESCRIPTOR), POWERLOSS),
    ("setting.getcamerainfo", kf.query("setting.getcamerainfo", CLIENT_DESCRIPTOR), CAMERA),
    ("setting.getcamerastate", kf.query("setting.getcamerastate", CLIENT_DESCRIPTOR), CAMERA_STATE),
    ("G-code", kf.send_gcode(["G28", "M104 S200"], CLIENT_DESCRIPTOR), None),
    ("print start", kf.print_operation_query(1, "/home/root/cube.gcode", CLIENT_DESCRIPTOR), PRINTING),
    ("upload queue", kf.upload_queue_query(0, 6, CLIENT_DESCRIPTOR), QUEUE),
    ("print summary", kf.summary_query(0, 6, "cube", "", "", CLIENT_DESCRIPTOR), SUMMARY),
]


class Screen:
    """Answers each request by its row's answer; holds those it is told to."""

    def __init__(self):
        self.answers = {}
        self.hold = set()

    @staticmethod
    def key(frame):
        if frame.type_id == kf.QUERY_COMMAND:
            return frame.string(0)
        return frame.type_id

    def __call__(self, frame):
        key = self.key(frame)
        if key in self.hold or key not in self.answers:
            return []
        return [(0, self.answers[key].with_descriptor(frame.descriptor))]


class Relay(unittest.TestCase):
    def setUp(self):
        self.screen = Screen()
        for _, request, answer in RELAYED:
            if answer is not None:
                self.screen.answers[Screen.key(request)] = answer
        self.rig = DaemonRig(script=self.screen).start()
        self.addCleanup(self.rig.close)

    def stamp_of(self, client):
        """The stamp the server puts on this client's requests."""
        self.rig.ui.clear()
        client.send(kf.query("setting.getinfo", CLIENT_DESCRIPTOR))
        got = self.rig.ui.wait_for_frames(1)
        self.assertEqual(len(got), 1)
        self.assertIsNotNone(client.recv_frame())
        return got[0].frame.descriptor

    def test_relay_table(self):
        client = self.rig.admitted_client()
        stamp = None
        for name, request, answer in RELAYED:
            with self.subTest(row=name):
                self.rig.ui.clear()
                client.send(request)
                got = self.rig.ui.wait_for_frames(1)
                self.assertEqual(len(got), 1, "the screen got nothing")
                forwarded = got[0]
                if stamp is None:
                    stamp = forwarded.frame.descriptor
                # The server's stamp: never the client's value, never -1,
                # the connection serial in the high half.
                self.assertNotIn(stamp, (CLIENT_DESCRIPTOR, -1))
                self.assertGreaterEqual(stamp >> 32, 1)
                self.assertEqual(forwarded.raw, request.with_descriptor(stamp).encode())
                if answer is None:
                    self.assertTrue(client.silent_for(0.5))
                    continue
                reply = client.recv()
                self.assertIsNotNone(reply, "the client got nothing")
                # The link marks the answer with its own state.
                self.assertEqual(reply[1], answer.with_descriptor(stamp).with_server(True).encode())

    def test_print_operation_none_answered_at_once(self):
        client = self.rig.admitted_client()
        client.send(kf.print_operation_query(0, "", CLIENT_DESCRIPTOR))
        reply = client.recv()
        self.assertEqual(reply[1], kf.print_operation_response(kf.OPERATE_FAILED, server=True).encode())
        time.sleep(0.3)
        self.assertEqual(self.rig.ui.received(), [])

    def test_answers_for_others_reach_no_one(self):
        client = self.rig.admitted_client()
        stamp = self.stamp_of(client)
        for descriptor in (stamp + 1, stamp - (1 << 32), CLIENT_DESCRIPTOR, -1):
            self.rig.ui.send_raw(SETTINGS.with_descriptor(descriptor).encode())
        self.assertTrue(client.silent_for(0.5))

        # A late answer for a client that has gone does not reach the next
        # one, though that one got the same socket descriptor.
        self.screen.hold.add("print.getpowerloss")
        client.send(kf.query("print.getpowerloss"))
        self.assertEqual(len(self.rig.ui.wait_for_frames(2)), 2)
        client.close()
        successor = self.rig.admitted_client()
        successor_stamp = self.stamp_of(successor)
        self.assertEqual(successor_stamp & 0xFFFFFFFF, stamp & 0xFFFFFFFF, "socket descriptor not reused")
        self.assertNotEqual(successor_stamp, stamp)
        self.rig.ui.send_raw(POWERLOSS.with_descriptor(stamp).encode())
        self.assertTrue(successor.silent_for(0.5))
        successor.send(kf.query("setting.getinfo"))
        self.assertEqual(successor.recv_frame().type_id, kf.SETTING_INFO)

    def test_direct_only_and_unknown_never_relayed(self):
        client = self.rig.admitted_client()
        requests = [kf.query("system.powerloss"), kf.query("conn.cloud"), kf.query("home.GETINFO"),
                    kf.query("no.such.command")]
        for type_id in (kf.UPDATE_VERSION_DATA, kf.TIME_SYNC_DATA, kf.MACHINE_BIND_COMMAND, kf.MACHINE_BIND_INFO):
            requests.append(kf.Frame(type_id, v4=[1, 2, 3], v8=[45], arrays=[kf.text("x")]))
        for request in requests:
            client.send(request)
        # Then one request that is answered: it is the first thing back.
        client.send(kf.query("setting.getinfo"))
        reply = client.recv_frame()
        self.assertEqual(reply.type_id, kf.SETTING_INFO)
        self.assertTrue(client.silent_for(0.3))
        self.assertEqual([r.frame.type_id for r in self.rig.ui.received()], [kf.QUERY_COMMAND])
        self.assertEqual(self.rig.ui.received()[0].frame.string(0), "setting.getinfo")


if __name__ == "__main__":
    run_tests()

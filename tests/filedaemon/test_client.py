"""The built KWQFileDaemon's client rules: its command line, the start-up
removal of interrupted uploads, the one client with the 32-byte refusal
(flushed, and not logged), the answers it gives itself while the link is
down, the status query, that nothing a client sends reaches the screen, a
client that goes midway, and streams out of step on either side."""

import subprocess
import sys
import unittest

import kwqframe as kf
from kwqroot import DeviceRoot, free_port, run_tests, wait_until
from uploadrig import STORAGE, send_pieces, start, storage_names, upload_rig, wait_for_report

REFUSAL = bytes.fromhex("1c000000" "10000000" "01" "00" "ffffffffffffffff"
                        "0000" "0000" "0100" "0000" "0000" "02000000")


class CommandLine(unittest.TestCase):
    def test_version_table(self):
        root = DeviceRoot()
        self.addCleanup(root.cleanup)
        program = root.install_program("KWQFileDaemon")
        for args, ends in [(["-version"], True), (["-showinfo", "-version"], True),
                           (["-platform", "eglfs", "&", "-version"], True), (["-Version"], False)]:
            with self.subTest(args=args):
                env = {"KWQ_SYSROOT": str(root.root), "KWQ_UPLOAD_PORT": str(free_port()),
                       "KWQ_LOCAL_PORT": str(free_port()), "KWQ_LISTEN_ADDRESS": "127.0.0.1"}
                proc = subprocess.Popen([str(program)] + args, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
                try:
                    out, _ = proc.communicate(timeout=1.5)
                    code = proc.returncode
                except subprocess.TimeoutExpired:
                    proc.kill()
                    out, _ = proc.communicate()
                    code = None
                if ends:
                    self.assertEqual((code, out.decode().splitlines()), (0, ["0.6.0.309"]))
                else:
                    self.assertIsNone(code, out)


# What the start-up leaves of the files LinkUp puts there.
KEPT = [".c.temp", ".kwq-upload.d", "b.gcode.temp"]


class LinkUp(unittest.TestCase):
    def setUp(self):
        self.rig = upload_rig()
        # Leftovers of interrupted uploads: only the daemon's own
        # temporaries go; files named like temporaries stay.
        for name in (".kwq-upload.a.gcode", "b.gcode.temp", ".c.temp"):
            self.rig.root.write(STORAGE + "/" + name, b"x")
        self.rig.root.path(STORAGE + "/.kwq-upload.d").mkdir()
        self.rig.start()
        self.addCleanup(self.rig.close)

    def test_startup_removed_only_the_daemons_temporary(self):
        self.assertEqual(storage_names(self.rig), KEPT)

    def test_status_query_and_what_reaches_the_screen(self):
        client = self.rig.admitted_client()
        client.send(kf.query("setting.getinfo"))
        self.assertTrue(client.silent_for(0.5))
        client.send(kf.query("home.getinfo", descriptor=99))
        info = client.recv_frame()
        self.assertEqual(info.type_id, kf.HOME_INFO)
        self.assertTrue(info.valid and info.server)
        self.assertTrue(all(v == 0 for v in info.v1 + info.v4 + info.v8), info)
        self.assertNotEqual(info.descriptor, 99)  # the daemon's stamp, not the client's word
        # Requests of every other kind are skipped, and nothing goes on.
        client.send(kf.send_gcode(["G28"]))
        client.send(kf.Frame(kf.UPLOAD_QUEUE_DATA, v4=[2], v8=[1, 2, 3, 4, 0], arrays=[b"", b""]))
        client.send(kf.query("system.powerloss"))
        self.assertTrue(client.silent_for(0.5))
        self.assertEqual(self.rig.ui.received(), [])

    def test_second_client_gets_the_refusal(self):
        first = self.rig.admitted_client()
        second = self.rig.client()
        self.assertTrue(second.wait_closed())
        self.assertEqual(second.raw, REFUSAL)
        self.assertEqual(self.rig.daemon.log_count("exceeding maximum clients"), 0)
        self.assertEqual(start(first, "a.gcode", 3, 0).result, kf.START_OK)

    def test_client_gone_midway_leaves_nothing(self):
        client = self.rig.admitted_client()
        self.assertEqual(start(client, "part.gcode", 10 * 1024, 1024).result, kf.START_OK)
        answers = send_pieces(client, bytes(10 * 1024), bytes(1024), piece=1024, limit=4)
        self.assertEqual([r for r, _ in answers], [kf.UPLOADFILE_OK] * 4)
        client.close()
        last = wait_for_report(self.rig.ui, kf.UPLOAD_ERROR)[-1][1]
        self.assertEqual((last.state, last.send_bytes, last.speed), (kf.UPLOAD_ERROR, 4096, 0.0))
        self.assertEqual(storage_names(self.rig), KEPT)
        again = self.rig.admitted_client()
        self.assertEqual(start(again, "part.gcode", 5, 0).result, kf.START_OK)
        self.assertEqual(send_pieces(again, b"12345", b""), [(kf.UPLOADFILE_COMPLETE, 1)])

    def test_client_out_of_step_is_dropped(self):
        client = self.rig.admitted_client()
        self.assertEqual(start(client, "part.gcode", 4096, 0).result, kf.START_OK)
        self.assertEqual(send_pieces(client, bytes(4096), b"", piece=1024, limit=1)[0][0], kf.UPLOADFILE_OK)
        client.send(kf.raw_header(5, kf.UPLOAD_FILE_DATA))
        self.assertTrue(client.wait_closed())
        last = wait_for_report(self.rig.ui, kf.UPLOAD_ERROR)[-1][1]
        self.assertEqual((last.state, last.send_bytes), (kf.UPLOAD_ERROR, 1024))
        self.assertEqual(storage_names(self.rig), KEPT)

    def test_screen_out_of_step_makes_the_link_reconnect(self):
        self.rig.ui.send_raw(kf.raw_header(5, kf.HOME_INFO) + b"\x00" * 40)
        self.assertTrue(self.rig.ui.wait_for_connections(2, timeout=10))
        self.assertTrue(self.rig.daemon.wait_for_log("header error"))
        # The new connection carries the next upload's reports whole.
        self.assertTrue(wait_until(lambda: self.rig.daemon.log_count("client is connected") >= 2))
        client = self.rig.admitted_client()
        self.assertEqual(start(client, "after.gcode", 3, 0).result, kf.START_OK)
        self.assertTrue(wait_until(lambda: any(r.connection == 1 for r in self.rig.ui.received(kf.UPLOAD_QUEUE_DATA))))
        self.assertEqual(self.rig.ui.errors, [])


class LinkDown(unittest.TestCase):
    def setUp(self):
        self.rig = upload_rig(standin=False).start(wait_link=False)
        self.addCleanup(self.rig.close)

    def test_direct_answers(self):
        client = self.rig.admitted_client()
        client.send(kf.query("home.getinfo"))
        info = client.recv_frame()
        self.assertEqual((info.type_id, info.valid, info.server, info.descriptor), (kf.HOME_INFO, False, False, -1))
        answer = start(client, "part.gcode", 10, 0)
        self.assertEqual((answer.result, answer.frame.valid, answer.target), (kf.START_ERROR, False, ""))
        client.send(kf.upload_piece(1, b"0123456789"))
        piece = kf.PieceAnswer(client.recv_frame())
        self.assertEqual((piece.result, piece.last_buf_id, piece.frame.valid), (kf.UPLOADFILE_ERROR, 0, False))
        self.assertEqual(storage_names(self.rig), [])


if __name__ == "__main__":
    run_tests()

"""The daemon frame of KWQServer: its command line, the one-client rule with
the 32-byte refusal, a place freed once the old client has gone, and a busy
port."""

import socket
import subprocess
import time
import unittest

import kwqframe as kf
from kwqroot import DeviceRoot, free_port, run_tests
from kwqserver import DaemonRig, echo_script

REFUSAL = bytes.fromhex("1c000000" "10000000" "01" "00" "ffffffffffffffff"
                        "0000" "0000" "0100" "0000" "0000" "02000000")


def screen(frame):
    if frame.type_id == kf.QUERY_COMMAND and frame.string(0) == "setting.getinfo":
        return kf.setting_info(strings=["Printer"] + [""] * 13)
    return None


class CommandLine(unittest.TestCase):
    ROWS = [
        # arguments, prints the version and ends
        (["-version"], True),
        (["-showinfo", "-version"], True),
        (["-platform", "eglfs", "&", "-version"], True),
        (["-VERSION"], False),
        (["-platform", "eglfs", "&"], False),
    ]

    def test_version_table(self):
        root = DeviceRoot()
        self.addCleanup(root.cleanup)
        program = root.install_program("KWQServer")
        for args, ends in self.ROWS:
            with self.subTest(args=args):
                env = {"KWQ_SYSROOT": str(root.root), "KWQ_REMOTE_PORT": str(free_port()),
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
                    self.assertEqual(code, 0)
                    self.assertEqual(out.decode().splitlines(), ["0.6.0.378"])
                else:
                    self.assertIsNone(code, "ended although it should run: %r" % out)
                    self.assertNotIn(b"0.6.0.378", out)


class Admission(unittest.TestCase):
    def setUp(self):
        self.rig = DaemonRig(script=echo_script(screen)).start()
        self.addCleanup(self.rig.close)

    def ask_settings(self, client):
        client.send(kf.query("setting.getinfo"))
        got = client.recv_frame()
        self.assertIsNotNone(got)
        self.assertEqual(got.type_id, kf.SETTING_INFO)
        self.assertEqual(got.string(0), "Printer")

    def test_second_client_refused_first_goes_on(self):
        first = self.rig.admitted_client()
        second = self.rig.client()
        self.assertTrue(second.wait_closed(5))
        self.assertEqual(second.raw, REFUSAL)
        self.assertTrue(self.rig.daemon.wait_for_log("[Remote Server] exceeding maximum clients, close it 1"))
        self.ask_settings(first)

    def test_place_freed_once_the_old_thread_is_gone(self):
        first = self.rig.admitted_client()
        self.ask_settings(first)
        first.close()
        self.assertTrue(self.rig.daemon.wait_for_log("[Remote Server] remote client thread is completed"))
        # The next client is taken at once and served.
        again = self.rig.client()
        self.assertFalse(again.wait_closed(0.5))
        self.ask_settings(again)


class BusyPort(unittest.TestCase):
    def test_busy_port_logged_once_and_link_still_up(self):
        rig = DaemonRig(script=echo_script(screen))
        self.addCleanup(rig.close)
        holder = socket.socket()
        holder.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        holder.bind(("127.0.0.1", rig.port))
        holder.listen(1)
        self.addCleanup(holder.close)
        rig.start()
        self.assertTrue(rig.ui.wait_for_connections(1))
        self.assertIsNotNone(rig.daemon.wait_for_log("[KWQServer] cannot start remote server"))
        time.sleep(1)
        self.assertEqual(rig.daemon.log_count("cannot start remote server"), 1)
        self.assertTrue(rig.daemon.running())


if __name__ == "__main__":
    run_tests()

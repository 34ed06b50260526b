"""The silence rule in real time (the in-process tests step the clock), with
the daemon's silence limit and check interval shortened to 3 s and 250 ms
(KWQ_DAEMON_SILENCE_MS, KWQ_DAEMON_CHECK_MS; 31 s and 2 s on the device): a
client silent for the limit is dropped before one more check has passed; a
client waiting for a copy that outlasts the limit is kept, gets its answer,
and its silence starts again when the answer is written. Both cases run at
once."""

import threading
import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

SILENCE_MS, CHECK_MS = 3000, 250
PERIODS = {"KWQ_DAEMON_SILENCE_MS": str(SILENCE_MS), "KWQ_DAEMON_CHECK_MS": str(CHECK_MS)}
# Dropped at the first check after the limit; room for a loaded machine.
LOWER, UPPER = SILENCE_MS / 1000, (SILENCE_MS + CHECK_MS) / 1000 + 1.0
COPY_SECONDS = 5


class Silence(unittest.TestCase):
    def silent_client(self, results):
        rig = DaemonRig(standin=False, env=PERIODS).start()
        self.addCleanup(rig.close)
        client = rig.admitted_client()
        client.send(b"\x01")  # any byte counts, though no frame completes
        last = time.monotonic()
        closed = client.wait_closed(UPPER + 5)
        results["silent"] = (closed, time.monotonic() - last)

    def copying_client(self, results):
        rig = DaemonRig(standin=False, env=PERIODS)
        self.addCleanup(rig.close)
        marker = rig.root.path("/tmp/sync-slept")
        # The first file-system sync of the copy takes COPY_SECONDS.
        rig.root.install_fake_tool("/bin/./sync", extra="if [ ! -e '%s' ]; then : > '%s'; sleep %d; fi\n"
                                   % (marker, marker, COPY_SECONDS))
        rig.root.write("/home/root/cube.gcode", b"G28\n")
        rig.root.path("/home/root/copies").mkdir()
        rig.start()
        client = rig.admitted_client()
        client.send(kf.file_copy_move_query(True, "/home/root/copies", ["/home/root/cube.gcode"]))
        asked = time.monotonic()
        answer = client.recv_frame(timeout=COPY_SECONDS + 20)
        answered = time.monotonic()
        closed = client.wait_closed(UPPER + 5)
        results["copy"] = (answer, answered - asked, closed, time.monotonic() - answered,
                           rig.root.path("/home/root/copies/cube.gcode").exists())

    def test_silence_in_real_time(self):
        results = {}
        workers = [threading.Thread(target=self.silent_client, args=(results,)),
                   threading.Thread(target=self.copying_client, args=(results,))]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join(COPY_SECONDS + 2 * UPPER + 30)

        closed, after = results["silent"]
        self.assertTrue(closed)
        self.assertGreaterEqual(after, LOWER)
        self.assertLessEqual(after, UPPER)

        answer, waited, closed, after, copied = results["copy"]
        self.assertIsNotNone(answer, "the waiting client was dropped")
        self.assertEqual(answer.type_id, kf.FILE_COPY_MOVE_RESULT)
        self.assertEqual(answer.v1, [1, 0])
        self.assertTrue(copied)
        self.assertGreaterEqual(waited, COPY_SECONDS - 1)
        self.assertTrue(closed)
        self.assertGreaterEqual(after, LOWER)
        self.assertLessEqual(after, UPPER)


if __name__ == "__main__":
    run_tests()

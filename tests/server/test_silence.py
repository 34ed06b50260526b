"""The silence rule in real time (the in-process tests step the clock): a
client silent for 31 s is dropped before 33 s have passed; a client waiting
for a copy that outlasts that is kept, gets its answer, and its 31 s start
again when the answer is written. Both cases run at once."""

import threading
import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

LOWER, UPPER = 31.0, 33.8  # the check runs every 2 s; a little room for slow builds
COPY_SECONDS = 40


class Silence(unittest.TestCase):
    def silent_client(self, results):
        rig = DaemonRig(standin=False).start()
        self.addCleanup(rig.close)
        client = rig.admitted_client()
        client.send(b"\x01")  # any byte counts, though no frame completes
        last = time.monotonic()
        closed = client.wait_closed(UPPER + 5)
        results["silent"] = (closed, time.monotonic() - last)

    def copying_client(self, results):
        rig = DaemonRig(standin=False)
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

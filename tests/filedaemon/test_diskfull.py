"""The upload daemon on a real small file system: its storage is a 16 MiB
tmpfs in a private mount namespace. A start that would leave less than the
10 MiB reserve is refused with START_DISKFULL and creates nothing; an upload
that passed the start and then meets a full storage ends in
UPLOADFILE_FILE_WRITEERROR with state 3 and no temporary file left."""

import errno
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import kwqframe as kf
from kwqroot import run_tests, skip_machine, skip_missing
from uploadrig import STORAGE, reports, send_pieces, start, upload_rig, wait_for_report

KIB = 1024
HERE = os.path.dirname(os.path.abspath(__file__))


class DiskFull(unittest.TestCase):
    def setUp(self):
        if not shutil.which("unshare") or not shutil.which("mount"):
            skip_missing(self, "unshare and mount are needed (scripts/setup.sh installs util-linux and mount)")
        namespace = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-rm"]
        helper = os.path.join(HERE, "mount_and_run.py")
        with tempfile.TemporaryDirectory() as probe:
            tried = subprocess.run(namespace + [sys.executable, helper, probe, "1m", "--", shutil.which("true")],
                                   capture_output=True, text=True)
        if tried.returncode != 0:
            skip_machine(self, "no private mount namespace with a tmpfs here: " + tried.stderr.strip())
        self.rig = upload_rig()
        self.addCleanup(self.rig.close)
        daemon = self.rig.daemon
        storage = str(self.rig.root.path(STORAGE))
        daemon.args = namespace[1:] + [sys.executable, helper, storage, "16m",
                                       "--", str(daemon.executable)] + daemon.args
        daemon.executable = shutil.which(namespace[0])
        self.rig.start()

    def storage(self):
        """The daemon's storage folder as seen in its own mount namespace."""
        return "/proc/%d/root%s" % (self.rig.daemon.proc.pid, self.rig.root.path(STORAGE))

    def free_kib(self):
        st = os.statvfs(self.storage())
        return st.f_bavail * st.f_frsize // KIB

    def fill(self):
        """Write a filler file until the storage is full."""
        with open(os.path.join(self.storage(), "filler"), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(bytes(64 * KIB))
            except OSError as error:
                self.assertEqual(error.errno, errno.ENOSPC)

    def test_start_beyond_the_reserve_is_refused(self):
        free = self.free_kib()
        self.assertLessEqual(free, 16 * KIB)
        client = self.rig.admitted_client()
        # Needed: (F + D) / 1024 + 10240 KiB, refused from the free KiB on.
        too_much = (free - 10240) * KIB
        answer = start(client, "big.gcode", too_much - 100 * KIB, 100 * KIB)
        self.assertEqual((answer.result, answer.target), (kf.START_DISKFULL, ""))
        self.assertEqual(os.listdir(self.storage()), [])
        self.assertEqual(reports(self.rig.ui), [])
        answer = start(client, "fits.gcode", too_much - KIB - 100 * KIB, 100 * KIB)
        self.assertEqual(answer.result, kf.START_OK)

    def test_storage_filling_midway_ends_the_upload(self):
        client = self.rig.admitted_client()
        gcode = os.urandom(2048 * KIB)
        self.assertEqual(start(client, "part.gcode", len(gcode), 64 * KIB).result, kf.START_OK)
        answers = send_pieces(client, gcode, b"", limit=4)
        self.assertEqual([r for r, _ in answers], [kf.UPLOADFILE_OK] * 4)
        self.fill()
        answers = send_pieces(client, gcode[4 * 64 * KIB:], b"", first_id=5)
        self.assertEqual(answers[-1], (kf.UPLOADFILE_FILE_WRITEERROR, 5))
        self.assertEqual(os.listdir(self.storage()), ["filler"])
        last = wait_for_report(self.rig.ui, kf.UPLOAD_ERROR)[-1][1]
        self.assertEqual((last.state, last.send_bytes), (kf.UPLOAD_ERROR, 4 * 64 * KIB))


if __name__ == "__main__":
    run_tests()

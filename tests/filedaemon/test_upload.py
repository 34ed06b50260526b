"""Uploads end to end through the built KWQFileDaemon with the stand-in
screen on its link: a large G-code file with its data file arrives byte for
byte in 64 KiB pieces, and the screen's reports open with the names, come at
most once a second while the upload runs, and end with the whole count.
Under the sanitizers the large upload is 16 MB with 1 MB of data."""

import hashlib
import os
import sys
import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from uploadrig import STORAGE, sanitized, send_pieces, start, storage_names, upload_rig, wait_for_report

MB = 1000 * 1000


class Uploads(unittest.TestCase):
    def setUp(self):
        self.rig = upload_rig().start()
        self.addCleanup(self.rig.close)

    def assert_report_gaps(self, running):
        for (earlier, _), (later, _) in zip(running, running[1:]):
            # Sent at least 1000 ms apart by the daemon's clock; their
            # arrival here jitters with this process's own load (a report
            # per piece would come milliseconds apart).
            self.assertGreaterEqual(later - earlier, 0.75)

    def test_large_upload_arrives_byte_for_byte(self):
        file_size, data_size = (16 * MB, 1 * MB) if sanitized() else (100 * MB, 3 * MB)
        gcode = os.urandom(file_size)
        data = os.urandom(data_size)
        client = self.rig.admitted_client()

        answer = start(client, "sub/model.gcode", file_size, data_size)
        self.assertEqual(answer.result, kf.START_OK)
        self.assertEqual(answer.target, STORAGE + "/model.gcode")
        answers = send_pieces(client, gcode, data)
        pieces = -(-file_size // (64 * 1024)) + -(-data_size // (64 * 1024))
        self.assertEqual(len(answers), pieces)
        self.assertEqual(answers[-1], (kf.UPLOADFILE_COMPLETE, pieces))
        self.assertTrue(all(r == kf.UPLOADFILE_OK for r, _ in answers[:-1]))

        stored = self.rig.root.path(STORAGE)
        with open(stored / "model.gcode", "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), hashlib.sha256(gcode).hexdigest())
        with open(stored / "model.data", "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), hashlib.sha256(data).hexdigest())
        self.assertEqual(storage_names(self.rig), ["model.data", "model.gcode"])

        seen = wait_for_report(self.rig.ui, kf.UPLOAD_COMPLETED)
        first, last = seen[0][1], seen[-1][1]
        self.assertEqual((first.state, first.file_name, first.data_name, first.send_bytes),
                         (kf.UPLOAD_PREPARE, STORAGE + "/model.gcode", STORAGE + "/model.data", 0))
        self.assertEqual((last.state, last.send_bytes), (kf.UPLOAD_COMPLETED, file_size + data_size))
        running = [(when, r) for when, r in seen if r.state == kf.UPLOAD_RUN]
        self.assertEqual(len(seen), len(running) + 2, [r.state for _, r in seen])
        self.assert_report_gaps(running)
        for _, report in seen:
            self.assertEqual(report.task_id, first.task_id)
            self.assertEqual((report.file_size, report.data_size), (file_size, data_size))
        for _, report in seen[1:]:
            self.assertEqual((report.file_name, report.data_name), ("", ""))

    def test_paced_upload_reports_about_once_a_second(self):
        # A piece every 50 ms for 5 s.
        gcode = os.urandom(100 * 1024)
        client = self.rig.admitted_client()
        began = time.monotonic()
        self.assertEqual(start(client, "slow.gcode", len(gcode), 0).result, kf.START_OK)
        answers = send_pieces(client, gcode, b"", piece=1024, pace=0.05)
        took = time.monotonic() - began
        self.assertEqual(answers[-1], (kf.UPLOADFILE_COMPLETE, 100))
        seen = wait_for_report(self.rig.ui, kf.UPLOAD_COMPLETED)
        running = [(when, r) for when, r in seen if r.state == kf.UPLOAD_RUN]
        # About one a second of the upload's time (5 s, longer on a busy
        # machine), never one a piece.
        self.assertTrue(int(took) - 2 <= len(running) <= int(took) + 1, (len(running), took))
        self.assert_report_gaps(running)
        self.assertEqual(storage_names(self.rig), ["slow.gcode"])


if __name__ == "__main__":
    run_tests()

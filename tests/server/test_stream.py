"""The client's stream cut into frames: requests in one-byte pieces, two in
one write, one with half of the next; a size no frame can have ends that
connection only, and the next client is served."""

import struct
import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

# Answered by the server itself, at once: a print operation with nothing
# to do, and a listing of a folder that does not exist.
NONE_OPERATION = kf.print_operation_query(0, "x")
LISTING = kf.file_list_query("/home/root/missing")
FAILED = kf.print_operation_response(kf.OPERATE_FAILED)


class Stream(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rig = DaemonRig(standin=False).start()

    @classmethod
    def tearDownClass(cls):
        cls.rig.close()

    def setUp(self):
        self.client = self.rig.admitted_client()
        self.addCleanup(self.client.close)

    def expect(self, types):
        got = [self.client.recv_frame() for _ in types]
        self.assertEqual([f.type_id if f else None for f in got], types)
        self.assertTrue(self.client.silent_for(0.2))
        return got

    def test_stream_table(self):
        one, two = NONE_OPERATION.encode(), LISTING.encode()
        rows = [
            ("one-byte pieces", [bytes([b]) for b in one], [kf.PRINT_OPERATION_RESPONSE]),
            ("two frames in one write", [one + two], [kf.PRINT_OPERATION_RESPONSE, kf.LOCAL_FILE_LIST_INFO]),
            ("a frame with half of the next", [one + two[:len(two) // 2], two[len(two) // 2:]],
             [kf.PRINT_OPERATION_RESPONSE, kf.LOCAL_FILE_LIST_INFO]),
            ("a size field cut in two", [two[:2], two[2:]], [kf.LOCAL_FILE_LIST_INFO]),
        ]
        for name, pieces, types in rows:
            with self.subTest(row=name):
                for piece in pieces:
                    self.client.send(piece)
                    time.sleep(0.01)
                got = self.expect(types)
                if types[0] == kf.PRINT_OPERATION_RESPONSE:
                    self.assertEqual(got[0], FAILED)

    def test_half_frame_answered_only_when_whole(self):
        one = NONE_OPERATION.encode()
        self.client.send(one[:-1])
        self.assertTrue(self.client.silent_for(0.5))
        self.client.send(one[-1:])
        self.expect([kf.PRINT_OPERATION_RESPONSE])


class BadSizes(unittest.TestCase):
    def test_bad_size_ends_only_that_connection(self):
        rig = DaemonRig(standin=False).start()
        self.addCleanup(rig.close)
        for size in (0, 10, 2 ** 31 - 1, -1):
            with self.subTest(size=size):
                client = rig.admitted_client()
                # A whole answered request first: what came before stays served.
                client.send(NONE_OPERATION)
                self.assertEqual(client.recv_frame().type_id, kf.PRINT_OPERATION_RESPONSE)
                client.send(struct.pack("<i", size) + b"\x02\x00\x00\x00" + bytes(40))
                self.assertTrue(client.wait_closed(5), "the connection stayed open")
                self.assertEqual(client.pending, [])
                client.close()
        # The daemon goes on and serves the next client.
        client = rig.admitted_client()
        client.send(NONE_OPERATION)
        self.assertEqual(client.recv_frame().type_id, kf.PRINT_OPERATION_RESPONSE)
        self.assertTrue(rig.daemon.running())


if __name__ == "__main__":
    run_tests()

"""Nobody on the network reaches outside the storage: every request that
names a path outside the storage roots, through "..", a link, the
application directory or a name that is not a bare name, gets its failure
code, and the whole device tree is the same before and after."""

import os
import time
import unittest

import kwqframe as kf
from kwqroot import run_tests
from kwqserver import DaemonRig

EMPTY = ([], [], [], [])


def groups(frame):
    return (frame.v1, frame.v4, frame.v8, frame.arrays)


def print_data_stub():
    return b"CUTW - PRINTDATA" + bytes(64)


class Confinement(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Run in the system's folder: a relative path must not reach it.
        cls.rig = DaemonRig(script=lambda frame: [], cwd="/etc")
        root = cls.rig.root
        root.write("/home/root/a.gcode", b"G28\n")
        root.write("/home/root/a.data", print_data_stub())
        root.write("/home/root/dst/keep.gcode", b"G28\n")
        root.write("/home/root/box/inside.gcode", b"G28\n")
        root.write("/media/sda1/stick.gcode", b"G28\n")
        root.write("/media/mmcblk2p1/card.gcode", b"G28\n")
        root.write("/etc/passwd", b"root:x:0:0\n")
        root.write("/etc/secret/x.data", print_data_stub())
        root.write("/opt/Kelvo3D/gcode-cache/current-print.data", print_data_stub())
        os.symlink(root.path("/etc/secret"), root.path("/home/root/outside"))
        os.symlink(root.path("/etc"), root.path("/home/root/box/up"))
        # A link deep into the storage: its ".." climbs the real folders.
        root.path("/home/root/d1/d2/d3").mkdir(parents=True)
        os.symlink(root.path("/home/root/d1/d2/d3"), root.path("/home/root/deep"))
        root.write("/home/root/etc/inside.gcode", b"G28\n")
        root.write("/media/loose.gcode", b"G28\n")
        cls.rig.start()
        cls.client = cls.rig.admitted_client()

    @classmethod
    def tearDownClass(cls):
        cls.rig.close()

    def tree(self):
        snapshot = self.rig.root.snapshot()
        return {k: v for k, v in snapshot.items() if not k.startswith(".toolcalls")}

    def run_rows(self, rows, type_id, check):
        for name, request in rows:
            with self.subTest(row=name):
                before = self.tree()
                self.client.send(request)
                reply = self.client.recv_frame()
                self.assertIsNotNone(reply)
                self.assertEqual(reply.type_id, type_id)
                self.assertTrue(reply.valid)
                check(reply)
                self.assertEqual(self.tree(), before)
        time.sleep(0.2)
        self.assertEqual(self.rig.ui.received(kf.FILE_SYSTEM_REFRESH), [])

    def test_listing(self):
        rows = [
            ("dot-dot", kf.file_list_query("/home/root/../../etc")),
            ("the application directory", kf.file_list_query("/opt/Kelvo3D")),
            ("a link in the storage to a folder outside", kf.file_list_query("/home/root/outside")),
            ("the media folder itself", kf.file_list_query("/media")),
            ("the system", kf.file_list_query("/")),
            ("relative", kf.file_list_query("secret")),
        ]
        self.run_rows(rows, kf.LOCAL_FILE_LIST_INFO, lambda reply: self.assertEqual(groups(reply), EMPTY))

    def test_listing_resolves_dot_dot_after_links(self):
        # "deep/../../.." is the internal storage itself, not the system
        # that the text alone would suggest.
        self.client.send(kf.file_list_query("/home/root/deep/../../../etc"))
        listing = kf.FileList(self.client.recv_frame())
        self.assertEqual(listing.names, ["/home/root/etc/inside.gcode"])
        self.client.send(kf.file_list_query("/home/root/deep/../../.."))
        listing = kf.FileList(self.client.recv_frame())
        self.assertIn("/home/root/a.gcode", listing.names)
        self.assertTrue(all(name.startswith("/home/root/") for name in listing.names), listing.names)

    def test_media_folder_lists_only_its_sticks(self):
        self.rig.root.path("/media/sdb1").mkdir(exist_ok=True)  # empty: not listed
        self.client.send(kf.file_list_query("/media", usb=1))
        listing = kf.FileList(self.client.recv_frame())
        self.assertEqual(listing.names, ["/media/sda1"])
        self.assertEqual(listing.print_times, [0.0])

    def test_file_data(self):
        rows = [
            ("the cache asked directly", kf.file_data_query("/opt/Kelvo3D/gcode-cache/current-print.data", 0)),
            ("through a link", kf.file_data_query("/home/root/outside/x.data", 0)),
            ("dot-dot", kf.file_data_query("/home/root/../../etc/secret/x.data", 0)),
            ("relative", kf.file_data_query("secret/x.data", 0)),
        ]

        def check(reply):
            data = kf.FileData(reply)
            self.assertEqual((data.length, data.file_size, data.data), (0, 0, b""))
        self.run_rows(rows, kf.LOCAL_FILE_DATA, check)

    def test_delete(self):
        rows = [
            ("internal storage root", ["/home/root"]),
            ("internal storage root, trailing separator", ["/home/root/"]),
            ("SD card root", ["/media/mmcblk2p1"]),
            ("USB stick root", ["/media/sda1"]),
            ("the media folder", ["/media"]),
            ("dot-dot", ["/home/root/../../etc/passwd"]),
            ("through a link", ["/home/root/outside/x.data"]),
            ("the system", ["/etc/passwd"]),
            ("the application directory", ["/opt/Kelvo3D/gcode-cache"]),
            ("relative", ["passwd"]),
            ("a root reached by dot-dot", ["/media/sda1/../../home/root"]),
        ]
        rows = [(name, kf.file_delete_query("/home/root", names)) for name, names in rows]
        self.run_rows(rows, kf.FILE_DELETE_RESULT, lambda reply: self.assertEqual(reply.v1, [0]))

    def test_new_folder(self):
        rows = [
            ("in the system", kf.directory_add_query("/etc", "x")),
            ("relative", kf.directory_add_query("secret", "x")),
            ("in the application directory", kf.directory_add_query("/opt/Kelvo3D", "x")),
            ("through a link", kf.directory_add_query("/home/root/outside", "x")),
            ("a path as name", kf.directory_add_query("/home/root", "a/b")),
            ("an absolute name", kf.directory_add_query("/home/root", "/etc/x")),
            ("dot", kf.directory_add_query("/home/root", ".")),
            ("dot-dot", kf.directory_add_query("/home/root", "..")),
            ("empty", kf.directory_add_query("/home/root", "")),
            ("a NUL in the name", kf.directory_add_query("/home/root", "x\0/../../etc/y")),
        ]
        self.run_rows(rows, kf.DIRECTORY_ADD_RESULT, lambda reply: self.assertEqual(reply.v4, [kf.ADD_DIR_FAILED]))

    def test_rename(self):
        rows = [
            ("internal storage root", kf.file_rename_query("/home/root", "x")),
            ("USB stick root", kf.file_rename_query("/media/sda1", "x")),
            ("the system", kf.file_rename_query("/etc/passwd", "x")),
            ("relative", kf.file_rename_query("passwd", "x")),
            ("through a link", kf.file_rename_query("/home/root/outside/x.data", "y")),
            ("a path as name", kf.file_rename_query("/home/root/a.gcode", "a/b")),
            ("dot", kf.file_rename_query("/home/root/a.gcode", ".")),
            ("dot-dot", kf.file_rename_query("/home/root/a.gcode", "..")),
            ("up and out", kf.file_rename_query("/home/root/a.gcode", "../../etc/x")),
        ]
        self.run_rows(rows, kf.FILE_RENAME_RESULT, lambda reply: self.assertEqual(reply.v4, [kf.RENAME_FILE_FAILED]))

    def test_copy_and_move(self):
        rows = [
            ("copy into the system", kf.file_copy_move_query(True, "/etc", ["/home/root/a.gcode"])),
            ("copy into the application directory",
             kf.file_copy_move_query(True, "/opt/Kelvo3D", ["/home/root/a.gcode"])),
            ("copy from the system", kf.file_copy_move_query(True, "/home/root/dst", ["/etc/passwd"])),
            ("copy a relative path", kf.file_copy_move_query(True, "/home/root/dst", ["passwd"])),
            ("copy into a relative path", kf.file_copy_move_query(True, "secret", ["/home/root/a.gcode"])),
            ("copy through a link", kf.file_copy_move_query(True, "/home/root/dst", ["/home/root/outside"])),
            ("copy through a link's dot-dot",
             kf.file_copy_move_query(True, "/home/root/dst", ["/home/root/deep/../../../etc/passwd"])),
            ("copy a folder holding a link out", kf.file_copy_move_query(True, "/home/root/dst", ["/home/root/box"])),
            ("copy into a link out", kf.file_copy_move_query(True, "/home/root/outside", ["/home/root/a.gcode"])),
            ("one good, one outside",
             kf.file_copy_move_query(True, "/home/root/dst", ["/home/root/a.gcode", "/etc/passwd"])),
            ("move a root", kf.file_copy_move_query(False, "/media/sda1", ["/home/root"])),
            ("move out of a root", kf.file_copy_move_query(False, "/home/root/../../tmp", ["/media/sda1/stick.gcode"])),
            ("move the USB root", kf.file_copy_move_query(False, "/home/root/dst", ["/media/sda1"])),
        ]
        self.run_rows(rows, kf.FILE_COPY_MOVE_RESULT, lambda reply: self.assertEqual(reply.v1, [0, 0]))


if __name__ == "__main__":
    run_tests()

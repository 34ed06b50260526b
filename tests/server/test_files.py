"""The file-system requests the server answers itself, over a fixture tree:
interrupted print tasks from records PowerLossFile wrote, a paged listing
with statistics for the whole folder, print data files in pieces with the
print cache standing in, delete, new folder, rename, copy and move, and the
refresh notices the screen gets."""

import importlib.util
import json
import os
import struct
import subprocess
import time
import unittest
from pathlib import Path

import kwqframe as kf
from kwqroot import built_program, run_tests
from kwqserver import DaemonRig


def data_generator():
    """The print data file generator of the print tests."""
    path = Path(os.environ["KWQ_SOURCE_DIR"]) / "tests" / "print" / "printdata_fixture.py"
    spec = importlib.util.spec_from_file_location("printdata_fixture", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def print_data(snapshot_bytes):
    """A well-formed print data file whose snapshot makes it as large as
    needed."""
    generator = data_generator()
    generator.SNAPSHOT = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * (snapshot_bytes // 256 + 1)
    return generator.print_data_file()


def gcode(print_time, weight):
    return ("G28\nG1 X10 Y10\n;Print Time: %d\n;   Plastic weight: %s g (0.03 lb)\n" % (print_time, weight)).encode()


def modification_text(path):
    """The listing's time text: local time with milliseconds, then "+" and
    the offset from UTC in seconds."""
    mtime = os.stat(path).st_mtime
    local = time.localtime(mtime)
    millis = int(round((mtime - int(mtime)) * 1000)) % 1000
    return time.strftime("%Y-%m-%d %H:%M:%S", local) + ":%03d" % millis + "+%d" % local.tm_gmtoff


def screen(frame):
    return []


class Files(unittest.TestCase):
    def setUp(self):
        self.rig = DaemonRig(script=screen)
        self.root = self.rig.root
        self.addCleanup(self.rig.close)

    def start(self):
        self.rig.start()
        self.client = self.rig.admitted_client()
        # The stamp, from one relayed request.
        self.client.send(kf.query("setting.getinfo"))
        self.stamp = self.rig.ui.wait_for_frames(1)[0].frame.descriptor
        self.rig.ui.clear()

    def ask(self, request, type_id):
        self.client.send(request)
        reply = self.client.recv_frame(timeout=10)
        self.assertIsNotNone(reply, "no answer")
        self.assertEqual(reply.type_id, type_id)
        self.assertEqual(reply.descriptor, -1)
        self.assertTrue(reply.server)
        return reply

    def refreshes(self, count, timeout=2.0):
        got = self.rig.ui.wait_for_frames(count, timeout, kf.FILE_SYSTEM_REFRESH) if count else \
            (time.sleep(0.3) or self.rig.ui.received(kf.FILE_SYSTEM_REFRESH))
        for r in got:
            self.assertEqual(r.frame.descriptor, self.stamp)
        return [r.frame.string(0) for r in got]

    # ---- interrupted print tasks ----

    def write_record(self, name, **fields):
        args = [str(built_program("powerloss_writer")), str(self.root.app_path(name))]
        args += ["%s=%s" % item for item in fields.items()]
        subprocess.run(args, check=True, env=dict(os.environ, KWQ_SYSROOT=str(self.root.root)))

    def test_temp_task_list(self):
        source = self.root.write("/home/root/cube.gcode", b"G28\n" * 25)
        self.write_record("power_10_00_00_000.powerloss", printLineNo=-1, fileName=str(source))
        self.write_record("serial_11_00_00_000.powerloss", fileName=str(source), printLineNo=120,
                          printTotalLine=1000, boardBufferSize=4, printTime=600, totalTime=700, printHeight=12.5,
                          totalHeight=40.0, printTemperature1=210.5, printTemperature2=0,
                          printBedTemperature=60, filamentUsed1InMM=1500.25, filamentUsed2InMM=0,
                          estimatedTime=3600, estimatedFilament1=12.9, estimatedFilament2=3.99,
                          printInitialTimeStamp=1700000000, filamentUsed1InMG=4500.5, filamentUsed2InMG=0)
        self.root.write("/opt/Kelvo3D/junk.powerloss", b"not a record" * 20)
        self.root.write("/opt/Kelvo3D/notes.txt", b"x")
        self.start()
        reply = kf.TempTaskList(self.ask(kf.query("temptask.getlist"), kf.TEMP_TASK_LIST_INFO))
        self.assertEqual(len(reply.tasks), 1)
        task = reply.tasks[0]
        self.assertEqual(task["values4"], [120, 1000, 4, 1])  # a serial error by its name
        d = kf.f64bits
        self.assertEqual(task["values8"], [600, 700, d(12.5), d(40.0), d(210.5), d(0.0), d(60.0), 100,
                                           d(1500.25), d(0.0), 3600, 12, 3, 100, 1700000000, d(4500.5), d(0.0)])
        self.assertEqual(task["fileName"], "/home/root/cube.gcode")
        self.assertEqual(task["sourceFileName"], "/opt/Kelvo3D/serial_11_00_00_000.powerloss")

    # ---- listing ----

    def test_listing_page_with_statistics_of_the_whole_folder(self):
        base = self.root.path("/home/root/list")
        entries = []
        for i in range(3):
            folder = base / ("folder%d" % i)
            folder.mkdir(parents=True)
            entries.append((folder, 1000 + i))
        for i in range(7):
            entries.append((self.root.write("/home/root/list/part%d.gcode" % i, gcode(100 * (i + 1), i + 0.5)),
                            2000 + i))
        self.root.write("/home/root/list/part0.data", b"not listed")
        self.root.write("/home/root/list/readme.txt", b"not listed")
        for path, mtime in entries:
            os.utime(path, (mtime, mtime))
        self.start()

        # Folders first, then files, each newest first.
        order = sorted(entries[:3], key=lambda e: -e[1]) + sorted(entries[3:], key=lambda e: -e[1])
        reply = kf.FileList(self.ask(kf.file_list_query("/home/root/list", 6, 6), kf.LOCAL_FILE_LIST_INFO))
        page = [path for path, _ in order[6:10]]
        self.assertEqual(reply.names, ["/" + str(p.relative_to(self.root.root)) for p in page])
        self.assertEqual(reply.dirs, [False] * 4)
        self.assertEqual(reply.sizes, [p.stat().st_size for p in page])
        self.assertEqual(reply.times, [modification_text(p) for p in page])
        expected_times, expected_weights = [], []
        for path, _ in order:
            if path.is_dir():
                expected_times.append(0.0)
                expected_weights.append(0.0)
            else:
                i = int(path.stem[4:])
                expected_times.append(100.0 * (i + 1))
                expected_weights.append(i + 0.5)
        self.assertEqual(reply.print_times, expected_times)
        self.assertEqual(reply.filament1, expected_weights)
        self.assertEqual(reply.filament2, [0.0] * 10)

        # The whole listing; a folder that does not exist.
        whole = kf.FileList(self.ask(kf.file_list_query("/home/root/list", 0, -1), kf.LOCAL_FILE_LIST_INFO))
        self.assertEqual(whole.dirs, [True] * 3 + [False] * 7)
        missing = self.ask(kf.file_list_query("/home/root/missing"), kf.LOCAL_FILE_LIST_INFO)
        self.assertTrue(missing.valid)
        self.assertEqual((missing.v1, missing.v4, missing.v8, missing.arrays), ([], [], [], []))

    # ---- print data in pieces ----

    def test_print_data_in_pieces_and_the_cache(self):
        data = print_data(10000)
        self.root.write("/home/root/cube.data", data)
        self.root.write("/home/root/cube.gcode", gcode(60, 1))
        cached = print_data(300)
        self.root.write("/opt/Kelvo3D/gcode-cache/current-print.data", cached)
        gone = str(self.root.path("/media/sda1/gone.gcode"))
        self.root.write("/opt/Kelvo3D/gcode-cache/current-print.cfg", json.dumps({
            "version": 1, "namekey": "".join("%04X" % u for u in struct.unpack("<%dH" % len(gone), gone.encode(
                "utf-16-le"))), "sizekey": "0", "timekey": "", "withdata": True}).encode())
        self.start()

        size = len(data)
        self.assertGreater(size, 2 * 4096)
        offsets = list(range(0, size, 4096)) + [size]
        for n, offset in enumerate(offsets):
            with self.subTest(offset=offset):
                reply = kf.FileData(self.ask(kf.file_data_query("/home/root/cube.data", offset, n, 77),
                                             kf.LOCAL_FILE_DATA))
                self.assertEqual((reply.buf_id, reply.task_id, reply.file_size), (n + 1, 77, size))
                self.assertEqual(reply.data, data[offset:offset + 4096])
                self.assertEqual(reply.length, len(reply.data))

        rows = [
            ("G-code asked as data", "/home/root/cube.gcode", 0, b""),
            ("missing, not the cached print", "/home/root/other.data", 0, b""),
            ("empty name", "", 0, b""),
            ("missing, its G-code is the cached print", "/media/sda1/gone.data", len(cached), cached[:4096]),
        ]
        for name, path, file_size, content in rows:
            with self.subTest(row=name):
                reply = kf.FileData(self.ask(kf.file_data_query(path, 0, 5, 9), kf.LOCAL_FILE_DATA))
                self.assertEqual((reply.buf_id, reply.task_id), (6, 9))
                self.assertEqual((reply.file_size, reply.data), (file_size, content))

    # ---- delete and new folder ----

    def test_delete_and_new_folder(self):
        self.root.write("/home/root/work/box/inner/deep.gcode", b"G28\n")
        self.root.write("/home/root/work/box/top.gcode", b"G28\n")
        self.root.write("/home/root/work/single.gcode", b"G28\n")
        kept = self.root.write("/etc/keep/precious.cfg", b"keep me")
        os.symlink(self.root.path("/etc/keep"), self.root.path("/home/root/work/box/link"))
        self.start()

        reply = self.ask(kf.file_delete_query("/home/root/work", ["/home/root/work/box", "/home/root/work/single.gcode",
                                                                   "/home/root/work/missing.gcode"]),
                         kf.FILE_DELETE_RESULT)
        self.assertEqual(reply.v1, [1, 1, 0])
        self.assertFalse(self.root.path("/home/root/work/box").exists())
        self.assertFalse(self.root.path("/home/root/work/single.gcode").exists())
        self.assertEqual(kept.read_bytes(), b"keep me")  # the link was removed, not followed
        self.assertEqual(self.refreshes(1), ["/home/root/work"])

        self.rig.ui.clear()
        self.assertEqual(self.ask(kf.directory_add_query("/home/root/work", "new"), kf.DIRECTORY_ADD_RESULT).v4,
                         [kf.ADD_DIR_OK])
        self.assertTrue(self.root.path("/home/root/work/new").is_dir())
        self.assertEqual(self.refreshes(1), ["/home/root/work"])
        self.rig.ui.clear()
        self.assertEqual(self.ask(kf.directory_add_query("/home/root/work", "new"), kf.DIRECTORY_ADD_RESULT).v4,
                         [kf.ADD_DIR_EXIST])
        self.assertEqual(self.ask(kf.directory_add_query("/home/root/none", "new"), kf.DIRECTORY_ADD_RESULT).v4,
                         [kf.ADD_DIR_FAILED])
        self.assertEqual(self.refreshes(0), [])

    # ---- rename ----

    def test_rename_table(self):
        folder = "/home/root/names"
        for name in ("part.gcode", "part.data", "two.v2.gcode", "two.v2.data", "NOTES", "LOUD.GCODE", "LOUD.data",
                     "a.gcode", "b.gcode", "c.gcode", "c.data", "d.data"):
            self.root.write("%s/%s" % (folder, name), name.encode())
        self.root.path(folder + "/dir.x").mkdir()
        self.start()
        rows = [
            # source, new name, result, names that must exist after, names gone
            ("part.gcode", "new", kf.RENAME_FILE_OK, ["new.gcode", "new.data"], ["part.gcode", "part.data"]),
            ("two.v2.gcode", "new", kf.RENAME_FILE_OK, ["new.v2.gcode", "new.v2.data"], ["two.v2.data"]),
            ("NOTES", "new", kf.RENAME_FILE_OK, ["new."], ["NOTES"]),
            ("LOUD.GCODE", "quiet", kf.RENAME_FILE_OK, ["quiet.GCODE", "quiet.data"], ["LOUD.data"]),
            ("dir.x", "newdir", kf.RENAME_FILE_OK, ["newdir"], ["dir.x"]),
            ("a.gcode", "b", kf.RENAME_FILE_EXIST, ["a.gcode", "b.gcode"], []),
            ("c.gcode", "d", kf.RENAME_FILE_OK, ["d.gcode", "c.data", "d.data"], ["c.gcode"]),
            ("a.gcode", "", kf.RENAME_FILE_FAILED, ["a.gcode"], []),
            ("missing.gcode", "m", kf.RENAME_FILE_FAILED, [], ["m.gcode"]),
        ]
        for source, new, result, present, gone in rows:
            with self.subTest(source=source, new=new):
                self.rig.ui.clear()
                reply = self.ask(kf.file_rename_query("%s/%s" % (folder, source), new), kf.FILE_RENAME_RESULT)
                self.assertEqual(reply.v4, [result])
                for name in present:
                    self.assertTrue(os.path.lexists(self.root.path("%s/%s" % (folder, name))), name)
                for name in gone:
                    self.assertFalse(os.path.lexists(self.root.path("%s/%s" % (folder, name))), name)
                self.assertEqual(self.refreshes(1 if result == kf.RENAME_FILE_OK else 0),
                                 [folder] if result == kf.RENAME_FILE_OK else [])
        # The companion never overwrites: d.data kept its own content.
        self.assertEqual(self.root.read(folder + "/d.data"), b"d.data")
        self.assertEqual(self.root.read(folder + "/new.v2.data"), b"two.v2.data")

    # ---- copy and move ----

    def test_copy_and_move(self):
        self.root.write("/home/root/cp/a.gcode", b"A")
        self.root.write("/home/root/cp/a.data", b"AD")
        self.root.write("/home/root/cp/b.gcode", b"B")
        self.root.path("/home/root/cp/dst").mkdir()
        self.start()
        rows = [
            ("copy", True, ["/home/root/cp/a.gcode"], True, ["dst/a.gcode", "dst/a.data", "a.gcode"]),
            ("copy again", True, ["/home/root/cp/a.gcode"], True, ["dst/1-a.gcode", "dst/1-a.data"]),
            ("move", False, ["/home/root/cp/b.gcode"], True, ["dst/b.gcode"]),
            ("move into its own folder", False, ["/home/root/cp/dst/b.gcode"], False, ["dst/b.gcode"]),
        ]
        for name, copy, sources, result, present in rows:
            with self.subTest(row=name):
                self.rig.ui.clear()
                reply = self.ask(kf.file_copy_move_query(copy, "/home/root/cp/dst", sources), kf.FILE_COPY_MOVE_RESULT)
                self.assertEqual(reply.v1, [int(result), 0])
                for entry in present:
                    self.assertTrue(self.root.path("/home/root/cp/" + entry).exists(), entry)
                self.assertEqual(self.refreshes(1 if result else 0), ["/home/root/cp/dst"] if result else [])
        self.assertFalse(self.root.path("/home/root/cp/b.gcode").exists())


if __name__ == "__main__":
    run_tests()

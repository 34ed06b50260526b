"""Desktop clients that misbehave, and kills, against the built daemons, each
row in device roots of its own (the Python peers of tests/support/py):

- a client that never reads its answers (print data in pieces from the
  server, status records from the upload daemon): the daemon's memory,
  read from /proc, stays under a bound, the client is dropped as silent
  and the next one is served;
- a named pipe on a stick, asked for and copied: refused at once, and a
  second client is served after the first one's silence;
- an upload-queue page and an upload start whose numbers overflow, relayed
  to the real screen (KWQUI) and sent to its local service: answered, and
  the screen keeps answering;
- an upload named "kept.gcode.temp": still there after a restart;
- the upload daemon killed at its flush and at either rename (strace
  injects the kill): after a restart both files are there or neither; and
  the order of its flushes and renames.

The silence limit and its check run shortened (2 s and 250 ms; 31 s and
2 s on the device)."""

import concurrent.futures
import contextlib
import os
import select
import shutil
import socket
import subprocess
import time
import traceback
import unittest

import kwqframe as kf
from kwqclient import Client
from kwqroot import Daemon, DeviceRoot, free_port, run_tests, skip_machine, skip_missing, wait_until
from kwqserver import DaemonRig
from test_files import print_data
from uploadrig import STORAGE, sanitized, send_pieces, start, storage_names, upload_rig

PERIODS = {"KWQ_DAEMON_SILENCE_MS": "2000", "KWQ_DAEMON_CHECK_MS": "250"}
# The sanitizers' allocator keeps what is freed in a quarantine that would
# count as growth: a small one here.
SMALL_QUARANTINE = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"}
# How far the daemon's memory may grow while a client does not read.
GROWTH_BOUND_KIB = 48 * 1024 if sanitized() else 16 * 1024
FLOOD_SECONDS, AFTER_FLOOD_SECONDS = 2.0, 1.5


def admitted_raw_socket(rig, timeout=20.0):
    """A bare connection the daemon took as its client, with a small
    receive buffer (what it is sent stays in the daemon)."""
    deadline = time.monotonic() + timeout
    while True:
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        sock.connect(("127.0.0.1", rig.port))
        refused, _, _ = select.select([sock], [], [], 0.3)
        if not refused:
            return sock
        sock.close()
        if time.monotonic() > deadline:
            raise AssertionError("no client admitted")
        time.sleep(0.05)


def flood(test, rig, request):
    """Send `request` as fast as the daemon takes it, never reading, for
    FLOOD_SECONDS, then wait AFTER_FLOOD_SECONDS more (what a daemon read
    is answered still); the peak growth of the daemon's memory meanwhile."""
    sock = admitted_raw_socket(rig)
    test.addCleanup(sock.close)
    baseline = rig.daemon.memory_kib()
    sock.setblocking(False)
    batch = request.encode() * 64
    peak = baseline
    ends = time.monotonic() + FLOOD_SECONDS
    next_sample = 0.0
    pending = batch
    while time.monotonic() < ends:
        try:
            sent = sock.send(pending)
            pending = pending[sent:] or batch
        except BlockingIOError:
            select.select([], [sock], [], 0.01)
        now = time.monotonic()
        if now >= next_sample:
            peak = max(peak, rig.daemon.memory_kib())
            next_sample = now + 0.05
    ends = time.monotonic() + AFTER_FLOOD_SECONDS
    while time.monotonic() < ends:
        peak = max(peak, rig.daemon.memory_kib())
        time.sleep(0.05)
    return peak - baseline


def non_reading_client(program):
    """A row for one daemon: its request, and how its answer shows."""
    def row(test, stack):
        if program == "KWQServer":
            rig = DaemonRig(env=dict(PERIODS, **SMALL_QUARANTINE))
            # Pieces of a print data file: 4 KB of answer for some 60 bytes
            # asked, made in microseconds.
            rig.root.write("/home/root/cube.data", print_data(60000))
            request = kf.file_data_query("/home/root/cube.data", 0)
            answer_type = kf.LOCAL_FILE_DATA
        else:
            rig = upload_rig(env=dict(PERIODS, **SMALL_QUARANTINE))
            request = kf.query("home.getinfo")
            answer_type = kf.HOME_INFO
        stack.callback(rig.close)
        rig.start()
        # The daemon's memory once one answer has been made and read.
        warm = rig.admitted_client(timeout=20)
        warm.send(request)
        test.assertEqual(warm.recv_frame(20).type_id, answer_type)
        warm.close()
        rig.admitted_client(timeout=20).close()

        growth = flood(test, rig, request)
        test.assertLess(growth, GROWTH_BOUND_KIB, "the daemon grew by %d KiB" % growth)
        # Not read from while it does not read, the client falls silent, or
        # its output stands still: it goes. First the daemon answers what it
        # had read (up to its bound of unread requests), which under the
        # sanitizers on a busy machine takes more than ten seconds.
        test.assertIsNotNone(rig.daemon.wait_for_log(", drop it", timeout=90))
        served = rig.admitted_client(timeout=20)
        served.send(request)
        test.assertEqual(served.recv_frame(20).type_id, answer_type)
    return row


def pipe_on_a_stick(test, stack):
    rig = DaemonRig(standin=False, env=PERIODS)
    stack.callback(rig.close)
    stick = rig.root.path("/media/sda1")
    (stick / "copies").mkdir(parents=True)
    os.mkfifo(stick / "pipe.data")
    rig.root.write("/media/sda1/cube.gcode", b"G28\n")
    rig.start()
    client = rig.admitted_client()

    client.send(kf.file_data_query("/media/sda1/pipe.data", 0))
    frame = client.recv_frame(5)
    test.assertIsNotNone(frame, "the data request of a pipe got no answer")
    data = kf.FileData(frame)
    test.assertEqual((frame.type_id, data.length, data.file_size), (kf.LOCAL_FILE_DATA, 0, 0))
    for copy, target in ((True, "/media/sda1/copies"), (False, "/home/root")):
        client.send(kf.file_copy_move_query(copy, target, ["/media/sda1/pipe.data"]))
        frame = client.recv_frame(5)
        test.assertIsNotNone(frame, "the copy or move of a pipe got no answer")
        test.assertEqual((frame.type_id, frame.v1), (kf.FILE_COPY_MOVE_RESULT, [0, 0]))
    test.assertEqual(os.listdir(stick / "copies"), [])
    test.assertTrue((stick / "pipe.data").exists())

    # The client falls silent; the next one is served.
    test.assertIsNotNone(rig.daemon.wait_for_log("client is silent, drop it", timeout=10))
    second = rig.admitted_client()
    second.send(kf.file_list_query("/media/sda1"))
    listing = kf.FileList(second.recv_frame(5))
    test.assertEqual(sorted(os.path.basename(n) for n in listing.names), ["copies", "cube.gcode"])


def overflowing_fields(test, stack):
    """The real screen behind the built server: numbers that overflowed
    its arithmetic are answered, and it goes on answering."""
    root = DeviceRoot()
    stack.callback(root.cleanup)
    ui_port = free_port()
    screen = Daemon(root, "KWQUI", ["-platform", "offscreen", "-force"],
                    env={"KWQ_LOCAL_PORT": str(ui_port), "KWQ_SERIAL_PORTS": "", "KWQ_PLATFORM": "offscreen",
                         "QT_QPA_PLATFORM": "offscreen", "KWQ_DISCOVERY_PORT": str(free_port()),
                         "KWQ_ANNOUNCE_PORT": str(free_port()), "KWQ_LISTEN_ADDRESS": "127.0.0.1"})
    screen.start()
    stack.callback(screen.stop)

    def connect_local():
        deadline = time.monotonic() + 60
        while True:
            try:
                return Client(ui_port)
            except ConnectionRefusedError:
                test.assertLess(time.monotonic(), deadline, "the screen never listened:\n" + screen.log_text()[-3000:])
                time.sleep(0.1)

    local = connect_local()
    stack.callback(local.close)
    # One upload in the screen's queue, as the upload daemon reports it.
    local.send(kf.upload_report(1, kf.UPLOAD_RUN, 100, 10, 20, file_name="/home/root/a.gcode",
                                data_name="/home/root/a.data"))
    rig = DaemonRig(standin=False, ui_port=ui_port, root=root, env=PERIODS)
    stack.callback(rig.close)
    rig.start(wait_link=False)
    test.assertIsNotNone(rig.daemon.wait_for_log("client is connected", timeout=20))
    client = rig.admitted_client(timeout=20)

    def screen_answers():
        client.send(kf.query("home.getinfo"))
        frame = client.recv_frame(20)
        return frame is not None and frame.type_id == kf.HOME_INFO and frame.server

    test.assertTrue(screen_answers())
    for index, size in ((2147483000, 1000), (-1, -2147483648), (2147483647, 2147483647), (-2147483648, 1)):
        client.send(kf.upload_queue_query(index, size))
        frame = client.recv_frame(20)
        test.assertIsNotNone(frame, "no page for %d, %d" % (index, size))
        test.assertEqual(frame.type_id, kf.UPLOAD_QUEUE_INFO)
        test.assertTrue(screen_answers(), "the screen stopped after the page %d, %d" % (index, size))
    for index, size in ((-1, -2147483648), (2147483000, 1000)):
        client.send(kf.summary_query(index, size))
        frame = client.recv_frame(20)
        test.assertIsNotNone(frame, "no summary page for %d, %d" % (index, size))
        test.assertEqual(frame.type_id, kf.SUMMARY_TASK_LIST_INFO)
    # An upload start whose sizes add up past 64 bits needs more than there
    # is; it is not taken as a small one.
    for sizes in ((6900000000000000000, 6900000000000000000), (2 ** 63 - 1, 2 ** 63 - 1)):
        local.send(kf.upload_start("big.gcode", *sizes))
        answer = local.recv_frame(20)
        test.assertIsNotNone(answer, "no answer to the start of %r" % (sizes,))
        test.assertEqual(kf.UploadStartAnswer(answer).result, kf.START_DISKFULL)
    test.assertTrue(screen_answers())
    test.assertTrue(screen.running(), screen.log_text()[-3000:])


def upload_named_like_a_temporary(test, stack):
    rig = upload_rig()
    stack.callback(rig.close)
    rig.start()
    client = rig.admitted_client()
    for name, gcode, data in (("kept.gcode.temp", b"G1 X1\n" * 100, b"D" * 40), ("notes.temp", b"G28\n", b"")):
        test.assertEqual(start(client, name, len(gcode), len(data)).result, kf.START_OK)
        test.assertEqual(send_pieces(client, gcode, data)[-1][0], kf.UPLOADFILE_COMPLETE)
    expected = ["kept.gcode.data", "kept.gcode.temp", "notes.temp"]
    test.assertEqual(storage_names(rig), expected)
    client.close()
    rig.daemon.stop()
    rig.daemon.start()
    test.assertIsNotNone(rig.daemon.wait_for_log("client is connected"))
    test.assertEqual(storage_names(rig), expected)
    test.assertEqual(rig.root.read(STORAGE + "/kept.gcode.temp"), b"G1 X1\n" * 100)
    test.assertEqual(rig.root.read(STORAGE + "/kept.gcode.data"), b"D" * 40)


def need_strace(test):
    """Skip the row unless strace is installed and may trace here."""
    if not shutil.which("strace"):
        skip_missing(test, "strace is not installed (scripts/setup.sh installs it)")
    probe = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=none", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        skip_machine(test, "strace cannot trace here")


GCODE = b"G1 X5 Y5\n" * 400
DATA = b"\x01\x02data" * 90


def killed_at(syscall, when, outcome):
    """A row: the upload daemon killed at the `when`th `syscall` of its
    upload's end; after a restart the pair is there whole (outcome
    "both") or not at all ("neither")."""
    def row(test, stack):
        need_strace(test)
        # (Without --seccomp-bpf, which miscounts "when".)
        tracer = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + syscall,
                  "-e", "inject=%s:signal=SIGKILL:when=%d" % (syscall, when)]
        rig = upload_rig(wrapper=tracer)
        stack.callback(rig.close)
        rig.start()
        client = rig.admitted_client()
        test.assertEqual(start(client, "part.gcode", len(GCODE), len(DATA)).result, kf.START_OK)
        client.send(kf.upload_piece(1, GCODE))
        test.assertEqual(kf.PieceAnswer(client.recv_frame(10)).result, kf.UPLOADFILE_OK)
        client.send(kf.upload_piece(2, DATA))
        test.assertTrue(client.wait_closed(20), "the daemon was not killed")
        test.assertIsNotNone(rig.daemon.wait_exit(20))
        # Whatever the kill left, as it left it.
        left = sorted(os.listdir(rig.root.path(STORAGE)))
        # The restart finishes or undoes it.
        rig.daemon = Daemon(rig.root, "KWQFileDaemon", ["-showinfo"], rig.daemon.env)
        rig.daemon.start()
        test.assertIsNotNone(rig.daemon.wait_for_log("client is connected"))
        names = storage_names(rig)
        if outcome == "both":
            test.assertEqual(names, ["part.data", "part.gcode"], "left by the kill: %r" % left)
            test.assertEqual(rig.root.read(STORAGE + "/part.gcode"), GCODE)
            test.assertEqual(rig.root.read(STORAGE + "/part.data"), DATA)
        else:
            test.assertEqual(names, [], "left by the kill: %r" % left)
    return row


def flushes_before_the_renames(test, stack):
    """The system calls of an upload's end, in their order: each half
    flushed, then renamed into place, then the folder flushed."""
    need_strace(test)
    root = DeviceRoot()
    calls_log = root.path("/tmp/calls.log")
    tracer = ["strace", "-f", "-qq", "--seccomp-bpf", "-y", "-o", str(calls_log), "-e", "trace=fsync,renameat2"]
    rig = upload_rig(wrapper=tracer, root=root)
    stack.callback(root.cleanup)
    stack.callback(rig.close)
    rig.start()
    client = rig.admitted_client()
    test.assertEqual(start(client, "part.gcode", len(GCODE), len(DATA)).result, kf.START_OK)
    test.assertEqual(send_pieces(client, GCODE, DATA)[-1][0], kf.UPLOADFILE_COMPLETE)
    # The last call looked at is written once the upload has ended.
    test.assertTrue(wait_until(lambda: calls_log.exists() and "part.data" in calls_log.read_text()))
    storage = str(rig.root.path(STORAGE))
    calls = []
    for line in calls_log.read_text().splitlines():
        if "fsync(" in line:
            target = line.split("<", 1)[1].split(">", 1)[0] if "<" in line else ""
            calls.append(("fsync", os.path.basename(target) if target != storage else "<folder>"))
        elif "renameat2(" in line and "RENAME_NOREPLACE" in line:
            names = [part.split('"')[1] for part in line.split(",") if '"' in part]
            calls.append(("rename", os.path.basename(names[0]) + " > " + os.path.basename(names[1])))

    def at(call):
        test.assertIn(call, calls)
        return calls.index(call)

    gcode_renamed = at(("rename", ".kwq-upload.part.gcode > part.gcode"))
    data_renamed = at(("rename", ".kwq-upload.part.data > part.data"))
    test.assertLess(at(("fsync", ".kwq-upload.part.gcode")), gcode_renamed, calls)
    test.assertLess(at(("fsync", ".kwq-upload.part.data")), data_renamed, calls)
    test.assertLess(at(("fsync", ".kwq-commit.part.gcode")), gcode_renamed, calls)
    test.assertIn(("fsync", "<folder>"), calls[data_renamed + 1:], calls)


CASES = [
    ("server: a client that never reads its file data", non_reading_client("KWQServer")),
    ("upload daemon: a client that never reads its answers", non_reading_client("KWQFileDaemon")),
    ("server: a named pipe on a stick, asked for and copied", pipe_on_a_stick),
    ("screen: pages and sizes at the integer limits", overflowing_fields),
    ("upload daemon: an upload named like a temporary survives a restart", upload_named_like_a_temporary),
    ("upload daemon: killed at the flush of the G-code half", killed_at("fsync", 1, "neither")),
    ("upload daemon: killed at the first rename", killed_at("renameat2", 1, "both")),
    ("upload daemon: killed between the renames", killed_at("renameat2", 2, "both")),
    ("upload daemon: flushes before the renames, the folder after", flushes_before_the_renames),
]


class Misbehaving(unittest.TestCase):
    def test_table(self):
        # The rows run side by side, each in roots and on ports of its own;
        # their outcomes are reported one by one.
        def run(case):
            began = time.monotonic()
            try:
                with contextlib.ExitStack() as stack:
                    case(self, stack)
                return None, time.monotonic() - began
            except (AssertionError, unittest.SkipTest) as outcome:
                return outcome, time.monotonic() - began
            except Exception:
                return AssertionError(traceback.format_exc()), time.monotonic() - began

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            outcomes = list(pool.map(run, [case for _, case in CASES]))
        for (name, _), (outcome, took) in zip(CASES, outcomes):
            print("%-70s %5.1f s" % (name, took), flush=True)
            with self.subTest(case=name):
                if outcome is not None:
                    raise outcome


if __name__ == "__main__":
    run_tests()

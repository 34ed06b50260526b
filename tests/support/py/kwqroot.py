"""A temporary device root for running the built programs, as the C++ test
root does (tests/support/testroot.h): made under KWQ_SYSROOT, its folders
and the recording stand-ins of every system tool taken from the platform
seam's catalogue (the devroot tool), the programs run from the root's
application directory. A test started without KWQ_SYSROOT refuses to run.
"""

import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

APPLICATION_PATH = "/opt/Kelvo3D"


def refuse_without_root():
    if not os.environ.get("KWQ_SYSROOT") or not os.environ.get("KWQ_BUILD_DIR"):
        sys.stderr.write("%s: refusing to run: KWQ_SYSROOT is not set. Tests run only under a temporary "
                         "device root; start them through ctest.\n" % sys.argv[0])
        sys.exit(2)


# A test that cannot run skips with one of two kinds of reason: "missing:"
# (something the set-up installs or the build makes is absent; the test
# command fails on it) or "machine:" (this machine cannot do it: no root,
# no namespaces). A file whose tests passed with skips exits with
# SKIP_EXIT_CODE, so CTest shows it skipped.
SKIP_EXIT_CODE = 77


def skip_missing(test, reason):
    test.skipTest("missing: " + reason)


def skip_machine(test, reason):
    test.skipTest("machine: " + reason)


def run_tests():
    """Run the calling file's tests under the device root rules."""
    import unittest
    refuse_without_root()
    result = unittest.main(exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIP_EXIT_CODE if result.skipped else 0)


def build_dir():
    return Path(os.environ["KWQ_BUILD_DIR"])


def built_program(name):
    for sub in ("bin", "."):
        path = build_dir() / sub / name
        if path.is_file() and os.access(path, os.X_OK):
            return path
    raise FileNotFoundError("%s is not built" % name)


def wait_until(condition, timeout=10.0):
    """True once condition() holds, False when it does not within timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


def free_port():
    """A loopback port nobody listens on right now."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class DeviceRoot:
    def __init__(self):
        refuse_without_root()
        base = Path(os.environ["KWQ_SYSROOT"])
        base.mkdir(parents=True, exist_ok=True)
        self.root = Path(tempfile.mkdtemp(prefix="root-", dir=base))
        devroot = built_program("devroot")
        subprocess.run([str(devroot), str(self.root)], check=True)
        tools = subprocess.run([str(devroot), "--list-tools"], check=True, capture_output=True, text=True)
        for tool in tools.stdout.split():
            self.install_fake_tool(tool)

    def cleanup(self):
        if not os.environ.get("KWQ_KEEP_TESTROOT"):
            shutil.rmtree(self.root, ignore_errors=True)

    def path(self, device_path):
        """Host path of a device path."""
        return self.root / device_path.lstrip("/")

    def app_path(self, name=""):
        return self.path(APPLICATION_PATH + ("/" + name if name else ""))

    def write(self, device_path, data):
        p = self.path(device_path)
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_bytes(data if isinstance(data, bytes) else data.encode())
        return p

    def read(self, device_path):
        return self.path(device_path).read_bytes()

    def snapshot(self, device_path="/"):
        """Every entry below a device path: relative name -> kind and
        content (files), link target (links), so trees compare whole."""
        top = self.path(device_path)
        tree = {}
        for folder, dirs, files in os.walk(top):
            for name in dirs + files:
                p = Path(folder) / name
                rel = str(p.relative_to(top))
                if p.is_symlink():
                    tree[rel] = ("link", os.readlink(p))
                elif p.is_dir():
                    tree[rel] = ("dir", None)
                else:
                    try:
                        tree[rel] = ("file", p.read_bytes())
                    except OSError:
                        tree[rel] = ("other", None)
        return tree

    # ---- stand-in tools ----

    def _record(self, device_path):
        name = os.path.normpath(device_path).lstrip("/").replace("/", "_")
        return self.root / ".toolcalls" / (name + ".log")

    def install_script(self, device_path, body):
        p = self.path(os.path.normpath(device_path))
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text("#!/bin/sh\n" + body)
        p.chmod(stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP)

    def install_fake_tool(self, device_path, exit_code=0, extra=""):
        """A tool that records its arguments (as the C++ stand-ins do),
        then runs `extra` (shell text) and exits with exit_code."""
        record = self._record(device_path)
        record.parent.mkdir(parents=True, exist_ok=True)
        body = ("for a in \"$@\"; do printf '%%s\\037' \"$a\"; done >> '%s'\n"
                "printf '\\036\\n' >> '%s'\n" % (record, record))
        self.install_script(device_path, body + extra + "exit %d\n" % exit_code)

    def tool_calls(self, device_path):
        record = self._record(device_path)
        if not record.exists():
            return []
        calls = []
        for rec in record.read_bytes().split(b"\x1e")[:-1]:
            rec = rec.lstrip(b"\n")
            calls.append([a.decode() for a in rec.split(b"\x1f")[:-1]])
        return calls

    # ---- programs ----

    def install_program(self, name):
        """Put a built program into the application directory (a hard link
        where the file system allows, else a copy): it takes that folder as
        its application directory."""
        target = self.app_path(name)
        target.parent.mkdir(parents=True, exist_ok=True)
        source = built_program(name)
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)
        return target


class Daemon:
    """A program of the root, its output collected line by line. wrapper:
    a command line it is run under (a tracer), the program's path and
    arguments following it."""

    def __init__(self, root, program, args=(), env=None, cwd=None, wrapper=()):
        self.root = root
        self.executable = root.install_program(program) if not root.app_path(program).exists() \
            else root.app_path(program)
        self.args = list(args)
        self.env = dict(os.environ)
        self.env["KWQ_SYSROOT"] = str(root.root)
        self.env.update(env or {})
        self.cwd = cwd
        self.wrapper = list(wrapper)
        self.lines = []
        self.lock = threading.Condition()
        self.proc = None

    def start(self):
        self.lines = []
        self.proc = subprocess.Popen(self.wrapper + [str(self.executable)] + self.args, env=self.env, cwd=self.cwd,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.reader = threading.Thread(target=self._collect, args=(self.proc.stdout,), daemon=True)
        self.reader.start()
        return self

    def _collect(self, stream):
        with stream:
            for raw in stream:
                line = raw.decode(errors="replace").rstrip("\n")
                if os.environ.get("KWQ_SHOW_DAEMON_LOG"):
                    sys.stderr.write("| " + line + "\n")
                with self.lock:
                    self.lines.append((time.monotonic(), line))
                    self.lock.notify_all()

    def wait_for_log(self, needle, timeout=10.0, start=0):
        """The time of the first line (from index `start`) that holds
        needle, or None."""
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for when, line in self.lines[start:]:
                    if needle in line:
                        return when
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.lock.wait(left)

    def log_count(self, needle):
        with self.lock:
            return sum(1 for _, line in self.lines if needle in line)

    def log_text(self):
        with self.lock:
            return "\n".join(line for _, line in self.lines)

    def wait_exit(self, timeout=10.0):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        self.reader.join(5)
        return code

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def pid(self):
        """The program's process id (under a wrapper, the traced child's)."""
        if not self.wrapper:
            return self.proc.pid
        children = Path("/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid))
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                found = children.read_text().split()
            except OSError:
                found = []
            if found:
                return int(found[0])
            time.sleep(0.01)
        raise AssertionError("the wrapped program did not start")

    def memory_kib(self):
        """The program's resident memory (VmRSS) in KiB."""
        for line in Path("/proc/%d/status" % self.pid()).read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        raise AssertionError("no VmRSS for the program")

    def stop(self):
        if self.proc and self.proc.poll() is None and self.wrapper:
            # A tracer lets go of its program when it is told to end: the
            # program is ended first, the tracer follows it.
            try:
                os.kill(self.pid(), signal.SIGTERM)
                self.proc.wait(10)
            except (AssertionError, ProcessLookupError, subprocess.TimeoutExpired):
                pass
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc:
            self.reader.join(5)

"""Both touchscreen programs on a real X display (Xvfb): each shows one
frameless 1024 x 600 window whose picture is not blank; without a motion
board its splash ends with the safe-mode button, drawn pixel for pixel as
the screenshot tool draws the same scene on the offscreen platform (one
rendering: the same fonts, substitutions and resolution); Escape through
xdotool closes it, the program exits with 0 and no task thread is left
running. The screenshots are kept in the build folder (display-shots/) for
a look. Skipped when Xvfb or xdotool is missing."""

import os
import shutil
import struct
import subprocess
import time
import unittest
import zlib
from pathlib import Path

from kwqroot import DeviceRoot, Daemon, build_dir, built_program, free_port, run_tests

SHOTS = build_dir() / "display-shots"
TOOLS = ("Xvfb", "xdotool", "xwd", "xprop")


def start_display():
    """An Xvfb server on a display number it picks itself, or on the one in
    KWQ_XVFB_DISPLAY (":44") where a machine's sessions are each given one.
    It reports 120 dots per inch, not the 100 of the panel: the programs fix
    their own."""
    read, write = os.pipe()
    given = [os.environ["KWQ_XVFB_DISPLAY"]] if os.environ.get("KWQ_XVFB_DISPLAY") else []
    proc = subprocess.Popen(["Xvfb"] + given + ["-displayfd", str(write), "-screen", "0", "1280x800x24", "-dpi", "120",
                                                "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def run(args, display, timeout=20):
    return subprocess.run(args, env=dict(os.environ, DISPLAY=display), capture_output=True, text=True,
                          timeout=timeout)


def xwd_pixels(display):
    """The root window's pixels as (width, height, rows of RGB bytes)."""
    raw = subprocess.run(["xwd", "-root", "-silent"], env=dict(os.environ, DISPLAY=display),
                         capture_output=True, check=True, timeout=20).stdout
    fields = struct.unpack(">25I", raw[:100])
    header_size, width, height, bpp, bpl, ncolors = fields[0], fields[4], fields[5], fields[11], fields[12], fields[19]
    data = raw[header_size + ncolors * 12:]
    step = bpp // 8
    assert step in (3, 4), bpp
    rows = []
    for y in range(height):
        line = data[y * bpl:y * bpl + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::step]
        rgb[1::3] = line[1::step]
        rgb[2::3] = line[0::step]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    path.write_bytes(png)


def read_png(path):
    """An 8-bit RGB or RGBA PNG (as Qt writes them) as (width, height, rows of RGB bytes)."""
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[0::step], line[1::step], line[2::step]
        rows.append(bytes(rgb))
    return width, height, rows


def tool_picture(build, scene):
    """The screenshot tool's panel picture of a scene, in English."""
    out = Path(os.environ["KWQ_SYSROOT"]) / ("shot-%s-%d" % (build, os.getpid()))
    subprocess.run([str(built_program("kwqscreenshot")), "--out", str(out), "--build", build, "--lang", "en",
                    "--panel", scene], check=True, capture_output=True, timeout=120)
    picture = read_png(out / build / "en" / (scene + ".png"))
    shutil.rmtree(out, ignore_errors=True)
    return picture


def differing(a_rows, b_rows, width, height):
    """Pixels that differ between two pictures of the panel, and their bounds."""
    count, box = 0, None
    for y in range(height):
        a, b = a_rows[y][:width * 3], b_rows[y][:width * 3]
        if a == b:
            continue
        for x in range(width):
            if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]:
                count += 1
                box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) if box else (x, y, x, y)
    return count, box


@unittest.skipUnless(all(shutil.which(t) for t in TOOLS),
                     "missing: needs Xvfb, xdotool, xwd and xprop (scripts/setup.sh installs them)")
class OnDisplay(unittest.TestCase):
    def show_and_close(self, program):
        xvfb, display = start_display()
        self.addCleanup(xvfb.wait)
        self.addCleanup(xvfb.terminate)
        root = DeviceRoot()
        self.addCleanup(root.cleanup)
        # The splash's bar steps every 10 ms instead of 200: its end is what
        # is looked at, not its 20 s.
        env = {"DISPLAY": display, "KWQ_PLATFORM": "xcb", "QT_QPA_PLATFORM": "xcb", "KWQ_SERIAL_PORTS": "",
               "KWQ_SCREEN_SPLASH_TICK_MS": "10",
               "KWQ_LOCAL_PORT": str(free_port()), "KWQ_DISCOVERY_PORT": str(free_port()),
               "KWQ_ANNOUNCE_PORT": str(free_port())}
        ui = Daemon(root, program, ["-platform", "xcb", "-force"], env=env).start()
        self.addCleanup(ui.stop)
        # The sanitizer build beside a loaded test run can take a while to map it.
        found = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^KWQUI$"], display, timeout=90)
        self.assertEqual(found.returncode, 0, ui.log_text())
        window = found.stdout.split()[0]
        geometry = run(["xdotool", "getwindowgeometry", window], display).stdout
        self.assertIn("Geometry: 1024x600", geometry)
        hints = run(["xprop", "-id", window, "_MOTIF_WM_HINTS"], display).stdout
        # Decorations asked off: flags with the decorations bit, decorations 0.
        values = [int(v, 16) for v in hints.split("=")[1].replace(" ", "").split(",")]
        self.assertTrue(values[0] & 2 and values[2] == 0, hints)

        # The splash: a background, the picture and the progress bar. A
        # loaded machine can take a while to paint its first frames, so the
        # window is looked at until they show (or the time is up).
        deadline = time.monotonic() + 60
        while True:
            time.sleep(1.0)
            width, height, rows = xwd_pixels(display)
            panel = {rows[y][x * 3:x * 3 + 3] for y in range(0, 600, 3) for x in range(0, 1024, 3)}
            if len(panel) >= 3 or time.monotonic() > deadline:
                break
        SHOTS.mkdir(parents=True, exist_ok=True)
        write_png(SHOTS / (program + ".png"), width, height, rows)
        self.assertGreaterEqual(len(panel), 3, "the window's picture is blank")

        # Without a board the splash ends with the safe-mode button under the
        # "Serial port not found!" message and stays:
        # the same pixels as the screenshot tool's picture of that scene.
        build = "portrait" if program.endswith("_portrait") else "default"
        _, _, expected = tool_picture(build, "rendering/no-board")
        deadline = time.monotonic() + 60
        while True:
            _, _, rows = xwd_pixels(display)
            panel = [row[:1024 * 3] for row in rows[:600]]
            count, box = differing(panel, expected, 1024, 600)
            if count == 0 or time.monotonic() > deadline:
                break
            time.sleep(1.0)
        write_png(SHOTS / (program + "-safe-mode.png"), 1024, 600, panel)
        self.assertEqual(count, 0, "%d pixels differ from the screenshot tool's picture, within %s"
                         % (count, box))

        run(["xdotool", "windowfocus", "--sync", window], display)
        run(["xdotool", "key", "Escape"], display)
        self.assertEqual(ui.wait_exit(30), 0, ui.log_text())
        self.assertNotIn("QThread: Destroyed while thread is still running", ui.log_text())
        self.assertNotIn("did not end in time", ui.log_text())

    def test_default_build(self):
        self.show_and_close("KWQUI")

    def test_portrait_build(self):
        self.show_and_close("KWQUI_portrait")


if __name__ == "__main__":
    run_tests()

#!/usr/bin/env bash
# Set up, build and start the system against the simulated motion board:
# in a window when a display exists, on the offscreen platform otherwise.
# The remote message server and the upload daemon start first, in the same
# device root (and, until the touchscreen program exists, the power-loss
# monitor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  platform=xcb
else
  platform=offscreen
fi
root=$(mktemp -d)
# The device root's folders come from the platform seam's catalogue.
build/bin/devroot "$root"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

# The remote message server runs from the root's application directory,
# which it takes as its own (later the touchscreen program starts it).
app="$root/opt/Kelvo3D"
cp build/bin/KWQServer "$app/"
KWQ_SYSROOT=$root "$app/KWQServer" -platform "$platform" &
pids+=($!)
# The upload daemon beside it stores uploads in the root's /home/root; its
# sync only says what it would have done.
cp build/bin/KWQFileDaemon "$app/"
mkdir -p "$root/bin"
printf '#!/bin/sh\necho "run: sync (stand-in)"\n' >"$root/bin/sync"
chmod +x "$root/bin/sync"
KWQ_SYSROOT=$root "$app/KWQFileDaemon" -platform "$platform" &
pids+=($!)

if [ ! -x build/bin/KWQUI ]; then
  # Until the touchscreen program exists (it starts the monitor itself), the
  # power-loss monitor runs beside the server in the same root: its watch
  # script reports mains power, the root's shell is the system's, its pidof
  # sees only this root's copies, and sync and poweroff only say what they
  # would have done.
  cp build/bin/KWQMonitor "$app/"
  mkdir -p "$root/bin" "$root/sbin" "$root/opt/3d_print/batty"
  printf '#!/bin/sh\nexec /bin/sh "$@"\n' >"$root/bin/sh"
  printf '#!/bin/sh\nkept=""\nfor p in $(pidof "$@"); do\n  case "$(readlink /proc/$p/exe)" in "%s"/*) kept="$kept${kept:+ }$p" ;; esac\ndone\n[ -n "$kept" ] && echo "$kept"\nexit 0\n' "$root" >"$root/bin/pidof"
  printf '#!/bin/sh\necho "run: poweroff (stand-in)"\n' >"$root/sbin/poweroff"
  printf '#!/bin/sh\nwhile :; do echo "power is DCDC +5V"; sleep 1; done\n' >"$root/opt/3d_print/batty/batty_test.sh"
  chmod +x "$root/bin/sh" "$root/bin/pidof" "$root/sbin/poweroff"
  KWQ_SYSROOT=$root "$app/KWQMonitor" -platform "$platform" -enable &
  pids+=($!)
  echo "run: KWQServer listens for desktop clients on port 31625, KWQFileDaemon for uploads on"
  echo "run: port 31626 (device root $root);"
  echo "run: KWQMonitor keeps the power-on time in $app/config/timestat.cfg."
  echo "run: the touchscreen program KWQUI does not exist yet. Ctrl-C stops them."
  wait "${pids[0]}"
  exit 0
fi

build/bin/simboard --link "$root/dev/ttyACM0" &
pids+=($!)
sleep 0.5
KWQ_SYSROOT=$root KWQ_PLATFORM=$platform KWQ_SERIAL_PORTS="$root/dev/ttyACM0" \
  build/bin/KWQUI -platform "$platform" -force

#!/usr/bin/env bash
# Set up, build and start the system against the simulated motion board:
# in a window when a display exists, on the offscreen platform otherwise.
# The remote message server starts first, in the same device root.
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

if [ ! -x build/bin/KWQUI ]; then
  echo "run: KWQServer listens for desktop clients on port 31625 (device root $root);"
  echo "run: the touchscreen program KWQUI does not exist yet. Ctrl-C stops the server."
  wait "${pids[0]}"
  exit 0
fi

build/bin/simboard --link "$root/dev/ttyACM0" &
pids+=($!)
sleep 0.5
KWQ_SYSROOT=$root KWQ_PLATFORM=$platform KWQ_SERIAL_PORTS="$root/dev/ttyACM0" \
  build/bin/KWQUI -platform "$platform" -force

#!/usr/bin/env bash
# Set up, build and start the system against the simulated motion board:
# in a window when a display exists, on the offscreen platform otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -x build/bin/KWQUI ]; then
  echo "run: everything is built (libraries, tools and tests); the touchscreen"
  echo "run: program KWQUI does not exist yet, so there is nothing to start."
  exit 0
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  platform=xcb
else
  platform=offscreen
fi
root=$(mktemp -d)
# The device root's folders come from the platform seam's catalogue.
build/bin/devroot "$root"
build/bin/simboard --link "$root/dev/ttyACM0" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
sleep 0.5
KWQ_SYSROOT=$root KWQ_PLATFORM=$platform KWQ_SERIAL_PORTS="$root/dev/ttyACM0" \
  build/bin/KWQUI -platform "$platform" -force

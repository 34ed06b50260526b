#!/usr/bin/env bash
# Set up, build and start the system against the simulated motion board:
# the touchscreen program in a window when a display exists, on the
# offscreen platform otherwise.
#
#   bash scripts/run.sh            # KWQUI, the default build
#   bash scripts/run.sh portrait   # KWQUI_portrait, the portrait build
#
# Both show the same frameless 1024 x 600 window; the default build draws
# its pages turned a quarter, for its 600 x 1024 screen.
#
# A fresh device root is laid out; its "/opt/Kelvo3D" holds copies of the
# built programs (the application directory is the folder a program runs
# from) and the time-zone data as the installer lays it out, its system tools are recording stand-ins (no real tool is
# reached), and the simulated board answers on its "/dev/ttyACM0". The
# touchscreen program starts the remote message server and the file
# daemon itself, from the same root. Ctrl-C or Escape ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

program=KWQUI
if [ "${1:-}" = "portrait" ]; then
  program=KWQUI_portrait
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  platform=xcb
else
  platform=offscreen
fi

root=$(mktemp -d)
# The device root's folders come from the platform seam's catalogue.
build/bin/devroot "$root"
# Every system tool of the catalogue is a stand-in that notes its call.
while read -r tool; do
  stand_in="$root/$tool"
  mkdir -p "$(dirname "$stand_in")"
  printf '#!/bin/sh\necho "$0 $*" >> "%s/tool-calls.log"\nexit 0\n' "$root" > "$stand_in"
  chmod +x "$stand_in"
done < <(build/bin/devroot --list-tools)
# A few need more than a note: the root's shell is the system's (the
# power-loss monitor runs its watch script through it), pidof sees only
# this root's copies (the single-instance guards), the watch script reports
# mains power, and sync and poweroff say what they would have done.
mkdir -p "$root/bin" "$root/sbin"
printf '#!/bin/sh\nexec /bin/sh "$@"\n' >"$root/bin/sh"
printf '#!/bin/sh\nkept=""\nfor p in $(pidof "$@"); do\n  case "$(readlink /proc/$p/exe)" in "%s"/*) kept="$kept${kept:+ }$p" ;; esac\ndone\n[ -n "$kept" ] && echo "$kept"\nexit 0\n' "$root" >"$root/bin/pidof"
printf '#!/bin/sh\necho "run: sync (stand-in)"\n' >"$root/bin/sync"
printf '#!/bin/sh\necho "run: poweroff (stand-in)"\n' >"$root/sbin/poweroff"
mkdir -p "$root/opt/3d_print/batty"
printf '#!/bin/sh\nwhile :; do echo "power is DCDC +5V"; sleep 1; done\n' >"$root/opt/3d_print/batty/batty_test.sh"
chmod +x "$root/bin/sh" "$root/bin/pidof" "$root/bin/sync" "$root/sbin/poweroff" \
  "$root/opt/3d_print/batty/batty_test.sh"
# ifconfig keeps the interfaces it brought up and lists them, as the
# device's does: the Wi-Fi jobs take the radio for up while "mlan0" is
# listed, so a radio switched on stays on (a scan in an empty room finds
# nothing, which is no error).
cat >"$root/sbin/ifconfig" <<EOF
#!/bin/sh
echo "\$0 \$*" >> "$root/tool-calls.log"
up="$root/ifconfig-up"
touch "\$up"
case "\$2" in
  up) grep -qx "\$1" "\$up" || echo "\$1" >> "\$up" ;;
  down) grep -vx "\$1" "\$up" > "\$up.new"; mv "\$up.new" "\$up" ;;
  "") while read -r i; do
        if [ -z "\$1" ] || [ "\$1" = "\$i" ]; then printf '%s       Link encap:Ethernet\n\n' "\$i"; fi
      done < "\$up" ;;
esac
exit 0
EOF
chmod +x "$root/sbin/ifconfig"

app="$root/opt/Kelvo3D"
# Every built program of the system (the daemons and one-shot programs
# the touchscreen program starts come from the same folder).
for p in build/bin/KWQ*; do
  if [ -x "$p" ]; then
    cp "$p" "$app/"
  fi
done
# The time-zone data, where the installer puts it (the time zone list
# reads its "zone.tab"): the system's own, from tzdata, without the
# leap-second copies.
mkdir -p "$app/resources/zoneinfo"
cp -R /usr/share/zoneinfo/. "$app/resources/zoneinfo/"
rm -rf "$app/resources/zoneinfo/right"

pids=()
# At the end: the simulated board, and every program the touchscreen
# program started from the root (they run detached), by process id.
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for exe in /proc/[0-9]*/exe; do
    case "$(readlink "$exe" 2>/dev/null)" in
      "$root"/*) pid=${exe#/proc/}; kill "${pid%/exe}" 2>/dev/null || true ;;
    esac
  done
}
trap stop_all EXIT
# Ctrl-C, a closed terminal or a plain kill end the run the same way, so
# the detached daemons never outlive it.
trap 'exit 130' INT
trap 'exit 129' HUP
trap 'exit 143' TERM
build/bin/simboard --link "$root/dev/ttyACM0" &
pids+=($!)
for _ in $(seq 50); do
  [ -e "$root/dev/ttyACM0" ] && break
  sleep 0.1
done

echo "run: $program on $platform, device root $root (system tool calls in $root/tool-calls.log)"
cd "$app"
KWQ_SYSROOT=$root KWQ_PLATFORM=$platform KWQ_SERIAL_PORTS="$root/dev/ttyACM0" \
  "./$program" -platform "$platform" &
# Waiting on it in the background lets a signal to this script end the run
# at once; the program's own exit (Escape) ends it with the program's code.
wait $!

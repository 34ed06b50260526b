#!/usr/bin/env bash
# Install the Debian packages this project builds and tests with.
# Does nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
  libpugixml-dev libbenchmark-dev zlib1g-dev
  socat faketime sysvinit-utils
  tzdata ffmpeg
  openssl
  fonts-droid-fallback fonts-open-sans fonts-dejavu-core fonts-material-design-icons-iconfont
  simavr libsimavr-dev arduino-core-avr
  tzdata
  busybox wpasupplicant iproute2
  util-linux mount strace
  xvfb xdotool x11-apps x11-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

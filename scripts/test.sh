#!/usr/bin/env bash
# Set up, build and run every test: once in the normal build, then once more
# under AddressSanitizer and UndefinedBehaviorSanitizer. Both builds treat
# compiler warnings as errors, so the tree stays free of warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWQ_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 300
}

echo "== tests =="
run_suite build
if [ "${KWQ_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  run_suite build-asan -DKWQ_SANITIZE=ON -DKWQ_BUILD_BENCHMARKS=OFF
fi

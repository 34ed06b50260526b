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

# What a failed test printed besides the program's own debug lines, last
# in the log so that it is found without reading the whole run.
failure_digest() {
  local dir=$1
  python3 - "$dir/Testing/Temporary/LastTest.log" "$dir/Testing/Temporary/LastTestsFailed.log" <<'PY'
import re, sys
log, failed = sys.argv[1], sys.argv[2]
names = [l.split(":", 1)[1].strip() for l in open(failed, errors="replace") if ":" in l]
text = open(log, errors="replace").read()
for name in names:
    m = re.search(r'^\d+/\d+ Testing: ' + re.escape(name) + r'\n.*?^Output:\n-+\n(.*?)^<end of output>', text, re.S | re.M)
    body = m.group(1) if m else ""
    lines = [l for l in body.splitlines() if not l.startswith("QDEBUG") and "[Utility]" not in l
             and not l.endswith(" open error ")]
    print(f"== {name}: {len(lines)} lines besides debug output, the last 150 ==")
    print("\n".join(lines[-150:]))
PY
}

# A skipped test says why: "machine:" (this machine cannot do it: no root,
# no network namespaces) is listed; "missing:" or no kind (something the
# set-up installs or the build makes is absent) fails the suite.
check_skips() {
  local dir=$1
  python3 - "$dir/Testing/Temporary/LastTest.log" <<'PY'
import re, sys
text = open(sys.argv[1], errors="replace").read()
listed, wrong = [], []
for m in re.finditer(r"^SKIP\s+: (\S+) (.*)$|^\s*(\S.*?) \.\.\. skipped '(.*)'$", text, re.M):
    where, reason = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
    (listed if reason.startswith("machine: ") else wrong).append(where + " " + reason)
for line in listed:
    print("== skipped, this machine cannot run it: " + line)
for line in wrong:
    print("== SKIPPED, but the set-up should make it possible: " + line)
sys.exit(1 if wrong else 0)
PY
}

# Every test runs once, and any failure fails the suite. A test that fails
# is run once more on its own, for the diagnosis only: a failure the second
# run does not repeat is reported as flaky (a fault in the code or the test
# all the same), with what the failed run printed.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWQ_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  local failed=0 skips=0
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 300 || failed=1
  check_skips "$dir" || skips=1
  if [ "$failed" -eq 0 ]; then
    return "$skips"
  fi
  failure_digest "$dir" || true
  cp "$dir/Testing/Temporary/LastTestsFailed.log" "$dir/Testing/Temporary/FirstRunFailed.log"
  echo "== running the failed tests once more, one at a time =="
  if ctest --test-dir "$dir" --output-on-failure --rerun-failed --timeout 300; then
    echo "== FLAKY, the suite fails (failed once, passed when run again): $(cut -d: -f2 "$dir/Testing/Temporary/FirstRunFailed.log" | tr '\n' ' ')=="
  else
    failure_digest "$dir" || true
  fi
  return 1
}

echo "== tests =="
run_suite build
if [ "${KWQ_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  run_suite build-asan -DKWQ_SANITIZE=ON -DKWQ_BUILD_BENCHMARKS=OFF
fi

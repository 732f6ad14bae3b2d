#!/usr/bin/env bash
# A short run of every fuzz target (about a minute each), seeded from the test
# fixtures: any crash, sanitizer report or broken invariant fails the stage.
# Long runs are made by hand with fuzz/run.sh (docs/reliability.md).
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
log=build/fuzz/stage.log
for target in numbers_fuzz reader_fuzz settings_fuzz; do
  echo "-- $target"
  status=0
  fuzz/run.sh "$target" "${KESTO_FUZZ_SECONDS:-60}" >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    tail -60 "$log"
    echo "$target failed (status $status); the input is in build/fuzz/artifacts/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log" || true
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
done

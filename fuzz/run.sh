#!/usr/bin/env bash
# Runs one fuzz target for a while, seeded from the test fixtures.
#
# Usage: fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#   TARGET is numbers_fuzz, reader_fuzz or settings_fuzz, built by
#   `cmake --preset fuzz && cmake --build --preset fuzz`.
# The corpus grows in build/fuzz/corpus/TARGET and is kept between runs; a
# crashing input lands in build/fuzz/artifacts/ and the run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
seconds=$2
shift 2
build=$root/build/fuzz
program=$build/fuzz/$target
[[ -x $program ]] || { echo "missing $program: build the fuzz preset first" >&2; exit 1; }

fixtures=$root/tests/fixtures
seeds=$build/seeds/$target
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/$target" "$build/artifacts"
case $target in
  reader_fuzz)
    # Every interchange file of the fixtures, and the example drawings.
    find "$fixtures" "$root/examples" -name '*.txt' -exec cp -t "$seeds" --backup=numbered {} +
    ;;
  numbers_fuzz)
    # Every distinct token of the fixtures, and the command lines of the end-to-end cases.
    n=0
    while IFS= read -r token; do
      printf '%s' "$token" >"$seeds/t$((n++))"
    done < <(cat "$fixtures"/*/*.txt "$fixtures"/e2e/*.args | tr -s ' \t\r' '\n\n\n' | sort -u | head -2000)
    ;;
  settings_fuzz)
    find "$fixtures" \( -name '*.dat' -o -name '*.dat.expected' -o -name '*.lst' \) \
      -exec cp -t "$seeds" --backup=numbered {} +
    ;;
  *) echo "unknown target $target" >&2; exit 1 ;;
esac

# One job on one core; -timeout catches a hang, -rss_limit_mb a runaway allocation.
exec "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$target-" "$@" "$build/corpus/$target" "$seeds"

#!/usr/bin/env bash
# Builds the native program and runs one construction on a bundled example
# drawing, the way the host does: JWC_TEMP.TXT beside the program, a mode on
# the command line, then JWC_TEMP.TXT read back.
#   scripts/demo.sh [EXAMPLE] [MODE [PARAM]]     (default: examples/circle-and-point.txt 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --build-only

example="${1:-$root/examples/circle-and-point.txt}"
shift || true
[ $# -gt 0 ] || set -- 3

build="$root/build/demo"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTO_BUILD_TESTS=OFF \
  -DKESTO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target Kesto -j"$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/Kesto" "$work/Kesto"
cp "$example" "$work/JWC_TEMP.TXT"

echo "---- JWC_TEMP.TXT as the host wrote it ($(basename "$example")):"
tr -d '\r' <"$work/JWC_TEMP.TXT"
echo "---- running: Kesto $*"
"$work/Kesto" "$@"
echo "---- JWC_TEMP.TXT as Kesto wrote it back (commands for the host):"
tr -d '\r' <"$work/JWC_TEMP.TXT"

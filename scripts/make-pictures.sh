#!/usr/bin/env bash
# Draws one picture per run mode: each mode runs on its bundled example drawing
# the way the host runs it (JWC_TEMP.TXT beside the program, the mode on the
# command line, the file read back), and kesto-view renders the drawing before
# and after in one SVG.
#   scripts/make-pictures.sh [OUT_DIR]      (default: docs/pictures)
# KESTO_PROGRAM and KESTO_VIEW name prebuilt programs; without them the native
# preset builds both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/pictures}"

if [ -z "${KESTO_PROGRAM:-}" ] || [ -z "${KESTO_VIEW:-}" ]; then
  (cd "$root" && cmake --preset native >/dev/null &&
    cmake --build --preset native -j2 --target Kesto kesto-view >/dev/null)
  KESTO_PROGRAM="$root/build/native/Kesto"
  KESTO_VIEW="$root/build/native/tools/kesto-view"
fi

# Mode, example drawing, the angle if the mode takes one, and the caption.
pictures=(
  "1|arc.txt|60|Kesto 1 60: tangent of an arc at 60°"
  "2|ellipse.txt|15|Kesto 2 15: tangents of an ellipse in direction 15°"
  "3|circle-and-point.txt||Kesto 3: tangents from pick point 2"
  "4|two-circles.txt||Kesto 4: common tangents of two circles"
  "5|lines.txt||Kesto 5: delete the selection"
  "6|line-erase.txt||Kesto 6: erase between pick points 2 and 3"
  "7|line-keep.txt||Kesto 7: keep between pick points 2 and 3"
  "8|line-stretch.txt||Kesto 8: move the end on pick point 1's side to pick point 2"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for entry in "${pictures[@]}"; do
  IFS='|' read -r mode example angle caption <<<"$entry"
  run="$work/mode$mode"
  mkdir -p "$run"
  cp "$KESTO_PROGRAM" "$run/Kesto"
  cp "$root/examples/$example" "$run/JWC_TEMP.TXT"
  args=("$mode")
  if [ -n "$angle" ]; then args+=("$angle"); fi
  (cd "$run" && ./Kesto "${args[@]}")
  "$KESTO_VIEW" "$root/examples/$example" "$run/JWC_TEMP.TXT" -t "$caption" \
    -o "$out/mode$mode.svg"
done
echo "pictures written to $out"

#!/usr/bin/env bash
# Draws one picture per run mode: each mode runs on its bundled example drawing
# the way the host runs it (JWC_TEMP.TXT beside the program, the mode on the
# command line, the file read back), and kesto-view renders the drawing before
# and after in one SVG, told the mode (and angle) so that it can show what the
# mode made of its input.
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

# Picture name, mode, example drawing, the angle if the mode takes one, and
# the caption.
pictures=(
  "mode1|1|arc.txt|60|Kesto 1 60: tangent of an arc at 60°"
  "mode2|2|ellipse.txt|15|Kesto 2 15: tangents of an ellipse in direction 15°"
  "mode2-base-angle|2|base-angle.txt|15|Kesto 2 15 on a drawing with base angle 30°: direction 45°"
  "mode3|3|circle-and-point.txt||Kesto 3: tangents from pick point 2"
  "mode4|4|two-circles.txt||Kesto 4: common tangents of two circles"
  "mode5|5|lines.txt||Kesto 5: delete the selection"
  "mode6|6|line-erase.txt||Kesto 6: erase between pick points 2 and 3"
  "mode7|7|line-keep.txt||Kesto 7: keep between pick points 2 and 3"
  "mode8|8|line-stretch.txt||Kesto 8: move the end on pick point 1's side to pick point 2's foot"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for entry in "${pictures[@]}"; do
  IFS='|' read -r name mode example angle caption <<<"$entry"
  run="$work/$name"
  mkdir -p "$run"
  cp "$KESTO_PROGRAM" "$run/Kesto"
  cp "$root/examples/$example" "$run/JWC_TEMP.TXT"
  args=("$mode")
  view=(-m "$mode")
  if [ -n "$angle" ]; then
    args+=("$angle")
    view+=(-a "$angle")
  fi
  (cd "$run" && ./Kesto "${args[@]}")
  "$KESTO_VIEW" "$root/examples/$example" "$run/JWC_TEMP.TXT" "${view[@]}" -t "$caption" \
    -o "$out/$name.svg"
done
echo "pictures written to $out"

#!/usr/bin/env bash
# Draws one picture per run mode, and for modes 11 to 16 one more on an arc
# whose gap changes the answer: each mode runs on its bundled example drawing
# the way the host runs it (JWC_TEMP.TXT beside the program, the mode on the
# command line, the file read back), and kesto-view renders the drawing before
# and after in one SVG, told the mode (and angle) so that it can show what the
# mode made of its input. Each picture comes twice: OUT_DIR/NAME.svg with an
# English caption and legend for README and the English guide, and
# OUT_DIR/ja/NAME.svg with Japanese ones for the Japanese guide.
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
# the caption in English and in Japanese.
pictures=(
  "mode1|1|arc.txt|60|Kesto 1 60: tangent of an arc at 60°|Kesto 1 60：円弧の 60° の位置の接線"
  "mode2|2|ellipse.txt|15|Kesto 2 15: tangents of an ellipse in direction 15°|Kesto 2 15：楕円の 15° 方向の接線"
  "mode2-base-angle|2|base-angle.txt|15|Kesto 2 15 on a drawing with base angle 30°: direction 45°|Kesto 2 15、基準角 30° の図面：45° の方向"
  "mode3|3|circle-and-point.txt||Kesto 3: tangents from pick point 2|Kesto 3：指示点 2 を通る接線"
  "mode4|4|two-circles.txt||Kesto 4: common tangents of two circles|Kesto 4：2 つの円の共通接線"
  "mode5|5|lines.txt||Kesto 5: delete the selection|Kesto 5：選択した図形の消去"
  "mode6|6|line-erase.txt||Kesto 6: erase between pick points 2 and 3|Kesto 6：指示点 2 と 3 の間を消す"
  "mode7|7|line-keep.txt||Kesto 7: keep between pick points 2 and 3|Kesto 7：指示点 2 と 3 の間だけ残す"
  "mode8|8|line-stretch.txt||Kesto 8: move the end on pick point 1's side to pick point 2's foot|Kesto 8：指示点 1 の側の端を指示点 2 の垂線の足へ"
  "mode11|11|ellipse-and-pick.txt||Kesto 11: tangent at the point nearest pick point 2|Kesto 11：指示点 2 にいちばん近い点での接線"
  "mode11-arc|11|arc-and-pick.txt||Kesto 11 on an elliptical arc: the nearest drawn point is an end|Kesto 11、楕円弧：描かれた部分でいちばん近い点は端点"
  "mode12|12|line-and-ellipse.txt|60|Kesto 12 60: tangents at 60° to the line, from the line|Kesto 12 60：直線と 60° をなす接線（直線から接点まで）"
  "mode12-arc|12|line-and-arc.txt|60|Kesto 12 60 on an elliptical arc: one contact lies in the gap|Kesto 12 60、楕円弧：接点の 1 つは描かれていない部分にある"
  "mode13|13|point-outside-circle.txt||Kesto 13: tangents from pick point 2 to their contacts|Kesto 13：指示点 2 から接点までの接線"
  "mode13-arc|13|point-outside-arc.txt||Kesto 13 on an arc: one contact lies in the gap|Kesto 13、円弧：接点の 1 つは描かれていない部分にある"
  "mode14|14|two-ellipses.txt||Kesto 14: common tangents of two ellipses, contact to contact|Kesto 14：2 つの楕円の共通接線（接点から接点まで）"
  "mode14-arc|14|two-arcs.txt||Kesto 14 on two arcs: the inner tangents would touch the gaps|Kesto 14、2 つの円弧：共通内接線は描かれていない部分に接する"
  "mode15|15|pick-inside-ellipse.txt||Kesto 15: the normals from pick point 2 to their feet|Kesto 15：指示点 2 から垂線の足までの垂線"
  "mode15-arc|15|pick-inside-elliptical-arc.txt||Kesto 15 on an elliptical arc: two feet lie in the gap|Kesto 15、楕円弧：垂線の足の 2 つは描かれていない部分にある"
  "mode16|16|circle-and-ellipse.txt||Kesto 16: the clearance between a circle and an ellipse|Kesto 16：円と楕円のすき間"
  "mode16-arc|16|half-circle-and-circle.txt||Kesto 16 on an arc: the whole circles' nearest point lies in the gap|Kesto 16、円弧：円全体でいちばん近い点は描かれていない部分にある"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$out/ja"

for entry in "${pictures[@]}"; do
  IFS='|' read -r name mode example angle caption caption_ja <<<"$entry"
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
  "$KESTO_VIEW" "$root/examples/$example" "$run/JWC_TEMP.TXT" "${view[@]}" -l ja \
    -t "$caption_ja" -o "$out/ja/$name.svg"
done
echo "pictures written to $out"

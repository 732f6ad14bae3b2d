#!/usr/bin/env bash
# Documents:
#  - the pictures of docs/pictures/ (English) and docs/pictures/ja/
#    (Japanese) come out byte for byte the same when regenerated from the
#    bundled examples, so they never fall out of date;
#  - kesto-view, which draws them, passes its checks;
#  - every picture and link that README.md and the guides name exists;
#  - each guide names the project's version, as the pages of the package do;
#  - the program's icon, app/win/Kesto.ico, comes out byte for byte the same
#    from scripts/make-icon.py, which computes it with Python's standard
#    library alone: every pixel's centre lies 0.002 pixel or more inside or
#    outside the line and the circle, far beyond what the rounding of another
#    maths library could move.
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"

cmake --preset native >/dev/null
cmake --build --preset native -j2 --target Kesto kesto-view kesto_tests

fresh="$(mktemp -d)"
icon="$(mktemp -d)"
trap 'rm -rf "$fresh" "$icon"' EXIT
KESTO_PROGRAM="$KESTO_ROOT/build/native/Kesto" KESTO_VIEW="$KESTO_ROOT/build/native/tools/kesto-view" \
  scripts/make-pictures.sh "$fresh"
if ! diff -rq docs/pictures "$fresh"; then
  diff -r docs/pictures "$fresh" | head -40 || true
  echo "docs/pictures differs from what the examples give now: run scripts/make-pictures.sh and commit"
  exit 1
fi
echo "ok - docs/pictures is up to date"

ctest --preset native -R 'KestoView'

scripts/check-links.sh README.md docs/guide.ja.md docs/guide.en.md
echo "ok - every link of README.md and the guides resolves"

version=$(sed -n 's/^project(Kesto VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
for guide in docs/guide.*.md; do
  if ! grep -qF "<!--version-->$version<!--/version-->" "$guide"; then
    echo "$guide does not name version $version (<!--version-->$version<!--/version-->)"
    exit 1
  fi
done
echo "ok - the guides name version $version"

python3 scripts/make-icon.py "$icon/Kesto.ico" >/dev/null
if ! cmp app/win/Kesto.ico "$icon/Kesto.ico"; then
  echo "app/win/Kesto.ico differs from what scripts/make-icon.py draws: run it and commit"
  exit 1
fi
echo "ok - app/win/Kesto.ico is what scripts/make-icon.py draws"

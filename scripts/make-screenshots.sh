#!/usr/bin/env bash
# Screenshots of the pen dialog as Kesto.exe shows it under Wine (Light
# theme, Japanese Gothic), opened with a few pen list entries:
#   dialog.png          at 96 DPI (100 %)
#   dialog-144dpi.png   at 144 DPI (150 %)
#   scripts/make-screenshots.sh [OUT_DIR]      (default: docs)
# Builds the windows preset if needed and sets up Wine of its own in
# build/windows/screenshots; with KESTO_WINE_READY=1 it uses the Wine that the
# caller has set up (WINEPREFIX, DISPLAY; the Windows stage does so).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/docs}" && cd "${1:-$root/docs}" && pwd)"
source "$root/scripts/windows/wine.sh"

build="$root/build/windows"
exe="$build/app/win/Kesto.exe"
driver="$build/tests/win/kesto_driver.exe"
work="$build/screenshots"
mkdir -p "$work"
wine_log_dir="$work/wine-setup"
mkdir -p "$wine_log_dir"

if [ "${KESTO_WINE_READY:-}" != 1 ]; then
  if [ ! -f "$exe" ] || [ ! -f "$driver" ]; then
    (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows -j2 >/dev/null)
  fi
  trap wine_stop EXIT
  wine_start "$work" || exit 1
fi

folder="$work/ケスト 作図"
rm -rf "$folder"
mkdir -p "$folder"
cp "$exe" "$driver" "$folder/"

shoot() { # dpi file
  wine_set_dpi "$1" || return 1
  # A pointer resting on a button would draw it highlighted: into the corner,
  # away from the dialog.
  xdotool mousemove 0 0 || return 1
  # The driver's output goes to a file, not a pipe: Kesto.exe stays open after
  # the driver has ended and would hold a pipe open.
  timeout 60 wine "$folder/kesto_driver.exe" show >"$work/rect.txt" 2>/dev/null || {
    echo "screenshot at $1 DPI: the dialog did not open"
    return 1
  }
  read -r left top width height < <(tr -d '\r' <"$work/rect.txt")
  sleep 0.5 # let the window finish painting
  import -window root "$work/screen.png"
  timeout 60 wine "$folder/kesto_driver.exe" close || true
  convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -strip "$out/$2"
  echo "$out/$2: ${width}x${height} at $1 DPI"
}

status=0
shoot 96 dialog.png || status=1
shoot 144 dialog-144dpi.png || status=1
# Later programs see the design's scale again.
wine_set_dpi 96 >/dev/null || status=1
exit "$status"

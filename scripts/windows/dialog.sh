#!/usr/bin/env bash
# The Win32 test driver works the pen dialog of Kesto.exe at each display
# scale: 96 DPI (the design's figures, unchanged) and 120, 144 and 192 DPI
# (every length scaled). Wine must be set up (scripts/windows/wine.sh).
# Prints the driver's "ok - ..." / "not ok - ..." lines, each marked with
# its scale.
#   dialog.sh KESTO_EXE DRIVER_EXE PROBE_DLL WORK_DIR
set -euo pipefail
source "$(dirname "$0")/wine.sh"
exe="$1"
driver="$2"
probe="$3"
work="$4"
wine_log_dir="$work/wine-setup"
mkdir -p "$wine_log_dir"

# A folder named with Japanese characters and blanks, as users' folders are.
gui="$work/gui/ケスト 作図 gui"
rm -rf "$work/gui"
mkdir -p "$gui"
cp "$exe" "$driver" "$probe" "$gui/"

for dpi in 96 120 144 192; do
  if ! wine_set_dpi "$dpi"; then
    echo "not ok - [$dpi DPI] the display scale could not be set"
    continue
  fi
  log="$work/driver-$dpi.log"
  timeout 600 wine "$gui/kesto_driver.exe" "$dpi" >"$log" 2>&1 || true
  # A driver that printed nothing never started (Wine's rare failure to
  # start a program, see batch-cases.sh): once more.
  if ! tr -d '\r' <"$log" | grep -q '^\(not \)\?ok - '; then
    echo "the test driver did not start at $dpi DPI, once more: $(head -c 300 "$log" | tr '\r\n' '  ')"
    timeout 600 wine "$gui/kesto_driver.exe" "$dpi" >"$log" 2>&1 || true
  fi
  if ! tr -d '\r' <"$log" | grep -q '^\(not \)\?ok - '; then
    echo "not ok - [$dpi DPI] the test driver reported nothing: $(head -c 300 "$log" | tr '\r\n' '  ')"
    continue
  fi
  tr -d '\r' <"$log" | sed -e "s/^\(not \)\?ok - /&[$dpi DPI] /"
done
# Later programs see the design's scale again.
wine_set_dpi 96 >/dev/null || true

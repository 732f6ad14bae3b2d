#!/usr/bin/env bash
# The Windows program: Kesto.exe cross-compiled with mingw-w64 and run under
# Wine in a virtual display (Xvfb). Its parts, in scripts/windows/:
#  - the program file: GUI subsystem, only Windows' own DLLs, and the
#    application manifest read back out of it (check-manifest.py);
#  - Wine set up in build/windows (wine.sh: every step says what failed);
#  - every batch case of tests/fixtures/e2e against the native program
#    (batch-cases.sh);
#  - the Win32 test driver works the pen dialog at 96, 120, 144 and 192 DPI
#    (dialog.sh);
#  - fresh screenshots (scripts/make-screenshots.sh) compared with the
#    committed docs/dialog.png and docs/dialog-144dpi.png;
#  - a run by an unprivileged user in a read-only folder (read-only-folder.sh).
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
export KESTO_ROOT
cd "$KESTO_ROOT"

build="$KESTO_ROOT/build/windows"
native="$KESTO_ROOT/build/native/Kesto"
exe="$build/app/win/Kesto.exe"
driver="$build/tests/win/kesto_driver.exe"
probe="$build/tests/win/kesto_probe.dll"
parts="$KESTO_ROOT/scripts/windows"

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok - $*"; }
fail() { failed=$((failed + 1)); echo "not ok - $*"; }

# Runs a part that prints "ok - ..." and "not ok - ..." lines, counts them and
# says how long it took; a part that printed none has failed.
part() { # name command...
  local name="$1" start=$SECONDS log ok bad
  shift
  log="$build/part-${name// /-}.log"
  "$@" >"$log" 2>&1 || true
  cat "$log"
  ok=$(grep -c '^ *ok - ' "$log" || true)
  bad=$(grep -c '^ *not ok - ' "$log" || true)
  passed=$((passed + ok))
  failed=$((failed + bad))
  if [ "$((ok + bad))" -eq 0 ]; then fail "$name reported nothing"; fi
  echo "$name: $((SECONDS - start)) s"
}

stage_start=$SECONDS
cmake --preset windows >/dev/null
cmake --build --preset windows -j2
if [ ! -x "$native" ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native -j2 --target Kesto
fi
echo "build: $((SECONDS - stage_start)) s"

# ---- the program file ----
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
if grep -q 'Subsystem.*(Windows GUI)' <<<"$headers"; then pass "GUI subsystem"; else fail "GUI subsystem"; fi
# Windows' own DLLs; msvcrt.dll is the C runtime that every Windows ships,
# COMCTL32.dll the Common Controls.
system_dlls='^(KERNEL32|USER32|GDI32|SHELL32|IMM32|ADVAPI32|COMCTL32|msvcrt)\.dll$'
foreign=$(awk '/DLL Name/ {print $3}' <<<"$headers" | grep -Eiv "$system_dlls" || true)
if [ -z "$foreign" ]; then pass "only Windows' own DLLs"; else fail "needs DLLs: $foreign"; fi
# The window DLLs are bound on their first call (app/win/CMakeLists.txt), so
# that a batch run, which shows no window, starts without them.
at_start=$(awk '/DLL Name/ {print $3}' <<<"$headers" | LC_ALL=C sort | tr '\n' ' ')
if [ "$at_start" = "KERNEL32.dll msvcrt.dll " ]; then
  pass "no window DLL bound at start"
else
  fail "DLLs bound at start: $at_start"
fi
version=$(sed -n 's/^project(Kesto VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
part "manifest" python3 "$parts/check-manifest.py" "$exe" "$version"

# ---- Wine in a virtual display ----
source "$parts/wine.sh"
trap wine_stop EXIT
wine_start_time=$SECONDS
if ! wine_start "$build"; then
  fail "Wine could not be set up (logs in $build/wine-setup)"
  echo "$passed passed, $failed failed"
  exit 1
fi
echo "wine prefix: $((SECONDS - wine_start_time)) s"

part "batch cases" bash "$parts/batch-cases.sh" "$exe" "$native" "$build/e2e"
part "dialog scenarios" bash "$parts/dialog.sh" "$exe" "$driver" "$probe" "$build"

# ---- screenshots: fresh ones against the committed ones ----
# A pixel counts as different when its colour lies more than the fuzz apart,
# so that a shade of anti-aliasing a step off is no difference; every pixel
# must agree. Repeated runs here gave identical pictures, pixel for pixel; a
# button drawn highlighted differs in some 400 pixels.
fuzz=2%
shots="$build/screens"
rm -rf "$shots"
shoot_start=$SECONDS
if KESTO_WINE_READY=1 scripts/make-screenshots.sh "$shots"; then
  for picture in dialog.png dialog-144dpi.png; do
    differing=$(compare -metric AE -fuzz "$fuzz" "docs/$picture" "$shots/$picture" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then pass "screenshot $picture as committed"; else
      fail "screenshot $picture differs from docs/$picture: $differing (scripts/make-screenshots.sh makes it anew; the fresh one is $shots/$picture)"
    fi
  done
else
  fail "screenshots could not be taken"
fi
echo "screenshots: $((SECONDS - shoot_start)) s"

part "read-only folder" bash "$parts/read-only-folder.sh" "$exe"

echo "windows stage: $((SECONDS - stage_start)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

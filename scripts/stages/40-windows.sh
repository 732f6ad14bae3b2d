#!/usr/bin/env bash
# The Windows program: Kesto.exe cross-compiled with mingw-w64 and run under
# Wine in a virtual display (Xvfb).
#  - its build: GUI subsystem, only Windows' own DLLs;
#  - every batch case of tests/fixtures/e2e gives the same bytes as the native
#    program, run from a plain folder and from one named with Japanese
#    characters and blanks;
#  - the Win32 test driver works the pen dialog through window messages;
#  - a screenshot of the dialog goes to docs/dialog.png.
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"

build="$KESTO_ROOT/build/windows"
native="$KESTO_ROOT/build/native/Kesto"
exe="$build/app/win/Kesto.exe"
driver="$build/tests/win/kesto_driver.exe"

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok - $*"; }
fail() { failed=$((failed + 1)); echo "not ok - $*"; }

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
# Windows' own DLLs; msvcrt.dll is the C runtime that every Windows ships.
system_dlls='^(KERNEL32|USER32|GDI32|SHELL32|IMM32|ADVAPI32|msvcrt)\.dll$'
foreign=$(awk '/DLL Name/ {print $3}' <<<"$headers" | grep -Eiv "$system_dlls" || true)
if [ -z "$foreign" ]; then pass "only Windows' own DLLs"; else fail "needs DLLs: $foreign"; fi

# ---- Wine in a virtual display ----
export LANG=C.UTF-8 FC_LANG=ja WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$build/wineprefix"
xvfb_pid=""
cleanup() {
  timeout 20 wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

wine_start=$SECONDS
timeout 20 wineserver -k 2>/dev/null || true
# The display comes first: Wine's desktop process, started with the prefix,
# serves every later window, and one started without a display never shows any.
rm -f "$build/xvfb-display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$build/xvfb-display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$build/xvfb-display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$build/xvfb-display")"
rm -rf "$WINEPREFIX"
timeout 180 wineboot -i >/dev/null 2>&1
timeout 120 wineserver -w
# A persistent server keeps every later start warm (it goes to the background).
timeout 30 wineserver -p
winereg() { timeout 60 wine reg add "$@" /f >/dev/null 2>&1; }
# Without a window manager every GUI exit would otherwise wait 2 s.
winereg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
# A crash must end the run, not wait in a dialog.
winereg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
# The dialog's font resolves by name to the Japanese Gothic on the machine.
winereg 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d IPAGothic
# The title-bar buttons are drawn with Marlett, which this Wine does not find by itself.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
echo "wine prefix: $((SECONDS - wine_start)) s"

# ---- batch cases: Kesto.exe against the native program ----
batch_start=$SECONDS
e2e="$build/e2e"
rm -rf "$e2e"
mkdir -p "$e2e"

# Fresh folder holding the program and the case's input files.
prepare() { # folder program case
  rm -rf "$1"
  mkdir -p "$1"
  cp "$2" "$1/"
  if [ -f "$3.in.txt" ]; then cp "$3.in.txt" "$1/JWC_TEMP.TXT"; fi
  if [ -f "$3.dat" ]; then cp "$3.dat" "$1/Kesto.dat"; fi
}

# Kesto.exe run under Wine from outside its folder; Wine's own messages are
# kept beside the folder.
run_wine() { # folder args...
  local folder="$1"
  shift
  (cd "$e2e" && timeout 60 wine "$folder/Kesto.exe" "$@" 2>"$folder.err")
}

# Every file still as prepare() left it. Kesto.exe always ends with exit code
# 0 and a crash ends with the exception's code, so exit code 1 with nothing
# touched is Wine failing to start the program: seen once in dozens of runs on
# a loaded machine, never reproduced in hundreds.
untouched() { # folder case
  same_file "$1/JWC_TEMP.TXT" "$2.in.txt" && same_file "$1/Kesto.dat" "$2.dat" && [ ! -e "$1/Kesto.lst" ]
}

# Same bytes, or both absent.
same_file() { # a b
  if [ -e "$1" ] || [ -e "$2" ]; then cmp -s "$1" "$2"; fi
}

for args_file in tests/fixtures/e2e/*.args; do
  case_path="${args_file%.args}"
  name=$(basename "$case_path")
  read -r -a args <"$args_file" || true
  ref="$e2e/native/$name"
  prepare "$ref" "$native" "$case_path"
  (cd / && "$ref/Kesto" "${args[@]}" 2>"$e2e/native-$name.err") || true
  # The native program reports a dialog run and leaves it: no batch case.
  if [ -s "$e2e/native-$name.err" ]; then continue; fi
  for folder in "plain" "ケスト 作図 e2e"; do
    run="$e2e/$folder/$name"
    prepare "$run" "$exe" "$case_path"
    rc=0
    run_wine "$run" "${args[@]}" || rc=$?
    retried=""
    if [ "$rc" -eq 1 ] && untouched "$run" "$case_path"; then
      retried=" (Wine failed to start it once, exit code 1: $(tr -d '\r' <"$run.err" | head -c 300 | tr '\n' ' '))"
      prepare "$run" "$exe" "$case_path"
      rc=0
      run_wine "$run" "${args[@]}" || rc=$?
    fi
    problems=()
    [ "$rc" -eq 0 ] || problems+=("exit code $rc")
    same_file "$run/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" || problems+=("JWC_TEMP.TXT differs")
    same_file "$run/Kesto.dat" "$ref/Kesto.dat" || problems+=("Kesto.dat differs")
    same_file "$run/Kesto.lst" "$ref/Kesto.lst" || problems+=("Kesto.lst differs")
    if ((${#problems[@]})); then
      fail "batch $name in '$folder': ${problems[*]}$retried"
      tr -d '\r' <"$run.err" | head -20 | sed 's/^/  wine: /'
    else
      pass "batch $name in '$folder'$retried"
    fi
  done
done
echo "batch cases: $((SECONDS - batch_start)) s"

# ---- the dialog, driven through window messages ----
gui_start=$SECONDS

gui="$build/gui/ケスト 作図 gui"
rm -rf "$build/gui"
mkdir -p "$gui"
cp "$exe" "$driver" "$gui/"
timeout 600 wine "$gui/kesto_driver.exe" >"$build/driver.log" 2>&1 || true
# A driver that printed nothing never started (see untouched() above): once more.
if ! tr -d '\r' <"$build/driver.log" | grep -q '^\(not \)\?ok - '; then
  echo "the test driver did not start, once more: $(head -c 300 "$build/driver.log" | tr '\r\n' '  ')"
  timeout 600 wine "$gui/kesto_driver.exe" >"$build/driver.log" 2>&1 || true
fi
tr -d '\r' <"$build/driver.log" | sed 's/^/  /'
driver_ok=$(tr -d '\r' <"$build/driver.log" | grep -c '^ok - ' || true)
driver_failed=$(tr -d '\r' <"$build/driver.log" | grep -c '^not ok - ' || true)
passed=$((passed + driver_ok))
failed=$((failed + driver_failed))
if [ "$driver_ok" -eq 0 ] && [ "$driver_failed" -eq 0 ]; then fail "the test driver reported nothing"; fi
echo "dialog scenarios: $((SECONDS - gui_start)) s"

# ---- screenshot of the dialog as it opens with a few pen list entries ----
shot="$build/screen.png"
if timeout 60 wine "$gui/kesto_driver.exe" show >"$build/dialog-rect.txt" 2>/dev/null; then
  read -r left top width height < <(tr -d '\r' <"$build/dialog-rect.txt")
  sleep 0.5 # let the window finish painting
  import -window root "$shot"
  mkdir -p docs
  convert "$shot" -crop "${width}x${height}+${left}+${top}" +repage -strip docs/dialog.png
  timeout 60 wine "$gui/kesto_driver.exe" close || true
  pass "screenshot docs/dialog.png (${width}x${height})"
else
  fail "screenshot: the dialog did not open"
fi

echo "windows stage: $((SECONDS - stage_start)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

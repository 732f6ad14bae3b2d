# Wine in a virtual display, for the Windows stage and the screenshots.
# Sourced, not run:
#   wine_start WORK_DIR   starts Xvfb, creates a fresh prefix in WORK_DIR/wineprefix
#                         and sets it up; exports DISPLAY, WINEPREFIX and Wine's
#                         environment. Returns non-zero after printing which step
#                         failed, with its exit code and the end of its output.
#   wine_set_dpi DPI      the display scale that every later program sees
#   wine_stop             ends the prefix's server and the Xvfb started here
# Logs of each step go to WORK_DIR/wine-setup/.

export LANG=C.UTF-8 FC_LANG=ja WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

wine_xvfb_pid=""
wine_log_dir=""

# Runs one setup step with its output in a log; on failure says which step,
# its exit code (124: timed out) and the end of its output.
wine_step() { # name command...
  local name="$1" log rc=0
  shift
  log="$wine_log_dir/$(tr -c 'A-Za-z0-9' '-' <<<"$name" | sed 's/-*$//').log"
  "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "wine setup: $name failed with exit code $rc$([ "$rc" -eq 124 ] && echo ' (timed out)')"
    tail -15 "$log" | sed 's/^/  | /'
  fi
  return "$rc"
}

# Xvfb picks a free display itself and writes its number to a file (-displayfd),
# so another Xvfb starting at the same moment cannot take the same number. The
# number counts only when written in full and when the display answers; a
# server that lost a race or never answered is stopped and another started.
wine_start_xvfb() {
  local attempt number numberfile="$wine_log_dir/xvfb-display"
  for attempt in 1 2 3; do
    : >"$numberfile"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" \
      >"$wine_log_dir/xvfb-$attempt.log" 2>&1 &
    wine_xvfb_pid=$!
    number=""
    for _ in $(seq 300); do
      # The number is complete once its line has ended.
      if [ "$(tail -c 1 "$numberfile" | od -An -c | tr -d ' ')" = '\n' ]; then
        number=$(head -1 "$numberfile")
        break
      fi
      kill -0 "$wine_xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$number" ] && DISPLAY=":$number" timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1; then
      export DISPLAY=":$number"
      return 0
    fi
    local rc=0
    kill -0 "$wine_xvfb_pid" 2>/dev/null || wait "$wine_xvfb_pid" || rc=$?
    echo "wine setup: Xvfb (attempt $attempt) gave no working display" \
      "(display number '${number}', server exit code $rc):"
    tail -5 "$wine_log_dir/xvfb-$attempt.log" | sed 's/^/  | /'
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wine_xvfb_pid=""
  done
  return 1
}

# Now and then `wine reg add` fails without a word (exit code 1, no output):
# seen on the machine key between two display scales of the dialog tests,
# where the same write made again succeeds. Two quiet attempts a second
# apart, then a logged one whose failure counts.
wine_reg() { # key args...
  local attempt
  for attempt in 1 2; do
    timeout 60 wine reg add "$@" /f >/dev/null 2>&1 && return 0
    sleep 1
  done
  wine_step "registry: $1 $3" timeout 60 wine reg add "$@" /f
}

wine_start() { # work_dir
  wine_log_dir="$1/wine-setup"
  rm -rf "$wine_log_dir"
  mkdir -p "$wine_log_dir"
  export WINEPREFIX="$1/wineprefix"
  # A server left by an earlier run of this prefix would serve the new one.
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  # The display comes first: Wine's desktop process, started with the prefix,
  # serves every later window, and one started without a display never shows any.
  wine_start_xvfb || return 1
  rm -rf "$WINEPREFIX"
  # A first run on a new machine also builds the font caches: give it time.
  wine_step "wineboot -i (creating the prefix)" timeout 600 wineboot -i || return 1
  wine_step "wineserver -w (waiting for the prefix)" timeout 120 wineserver -w || return 1
  # A persistent server keeps every later start warm (it goes to the background).
  wine_step "wineserver -p (persistent server)" timeout 30 wineserver -p || return 1
  # Without a window manager every GUI exit would otherwise wait 2 s.
  wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N || return 1
  # A crash must end the run, not wait in a dialog.
  wine_reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 || return 1
  # The dialog's font resolves by name to the Japanese Gothic on the machine.
  wine_reg 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d IPAGothic || return 1
  # The title-bar buttons are drawn with Marlett, which this Wine does not find by itself.
  wine_step "copy marlett.ttf into the prefix" \
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
}

# Each new process reads the user's value, falling back to the machine's.
wine_set_dpi() { # dpi
  wine_reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" || return 1
  wine_reg 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" || return 1
}

wine_stop() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  if [ -n "$wine_xvfb_pid" ]; then kill "$wine_xvfb_pid" 2>/dev/null || true; fi
  wine_xvfb_pid=""
}

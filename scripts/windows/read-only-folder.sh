#!/usr/bin/env bash
# Kesto.exe under Wine, run by a user without root's rights in a folder that
# user may not write: the result cannot be written and JWC_TEMP.TXT cannot be
# removed, so it must be left empty, or the host would read its own input back
# as commands. The user is "nobody" (made as kesto-wine when the machine
# lacks it), with a Wine prefix and a home of its own. Prints one "ok - ..."
# or "not ok - ..." line per check.
#   read-only-folder.sh KESTO_EXE
# Works in a folder of its own under /tmp, which every user can reach, and
# removes it afterwards.
set -euo pipefail
exe="$1"
work="$(mktemp -d /tmp/kesto-read-only.XXXXXX)"
trap 'rm -rf "$work"' EXIT
root="${KESTO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
case_input="$root/tests/fixtures/e2e/mode3-circle.in.txt"

user=nobody
if ! id "$user" >/dev/null 2>&1; then
  user=kesto-wine
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
fi

mkdir -p "$work/home" "$work/folder"
chmod 755 "$work" "$work/folder"
chown "$user" "$work/home"
cp "$exe" "$work/folder/Kesto.exe"
chmod 644 "$work/folder/Kesto.exe"
cp "$case_input" "$work/folder/JWC_TEMP.TXT"
# The host wrote the file, and everyone may write it; only the folder is closed.
chmod 666 "$work/folder/JWC_TEMP.TXT"

as_user() {
  runuser -u "$user" -- env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 WINEARCH=win64 \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$work/home/wineprefix" "$@"
}

# Without these the run below would show nothing.
if as_user test -w "$work/folder"; then
  echo "not ok - read-only folder: $user may write $work/folder"
  exit 0
fi
if ! as_user test -w "$work/folder/JWC_TEMP.TXT"; then
  echo "not ok - read-only folder: $user may not write JWC_TEMP.TXT"
  exit 0
fi

rc=0
as_user timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "not ok - read-only folder: wineboot -i as $user failed with exit code $rc"
  tail -15 "$work/wineboot.log" | sed 's/^/  | /'
  exit 0
fi
rc=0
(cd "$work" && as_user timeout 120 wine "$work/folder/Kesto.exe" 3 >"$work/run.log" 2>&1) || rc=$?
as_user timeout 20 wineserver -k >/dev/null 2>&1 || true

if [ "$rc" -eq 0 ]; then echo "ok - read-only folder: Kesto.exe 3 ends with exit code 0"; else
  echo "not ok - read-only folder: Kesto.exe 3 ended with exit code $rc"
  tail -15 "$work/run.log" | sed 's/^/  | /'
fi
if [ -f "$work/folder/JWC_TEMP.TXT" ] && [ ! -s "$work/folder/JWC_TEMP.TXT" ]; then
  echo "ok - read-only folder: JWC_TEMP.TXT is left empty"
else
  echo "not ok - read-only folder: JWC_TEMP.TXT holds $(wc -c <"$work/folder/JWC_TEMP.TXT" 2>/dev/null || echo 'no file: it was removed after all,') bytes" \
    "($(cmp -s "$case_input" "$work/folder/JWC_TEMP.TXT" && echo "the host's input" || echo "not the input"))"
fi
left=$(find "$work/folder" -mindepth 1 ! -name Kesto.exe ! -name JWC_TEMP.TXT)
if [ -z "$left" ]; then echo "ok - read-only folder: nothing else left in the folder"; else
  echo "not ok - read-only folder: files left: $left"
fi

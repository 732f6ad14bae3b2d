#!/usr/bin/env bash
# The release package, built by CPack from the Windows preset:
#  - it is named Kesto-<version>-win64.zip after project(VERSION);
#  - it holds exactly Kesto.exe, the licence, the two guides and the pictures
#    and screenshot that they show, and every link of the guides resolves
#    inside it;
#  - its Kesto.exe is the one built, and its version resource carries the same
#    version.
# After stage 40 the Windows build is there and only the package is made.
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok - $*"; }
fail() { failed=$((failed + 1)); echo "not ok - $*"; }

version=$(sed -n 's/^project(Kesto VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "no project(Kesto VERSION X.Y.Z) in CMakeLists.txt"
  exit 1
fi

cmake --preset windows >/dev/null
cmake --build --preset package -j2

build="$KESTO_ROOT/build/windows"
name="Kesto-$version-win64"
zip="$build/$name.zip"
if [ -f "$zip" ]; then pass "package $name.zip"; else
  fail "no package $zip"
  exit 1
fi

# ---- what it holds ----
expected=$(printf '%s\n' Kesto.exe LICENSE.txt guide.ja.md guide.en.md dialog.png dialog-144dpi.png \
  pictures/mode{1..8}.svg | sed "s|^|$name/|" | sort)
actual=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
if [ "$actual" = "$expected" ]; then pass "file list"; else
  fail "file list differs (expected < > actual):"
  diff <(echo "$expected") <(echo "$actual") || true
fi

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
top="$unpacked/$name"
if cmp -s "$top/Kesto.exe" "$build/app/win/Kesto.exe"; then pass "Kesto.exe is the one built"; else
  fail "Kesto.exe differs from build/windows/app/win/Kesto.exe"
fi
for f in guide.ja.md guide.en.md dialog.png dialog-144dpi.png; do
  if cmp -s "$top/$f" "docs/$f"; then pass "$f as in docs/"; else fail "$f differs from docs/$f"; fi
done
if cmp -s "$top/LICENSE.txt" LICENSE; then pass "LICENSE.txt is LICENSE"; else fail "LICENSE.txt differs"; fi
if scripts/check-links.sh "$top/guide.ja.md" "$top/guide.en.md"; then
  pass "the guides' links resolve inside the package"
else
  fail "the guides link to files the package lacks"
fi

# ---- the version resource of the packaged program ----
resource=$(x86_64-w64-mingw32-windres -i "$top/Kesto.exe" -O rc)
numeric="${version//./, }, 0"
for field in FileVersion ProductVersion; do
  value=$(sed -n "s/.*VALUE \"$field\", \"\(.*\)\"/\1/p" <<<"$resource")
  if [ "$value" = "$version" ]; then pass "$field $value"; else
    fail "$field is '$value', not $version"
  fi
done
for field in FILEVERSION PRODUCTVERSION; do
  value=$(sed -n "s/^ *$field \(.*\)$/\1/p" <<<"$resource")
  if [ "$value" = "$numeric" ]; then pass "$field $value"; else
    fail "$field is '$value', not $numeric"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The release package, built by CPack from the Windows preset:
#  - it is named Kesto-<version>-win64.zip after project(VERSION);
#  - it holds exactly Kesto.exe, the licence, one HTML page per guide
#    (docs/guide.LANG.md), the files that those pages show or link to, and the
#    example drawings of examples/, no Markdown; every page shows every
#    picture of its language (docs/pictures/LANG/ where there is such a
#    folder, else the English set, docs/pictures/*.svg);
#  - every relative src, srcset and href of the pages resolves inside the
#    unpacked package, every anchor names an element of its page, and the
#    section marked as not in the release package is left out;
#  - each page names the project's version under its title;
#  - its Kesto.exe is the one built, and its version resource carries the same
#    version and the copyright line of LICENSE.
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

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
top="$unpacked/$name"

# ---- the guides' pages and what they use ----
pages=()
for guide in docs/guide.*.md; do
  page="$(basename "$guide" .md).html"
  pages+=("$page")
  if [ -f "$top/$page" ]; then pass "$page"; else fail "no $page for $guide"; fi
done
used=$(cd "$top" && python3 "$KESTO_ROOT/scripts/check-html.py" . "${pages[@]}") && linked=ok || linked=
if [ -n "$linked" ]; then
  pass "every picture, link and anchor of the pages resolves inside the package"
else
  fail "the pages use files or anchors that the package lacks (above)"
fi
for page in "${pages[@]}"; do
  guide="docs/${page%.html}.md"
  # The heading after each marker must be gone from the page; the others must be there.
  omitted=$(sed -n '/^<!-- *Not in the release package/{n;s/^#* *//p}' "$guide")
  if [ -z "$omitted" ]; then fail "$guide marks no section as not in the release package"; fi
  while IFS= read -r heading; do
    [ -n "$heading" ] || continue
    if grep -qF ">$heading</h" "$top/$page"; then fail "$page still holds \"$heading\""; else
      pass "$page leaves out \"$heading\""
    fi
  done <<<"$omitted"
  kept=$(awk '/^```/{code=!code} !code && /^## /{sub(/^## +/, ""); print}' "$guide" | grep -vxF "$omitted" || true)
  missing=$(while IFS= read -r heading; do
    grep -qF ">$heading</h2>" "$top/$page" || echo "$heading"
  done <<<"$kept")
  if [ -z "$missing" ]; then pass "$page holds every other section of $guide"; else
    fail "$page lacks sections of $guide: $missing"
  fi
  lang="${page#guide.}"
  lang="${lang%.html}"
  pictures=docs/pictures
  if [ -d "$pictures/$lang" ]; then pictures="$pictures/$lang"; fi
  unshown=$(for picture in "$pictures"/*.svg; do
    grep -qF "src=\"${picture#docs/}\"" "$top/$page" || echo "$picture"
  done)
  if [ -z "$unshown" ]; then pass "$page shows every picture of $pictures"; else
    fail "$page does not show: $unshown"
  fi
  # The paragraph under the title names the version; no mark is left over.
  under_title=$(sed -n '/<\/h1>/{n;p;q}' "$top/$page")
  if [[ "$under_title" == *" $version "* ]] && ! grep -qF -- "<!--version-->" "$top/$page"; then
    pass "$page names version $version under its title"
  else
    fail "$page does not name version $version under its title: $under_title"
  fi
done

# ---- what it holds ----
examples=$(find examples -type f | sort)
expected=$( (printf '%s\n' Kesto.exe LICENSE.txt "${pages[@]}" && echo "$used" && echo "$examples") |
  sort -u)
actual=$(cd "$top" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" = "$expected" ]; then pass "file list: $(echo "$actual" | wc -l) files"; else
  fail "file list differs (expected < > actual):"
  diff <(echo "$expected") <(echo "$actual") || true
fi
if cmp -s "$top/Kesto.exe" "$build/app/win/Kesto.exe"; then pass "Kesto.exe is the one built"; else
  fail "Kesto.exe differs from build/windows/app/win/Kesto.exe"
fi
while IFS= read -r f; do
  case "$f" in *.html) continue ;; esac
  if cmp -s "$top/$f" "docs/$f"; then pass "$f as in docs/"; else fail "$f differs from docs/$f"; fi
done <<<"$used"
if cmp -s "$top/LICENSE.txt" LICENSE; then pass "LICENSE.txt is LICENSE"; else fail "LICENSE.txt differs"; fi
differing=$(while IFS= read -r f; do cmp -s "$top/$f" "$f" || echo "$f"; done <<<"$examples")
if [ -z "$differing" ]; then pass "$(echo "$examples" | wc -l) example drawings as in examples/"; else
  fail "example drawings missing or differing: $differing"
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
copyright=$(grep -m1 '^Copyright' LICENSE)
value=$(sed -n 's/.*VALUE "LegalCopyright", "\(.*\)"/\1/p' <<<"$resource")
if [ -n "$copyright" ] && [ "$value" = "$copyright" ]; then pass "LegalCopyright $value"; else
  fail "LegalCopyright is '$value', not LICENSE's '$copyright'"
fi
for field in FILEVERSION PRODUCTVERSION; do
  value=$(sed -n "s/^ *$field \(.*\)$/\1/p" <<<"$resource")
  if [ "$value" = "$numeric" ]; then pass "$field $value"; else
    fail "$field is '$value', not $numeric"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

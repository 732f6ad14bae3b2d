#!/usr/bin/env bash
# The end-to-end fixtures: tools/e2e_expected.py writes every case of
# tests/fixtures/e2e (and the tangents that the unit tests include) afresh
# into a scratch folder, checking each answer against its own 40-digit one
# and the native program's bytes where it takes them; any case that fails
# its check, and any byte that differs from the committed fixtures, fails the
# stage. An intended change is admitted by running tools/e2e_expected.py and
# reading the diff.
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"

# The first Python that has mpmath: the one on the PATH, else Debian's own,
# where scripts/install-deps.sh installs python3-mpmath.
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import mpmath' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "no python3 with mpmath: scripts/install-deps.sh installs python3-mpmath" >&2
  exit 1
fi
cmake --preset native >/dev/null
cmake --build --preset native -j2 --target Kesto

fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
status=0
"$python" tools/e2e_expected.py "$fresh" build/native/Kesto || status=1
for part in e2e constructions/circle_ellipse_tangents.inc; do
  if ! diff -r "tests/fixtures/$part" "$fresh/$part"; then
    echo "tests/fixtures/$part differs from what tools/e2e_expected.py writes (above)" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ]; then echo "ok - every end-to-end fixture written afresh, byte for byte"; fi
exit "$status"

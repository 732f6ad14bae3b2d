#!/usr/bin/env bash
# Builds everything and runs every test: the native build first, then the
# other stages in scripts/stages/ in the order of their names (end-to-end
# fixtures written afresh, sanitizers, fuzzing, the Windows program under
# Wine, documents, package).
# Installs what a fresh Debian 12 machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
export KESTO_ROOT="$PWD"

"$KESTO_ROOT/scripts/install-deps.sh"

for stage in "$KESTO_ROOT"/scripts/stages/*.sh; do
  echo "==== stage: $(basename "$stage")"
  bash "$stage"
done
echo "==== all stages passed"

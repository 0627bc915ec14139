#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/dist/QORVA_2010 "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (Qt on its offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd ..
# The codecs and parsers once more under the sanitizers, in a small build of their own.
bash scripts/sanitizers.sh
# The readers of outside files under the fuzzer, a short fixed time each.
bash scripts/fuzz.sh

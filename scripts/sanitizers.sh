#!/usr/bin/env bash
# Builds the codec and parser robustness tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (.ci/sanitizers, into build-sanitizers/) and runs them. Needs the
# main build's program folder (build/dist) for the read database.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S .ci/sanitizers -B build-sanitizers -G Ninja >/dev/null
cmake --build build-sanitizers --target tests_robustness -j "${JOBS:-$(nproc)}"
# Qt's own allocations that live until exit are not ours to report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen QORVA_DIST_DIR="$PWD/build/dist" QORVA_SOURCE_DIR="$PWD"
build-sanitizers/tests_robustness

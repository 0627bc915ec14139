#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside files with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a short fixed time from its seed
# files: bash scripts/fuzz.sh [seconds per target, default 20]. Fails on the first crash, leak of
# the limits or sanitizer report, leaving the input that caused it in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${QORVA_FUZZ_SECONDS:-20}}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_NOHASHDIR=1
CXX=clang++ cmake -S .ci/fuzz -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen QORVA_DIST_DIR="$PWD/build/dist"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/crashes
python3 tests/fuzz/seeds.py "$work/seeds"
build-fuzz/make_seeds "$work/seeds"
for target in $(ls build-fuzz | grep '^fuzz_' | sort); do
  name=${target#fuzz_}
  mkdir -p "$work/corpus/$name"
  [ -d "$work/seeds/$name" ] && cp -r "$work/seeds/$name/." "$work/corpus/$name/"
  echo "== $target ($seconds s)"
  (cd "$work" && "$OLDPWD/build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$OLDPWD/build-fuzz/crashes/$name-" -print_final_stats=1 "$work/corpus/$name" 2>&1 \
     | grep -E '^(INFO: seed|#[0-9]+ *DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' ) \
    || { echo "fuzz: $target failed"; exit 1; }
  # libFuzzer exits non-zero on a finding; the pipeline above keeps its status through pipefail.
done
echo "fuzz: every target ran $seconds s without a finding"

#!/usr/bin/env bash
# Builds and runs every benchmark (each timed case repeated and judged on its median against its
# baseline of the same run), then prints one table of every target: benchmark, figure,
# baseline, ratio, target, verdict. Not part of the tests: run it by hand on a quiet machine.
# usage: bash scripts/bench.sh [benchmark name filter, e.g. lists]
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
mapfile -t programs < <(cmake --build build --target help | sed -n 's/^\(bench_[A-Za-z0-9_-]*\):.*/\1/p' \
                        | grep -v -e '^bench_shell_arranque$' -e '^bench_shell_ventana$' | grep -e "${1:-.}" | sort)
((${#programs[@]})) || { echo "bench.sh: no benchmark matches '${1:-}'"; exit 1; }
cmake --build build --target qorva_dist "${programs[@]}" -j "$(nproc)" || exit 1

export QT_QPA_PLATFORM=offscreen
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
for program in "${programs[@]}"; do
  path=$(find build/bench -type f -name "$program" -perm -u+x | head -1)
  echo "== $program"
  "$path" 2>&1 | tee "$log/$program.txt" | grep -v '^@verdict'
  grep -q '^@verdict' "$log/$program.txt" || printf '@verdict\t%s\t(no verdict printed)\t-\t-\t-\t-\tMISSED\n' "$program" >> "$log/$program.txt"
done

echo
cat "$log"/*.txt | grep '^@verdict' | awk -F'\t' '
  BEGIN { printf "%-78s %12s %12s %8s %10s  %s\n", "benchmark", "figure", "baseline", "ratio", "target", "verdict" }
  { name = $2 ": " $3; if (length(name) > 78) name = substr(name, 1, 75) "...";
    printf "%-78s %12s %12s %8s %10s  %s\n", name, $4, $5, $6, $7, $8;
    total++; if ($8 == "met") met++ }
  END { printf "\n%d of %d targets met\n", met, total }'

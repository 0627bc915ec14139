#!/usr/bin/env bash
# Takes a picture of every window of the program in both languages into a folder, under a
# virtual display: bash scripts/pictures.sh [FOLDER] (default build/pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build/pictures}")
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target qorva_pictures qorva_pictures_modimp -j "$(nproc)"
mkdir -p "$folder"
QORVA_SCREENSHOT="$folder" QT_QPA_PLATFORM=xcb QORVA_DIST_DIR="$PWD/build/dist" QORVA_SOURCE_DIR="$PWD" \
  xvfb-run -a -s "-screen 0 1366x768x24" build/tools/pictures/qorva_pictures
QORVA_SCREENSHOT="$folder" QT_QPA_PLATFORM=xcb QORVA_DIST_DIR="$PWD/build/dist" \
  xvfb-run -a -s "-screen 0 1366x768x24" build/tools/pictures/qorva_pictures_modimp
echo "pictures: $folder"

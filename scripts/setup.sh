#!/usr/bin/env bash
# Installs what the build, the tests and the programs need (Debian 12), only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-svg-dev libsqlite3-dev libzint-dev libzip-dev libcurl4-openssl-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev libzxing-dev libstorm-dev
  poppler-utils xvfb xauth libxml2-utils stress
  zip unzip 7zip libssl-dev zlib1g-dev mdbtools-dev libsodium-dev openssl python3
  python3-pyftpdlib clang libclang-rt-14-dev
  qt6-translations-l10n qt6-l10n-tools libxcb1-dev libxcb-ewmh-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # Another install may hold the package lock (parallel builds on one machine): wait for it.
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

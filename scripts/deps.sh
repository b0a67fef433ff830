#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need,
# only when some are missing. Shared by ./run, ./test and ./bench.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgmp-dev
  qt6-base-dev qt6-translations-l10n
  libsqlite3-dev
  libcurl4-openssl-dev
  libboost-dev libboost-regex-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev
  fonts-wqy-microhei
  python3 openssl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages a run or a test needs, only those that are missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail
run_pkgs=(g++ cmake make pkg-config libsdl2-dev libopenal-dev libepoxy-dev libstb-dev
          libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
           xvfb xauth xfonts-base xdotool imagemagick)
pkgs=("${run_pkgs[@]}")
if [ "${1:-run}" = test ]; then pkgs+=("${test_pkgs[@]}"); fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

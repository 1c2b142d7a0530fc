#!/usr/bin/env bash
# Shared set-up of ./play and ./test: make sure the Debian packages are there, then configure
# and build incrementally into build/ (or build-sanitize/ with --sanitize).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  libcurl4-openssl-dev libsqlite3-dev libfluidsynth-dev timgm6mb-soundfont fonts-comfortaa
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# build_tree DIR [cmake args...]: configure once, then build incrementally.
build_tree() {
  local dir=$1
  shift
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if [ ! -f "$root/$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
  fi
  cmake --build "$root/$dir" --parallel "$(nproc)"
}

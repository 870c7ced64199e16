#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the portable folder dist/Kelvorav3 and
# then runs the program, the tests or the benchmarks.
#   ./build.sh run     build and start Kelvorav3 from dist/Kelvorav3
#   ./build.sh test    build and run every test, headless
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh build   only set up and build
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
DIST_DIR=dist/Kelvorav3

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libgl-dev qt6-image-formats-plugins
  libsqlite3-dev libssl-dev libcurl4-openssl-dev zlib1g-dev
  libvlc-dev vlc-plugin-base yt-dlp
  unrtf poppler-utils xvfb xauth openssl xdg-utils
  qt6-translations-l10n
  mariadb-server mariadb-client
)

setup() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
  fi
}

build() {
  setup
  # A compiler cache, when the machine has one, makes a rebuild from a clean
  # clone take minutes instead of a quarter of an hour.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  cmake --build "$BUILD_DIR" -j2
}

case "${1:-build}" in
  build) build ;;
  run)
    build
    cd "$DIST_DIR" && exec ./Kelvorav3
    ;;
  test)
    build
    cd "$BUILD_DIR"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 900
    ;;
  bench)
    build
    for bench in "$BUILD_DIR"/bench/bench_*; do
      [[ -x $bench ]] || continue
      echo "== $(basename "$bench")"
      QT_QPA_PLATFORM=offscreen "$bench"
    done
    ;;
  *) echo "usage: $0 run|test|bench|build" >&2; exit 2 ;;
esac

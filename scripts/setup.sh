#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing), then configures and builds the project in ./build, the
# benchmarks included.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev qt6-multimedia-dev
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev libpng-dev libisal-dev
  fonts-noto-cjk qt6-translations-l10n xvfb xauth libxtst-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
elif grep -q '^KORVANTA_BUILD_BENCH:BOOL=OFF$' build/CMakeCache.txt; then
  # A folder configured when the benchmarks were left out by default: the
  # test run includes their brief runs now.
  cmake -S . -B build -DKORVANTA_BUILD_BENCH=ON
fi
cmake --build build --parallel "$(nproc)"

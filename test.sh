#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (plain,
# GUI and GL; the GUI test processes start Xvfb servers of their own).
set -euo pipefail
cd "$(dirname "$0")"

. scripts/prepare-build.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$jobs"
cd build/test
exec ctest --output-on-failure -j"$jobs" --timeout 600

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (plain,
# GUI and GL) under a private Xvfb server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$jobs"
cd build/test
exec ../../scripts/with-xvfb.sh ctest --output-on-failure -j"$jobs" --timeout 300

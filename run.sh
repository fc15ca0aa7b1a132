#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts Kestrune 3 from the
# project root, where its resources are.
set -euo pipefail
cd "$(dirname "$0")"

. scripts/prepare-build.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target Kestrune3

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting Kestrune 3 under Xvfb."
  exec scripts/with-xvfb.sh build/release/Kestrune3
fi
exec build/release/Kestrune3

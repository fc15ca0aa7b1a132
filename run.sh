#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts Kestrune 3 from the
# project root, where its resources are.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# ccache (when present) shares results between checkouts in other folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target Kestrune3

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting Kestrune 3 under Xvfb."
  exec scripts/with-xvfb.sh build/release/Kestrune3
fi
exec build/release/Kestrune3

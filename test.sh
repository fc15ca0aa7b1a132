#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (plain,
# GUI and GL; the GUI test processes start Xvfb servers of their own).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# ccache (when present) shares results between checkouts in other folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$jobs"
cd build/test
exec ctest --output-on-failure -j"$jobs" --timeout 600

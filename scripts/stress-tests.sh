#!/usr/bin/env bash
# Runs the whole test suite three times in a row on a busy machine: twice as
# many parallel test processes as cores, while a busy loop of our own runs
# on every core. Prints the failures of each round and ends non-zero when
# any round failed. Not part of CI.
#
# Uses the test tree build/test (the one ./test.sh builds), made or brought
# up to date first, before the load starts. The cores are the ones this
# script may run on, so
#     taskset -c 0,1 scripts/stress-tests.sh
# is the suite on a busy two-core machine.
#
# Environment: KESTRUNE_STRESS_ROUNDS (default 3), KESTRUNE_STRESS_BUILD
# (default build/test).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${KESTRUNE_STRESS_ROUNDS:-3}
build=${KESTRUNE_STRESS_BUILD:-build/test}
cores=$(nproc)
jobs=$((2 * cores))

. scripts/prepare-build.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" -j"$cores"
build=$(cd "$build" && pwd)

load_pids=()
stop_load() {
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < cores; ++i)); do
    sh -c 'while :; do :; done' &
    load_pids+=($!)
done

failed_rounds=0
for ((round = 1; round <= rounds; ++round)); do
    log="$build/stress-round-$round.log"
    echo "== round $round of $rounds: ctest -j$jobs with $cores busy loops on $cores cores"
    start=$SECONDS
    status=0
    (cd "$build" && ctest -j"$jobs" --timeout 600 --output-on-failure) >"$log" 2>&1 || status=$?
    echo "   $((SECONDS - start)) s, log: $log"
    if [ "$status" -eq 0 ]; then
        echo "   all tests passed"
        continue
    fi
    failed_rounds=$((failed_rounds + 1))
    # The failed test processes (shards), then the failed tests inside them.
    sed -n '/The following tests FAILED:/,/^Errors while running CTest/p' "$log" |
        grep -v '^Errors while running CTest' | sed 's/^/   /' || true
    grep -oE '^\[  FAILED  \] [^ ,]+\.[^ ,]+' "$log" | sort -u | sed 's/^/   /' || true
done

if [ "$failed_rounds" -eq 0 ]; then
    echo "== all $rounds rounds passed"
else
    echo "== $failed_rounds of $rounds rounds had failures"
    exit 1
fi

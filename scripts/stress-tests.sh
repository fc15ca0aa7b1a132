#!/usr/bin/env bash
# Stress runs of the test suite of build/test. Not part of CI.
#
#     scripts/stress-tests.sh [shuffle|load|all]       (default: all)
#
# shuffle: each test program runs once as a whole, with --gtest_shuffle and a
#   random seed that is printed first, so that a test depending on what an
#   earlier one left behind shows up. The plain, GUI and GL programs run side
#   by side (the GUI and GL ones each under an X server of their own); the UI
#   program, which drives the real mouse and keyboard, runs alone afterwards.
#   KESTRUNE_SHUFFLE_SEED=N replays the order of an earlier run.
# load: the whole suite three times in a row on a busy machine: twice as many
#   parallel test processes as cores, while a busy loop of our own runs on
#   every core. The cores are the ones this script may run on, so
#       taskset -c 0,1 scripts/stress-tests.sh load
#   is the suite on a busy two-core machine.
#
# Prints the failures and ends non-zero when any run failed.
#
# Uses the test tree build/test (the one ./test.sh builds), made or brought
# up to date first.
#
# Environment: KESTRUNE_STRESS_ROUNDS (default 3), KESTRUNE_STRESS_BUILD
# (default build/test), KESTRUNE_SHUFFLE_SEED (default random, 1 to 99999),
# KESTRUNE_SHUFFLE_TIMEOUT (seconds per program, default 3600).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
case "$what" in
shuffle | load | all) ;;
*)
    echo "usage: $0 [shuffle|load|all]" >&2
    exit 2
    ;;
esac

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
root=$(pwd)

failed=0

# The failed tests named in a GoogleTest log, indented.
failed_tests() {
    grep -oE '^\[  FAILED  \] [^ ,]+\.[^ ,]+' "$1" | sort -u | sed 's/^/   /' || true
}

# Waits for every program start_program started and reports each.
wait_started() {
    local i status
    for i in "${!pids[@]}"; do
        status=0
        wait "${pids[$i]}" || status=$?
        report "$i" "$status"
    done
}

run_shuffled() {
    local seed=${KESTRUNE_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
    local limit=${KESTRUNE_SHUFFLE_TIMEOUT:-3600}
    echo "== shuffled run, seed $seed (KESTRUNE_SHUFFLE_SEED=$seed replays it)"
    local args=(--gtest_shuffle "--gtest_random_seed=$seed")
    # Every program as one whole process.
    unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
    local names=() pids=() logs=()
    start_program() {  # name, wrapped in an X server or not
        local exe="$build/tests/$1"
        local log="$build/shuffle-$1.log"
        if [ ! -x "$exe" ]; then
            echo "   $1: not built, left out"
            return
        fi
        if [ "$2" = x ]; then
            (cd "$root" && scripts/with-xvfb.sh timeout "$limit" "$exe" "${args[@]}") >"$log" 2>&1 &
        else
            (cd "$root" && timeout "$limit" "$exe" "${args[@]}") >"$log" 2>&1 &
        fi
        names+=("$1")
        pids+=($!)
        logs+=("$log")
    }
    report() {  # index, status
        local i=$1 status=$2
        if [ "$status" -eq 0 ]; then
            echo "   ${names[$i]}: passed"
            return
        fi
        failed=$((failed + 1))
        if [ "$status" -eq 124 ]; then
            echo "   ${names[$i]}: no end within $limit s, log: ${logs[$i]}"
        else
            echo "   ${names[$i]}: failed (exit $status), log: ${logs[$i]}"
        fi
        failed_tests "${logs[$i]}"
    }
    local start=$SECONDS
    start_program kestrune_plain_tests plain
    start_program kestrune_gui_tests x
    start_program kestrune_gl_tests x
    wait_started
    # Real mouse and keys: alone.
    names=() pids=() logs=()
    start_program kestrune_ui_tests x
    wait_started
    echo "   $((SECONDS - start)) s"
}

load_pids=()
stop_load() {
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

run_loaded() {
    for ((i = 0; i < cores; ++i)); do
        sh -c 'while :; do :; done' &
        load_pids+=($!)
    done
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
        failed=$((failed + 1))
        # The failed test processes (shards), then the failed tests inside them.
        sed -n '/The following tests FAILED:/,/^Errors while running CTest/p' "$log" |
            grep -v '^Errors while running CTest' | sed 's/^/   /' || true
        failed_tests "$log"
    done
    stop_load
}

if [ "$what" != load ]; then run_shuffled; fi
if [ "$what" != shuffle ]; then run_loaded; fi

if [ "$failed" -eq 0 ]; then
    echo "== all runs passed"
else
    echo "== $failed runs had failures"
    exit 1
fi

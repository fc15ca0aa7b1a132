#!/usr/bin/env bash
# The tests that run the program's worker threads, built with the thread
# sanitizer (build/tsan) and run with the suppressions of tests/tsan.supp.
#
#     scripts/tsan-tests.sh [threads|all]       (default: threads)
#
# threads: the readers (binary, text with its parsers, HDF5), read-ahead,
#   rates between snapshots, display snapshot, stick search and text, mesh
#   reader, POV-Ray text and render threads, image saver, billboards, sort
#   and selection (boolean) workers, the main window reading ahead and the
#   quit right after an open.
# all: every test program of the tree through CTest.
#
# Any report outside the suppressed library code fails the test program
# (TSan's exit status 66) and this script. The reports are in
# build/tsan/tsan-logs/ (one file per program and process).
#
# Environment: KESTRUNE_TSAN_JOBS (build and CTest jobs, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-threads}
jobs=${KESTRUNE_TSAN_JOBS:-3}
. scripts/prepare-build.sh
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DKESTRUNE_TSAN=ON -DKESTRUNE_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan -j"$jobs"

logs=$PWD/build/tsan/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
options="suppressions=$PWD/tests/tsan.supp second_deadlock_stack=1 halt_on_error=0 exitcode=66"

if [ "$what" = all ]; then
    (cd build/tsan && ctest --output-on-failure -j"$jobs" --timeout 3000)
    exit
fi

status=0
run() {
    local program=$1 filter=$2
    echo "== $program --gtest_filter=$filter"
    local command=(build/tsan/tests/"$program" --gtest_filter="$filter")
    [ "$program" = kestrune_plain_tests ] || command=(scripts/with-xvfb.sh "${command[@]}")
    local more=
    # GLX and Mesa hold more locks at once than the sanitizer's lock-order
    # checker can track (it stops the process with an internal check).
    [ "$program" = kestrune_gl_tests ] && more=detect_deadlocks=0
    if ! TSAN_OPTIONS="$options $more log_path=$logs/$program" "${command[@]}" >"$logs/$program.out" 2>&1; then
        echo "   FAILED (see $logs/$program.out and $logs/$program.*)"
        tail -n 30 "$logs/$program.out"
        status=1
    else
        echo "   $(grep -E '^\[  PASSED  \]' "$logs/$program.out" || echo passed)"
    fi
}

run kestrune_plain_tests 'ReaderSlotTest*:ReleaseTest*:SequenceTest*:PDataBlockTest*:HugeArrayTest*:ReadHDF5*:PovThreadTest*:PovParticleLine*:StickFiles*:StickList*:ImageIOTest*:DataLoaderTest*:IdSearch*'
run kestrune_gui_tests 'Ascii*:ReaderParts*:ReaderTest*:ThreadInterp*:SnapChainTest*:SnapDataTest*:HDF5BodyTest*:HDF5LoadTest*:PovRenderTest*:PovSceneTextTest*:PovRayCtrlTest*:Stick*:PovObjectMesh*:ZSortTest*:DrawOrderTest*:SelectionFilters*:MsgBoxTest*:MsgBoxAnswerer*'
run kestrune_gl_tests 'Prefetch*:QuitAfterOpen*:PovRayMainTest*:StickDrawing*:ImageSaver*:BillboardTest*:SelectionGL*:SequenceRun*:SequenceFiles*'
exit $status

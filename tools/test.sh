#!/usr/bin/env bash
# Sets up the machine, builds Vexla and runs the whole test suite, then the threaded and AAX tests
# (the AAX module driven by the test host, its window included) again in a ThreadSanitizer build,
# then the engine, impulse, editor, AAX and integration tests (the AAX module, the VST3 plug-in
# and the standalone program included) in a build with AddressSanitizer, its leak check and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time (VEXLA_FUZZ_SECONDS, 60 by
# default) in a clang build with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# Every run of the tests has a virtual display of its own (tools/with-test-display.sh), whatever
# DISPLAY names. CTEST_PARALLEL_LEVEL, where set, bounds the tests run at once.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"

run_ctest() {
    local build=$1
    shift
    "$root/tools/with-test-display.sh" ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
}

run_ctest "$root/build"

if [[ ${VEXLA_SKIP_TSAN:-0} != 1 ]]; then
    "$root/tools/build.sh" "$root/build-tsan" -DVEXLA_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp" \
        run_ctest "$root/build-tsan" -L 'threaded|aax'
fi

if [[ ${VEXLA_SKIP_ASAN:-0} != 1 ]]; then
    "$root/tools/build.sh" "$root/build-asan" -DVEXLA_ASAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    UBSAN_OPTIONS="print_stacktrace=1" run_ctest "$root/build-asan" -L "aax|editor|engine|impulses|integration"
fi

if [[ ${VEXLA_SKIP_FUZZ:-0} != 1 ]]; then
    "$root/tools/build.sh" "$root/build-fuzz" -DVEXLA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DVEXLA_FUZZ_SECONDS="${VEXLA_FUZZ_SECONDS:-60}"
    ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14 run_ctest "$root/build-fuzz" -L fuzz
fi

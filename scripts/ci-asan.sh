#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole test suite, end-to-end test included, built with the address and
# undefined-behaviour sanitizers; any finding or leak fails the run. The
# build also takes the portable extended arithmetic, as a compiler without a
# 128-bit integer builds it (MSVC, 32-bit targets): here on x86-64 the x87
# checks it, and the plain build and the fuzzers hold the native one.
set -euo pipefail
cd "$(dirname "$0")/.."
export PRESET=asan
source scripts/build-env.sh
bash scripts/deps.sh test
# Test discovery runs the test programs while building, so the options hold
# from here on.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
bash scripts/build.sh -DCYLINDERWIRKUNG_PORTABLE_EXTENDED=ON
# The build must really be the portable one.
grep -q '^CYLINDERWIRKUNG_PORTABLE_EXTENDED:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"
# The sanitizer keeps freed memory in quarantine, so resident memory is bounded
# by the plain run; here the long session looks for memory errors only.
export SOAK_EVENTS="${SOAK_EVENTS:-1500}" SOAK_RSS_GROWTH_KB=1048576
ctest --test-dir "$BUILD_DIR" --output-on-failure

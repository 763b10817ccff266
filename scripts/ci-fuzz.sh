#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every fuzz target with clang's libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each from its seeds for
# FUZZ_SECONDS (60 here; CI gives each less, see .ci/run). Fails on any
# crash, sanitizer finding, leak, hang (-timeout) or huge allocation
# (-malloc_limit_mb); what was found is kept in $BUILD_DIR/findings for
# adding to fuzz/seeds/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
export BUILD_DIR="${BUILD_DIR:-build-fuzz}"
source scripts/build-env.sh
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
# Every fuzz/<Name>Fuzz.cpp is a target.
mapfile -t TARGETS < <(cd fuzz && ls -- *Fuzz.cpp | sed 's/Fuzz\.cpp$//')

# The sanitizer preset, with clang and coverage for the fuzzer in every library.
# A cache of another compiler would be reset and drop these settings.
rm -f "$BUILD_DIR/CMakeCache.txt"
cmake --preset asan -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++-14 \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCYLINDERWIRKUNG_FUZZ=ON
cmake --build "$BUILD_DIR" --target "${TARGETS[@]/%/Fuzz}"

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
FINDINGS="$BUILD_DIR/findings"
rm -rf "$FINDINGS"
mkdir -p "$FINDINGS"
failed=()
for name in "${TARGETS[@]}"; do
    corpus="$BUILD_DIR/corpus/$name"
    mkdir -p "$corpus"
    echo "fuzzing $name for ${FUZZ_SECONDS}s"
    if ! "$BUILD_DIR/fuzz/${name}Fuzz" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
        -malloc_limit_mb=1024 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$FINDINGS/$name-" "$corpus" "fuzz/seeds/$name" \
        >"$FINDINGS/$name.log" 2>&1; then
        failed+=("$name")
        grep -E -A40 'ERROR|SUMMARY|Test unit written' "$FINDINGS/$name.log" | head -80
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$FINDINGS/$name.log" || true
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $FINDINGS)"
    exit 1
fi
echo "fuzzing: ${#TARGETS[@]} targets clean"

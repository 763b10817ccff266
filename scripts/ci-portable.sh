#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extended arithmetic as a compiler without a 128-bit integer builds it
# (MSVC, 32-bit targets), here on x86-64, where the x87 checks it: the tests
# of the number text, the model, the explanations, the chart's pixels and
# the numeric field, and the number text and model fuzz seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-portable}"
source scripts/build-env.sh
bash scripts/deps.sh test
TESTS=(
    tests/util/Extended80Test tests/util/Dtools1Test tests/model/cylinderwirkungTypesTest
    tests/model/RangeExplanationTest tests/chart/ChartPainterTest tests/controls/Edit2Test
)
targets=()
for test in "${TESTS[@]}"; do targets+=("$(basename "$test")"); done
bash scripts/build.sh -DBUILD_TESTING=ON -DCYLINDERWIRKUNG_BUILD_BENCHMARK=OFF \
    -DCYLINDERWIRKUNG_PORTABLE_EXTENDED=ON "${targets[@]}" NumberTextSeeds ModelSeeds
# The build must really be the portable one.
grep -q '^CYLINDERWIRKUNG_PORTABLE_EXTENDED:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"
export QT_QPA_PLATFORM=offscreen
for test in "${TESTS[@]}"; do
    "$BUILD_DIR/$test" --gtest_brief=1
done
"$BUILD_DIR/fuzz/NumberTextSeeds" fuzz/seeds/NumberText/*
"$BUILD_DIR/fuzz/ModelSeeds" fuzz/seeds/Model/*

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test (unit, widget and the
# end-to-end test of the real program under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
bash scripts/deps.sh test
bash scripts/build.sh -DBUILD_TESTING=ON -DCYLINDERWIRKUNG_BUILD_BENCHMARK=ON
ctest --test-dir "$BUILD_DIR" --output-on-failure

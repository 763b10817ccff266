#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
bash scripts/deps.sh run
# The program alone needs nothing but Qt.
bash scripts/build.sh -DBUILD_TESTING=OFF -DCYLINDERWIRKUNG_BUILD_BENCHMARK=OFF cylinderwirkung
exec "$BUILD_DIR/src/app/cylinderwirkung"

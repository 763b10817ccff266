#!/usr/bin/env bash
# Configures with a CMake preset and builds into its directory: everything,
# or the targets named as arguments. PRESET picks the preset (default,
# asan, release), BUILD_DIR overrides the directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
cmake --preset "$PRESET" -B "$BUILD_DIR"
if [ "$#" -gt 0 ]; then
    cmake --build "$BUILD_DIR" -j2 --target "$@"
else
    cmake --build "$BUILD_DIR" -j2
fi

#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): everything, or the
# targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$#" -gt 0 ]; then
    cmake --build "$BUILD_DIR" -j2 --target "$@"
else
    cmake --build "$BUILD_DIR" -j2
fi

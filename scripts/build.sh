#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures with a CMake preset and builds into its directory: everything,
# or the targets named as arguments. Arguments of the form -DNAME=VALUE go
# to the configuring. PRESET picks the preset (default, asan, release),
# BUILD_DIR overrides the directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
settings=()
targets=()
for argument in "$@"; do
    case "$argument" in
        -D*) settings+=("$argument") ;;
        *) targets+=("$argument") ;;
    esac
done
cmake --preset "$PRESET" -B "$BUILD_DIR" "${settings[@]}"
if [ "${#targets[@]}" -gt 0 ]; then
    cmake --build "$BUILD_DIR" --target "${targets[@]}"
else
    cmake --build "$BUILD_DIR"
fi

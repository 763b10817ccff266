# SPDX-License-Identifier: MIT
# Sourced by the build scripts: the CMake preset ($PRESET, default "default")
# and its build directory ($BUILD_DIR; build/ for the default preset,
# build-<preset>/ for the others).
PRESET="${PRESET:-default}"
if [ "$PRESET" = default ]; then
    BUILD_DIR="${BUILD_DIR:-build}"
else
    BUILD_DIR="${BUILD_DIR:-build-$PRESET}"
fi
export PRESET BUILD_DIR

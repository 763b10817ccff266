# SPDX-License-Identifier: MIT
# Sourced by the build scripts: the CMake preset ($PRESET, default "default")
# and its build directory ($BUILD_DIR; build/ for the default preset,
# build-<preset>/ for the others), and as many compile jobs and tests at once
# as the machine has cores (CMake's own CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL set fewer).
PRESET="${PRESET:-default}"
if [ "$PRESET" = default ]; then
    BUILD_DIR="${BUILD_DIR:-build}"
else
    BUILD_DIR="${BUILD_DIR:-build-$PRESET}"
fi
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
export PRESET BUILD_DIR CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL

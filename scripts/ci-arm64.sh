#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the program for arm64 and runs under qemu-user the tests of
# what differs between CPUs, the arithmetic and what depends on it: the
# Qt-free libraries' (number text, extended arithmetic, model, explanations),
# the chart's and every fuzz target's seeds. The widget and end-to-end tests
# run natively only. Debian's arm64 Qt and test libraries are not
# installed (multiarch would replace host packages, libc6 among them): their
# .debs are downloaded with an apt of their own and unpacked into a sysroot.
# No binfmt registration is needed; ctest and the shell tests start every
# arm64 program through the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
TRIPLET=aarch64-linux-gnu
ARCH=arm64
WORK="${CROSS_DIR:-$ROOT/build-$ARCH-root}"
SYSROOT="$WORK/sysroot"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build-$ARCH}"
source scripts/build-env.sh
# The build folders whose tests run under the emulator.
EMULATED_TESTS=(tests/util tests/model tests/chart fuzz)
# What the build and the tests link, besides what these pull in.
TARGET_PACKAGES=(
    libc6-dev libstdc++-12-dev
    qt6-base-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev
    libgtest-dev libgmock-dev
)

bash scripts/deps.sh cross

# An apt that knows only arm64 and nothing installed: the host's sources and
# keys, its own lists, cache and status.
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/debs"
touch "$WORK/apt/status"
APT_OPTIONS=(
    -o "APT::Architecture=$ARCH" -o "APT::Architectures=$ARCH"
    -o "Dir::State=$WORK/apt" -o "Dir::State::Lists=$WORK/apt/lists"
    -o "Dir::State::status=$WORK/apt/status" -o "Dir::Cache=$WORK/apt/cache"
    -o "Debug::NoLocking=1"
)

if [ ! -f "$SYSROOT/.complete" ]; then
    rm -rf "$SYSROOT"
    apt-get "${APT_OPTIONS[@]}" update
    # Every package the target packages need, recursively, without the
    # recommended ones; virtual names (in angle brackets) are left to the
    # packages that provide them, which the closure holds as well. Fonts are
    # the host's.
    mapfile -t closure < <(
        apt-cache "${APT_OPTIONS[@]}" depends --recurse --no-recommends --no-suggests \
            --no-conflicts --no-breaks --no-replaces --no-enhances "${TARGET_PACKAGES[@]}" |
            grep -v '^ ' | grep -v '^<' | grep -vE '^x?fonts-' | sort -u)
    echo "sysroot: ${#closure[@]} packages"
    (cd "$WORK/debs" && apt-get "${APT_OPTIONS[@]}" download "${closure[@]}")
    mkdir -p "$SYSROOT"
    for deb in "$WORK"/debs/*.deb; do
        dpkg-deb -x "$deb" "$SYSROOT"
    done
    # The merged /usr of a Debian 12 system: /lib, /bin and /sbin are links.
    for dir in lib bin sbin; do
        if [ -d "$SYSROOT/$dir" ] && [ ! -L "$SYSROOT/$dir" ]; then
            mkdir -p "$SYSROOT/usr/$dir"
            cp -a "$SYSROOT/$dir/." "$SYSROOT/usr/$dir/"
            rm -rf "${SYSROOT:?}/$dir"
        fi
        ln -sfn "usr/$dir" "$SYSROOT/$dir"
    done
    # Links that point to an absolute path point into the sysroot instead.
    find "$SYSROOT" -type l -lname '/*' -print0 |
        while IFS= read -r -d '' link; do
            ln -sfn "$SYSROOT$(readlink "$link")" "$link"
        done
    touch "$SYSROOT/.complete"
fi
# The emulator looks for every file in the sysroot first. The fonts are the
# host's, and so must be their configuration; the emulated programs' font
# cache stays in the sysroot, apart from the host's.
rm -rf "$SYSROOT/etc/fonts" "$SYSROOT/usr/share/fonts"
mkdir -p "$SYSROOT/var/cache/fontconfig"
du -sh "$SYSROOT"
# Qt looks for its plugins in the program's folder only: it cannot find its
# own installation under the emulator.
export QT_PLUGIN_PATH="$SYSROOT/usr/lib/$TRIPLET/qt6/plugins"

export PKG_CONFIG_SYSROOT_DIR="$SYSROOT"
export PKG_CONFIG_LIBDIR="$SYSROOT/usr/lib/$TRIPLET/pkgconfig:$SYSROOT/usr/share/pkgconfig"
cmake -G Ninja -S . -B "$BUILD_DIR" \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$TRIPLET.cmake" \
    -DCYLINDERWIRKUNG_SYSROOT="$SYSROOT" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DBUILD_TESTING=ON -DCYLINDERWIRKUNG_BUILD_BENCHMARK=OFF
cmake --build "$BUILD_DIR" --target src/all "${EMULATED_TESTS[@]/%//all}"
failed=()
for dir in "${EMULATED_TESTS[@]}"; do
    ctest --test-dir "$BUILD_DIR/$dir" --output-on-failure --timeout 1200 || failed+=("$dir")
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "arm64: tests failed in ${failed[*]}"
    exit 1
fi

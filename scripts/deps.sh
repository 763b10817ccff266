#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages one of five jobs needs and does nothing when
# all is there: `run` (building and running the program, the default),
# `test` (that and the tests, with the comma locale the number tests run
# under), `package` (that and building and checking the Debian package),
# `cross` (`test` and the arm64 cross compiler and user-mode emulator) or
# `ci` (all of them, installed at once before CI's steps run side by side).
set -euo pipefail

RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
    fonts-liberation2 fonts-liberation fontconfig qt6-translations-l10n
)
X_CHECK_PACKAGES=(xvfb xdotool imagemagick x11-utils dbus-daemon)
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev locales librsvg2-bin poppler-utils
    "${X_CHECK_PACKAGES[@]}"
    strace dbus-daemon clang-14 libclang-rt-14-dev clang-format desktop-file-utils shared-mime-info
)
PACKAGE_PACKAGES=(
    dpkg-dev lintian man-db desktop-file-utils shared-mime-info appstream procps
    "${X_CHECK_PACKAGES[@]}"
)
# Cross-building for arm64 and running its tests under emulation.
CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user)
COMMA_LOCALE="de_DE.UTF-8"

JOB="${1:-run}"
case "$JOB" in
    run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
    test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
    package) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
    cross) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CROSS_PACKAGES[@]}") ;;
    ci) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${CROSS_PACKAGES[@]}") ;;
    *) echo "usage: $0 [run|test|package|cross|ci]" >&2; exit 2 ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "installing: ${missing[*]}"
    # A machine just started may be updating its package lists itself.
    as_root apt-get -o DPkg::Lock::Timeout=600 update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
fi

if [ "$JOB" != run ] && [ "$JOB" != package ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i "s/^# *\(${COMMA_LOCALE} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${COMMA_LOCALE} UTF-8" /etc/locale.gen || echo "${COMMA_LOCALE} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi

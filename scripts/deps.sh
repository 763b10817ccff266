#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# the comma locale the number tests run under. Does nothing when all is there.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fontconfig locales qt6-translations-l10n fonts-liberation
    xvfb xdotool imagemagick x11-utils
)
COMMA_LOCALE="de_DE.UTF-8"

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
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i "s/^# *\(${COMMA_LOCALE} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${COMMA_LOCALE} UTF-8" /etc/locale.gen || echo "${COMMA_LOCALE} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi

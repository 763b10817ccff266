#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program's full-disk tests (those of suites named
# ...OnAFullDisk) on a real file system that is full: a 64 KiB tmpfs in a
# mount namespace of its own, holding an old PNG and PDF and a filler that
# takes the rest. Exits 77 (skipped) where the namespace or the mount is not
# permitted.
# Usage: FullDisk.sh [EMULATOR ...] TEST_PROGRAM
set -euo pipefail

if [ "${FULL_DISK_FOLDER:-}" = "" ]; then
    unshare --mount --propagation private true 2>/dev/null || {
        echo "a mount namespace of its own is not permitted here"
        exit 77
    }
    FOLDER=$(mktemp -d)
    trap 'rmdir "$FOLDER"' EXIT
    status=0
    FULL_DISK_FOLDER="$FOLDER" unshare --mount --propagation private bash "$0" "$@" || status=$?
    exit "$status"
fi

mount -t tmpfs -o size=64k tmpfs "$FULL_DISK_FOLDER" 2>/dev/null || {
    echo "mounting a tmpfs is not permitted here"
    exit 77
}
head -c 20000 /dev/urandom >"$FULL_DISK_FOLDER/old.png"
head -c 20000 /dev/urandom >"$FULL_DISK_FOLDER/old.pdf"
# Fills the rest; dd ends with "no space left", as meant.
dd if=/dev/zero of="$FULL_DISK_FOLDER/filler" bs=1k count=1024 2>/dev/null || true
"$@" --gtest_filter='*OnAFullDisk.*'

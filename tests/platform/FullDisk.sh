#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program's full-disk tests (those of suites named
# ...OnAFullDisk) on a real, small file system: an empty 64 KiB tmpfs in a
# mount namespace of its own, named by FULL_DISK_FOLDER. Each suite puts the
# old files it names there and fills the rest (tests/support/FullDisk.h).
# Exits 77 (skipped) where the namespace or the mount is not permitted.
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
"$@" --gtest_filter='*OnAFullDisk.*'

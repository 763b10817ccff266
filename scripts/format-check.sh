#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails on any C++ file of the source tree that clang-format (the project's
# .clang-format) would change. In a git checkout these are the tracked files;
# in an unpacked source archive, without git, every C++ file outside the
# build folders (those holding a CMakeCache.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

list_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z '*.cpp' '*.h'
    else
        find . -name .git -prune -o -type d -exec test -e '{}/CMakeCache.txt' ';' -prune \
            -o -type f '(' -name '*.cpp' -o -name '*.h' ')' -print0
    fi
}

list_sources | xargs -0 --no-run-if-empty clang-format --dry-run --Werror

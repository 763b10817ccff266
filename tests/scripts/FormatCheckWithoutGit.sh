#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The formatting check in an unpacked source archive on a machine without
# git: it still finds the C++ files, fails on a badly formatted one and
# leaves what a build folder holds alone.
# Usage: FormatCheckWithoutGit.sh SOURCE_DIR
set -uo pipefail

SOURCE="$1"
source "$(dirname "$0")/../support/checks.sh"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/src" "$tree/build-any" "$tree/no-git"
cp "$SOURCE/scripts/format-check.sh" "$tree/scripts/"
cp "$SOURCE/.clang-format" "$tree/"
cp "$SOURCE/src/util/Dtools1.cpp" "$tree/src/"
# Generated code in a build folder is not the project's to format.
touch "$tree/build-any/CMakeCache.txt"
printf 'int  generated (  ) ;\n' >"$tree/build-any/moc_generated.h"
# As if git were not installed.
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' >"$tree/no-git/git"
chmod +x "$tree/no-git/git"
without_git() { PATH="$tree/no-git:$PATH" bash "$tree/scripts/format-check.sh" 2>&1; }

out="$(without_git)"
check "a well formatted tree passes without git" 0 "$?"
check "the build folder is left out" no "$([[ "$out" == *moc_generated* ]] && echo yes || echo no)"

printf 'int  badly (  ) ;\n' >"$tree/src/Badly.cpp"
out="$(without_git)"
check "a badly formatted file fails without git" yes "$([ $? -ne 0 ] && echo yes || echo no)"
check "the file is named" yes "$([[ "$out" == *src/Badly.cpp* ]] && echo yes || echo no)"

finish_checks "format check without git"

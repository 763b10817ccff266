#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails on any C++ file that clang-format (the project's .clang-format) would change.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what linting needs and checks the C++ files' formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/format-check.sh

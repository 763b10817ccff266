#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
bash scripts/deps.sh
bash scripts/build.sh cylinderwirkung
exec "$BUILD_DIR/src/app/cylinderwirkung"

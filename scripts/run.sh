#!/usr/bin/env bash
# Installs what building and running need, builds the desktop program and starts it. Run it as
# root, or as a user who may use sudo (only the installing goes through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/src/app/konturin "$@"

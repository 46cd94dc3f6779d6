#!/usr/bin/env bash
# Installs what is needed, builds the desktop program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/src/app/konturin "$@"

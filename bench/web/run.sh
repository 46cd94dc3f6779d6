#!/usr/bin/env bash
# The page's benchmark rows (bench/web/README.md): builds the page (scripts/web.sh) and
# konturin-render with the mixed-script writer in build/web-native-helper, then measures in
# Debian's headless Chromium and prints a table to put beside the desktop rows; names of row
# groups (lesson, passes, opening, typing, stepping, zoom, files) measure only those.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/web.sh"
"$root/scripts/install-deps.sh" bench

native="$root/build/web-native-helper"
cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_WERROR=ON \
  -DKONTURIN_BUILD_BENCH=ON
cmake --build "$native" --target konturin-render konturin_mixed_script

script="$native/bench-web-mixed.txt"
# The window's repaint rows draw this script: 10,000 lines, seed 9.
"$native/bench/konturin_mixed_script" 10000 9 "$script"
node "$root/bench/web/bench.mjs" "$script" "$native/src/cli/konturin-render" "$@"

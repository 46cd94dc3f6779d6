#!/usr/bin/env bash
# The page's browser tests: builds the page as scripts/web.sh does, builds konturin-render
# natively in build/web-native-helper (the tests compare the page's pictures with its own), and
# runs web/tests in Debian's headless Chromium.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/web.sh"
"$root/scripts/install-deps.sh" run

native="$root/build/web-native-helper"
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_WERROR=ON \
    -DKONTURIN_BUILD_TESTS=OFF
fi
cmake --build "$native" --target konturin-render

export KONTURIN_RENDER="$native/src/cli/konturin-render"
cd "$root/web"
node --test tests/*.test.mjs

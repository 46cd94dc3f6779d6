#!/usr/bin/env bash
# Installs what testing needs, builds everything with warnings as errors and runs every test.
# Run it as root, or as a user who may use sudo (only the installing goes through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
# The benchmarks are compiled, not run, with every peer: a new canvas operation must not leave
# their canvases behind.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKONTURIN_WERROR=ON \
  -DKONTURIN_BUILD_BENCH=ON -DKONTURIN_BENCH_REQUIRE_PEERS=ON
cmake --build build/test
bash scripts/check-package.sh build/test
ctest --test-dir build/test --output-on-failure --timeout 600 -j "$(nproc)"
# The page in the browser: the WebAssembly core (build/web) and its browser tests in headless
# Chromium, compared with build/test's konturin-render.
KONTURIN_RENDER="$PWD/build/test/src/cli/konturin-render" bash scripts/test-web.sh
# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan).
bash scripts/test-sanitizers.sh
# Every fuzz target for 20 seconds on top of its saved corpus (build/fuzz).
bash fuzz/run.sh 20

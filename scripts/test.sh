#!/usr/bin/env bash
# Installs what testing needs, builds everything with warnings as errors and runs every test.
# Run it as root, or as a user who may use sudo (only the installing goes through sudo).
#
#   scripts/test.sh           everything, as CI runs it
#   scripts/test.sh --quick   the loop while working: build/test and CTest only (no installs, no
#                             package check, browser, sanitizers or fuzzers)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac

# Each phase says how long it took, so that a slow phase shows which one it is.
phase() {
  local name=$1 started=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - started)) s" >&2
}

$quick || phase installs bash scripts/install-deps.sh test
# The benchmarks are compiled, not run, with every peer: a new canvas operation must not leave
# their canvases behind.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKONTURIN_WERROR=ON \
  -DKONTURIN_BUILD_BENCH=ON -DKONTURIN_BENCH_REQUIRE_PEERS=ON
phase build cmake --build build/test
$quick || phase package bash scripts/check-package.sh build/test
phase tests ctest --test-dir build/test --output-on-failure --timeout 600 -j "$(nproc)"
$quick && exit 0
# The page in the browser: the WebAssembly core (build/web) and its browser tests in headless
# Chromium and Firefox, compared with build/test's konturin-render.
KONTURIN_RENDER="$PWD/build/test/src/cli/konturin-render" phase browser bash scripts/test-web.sh
# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan).
phase sanitizers bash scripts/test-sanitizers.sh
# Every fuzz target for 20 seconds on top of its saved corpus (build/fuzz).
phase fuzzers bash fuzz/run.sh 20

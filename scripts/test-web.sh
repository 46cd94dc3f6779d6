#!/usr/bin/env bash
# The page's browser tests: builds the page as scripts/web.sh does and runs web/tests in
# Debian's headless Chromium and in its headless Firefox, side by side; fails if either fails.
# The tests compare the page's pictures with konturin-render's: KONTURIN_RENDER names a built one
# (scripts/test.sh passes build/test's); without it, konturin-render is built in
# build/web-native-helper.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/web.sh"

if [ -z "${KONTURIN_RENDER:-}" ]; then
  "$root/scripts/install-deps.sh" run
  native="$root/build/web-native-helper"
  if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_WERROR=ON \
      -DKONTURIN_BUILD_TESTS=OFF
  fi
  cmake --build "$native" --target konturin-render
  KONTURIN_RENDER="$native/src/cli/konturin-render"
fi
export KONTURIN_RENDER

cd "$root/web"
# Both engines at once: the tests mostly wait on the page, so two suites side by side take little
# longer than the slower one alone. Each has half the cores' worth of test files at a time, and
# its report goes to a log of its own, printed whole once it ends. A test file that has not ended
# in 10 minutes (several times the slowest, even on 2 cores) fails as timed out, so that a page or
# browser that hangs fails the run with its file's name instead of stalling it.
logs="$root/build/web/test-logs"
mkdir -p "$logs"
concurrency=$(( ($(nproc) + 1) / 2 ))
run_engine() {
  local browser=$1 started=$SECONDS status=0
  KONTURIN_BROWSER=$browser node --test --test-concurrency="$concurrency" \
    --test-timeout=600000 tests/*.test.mjs >"$logs/$browser.log" 2>&1 || status=$?
  cat "$logs/$browser.log"
  echo "== browser tests in $browser: $((SECONDS - started)) s" >&2
  return "$status"
}
run_engine chromium & chromium=$!
run_engine firefox & firefox=$!
failed=()
wait "$chromium" || failed+=(chromium)
wait "$firefox" || failed+=(firefox)
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-web.sh: the browser tests failed in ${failed[*]}" >&2
  exit 1
fi

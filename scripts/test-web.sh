#!/usr/bin/env bash
# The page's browser tests: builds the page as scripts/web.sh does and runs web/tests in
# Debian's headless Chromium, then in its headless Firefox; fails if either fails. The tests
# compare the page's pictures with konturin-render's: KONTURIN_RENDER names a built one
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
failed=()
for browser in chromium firefox; do
  started=$SECONDS
  KONTURIN_BROWSER=$browser node --test tests/*.test.mjs || failed+=("$browser")
  echo "== browser tests in $browser: $((SECONDS - started)) s" >&2
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-web.sh: the browser tests failed in ${failed[*]}" >&2
  exit 1
fi

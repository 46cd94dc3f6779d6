#!/usr/bin/env bash
# Builds the page: the interpreter and the canvas compiled to WebAssembly with Debian's
# Emscripten in build/web, and the page bundled with it into build/web/site, a folder any static
# web server can serve as it is.
#
#   scripts/web.sh            install what is missing, build build/web/site
#   scripts/web.sh --serve    the same, then serve it at http://127.0.0.1:8080/
#
# Installs with apt-get (through sudo when not root) only what is missing: Emscripten, Node.js
# and npm, rsvg-convert for the app's icons, and Chromium and Firefox for the browser tests;
# the page's npm packages come from web/package-lock.json through `npm ci`.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/web"
serve=false
for argument in "$@"; do
  case "$argument" in
    --serve) serve=true ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

packages=(emscripten nodejs chromium firefox-esr cmake ninja-build python3 librsvg2-bin)
# A Node.js from elsewhere brings its own npm; Debian's comes in a package of its own.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
fi

# Emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js from elsewhere does
# not look for in /usr/share/nodejs.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

(cd "$root/web" && npm ci --no-audit --no-fund)

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_WERROR=ON
cmake --build "$build" --target konturin_core
(cd "$root/web" && node tools/bundle.mjs "$build/web/core" "$build/site")
echo "web.sh: the page is in $build/site"

if $serve; then
  echo "web.sh: serving it at http://127.0.0.1:8080/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 8080 -d "$build/site"
fi

#!/usr/bin/env bash
# Builds pixel_digest against the canvas and interpreter of a base commit and against the
# working tree, and compares their digests: no output but "same pixels" means that no figure,
# fill or script of the set drew a single pixel differently.
#   bench/digest/compare-pixels.sh [BASE_COMMIT]   (default: HEAD)
set -euo pipefail
cd "$(dirname "$0")/../.."
base=${1:-HEAD}
work=$(mktemp -d)
trap 'git worktree remove --force "$work/base" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

build() {  # build <source tree> <output>
  # The interpreter's sources lie in folders of their own too.
  local sources
  mapfile -t sources < <(find "$1/src/raster" "$1/src/script" -name '*.cpp' | sort)
  g++ -std=c++20 -O2 -I"$1/src" -Ibench bench/digest/PixelDigest.cpp bench/common/Figures.cpp \
    "${sources[@]}" -o "$2"
}

git worktree add --detach "$work/base" "$base" >/dev/null 2>&1
build "$work/base" "$work/digest-base" &
build "$PWD" "$work/digest-now"
wait
"$work/digest-base" >"$work/base.txt" &
"$work/digest-now" >"$work/now.txt"
wait
if diff "$work/base.txt" "$work/now.txt"; then
  echo "same pixels ($(wc -l <"$work/now.txt") digests against $base)"
else
  echo "PIXELS DIFFER from $base" >&2
  exit 1
fi

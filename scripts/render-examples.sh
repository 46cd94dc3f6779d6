#!/usr/bin/env bash
# Draws the gallery's pictures again: examples/NAME.png from examples/NAME.txt, with the options
# examples/gallery.list gives for NAME. Run it after changing an example or how the canvas
# draws, then look at the pictures before committing them.
#
# Usage: render-examples.sh [KONTURIN_RENDER]   (default: build/test/src/cli/konturin-render)
set -euo pipefail
cd "$(dirname "$0")/.."

render="${1:-build/test/src/cli/konturin-render}"
if [ ! -x "$render" ]; then
  echo "render-examples.sh: no konturin-render at '$render'; build it first or name it" >&2
  exit 2
fi

while read -r name options; do
  case "$name" in '' | '#'*) continue ;; esac
  # Options are words without blanks, so splitting them is what is meant here.
  # shellcheck disable=SC2086
  "$render" $options "examples/$name.txt" "examples/$name.png"
  echo "examples/$name.png"
done <examples/gallery.list

#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Konturin need.
# Does nothing when they are all present already. Run as root (or through sudo).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # the libraries
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-image-formats-plugins libgl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing with libFuzzer and the sanitizers' readable stack traces (llvm-symbolizer)
  clang-14 libclang-rt-14-dev llvm-14
  # end-to-end tests of the real window
  xvfb xauth xdotool x11-apps x11-xkb-utils imagemagick
  # fonts so that the offscreen and Xvfb windows show Cyrillic text
  fonts-dejavu-core
  # the Debian package and its checks (scripts/check-package.sh)
  dpkg-dev file desktop-file-utils appstream lintian man-db groff-base gzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages Konturin needs, by what they are needed for:
#
#   install-deps.sh [run]   building the two programs and running them (the default)
#   install-deps.sh test    that, and everything the tests add: GoogleTest, the fuzzers' clang,
#                           Xvfb and tools for the end-to-end tests, the package checks, and the
#                           benchmarks' libraries, which CI compiles so that they cannot rot
#   install-deps.sh bench   that of run, and the benchmarks' libraries with their peers
#
# Several sets may be named at once. Does nothing when every package is there already. Run it as
# root, or as a user who may use sudo: then only apt-get runs through sudo.
set -euo pipefail

run_packages=(
  # build tools; gzip packs the manual pages during the build
  build-essential cmake ninja-build pkg-config gzip
  # Qt, its Russian translation (the message boxes' buttons) and image plugins
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-image-formats-plugins libgl-dev
  # the PNG reader of a target picture
  libpng-dev
  # fonts that hold Cyrillic, for windows on machines without a desktop (offscreen, Xvfb)
  fonts-dejavu-core
)
bench_packages=(
  libbenchmark-dev
  # the peers the benchmarks measure against
  libopencv-dev libcairo2-dev
)
test_packages=(
  libgtest-dev libgmock-dev
  "${bench_packages[@]}"
  # fuzzing with libFuzzer and the sanitizers' readable stack traces (llvm-symbolizer)
  clang-14 libclang-rt-14-dev llvm-14
  # end-to-end tests of the real window; python3-xlib for the one X request xdotool cannot make
  xvfb xauth xdotool x11-apps x11-xkb-utils imagemagick python3-xlib
  # the window's printing test reads its PDF back (pdftoppm)
  poppler-utils
  # the Debian package and its checks (scripts/check-package.sh)
  dpkg-dev file desktop-file-utils appstream lintian man-db groff-base
)

fail() {
  echo "install-deps.sh: $*" >&2
  exit 2
}

packages=("${run_packages[@]}")
for set_name in "${@:-run}"; do
  case "$set_name" in
    run) ;;
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
    *) fail "unknown set '$set_name' (run, test or bench)" ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || fail "to install ${missing[*]}, run this as root or install sudo"
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# Through env, because sudo does not pass the caller's environment on.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"

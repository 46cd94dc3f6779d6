#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build/fuzz and runs each one in turn for the given number of seconds, starting from its saved
# corpus in fuzz/corpus/<name>/.
#
# Usage: fuzz/run.sh SECONDS [NAME...]     NAME: arguments, drawing_pass, script_format,
#                                          png_match (all)
#
# New inputs go to build/fuzz/corpus/<name>/, never into the saved corpus; to keep the useful
# ones, merge them in (see fuzz/README.md). A crash, a sanitizer report, a broken check or a hang
# leaves its input in build/fuzz/findings/<name>/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [arguments|drawing_pass|script_format|png_match]..." >&2
  exit 2
fi
seconds="$1"
shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(arguments drawing_pass script_format png_match)
fi

# Longest input per target: a token longer than 255 bytes must still be reachable; scripts and
# files of a few kilobytes cover every rule without slowing each run; a PNG of a few kilobytes
# holds every kind of chunk.
declare -A max_len=([arguments]=600 [drawing_pass]=4096 [script_format]=4096 [png_match]=8192)
declare -A dict=([arguments]=fuzz/arguments.dict [drawing_pass]=fuzz/script.dict
                 [script_format]= [png_match]=fuzz/png.dict)

build=build/fuzz
cxx="$(command -v clang++-14 || command -v clang++)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKONTURIN_BUILD_FUZZ=ON -DKONTURIN_BUILD_TESTS=OFF -DKONTURIN_WERROR=ON >/dev/null
cmake --build "$build" --target fuzzers

symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
if [ -n "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for name in "${names[@]}"; do
  if [ -z "${max_len[$name]+set}" ]; then
    echo "unknown fuzz target: $name" >&2
    exit 2
  fi
  scratch="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$scratch" "$findings"
  options=(-max_total_time="$seconds" -max_len="${max_len[$name]}" -timeout=10
           -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  if [ -n "${dict[$name]}" ]; then
    options+=(-dict="${dict[$name]}")
  fi
  echo "== fuzz_$name for ${seconds}s"
  # The first folder receives what the run finds; the saved corpus is only read.
  if ! "$build/fuzz/fuzz_$name" "${options[@]}" "$scratch" "fuzz/corpus/$name"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "FUZZ FINDINGS in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing passed: ${names[*]}, ${seconds}s each"

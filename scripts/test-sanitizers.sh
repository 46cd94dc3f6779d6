#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan and runs the whole test suite there. Any sanitizer report fails the run, even one
# from a child process whose exit status its test does not look at: every report is written to
# build/asan/sanitizer-reports/, and a report found there fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/asan
sanitizers="-fsanitize=address,undefined"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKONTURIN_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
cmake --build "$build"

reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Some tests drop to the user nobody; their reports must be written all the same.
chmod 1777 "$reports"

asan="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
asan="$asan:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

status=0
# Leaks are looked for everywhere but in the windows' tests, where Qt's GUI libraries keep
# caches, fonts and platform objects until the process ends.
ASAN_OPTIONS="$asan:detect_leaks=1" \
  ctest --test-dir "$build" -LE gui --output-on-failure --timeout 600 -j "$(nproc)" || status=1
ASAN_OPTIONS="$asan:detect_leaks=0" \
  ctest --test-dir "$build" -L gui --output-on-failure --timeout 600 -j "$(nproc)" || status=1

if compgen -G "$reports/*" >/dev/null; then
  echo "SANITIZER REPORTS:" >&2
  cat "$reports"/* >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "the sanitizer run failed" >&2
fi
exit "$status"

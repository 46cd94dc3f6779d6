#!/usr/bin/env bash
# Installs what the benchmarks need (the project's packages, OpenCV and Cairo), builds them in
# build/bench (Release) and runs every workload, ours and the peers interleaved in random order,
# each repeated; prints one table of medians and writes it, with the date and the machine,
# into bench/README.md. Run it as root, or as a user who may use sudo (only the installing goes
# through sudo).
#
#   scripts/bench.sh                 all workloads, 5 repetitions
#   BENCH_REPETITIONS=9 scripts/bench.sh
#   BENCH_FILTER='^lines/' scripts/bench.sh   a subset; the table is printed, README untouched
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${BENCH_REPETITIONS:-5}
filter=${BENCH_FILTER:-}

bash scripts/install-deps.sh bench

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKONTURIN_BUILD_TESTS=OFF \
  -DKONTURIN_BUILD_BENCH=ON -DKONTURIN_BENCH_REQUIRE_PEERS=ON
cmake --build build/bench --target konturin_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
args=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
      --table_out="$work/table.md")
if [ -n "$filter" ]; then args+=(--benchmark_filter="$filter"); fi
QT_QPA_PLATFORM=offscreen build/bench/bench/konturin_bench "${args[@]}"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
{
  echo "Run of $started on $(nproc) CPUs ($cpu), $(uname -sr)."
  echo "Load average (1, 5, 15 min) before the run: $load_before; after: $load_after."
  echo "Medians of $repetitions repetitions, ours and the peers interleaved in random order;"
  echo "times are CPU time of one whole workload."
  echo
  cat "$work/table.md"
} >"$work/section.md"

echo
cat "$work/section.md"

if [ -z "$filter" ]; then
  readme=bench/README.md
  start='<!-- bench-table:start -->'
  end='<!-- bench-table:end -->'
  if grep -q "$start" "$readme" && grep -q "$end" "$readme"; then
    awk -v start="$start" -v end="$end" -v section="$work/section.md" '
      $0 == start { print; while ((getline line < section) > 0) print line; skipping = 1; next }
      $0 == end { skipping = 0 }
      !skipping { print }
    ' "$readme" >"$work/README.md"
    cp "$work/README.md" "$readme"
    echo "The table is in $readme."
  else
    echo "$readme has no table markers; paste the table above by hand." >&2
  fi
fi

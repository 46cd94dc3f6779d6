#pragma once

#include <benchmark/benchmark.h>

namespace konturin::bench {

// Every workload is one benchmark per peer, named "<workload>/<peer>". Iterations are whole
// workloads, so a slow peer runs once per repetition; times are CPU time of the process.
inline void Register(const char* name, void (*function)(benchmark::State&)) {
  // The window's long passes run on a worker thread: the time of the whole process counts.
  benchmark::RegisterBenchmark(name, function)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2)
      ->MeasureProcessCPUTime();
}

// For work spread over threads, whose point is the time that passes: the process's time would
// add the threads' times up.
inline void RegisterElapsed(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2)
      ->UseRealTime();
}

}  // namespace konturin::bench

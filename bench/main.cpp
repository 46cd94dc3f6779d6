// konturin_bench: every workload, ours and the peers interleaved, and one table at the end.
//
//   konturin_bench [--table_out=FILE] [Google Benchmark flags]
//
// scripts/bench.sh runs it with repetitions and random interleaving and puts the table into
// bench/README.md.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "common/Table.h"
#include "common/TableReporter.h"

namespace {

// Takes --table_out=FILE out of the arguments before Google Benchmark sees them.
std::string TakeTableOut(int& argc, char** argv) {
  constexpr const char* kFlag = "--table_out=";
  std::string path;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
      path = argv[i] + std::strlen(kFlag);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  // The window workloads need widgets, but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window keeps recovery copies of unsaved work in the user's data folder: not of these.
  QTemporaryDir data_home;
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  QApplication application(argc, argv);
  const std::string table_out = TakeTableOut(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  konturin::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const std::string table = konturin::bench::Table(reporter.Medians());
  std::cout << "\n" << table;
  if (!table_out.empty()) {
    std::ofstream out(table_out);
    out << table;
    if (!out) {
      std::cerr << "konturin_bench: cannot write " << table_out << "\n";
      return 1;
    }
  }
  return 0;
}

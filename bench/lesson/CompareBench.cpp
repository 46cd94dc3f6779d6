// Workloads 12 and 12b: konturin-render --compare of 1,000 scripts of the gallery's size, as a
// teacher runs it over a class's work, on every core and on two, against one core. The run is
// konturin-render's own (CompareAll), in-process, reading the scripts from files; the rows are
// collected instead of printed. Its time is the time that passes, which threads shorten, not the
// processor time they add up to.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "cli/CompareRun.h"
#include "cli/CompareTarget.h"
#include "cli/DifferenceNames.h"
#include "common/Registration.h"
#include "raster/PictureParts.h"

namespace konturin::bench {
namespace {

constexpr int kScripts = 1000;

// The gallery's scripts in turn, each its own file.
struct ClassWork {
  QTemporaryDir dir;
  cli::CompareJob job;

  ClassWork() {
    const char* examples[] = {"house", "target", "flower", "fills", "detail"};
    for (int i = 0; i < kScripts; ++i) {
      const QString path = dir.filePath(QStringLiteral("pupil%1.txt").arg(i));
      QFile::copy(
          QStringLiteral(KONTURIN_EXAMPLES_DIR "/%1.txt").arg(QLatin1String(examples[i % 5])),
          path);
      job.scripts.push_back(path);
    }
    QString why;
    cli::LoadTarget(QStringLiteral(KONTURIN_EXAMPLES_DIR "/house.txt"), job.drawing, job.target,
                    &why);
    job.target_parts = raster::PictureParts(job.target, job.drawing.background);
  }
};

const ClassWork& Work() {
  static const ClassWork work;
  return work;
}

std::vector<cli::CompareRow> Rows(int threads) {
  std::vector<cli::CompareRow> rows;
  cli::CompareAll(
      Work().job, threads, [&](const cli::CompareRow& row) { rows.push_back(row); },
      [](std::size_t, std::size_t) {});
  return rows;
}

// The rows of a run on `threads` that differ from those of a run on one: threads may change
// only the time.
double RowsUnlikeOneCore(int threads) {
  static const std::vector<cli::CompareRow> one_core = Rows(1);
  const std::vector<cli::CompareRow> rows = Rows(threads);
  double unlike = rows.size() == one_core.size() ? 0 : kScripts;
  for (std::size_t i = 0; i < rows.size() && i < one_core.size(); ++i) {
    unlike += rows[i] == one_core[i] ? 0 : 1;
  }
  return unlike;
}

void CompareOn(benchmark::State& state, int threads) {
  const double unlike = threads == 1 ? 0 : RowsUnlikeOneCore(threads);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Rows(threads).size());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["scripts_per_second"] =
      static_cast<double>(kScripts) * static_cast<double>(state.iterations()) / seconds;
  state.counters["rows_unlike_one_core"] = unlike;
}

void AllCores(benchmark::State& state) { CompareOn(state, 0); }
void TwoCores(benchmark::State& state) { CompareOn(state, 2); }
void OneCore(benchmark::State& state) { CompareOn(state, 1); }

// Workload 12c: the names of 20,000 difference pictures, all of scripts of one name (each
// pupil's work.txt in a folder of their own), against as many of distinct names: a clash must
// cost about what a name without one costs.
constexpr int kNamedScripts = 20000;

std::vector<QString> ScriptPaths(bool one_name) {
  std::vector<QString> paths;
  for (int i = 0; i < kNamedScripts; ++i) {
    paths.push_back(one_name ? QStringLiteral("pupil%1/work.txt").arg(i)
                             : QStringLiteral("pupil%1/work%1.txt").arg(i));
  }
  return paths;
}

void NamesOf(benchmark::State& state, bool one_name) {
  const std::vector<QString> paths = ScriptPaths(one_name);
  for (auto _ : state) benchmark::DoNotOptimize(cli::DifferenceFileNames(paths).size());
}

void NamesOfOneName(benchmark::State& state) { NamesOf(state, true); }
void NamesDistinct(benchmark::State& state) { NamesOf(state, false); }

const bool registered = [] {
  RegisterElapsed("compare/all_cores", AllCores);
  RegisterElapsed("compare/two_cores", TwoCores);
  RegisterElapsed("compare/one_core", OneCore);
  Register("compare/names_one_name", NamesOfOneName);
  Register("compare/names_distinct", NamesDistinct);
  return true;
}();

}  // namespace
}  // namespace konturin::bench

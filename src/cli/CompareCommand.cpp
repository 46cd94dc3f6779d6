#include "cli/CompareCommand.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "cli/CompareRows.h"
#include "cli/CompareRun.h"
#include "cli/CompareTarget.h"
#include "cli/DifferenceNames.h"
#include "cli/ProgramOutput.h"
#include "cli/ProgressLine.h"
#include "cli/ScriptInput.h"
#include "script/HintTexts.h"

namespace konturin::cli {
namespace {

// The folder is made when it is missing, as an output file would be; anything else in its
// place, or a folder this user may not write into, stops the run before a script is drawn,
// rather than every row failing one by one.
bool PrepareFolder(const QString& folder, QString* why) {
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) {
    *why = QStringLiteral("it is not a folder");
    return false;
  }
  if (!QDir().mkpath(folder)) {
    *why = QStringLiteral("the folder cannot be made");
    return false;
  }
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  return true;
}

// The faults of a class's scripts counted by kind, so that a teacher sees what most got wrong.
class FaultCount {
 public:
  void Add(const CompareRow& row) {
    if (row.outcome != ScriptOutcome::Faulty) return;
    ++faulty_;
    if (row.fault_kind.isEmpty()) return;
    for (auto& [kind, count] : kinds_) {
      if (kind == row.fault_kind) {
        ++count;
        return;
      }
    }
    kinds_.emplace_back(row.fault_kind, 1);
  }

  // "3 работы: не хватает чисел в команде Окружность", a line a kind, the commonest first;
  // nothing unless more than one script was faulty.
  QString Summary() const {
    if (faulty_ < 2) return {};
    std::vector<std::pair<QString, std::size_t>> kinds = kinds_;
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QString text;
    for (const auto& [kind, count] : kinds) {
      text += QString::fromStdString(script::FaultCountLine(count, kind.toStdString())) +
              QLatin1Char('\n');
    }
    return text;
  }

 private:
  std::size_t faulty_ = 0;
  std::vector<std::pair<QString, std::size_t>> kinds_;  // in the order they first came
};

std::vector<QString> DifferencePaths(const QString& folder, const std::vector<QString>& scripts) {
  std::vector<QString> paths;
  const QDir dir(folder);
  for (const QString& name : DifferenceFileNames(scripts)) paths.push_back(dir.filePath(name));
  return paths;
}

}  // namespace

int RunCompare(const RenderOptions& drawing, const CompareOptions& compare) {
  CompareJob job;
  job.drawing = drawing;
  job.scripts = compare.script_paths;
  QString why;
  bool target_is_picture = false;
  if (!LoadTarget(compare.target_path, drawing, job.target, &why, &target_is_picture)) {
    return Fail(
        QStringLiteral("cannot use target %1: %2").arg(DescribedInput(compare.target_path), why));
  }
  // A picture saved from a sheet of another size is matched by the same script drawn at its
  // size; --size still decides where the teacher gives one.
  if (target_is_picture && !drawing.size_given) {
    job.drawing.width = job.target.Width();
    job.drawing.height = job.target.Height();
  }
  job.target_parts = raster::PictureParts(job.target, drawing.background);
  const bool with_difference = !compare.difference_folder.isEmpty();
  if (with_difference) {
    if (!PrepareFolder(compare.difference_folder, &why)) {
      return Fail(QStringLiteral("cannot write difference pictures into %1: %2")
                      .arg(QuotedName(compare.difference_folder), why));
    }
    job.difference_paths = DifferencePaths(compare.difference_folder, job.scripts);
  }
  const RowFormat format(compare.csv, with_difference);
  Print(stdout, format.Header().toUtf8());
  ProgressLine progress;
  bool all_passed = true;
  FaultCount faults;
  CompareAll(
      job, compare.jobs,
      [&](const CompareRow& row) {
        progress.BeforeRows();
        Print(stdout, format.Row(row).toUtf8());
        all_passed = all_passed && row.Passed();
        faults.Add(row);
      },
      [&](std::size_t done, std::size_t total) {
        std::fflush(stdout);
        progress.Show(done, total);
      });
  progress.Clear();
  Print(stderr, faults.Summary().toUtf8());
  return all_passed ? kDrawn : kFaultyLine;
}

}  // namespace konturin::cli

#pragma once

#include <chrono>
#include <cstddef>

namespace konturin::cli {

// "compared 12 of 1000" on standard error, rewritten in place while a long run goes on. Only a
// terminal shows it: redirected to a file or a pipe, standard error stays free of it.
class ProgressLine {
 public:
  ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  void Show(std::size_t done, std::size_t total);
  // Before rows go to standard output: when that is the same terminal, the line goes away so
  // that a row starts at the left edge; Show brings it back.
  void BeforeRows();
  void Clear();

 private:
  bool terminal_;
  bool rows_on_terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace konturin::cli

/*
 * Keeps one status line on standard error by returning to the left edge and overwriting it, at
 * most once per interval, and remembers in shown_ whether there is a line to erase.
 */
#include "cli/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace konturin::cli {
namespace {

// Often enough to look alive, seldom enough to cost nothing beside the drawing.
constexpr auto kInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressLine::ProgressLine()
    : terminal_(::isatty(STDERR_FILENO) == 1), rows_on_terminal_(::isatty(STDOUT_FILENO) == 1) {}

void ProgressLine::Show(std::size_t done, std::size_t total) {
  // The last count is not drawn; a line already there stays until Clear.
  if (!terminal_ || done == total) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < kInterval) return;
  last_ = now;
  std::fprintf(stderr, "\rkonturin-render: compared %zu of %zu\033[K", done, total);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressLine::BeforeRows() {
  if (rows_on_terminal_) Clear();
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace konturin::cli

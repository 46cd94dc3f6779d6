#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace konturin::script {

// Where the drawing pass reads the script from: a count and a line by zero-based index.
// A returned view stays valid until the next call to Line.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int Count() = 0;
  virtual std::string_view Line(int index) = 0;
};

// Lines held as views into text that outlives the source (a loaded file, a test's literals).
class ViewLineSource final : public LineSource {
 public:
  explicit ViewLineSource(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
  int Count() override { return static_cast<int>(lines_.size()); }
  std::string_view Line(int index) override { return lines_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<std::string_view> lines_;
};

// The first `count` lines of another source, or all of them when it has fewer.
class FirstLines final : public LineSource {
 public:
  FirstLines(LineSource& lines, int count) : lines_(lines), count_(count) {}
  int Count() override { return std::min(count_, lines_.Count()); }
  std::string_view Line(int index) override { return lines_.Line(index); }

 private:
  LineSource& lines_;
  int count_;
};

}  // namespace konturin::script

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/LineSource.h"

namespace konturin::script {

// A run of consecutive lines whose bytes sit one after another in one buffer. Never changed once
// made, so any number of snapshots on any threads may read it.
struct LineChunk {
  std::string text;
  std::vector<std::uint32_t> ends;  // where each line ends in text
  int Count() const { return static_cast<int>(ends.size()); }
  std::string_view Line(int index) const;
};

using ChunkList = std::vector<std::shared_ptr<const LineChunk>>;

// The lines as they stood when the snapshot was taken, whatever the store does afterwards: a
// drawing pass on another thread reads them while the editor goes on changing.
class LineSnapshot final : public LineSource {
 public:
  LineSnapshot() = default;
  LineSnapshot(ChunkList chunks, std::vector<int> starts, int count, std::uint64_t version);

  int Count() override { return count_; }
  std::string_view Line(int index) override;
  // Changes with every change of the lines; equal versions of one store hold equal lines.
  std::uint64_t Version() const { return version_; }

 private:
  ChunkList chunks_;
  std::vector<int> starts_;  // the index of each chunk's first line; one more at the end
  int count_ = 0;
  std::uint64_t version_ = 0;
  std::size_t cursor_ = 0;  // the chunk of the last line asked for: a pass reads in order
};

// Lines of UTF-8 text, kept in shared chunks of a few hundred lines: changing a line rebuilds
// only the chunk around it, and a snapshot copies one pointer per chunk, not the text.
class LineStore {
 public:
  int Count() const { return starts_.back(); }
  std::string_view Line(int index) const;
  std::uint64_t Version() const { return version_; }

  // Replaces every line.
  void Assign(std::span<const std::string_view> lines);
  // Replaces the `removed` lines from `first` on with `added`.
  void Replace(int first, int removed, std::span<const std::string> added);

  // The first `count` lines (at most Count()).
  LineSnapshot Snapshot(int count) const;

 private:
  // Cuts `lines` into chunks and puts them in the place of chunks [begin, end).
  template <typename Lines>
  void PutChunks(std::size_t begin, std::size_t end, const Lines& lines);
  std::size_t ChunkOf(int index) const;
  // Where each chunk's first line is, and the count of all after the last.
  static std::vector<int> StartsOf(const ChunkList& chunks);

  ChunkList chunks_;
  std::vector<int> starts_{0};
  std::uint64_t version_ = 0;
};

}  // namespace konturin::script

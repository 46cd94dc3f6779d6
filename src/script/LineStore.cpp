#include "script/LineStore.h"

#include <algorithm>
#include <atomic>

namespace konturin::script {
namespace {

// Small enough that rebuilding a chunk for a keystroke costs microseconds, large enough that a
// snapshot of a million lines copies only a few thousand pointers.
constexpr int kChunkLines = 256;

// Unique across stores, so that a version names one state of one store's lines.
std::uint64_t NextVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The chunk that `starts` (each chunk's first line, then the total) puts line `index` in.
std::size_t FindChunk(const std::vector<int>& starts, int index) {
  const auto after = std::upper_bound(starts.begin(), starts.end(), index);
  return static_cast<std::size_t>(after - starts.begin()) - 1;
}

}  // namespace

std::string_view LineChunk::Line(int index) const {
  const auto i = static_cast<std::size_t>(index);
  const std::size_t begin = i == 0 ? 0 : ends[i - 1];
  return std::string_view(text).substr(begin, ends[i] - begin);
}

LineSnapshot::LineSnapshot(ChunkList chunks, std::vector<int> starts, int count,
                           std::uint64_t version)
    : chunks_(std::move(chunks)), starts_(std::move(starts)), count_(count), version_(version) {}

std::string_view LineSnapshot::Line(int index) {
  if (index < starts_[cursor_] || index >= starts_[cursor_ + 1]) {
    cursor_ = FindChunk(starts_, index);
  }
  return chunks_[cursor_]->Line(index - starts_[cursor_]);
}

std::string_view LineStore::Line(int index) const {
  const std::size_t chunk = FindChunk(starts_, index);
  return chunks_[chunk]->Line(index - starts_[chunk]);
}

std::size_t LineStore::ChunkOf(int index) const {
  if (chunks_.empty()) return 0;
  return std::min(FindChunk(starts_, index), chunks_.size() - 1);
}

void LineStore::Assign(std::span<const std::string_view> lines) {
  PutChunks(0, chunks_.size(), lines);
  version_ = NextVersion();
}

void LineStore::Replace(int first, int removed, std::span<const std::string> added) {
  const int last = first + removed;
  const std::size_t begin = ChunkOf(first);
  std::size_t end = std::min(begin + 1, chunks_.size());
  while (end < chunks_.size() && starts_[end] < last) ++end;

  // The untouched lines of the chunks that are rebuilt stay where they were around the change.
  std::vector<std::string_view> lines;
  const int rebuilt_from = chunks_.empty() ? 0 : starts_[begin];
  for (int i = rebuilt_from; i < first; ++i) lines.push_back(Line(i));
  for (const std::string& line : added) lines.push_back(line);
  for (int i = last; i < starts_[end]; ++i) lines.push_back(Line(i));
  // A chunk that deleting has left small joins its neighbour, so that chunks do not dwindle.
  if (end < chunks_.size() &&
      lines.size() + chunks_[end]->ends.size() <= static_cast<std::size_t>(kChunkLines)) {
    for (int i = starts_[end]; i < starts_[end + 1]; ++i) lines.push_back(Line(i));
    ++end;
  }
  PutChunks(begin, end, lines);
  version_ = NextVersion();
}

template <typename Lines>
void LineStore::PutChunks(std::size_t begin, std::size_t end, const Lines& lines) {
  const std::size_t count = std::size(lines);
  const std::size_t chunk_count = (count + kChunkLines - 1) / kChunkLines;
  ChunkList made;
  made.reserve(chunk_count);
  std::size_t next = 0;
  for (std::size_t c = 0; c < chunk_count; ++c) {
    // Even shares, so that no chunk is left with a handful of lines.
    const std::size_t stop = count * (c + 1) / chunk_count;
    auto chunk = std::make_shared<LineChunk>();
    std::size_t bytes = 0;
    for (std::size_t i = next; i < stop; ++i) bytes += std::string_view(lines[i]).size();
    chunk->text.reserve(bytes);
    chunk->ends.reserve(stop - next);
    for (; next < stop; ++next) {
      chunk->text.append(std::string_view(lines[next]));
      chunk->ends.push_back(static_cast<std::uint32_t>(chunk->text.size()));
    }
    made.push_back(std::move(chunk));
  }
  // Only now may the old chunks go: `lines` may point into them. The new list and its starts
  // are made whole before either is kept, so that an allocation that fails on the way leaves
  // the store as it was.
  ChunkList chunks;
  chunks.reserve(chunks_.size() - (end - begin) + made.size());
  chunks.insert(chunks.end(), chunks_.begin(),
                chunks_.begin() + static_cast<std::ptrdiff_t>(begin));
  chunks.insert(chunks.end(), made.begin(), made.end());
  chunks.insert(chunks.end(), chunks_.begin() + static_cast<std::ptrdiff_t>(end), chunks_.end());
  std::vector<int> starts = StartsOf(chunks);
  chunks_.swap(chunks);
  starts_.swap(starts);
}

std::vector<int> LineStore::StartsOf(const ChunkList& chunks) {
  std::vector<int> starts(chunks.size() + 1);
  int total = 0;
  for (std::size_t c = 0; c < chunks.size(); ++c) {
    starts[c] = total;
    total += chunks[c]->Count();
  }
  starts.back() = total;
  return starts;
}

LineSnapshot LineStore::Snapshot(int count) const {
  return LineSnapshot(chunks_, starts_, std::clamp(count, 0, Count()), version_);
}

}  // namespace konturin::script

/*
 * Turns a recovery copy into bytes and back. The encoder writes a tag, eight numbers and a line
 * feed, then the name and the text with nothing between them. Both decoders go through
 * ReadFirstLine and insist that the two lengths add up exactly to what follows the line. The full
 * decoder also checks the fingerprint, while the head decoder needs only the file's first bytes
 * and its size.
 */
#include "document/RecoveryCopy.h"

#include <charconv>
#include <tuple>
#include <vector>

#include "document/ContentHash.h"

namespace konturin::document {
namespace {

// The first line: the tag, then numbers, then the name's and the text's bytes one after the
// other. Lengths, not separators, bound the name and the text, so either may hold any byte.
constexpr std::string_view kTag = "konturin-recovery-copy 1";

void Put(std::string& out, std::uint64_t number) { out += ' ' + std::to_string(number); }

// Covers every number before it as well as the name and the text.
std::uint64_t Fingerprint(std::string_view numbers, std::string_view rest) {
  // The factor gives the two hashes different parts: with a plain XOR, equal hashes would cancel
  // out and swapped inputs would give the same number.
  return ContentHash(numbers) ^ (ContentHash(rest) * 0x9E3779B97F4A7C15ull);
}

// Reads the space-separated numbers after the tag.
std::optional<std::vector<std::uint64_t>> Numbers(std::string_view line, std::size_t count) {
  std::vector<std::uint64_t> numbers;
  const char* at = line.data();
  const char* end = line.data() + line.size();
  while (numbers.size() < count) {
    if (at == end || *at != ' ') return std::nullopt;
    std::uint64_t number = 0;
    // from_chars skips no spaces and takes no sign here, so a doubled space, a minus or a value
    // beyond 64 bits fails; " 5 7" gives 5 and 7.
    const auto [next, error] = std::from_chars(at + 1, end, number);
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(number);
    at = next;
  }
  if (at != end) return std::nullopt;
  return numbers;
}

// The first line, read: its numbers, and where the name begins.
struct FirstLine {
  std::size_t size = 0;      // with its line feed
  std::string_view numbers;  // the tag and every number before the fingerprint
  std::int64_t saved_ms = 0;
  std::optional<FileStamp> on_disk;
  std::uint64_t name_size = 0;
  std::uint64_t text_size = 0;
  std::uint64_t fingerprint = 0;
};

std::optional<FirstLine> ReadFirstLine(std::string_view bytes) {
  const std::size_t line_end = bytes.find('\n');
  if (line_end == std::string_view::npos || !bytes.starts_with(kTag)) return std::nullopt;
  // The tag holds no line feed, so the first one lies past it and this length cannot wrap.
  const auto read = Numbers(bytes.substr(kTag.size(), line_end - kTag.size()), 8);
  if (!read) return std::nullopt;
  const auto [saved_ms, has_stamp, size, modified_ns, hash, name_size, text_size, fingerprint] =
      std::tuple((*read)[0], (*read)[1], (*read)[2], (*read)[3], (*read)[4], (*read)[5], (*read)[6],
                 (*read)[7]);
  if (has_stamp > 1) return std::nullopt;
  // `numbers` stops before the space ahead of the fingerprint: just what EncodeRecoveryCopy has in
  // `out` when it computes the fingerprint.
  FirstLine line{.size = line_end + 1,
                 .numbers = bytes.substr(0, bytes.rfind(' ', line_end)),
                 .saved_ms = static_cast<std::int64_t>(saved_ms),
                 .on_disk = std::nullopt,
                 .name_size = name_size,
                 .text_size = text_size,
                 .fingerprint = fingerprint};
  if (has_stamp == 1) {
    line.on_disk =
        FileStamp{static_cast<std::int64_t>(size), static_cast<std::int64_t>(modified_ns), hash};
  }
  return line;
}

}  // namespace

std::string EncodeRecoveryCopy(const RecoveryCopy& copy) {
  std::string out(kTag);
  // Without a stamp its three numbers are still written, as zeros, so the line keeps its eight.
  const FileStamp stamp = copy.on_disk.value_or(FileStamp{});
  // Signed values survive the trip through unsigned: -1 is written as 18446744073709551615 and
  // read back as -1.
  Put(out, static_cast<std::uint64_t>(copy.saved_ms));
  Put(out, copy.on_disk.has_value() ? 1 : 0);
  Put(out, static_cast<std::uint64_t>(stamp.size));
  Put(out, static_cast<std::uint64_t>(stamp.modified_ns));
  Put(out, stamp.hash);
  Put(out, copy.file_name.size());
  Put(out, copy.text.size());
  std::string rest;
  rest.reserve(copy.file_name.size() + copy.text.size());
  rest += copy.file_name;
  rest += copy.text;
  Put(out, Fingerprint(out, rest));
  out += '\n';
  out += rest;
  return out;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes) {
  const std::optional<FirstLine> line = ReadFirstLine(bytes);
  if (!line) return std::nullopt;
  const std::string_view rest = bytes.substr(line->size);
  // Subtracted rather than summed, as two lengths from a damaged line could overflow when added.
  if (line->name_size > rest.size() || line->text_size != rest.size() - line->name_size) {
    return std::nullopt;
  }
  if (Fingerprint(line->numbers, rest) != line->fingerprint) return std::nullopt;
  RecoveryCopy copy{std::string(rest.substr(0, line->name_size)), line->saved_ms, line->on_disk,
                    std::string(rest.substr(line->name_size))};
  return copy;
}

std::optional<RecoveryHead> DecodeRecoveryHead(std::string_view start, std::uint64_t file_size) {
  const std::optional<FirstLine> line = ReadFirstLine(start);
  if (!line) return std::nullopt;
  // Wraps when the file is shorter than its line, but the first test below rejects that before the
  // value is used. With a line of 100 bytes in a file of 1000, a name of 20 needs a text of 880.
  const std::uint64_t after_line = file_size - line->size;
  if (file_size < line->size || line->name_size > after_line ||
      line->text_size != after_line - line->name_size ||
      line->name_size > start.size() - line->size) {
    return std::nullopt;
  }
  return RecoveryHead{std::string(start.substr(line->size, line->name_size)), line->saved_ms,
                      line->text_size};
}

}  // namespace konturin::document

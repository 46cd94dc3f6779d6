#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/FileStamp.h"

namespace konturin::document {

// What a recovery copy keeps of a document with unsaved changes: enough to put it back into a
// window as it was, file name, modified flag and all.
struct RecoveryCopy {
  std::string file_name;             // UTF-8; empty for a document never saved
  std::int64_t saved_ms = 0;         // when the copy was taken, since the epoch
  std::optional<FileStamp> on_disk;  // what the file held when the document last met it
  std::string text;                  // the editor's text, UTF-8, lines joined by LF
};

// The copy as a file: a few header lines, then the text. The header holds the text's length and
// fingerprint, so that a copy cut short or damaged is known as such.
std::string EncodeRecoveryCopy(const RecoveryCopy& copy);
// Nothing when the bytes are not a whole copy.
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes);

// What a copy says of itself before its text: enough to offer it back, read from its first
// bytes alone, whatever the size of the text.
struct RecoveryHead {
  std::string file_name;
  std::int64_t saved_ms = 0;
  std::uint64_t text_size = 0;  // in bytes
};
// The head a copy may have at most: the first line and a file name.
inline constexpr std::size_t kLongestRecoveryHead = std::size_t{64} << 10;
// From the first bytes of a copy of `file_size` bytes (up to kLongestRecoveryHead of them):
// nothing when they are not the start of a copy of that size, as a copy cut short is not. The
// text's fingerprint is checked only by DecodeRecoveryCopy, which reads it all.
std::optional<RecoveryHead> DecodeRecoveryHead(std::string_view start, std::uint64_t file_size);

}  // namespace konturin::document

/*
 * Stores a lesson task in the bytes of a PNG file and gets it back. Both directions first cut the
 * file into CRC-checked chunks, which are views into the caller's bytes, and then pick out the
 * iTXt chunks whose keyword belongs to a task. Writing puts newly built task chunks right after
 * the header and copies the other chunks byte for byte, so the picture is never decoded. Reading
 * refuses the whole task when one of its chunks is malformed or too long.
 */
#include "document/TaskFile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace konturin::document {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kTextChunk = "iTXt";
// The task's chunks by keyword; the view's marks a PNG as a task.
constexpr std::string_view kTextKey = "konturin.text";
constexpr std::string_view kScriptKey = "konturin.script";
constexpr std::string_view kViewKey = "konturin.view";
constexpr std::string_view kShowsTarget = "ghost";
constexpr std::string_view kMatchOnly = "match";
constexpr std::string_view kLanguage = "ru";

// The views point into the bytes given to ChunksOf, so a chunk must not outlive them.
struct Chunk {
  std::string_view type;
  std::string_view data;
  std::string_view whole;  // length, type, data and CRC, as the file has them
};

// Works a byte at a time through a table built on the first call. For a chunk it is given the type
// and data, not the length field.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Needs at least four bytes: 00 00 01 02 gives 258. The cast keeps a byte of 0x80 or more from
// being sign-extended over the higher bits.
std::uint32_t ReadBigEndian(std::string_view bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

void AppendBigEndian(std::uint32_t v, std::string& out) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

// The file's chunks up to and with IEND, each whole and with a right CRC; nullopt for bytes
// that are not such a PNG file.
std::optional<std::vector<Chunk>> ChunksOf(std::string_view png) {
  if (!png.starts_with(kSignature)) return std::nullopt;
  std::vector<Chunk> chunks;
  std::size_t at = kSignature.size();
  while (true) {
    // The least a chunk takes is 12 bytes: length, type and CRC, 4 each. A file that runs out
    // before IEND is refused here too.
    if (png.size() - at < 12) return std::nullopt;
    const std::uint32_t length = ReadBigEndian(png.substr(at, 4));
    // With 20 bytes left, a length of 8 passes and 9 fails. The test above keeps the subtraction
    // from wrapping.
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string_view typed = png.substr(at + 4, 4 + length);
    if (Crc32(typed) != ReadBigEndian(png.substr(at + 8 + length, 4))) return std::nullopt;
    chunks.push_back({typed.substr(0, 4), typed.substr(4), png.substr(at, 12 + length)});
    at += 12 + length;
    // Bytes after IEND are ignored. A returned list holds at least this chunk, so callers may use
    // front().
    if (chunks.back().type == "IEND") return chunks;
  }
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = 0;
    std::uint32_t smallest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      size = 2;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      size = 3;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      size = 4;
      smallest = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < size) return false;
    // Keeps the lead byte's payload bits. For D0 96, 0xD0 & 0x1F is 0x10, and the loop then makes
    // 0x10 << 6 | 0x16 = 0x416.
    std::uint32_t c = lead & (0xFFu >> (size + 1));
    for (std::size_t k = 1; k < size; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Refuses overlong forms (E0 80 80 would give 0), surrogates and values past 0x10FFFF.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += size;
  }
  return true;
}

void AppendTextChunk(std::string_view key, std::string_view text, std::string& out) {
  std::string typed(kTextChunk);
  typed += key;
  typed.push_back('\0');
  typed.push_back('\0');  // not compressed
  typed.push_back('\0');  // compression method
  typed += kLanguage;
  typed.push_back('\0');
  typed.push_back('\0');  // no translated keyword
  typed += text;
  // The length leaves out the 4 type bytes: the view chunk with "ghost" has 29 bytes here and a
  // length of 25.
  AppendBigEndian(static_cast<std::uint32_t>(typed.size() - 4), out);
  out += typed;
  AppendBigEndian(Crc32(typed), out);
}

struct TextField {
  std::string_view key;
  std::string_view text;
  bool readable = false;  // uncompressed UTF-8 of a known form
};

// An iTXt chunk's keyword and text.
TextField FieldOf(std::string_view data) {
  TextField field;
  const std::size_t key_end = data.find('\0');
  // The key stays empty here, so IsTaskChunk takes the chunk for a foreign one.
  if (key_end == std::string_view::npos || data.size() - key_end < 3) return field;
  field.key = data.substr(0, key_end);
  const bool compressed = data[key_end + 1] != '\0';
  std::string_view rest = data.substr(key_end + 3);
  for (int skip = 0; skip < 2; ++skip) {  // the language tag and the translated keyword
    const std::size_t end = rest.find('\0');
    // The key is already set but `readable` stays false, so ReadTask refuses a task chunk cut
    // short here.
    if (end == std::string_view::npos) return field;
    rest = rest.substr(end + 1);
  }
  field.text = rest;
  field.readable = !compressed && IsUtf8(rest);
  return field;
}

// Goes by the keyword alone, so a damaged task chunk still counts: WithTask drops it and ReadTask
// fails on it.
bool IsTaskChunk(const Chunk& chunk) {
  if (chunk.type != kTextChunk) return false;
  const std::string_view key = FieldOf(chunk.data).key;
  return key == kTextKey || key == kScriptKey || key == kViewKey;
}

}  // namespace

std::optional<std::string> WithTask(std::string_view png, const LessonTask& task) {
  if (task.text.size() > kMaxTaskText || task.starting_script.size() > kMaxTaskScript ||
      !IsUtf8(task.text) || !IsUtf8(task.starting_script)) {
    return std::nullopt;
  }
  const auto chunks = ChunksOf(png);
  if (!chunks || chunks->front().type != "IHDR") return std::nullopt;
  std::string out(kSignature);
  out += chunks->front().whole;
  AppendTextChunk(kViewKey, task.shows_target ? kShowsTarget : kMatchOnly, out);
  AppendTextChunk(kTextKey, task.text, out);
  if (!task.starting_script.empty()) AppendTextChunk(kScriptKey, task.starting_script, out);
  // Starts past the header, already copied; IEND comes last in the list and so stays last.
  for (std::size_t i = 1; i < chunks->size(); ++i) {
    if (!IsTaskChunk((*chunks)[i])) out += (*chunks)[i].whole;
  }
  return out;
}

std::optional<LessonTask> ReadTask(std::string_view png) {
  const auto chunks = ChunksOf(png);
  if (!chunks) return std::nullopt;
  LessonTask task;
  bool is_task = false;
  for (const Chunk& chunk : *chunks) {
    if (!IsTaskChunk(chunk)) continue;
    const TextField field = FieldOf(chunk.data);
    if (!field.readable) return std::nullopt;
    if (field.key == kViewKey) {
      if (field.text != kShowsTarget && field.text != kMatchOnly) return std::nullopt;
      task.shows_target = field.text == kShowsTarget;
      is_task = true;
    } else if (field.key == kTextKey) {
      if (field.text.size() > kMaxTaskText) return std::nullopt;
      task.text = field.text;
    } else if (field.text.size() <= kMaxTaskScript) {
      task.starting_script = field.text;
    } else {
      return std::nullopt;
    }
  }
  // Text or script chunks without a view chunk make no task. Chunk order does not matter, and of
  // repeated chunks the last wins.
  if (!is_task) return std::nullopt;
  return task;
}

}  // namespace konturin::document

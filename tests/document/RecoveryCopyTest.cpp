/*
 * Checks the encoding of a recovery copy: a round trip gives back the same fields, a cut,
 * lengthened or altered encoding is refused, and the head can be decoded from the leading bytes
 * and the total size. The tests encode a copy, damage the result in memory and decode it, so no
 * file is touched.
 */
#include <gtest/gtest.h>

#include "document/RecoveryCopy.h"

namespace konturin::document {
namespace {

// An awkward copy on purpose: a line feed in the name, a hash with all bits set, and a text whose
// explicit length carries it past its NUL.
RecoveryCopy Saved() {
  return {.file_name = "/дом/рисунок\n1.txt",
          .saved_ms = 1'765'000'000'123,
          .on_disk = FileStamp{.size = 42, .modified_ns = 1'765'000'000'123'456'789, .hash = ~0ull},
          .text = std::string("Линия 1, 2\r\n\0\x1a\xFF\n\n", 20)};
}

void ExpectSame(const RecoveryCopy& a, const RecoveryCopy& b) {
  EXPECT_EQ(a.file_name, b.file_name);
  EXPECT_EQ(a.saved_ms, b.saved_ms);
  EXPECT_EQ(a.on_disk, b.on_disk);
  EXPECT_EQ(a.text, b.text);
}

TEST(RecoveryCopyTest, ComesBackAsItWent) {
  // The other extreme: an empty name, no stamp and no text must come back as such.
  const RecoveryCopy untitled{.file_name = "", .saved_ms = 5, .on_disk = std::nullopt, .text = ""};
  for (const RecoveryCopy& copy : {Saved(), untitled}) {
    const std::optional<RecoveryCopy> back = DecodeRecoveryCopy(EncodeRecoveryCopy(copy));
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, copy);
  }
}

TEST(RecoveryCopyTest, ADamagedCopyIsNoCopy) {
  const std::string whole = EncodeRecoveryCopy(Saved());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(DecodeRecoveryCopy(whole.substr(0, size))) << "cut to " << size;
  }
  EXPECT_FALSE(DecodeRecoveryCopy(whole + 'x'));
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string damaged = whole;
    // Flipping one bit changes the byte whatever it was; a digit '1' (0x31), for example, becomes
    // '!' (0x21).
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_FALSE(DecodeRecoveryCopy(damaged)) << "byte " << at << " changed";
  }
}

// The head is read from the copy's first bytes and its size alone: the name even when it holds a
// line feed, and nothing for a copy whose size is not the one its head gives.
TEST(RecoveryCopyTest, TheHeadComesFromTheFirstBytes) {
  const std::string whole = EncodeRecoveryCopy(Saved());
  // The name starts after the first line feed and may hold another, so its end is found by its
  // length in bytes, not by searching.
  const std::size_t name_end = whole.find('\n') + 1 + Saved().file_name.size();
  const std::optional<RecoveryHead> head =
      DecodeRecoveryHead(std::string_view(whole).substr(0, name_end), whole.size());
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(head->file_name, Saved().file_name);
  EXPECT_EQ(head->saved_ms, Saved().saved_ms);
  EXPECT_EQ(head->text_size, Saved().text.size());
  // All the bytes are passed here, so only the stated size can cause the refusal.
  for (const std::uint64_t size : {whole.size() - 1, whole.size() + 1, std::uint64_t{0}}) {
    EXPECT_FALSE(DecodeRecoveryHead(whole, size)) << "a file of " << size << " bytes";
  }
  EXPECT_FALSE(DecodeRecoveryHead(std::string_view(whole).substr(0, name_end - 1), whole.size()))
      << "the name cut short";
}

}  // namespace
}  // namespace konturin::document

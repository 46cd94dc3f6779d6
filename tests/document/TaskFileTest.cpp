/*
 * Checks that WithTask stores a LessonTask inside the bytes of a PNG and that ReadTask gives the
 * same task back, or nothing when the bytes are not acceptable. The tests work on strings in
 * memory and start from kPicture. To reach refusals behind the CRC check, Field builds the data of
 * an iTXt chunk and WithCraftedChunk swaps it in for one that WithTask wrote, so that ReadTask has
 * to judge the content itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "document/TaskFile.h"

namespace konturin::document {
namespace {

// A 2 x 1 PNG: a red pixel and a blue one.
const std::string kPicture(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x01\x08\x02\x00\x00\x00\x7B\x40\xE8\xDD\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF"
    "\x00\x04\xFF\x01\x07\x00\x01\xFF\xE2\x23\x9E\x59\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
    "\x82",
    70);

TEST(TaskFileTest, ATaskComesBackAsItWasWritten) {
  // Between them the tasks have line breaks, text outside ASCII, an empty string in either place
  // and both values of the flag.
  const LessonTask tasks[] = {
      {"Нарисуй снеговика.\nГлаза — чёрные круги.", "Окружность 270, 320, 90\n", true},
      {"Контрольная: только совпадение.", "", false},
      {"", "Линия 0, 0, 10, 10\nЛиния к 20, 0", true},
  };
  for (const LessonTask& task : tasks) {
    const auto file = WithTask(kPicture, task);
    ASSERT_TRUE(file.has_value()) << task.text;
    EXPECT_EQ(ReadTask(*file), task) << task.text;
    // The picture's own chunks are kept, byte for byte.
    EXPECT_NE(file->find(kPicture.substr(33, 25)), std::string::npos);
    // The last 12 bytes are the IEND chunk (length, name and CRC, four bytes each), which ends a
    // PNG, so the task has to be stored before it.
    EXPECT_TRUE(file->ends_with(kPicture.substr(kPicture.size() - 12)));
  }
}

TEST(TaskFileTest, ANewTaskTakesTheOldOnesPlace) {
  const auto first = WithTask(kPicture, {"первое", "Линия 1, 1, 2, 2", true});
  ASSERT_TRUE(first.has_value());
  // The second string is empty here, so any "Линия" found below can only be left over from the
  // first task.
  const LessonTask second{"второе", "", false};
  const auto file = WithTask(*first, second);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(ReadTask(*file), second);
  EXPECT_EQ(file->find("первое"), std::string::npos);
  EXPECT_EQ(file->find("Линия"), std::string::npos);
}

// Replaces the text of the file's task chunk `key` and gives it a right CRC, as a crafted file
// would.
std::string WithCraftedChunk(std::string file, std::string_view key, std::string_view data) {
  // `at` is the place of the chunk's name; its length field is the four bytes before it.
  const std::size_t at = file.find(std::string("iTXt") + std::string(key));
  std::string typed = "iTXt" + std::string(data);
  // A PNG chunk's CRC covers the name and the data but not the length, hence the loop over
  // `typed`.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char b : typed) {
    // Without the cast a negative char would be sign-extended and spoil the upper 24 bits.
    crc ^= static_cast<unsigned char>(b);
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  std::string chunk;
  for (const std::uint32_t v : {static_cast<std::uint32_t>(data.size())}) {
    // PNG numbers have their highest byte first: 22 bytes of data give 00 00 00 16.
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<char>((v >> s) & 0xFF));
  }
  chunk += typed;
  for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<char>((crc >> s) & 0xFF));
  const std::uint32_t old_length = (static_cast<unsigned char>(file[at - 4]) << 24) |
                                   (static_cast<unsigned char>(file[at - 3]) << 16) |
                                   (static_cast<unsigned char>(file[at - 2]) << 8) |
                                   static_cast<unsigned char>(file[at - 1]);
  // The 12 bytes beyond the data are the old chunk's length, name and CRC.
  file.replace(at - 4, old_length + 12, chunk);
  return file;
}

// The parts of an iTXt chunk in order: the key and its NUL, the compression flag, a zero
// compression method, the language "ru" and its NUL, an empty translated key and its NUL, then the
// text.
std::string Field(std::string_view key, std::string_view flag, std::string_view text) {
  return std::string(key) + std::string(1, '\0') + std::string(flag) + std::string(1, '\0') + "ru" +
         std::string(2, '\0') + std::string(text);
}

TEST(TaskFileTest, WhatIsNotATaskIsRefused) {
  EXPECT_FALSE(ReadTask(kPicture).has_value()) << "a plain picture";
  EXPECT_FALSE(ReadTask("Линия 1, 2, 3, 4").has_value());
  EXPECT_FALSE(WithTask("not a picture", {}).has_value());
  EXPECT_FALSE(WithTask(kPicture.substr(0, 40), {}).has_value()) << "a file cut short";

  const std::string file = *WithTask(kPicture, {"текст", "Линия 1, 1, 2, 2", true});
  std::string damaged = file;
  // Turns the second byte of "т", 0x82, into 0x83, which is still valid UTF-8 ("у"), so the CRC is
  // what gives the change away.
  damaged[damaged.find("текст") + 1] ^= 0x01;
  EXPECT_FALSE(ReadTask(damaged).has_value()) << "a byte changed";
  // In turn: a text one byte over the limit, a flag that calls plain bytes compressed, bytes that
  // are not UTF-8, and an unexpected word in konturin.view. The zero flag is built as
  // std::string(1, '\0') because the literal "\0" would become an empty view.
  const std::string crafted[] = {
      WithCraftedChunk(
          file, "konturin.text",
          Field("konturin.text", std::string(1, '\0'), std::string(kMaxTaskText + 1, 'a'))),
      WithCraftedChunk(file, "konturin.text", Field("konturin.text", "\x01", "xx")),
      WithCraftedChunk(file, "konturin.text",
                       Field("konturin.text", std::string(1, '\0'), "\xFF\xFE")),
      WithCraftedChunk(file, "konturin.view", Field("konturin.view", std::string(1, '\0'), "all")),
  };
  for (const std::string& bytes : crafted) EXPECT_FALSE(ReadTask(bytes).has_value());

  EXPECT_FALSE(WithTask(kPicture, {std::string(kMaxTaskText + 1, 'a'), "", true}).has_value());
  EXPECT_FALSE(WithTask(kPicture, {"\xC3", "", true}).has_value()) << "not UTF-8";
}

}  // namespace
}  // namespace konturin::document

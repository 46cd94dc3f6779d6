#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace konturin::document {

// A task a teacher sets: the target picture, a few lines for the learner, an optional script to
// start from, and whether the learner sees the target's ghost and the differences or only the
// match (a test). It travels as a PNG file whose picture is the target, so that any image viewer
// shows what is to be drawn, and whose text chunks (iTXt, UTF-8) carry the rest. It never holds
// the script that drew the target.
struct LessonTask {
  std::string text;
  std::string starting_script;  // the editor's text, lines joined by LF; empty: none
  bool shows_target = true;     // false: the match only
  friend bool operator==(const LessonTask&, const LessonTask&) = default;
};

// The most a task's texts may hold: a task is a few lines and a short script, and a crafted
// file must not make the reader hold more.
inline constexpr std::size_t kMaxTaskText = 4 * 1024;
inline constexpr std::size_t kMaxTaskScript = 256 * 1024;

// The PNG file's bytes with the task's chunks in it, after its header chunk, in place of any
// task chunks it had; nullopt when the bytes are not a PNG file or a text is over its limit.
std::optional<std::string> WithTask(std::string_view png, const LessonTask& task);

// The task a PNG file carries; nullopt for a PNG without one (a plain target picture), for bytes
// that are not a PNG file, and for damaged or over-long task chunks.
std::optional<LessonTask> ReadTask(std::string_view png);

}  // namespace konturin::document

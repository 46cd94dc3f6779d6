// A long script under repeated zoom changes and window resizes: every paint runs its pass to the
// end without a fault box, and the memory in use settles after the first round instead of
// growing with each one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QSize>
#include <QSlider>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "MainWindowFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KONTURIN_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KONTURIN_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef KONTURIN_HEAP_FROM_ASAN
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kScriptLines = 100'000;
constexpr int kRounds = 4;
// Far above what caches and allocator slack come to, far below what keeping a copy of the
// script or of a surface per round would add.
constexpr std::size_t kAllowedGrowth = 48u << 20;

// Memory in use: the live heap under AddressSanitizer, whose quarantine keeps freed blocks
// resident for a while; the resident set otherwise.
std::size_t MemoryInUse() {
#ifdef KONTURIN_HEAP_FROM_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long size = 0;
  unsigned long resident = 0;
  const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  if (read != 2) return 0;
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

QByteArray Arguments(std::initializer_list<int> values) {
  QByteArray text;
  for (const int value : values) {
    if (!text.isEmpty()) text += ", ";
    text += QByteArray::number(value);
  }
  return text;
}

// Line i of the long script: every command, with coordinates spread over the surface (the zoom
// pushes most figures off it), colour changes and comments.
QByteArray ScriptLine(int i) {
  static const char* const kColors[] = {"ЧЕРНЫЙ", "КРАСНЫЙ", "зеленый", "СИНИЙ", "Голубой"};
  const int x = (i * 37) % 600;
  const int y = (i * 53) % 480;
  const int r = 5 + i % 60;
  switch (i % 8) {
    case 0:
      return "Установить " + Arguments({x, y});
    case 1:
      return "Линия к " + Arguments({y, x});
    case 2:
      return "Линия " + Arguments({x, y, x + r, y - r});
    case 3:
      return "Окружность " + Arguments({x, y, r});
    case 4:
      return "Эллипс " + Arguments({x, y, x + 2 * r, y + r});
    case 5:
      return "Прямоугольник " + Arguments({x, y, x + r, y + r});
    case 6:
      return QByteArray("Цвет_рисования ") + kColors[i % 5];
    default:
      return "// строка " + QByteArray::number(i);
  }
}

// Now and then the script fills a rectangle it has just drawn, which keeps the fill small.
QByteArray LongScript() {
  QByteArray script;
  script.reserve(kScriptLines * 28);
  for (int i = 0; i < kScriptLines; ++i) {
    if (i % 5000 == 4997) {
      script +=
          "Цвет_рисования ЧЕРНЫЙ\r\nПрямоугольник 10, 10, 30, 30\r\nЗакрасить 20, 20, ЧЕРНЫЙ\r\n";
      i += 2;  // three lines
    } else {
      script += ScriptLine(i) + "\r\n";
    }
  }
  return script;
}

class StressTest : public MainWindowTest {
 protected:
  // Zoom up through every step and back down, then a few window sizes and back; returns the
  // repaints that this should have caused.
  int RunRound() {
    int repaints = 0;
    for (int step = 1; step < 10; ++step, ++repaints) form_->ZoomInActionExecute(nullptr);
    EXPECT_EQ(Slider()->value(), 10);
    for (int step = 10; step > 1; --step, ++repaints) form_->ZoomOutActionExecute(nullptr);
    EXPECT_EQ(Slider()->value(), 1);
    const QSize original = form_->size();
    for (const QSize size : {QSize(1200, 900), QSize(640, 480), QSize(1000, 500), original}) {
      const QSize surface_before = Surface()->size();
      form_->resize(size);
      Settle();
      EXPECT_NE(Surface()->size(), surface_before) << "the resize did not reach the surface";
      // A resize may be painted more than once; at least once is what is counted.
      ++repaints;
    }
    return repaints;
  }
};

TEST_F(StressTest, ZoomAndResizeRoundsOnALongScriptNeitherFailNorGrow) {
  OpenFile(QStringLiteral("long.txt"), LongScript());
  Settle();
  ASSERT_EQ(EditorLines().size(), kScriptLines);
  ASSERT_TRUE(dialogs_->ErrorBoxes().empty()) << dialogs_->ErrorTexts()[0].toStdString();

  std::vector<std::size_t> memory;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const int passes_before = State().Passes();
    const int repaints = RunRound();
    Settle();
    // A long pass runs on the worker, and a newer paint abandons the pass of an older one, so
    // there may be fewer passes than repaints; the last one is always drawn.
    EXPECT_GE(State().Passes() - passes_before, 1) << "no repaint drew the script";
    EXPECT_TRUE(dialogs_->ErrorBoxes().empty()) << "a pass stopped with a box";
    EXPECT_EQ(State().ErrorLineNum(), -1);
    memory.push_back(MemoryInUse());
    std::printf("round %d: %d repaints, %d passes, %zu KiB in use\n", round, repaints,
                State().Passes() - passes_before,
                memory.back() >> 10);
  }
  ASSERT_GT(memory.front(), 0u) << "memory in use could not be measured";
  // The first round warms the caches; from there on nothing may pile up.
  for (int round = 1; round < kRounds; ++round) {
    EXPECT_LE(memory[static_cast<std::size_t>(round)], memory.front() + kAllowedGrowth)
        << "round " << round;
  }
}

}  // namespace

// The border fill against the plainest fill there is, a breadth-first walk over single pixels,
// on scenes wide enough for runs that cross many words of the fill's mask, end on and next to
// word boundaries, stop at a partial last word and come back into rows reached before.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "raster/BorderScanVariants.h"
#include "raster/FloodFill.h"
#include "raster/Surface.h"

namespace konturin::raster {
namespace {

constexpr Pixel kRgb = 0x00FFFFFFu;

void ReferenceFill(Surface& surface, int x, int y, TGraphicsColor border, Pixel paint) {
  const Pixel border_rgb = ToPixel(border) & kRgb;
  const int width = surface.Width();
  const auto open = [&](int px, int py) {
    return surface.Contains(px, py) && (surface.Row(py)[px] & kRgb) != border_rgb;
  };
  if (!open(x, y)) return;
  std::vector<bool> seen(static_cast<std::size_t>(width) * surface.Height(), false);
  std::queue<std::pair<int, int>> queue;
  queue.push({x, y});
  seen[static_cast<std::size_t>(y) * width + x] = true;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop();
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, std::pair{px + 1, py},
                                 std::pair{px, py - 1}, std::pair{px, py + 1}}) {
      if (!open(nx, ny) || seen[static_cast<std::size_t>(ny) * width + nx]) continue;
      seen[static_cast<std::size_t>(ny) * width + nx] = true;
      queue.push({nx, ny});
    }
  }
  for (int py = 0; py < surface.Height(); ++py) {
    for (int px = 0; px < width; ++px) {
      if (seen[static_cast<std::size_t>(py) * width + px]) surface.Row(py)[px] = paint;
    }
  }
}

// The first pixel where the two differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Row(y)[x] != b.Row(y)[x]) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

struct Scene {
  const char* name;
  int width;
  int height;
  double border_share;  // of the pixels scattered at random
  int walls;            // vertical walls with one random gap each
};

// Long open runs need few scattered pixels; mazes with many short runs need many.
const Scene kScenes[] = {
    {"open, whole words", 256, 24, 0.0, 0},    {"open, partial last word", 200, 24, 0.0, 0},
    {"walls across words", 300, 40, 0.002, 6}, {"sparse dots", 193, 40, 0.03, 2},
    {"dense maze", 130, 40, 0.4, 0},           {"one word wide", 64, 30, 0.2, 0},
    {"one pixel wide", 1, 30, 0.1, 0},
};

class FloodFillReference : public ::testing::TestWithParam<std::tuple<Scene, BorderScanVariant>> {
 protected:
  // White, with border pixels, pixels of the paint colour (which the fill passes through)
  // and, as the fill compares colours without the top byte, border pixels whose top byte
  // is not 0xFF.
  Surface MakeScene(const Scene& scene, std::mt19937& random, Pixel paint) {
    Surface surface(scene.width, scene.height);
    surface.Erase(clWhite);
    std::bernoulli_distribution scattered(scene.border_share);
    std::uniform_int_distribution<int> kind(0, 3);
    const Pixel border = ToPixel(kBorder);
    for (int y = 0; y < scene.height; ++y) {
      for (int x = 0; x < scene.width; ++x) {
        if (!scattered(random)) continue;
        const int k = kind(random);
        surface.Row(y)[x] = k == 0 ? paint : k == 1 ? (border & kRgb) : border;
      }
    }
    std::uniform_int_distribution<int> column(0, scene.width - 1);
    std::uniform_int_distribution<int> row(0, scene.height - 1);
    for (int w = 0; w < scene.walls; ++w) {
      const int x = column(random);
      const int gap = row(random);
      for (int y = 0; y < scene.height; ++y) {
        if (y != gap) surface.Row(y)[x] = border;
      }
    }
    return surface;
  }

  static constexpr TGraphicsColor kBorder = clBlack;
};

TEST_P(FloodFillReference, PaintsWhatAPixelByPixelWalkPaints) {
  const auto& [scene, variant] = GetParam();
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> column(0, scene.width - 1);
  std::uniform_int_distribution<int> row(0, scene.height - 1);
  FloodFiller filler(*FindBorderScanner(variant));
  // Red and the border's own colour; each fill on a fresh scene and on the result of the last,
  // so that the mask left by one fill must not leak into the next.
  for (const Pixel paint : {ToPixel(clRed), ToPixel(kBorder)}) {
    for (int round = 0; round < 20; ++round) {
      Surface ours = MakeScene(scene, random, paint);
      Surface expected = ours;
      for (int fill = 0; fill < 3; ++fill) {
        const int x = column(random);
        const int y = row(random);
        const Pixel brush = fill == 1 ? ToPixel(clBlue) : paint;
        filler.Fill(ours, x, y, kBorder, brush);
        ReferenceFill(expected, x, y, kBorder, brush);
        ASSERT_EQ(FirstDifference(ours, expected), "")
            << scene.name << ", round " << round << ", fill " << fill << " from " << x << "," << y
            << ", paint " << std::hex << brush;
      }
    }
  }
}

std::string TestName(const ::testing::TestParamInfo<FloodFillReference::ParamType>& info) {
  std::string name = std::string(std::get<Scene>(info.param).name) + " " +
                     std::string(NameOf(std::get<BorderScanVariant>(info.param)));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, FloodFillReference,
                         ::testing::Combine(::testing::ValuesIn(kScenes),
                                            ::testing::ValuesIn(RunnableBorderScanVariants())),
                         TestName);

}  // namespace
}  // namespace konturin::raster

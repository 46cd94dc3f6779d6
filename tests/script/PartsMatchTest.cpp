#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "raster/DifferencePicture.h"
#include "raster/PartsMatch.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

constexpr raster::TGraphicsColor kFace = 0xEFEFEF;

// How a snowman is drawn: where its head (and the face on it) is moved to, in which colour the
// body's ring is, and whether the face is there.
struct Snowman {
  int head_dx = 0;
  int head_dy = 0;
  std::string body_ring = "ЧЕРНЫЙ";
  bool face = true;
};

// The body's and the head's rings and white fills, two black eyes and a red nose on the head's
// fill: seven parts.
std::vector<std::string> Script(const Snowman& s) {
  const auto at = [](int x, int y) { return std::to_string(x) + ", " + std::to_string(y); };
  const auto head = [&](int x, int y) { return at(x + s.head_dx, y + s.head_dy); };
  std::vector<std::string> lines = {
      "Цвет_рисования " + s.body_ring,
      "Окружность 270, 320, 90",
      "Цвет_закраски БЕЛЫЙ",
      "Закрасить 270, 320, " + s.body_ring,
      "Цвет_рисования ЧЕРНЫЙ",
      "Окружность " + head(270, 160) + ", 60",
      "Закрасить " + head(270, 160) + ", ЧЕРНЫЙ",
  };
  if (!s.face) return lines;
  const std::vector<std::string> face = {
      "Цвет_закраски ЧЕРНЫЙ",
      "Окружность " + head(250, 145) + ", 6",
      "Закрасить " + head(250, 145) + ", ЧЕРНЫЙ",
      "Окружность " + head(290, 145) + ", 6",
      "Закрасить " + head(290, 145) + ", ЧЕРНЫЙ",
      "Цвет_рисования КРАСНЫЙ",
      "Цвет_закраски КРАСНЫЙ",
      "Окружность " + head(270, 170) + ", 5",
      "Закрасить " + head(270, 170) + ", КРАСНЫЙ",
  };
  lines.insert(lines.end(), face.begin(), face.end());
  return lines;
}

raster::Surface Drawn(const Snowman& snowman, int width = 543, int height = 441) {
  const std::vector<std::string> script = Script(snowman);
  PassRequest request;
  request.inputs = {.scale = 1.0, .width = width, .height = height, .background = kFace};
  ViewLineSource lines(std::vector<std::string_view>(script.begin(), script.end()));
  raster::Surface surface;
  RunSurfacePass(request, lines, surface);
  return surface;
}

raster::Surface DrawnEmpty() {
  PassRequest request;
  request.inputs = {.scale = 1.0, .width = 543, .height = 441, .background = kFace};
  ViewLineSource lines(std::vector<std::string_view>{});
  raster::Surface surface;
  RunSurfacePass(request, lines, surface);
  return surface;
}

TEST(PartsMatchTest, APartIsDrawnWhenMostOfItIsInItsColourAtItsPlace) {
  const raster::PictureParts parts(Drawn({}), kFace);
  ASSERT_EQ(parts.Count(), 7);
  EXPECT_EQ(raster::MatchParts(DrawnEmpty(), parts).drawn_count, 0) << "an empty script";
  struct Case {
    const char* name;
    Snowman snowman;
    int width;
    int height;
    int drawn;
  };
  const Case cases[] = {
      {"the exact copy", {}, 543, 441, 7},
      {"without its face", {.face = false}, 543, 441, 4},
      // The head's ring, the eyes and the nose are too far off; its fill and the body are not.
      {"the head shifted by 6 pixels", {.head_dx = 6}, 543, 441, 3},
      {"the head shifted by a pixel", {.head_dx = 1, .head_dy = 1}, 543, 441, 7},
      {"the body's ring in another colour", {.body_ring = "КРАСНЫЙ"}, 543, 441, 6},
      {"the same script on a larger sheet", {}, 818, 683, 7},
  };
  for (const Case& c : cases) {
    const raster::PartsMatch match = raster::MatchParts(Drawn(c.snowman, c.width, c.height), parts);
    EXPECT_EQ(match.Total(), 7) << c.name;
    EXPECT_EQ(match.drawn_count, c.drawn) << c.name;
  }
}

TEST(PartsMatchTest, AMissingEyeOnAFillIsStillToDrawAndARingInAnotherColourIsRose) {
  const raster::Surface target = Drawn({});
  const auto difference_at = [&](const Snowman& snowman, int x, int y) {
    return raster::DifferencePicture(Drawn(snowman), target, kFace).ColorAt(x, y);
  };
  // The eyes' and the nose's pixels, where the picture has the head's white fill.
  for (const auto& [x, y] : {std::pair{250, 145}, std::pair{290, 145}, std::pair{270, 170}}) {
    EXPECT_EQ(difference_at({.face = false}, x, y), raster::kMissingMark) << x << "," << y;
  }
  // The ring's leftmost and bottom pixels: the right shape in another colour.
  EXPECT_EQ(difference_at({.body_ring = "КРАСНЫЙ"}, 180, 320), raster::kOtherColourMark);
  EXPECT_EQ(difference_at({.body_ring = "КРАСНЫЙ"}, 270, 410), raster::kOtherColourMark);
}

}  // namespace
}  // namespace konturin::script

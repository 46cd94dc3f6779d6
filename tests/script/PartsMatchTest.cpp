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

// A snowman: the body's and the head's rings and white fills, two black eyes and a red nose on
// the head's fill: seven parts.
const std::vector<std::string_view> kBody = {
    "Окружность 270, 320, 90",
    "Цвет_закраски БЕЛЫЙ",
    "Закрасить 270, 320, ЧЕРНЫЙ",
};
std::vector<std::string_view> Head(std::string_view ring, std::string_view fill) {
  return {ring, "Цвет_закраски БЕЛЫЙ", fill};
}
const std::vector<std::string_view> kFace_ = {
    "Цвет_закраски ЧЕРНЫЙ",   "Окружность 250, 145, 6",     "Закрасить 250, 145, ЧЕРНЫЙ",
    "Окружность 290, 145, 6", "Закрасить 290, 145, ЧЕРНЫЙ", "Цвет_рисования КРАСНЫЙ",
    "Цвет_закраски КРАСНЫЙ",  "Окружность 270, 170, 5",     "Закрасить 270, 170, КРАСНЫЙ",
};

std::vector<std::string_view> Joined(std::vector<std::vector<std::string_view>> pieces) {
  std::vector<std::string_view> lines;
  for (const auto& piece : pieces) lines.insert(lines.end(), piece.begin(), piece.end());
  return lines;
}

const std::vector<std::string_view> kSnowman =
    Joined({kBody, Head("Окружность 270, 160, 60", "Закрасить 270, 160, ЧЕРНЫЙ"), kFace_});

raster::Surface Drawn(const std::vector<std::string_view>& script, int width = 543,
                      int height = 441) {
  PassRequest request;
  request.inputs = {.scale = 1.0, .width = width, .height = height, .background = kFace};
  ViewLineSource lines(script);
  raster::Surface surface;
  RunSurfacePass(request, lines, surface);
  return surface;
}

struct PartsCase {
  std::string name;
  std::vector<std::string_view> script;
  int width = 543;
  int height = 441;
  int drawn;
};

TEST(PartsMatchTest, APartIsDrawnWhenMostOfItIsInItsColourAtItsPlace) {
  const raster::Surface target = Drawn(kSnowman);
  const raster::PictureParts parts(target, kFace);
  ASSERT_EQ(parts.Count(), 7);
  // The head and the face moved right together.
  const std::vector<std::string_view> shifted_by_6 =
      Joined({kBody,
              Head("Окружность 276, 160, 60", "Закрасить 276, 160, ЧЕРНЫЙ"),
              {"Цвет_закраски ЧЕРНЫЙ", "Окружность 256, 145, 6", "Закрасить 256, 145, ЧЕРНЫЙ",
               "Окружность 296, 145, 6", "Закрасить 296, 145, ЧЕРНЫЙ", "Цвет_рисования КРАСНЫЙ",
               "Цвет_закраски КРАСНЫЙ", "Окружность 276, 170, 5", "Закрасить 276, 170, КРАСНЫЙ"}});
  const std::vector<std::string_view> shifted_by_1 =
      Joined({kBody,
              Head("Окружность 271, 161, 60", "Закрасить 271, 161, ЧЕРНЫЙ"),
              {"Цвет_закраски ЧЕРНЫЙ", "Окружность 251, 146, 6", "Закрасить 251, 146, ЧЕРНЫЙ",
               "Окружность 291, 146, 6", "Закрасить 291, 146, ЧЕРНЫЙ", "Цвет_рисования КРАСНЫЙ",
               "Цвет_закраски КРАСНЫЙ", "Окружность 271, 171, 5", "Закрасить 271, 171, КРАСНЫЙ"}});
  const std::vector<std::string_view> red_body_ring =
      Joined({{"Цвет_рисования КРАСНЫЙ", "Окружность 270, 320, 90", "Цвет_закраски БЕЛЫЙ",
               "Закрасить 270, 320, КРАСНЫЙ", "Цвет_рисования ЧЕРНЫЙ"},
              Head("Окружность 270, 160, 60", "Закрасить 270, 160, ЧЕРНЫЙ"),
              kFace_});
  const PartsCase cases[] = {
      {"the exact copy", kSnowman, 543, 441, 7},
      {"an empty script", {}, 543, 441, 0},
      {"without its face",
       Joined({kBody, Head("Окружность 270, 160, 60", "Закрасить 270, 160, ЧЕРНЫЙ")}), 543, 441, 4},
      // The head's ring, the eyes and the nose are too far off; its fill and the body are not.
      {"the head shifted by 6 pixels", shifted_by_6, 543, 441, 3},
      {"the head shifted by a pixel", shifted_by_1, 543, 441, 7},
      {"the body's ring in another colour", red_body_ring, 543, 441, 6},
      {"the same script on a larger sheet", kSnowman, 818, 683, 7},
  };
  for (const PartsCase& c : cases) {
    const raster::PartsMatch match = raster::MatchParts(Drawn(c.script, c.width, c.height), parts);
    EXPECT_EQ(match.Total(), 7) << c.name;
    EXPECT_EQ(match.drawn_count, c.drawn) << c.name;
  }
}

raster::TGraphicsColor DifferenceAt(const std::vector<std::string_view>& script, int x, int y) {
  const raster::Surface difference =
      raster::DifferencePicture(Drawn(script), Drawn(kSnowman), kFace);
  return difference.ColorAt(x, y);
}

TEST(PartsMatchTest, AMissingEyeOnAFillIsStillToDrawAndARingInAnotherColourIsRose) {
  const auto without_face =
      Joined({kBody, Head("Окружность 270, 160, 60", "Закрасить 270, 160, ЧЕРНЫЙ")});
  // The eyes' and the nose's pixels, where the picture has the head's white fill.
  EXPECT_EQ(DifferenceAt(without_face, 250, 145), raster::kMissingMark);
  EXPECT_EQ(DifferenceAt(without_face, 290, 145), raster::kMissingMark);
  EXPECT_EQ(DifferenceAt(without_face, 270, 170), raster::kMissingMark);

  const auto red_body_ring =
      Joined({{"Цвет_рисования КРАСНЫЙ", "Окружность 270, 320, 90", "Цвет_закраски БЕЛЫЙ",
               "Закрасить 270, 320, КРАСНЫЙ", "Цвет_рисования ЧЕРНЫЙ"},
              Head("Окружность 270, 160, 60", "Закрасить 270, 160, ЧЕРНЫЙ"),
              kFace_});
  // The ring's leftmost and bottom pixels: the right shape in another colour.
  EXPECT_EQ(DifferenceAt(red_body_ring, 180, 320), raster::kOtherColourMark);
  EXPECT_EQ(DifferenceAt(red_body_ring, 270, 410), raster::kOtherColourMark);
}

}  // namespace
}  // namespace konturin::script

// The help card is fixed text, so it must be checked against the interpreter's own words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "raster/Color.h"
#include "script/Dispatch.h"
#include "script/HelpCard.h"
#include "script/Language.h"
#include "script/UpperCase.h"

namespace konturin::script {
namespace {

std::size_t LineAfterHeading(std::span<const std::string_view> card, std::string_view heading) {
  const auto at = std::find(card.begin(), card.end(), heading);
  EXPECT_NE(at, card.end()) << heading;
  return static_cast<std::size_t>(at - card.begin()) + 2;
}

// Each command line selects a different command, every command is on the card, and every
// colour the interpreter knows is named by a word on the card that it accepts.
TEST(HelpCard, TheCardAndTheInterpreterKnowTheSameCommandsAndColours) {
  const std::span<const std::string_view> card = HelpCardLines();
  const std::size_t commands_start = LineAfterHeading(card, "Команды:");
  const std::size_t colours_start = LineAfterHeading(card, "Цвета:");
  std::set<const Command*> on_card;
  for (std::size_t i = commands_start; i < colours_start - 3; ++i) {
    const std::string upper = UTF8UpperCase(card[i]);
    const MatchedCommand matched = MatchCommand(upper);
    ASSERT_NE(matched.command, nullptr) << card[i];
    EXPECT_TRUE(on_card.insert(matched.command).second) << card[i];
  }
  EXPECT_EQ(on_card.size(), Commands().size());

  std::set<raster::TGraphicsColor> named;
  for (std::size_t i = colours_start; i < card.size(); ++i) {
    bool accepted = false;
    for (const ColorWord& colour : ColorWords()) {
      if (colour.word == card[i]) {
        accepted = true;
        named.insert(colour.color);
      }
    }
    EXPECT_TRUE(accepted) << card[i];
  }
  std::set<raster::TGraphicsColor> known;
  for (const ColorWord& colour : ColorWords()) known.insert(colour.color);
  EXPECT_EQ(named, known);
}

}  // namespace
}  // namespace konturin::script

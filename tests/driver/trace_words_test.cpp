// A log line never says something is missing or skipped when it runs. Whole races (career, a
// boss, an endless race with revives) are played and every line of their trace that says "not
// built yet" or "skipped" fails the test, except the one true form: a page whose logic is not
// built yet, opened as laid out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "screens/race/page_links.h"
#include "ui/page_registry.h"
#include "ui/script_registry.h"
#include "ui/ui.h"
#include "whole_races.h"
#include "headless/driver/start_by_hand.h"

namespace tarvik::testing {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool SaysMissingOrSkipped(std::string_view line) {
  const std::string lower = Lower(line);
  return lower.find("not built") != std::string::npos || lower.find("skipped") != std::string::npos;
}

// "ui: page <page> is not built yet; opened as laid out", for a page whose logic is indeed not
// built in this game.
bool IsATruePageLine(Game& game, std::string_view line) {
  constexpr std::string_view kHead = "ui: page ";
  constexpr std::string_view kTail = " is not built yet; opened as laid out";
  if (!line.starts_with(kHead) || !line.ends_with(kTail)) return false;
  const std::string_view page = line.substr(kHead.size(), line.size() - kHead.size() - kTail.size());
  const PageEntry* entry = FindPageEntry(page);
  return entry && !entry->script.empty() && !game.ui.scripts().IsBuilt(entry->script);
}

// The judge itself: the page line is true only for a page whose logic is not built; every other
// line that says so is false.
TEST(TraceWords, OnlyAPageWhoseLogicIsNotBuiltMaySaySo) {
  auto platform = std::make_unique<headless::HeadlessPlatform>(
      std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>()), nullptr, 1);
  platform->ui.SetAcceptAllPages(true);
  Game game(platform->View());
  headless::StartByHand(game);
  const PageEntry* unbuilt = nullptr;
  const PageEntry* built = nullptr;
  for (const PageEntry& e : PageRegistry()) {
    if (e.script.empty()) continue;
    (game.ui.scripts().IsBuilt(e.script) ? built : unbuilt) = &e;
  }
  ASSERT_NE(built, nullptr);
  if (unbuilt) {
    OpenPageByName(game, unbuilt->page, false);
    const std::string said = platform->log.Lines().back();
    EXPECT_TRUE(SaysMissingOrSkipped(said)) << said;
    EXPECT_TRUE(IsATruePageLine(game, said)) << said;
  }
  EXPECT_FALSE(IsATruePageLine(game, "ui: page " + std::string(built->page) + " is not built yet; opened as laid out"));
  for (std::string_view line : {"levelinfo: police_manager:Init skipped: not built yet",
                                "ai_manager: boss aircraft not built yet: difficulty 0.3 not handed over",
                                "ui_manager:LevelDelayOn: ai_manager:Enable is not built yet; road cleared"}) {
    EXPECT_TRUE(SaysMissingOrSkipped(line));
    EXPECT_FALSE(IsATruePageLine(game, line)) << line;
  }
}

class TraceWordsRace : public ::testing::TestWithParam<WholeRace> {};

TEST_P(TraceWordsRace, NoModuleThatRunsSaysItIsMissingOrSkipped) {
  const PlayedWholeRace played = PlayWholeRace(GetParam());
  ASSERT_FALSE(played.lines.empty());
  // The game that judges which page logic is built: the same build, freshly started.
  auto platform = std::make_unique<headless::HeadlessPlatform>(
      std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>()), nullptr, 1);
  platform->ui.SetAcceptAllPages(true);
  Game judge(platform->View());
  headless::StartByHand(judge);
  for (const std::string& line : played.lines) {
    if (SaysMissingOrSkipped(line)) {
      EXPECT_TRUE(IsATruePageLine(judge, line)) << GetParam().name << ": " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Races, TraceWordsRace, ::testing::ValuesIn(kWholeRaces),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tarvik::testing

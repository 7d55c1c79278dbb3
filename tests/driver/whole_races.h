#pragma once
// Whole races as `tarvik race` plays them: a fresh save on a seed, its race tutorials done, the
// automatic driver, the result as the command's JSON and the log as its `--trace` lines. The
// golden races and the check of the trace's words share them.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"

namespace tarvik::testing {

struct WholeRace {
  std::string_view name;  // of its golden files
  std::string_view level;
  std::uint64_t seed = 7;
  headless::ReviveChoice revive = headless::ReviveChoice::Quit;
  double crystals = 0;  // given to the fresh save before the race (revives are paid with them)
  int untilBlock = 0;   // an endless race is left once its timeline reaches this block
};

// 1-4, 1-5 with its boss, 2-6, 3-13, and an endless race to block 4 with paid revives.
inline constexpr WholeRace kWholeRaces[] = {
    {.name = "race_1_4", .level = "1_4"},
    {.name = "race_1_5_boss", .level = "1_5"},
    {.name = "race_2_6", .level = "2_6"},
    {.name = "race_3_13", .level = "3_13"},
    {.name = "endless_block_4_revives",
     .level = "0_1",
     .seed = 3,
     .revive = headless::ReviveChoice::Pay,
     .crystals = 500,
     .untilBlock = 4},
};

struct PlayedWholeRace {
  std::string json;                // the result, as `tarvik race` prints it
  std::vector<std::string> trace;  // {"t": seconds, "log": line}, as `tarvik race --trace` writes them
  std::vector<std::string> lines;  // the log lines alone
};

// The session `tarvik race` opens on a fresh save, and the race played in it. `beforeFinish` runs
// once the race is over (or left at its block), before the runner leaves it.
template <class BeforeFinish>
PlayedWholeRace PlayWholeRace(const WholeRace& race, BeforeFinish&& beforeFinish) {
  PlayedWholeRace out;
  auto platform = std::make_unique<headless::HeadlessPlatform>(
      std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>()), nullptr, race.seed);
  platform->ui.SetAcceptAllPages(true);
  const headless::SimClock& clock = platform->clock;
  platform->log.SetSink([&out, &clock](std::string_view line) {
    out.lines.emplace_back(line);
    out.trace.push_back(nlohmann::json{{"t", clock.Seconds()}, {"log", line}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
  });
  auto game = std::make_unique<Game>(platform->View());
  headless::StartUi(*game);
  game->GameStart();
  headless::MarkRaceTutorialsDone(*game);
  game->EnterGame();
  if (race.crystals > 0) game->currency.AddCrystal(race.crystals);

  headless::RaceRunner runner(*platform, *game);
  headless::RaceResult result;
  const headless::RaceOptions options{.level = *headless::ParseLevelName(race.level), .revive = race.revive};
  if (runner.Begin(options, result)) {
    while (runner.Step(result) && (race.untilBlock == 0 || result.block < race.untilBlock)) {
    }
    beforeFinish(*platform, *game);
    runner.Finish(result);
  }
  out.json = headless::RaceResultJson(race.level, result);
  platform->log.SetSink({});
  return out;
}

inline PlayedWholeRace PlayWholeRace(const WholeRace& race) {
  return PlayWholeRace(race, [](headless::HeadlessPlatform&, Game&) {});
}

}  // namespace tarvik::testing

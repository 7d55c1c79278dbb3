#include "headless/driver/race_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/currency.h"
#include "core/records/record_level.h"
#include "data/item_data.h"
#include "headless/driver/hud_touches.h"
#include "headless/frame_loop.h"
#include "game/game.h"
#include "race/over_type.h"
#include "race/player_car.h"
#include "race/levelinfo.h"
#include "race/level_manager.h"
#include "screens/race/faces/hud.h"
#include "support/game_fixture.h"
#include "support/layout_fixture.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using headless::DriverPolicy;
using headless::RaceResult;

// A fresh save on a seed, entered, its race tutorials done.
struct EnteredWorld : GameWorld {
  explicit EnteredWorld(std::uint64_t seed = 7) : GameWorld("", seed) {
    Boot();
    headless::MarkRaceTutorialsDone(game());
    game().EnterGame();
  }
};

// A fresh save on a fixed seed, its race tutorials done, one career race played.
struct PlayedRace {
  explicit PlayedRace(DriverPolicy policy, std::string_view level = "1_4", std::uint64_t seed = 7) : world(seed) {
    cashBefore = world.game().currency.GetCash();
    headless::RaceRunner runner(world.platform(), world.game());
    result = runner.Run({.level = *headless::ParseLevelName(level), .policy = policy});
    json = headless::RaceResultJson(level, result);
  }
  EnteredWorld world;
  double cashBefore = 0;
  RaceResult result;
  std::string json;
};

TEST(RaceRunner, TheAutoDriverWinsRaceOneFourWithWhatTheResultsGive) {
  PlayedRace race(DriverPolicy::Auto);
  const RaceResult& r = race.result;
  ASSERT_TRUE(r.started) << r.error;
  ASSERT_TRUE(r.closed) << r.error;
  EXPECT_TRUE(r.win);
  EXPECT_EQ(r.overType, OVER_TYPE_TASK_FINISHED);
  EXPECT_GE(r.stars, 1);  // the main task is the win
  EXPECT_GT(r.cash, 0);
  EXPECT_GT(r.score, 0);
  EXPECT_GT(r.mileage, 1000);
  EXPECT_EQ(r.revives, 0);
  // The records and the balance hold what the result reports.
  Game& game = race.world.game();
  EXPECT_EQ(game.record_level.GetRecordByName("1_4").Stars(), r.stars);
  EXPECT_DOUBLE_EQ(game.currency.GetCash(), race.cashBefore + r.cash);
  EXPECT_FALSE(game.levelinfo.m_player);  // the race was left
}

TEST(RaceRunner, TheSameSeedGivesTheSameJsonAndTheSameTrace) {
  PlayedRace first(DriverPolicy::Auto, "1_4", 11);
  PlayedRace second(DriverPolicy::Auto, "1_4", 11);
  EXPECT_EQ(first.json, second.json);
  // The trace: every log line and every notice, in order.
  EXPECT_EQ(first.world.platform().log.Lines(), second.world.platform().log.Lines());
  ASSERT_EQ(first.world.platform().phone.Notices().size(), second.world.platform().phone.Notices().size());
  for (std::size_t i = 0; i < first.world.platform().phone.Notices().size(); ++i) {
    EXPECT_EQ(first.world.platform().phone.Notices()[i].name, second.world.platform().phone.Notices()[i].name);
    EXPECT_EQ(first.world.platform().phone.Notices()[i].param, second.world.platform().phone.Notices()[i].param);
  }
  // Another seed plays another race.
  PlayedRace other(DriverPolicy::Auto, "1_4", 12);
  EXPECT_NE(first.world.platform().log.Lines(), other.world.platform().log.Lines());
  EXPECT_NE(first.json.find("\"result\":\"win\""), std::string::npos) << first.json;
}

// The same race on a chapter-2 level, busier: the same seed plays it the same way again.
TEST(RaceRunner, AChapterTwoRaceClosesTheSameWayTwiceOnOneSeed) {
  PlayedRace first(DriverPolicy::Auto, "2_4", 5);
  PlayedRace second(DriverPolicy::Auto, "2_4", 5);
  ASSERT_TRUE(first.result.closed) << first.result.error;
  EXPECT_EQ(first.json, second.json);
  EXPECT_EQ(first.world.platform().log.Lines(), second.world.platform().log.Lines());
}

// The loading page opens first, resets the race on its second frame and starts it when the world
// is loaded; the HUD then opens and the driver's touches reach it.
TEST(RaceRunner, EveryRaceBeginsOnTheLoadingPage) {
  EnteredWorld world;
  headless::RaceRunner runner(world.platform(), world.game());
  RaceResult r;
  const std::size_t before = world.platform().ui.History().size();
  ASSERT_TRUE(runner.Begin({.level = {1, 4}}, r));
  std::vector<std::string> loading;
  for (std::size_t i = before; i < world.platform().ui.History().size(); ++i) {
    const headless::UiEvent& e = world.platform().ui.History()[i];
    if (e.name == "loading") loading.push_back(e.action);
  }
  EXPECT_EQ(loading, (std::vector<std::string>{"window", "close"}));
  EXPECT_EQ(world.game().levelinfo.GetPhase(), LevelInfo::Phase::Racing);
  EXPECT_TRUE(world.platform().log.Contains("race_begin")) << "the page's reset sent the race notice";
  for (int i = 0; i < 5; ++i) runner.Step(r);
  EXPECT_TRUE(world.game().ui.IsOpen("Battle"));
  runner.Finish(r);
}

// The driver's lane changes are swipes that the HUD turns into lane changes: with every direction
// of the HUD locked the car keeps its lane, as the same race unlocked does not.
TEST(RaceRunner, TheHudsLocksHoldTheDriver) {
  const auto lanesTaken = [](bool locked) {
    EnteredWorld world;
    headless::RaceRunner runner(world.platform(), world.game());
    RaceResult r;
    EXPECT_TRUE(runner.Begin({.level = {1, 4}}, r));
    int changes = 0;
    int lane = world.platform().world.Lane(world.game().levelinfo.m_player);
    for (int i = 0; i < 30 * 40 && runner.Step(r); ++i) {
      if (locked && world.game().levelinfo.m_hud) world.game().levelinfo.m_hud->ControlAllOff();
      const int now = world.platform().world.Lane(world.game().levelinfo.m_player);
      changes += now != lane ? 1 : 0;
      lane = now;
    }
    runner.Finish(r);
    return changes;
  };
  EXPECT_GT(lanesTaken(false), 0);
  EXPECT_EQ(lanesTaken(true), 0);
}

// A race that closes without its main task done is lost by task: no cash, no stars. The fresh
// save's car cannot cover the 7,000 m of timed race 5-12 in its minute.
TEST(RaceRunner, ARaceLostByTaskGivesNothing) {
  std::optional<PlayedRace> race;
  for (std::uint64_t seed = 1; seed <= 12 && !race; ++seed) {
    race.emplace(DriverPolicy::Auto, "5_12", seed);
    if (race->result.overType != OVER_TYPE_TASK_FAILED) race.reset();
  }
  ASSERT_TRUE(race) << "no seed from 1 to 12 loses 5_12 by task";
  const RaceResult& r = race->result;
  EXPECT_TRUE(r.closed);
  EXPECT_FALSE(r.win);
  EXPECT_FALSE(r.crashed);
  EXPECT_EQ(r.cash, 0);
  EXPECT_EQ(r.stars, 0);
  EXPECT_EQ(race->world.game().record_level.GetRecordByName("5_12").Stars(), 0);
  EXPECT_NE(race->json.find("\"result\":\"lose\",\"end\":\"task_failed\""), std::string::npos) << race->json;
}

// The default answer to the crash's revive offer is the page's close button: the race is lost.
TEST(RaceRunner, ACrashEndsTheRaceWithTheReviveDeclined) {
  PlayedRace race(DriverPolicy::Crash);
  const RaceResult& r = race.result;
  ASSERT_TRUE(r.closed) << r.error;
  EXPECT_FALSE(r.win);
  EXPECT_TRUE(r.crashed);
  EXPECT_EQ(r.overType, OVER_TYPE_BROKEN);
  EXPECT_TRUE(r.declinedRevive);
  EXPECT_EQ(r.cash, 0);
  EXPECT_EQ(r.revives, 0);
  EXPECT_NE(race.json.find("\"end\":\"broken\""), std::string::npos) << race.json;
}

// The idle driver never leaves its lane, so it sits behind the first car it meets and the
// layout never ends: the runner gives the race up and says so.
TEST(RaceRunner, ARaceThatNeverClosesIsGivenUp) {
  EnteredWorld world;
  headless::RaceRunner runner(world.platform(), world.game());
  const RaceResult r = runner.Run({.level = {1, 4}, .policy = DriverPolicy::Idle, .maxSeconds = 60});
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.closed);
  EXPECT_EQ(r.error, "the race did not close");
  EXPECT_EQ(r.frames, 1800);
  EXPECT_FALSE(world.game().levelinfo.m_player);
}

// A cap that is no time, or more than a frame count holds, is read as none and as the longest.
TEST(RaceRunner, ACapThatIsNoTimeEndsAtOnce) {
  EnteredWorld world;
  headless::RaceRunner runner(world.platform(), world.game());
  const RaceResult none = runner.Run({.level = {1, 4}, .policy = DriverPolicy::Idle, .maxSeconds = std::nan("")});
  EXPECT_TRUE(none.started);
  EXPECT_EQ(none.frames, 0);
  RaceResult endless;
  ASSERT_TRUE(runner.Begin({.level = {1, 4}, .policy = DriverPolicy::Idle, .maxSeconds = 1e300}, endless));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(runner.Step(endless));
  runner.Finish(endless);
}

// The car is wrecked mid-race, the race state's own revive brings it back (as the revive page
// does once paid), and the auto driver still wins.
TEST(RaceRunner, ACrashARevivedCarAndThenAWin) {
  EnteredWorld world;
  headless::RaceRunner runner(world.platform(), world.game());
  RaceResult r;
  ASSERT_TRUE(runner.Begin({.level = *headless::ParseLevelName("1_4"), .policy = DriverPolicy::Auto}, r));
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(runner.Step(r));  // five seconds of the race
  LevelInfo& info = world.game().levelinfo;
  LevelManager* timeline = info.m_levelManager.get();
  ASSERT_NE(timeline, nullptr);
  ASSERT_NE(info.GetPlayerClass(), nullptr);
  info.GetPlayerClass()->m_bCrash = true;
  timeline->GameOver(OVER_TYPE_BROKEN);
  // The end graph offers the revive; the runner is not stepped, so nothing declines it.
  for (int i = 0; i < 30; ++i) headless::RunFrame(world.platform(), world.game());
  EXPECT_TRUE(info.m_bReviving);
  EXPECT_TRUE(world.game().ui.IsOpen("revive"));
  timeline->Revive();
  EXPECT_TRUE(info.IsRaceGoing());
  EXPECT_FALSE(info.GetPlayerClass()->m_bCrash);
  while (runner.Step(r)) {
  }
  runner.Finish(r);
  EXPECT_TRUE(r.closed) << r.error;
  EXPECT_TRUE(r.win);
  EXPECT_EQ(r.revives, 1);
  EXPECT_FALSE(r.declinedRevive);
}

// The crash driver's offers answered on the revive page: paid while the crystals last, by video
// where the edition offers one, or refused; the race state counts what the page did.
TEST(RaceRunner, TheReviveOfferIsAnsweredOnThePageAsTheOptionsSay) {
  struct Case {
    const char* name;
    headless::ReviveChoice choice;
    std::string edition;
    double crystals;
    int revives;
    double crystalsLeft;
  };
  const Case cases[] = {
      {"quit", headless::ReviveChoice::Quit, "", 100, 0, 100},
      {"pay while it lasts", headless::ReviveChoice::Pay, "", 20, 2, 5},
      {"pay short", headless::ReviveChoice::Pay, "", 4, 0, 4},
      {"video", headless::ReviveChoice::Video, "googleplay", 0, 1, 0},
      {"video not offered", headless::ReviveChoice::Video, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld world(c.edition, 7);
    world.Boot();
    headless::MarkRaceTutorialsDone(world.game());
    world.game().EnterGame();
    world.game().currency.m_crystal = c.crystals;
    headless::RaceRunner runner(world.platform(), world.game());
    const RaceResult r =
        runner.Run({.level = *headless::ParseLevelName("1_4"), .policy = DriverPolicy::Crash, .revive = c.choice});
    ASSERT_TRUE(r.closed) << r.error;
    EXPECT_FALSE(r.win);
    EXPECT_EQ(r.revives, c.revives);
    EXPECT_TRUE(r.declinedRevive);  // the last offer is always refused: the crash driver crashes again
    EXPECT_EQ(world.game().currency.m_crystal, c.crystalsLeft);
    // The race is left with no result page over the next one.
    EXPECT_FALSE(world.game().ui.IsOpen("winlose_lose"));
    EXPECT_FALSE(world.game().ui.IsOpen("revive"));
  }
}

TEST(RaceRunner, ALevelThatDoesNotExistOrCannotStartIsRefused) {
  GameWorld world;
  world.Boot();
  world.game().EnterGame();
  headless::RaceRunner runner(world.platform(), world.game());
  EXPECT_EQ(runner.Run({.level = {9, 9}}).error, "no such level");
  // What `tarvik race` prints for a race whose layout is not written.
  testing::RemoveLayout(world.game(), "data_level5index25");
  const RaceResult missing = runner.Run({.level = {5, 25}});
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.error, "the level cannot start: layouts not authored yet: data_level5index25");
}

// The item buttons as the driver taps them on the HUD: what the HUD shows decides, a use takes
// one, and buttons 0 and 1 share the HUD's cooldown, during which they take no touch.
TEST(RaceRunner, TheItemButtonsAreTappedOnTheHudWithItsCooldown) {
  EnteredWorld world;
  Game& game = world.game();
  // Two rampages and no missile.
  game.item_data.AddItemCount("item_crush", 2 - game.item_data.GetItemCount("item_crush"));
  game.item_data.AddItemCount("item_missile", -game.item_data.GetItemCount("item_missile"));
  ASSERT_EQ(game.item_data.GetItemCount("item_crush"), 2);
  headless::RaceRunner runner(world.platform(), game);
  RaceResult r;
  ASSERT_TRUE(runner.Begin({.level = {1, 4}, .policy = DriverPolicy::Idle}, r));
  for (int i = 0; i < 10; ++i) runner.Step(r);
  headless::HudTouches hands(world.platform());
  hands.Reset();
  EXPECT_EQ(hands.Hud().items[0], 0);
  EXPECT_EQ(hands.Hud().items[1], 2);
  hands.UseItem(1);
  EXPECT_EQ(game.item_data.GetItemCount("item_crush"), 1);
  EXPECT_EQ(hands.Hud().items[1], 0);  // cooling down: the button takes no touch
  hands.UseItem(1);
  EXPECT_EQ(game.item_data.GetItemCount("item_crush"), 1);
  world.Frames(30 * 3);  // the first cooldown is 2 s
  EXPECT_EQ(hands.Hud().items[1], 1);
  hands.UseItem(1);
  EXPECT_EQ(game.item_data.GetItemCount("item_crush"), 0);
  hands.UseItem(3);  // no such button
  runner.Finish(r);
}

TEST(RaceRunner, LevelNames) {
  EXPECT_EQ(headless::ParseLevelName("2_14")->type, 2);
  EXPECT_EQ(headless::ParseLevelName("2_14")->index, 14);
  EXPECT_EQ(headless::ParseLevelName("0_1")->type, 0);  // the endless race
  for (std::string_view bad : {"", "1", "1_", "_4", "a_4", "1_4x", "0_-1", "1_0", "-1_1", "0_0"}) {
    EXPECT_FALSE(headless::ParseLevelName(bad)) << bad;
  }
}

}  // namespace
}  // namespace tarvik::testing

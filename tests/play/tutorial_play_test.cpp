// A fresh install played by touches through every tutorial: the steer race, the first car, the
// tilt race, the first upgrade, the item race and the endless tutorial. The automatic player
// decides every move it has a step for; where it has none yet, the player's obvious tap stands in
// (the result page's continue, the career button, the next level of chapter 1). After each
// tutorial the step, the cars, the balances and the save are checked.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "ui/ui.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "headless/play/reward_claims.h"
#include "play/play_fixture.h"
#include "race/levelinfo.h"

namespace tarvik::testing {
namespace {

// Step positions of the tutorial progress.
constexpr int kMove = 1, kBuyCar = 2, kTilt = 3, kUpgrade = 4, kItem = 5, kReward = 6;

class TutorialPlay : public ::testing::Test {
 protected:
  // A fresh install of that edition on a save file.
  void Install(std::string edition = "") {
    run.options().edition = std::move(edition);
    run.options().save = (std::filesystem::temp_directory_path() /
                          ("tarvik_tutorials_" + std::to_string(::getpid()) + ".db"))
                             .string();
    std::filesystem::remove(run.options().save);
    run.Open();
  }
  ~TutorialPlay() override {
    if (!run.session) return;
    run.script.reset();
    m_player.reset();
    run.session.reset();
    std::filesystem::remove(run.options().save);
  }

  Game& game() { return run.session->game(); }
  std::string Top() {
    const platform::UiControl* top = run.session->platform().ui.TopPage();
    return top ? top->Name() : "";
  }

  // The tap a player makes where the automatic player has no step yet.
  std::optional<std::string> StandIn() {
    const std::string top = Top();
    if (top == "winlose_win") return "tap btn_win_continue";
    if (std::optional<headless::RewardTap> claim = headless::NextRewardTap(run.session->platform().ui)) {
      return claim->Command();
    }
    if (top == "gamemodel") return "tap btn_stage";
    if (top == "car_shop") return "tap btn_continue_garage";
    if (top == "lv_map") return "tap btn_map1";
    if (top == "lv_maplist") return "tap li_level " + std::to_string(m_nextLevel);
    if (top != "lv_content") return std::nullopt;
    // Continue, start, then the fuel payment plays out before the race loads.
    return m_levelTaps == 0 ? "tap btn_lv_continue" : m_levelTaps == 1 ? "tap btn_start_level" : "frames 5";
  }

  // Plays until `done` holds; false (with the test failed) when a move is refused or the player
  // stops first.
  bool PlayUntil(const std::function<bool()>& done, int most = 3000) {
    if (!m_player) {
      m_player.emplace(*run.session);
      m_player->Attach(*run.script);
    }
    headless::AutoPlayer& player = *m_player;
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      if (Top() != "lv_content") m_levelTaps = 0;
      headless::AutoPlayer::Move move = player.Next();
      if (move.command.empty()) {
        std::optional<std::string> tap = StandIn();
        if (!tap) {
          ADD_FAILURE() << "the player stopped: " << move.stop;
          return false;
        }
        move.command = *tap;
      }
      if (move.command == "tap btn_lv_continue" || move.command == "tap btn_start_level") ++m_levelTaps;
      if (!player.Run(*run.script, move)) {
        std::string trail;
        for (std::size_t k = run.lines.size() > 12 ? run.lines.size() - 12 : 0; k < run.lines.size(); ++k) {
          trail += "\n" + run.lines[k].substr(0, 160);
        }
        ADD_FAILURE() << "refused: " << run.lines.back() << trail;
        return false;
      }
    }
    ADD_FAILURE() << "not done after " << most << " moves; on " << Top() << "; last: " << run.lines.back();
    return false;
  }

  int Step() { return game().record_account.m_tutorial_step; }
  bool Owns(std::string_view car) {
    const CarRecord* entry = game().record_car.GetRecordByName(car);
    return entry && entry->unlock;
  }
  bool Won(std::string_view level) {
    if (run.lines.empty()) return false;
    const nlohmann::json last = run.Last();
    return last.contains("race") && last["race"]["level"] == level && last["race"]["result"] == "win";
  }
  bool Running(std::string_view graph) { return run.session->platform().entities.IsGraphRunning(graph); }
  // The game closed and opened again on the same save, up to the start screen's start-up: the
  // step as the save holds it.
  int SavedStep() {
    run.session->Close();
    if (!run.session->Open(m_error)) return 0;
    // The start screen loads the save when it first opens, after the logo pages.
    for (int i = 0; i < 600 && !game().IsStarted(); ++i) run.session->Frames(1);
    return Step();
  }

  PlayRun run;
  std::optional<headless::AutoPlayer> m_player;  // kept: the runner holds its commands
  int m_nextLevel = 2;
  int m_levelTaps = 0;  // taps on the level start this visit
  std::string m_error;
};

TEST_F(TutorialPlay, AFreshInstallIsLedThroughEveryTutorialByTouches) {
  Install();
  // The steer race: straight from the start screen into 1_1 in the test-drive car.
  ASSERT_TRUE(PlayUntil([&] { return Won("1_1"); }));
  EXPECT_EQ(Step(), kMove);
  EXPECT_FALSE(Running("graph/tutorial_move.xml"));
  EXPECT_EQ(run.Last()["race"]["end"], "task_finished");
  const double cashAfterRace1 = game().currency.GetCash();

  // The garage ends the steer step and leads the purchase of the first car, then to level 1_2.
  ASSERT_TRUE(PlayUntil([&] { return Running("graph/tutorial_tilt.xml"); }));
  EXPECT_EQ(Step(), kTilt);
  const std::string firstCar(*game().car_data.GetCarName(1));
  EXPECT_TRUE(Owns(firstCar));
  EXPECT_LT(game().currency.GetCash(), cashAfterRace1);  // the car was paid for
  EXPECT_EQ(game().levelinfo.m_name, "1_2");
  EXPECT_FALSE(Running("graph/tutorial_buy_car.xml"));

  // The tilt race; its win ends the tilt step, and the garage leads the first upgrade.
  ASSERT_TRUE(PlayUntil([&] { return Won("1_2"); }));
  EXPECT_EQ(Step(), kUpgrade);
  ASSERT_TRUE(PlayUntil([&] { return Step() == kItem && !Running("graph/tutorial_upgrade.xml"); }));
  EXPECT_GE(game().record_car.GetRecordByName(firstCar)->lv_engine, 1);

  // The item race; pressing both items ends the item step, which is saved at once.
  m_nextLevel = 3;
  ASSERT_TRUE(PlayUntil([&] { return Won("1_3"); }));
  EXPECT_EQ(Step(), kReward);
  EXPECT_FALSE(Running("graph/tutorial_use_item.xml"));

  // Level 1_4 is open: the garage's endless tutorial leads back to the lobby and its endless
  // button, and removes itself at the press.
  ASSERT_TRUE(PlayUntil([&] { return Running("graph/tutorial_endless.xml"); }));
  ASSERT_TRUE(PlayUntil([&] { return !Running("graph/tutorial_endless.xml"); }));
  EXPECT_TRUE(game().ui.IsOpen("rank_page") || !game().ui.IsOpen("gamemodel"));
  EXPECT_EQ(SavedStep(), kReward) << m_error;
  EXPECT_TRUE(Owns(firstCar));
}

// Mend: a car pack bought while the buy-car step runs (the publisher edition offers one in the
// tutorial) is not lost when the game closes before the step is done, although the tutorial's
// saves write nothing until then.
TEST_F(TutorialPlay, ACarPackBoughtDuringTheBuyCarTutorialSurvivesAQuitBeforeTheStepIsDone) {
  Install("android_tq");
  ASSERT_TRUE(PlayUntil([&] { return Won("1_1"); }));
  ASSERT_TRUE(PlayUntil([&] { return game().ui.IsOpen("carbag"); }));
  EXPECT_TRUE(Running("graph/tutorial_buy_car_cn.xml"));
  EXPECT_FALSE(Running("graph/tutorial_buy_car.xml"));
  ASSERT_TRUE(run.script->RunLine("store approve"));
  ASSERT_TRUE(run.script->RunLine("tap btn_buy_giftbag"));
  for (int i = 0; i < 300 && !Owns("porsche911"); ++i) run.session->Frames(1);
  ASSERT_TRUE(Owns("porsche911"));
  EXPECT_EQ(Step(), kBuyCar);
  // The delivery shows the garage again; the tutorial that runs is not started a second time.
  const std::vector<std::string> running = run.session->platform().entities.graphs.RunningGraphs();
  EXPECT_EQ(std::count(running.begin(), running.end(), "graph/tutorial_buy_car_cn.xml"), 1);

  EXPECT_EQ(SavedStep(), kBuyCar) << m_error;
  EXPECT_TRUE(Owns("porsche911"));
}

}  // namespace
}  // namespace tarvik::testing

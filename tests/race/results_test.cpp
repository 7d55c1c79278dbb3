// The end of a race: golden results of a career win, a loss by task and an endless race worked
// out by hand, stars only on a win, the fuel refund of paid fuel only, and one save per race.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_item.h"
#include "core/records/record_task.h"
#include "core/tutorial.h"
#include "race_fixture.h"
#include "screens/garage/garage_page.h"
#include "screens/ranked/faces/gameover_endless.h"

namespace tarvik::testing {
namespace {

class ResultsTest : public ::testing::Test {
 protected:
  double Achv(std::string_view name) {
    for (const AchvEntry& e : w.game().record_achv.m_achv) {
      if (e.name == name) return e.curcount;
    }
    ADD_FAILURE() << "no achievement " << name;
    return 0;
  }
  int Items(std::string_view name) { return w.game().record_item.GetCount(name); }
  std::vector<std::string> Notices(std::string_view name) {
    std::vector<std::string> params;
    for (const auto& n : w.platform().phone.Notices()) {
      if (n.name == name) params.push_back(n.param.value_or(""));
    }
    return params;
  }
  LevelEntry& Level(std::string_view name) { return w.game().record_level.GetRecordByName(name); }
  bool Closed(std::string_view page) {
    for (const auto& e : w.platform().ui.History()) {
      if (e.action == "close" && e.name == page) return true;
    }
    return false;
  }
  // Draws for the five drop slots of level order 5 (1_4): body_ssp_1, body_ssp_1, oil_1,
  // nothing (0.3 is not below the slot's 0.3), money_1.
  void ScriptDrops() {
    for (double u : {0.75, 0.1, 0.65, 0.3, 0.05}) w.random().Push(u);
  }

  RaceWorld w;
};

// Level 1_4: tasks R_NOS_TIME 3, R_HIT_OVER_COUNT 4, R_HIT_OVER_COUNT 10; base gold 110, task gold
// 55, team experience 50. Car factor 1, VIP 2 (cash × 1.4, items × 2).
TEST_F(ResultsTest, ACareerWinPaysTheGoldenNumbers) {
  w.game().currency.m_vip = 2;
  w.Choose(1, 4);
  w.PayFuel();
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 4);  // 120 points; task 1
  w.KnockOvers(5);                     // 5 × 50 + bonus 3 × (0+1+2+3+4) = 280; task 2
  w.EndChains();                       // knock-over chain 5: 275
  w.Coins(25);                         // 150
  w.Drive(3000.6);                     // 3000
  const double cash = w.game().currency.GetCash();
  const double fuel = w.game().currency.m_vitality;
  const double teamExp = w.game().record_car.m_sl_carTeamExp;
  const int saves = w.Saves();
  const int body = Items("body_ssp_1"), oil = Items("oil_1"), money = Items("money_1");
  ScriptDrops();
  w.platform().ui.OpenWindow("Battle");  // the HUD of the race

  w.info().GameOver();

  // Score: 3000 + perfect race 100 + 120 + 280 + 275 + 150 + the booked overtake chain 0.
  EXPECT_EQ(w.info().m_levelScore, 3925);
  EXPECT_EQ(w.info().m_totalScore, 3925);
  EXPECT_TRUE(w.info().IsWin());
  // Gold: 25 coins + 110 + 55 = 190; × 1.4 = 266; + the coins again = 291.
  EXPECT_EQ(w.info().m_levelGold, 190);
  EXPECT_EQ(w.info().m_levelGoldVip, 266);
  EXPECT_EQ(w.info().m_levelGoldTotal, 291);
  EXPECT_EQ(w.game().currency.GetCash(), cash + 291);
  EXPECT_EQ(w.info().m_levelExp, 50);
  EXPECT_EQ(w.game().record_car.m_sl_carTeamExp, teamExp + 50);
  EXPECT_EQ(w.game().currency.m_vitality, fuel);  // no refund on a win

  // Stars for the two finished tasks, each counted once.
  EXPECT_TRUE(Level("1_4").task1 && Level("1_4").task2);
  EXPECT_FALSE(Level("1_4").task3);
  EXPECT_EQ(Achv("A_STARS"), 2);
  EXPECT_EQ(Achv("A_MILEAGE"), 3);
  EXPECT_EQ(Achv("A_PERFECT_COUNT"), 1);

  // Items: one draw per slot, each count × 2 at VIP 2; the list keeps count 1 per item.
  std::vector<std::string> drawn;
  for (const LevelItemReward& r : w.info().m_levelItemReward) {
    drawn.push_back(r.itemName);
    EXPECT_EQ(r.count, 1);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"body_ssp_1", "body_ssp_1", "oil_1", "money_1"}));
  EXPECT_EQ(Items("body_ssp_1"), body + 4);
  EXPECT_EQ(Items("oil_1"), oil + 2);
  EXPECT_EQ(Items("money_1"), money + 2);

  // Rows in counter order, with their own points.
  ASSERT_EQ(w.info().m_achvList.size(), 8u);
  EXPECT_EQ(w.info().m_achvList[0].name, "R_MILEAGE");
  EXPECT_EQ(w.info().m_achvList[0].valueString, "3000.6 M");
  EXPECT_EQ(w.info().m_achvList[5].name, "R_HIT_CHAIN");
  EXPECT_EQ(w.info().m_achvList[5].point, 500);
  EXPECT_EQ(w.info().m_achvList[7].name, "R_SCORE");
  EXPECT_EQ(w.info().m_achvList[7].value, 3925);

  EXPECT_EQ(Notices("race_over"), (std::vector<std::string>{"1_4_2_1"}));
  EXPECT_EQ(Notices("first_race_over"), (std::vector<std::string>{"1_4_2"}));
  EXPECT_TRUE(Notices("failed_mission").empty());
  EXPECT_TRUE(Closed("Battle"));
  EXPECT_EQ(w.platform().ui.Window(), "winlose_win");
  EXPECT_EQ(w.car->stopUnitCalls, 0);
  EXPECT_EQ(w.game().record_task.GetSlot(2)->step, 1);
  EXPECT_EQ(w.game().record_task.GetSlot(1)->step, 0);
  w.game().AfterFrame();  // the save after the frame
  EXPECT_EQ(w.Saves(), saves + 1);
  EXPECT_TRUE(w.info().m_bGameOver);
}

TEST_F(ResultsTest, TheRunningChainsAreBookedBeforeTheScore) {
  w.Choose(1, 4);
  w.StartRace();
  w.Overtakes(2);  // still running at the race end
  w.info().GameOver();
  EXPECT_EQ(w.car->stopChainCalls, 1);
  // 2 overtakes: 60 + bonus 3; chain 2: 43; perfect race 100.
  EXPECT_EQ(w.info().m_totalScore, 206);
}

TEST_F(ResultsTest, ACareerWinWithOnlyTheMainTaskAtVipZeroPaysTheCoinsTwice) {
  w.Choose(1, 4);
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 3);
  w.Coins(13);
  const double cash = w.game().currency.GetCash();
  w.info().GameOver();
  EXPECT_EQ(w.info().m_levelGold, 13 + 110);
  EXPECT_EQ(w.info().m_levelGoldVip, 13 + 110);
  EXPECT_EQ(w.game().currency.GetCash(), cash + 2 * 13 + 110);
}

TEST_F(ResultsTest, AWinOnALevelWhoseMainStarWasEarnedCountsOnlyNewStars) {
  Level("1_4").task1 = true;
  w.Choose(1, 4);
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 3);
  w.KnockOvers(4);
  w.info().GameOver();
  EXPECT_EQ(Achv("A_STARS"), 1);
  EXPECT_EQ(Level("1_4").Stars(), 2);
  EXPECT_EQ(Notices("race_over"), (std::vector<std::string>{"1_4_2_1"}));
}

// Lost by the main task (R_NOS_TIME 2 of 3) with tasks 2 and 3 met; VIP 0; fuel paid.
TEST_F(ResultsTest, ALossByTaskStoresNoStarsDrawsItemsAndRefundsThePaidFuel) {
  w.info().m_levelGoldVip = 777;  // the previous race's value stays
  w.Choose(1, 4);
  w.PayFuel();
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 2);
  w.KnockOvers(10);
  w.Coins(9);
  const double cash = w.game().currency.GetCash();
  const double fuel = w.game().currency.m_vitality;
  const int body = Items("body_ssp_1");
  ScriptDrops();

  w.info().GameOver();

  EXPECT_FALSE(w.info().IsWin());
  EXPECT_TRUE(w.tasks().IsTaskFinished(2) && w.tasks().IsTaskFinished(3));
  EXPECT_EQ(Level("1_4").Stars(), 0);
  EXPECT_EQ(Achv("A_STARS"), 0);
  EXPECT_EQ(w.game().currency.GetCash(), cash);
  EXPECT_EQ(w.info().m_levelGold, 0);
  EXPECT_EQ(w.info().m_levelGoldVip, 777);
  EXPECT_EQ(w.game().currency.m_vitality, fuel + w.game().channel.m_vitality);
  EXPECT_EQ(w.info().m_levelItemReward.size(), 4u);
  EXPECT_EQ(Items("body_ssp_1"), body + 2);  // × 1 at VIP 0
  EXPECT_EQ(Notices("failed_mission"), (std::vector<std::string>{"1_4"}));
  EXPECT_EQ(Notices("race_over"), (std::vector<std::string>{"1_4_0_1"}));
  EXPECT_EQ(w.platform().ui.Window(), "winlose_lose");
  EXPECT_EQ(w.car->stopUnitCalls, 1);
}

TEST_F(ResultsTest, ALossByCrashDrawsNothing) {
  w.Choose(1, 4);
  w.PayFuel();
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 5);
  w.car->m_bCrash = true;
  const double fuel = w.game().currency.m_vitality;
  const std::size_t sounds = w.platform().sound.Played().size();
  w.info().GameOver();
  EXPECT_FALSE(w.info().IsWin());
  EXPECT_TRUE(w.info().m_levelItemReward.empty());
  EXPECT_TRUE(w.platform().log.Contains("player fail!!"));
  // No item is drawn: the only draws are the files of the lose page's sound cues.
  EXPECT_EQ(w.random().Drawn(), w.platform().sound.Played().size() - sounds);
  EXPECT_EQ(Notices("failed_die"), (std::vector<std::string>{"1_4"}));
  EXPECT_EQ(w.game().currency.m_vitality, fuel + w.game().channel.m_vitality);
}

struct RefundCase {
  std::string edition;
  bool paid;
  bool refunded;
};
void PrintTo(const RefundCase& c, std::ostream* os) {
  *os << "edition '" << c.edition << "'" << (c.paid ? " paid" : " unpaid");
}

class FuelRefundTest : public ::testing::TestWithParam<RefundCase> {};

TEST_P(FuelRefundTest, ALostCareerRaceGivesBackOnlyThePaidFuel) {
  const RefundCase& c = GetParam();
  RaceWorld w(c.edition);
  w.Choose(1, 4);
  if (c.paid) w.PayFuel();
  w.StartRace();
  const double fuel = w.game().currency.m_vitality;
  w.info().GameOver();
  ASSERT_FALSE(w.info().IsWin());
  EXPECT_EQ(w.game().currency.m_vitality, fuel + (c.refunded ? w.game().channel.m_vitality : 0));

  // The payment belonged to that race: the next one, unpaid, refunds nothing.
  w.StartRace();
  const double after = w.game().currency.m_vitality;
  w.info().GameOver();
  EXPECT_EQ(w.game().currency.m_vitality, after);
}

INSTANTIATE_TEST_SUITE_P(Editions, FuelRefundTest,
                         ::testing::Values(RefundCase{"", true, true}, RefundCase{"", false, false},
                                           RefundCase{"googleplay", true, true}, RefundCase{"ios", true, false},
                                           RefundCase{"wp8", true, false}));

TEST_F(ResultsTest, AnEndlessRaceIsWonByNoneAndNeverRefunded) {
  w.Choose(0, 1);
  w.PayFuel();
  w.StartRace();
  const double fuel = w.game().currency.m_vitality;
  w.info().GameOver();
  EXPECT_FALSE(w.info().IsWin());
  EXPECT_EQ(w.game().currency.m_vitality, fuel);
}

// Endless, car factor 1, VIP 2: 5400 m and 12 coins score 5400 + 72 = 5472.
TEST_F(ResultsTest, AnEndlessResultPaysByScore) {
  w.game().currency.m_vip = 2;
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(5400);
  w.Coins(12);
  w.car->m_bArrest = true;
  w.draw.keys = {"evo_kit_b", "money_1"};
  const double cash = w.game().currency.GetCash();
  const int evo = Items("evo_kit_b");

  w.info().GameOver();

  EXPECT_EQ(w.info().m_totalScore, 5472);
  // floor(5472 / 20) = 273; × 1.4 = 382.2 → 382; then the coins.
  EXPECT_EQ(w.info().m_levelGoldVip, 382);
  EXPECT_EQ(w.game().currency.GetCash(), cash + 382 + 12);
  EXPECT_EQ(w.info().m_levelGold, 0);
  EXPECT_EQ(w.info().m_levelGoldTotal, 0);
  // floor(5472 / 1800) = 3: the first threshold above it (6) is the second: 2 items.
  EXPECT_EQ(w.draw.asked, (std::vector<int>{1, 2}));
  auto* page = w.game().ui.Script<GameoverEndless>("gameover_endless");
  // The endless result's logic takes the two items drawn, counted before the VIP multiplier.
  ASSERT_NE(page, nullptr);
  int listed = 0;
  for (const auto& [item, count] : page->m_itemList) listed += count;
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(Items("evo_kit_b"), evo + 2);
  EXPECT_TRUE(w.info().m_levelItemReward.empty());

  EXPECT_TRUE(w.info().m_bNewRecord);
  EXPECT_EQ(Level("0_1").score, 5472);
  EXPECT_EQ(Notices("endless_mile"), (std::vector<std::string>{"5_1_1"}));
  EXPECT_EQ(Notices("failed_arrest"), (std::vector<std::string>{"0_1"}));
  EXPECT_TRUE(Notices("race_over").empty());
  EXPECT_EQ(Level("0_1").Stars(), 0);
  EXPECT_EQ(Achv("A_MILEAGE"), 5);
  EXPECT_EQ(Achv("A_PERFECT_COUNT"), 0);
  EXPECT_FALSE(Closed("Battle"));
  EXPECT_EQ(w.platform().ui.Window(), "gameover_endless");
  EXPECT_EQ(w.game().record_task.GetSlot(1)->step, 1);
  EXPECT_EQ(w.game().record_task.GetSlot(2)->step, 0);
}

TEST_F(ResultsTest, TheEndlessPageListsTheItemsBeforeTheVipMultiplier) {
  auto page = std::make_shared<GameoverEndless>();
  page->m_itemList["stale"] = 9;
  w.game().ui.RegisterScript("gameover_endless", page);
  w.game().currency.m_vip = 5;  // items × 4
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(20000);  // floor(20000 / 1800) = 11: below 15, the fourth threshold: 4 items
  w.draw.keys = {"evo_kit_b", "money_1"};
  const int money = Items("money_1");
  w.info().GameOver();
  EXPECT_EQ(page->m_itemList, (std::map<std::string, int, std::less<>>{{"evo_kit_b", 2}, {"money_1", 2}}));
  EXPECT_EQ(Items("money_1"), money + 8);
}

struct EndlessItemsCase {
  double score;
  int items;
};
void PrintTo(const EndlessItemsCase& c, std::ostream* os) { *os << "score " << c.score; }

class EndlessItemCountTest : public ResultsTest, public ::testing::WithParamInterface<EndlessItemsCase> {};

TEST_P(EndlessItemCountTest, TheScoreDecidesHowManyItemsAreDrawn) {
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(GetParam().score);  // the only points of the race
  w.info().GameOver();
  ASSERT_EQ(w.info().m_totalScore, GetParam().score);
  EXPECT_EQ(static_cast<int>(w.draw.asked.size()), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Scores, EndlessItemCountTest,
                         ::testing::Values(EndlessItemsCase{0, 1}, EndlessItemsCase{5399, 1}, EndlessItemsCase{5400, 2},
                                           EndlessItemsCase{179999, 13}, EndlessItemsCase{180000, 13}));

TEST_F(ResultsTest, AnEndlessScoreOf1999Pays99BeforeTheCoins) {
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(1999);
  const double cash = w.game().currency.GetCash();
  w.info().GameOver();
  EXPECT_EQ(w.info().m_levelGoldVip, 99);
  EXPECT_EQ(w.game().currency.GetCash(), cash + 99);
}

TEST_F(ResultsTest, OnlyABetterEndlessScoreIsANewRecord) {
  Level("0_1").score = 3000;
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(3000);
  w.info().GameOver();
  EXPECT_FALSE(w.info().m_bNewRecord);
  EXPECT_EQ(Level("0_1").score, 3000);
}

TEST_F(ResultsTest, FirstRaceOverIsSentOnTheFirstPlayOnly) {
  w.Choose(1, 4);
  w.StartRace();
  w.info().GameOver();
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 3);
  w.info().GameOver();
  EXPECT_EQ(Notices("first_race_over"), (std::vector<std::string>{"1_4_0"}));
  EXPECT_EQ(Notices("race_over"), (std::vector<std::string>{"1_4_0_1", "1_4_1_1"}));
}

TEST_F(ResultsTest, TheRaceClosesOnceAndSavesOnce) {
  w.Choose(1, 4);
  w.StartRace();
  w.tasks().AddTime("R_NOS_TIME", 3);
  // The end graph calls in again while the results are being worked out.
  w.car->onStopChain = [this] { w.info().GameOver(); };
  const double cash = w.game().currency.GetCash();
  const int saves = w.Saves();
  w.info().GameOver();
  w.info().GameOver();
  // The save runs once the frame is done, once.
  EXPECT_EQ(w.Saves(), saves);
  w.game().AfterFrame();
  w.game().AfterFrame();
  EXPECT_EQ(w.Saves(), saves + 1);
  EXPECT_EQ(w.game().currency.GetCash(), cash + 110);
  EXPECT_EQ(w.car->stopChainCalls, 1);
  EXPECT_EQ(Notices("race_over").size(), 1u);
  EXPECT_EQ(w.game().record_task.GetSlot(2)->step, 1);

  // The next race closes again, with its own save.
  w.StartRace();
  w.info().GameOver();
  w.game().AfterFrame();
  EXPECT_EQ(w.Saves(), saves + 2);
}

TEST_F(ResultsTest, AWinAt1_2CompletesTheTiltTutorial) {
  ASSERT_TRUE(w.game().tutorial.IsTutorialStep("TUTORIAL_STEP_TILT"));
  w.Choose(1, 2);  // main task R_COIN_COUNT 20
  w.StartRace();
  w.Coins(20);
  w.info().GameOver();
  EXPECT_TRUE(w.game().tutorial.IsTutorialDone("TUTORIAL_STEP_TILT"));
}

TEST_F(ResultsTest, ATrialRaceNamesTheTrialCarToTheGarage) {
  auto garage = std::make_shared<GaragePage>(w.game());
  w.game().ui.RegisterScript("car_shop", garage);
  w.game().car_data.m_bInTrail = true;
  w.game().car_data.m_trailCarIndex = 7;
  w.Choose(1, 4);
  w.StartRace();
  w.info().GameOver();
  EXPECT_EQ(garage->m_specific_car, 7);
}

TEST_F(ResultsTest, WithoutALevelNothingCloses) {
  w.info().m_levelData = nullptr;
  w.info().GameOver();
  EXPECT_FALSE(w.info().m_bGameOver);
  EXPECT_TRUE(w.platform().log.Contains("levelinfo:GameOver: no level chosen"));
}

}  // namespace
}  // namespace tarvik::testing

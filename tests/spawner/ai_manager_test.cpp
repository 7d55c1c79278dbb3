/*
 * Checks how the spawner turns messages, levels and random draws into traffic. Layout messages
 * load a list of row distances, and later Update calls spawn and pass the rows until the layout
 * stops. The block level sets the relative speed shared through the race info, while group draws
 * use random values queued beforehand, so their order decides which car comes out. Unknown names
 * are expected to be logged and to spawn nothing.
 */
#include <gtest/gtest.h>

#include "data/level_data.h"
#include "spawner_fixture.h"
#include "traffic/spawn_tables.h"

namespace tarvik::testing {
namespace {

// The message only loads the layout; the first Update spawns the burst. A row lies 50 m beyond its
// list entry: row 1 has entry 30 and so position 80, while row 6 at 230 m corresponds to entry
// 180. The trailing 10 in the message becomes the block level, which brings the relative speed of
// 180.
TEST(Layout, StartBurstPlacesRowsTwoToSixAtTheirGapsPlusFifty) {
  SpawnerRace race;
  race.spawner().HandleMsg("msg_traffic_data", "data_tutor1_10");
  EXPECT_EQ(race.spawner().m_state, AiManager::STATE_DATA);
  EXPECT_EQ(race.spawner().m_blockLevel, 10);
  EXPECT_DOUBLE_EQ(race.info().m_relativeSpeed, 180);
  EXPECT_DOUBLE_EQ(race.spawner().m_dataDistList.at(0), 30);
  EXPECT_EQ(race.At(80), 0u);  // row 1 never spawns
  race.spawner().Update(headless::kFrameTime);
  EXPECT_EQ(race.spawner().m_respawnStep, 6);
  EXPECT_GE(race.At(110), 1u);  // row 2: a centre coin line from 110 m
  EXPECT_EQ(race.At(140), 1u);  // row 3: one car
  EXPECT_EQ(race.At(230), 3u);  // row 6: a car, the coin carrier named directly, a row-2 coin
  EXPECT_EQ(race.info().GetAICarCount(), 5);
  EXPECT_EQ(race.info().m_coinCarrier, 0);  // a direct coin carrier does not count
}

TEST(Layout, PassingARowSpawnsTheRowSixPastItAndTheLastRowEndsTheLayout) {
  SpawnerRace race;
  race.spawner().HandleMsg("msg_traffic_data", "data_little100_10");
  AiManager& s = race.spawner();
  s.Update(headless::kFrameTime);  // the start burst
  const int rows = static_cast<int>(s.m_dataDistList.size());
  for (int step = 1; step <= rows; ++step) {
    // List entries are running distances from the start, so mileage just past entry step - 1 means
    // that row is passed, and the player step moves on by one per Update.
    s.m_relativeMileage = s.m_dataDistList[static_cast<std::size_t>(step - 1)] + 5;  // a standing player loses a little
    s.Update(headless::kFrameTime);
    EXPECT_EQ(s.m_playerStep, step + 1);
  }
  EXPECT_EQ(s.m_state, AiManager::STATE_DATA);
  EXPECT_GT(s.DataProgress(), 0.99);
  // Passing the last row leaves the state at STATE_DATA; it takes one more Update to stop and log
  // the end.
  s.Update(headless::kFrameTime);
  EXPECT_EQ(s.m_state, AiManager::STATE_STOP);
  EXPECT_TRUE(race.Logged("msg_traffic_data_over"));
}

TEST(Layout, WaitForClearHoldsTheMileageUntilThePlayerLeads) {
  SpawnerRace race;
  race.spawner().HandleMsg("msg_traffic_data", "data_tutor1_10");
  AiManager& s = race.spawner();
  s.Update(headless::kFrameTime);
  s.WaitForClear();
  const double mileage = s.m_relativeMileage;
  // A whole second passes here, yet the mileage must stay exactly equal, because the wait freezes
  // it rather than slowing it.
  s.Update(1);
  EXPECT_TRUE(s.m_bWaitingForClear);  // cars lie ahead
  EXPECT_EQ(s.m_relativeMileage, mileage);
  race.info().RemoveAllAICar();
  race.platform().world.Step(headless::kFrameTime);
  s.Update(headless::kFrameTime);
  EXPECT_FALSE(s.m_bWaitingForClear);
}

struct BlockLevelCase {
  const char* param;
  int level;
  double relativeSpeed;
};

class BlockLevelMessage : public ::testing::TestWithParam<BlockLevelCase> {};

TEST_P(BlockLevelMessage, IsClampedToTheTables) {
  SpawnerRace race;
  race.spawner().HandleMsg("msg_blocklv", GetParam().param);
  EXPECT_EQ(race.spawner().m_blockLevel, GetParam().level);
  EXPECT_DOUBLE_EQ(race.info().m_relativeSpeed, GetParam().relativeSpeed);
}

// Levels run from 1 to 16, so 40 becomes 16 and both 0 and -3 become 1, each with the speed of the
// clamped level. A suffix that is no number is not clamped to 1: it is expected to leave level 2
// and a relative speed of 0.
INSTANTIATE_TEST_SUITE_P(Spawner, BlockLevelMessage,
                         ::testing::Values(BlockLevelCase{"blocklv_7", 7, 120}, BlockLevelCase{"blocklv_40", 16, 240},
                                           BlockLevelCase{"blocklv_0", 1, 50}, BlockLevelCase{"blocklv_-3", 1, 50},
                                           BlockLevelCase{"blocklv_x", 2, 0}));

TEST(BlockLevel, AnAppliedLevelLeavesTheRelativeSpeedAloneAndEdgesHold) {
  SpawnerRace race;
  AiManager& s = race.spawner();
  s.SetBlockLevel(16);
  EXPECT_DOUBLE_EQ(race.info().m_relativeSpeed, 240);
  // 99 is a marker: if BlockLevelUp applied the table again, the speed would return to 240.
  race.info().m_relativeSpeed = 99;
  s.BlockLevelUp(1);
  EXPECT_EQ(s.m_blockLevel, 16);
  EXPECT_DOUBLE_EQ(race.info().m_relativeSpeed, 99);
  s.SetBlockLevel(1);
  s.BlockLevelUp(-1);
  EXPECT_EQ(s.m_blockLevel, 1);
}

TEST(BlockLevel, EndlessRacesTakeTheEndlessRelativeSpeed) {
  SpawnerRace race(0, 1);
  race.spawner().SetBlockLevel(4);
  // Levels count from 1 and the table from 0, so level 4 reads entry 3.
  EXPECT_DOUBLE_EQ(race.info().m_relativeSpeed, IntervalDistLit_endless[3].rlt_speed);
}

// RandomNumber takes one uniform step of 500: u = 0.945 draws 473/500, the coin carrier's band in
// grp_little1 (0.9390 to 0.9531); u = 0.05 draws the pick-up.
TEST(GroupDraw, CoinCarrierIsRedrawnInTheFirstRacesOfAChapter) {
  SpawnerRace race(1, 2);
  race.random().Push(0.945);
  // Used only because the first draw is refused; a refused carrier must not raise the count
  // either.
  race.random().Push(0.05);
  EXPECT_EQ(race.spawner().GetRandCar("grp_little1"), "ai_pika");
  EXPECT_EQ(race.info().m_coinCarrier, 0);
}

TEST(GroupDraw, CoinCarriersCountAndStopAtTwoPerCareerRace) {
  SpawnerRace race(1, 5);
  // The first two draws are accepted and bring the count to 2. The third call draws a carrier
  // again, is refused and takes the 0.05 that follows.
  for (int i = 0; i < 3; ++i) race.random().Push(0.945);
  race.random().Push(0.05);
  EXPECT_EQ(race.spawner().GetRandCar("grp_little1"), "ai_coin_carrier");
  EXPECT_EQ(race.spawner().GetRandCar("grp_little1"), "ai_coin_carrier");
  EXPECT_EQ(race.spawner().GetRandCar("grp_little1"), "ai_pika");
  EXPECT_EQ(race.info().m_coinCarrier, 2);
}

TEST(GroupDraw, RedrawingGivesUpAfterItsBoundAndTakesTheLastDraw) {
  SpawnerRace race(1, 1);
  for (int i = 0; i < AiManager::kMaxCarRedraws; ++i) race.random().Push(0.945);
  // Must stay unused: the bound is spent on the 32 carrier draws, the last of which is returned
  // although refused. One remaining value proves that no further draw was made.
  race.random().Push(0.05);
  EXPECT_EQ(race.spawner().GetRandCar("grp_little1"), "ai_coin_carrier");
  EXPECT_EQ(race.random().Remaining(), 1u);
  EXPECT_TRUE(race.Logged("GetRandCar: grp_little1: still refused after 32 draws"));
}

TEST(UnknownKeys, AreLoggedAndSpawnNothing) {
  SpawnerRace race;
  EXPECT_FALSE(race.spawner().GetRandCar("grp_nosuch"));
  EXPECT_TRUE(race.Logged("error!!!:can not find ai grp:grp_nosuch"));
  EXPECT_FALSE(race.spawner().CreateAI("ai_nosuch", 0, 50));
  EXPECT_TRUE(race.Logged("can not find car:ai_nosuch"));
  EXPECT_FALSE(race.spawner().CreateItem("item_nosuch", 0, 50));
  EXPECT_TRUE(race.Logged("error!!..ai_manager:can not find item:item_nosuch"));
  EXPECT_EQ(race.At(50), 0u);
}

// With 20 m between rows, ten rows end at 30 + 9 * 20 = 210 m, so 230 m, where an eleventh would
// lie, is empty. The effects number three in all, not one per row.
TEST(Bursts, ChestCoinPlacesThreeLanesFromThirtyMetres) {
  SpawnerRace race;
  race.spawner().ChestCoin(10);
  EXPECT_EQ(race.At(30), 3u);
  EXPECT_EQ(race.At(210), 3u);
  EXPECT_EQ(race.At(230), 0u);
  EXPECT_EQ(race.platform().effects.History().size(), 3u);
}

TEST(Spacing, GetDistScalesTheTableByTheLevelRowsRelativeSpeed) {
  SpawnerRace race;
  race.spawner().SetState(AiManager::STATE_STOP);
  // A draw of 0 selects the lower end of the range, which makes the expected distance the table's
  // min times the level row's speed.
  race.random().Push(0);
  const double expected = TrafficData[1].min * race.info().m_levelData->m_relativeSpeed;
  EXPECT_DOUBLE_EQ(race.spawner().GetDist(), expected);
  EXPECT_DOUBLE_EQ(race.spawner().AddBossLv(2), 2);
  // 2 is returned unchanged, whereas 0.5 is raised by 2.
  EXPECT_DOUBLE_EQ(race.spawner().AddBossLv(0.5), 2.5);
}

TEST(Enable, EitherWayClearsTheTraffic) {
  SpawnerRace race;
  race.spawner().CreateAI("ai_dakache", 0, 80);
  ASSERT_EQ(race.info().GetAICarCount(), 1);
  // Switching the spawner on also removes the car placed before, so traffic does not carry over.
  race.spawner().Enable(true);
  EXPECT_EQ(race.info().GetAICarCount(), 0);
  EXPECT_TRUE(race.spawner().m_enabled);
}

}  // namespace
}  // namespace tarvik::testing

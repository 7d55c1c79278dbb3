/*
 * Checks what a traffic car does once it is spawned: the script class its model runs, the speed it
 * gets, and its hits, coins, explosion and lane cut. A test builds its own SpawnerRace, creates
 * the car with CreateAI and, where it needs the script, fetches it with ScriptOf. Several tests
 * call one method twice, because its effect may come only once per car.
 */
#include <gtest/gtest.h>

#include "data/level_data.h"
#include "spawner_fixture.h"

namespace tarvik::testing {
namespace {

template <class Script>
Script* ScriptOf(SpawnerRace& race, platform::EntityId unit) {
  // The cast gives null when the unit runs another script class, so a plain truth check also
  // proves the type.
  return dynamic_cast<Script*>(race.world().ScriptOf(unit));
}

TEST(TrafficCar, ModelsRunTheirModules) {
  SpawnerRace race(1, 5);
  AiManager& s = race.spawner();
  EXPECT_TRUE(ScriptOf<AiMovable>(race, s.CreateAI("ai_pika", 0, 60)));
  EXPECT_TRUE(ScriptOf<AiMovable>(race, s.CreateAI("ai_jiaoche", 0, 70)));
  EXPECT_TRUE(ScriptOf<CoinVehicle>(race, s.CreateAI("ai_coin_carrier", 0, 80)));
  EXPECT_TRUE(ScriptOf<TankWagon>(race, s.CreateAI("ai_oil_carrier", 0, 90)));
  AiCar* plain = ScriptOf<AiCar>(race, s.CreateAI("ai_dakache", 0, 100));
  ASSERT_TRUE(plain);
  // The cast to AiCar would accept a derived class too, so this second cast rules out a movable
  // car.
  EXPECT_FALSE(dynamic_cast<AiMovable*>(plain));
  EXPECT_EQ(plain->m_blockRate, 0);
  EXPECT_EQ(race.info().GetAICarCount(), 5);
  EXPECT_EQ(s.GetLastAIObj(), plain->m_object);
}

TEST(TrafficCar, DrivesAtTopSpeedMinusTheRelativeSpeedAndNeverStands) {
  SpawnerRace race;
  const double top = PlayerTopSpeedMs(race.game()) * 3.6;
  race.spawner().SetBlockLevel(5);  // 100 km/h
  const platform::EntityId car = race.spawner().CreateAI("ai_dakache", 0, 80);
  EXPECT_NEAR(race.world().GetParameter(car, platform::MAX_SPEED), (top - 100) / 3.6, 1e-9);
  // top + 50 would leave the car at -50 km/h, so the floor applies, and it reaches a car already
  // on the road.
  race.info().ResetCurAICarSpeed(top + 50);
  EXPECT_NEAR(race.world().GetParameter(car, platform::MAX_SPEED), kMinTrafficSpeedKmh / 3.6, 1e-9);
  EXPECT_NEAR(race.world().GetParameter(car, platform::START_SPEED), kMinTrafficSpeedKmh / 3.6, 1e-9);
  EXPECT_NEAR(race.world().GetParameter(car, platform::SIDE_FORCE), 1600000, 1e-9);
}

TEST(TrafficCar, HitsAnswerOnceEach) {
  SpawnerRace race;
  // Set before the car exists, so the result does not depend on whether the car reads it at
  // creation or at the hit.
  race.info().m_levelData->m_aiAtkMult = 1.5;
  AiCar* car = ScriptOf<AiCar>(race, race.spawner().CreateAI("ai_dakache", 0, 80));
  ASSERT_TRUE(car);
  EXPECT_DOUBLE_EQ(car->GotHitDmg(), 300);
  EXPECT_DOUBLE_EQ(car->GotHitDmg(), 0);
  EXPECT_TRUE(car->GotHitOver());
  EXPECT_FALSE(car->GotHitOver());
}

TEST(TrafficCar, CoinCarrierDropsTwiceTheBlockLevelOnce) {
  SpawnerRace race(1, 5);
  race.spawner().SetBlockLevel(5);
  auto* car = ScriptOf<CoinVehicle>(race, race.spawner().CreateAI("ai_coin_carrier", 0, 80));
  ASSERT_TRUE(car);
  // Counted after the carrier is created, so the difference is coins alone: level 5 gives 2 * 5 =
  // 10.
  const std::size_t before = race.platform().world.LiveCount();
  car->DropCoins();
  EXPECT_EQ(race.platform().world.LiveCount(), before + 10);
  car->DropCoins();
  EXPECT_EQ(race.platform().world.LiveCount(), before + 10);
}

TEST(TrafficCar, TankerExplodesOnce) {
  SpawnerRace race(1, 5);
  auto* car = ScriptOf<TankWagon>(race, race.spawner().CreateAI("ai_oil_carrier", 0, 80));
  ASSERT_TRUE(car);
  car->Explode();
  car->Explode();
  ASSERT_EQ(race.platform().effects.History().size(), 1u);
  EXPECT_EQ(race.platform().effects.History()[0].file, "scene/effects/nos/baozha.zdx");
}

TEST(TrafficCar, MovableCutsOnceTowardsThePlayersLaneInsideItsBand) {
  SpawnerRace race;
  platform::World& world = race.world();
  world.SetLane(race.info().m_player, -1);
  const double top = PlayerTopSpeedMs(race.game());
  // top is in metres per second, so the car lies 0.6 seconds of top-speed driving ahead, in
  // another lane than the player's.
  auto* car = ScriptOf<AiMovable>(race, race.spawner().CreateAI("ai_pika", 1, 0.6 * top));
  ASSERT_TRUE(car);
  car->Update(headless::kFrameTime);
  EXPECT_EQ(car->m_blockCurCount, 1);
  EXPECT_EQ(car->m_blockRate, 0);
  EXPECT_TRUE(world.State(car->m_object) & platform::STATE_CHANGE);
}

TEST(TrafficCar, LeavesTheRegistryWhenTheWorldRemovesIt) {
  SpawnerRace race;
  AiCar* car = ScriptOf<AiCar>(race, race.spawner().CreateAI("ai_dakache", 0, 80));
  ASSERT_TRUE(car);
  car->RemoveCar();
  // No world step runs in between, so RemoveCar itself must take the car off the registry.
  EXPECT_EQ(race.info().GetAICarCount(), 0);
  EXPECT_EQ(car->index, 0);
}

}  // namespace
}  // namespace tarvik::testing

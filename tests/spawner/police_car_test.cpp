/*
 * Makes police cars through the spawner, runs them frame by frame and checks their speed, power
 * and flags. The first three tests take a car from CreatePoliceCar and reach its script through
 * PoliceOf; two of them then set a target or brake and let Update act on it. The last plays a
 * layout instead, moving the mileage past row after row until the police manager reports an
 * arrival.
 */
#include <gtest/gtest.h>

#include "headless/frame_loop.h"
#include "race/levelinfo.h"
#include "spawner_fixture.h"
#include "traffic/entities/police_ai_car.h"
#include "traffic/police_manager.h"

namespace tarvik::testing {
namespace {

// The cast gives null when the unit's script is of another class, so the tests assert the result
// before they use it.
PoliceAiCar* PoliceOf(SpawnerRace& race, platform::EntityId unit) {
  return dynamic_cast<PoliceAiCar*>(race.world().ScriptOf(unit));
}

TEST(PoliceCar, TheSpawnerMakesItForTheChaseOutsideTheTraffic) {
  SpawnerRace race;
  // The chase reaches the race's spawner through its node slot.
  EXPECT_EQ(race.info().m_aiManager.get(), &race.spawner());
  const platform::EntityId unit = race.spawner().CreatePoliceCar(-30, 1);
  PoliceAiCar* car = PoliceOf(race, unit);
  ASSERT_TRUE(car);
  EXPECT_EQ(race.info().GetAICarCount(), 0);
  EXPECT_NEAR(race.world().GetParameter(unit, platform::MAX_SPEED), PlayerTopSpeedMs(race.game()), 1e-9);
  EXPECT_EQ(race.world().Lane(unit), 1);
  // The spawner's own distance call only places it.
  EXPECT_TRUE(car->m_bInitOver);
  EXPECT_FALSE(car->m_bTarget);
  car->SetTargetDist(20);
  EXPECT_TRUE(car->m_bTarget);
}

TEST(PoliceCar, DrivesToItsTargetThenFollowsThePlayer) {
  SpawnerRace race;
  const platform::EntityId unit = race.spawner().CreatePoliceCar(-30, 0);
  PoliceAiCar* car = PoliceOf(race, unit);
  ASSERT_TRUE(car);
  car->SetTargetDist(20);
  car->Update(headless::kFrameTime);  // measures the gap: -30, behind its target
  car->Update(headless::kFrameTime);
  const double player = race.world().SpeedKmh(race.info().m_player) / 3.6;
  EXPECT_NEAR(car->m_targetSpeed, player + PoliceAiCar::m_targetSpeedDif, 1e-9);
  EXPECT_NEAR(race.world().GetParameter(unit, platform::MAX_SPEED), car->m_targetSpeed, 1e-9);
  // Within a metre of the target it is there and keeps the player's pace.
  car->m_dist = 20.5;
  car->Update(headless::kFrameTime);
  EXPECT_FALSE(car->m_bTarget);
  // At 20.5 the car is half a metre from its target of 20, so that frame clears the target; the
  // pace is checked after the next one, with 0.1 m/s as the least speed.
  car->Update(headless::kFrameTime);
  EXPECT_NEAR(car->m_targetSpeed, std::max(race.world().SpeedKmh(race.info().m_player) / 3.6, 0.1), 1e-9);
}

TEST(PoliceCar, BrakingTakesAFixedStepEveryFrameDownToItsFloor) {
  SpawnerRace race;
  const platform::EntityId a = race.spawner().CreatePoliceCar(-30, 0);
  const platform::EntityId b = race.spawner().CreatePoliceCar(-60, 1);
  PoliceAiCar* shortFrames = PoliceOf(race, a);
  PoliceAiCar* longFrame = PoliceOf(race, b);
  ASSERT_TRUE(shortFrames && longFrame);
  shortFrames->Brake();
  longFrame->Brake();
  // 0.5 % of POWER a frame, however long the frame.
  for (int i = 0; i < 4; ++i) shortFrames->Update(0.01);
  longFrame->Update(0.04);
  const double step = shortFrames->m_fullPower * PoliceAiCar::m_tick / PoliceAiCar::m_brakeDur;
  // Both cars braked for 0.04 s in all, yet four short frames cost four steps and the single long
  // one costs one.
  EXPECT_NEAR(shortFrames->m_power, shortFrames->m_fullPower - 4 * step, 1e-6);
  EXPECT_NEAR(longFrame->m_power, longFrame->m_fullPower - step, 1e-6);
  EXPECT_NEAR(race.world().GetParameter(a, platform::POWER), shortFrames->m_power, 1e-9);
  // Never below the floor, however long it brakes.
  for (int i = 0; i < 400; ++i) shortFrames->Update(0.01);
  // 400 steps of 0.5 % would take off twice the full power, so the floor must have held by now.
  EXPECT_DOUBLE_EQ(shortFrames->m_power, PoliceAiCar::kMinPower);
}

TEST(PoliceCar, APoliceCellBeginsTheChase) {
  SpawnerRace race;
  AiManager& s = race.spawner();
  s.HandleMsg("msg_traffic_data", "data_tutor1_8");
  s.Update(headless::kFrameTime);  // the start burst
  // The frame cap turns a chase that never begins into a failed expectation, not an endless loop.
  for (int frames = 0; s.m_state == AiManager::STATE_DATA && frames < 1000; ++frames) {
    if (race.game().police_manager.m_bArriving) break;
    if (s.m_bWaitingForClear) {
      race.info().RemoveAllAICar();
      race.platform().world.Step(headless::kFrameTime);
    }
    // Step 3 reads entry 2 and puts the mileage 5 past it. At step 0 the cast wraps to a huge
    // index, which the size check rejects.
    const std::size_t at = static_cast<std::size_t>(s.m_playerStep - 1);
    if (at < s.m_dataDistList.size()) s.m_relativeMileage = s.m_dataDistList[at] + 5;
    s.Update(headless::kFrameTime);
  }
  EXPECT_TRUE(race.game().police_manager.m_bArriving);
  EXPECT_TRUE(race.info().m_bOnCutscene);
}

}  // namespace
}  // namespace tarvik::testing

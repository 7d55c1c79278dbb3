// The player car's strength: damage, the crash, road spikes, repair and revive.

#include "car_fixture.h"
#include "traffic/entities/aircraft.h"
#include "core/tutorial.h"

namespace tarvik::testing {
namespace {

class CarStrength : public CarFixture {
 protected:
  // Returns the first match. If no car has the ability the test is marked failed, but index 1
  // still lets the caller go on with a valid car.
  int CarWith(std::string_view special) {
    for (int i = 1; i <= game().car_data.GetCarCount(); ++i) {
      if (game().car_data.GetCarRow(*game().car_data.GetCarName(i))->special == special) return i;
    }
    ADD_FAILURE() << "no car with " << special;
    return 1;
  }
  // Looks for the request in the platform's log, so an earlier one in the same test would count as
  // well.
  bool GameOverAsked() { return platform().log.Contains("level_manager:GameOver(2)"); }
};

TEST_F(CarStrength, DamageLowersStrengthAndFailsThePerfectRace) {
  Car& c = StartRace(1);
  tasks().Reset("R_STAGE_PERFECT", 1.0);
  c.GotDamage(100);
  EXPECT_DOUBLE_EQ(c.m_curStr, 280);
  EXPECT_EQ(info().m_hurtCount, 1);
  // The counter must be gone altogether: an optional holding 0 would still convert to true.
  EXPECT_FALSE(tasks().GetTaskValue("R_STAGE_PERFECT"));
  EXPECT_NEAR(c.GetHealthRate(), 280.0 / 380, 1e-12);
}

TEST_F(CarStrength, LowDamageTakesThreeQuarters) {
  Car& c = StartRace(CarWith("lowDamage"));
  const double full = c.m_curStr;
  c.GotDamage(200);
  // 200 × 0.75 = 150.
  EXPECT_DOUBLE_EQ(c.m_curStr, full - 150);
}

TEST_F(CarStrength, NoDamageWhileTheRaceIsNotGoing) {
  Car& c = StartRace(1);
  info().m_bOnCutscene = true;
  c.GotDamage(1000);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  // A refused hit does not count as a hurt either.
  EXPECT_EQ(info().m_hurtCount, 0);
}

TEST_F(CarStrength, EmptyStrengthWrecksTheCarAfterTheBuyCarStep) {
  Car& c = StartRace(1);
  // Tilt and nitro are switched on first so that the crash has something to switch off.
  world().SetTilt(player(), true);
  c.OnNos();
  c.GotDamage(1000);
  // 1000 damage on 380 strength stops at 0 and never goes negative.
  EXPECT_DOUBLE_EQ(c.m_curStr, 0);
  EXPECT_TRUE(c.m_bCrash);
  EXPECT_TRUE(c.IsFail());
  EXPECT_TRUE(GameOverAsked());
  EXPECT_FALSE(c.m_bInNos);
  EXPECT_FALSE(world().State(player()) & platform::STATE_TILT);
  EXPECT_DOUBLE_EQ(c.GetHealthRate(), 0);
}

TEST_F(CarStrength, NoCrashBeforeTheBuyCarStep) {
  // Overrides the step the fixture set; it has to be done before the damage arrives.
  game().record_account.m_tutorial_step = 1;
  ASSERT_FALSE(game().tutorial.IsTutorialDone("TUTORIAL_STEP_BUY_CAR"));
  Car& c = StartRace(1);
  c.GotDamage(1000);
  EXPECT_DOUBLE_EQ(c.m_curStr, 0);
  EXPECT_FALSE(c.m_bCrash);
  EXPECT_FALSE(GameOverAsked());
  c.GotDamage(50);  // drives on at 0
  EXPECT_DOUBLE_EQ(c.m_curStr, 0);
  EXPECT_FALSE(c.IsFail());
}

TEST_F(CarStrength, TheRepairLevelItemSavesTheCarOnce) {
  Car& c = StartRace(1);
  info().m_bLvItem_repair = true;
  // The item is spent in place of the wreck. Strength still reads 0 at this point, because the
  // repair flows in over the following second: 190 after half of it, then 380.
  c.GotDamage(1000);
  EXPECT_FALSE(c.m_bCrash);
  EXPECT_DOUBLE_EQ(c.m_curStr, 0);
  EXPECT_FALSE(info().m_bLvItem_repair);
  EXPECT_EQ(hud->Count("ShowItemEffect repair"), 1);
  Run(0.5);
  EXPECT_NEAR(c.m_curStr, 190, 1e-6);
  Run(0.6);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  // The flag is used up, so the same damage now wrecks the car.
  c.GotDamage(1000);
  EXPECT_TRUE(c.m_bCrash);
}

TEST_F(CarStrength, RepairSpreadsOverOneSecondAndStopsAtTheCapacity) {
  Car& c = StartRace(1);
  c.GotDamage(200);
  c.Repair();  // 80 by default
  EXPECT_EQ(Played("audio/effect/item_repair.ogg"), 1);
  ASSERT_FALSE(platform().effects.History().empty());
  const auto& effect = platform().effects.History().back();
  EXPECT_EQ(effect.file, "scene/effects/nos/dec_banshou.zdx");
  EXPECT_EQ(effect.position, (Vec3{0, 2.5, 1}));
  Run(2);
  // 380 - 200 + 80 = 260.
  EXPECT_NEAR(c.m_curStr, 260, 1e-6);
  c.Repair(500);
  Run(2);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  // Only 120 of the 500 fit; the rest must not stay pending, or it would heal later damage.
  EXPECT_DOUBLE_EQ(c.m_healthToAdd, 0);
}

TEST_F(CarStrength, SpikesSkidAndHurtTheLevelFactorTwiceOncePerThreeSeconds) {
  Car& c = StartRace(1);
  // The race gets its own copy of the row, so the changed factor does not reach the level table.
  info().m_levelData = std::make_shared<LevelRow>(*info().m_levelData);
  info().m_levelData->m_aiAtkMult = 2;
  c.HitNail(50 * 2);  // the strip hands over its attack with the factor
  EXPECT_DOUBLE_EQ(c.m_curStr, 380 - 200);
  EXPECT_EQ(Played("audio/effect/car_roadblock.ogg"), 1);
  Run(2.9);
  // Still within three seconds of the first strip, so this hit is ignored.
  c.HitNail(100);
  EXPECT_DOUBLE_EQ(c.m_curStr, 180);
  Run(0.2);
  c.HitNail(10);
  // After 3.1 s the next strip counts: 10 × 2 = 20 off 180.
  EXPECT_DOUBLE_EQ(c.m_curStr, 160);
}

TEST_F(CarStrength, NoSpikesDuringInvincibilityOrUnderStateBit512) {
  Car& c = StartRace(1);
  c.OnRampage(6);
  c.HitNail(100);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  // Outlasts the six seconds of invincibility, so only the state bit protects the car in the next
  // check.
  Run(7);
  world().SetStateBits(player(), 512);
  c.HitNail(100);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  world().ClearStateBits(player(), 512);
  // This hit counts directly after the refused one: a strip that did no harm does not start the
  // three-second wait.
  c.HitNail(100);
  EXPECT_DOUBLE_EQ(c.m_curStr, 280);
}

TEST_F(CarStrength, ReviveRefillsAndGivesBackTheSteeringTheCarHadBeforeTheCrash) {
  for (bool tilt : {false, true}) {
    Car& c = StartRace(1);
    // Both modes are tried because the crash itself turns tilt off; Revive must restore the
    // earlier mode and not just what it finds.
    world().SetTilt(player(), tilt);
    c.GotDamage(1000);
    ASSERT_TRUE(c.m_bCrash);
    c.m_bArrest = true;
    c.Revive();
    EXPECT_FALSE(c.IsFail());
    EXPECT_DOUBLE_EQ(c.m_curStr, 380);
    // Revive fills the tank to capacity, not to the 20 units of a race start.
    EXPECT_DOUBLE_EQ(c.m_curNos, 75);
    EXPECT_EQ((world().State(player()) & platform::STATE_TILT) != 0, tilt);
    world().Remove(player());
    Frames(1);
  }
}

TEST_F(CarStrength, ReviveWithoutACrashTurnsTiltOn) {
  Car& c = StartRace(1);
  c.m_bArrest = true;
  c.Revive();
  // With no crash there is no remembered steering mode, and tilt is the fallback.
  EXPECT_TRUE(world().State(player()) & platform::STATE_TILT);
}

TEST_F(CarStrength, TheAircraftPausesAtTheCrashAndResumesOnRevive) {
  // Registered before the unit is created, so that it gets the real aircraft script; with the
  // fixture's QuietScript the cast below would give null.
  RegisterAircraftScript(game());
  Car& c = StartRace(1);
  info().m_helicopter = world().CreateUnit({.model = kAircraftModel, .group = "ELITE"});
  auto* plane = dynamic_cast<Airplane*>(world().ScriptOf(info().m_helicopter));
  ASSERT_NE(plane, nullptr);
  c.GotDamage(1000);
  EXPECT_TRUE(plane->m_pause);
  c.Revive();
  EXPECT_FALSE(plane->m_pause);
}

}  // namespace
}  // namespace tarvik::testing

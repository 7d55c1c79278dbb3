// The player car's loading, nitro and rush, and its items on the headless world.

#include <cmath>

#include "car_fixture.h"
#include "data/tables/exl_scene_data.h"

namespace tarvik::testing {
namespace {

class CarNitro : public CarFixture {};

TEST_F(CarNitro, LoadsStatsAndPhysicsFromTheStatModel) {
  Car& c = StartRace(1);  // scirocco at level 1: nos 75, str 380, ctrl 150, MAX_SPEED 260
  EXPECT_DOUBLE_EQ(c.m_nosMax, 75);
  EXPECT_DOUBLE_EQ(c.m_maxStr, 380);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
  // A race starts with 20 units in the tank, not a full one.
  EXPECT_DOUBLE_EQ(c.m_curNos, 20);
  EXPECT_NEAR(c.GetNosRate(), 20.0 / 75, 1e-12);
  EXPECT_DOUBLE_EQ(c.m_chainWindow, 3);
  // 260 km/h over 3.6; the wider tolerance covers the literal, which is cut after seven decimals.
  EXPECT_NEAR(c.m_maxSpeed, 72.2222222, 1e-6);
  const auto* unit = world().Inspect(player());
  EXPECT_NEAR(unit->params[platform::MAX_SPEED], 260 / 3.6, 1e-12);
  EXPECT_NEAR(unit->params[platform::NOS_ADD_SPEED], 12.037, 1e-3);
  EXPECT_DOUBLE_EQ(unit->params[platform::POWER], 1000000);
  EXPECT_DOUBLE_EQ(unit->params[platform::STRENGTH], 1);  // the physics column, not the stat
  EXPECT_DOUBLE_EQ(unit->params[platform::START_SPEED], 80);
  EXPECT_DOUBLE_EQ(c.GetMaxSpeedMeterPerS(), 260 / 3.6);
  EXPECT_EQ(c.GetCoinCount(), 0);
  EXPECT_EQ(unit->look.engineSound, c.m_properties.engine_sound);
}

TEST_F(CarNitro, ReflectionsFollowTheSceneAndTheTunnel) {
  Car& c = StartRace(1);
  c.ResetReflection("desert");
  const auto& look = world().Inspect(player())->look;
  EXPECT_EQ(look.texture, FindSceneRow("desert")->texture);
  EXPECT_DOUBLE_EQ(look.reflectFactor, FindSceneRow("desert")->ReflectFactor);
  // The tunnel flag outranks the scene name: the same call with "desert" now gives the tunnel's
  // cube map.
  info().m_bInTunnel = true;
  c.ResetReflection("desert");
  EXPECT_EQ(world().Inspect(player())->look.texture, "scene/cupemap/cube_dong.dds");
  // An unknown scene is logged and leaves the car with the tunnel map it had.
  c.ResetReflection("moon");
  EXPECT_TRUE(platform().log.Contains("Error!!!!!!!!!!!  can not find scene name:moon"));
  EXPECT_EQ(world().Inspect(player())->look.texture, "scene/cupemap/cube_dong.dds");
}

TEST_F(CarNitro, TheAbilityFollowsTheCatalogue) {
  for (int index = 1; index <= game().car_data.GetCarCount(); ++index) {
    Car& c = StartRace(index);
    const std::string_view special = c.m_properties.special;
    // Each flag is compared both ways, so a car with one ability must also have the other three
    // off.
    EXPECT_EQ(c.m_bLowDamage, special == "lowDamage") << index;
    EXPECT_EQ(c.m_bHardBody, special == "hardBody") << index;
    EXPECT_EQ(c.m_bLongRush, special == "longRush") << index;
    EXPECT_EQ(c.m_bGreedyHand, special == "greedyHand") << index;
    // The old player unit is removed, and a frame run, before the next StartRace creates another.
    world().Remove(player());
    Frames(1);
  }
}

// A pick-up of 10 percent on a tank of 75 adds exactly 7.5, whatever the frame time.
class NitroFill : public CarFixture, public ::testing::WithParamInterface<double> {};

TEST_P(NitroFill, PendingNitroFlowsAtOneHundredPerSecondAndAddsWhatWasPicked) {
  const double dt = GetParam();
  Car& c = StartRace(1);
  c.AddNos(10, true);
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 7.5);
  Frames(1, dt);
  // One frame moves at most 100 × dt: at 0.05 s the tank reads 25 with 2.5 still pending, at 1/60
  // s it gains about 1.67. The minimum covers a frame that could carry more than is left.
  EXPECT_NEAR(c.m_curNos, 20 + std::min(7.5, 100 * dt), 1e-9);
  Run(0.5, dt);
  EXPECT_NEAR(c.m_curNos, 27.5, 1e-9);
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 0);
}

TEST_P(NitroFill, NitroBeyondTheCapacityIsDropped) {
  const double dt = GetParam();
  Car& c = StartRace(1);
  // 500 percent of 75 is 375 units, of which 55 fit on top of the 20. Two seconds could move only
  // 200, so an empty m_nosAdded afterwards shows that the surplus is discarded and not held back
  // for later.
  c.AddNos(500, false);
  Run(2, dt);
  EXPECT_DOUBLE_EQ(c.m_curNos, 75);
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 0);
  EXPECT_DOUBLE_EQ(c.GetNosRate(), 1);
}

TEST_P(NitroFill, NitroDrainsFifteenPerSecondAndRunsDryIntoOneRush) {
  const double dt = GetParam();
  Car& c = StartRace(1);
  c.OnNos(true);
  EXPECT_TRUE(c.m_bInNos);
  EXPECT_EQ(hud->Count("BeginTaskTimer"), 1);
  Run(1, dt);
  // 20 units less 15 for the one second.
  EXPECT_NEAR(c.m_curNos, 5, 1e-9);
  EXPECT_NEAR(c.m_rushTimer, 1, 1e-9);
  EXPECT_NEAR(hud->timer, 1, 1e-9);
  Run(0.5, dt);  // 20 units last 4/3 s
  EXPECT_FALSE(c.m_bInNos);
  EXPECT_LE(c.m_curNos, 0);
  // The last frame takes its full share, so the tank may end below zero, but by less than one
  // frame's drain: 0.75 units at 0.05 s.
  EXPECT_GT(c.m_curNos, -15 * dt);
  EXPECT_DOUBLE_EQ(c.m_rushTimer, 0);
  // The burn can only end on a frame boundary, hence the tolerance of one frame.
  EXPECT_NEAR(Counter("R_NOS_TIME"), 4.0 / 3, dt + 1e-9);
  EXPECT_EQ(hud->Count("TaskTimerOver"), 1);
  EXPECT_EQ(world().Inspect(player())->nitroTarget, 0);
}

// The same totals must come out at each of these steps, which catches any amount applied per frame
// instead of per second.
INSTANTIATE_TEST_SUITE_P(FrameTimes, NitroFill, ::testing::Values(1.0 / 30, 1.0 / 60, 0.05));

TEST_F(CarNitro, NitroStartsFromTenUnitsOnlyAndOnlyOnce) {
  Car& c = StartRace(1);
  c.m_curNos = 9.9;
  c.OnNos();
  EXPECT_FALSE(c.m_bInNos);
  c.m_curNos = 10;
  c.OnNos();
  EXPECT_TRUE(c.m_bInNos);
  const auto* unit = world().Inspect(player());
  EXPECT_EQ(unit->nitroTarget, 1);
  // The nitro loop is recognised by being looped and tied to the player's unit, not by its file
  // name.
  const int loops = [&] {
    int n = 0;
    for (const auto& s : platform().sound.Played()) n += s.loop && s.unit == player();
    return n;
  }();
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(Played("audio/effect/nos_acc.ogg"), 1);
  EXPECT_EQ(Played("audio/voice/i'm coming.ogg"), 1);
  c.OnNos();  // already on
  EXPECT_EQ(Played("audio/voice/i'm coming.ogg"), 1);
  c.OnNos(false);
  EXPECT_FALSE(c.m_bInNos);
  // Switching off fades the loop once and resets the sound id to -1, so no stale id is left.
  ASSERT_EQ(platform().sound.Fades().size(), 1u);
  EXPECT_EQ(c.m_nosSoundID, -1);
}

TEST_F(CarNitro, AScriptedNitroDoesNotDrainUntilItIsOver) {
  Car& c = StartRace(1);
  c.SceneNos();
  // Ordinary nitro would need 30 units for these two seconds, more than the 20 in the tank.
  Run(2);
  EXPECT_DOUBLE_EQ(c.m_curNos, 20);
  EXPECT_TRUE(c.m_bInNos);
  c.NosOver();
  c.OnNos();
  // After NosOver the normal drain applies again: 20 - 0.5 × 15 = 12.5.
  Run(0.5);
  EXPECT_NEAR(c.m_curNos, 12.5, 1e-9);
}

TEST_F(CarNitro, TheFullNitroLevelItemFillsTheTankOnce) {
  Car& c = StartRace(1);
  info().m_bLvItem_full_nos = true;
  c.LvItem_full_nos();
  EXPECT_FALSE(info().m_bLvItem_full_nos);
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 75);
  // The first call spent the flag; without that, a second filling would make 150 pending.
  c.LvItem_full_nos();
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 75);
  Run(1);
  EXPECT_DOUBLE_EQ(c.m_curNos, 75);
}

TEST_F(CarNitro, InvincibilityLastsSixSecondsAndNineWithLongRush) {
  struct Case {
    std::string_view special;
    double seconds;
  };
  for (const Case& k : {Case{"", 6}, Case{"longRush", 9}}) {
    // Takes the last car in the catalogue with this ability, or car 1 if there is none; the empty
    // string stands for a car without one.
    int index = 1;
    for (int i = 1; i <= game().car_data.GetCarCount(); ++i) {
      if (game().car_data.GetCarRow(*game().car_data.GetCarName(i))->special == k.special) index = i;
    }
    Car& c = StartRace(index);
    EXPECT_TRUE(c.OnRampage(6));
    EXPECT_TRUE(world().State(player()) & platform::STATE_RAMPAGE);
    EXPECT_EQ(hud->Count("ShowItemEffect wudi"), 1);
    // Checked 0.1 s before and 0.1 s after the expected end, so 6 × 1.5 = 9 s is told apart from 6
    // s.
    Run(k.seconds - 0.1);
    EXPECT_TRUE(c.m_bRampage) << k.special;
    Run(0.2);
    EXPECT_FALSE(c.m_bRampage) << k.special;
    EXPECT_FALSE(world().State(player()) & platform::STATE_RAMPAGE);
    EXPECT_NEAR(Counter("R_NOS_TIME"), k.seconds, 0.05) << k.special;
    EXPECT_DOUBLE_EQ(c.m_rushTimer, 0);
    // The HUD is shared by both passes, and each expects exactly one "wudi" notice.
    hud->notes.clear();
    world().Remove(player());
    Frames(1);
  }
}

TEST_F(CarNitro, ANitroDuringAndAfterInvincibilityMakesOneRushReportedOnce) {
  Car& c = StartRace(1);
  c.OnRampage(6);
  Run(5);
  // A full tank lasts 5 s, so the nitro started at second 5 outlives the invincibility that ends
  // at second 6.
  c.m_curNos = 75;
  c.OnNos();
  Run(2);  // invincibility ends, nitro goes on
  EXPECT_FALSE(c.m_bRampage);
  EXPECT_EQ(hud->Count("TaskTimerOver"), 0);
  // Overlapping time counts once: seconds 0 to 6 and 5 to 7 make 7, not 8.
  EXPECT_NEAR(c.m_rushTimer, 7, 1e-6);
  c.NosOver();
  // The rush is reported only when the last of the two effects has ended.
  EXPECT_EQ(hud->Count("TaskTimerOver"), 1);
  EXPECT_EQ(hud->Count("BeginTaskTimer"), 1);
  EXPECT_NEAR(Counter("R_NOS_TIME"), 7, 1e-6);
  EXPECT_NEAR(c.m_rushTimer, 7, 1e-6);  // kept for a landing
}

TEST_F(CarNitro, SlowMotionEndsItsSoundAfterThreeSecondsOfThePlatformClock) {
  Car& c = StartRace(1);
  EXPECT_TRUE(c.OnBulletTime());
  EXPECT_TRUE(world().SlowMotionOn());
  EXPECT_EQ(hud->Count("ShowItemEffect time"), 1);
  EXPECT_EQ(Played("audio/effect/bullettime_start.ogg"), 1);
  info().m_bPause = true;  // the clock runs on while the race is paused
  Run(2.9);
  EXPECT_EQ(Played("audio/effect/bullettime_end.ogg"), 0);
  Run(0.2);
  EXPECT_EQ(Played("audio/effect/bullettime_end.ogg"), 1);
  // Runs well past the end to show that the closing sound is not repeated.
  Run(5);
  EXPECT_EQ(Played("audio/effect/bullettime_end.ogg"), 1);
}

TEST_F(CarNitro, AMagnetPickUpAttractsForSixSeconds) {
  Car& c = StartRace(1);
  // Without the level item's flag, and on a car without greedyHand, this does nothing.
  c.LvItem_magnet();
  EXPECT_FALSE(world().Inspect(player())->attraction);
  c.HitMagnet();
  EXPECT_TRUE(world().Inspect(player())->attraction);
  EXPECT_EQ(Played("audio/voice/this gonna be great.ogg"), 1);
  Run(5.9);
  EXPECT_TRUE(c.m_bMagnet);
  Run(0.2);
  EXPECT_FALSE(c.m_bMagnet);
  EXPECT_FALSE(world().Inspect(player())->attraction);
}

TEST_F(CarNitro, TheMagnetLevelItemAndGreedyHandAttractForTheWholeRace) {
  Car& c = StartRace(1);
  info().m_bLvItem_magnet = true;
  c.LvItem_magnet();
  EXPECT_FALSE(info().m_bLvItem_magnet);
  // Five times as long as a pick-up lasts, so the level item cannot be running on that timer.
  Run(30);
  EXPECT_TRUE(c.m_bMagnet);

  world().Remove(player());
  Frames(1);
  int greedy = 1;
  for (int i = 1; i <= game().car_data.GetCarCount(); ++i) {
    if (game().car_data.GetCarRow(*game().car_data.GetCarName(i))->special == "greedyHand") greedy = i;
  }
  Car& g = StartRace(greedy);
  // The flag was spent by the first car, so here the ability alone switches the magnet on.
  g.LvItem_magnet();
  EXPECT_TRUE(g.m_bMagnet);
  Run(10);
  g.HitMagnet();  // a pick-up never ends either
  Run(10);
  EXPECT_TRUE(g.m_bMagnet);
  EXPECT_TRUE(world().Inspect(player())->attraction);
}

TEST_F(CarNitro, MissilesNeedATargetAndShowTheirEffectWhenFired) {
  Car& c = StartRace(1);
  // With nothing ahead the shot is refused and no effect is shown, so a caller can tell that the
  // item was not used.
  EXPECT_FALSE(c.OnMissile());
  EXPECT_EQ(hud->Count("ShowItemEffect missile"), 0);
  AddTraffic(60, 0);
  EXPECT_TRUE(c.OnMissile());
  EXPECT_EQ(hud->Count("ShowItemEffect missile"), 1);
  EXPECT_EQ(missiles.size(), 6u);
  EXPECT_TRUE(c.OnMissileLess());
  const std::size_t more = missiles.size() - 6;
  // The smaller volley may have three or four missiles; both are accepted.
  EXPECT_TRUE(more == 3 || more == 4) << more;
}

TEST_F(CarNitro, MileageCountsTheDisplayedSpeedWhileTheRaceIsGoing) {
  Car& c = StartRace(1);
  Run(1);
  const double driven = c.m_mileage;
  EXPECT_GT(driven, 0);
  EXPECT_DOUBLE_EQ(Counter("R_MILEAGE"), driven);
  info().m_bPause = true;
  Run(1);
  EXPECT_DOUBLE_EQ(c.m_mileage, driven);
  info().m_bPause = false;
  // An aircraft in the race stops the mileage even though the race itself is going.
  info().m_helicopter = world().CreateUnit({.model = kAircraftModel, .group = "ELITE"});
  Run(1);
  EXPECT_DOUBLE_EQ(c.m_mileage, driven);
}

TEST_F(CarNitro, TheMileageTextAndTheEndlessMilestones) {
  Car& c = StartRace(1, 0, 1);
  c.m_mileage = 734.9;
  EXPECT_EQ(c.GetMileage(), "734m");
  c.m_mileage = 10000.5;
  // GetMileage also reports milestones, at most one per call. A jump to 10000.5 passes three, so
  // it takes three calls to report them and the fourth adds nothing.
  EXPECT_EQ(c.GetMileage(), "10KM");  // milestone 1000
  EXPECT_EQ(c.GetMileage(), "10KM");  // milestone 5000
  EXPECT_EQ(c.GetMileage(), "10KM");  // milestone 10000
  EXPECT_EQ(c.GetMileage(), "10KM");  // none
  EXPECT_EQ((std::vector<std::string>{"ShowMileageNumber 1000", "ShowMileageNumber 5000", "ShowMileageNumber 10000"}),
            hud->notes);
  c.m_mileage = 12345.6;
  // Two decimals, cut and not rounded, with trailing zeros removed: 12.3456 gives 12.34, 12.309
  // gives 12.3 and 20.001 gives 20.
  EXPECT_EQ(c.GetMileage(), "12.34KM");
  c.m_mileage = 12309;
  EXPECT_EQ(c.GetMileage(), "12.3KM");
  c.m_mileage = 20001;
  EXPECT_EQ(c.GetMileage(), "20KM");
  EXPECT_EQ(hud->notes.back(), "ShowMileageNumber 20000");
}

TEST_F(CarNitro, NoMilestonesInACareerRace) {
  Car& c = StartRace(1);
  // In the endless race this distance would report the milestones 1000, 5000 and 10000.
  c.m_mileage = 12000;
  c.GetMileage();
  EXPECT_TRUE(hud->notes.empty());
}

TEST_F(CarNitro, SpeedReadouts) {
  EXPECT_DOUBLE_EQ(RealToUISpeed(123.9), 123);
  EXPECT_DOUBLE_EQ(RealToUISpeed(400.5), 400);
  EXPECT_DOUBLE_EQ(UIToRealSpeed(260), 260);
  Car& c = StartRace(1);
  Run(1);
  const double kmh = world().SpeedKmh(player());
  EXPECT_DOUBLE_EQ(c.GetSpeed(), kmh / 3.6);
  // GetSpeed is in metres per second, while the displayed speed is whole km/h, rounded down.
  EXPECT_DOUBLE_EQ(c.GetUISpeed(), std::floor(kmh));
}

}  // namespace
}  // namespace tarvik::testing

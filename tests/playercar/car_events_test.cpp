// The player car's entity events on the headless world: overtakes and knock-overs with their
// chains and voices, hits, the oil tanker and the coin carrier, flights, missiles and the
// aircraft's missile hit.

#include <set>

#include "car_fixture.h"
#include "race/items/missile.h"
#include "traffic/entities/aircraft.h"
#include "core/records/record_achv.h"

namespace tarvik::testing {
namespace {

// Puts the player car through its entity events and checks the race counters, achievements,
// sounds, HUD notes and nitro that follow. Some events come from the headless world as Run moves
// time on; others are raised by calling the car's handlers directly, which fixes their number and
// order. Each StartRace(1) gives a car with strength 380 and 20 nitro, so many expected values
// build on those two. Tests that loop over cases remove the car and run a frame before starting
// the next race.
class CarEvents : public CarFixture {
 protected:
  // Voice lines played so far (files under audio/voice/ other than the plain-sound cues).
  int Voices() {
    // These lie in the same folder but are cues, not chain voices. voice_pass.ogg plays at each
    // overtake, for instance, so counting it would make every overtake look voiced.
    static const std::set<std::string_view> kPlain{"audio/voice/voice_pass.ogg", "audio/voice/i'm coming.ogg",
                                                   "audio/voice/byebye S.ogg",
                                                   "audio/voice/this gonna be great.ogg"};
    int n = 0;
    for (const auto& s : platform().sound.Played()) {
      n += s.file.starts_with("audio/voice/") && !kPlain.contains(s.file);
    }
    return n;
  }
  // Knocked over, or already removed after it.
  bool KnockedOver(EntityId ai) {
    // A knocked-over car may leave the world before the test looks, so a missing entity counts
    // too. As that alone does not tell why it is gone, the tests also check R_HIT_OVER_COUNT.
    const auto* e = world().Inspect(ai);
    return e == nullptr || !e->alive || e->knocked;
  }
  double Achv(std::string_view key) {
    for (const AchvEntry& e : game().record_achv.m_achv) {
      if (e.name == key) return e.curcount;
    }
    // -1 tells an unknown key from an achievement that exists and stands at 0.
    return -1;
  }
};

TEST_F(CarEvents, TheWorldsOvertakesCountWithTheirChainAndVoice) {
  Car& c = StartRace(1);
  // Both cars stand in the lanes beside the player's, so the player passes them without a hit.
  AddTraffic(30, 1);
  AddTraffic(60, -1);
  Run(3);
  EXPECT_EQ(c.m_overTakeChainCount, 2);
  EXPECT_TRUE(c.m_bOverTakeChain);
  EXPECT_DOUBLE_EQ(Counter("R_OVERTAKE_COUNT"), 2);
  EXPECT_DOUBLE_EQ(Achv("A_OVERTAKE_COUNT"), 2);
  EXPECT_EQ(Played("audio/voice/voice_pass.ogg"), 2);
  EXPECT_EQ(Played("audio/voice/good.ogg"), 1);  // the 2nd of a chain
  EXPECT_EQ(hud->Count("ShowTakeoverChain 2"), 1);
}

TEST_F(CarEvents, ChainVoicesByCount) {
  Car& c = StartRace(1);
  std::vector<int> voiced;
  for (int i = 1; i <= 10; ++i) {
    const int before = Voices();
    c.OnOverTake();
    // The total before and after each call shows which steps spoke. No time passes between the
    // calls, so the chain cannot lapse and i equals its length; steps 6 to 9 stay silent.
    if (Voices() > before) voiced.push_back(i);
  }
  EXPECT_EQ(voiced, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  voiced.clear();
  for (int i = 1; i <= 6; ++i) {
    const int before = Voices();
    // An empty entity id is enough here, since the knock-over chain grows without a real car.
    c.OnCrashCar({}, 0);
    if (Voices() > before) voiced.push_back(i);
  }
  EXPECT_EQ(voiced, (std::vector<int>{1, 2, 3, 4, 5}));
  // Taken over both chains together; only the total of the three files is fixed, not which step
  // plays which.
  EXPECT_EQ(Played("audio/voice/cool S.ogg") + Played("audio/voice/amazing.ogg") +
                Played("audio/voice/unbelievable.ogg"),
            4);
}

TEST_F(CarEvents, AChainHoldsWithinItsWindowAndEndsAfterIt) {
  Car& c = StartRace(1);  // ctrl 150: a 3 s window
  c.OnOverTake();
  Run(2.9);
  // The second overtake starts the window anew. After the next 2.9 s the first one is 5.8 s old,
  // yet the chain holds; 0.2 s later the second is 3.1 s old and the chain ends.
  c.OnOverTake();
  EXPECT_EQ(c.m_overTakeChainCount, 2);
  Run(2.9);
  EXPECT_TRUE(c.m_bOverTakeChain);
  Run(0.2);
  EXPECT_FALSE(c.m_bOverTakeChain);
  EXPECT_EQ(c.m_overTakeChainCount, 0);
  // The length is booked when the chain ends, so the counter has 2 although m_overTakeChainCount
  // is already back to 0.
  EXPECT_DOUBLE_EQ(Counter("R_OVERTAKE_CHAIN"), 2);
  EXPECT_EQ(hud->Count("HideTakeoverChain"), 1);
}

TEST_F(CarEvents, ASingleOvertakeWhoseWindowRunsOutGivesTwoNitroOnTopOfItsFour) {
  Car& c = StartRace(1);
  c.OnOverTake();
  EXPECT_DOUBLE_EQ(c.m_nosAdded, 4);
  Run(3.2);
  EXPECT_DOUBLE_EQ(Counter("R_OVERTAKE_CHAIN"), 1);
  // 20 at the start, 4 for the overtake and 2 when its chain of one ends make 26.
  EXPECT_NEAR(c.m_curNos, 26, 1e-9);
}

TEST_F(CarEvents, ARearHitDamagesOnceEndsBothChainsAndCreatesTheirCounters) {
  Car& c = StartRace(1);
  const EntityId ai = AddTraffic(40, 0);
  ASSERT_TRUE(c.m_curNos >= 10);
  // Nitro is running when the hit comes, so that m_bInNos below can show the hit ending it.
  c.OnNos();
  Run(1.5);
  ASSERT_GE(ScriptOf(ai)->rearHits, 1);  // the world's rear hits; only the first hurts
  // One hit costs 200, leaving 180, however many rear hits the world reported in the 1.5 s.
  EXPECT_DOUBLE_EQ(c.m_curStr, 380 - 200);
  EXPECT_FALSE(c.m_bInNos);
  EXPECT_EQ(Played("audio/effect/car_crash_back.ogg"), 1);
  // No overtake or knock-over came before the hit, so both chains are booked with length 0.
  EXPECT_DOUBLE_EQ(Counter("R_OVERTAKE_CHAIN"), 0);
  EXPECT_DOUBLE_EQ(Counter("R_HIT_CHAIN"), 0);
  EXPECT_GE(c.m_nosAdded + c.m_curNos, 5);  // 2 + 3 from the two chain rows
  c.OnHitCar(ai, 0);
  EXPECT_DOUBLE_EQ(c.m_curStr, 180);  // no damage from a second rear hit
}

TEST_F(CarEvents, AFirstSideHitReportsHitOverAndSoundsOnce) {
  Car& c = StartRace(1);
  const EntityId ai = AddTraffic(40, 1);
  c.OnHitCar(ai, 1);
  c.OnHitCar(ai, 1);
  // The traffic car's script hears of both hits, while the sound plays for the first only and the
  // player's strength stays at 380.
  EXPECT_EQ(ScriptOf(ai)->sideHits, 2);
  EXPECT_EQ(Played("audio/effect/car_crash_side.ogg"), 1);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
}

TEST_F(CarEvents, AKnockOverDuringInvincibilityCountsWithItsChain) {
  Car& c = StartRace(1);
  const EntityId ai = AddTraffic(40, 0);
  // The same car in the same lane costs 200 strength in the rear hit test. With the rampage on,
  // the contact becomes a knock-over and the strength stays whole.
  c.OnRampage(6);
  Run(1.5);
  EXPECT_EQ(c.m_hitChainCount, 1);
  EXPECT_DOUBLE_EQ(Counter("R_HIT_OVER_COUNT"), 1);
  EXPECT_DOUBLE_EQ(Achv("A_HIT_OVER_COUNT"), 1);
  EXPECT_EQ(Played("audio/effect/car_crash_side.ogg"), 1);
  EXPECT_TRUE(KnockedOver(ai));
  EXPECT_DOUBLE_EQ(c.m_curStr, 380);
}

TEST_F(CarEvents, TheCoinCarrierDropsItsCoinsWhenKnockedOver) {
  Car& c = StartRace(1);
  const EntityId carrier = AddTraffic(40, 0, 10, kCoinCarrierModel);
  c.OnCrashCar(carrier, 0);
  EXPECT_EQ(ScriptOf<CoinCarrierScript>(carrier)->drops, 1);
}

TEST_F(CarEvents, TheOilTankerWrecksTheCarUnlessKnockedOverByMissileOrWhileInvincible) {
  struct Case {
    const char* name;
    bool hit;       // running into it (else a knock-over)
    int dir;        // of a knock-over
    bool rampage;
    bool wrecked;
  };
  // For a knock-over, direction -1 means a missile did it and spares the player. For the two hit
  // rows the same field carries the side of the hit, 0 rear and 1 side. Invincibility helps only
  // in a knock-over: running into the tanker wrecks the car even then.
  const Case cases[] = {
      {"knock-over", false, 0, false, true},
      {"knock-over by missile", false, -1, false, false},
      {"knock-over while invincible", false, 0, true, false},
      {"rear hit", true, 0, false, true},
      {"side hit while invincible", true, 1, true, true},
  };
  for (const Case& k : cases) {
    Car& c = StartRace(1);
    const EntityId tanker = AddTraffic(40, 1, 10, kTankerModel);
    if (k.rampage) c.OnRampage(6);
    // The effect history runs on through all the rows, so only an entry added after this point may
    // count for this one.
    const std::size_t effects = platform().effects.History().size();
    if (k.hit) {
      c.OnHitCar(tanker, k.dir);
    } else {
      c.OnCrashCar(tanker, k.dir);
    }
    // The tanker blows up once in every row, also where the player comes away unharmed.
    EXPECT_EQ(ScriptOf<TankerScript>(tanker)->explosions, 1) << k.name;
    EXPECT_EQ(c.m_bCrash, k.wrecked) << k.name;
    // The size is compared first, so back() is read only when the history has grown and its last
    // entry belongs to this row.
    const bool exploded = platform().effects.History().size() > effects &&
                          platform().effects.History().back().file == "scene/effects/nos/baozha.zdx";
    EXPECT_EQ(exploded, k.wrecked) << k.name;
    world().Remove(player());
    Frames(1);
  }
}

TEST_F(CarEvents, AFlightAddsItsTimeAndScores) {
  struct Case {
    double seconds;
    double dt;  // frame times whose sums are exact where the score's floor needs them
    double counter;
    double score;
    bool shown;
  };
  // Eight frames of 0.125 add up to exactly 1, which 0.05 could not promise, and a floor would
  // turn a tiny shortfall into a lower score. The flights of 1 and 2 s book 0.2 more than their
  // length; the one of 0.15 s books just itself, scores nothing and shows no timer.
  const Case cases[] = {{0.15, 0.05, 0.15, 0, false}, {1, 0.125, 1.2, 50, true}, {2, 0.125, 2.2, 174, true}};
  for (const Case& k : cases) {
    Car& c = StartRace(1);
    c.OnFlyBegin();
    Run(k.seconds, k.dt);
    c.OnFlyOver();
    EXPECT_NEAR(Counter("R_FLY_TIME"), k.counter, 1e-9) << k.seconds;
    EXPECT_DOUBLE_EQ(tasks().m_flyTimeScore, k.score) << k.seconds;
    EXPECT_EQ(hud->Count("BeginTaskTimer2"), k.shown ? 1 : 0) << k.seconds;
    EXPECT_FALSE(c.m_bFlying);
    EXPECT_EQ(Played("audio/effect/car_land.ogg"), 1);
    hud->notes.clear();
    world().Remove(player());
    Frames(1);
    // Empties the list of played sounds, as the HUD notes were cleared above, so the expected
    // single landing sound and timer are counted per row.
    platform().sound = {};
  }
}

TEST_F(CarEvents, ALandingGivesNitroFromTheRushTimer) {
  Car& c = StartRace(1);
  c.OnNos();
  Run(0.5);
  c.NosOver();  // the rush timer keeps 0.5
  c.OnFlyBegin();
  Run(1);
  const double before = c.m_nosAdded;
  c.OnFlyOver();
  // m_nosAdded is a running total, so the difference singles out what the landing gave: 0.5,
  // matching the half second of nitro.
  EXPECT_NEAR(c.m_nosAdded - before, 0.5, 1e-9);
}

TEST_F(CarEvents, AStuntCountsAndSounds) {
  Car& c = StartRace(1);
  c.OnFlyAct();
  EXPECT_DOUBLE_EQ(Counter("R_FLY_SHOW"), 1);
  EXPECT_DOUBLE_EQ(Achv("A_FLY_COUNT"), 1);
  EXPECT_EQ(Played("audio/effect/car_stunt.ogg"), 1);
}

TEST_F(CarEvents, AchievementsCountWhileTheRaceIsNotGoingButTheCountersDoNot) {
  Car& c = StartRace(1);
  info().m_bPause = true;
  c.OnOverTake();
  EXPECT_DOUBLE_EQ(Achv("A_OVERTAKE_COUNT"), 1);
  // The counter must not exist at all, which is stricter than being 0; the achievement and the
  // chain length both move on regardless.
  EXPECT_FALSE(tasks().GetTaskValue("R_OVERTAKE_COUNT"));
  EXPECT_EQ(c.m_overTakeChainCount, 1);
}

TEST_F(CarEvents, SixMissilesLaunchFromAboveAndBehindAndKnockTheirTargetOver) {
  Car& c = StartRace(1);
  const EntityId ai = AddTraffic(80, 0);
  ASSERT_TRUE(c.OnMissile());
  ASSERT_EQ(missiles.size(), 6u);
  // Read before any time passes, so the offsets below are measured from where the car stood at the
  // launch.
  const Vec3 at = world().Position(player());
  std::set<double> heights;
  for (const MissileScript* m : missiles) {
    EXPECT_EQ(m->launch.castId, player());
    EXPECT_EQ(m->launch.targetId, ai);
    EXPECT_DOUBLE_EQ(m->launch.maxspeed, 4 * c.m_maxSpeed);
    EXPECT_EQ(m->launch.hitEffect, "scene/effects/nos/exp_missile.zdx");
    EXPECT_EQ(m->launch.hitSound, "audio/hit_car.ogg");
    const double up = m->launchedAt.y - at.y;
    // The car drives towards larger z, so a positive difference means the missile starts behind
    // it.
    const double back = at.z - m->launchedAt.z;
    EXPECT_TRUE(up >= 6 && up < 21) << up;
    EXPECT_TRUE(back >= 5 && back < 15) << back;
    heights.insert(up);
    // The missile takes the car's orientation and the scale 3 on each axis.
    const headless::WorldEntity* missile = world().Inspect(m->Self());
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->look.up, world().Up(player()));
    EXPECT_EQ(missile->look.forward, world().Forward(player()));
    EXPECT_EQ(missile->look.scale, (Vec3{3, 3, 3}));
  }
  EXPECT_EQ(heights.size(), 6u);  // each its own offset
  EXPECT_EQ(Played("audio/effect/rocket_fly.ogg"), 6);
  Run(3);
  EXPECT_TRUE(KnockedOver(ai));
  // All six missiles share one target, yet it counts as one knock-over and gives one explosion
  // sound.
  EXPECT_DOUBLE_EQ(Counter("R_HIT_OVER_COUNT"), 1);
  EXPECT_EQ(Played("audio/effect/rocket_explo_aicar.ogg"), 1);
}

// The game's own missile script, not the fixture's: the car finds it as the homing missile it
// hands each launch to, so a volley flies and knocks over a car for each of its targets.
TEST_F(CarEvents, TheGamesMissilesHomeOntoEveryTargetOfAVolley) {
  // Takes the name over from the fixture's recording script, and has to do so before OnMissile
  // creates the missiles.
  world().RegisterScript("missile", [this] { return std::make_unique<Missile>(game()); });
  Car& c = StartRace(1);
  const std::vector<EntityId> cars{AddTraffic(60, 0), AddTraffic(90, 1), AddTraffic(120, -1)};
  ASSERT_TRUE(c.OnMissile());
  Run(4);
  for (const EntityId ai : cars) EXPECT_TRUE(KnockedOver(ai));
  // Three targets in three lanes give three knock-overs, so the volley is shared out and not spent
  // on the nearest car.
  EXPECT_DOUBLE_EQ(Counter("R_HIT_OVER_COUNT"), 3);
}

TEST_F(CarEvents, TheAircraftsMissileHitHurtsAndGivesAFiringBreak) {
  // Registered before the unit is created, so that the unit gets the real aircraft script and the
  // cast below finds an Airplane.
  RegisterAircraftScript(game());
  Car& c = StartRace(1);
  const EntityId aircraft = world().CreateUnit({.model = kAircraftModel, .group = "ELITE"});
  info().m_helicopter = aircraft;
  auto* plane = dynamic_cast<Airplane*>(world().ScriptOf(aircraft));
  ASSERT_NE(plane, nullptr);
  // Aimed at the player's current lane; the car does not change lanes, so the missile meets it
  // within the two seconds.
  world().FireMissileAtLane(aircraft, 0.1, world().Lane(player()));
  Run(2);
  EXPECT_DOUBLE_EQ(c.m_curStr, 380 - 200);
  EXPECT_EQ(Played("audio/effect/explosion_hitcar.ogg"), 1);
  EXPECT_TRUE(plane->m_bBreaking);
}

TEST_F(CarEvents, StopChainCounterBooksBothChains) {
  Car& c = StartRace(1);
  c.OnOverTake();
  c.OnOverTake();
  c.OnOverTake();
  c.OnCrashCar({}, 0);
  // Books 3 overtakes and 1 knock-over at once, without waiting for either window to run out, and
  // hides each chain on the HUD once.
  c.StopChainCounter();
  EXPECT_DOUBLE_EQ(Counter("R_OVERTAKE_CHAIN"), 3);
  EXPECT_DOUBLE_EQ(Counter("R_HIT_CHAIN"), 1);
  EXPECT_FALSE(c.m_bOverTakeChain || c.m_bHitChain);
  EXPECT_EQ(hud->Count("HideTakeoverChain"), 1);
  EXPECT_EQ(hud->Count("HideHitChain"), 1);
}

}  // namespace
}  // namespace tarvik::testing

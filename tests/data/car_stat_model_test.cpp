/*
 * Checks the numbers the game derives for a car from its table row and the levels of its engine,
 * body and nitro. Most tests set levels in the car's record and then ask CarData, which falls back
 * to the record for a part whose level is not passed in. The first car serves as the worked
 * example for stats, ranks, upgrades and evolutions. The last tests turn to the catalogue and to
 * the choice between the current car and a trial car, which depends on the race mode and a flag.
 */
#include <gtest/gtest.h>

#include "core/records/record_car.h"
#include "data/car_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// A new fixture, and with it a new GameWorld, is made for each test, so levels and the current car
// set in one test do not reach the next.
class CarStatModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game().car_data.Init();
    game().record_car.Init();
  }
  Game& game() { return world.game(); }
  CarData& cars() { return game().car_data; }
  CarRecord& record(std::string_view name) { return *game().record_car.GetRecordByName(name); }
  // Writes the car's record, so later queries without explicit levels see these values until the
  // next call. No range is enforced, which lets a test store a level past 32.
  void SetLevels(std::string_view name, int engine, int body, int nos) {
    CarRecord& r = record(name);
    r.lv_engine = engine;
    r.lv_body = body;
    r.lv_nos = nos;
  }
  // Reads a stat of the first car. With the default, empty PartLevels the recorded levels apply. A
  // missing stat fails the test but returns -1, so the remaining checks still run.
  double Stat(std::string_view label, const PartLevels& lv = {}) {
    std::optional<double> v = cars().GetCarDataByName("scirocco", label, lv);
    EXPECT_TRUE(v.has_value()) << label;
    return v.value_or(-1);
  }
  testing::GameWorld world;
};

TEST_F(CarStatModelTest, FirstCarAtLevelOne) {
  EXPECT_DOUBLE_EQ(Stat("speed"), 260);
  EXPECT_DOUBLE_EQ(Stat("accl"), 5.6);
  EXPECT_DOUBLE_EQ(Stat("nos"), 75);  // 0 raised to 1.43 is 0
  EXPECT_DOUBLE_EQ(Stat("ctrl"), 150);
  EXPECT_DOUBLE_EQ(Stat("str"), 380);
  EXPECT_DOUBLE_EQ(Stat("point"), 0);
  EXPECT_EQ(cars().GetCarGrade("scirocco"), 995);
}

// Expected stats with all three parts at the same level. Each grows with level - 1; at level 5
// that is 4 steps: speed 260 + 4 * 2.8 = 271.2, accl 5.6 - 4 * 0.07 = 5.32, ctrl 150 + 4 * 3.6 =
// 164.4, str 380 + 4 * 14 = 436 and point 3 * 4 / 150 = 0.08.
struct EqualLevelCase {
  int level;
  double speed, accl, nos, ctrl, str, point;
  int grade;
};

TEST_F(CarStatModelTest, FirstCarAtEqualPartLevels) {
  // Levels 5, 12 and 21 are where the car waits to evolve, 7, 14 and 23 lie two levels further on,
  // and 32 is the top.
  const EqualLevelCase cases[] = {
      {5, 271.2, 5.32, 82.26, 164.4, 436, 0.08, 1087},    {7, 276.8, 5.18, 87.96, 171.6, 464, 0.12, 1138},
      {12, 290.8, 4.83, 105.85, 189.6, 534, 0.22, 1273},  {14, 296.4, 4.69, 114.17, 196.8, 562, 0.26, 1330},
      {21, 316.0, 4.20, 147.52, 222.0, 660, 0.40, 1540},  {23, 321.6, 4.06, 158.11, 229.2, 688, 0.44, 1603},
      {32, 346.8, 3.43, 210.72, 261.6, 814, 0.62, 1905},
  };
  for (const EqualLevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Given levels and recorded levels give the same answers.
    const PartLevels given{c.level, c.level, c.level};
    // The record has to be written before the inner loop, because its second pass gives no levels
    // and reads them from there.
    SetLevels("scirocco", c.level, c.level, c.level);
    for (const PartLevels& lv : {given, PartLevels{}}) {
      EXPECT_NEAR(Stat("speed", lv), c.speed, 1e-9);
      EXPECT_NEAR(Stat("accl", lv), c.accl, 1e-9);
      // The tolerance is wider here because the expected nitro values are rounded to two decimals.
      EXPECT_NEAR(Stat("nos", lv), c.nos, 0.005);
      EXPECT_NEAR(Stat("ctrl", lv), c.ctrl, 1e-9);
      EXPECT_NEAR(Stat("str", lv), c.str, 1e-9);
      EXPECT_NEAR(Stat("point", lv), c.point, 1e-12);
      EXPECT_EQ(cars().GetCarGrade("scirocco", lv), c.grade);
    }
  }
}

TEST_F(CarStatModelTest, NitroIsAPowerOfTheOffsetNotTheStoredColumn) {
  // 4 raised to 1.43, plus 75, not the linear 80.72 of the stored level-5 column.
  EXPECT_NEAR(Stat("nos", {1, 1, 5}), 82.26, 0.005);
}

// With only the engine at 5, point gets 4 steps of 1/150 instead of the 12 it gets when all three
// parts are at 5.
TEST_F(CarStatModelTest, OnlyEngineStatsAndPointFollowTheEngine) {
  const PartLevels lv{5, 1, 1};
  EXPECT_EQ(cars().GetCarGrade("scirocco", lv), 1013);
  EXPECT_NEAR(Stat("speed", lv), 271.2, 1e-9);
  EXPECT_NEAR(Stat("accl", lv), 5.32, 1e-9);
  EXPECT_DOUBLE_EQ(Stat("nos", lv), 75);
  EXPECT_DOUBLE_EQ(Stat("ctrl", lv), 150);
  EXPECT_DOUBLE_EQ(Stat("str", lv), 380);
  EXPECT_NEAR(Stat("point", lv), 4.0 / 150, 1e-12);
  // A given level replaces only its own part; the others stay at the record's.
  SetLevels("scirocco", 1, 12, 1);
  // The body stays at the recorded 12, so ctrl is 150 + 11 * 3.6 = 189.6, while the speed below
  // comes from the given engine level 5 and not the recorded 1.
  EXPECT_NEAR(Stat("ctrl", {5, std::nullopt, std::nullopt}), 189.6, 1e-9);
  EXPECT_NEAR(Stat("speed", {5, std::nullopt, std::nullopt}), 271.2, 1e-9);
}

// At level 32 each part is 31 steps up: POWER is 1000000 + 31 * 1500 = 1046500, POWER_INCREMENT
// 100000 + 31 * 645 = 119995 and SIDE_FORCE 1500000 + 31 * 3.6 = 1500111.6.
TEST_F(CarStatModelTest, PhysicsParametersGrowWithTheirPart) {
  SetLevels("scirocco", 32, 32, 32);
  EXPECT_NEAR(Stat("MAX_SPEED"), 346.8, 1e-9);
  EXPECT_NEAR(Stat("POWER"), 1046500, 1e-6);
  EXPECT_NEAR(Stat("POWER_INCREMENT"), 119995, 1e-6);
  EXPECT_NEAR(Stat("SIDE_FORCE"), 1500111.6, 1e-6);
  // The other eight are the row's columns, unchanged.
  EXPECT_DOUBLE_EQ(Stat("CHASSIS_MASS"), 1500);
  EXPECT_DOUBLE_EQ(Stat("DAMPING_LINEAR"), 0.05);
  EXPECT_DOUBLE_EQ(Stat("DAMPING_ANGULAR"), 1);
  EXPECT_DOUBLE_EQ(Stat("IDLE_POWER"), 200000);
  EXPECT_DOUBLE_EQ(Stat("FUTURE_TIME"), 0.2);
  EXPECT_DOUBLE_EQ(Stat("START_SPEED"), 80);
  EXPECT_DOUBLE_EQ(Stat("NOS_ADD_SPEED"), 0);
  EXPECT_DOUBLE_EQ(Stat("STRENGTH"), 1);
  EXPECT_NEAR(Stat("gold"), 3 * 31 * 0.01, 1e-12);
}

// Besides the computed stats, a label can name a plain column of the row. An unknown label, car
// name or index gives an empty optional and not zero, so callers can tell it from a real 0 such as
// point_lv1.
TEST_F(CarStatModelTest, ColumnsAndUnknownLabels) {
  EXPECT_DOUBLE_EQ(Stat("speed_lv1"), 260);
  EXPECT_DOUBLE_EQ(Stat("point_lv1"), 0);
  EXPECT_DOUBLE_EQ(Stat("maxLv"), 32);
  EXPECT_DOUBLE_EQ(Stat("paint_num"), 4);
  EXPECT_NEAR(Stat("point_dif"), 1.0 / 150, 1e-15);
  EXPECT_EQ(cars().GetCarDataByName("scirocco", "speed_lv5"), std::nullopt);  // only the start level is kept
  EXPECT_EQ(cars().GetCarDataByName("scirocco", "wings"), std::nullopt);
  EXPECT_EQ(cars().GetCarDataByName("delorean", "speed"), std::nullopt);
  EXPECT_EQ(cars().GetCarGrade("delorean"), std::nullopt);
  EXPECT_DOUBLE_EQ(cars().GetCarDataByIndex(1, "speed").value_or(0), 260);
  EXPECT_EQ(cars().GetCarDataByIndex(11, "speed"), std::nullopt);
}

// The rank rises on the level after an evolve level: 5 is still rank 1 and 6 is rank 2.
TEST_F(CarStatModelTest, EvolveRankFollowsTheEngineLevel) {
  const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {6, 2}, {12, 2}, {13, 3}, {21, 3}, {22, 4}, {32, 4}};
  for (const auto& [lv, rank] : cases) EXPECT_EQ(cars().GetCarRank("scirocco", lv), rank) << lv;
  // Only the engine decides the rank, at the recorded level by default.
  SetLevels("scirocco", 13, 1, 32);
  EXPECT_EQ(cars().GetCarRank("scirocco"), 3);
  // The level at which the present rank ends: at 13 the car is rank 3, which runs up to 21.
  EXPECT_EQ(cars().EvolveNeedLevel("scirocco"), 21);
  EXPECT_EQ(cars().GetCarRank("delorean"), std::nullopt);
}

TEST_F(CarStatModelTest, ALevelPastTheLastEvolveLevelKeepsTheTopRank) {
  // Past the table a car is at its top rank, never back at the lowest one.
  for (int lv : {33, 40, 64, 1000}) EXPECT_EQ(cars().GetCarRank("scirocco", lv), 4) << lv;
  // Stored levels past the table are held to the top as well: the last body, and 32 as the level
  // needed.
  SetLevels("scirocco", 33, 33, 33);
  EXPECT_EQ(cars().GetCarDataByName("scirocco", "objNum"), 3);
  EXPECT_EQ(cars().EvolveNeedLevel("scirocco"), 32);
}

// The first car starts at rank 1, so its body number is its rank minus 1: level 14 is rank 3 and
// gives 2.
TEST_F(CarStatModelTest, ObjNumIsTheRankAboveTheStartRank) {
  for (const auto& [lv, obj] : {std::pair{1, 0}, {7, 1}, {14, 2}, {25, 3}}) {
    SetLevels("scirocco", lv, 1, 1);
    EXPECT_EQ(cars().GetCarDataByName("scirocco", "objNum"), obj) << lv;
  }
  // A car that starts at rank 4 shows its first body at its start.
  EXPECT_EQ(cars().GetCarDataByName("f1", "objNum"), 0);
}

TEST_F(CarStatModelTest, EvolvableOnlyWithAllPartsAtOneOfTheFirstThreeEvolveLevels) {
  struct Case {
    int e, b, n;
    bool evolvable;
  };
  // Being at some evolve level is not enough: 5/12/21 fails because the parts differ, and 32 fails
  // because no rank follows the top one.
  const Case cases[] = {{5, 5, 5, true},     {12, 12, 12, true}, {21, 21, 21, true}, {12, 12, 11, false},
                        {32, 32, 32, false}, {5, 12, 21, false}, {7, 7, 7, false}};
  for (const Case& c : cases) {
    SetLevels("scirocco", c.e, c.b, c.n);
    EXPECT_EQ(cars().IsEvolvable("scirocco"), c.evolvable) << c.e << "/" << c.b << "/" << c.n;
  }
  SetLevels("scirocco", 12, 12, 12);
  cars().IsEvolvable("scirocco");
  EXPECT_TRUE(world.platform().log.Contains("car_data:IsEvolvable scirocco at level 12"));
}

// At 5, 12 and 21 a part has to evolve before it can be upgraded again; at 32 there is nothing
// above.
TEST_F(CarStatModelTest, PartsWaitAtEvolveLevels) {
  for (int lv : {5, 12, 21, 32}) EXPECT_FALSE(cars().IsUpgradable("scirocco", lv)) << lv;
  for (int lv : {1, 6, 7, 31}) EXPECT_TRUE(cars().IsUpgradable("scirocco", lv)) << lv;
}

TEST_F(CarStatModelTest, UpgradeExperienceTables) {
  EXPECT_EQ(cars().GetUpgradeExp("engine", 2), 150);
  EXPECT_EQ(cars().GetUpgradeExp("body", 32), 786000);
  EXPECT_EQ(cars().GetUpgradeExp("nos", 2), 80);
  EXPECT_EQ(cars().GetUpgradeExp("nos", 32), 393000);
  for (std::string_view part : {"engine", "body", "nos"}) {
    for (int lv = 1; lv <= 32; ++lv) {
      // Level 1 is where a part begins, and the two levels after each of 5, 12 and 21 are passed
      // by evolving, so none of them costs experience.
      const bool zero = lv == 1 || lv == 6 || lv == 7 || lv == 13 || lv == 14 || lv == 22 || lv == 23;
      EXPECT_EQ(cars().GetUpgradeExp(part, lv) == 0.0, zero) << part << " " << lv;
    }
  }
  EXPECT_EQ(cars().GetUpgradeExp("engine", 1), cars().GetUpgradeExp("body", 1));
  // Past the 32 entries there is no experience, and nothing is read out of range.
  EXPECT_EQ(cars().GetUpgradeExp("engine", 33), std::nullopt);
  EXPECT_EQ(cars().GetUpgradeExp("engine", 0), std::nullopt);
  EXPECT_EQ(cars().GetUpgradeExp("wheels", 2), std::nullopt);
}

// A part's labels come in a fixed order that callers can index, and an unknown part gives an empty
// list.
TEST_F(CarStatModelTest, PartLabelsAndEvolveKits) {
  const auto engine = cars().GetUpgradeData("scirocco", "engine");
  ASSERT_EQ(engine.size(), 3u);
  EXPECT_EQ(engine[0], "speed");
  EXPECT_EQ(engine[1], "accl");
  EXPECT_EQ(engine[2], "point");
  EXPECT_EQ(cars().GetUpgradeData("scirocco", "nos")[2], "gold");
  EXPECT_EQ(cars().GetUpgradeData("scirocco", "body")[0], "ctrl");
  EXPECT_TRUE(cars().GetUpgradeData("scirocco", "wheels").empty());

  const std::pair<int, std::string_view> kits[] = {{1, "evo_kit_b"}, {2, "evo_kit_a"}, {3, "evo_kit_s"}};
  for (const auto& [rank, kit] : kits) {
    EXPECT_EQ(cars().GetCarEvolveItem("scirocco", rank), kit);
    EXPECT_EQ(cars().GetCarEvolveItemCount("scirocco", rank), 10);
  }
  // Kits are numbered by the rank the car leaves, 1 to 3. Rank 4 has no further evolution, and
  // each evolution needs a single kit, so asking for item 2 gives nothing.
  EXPECT_EQ(cars().GetCarEvolveItem("scirocco", 4), std::nullopt);
  EXPECT_EQ(cars().GetCarEvolveItem("scirocco", 1, 2), std::nullopt);
  EXPECT_EQ(cars().GetCarEvolveItemCount("scirocco", 0), std::nullopt);
}

// A bar's ratio is the value's place between the bar's limits. For accl it is turned round, since
// a lower figure is better: 5.6 fills 0.4 of a span of 5.5, and 3.43 fills 2.57 of it.
TEST_F(CarStatModelTest, StatBars) {
  EXPECT_NEAR(*CarData::GetBarRatio("accl", 5.6), 0.4 / 5.5, 1e-12);  // about 0.073
  EXPECT_NEAR(*CarData::GetBarRatio("accl", 3.43), 0.467, 0.0005);
  EXPECT_DOUBLE_EQ(*CarData::GetBarRatio("speed", 230), 0.5);
  EXPECT_DOUBLE_EQ(*CarData::GetBarRatio("nos", 230), 1);
  EXPECT_DOUBLE_EQ(*CarData::GetBarRatio("ctrl", 175), 0.5);
  EXPECT_DOUBLE_EQ(*CarData::GetBarRatio("str", 0), 0);
  EXPECT_EQ(CarData::GetBarRatio("point", 1), std::nullopt);
  // Icon numbers run against the ranks: rank 1 shows lvtext4 and rank 4 shows lvtext1.
  EXPECT_EQ(CarData::GetRankIcon(1), "lvtext4");
  EXPECT_EQ(CarData::GetRankIcon(4), "lvtext1");
  EXPECT_EQ(CarData::GetRankIcon(5), std::nullopt);
}

TEST_F(CarStatModelTest, CatalogueLookups) {
  EXPECT_EQ(cars().GetCarCount(), 10);
  // Without a name this is the current car's index, which is 3 until SetCarIndex changes it; with
  // a name it is that car's own index, counted from 1.
  EXPECT_EQ(cars().GetCarIndex(), 3);
  EXPECT_EQ(cars().GetCarIndex("scirocco"), 1);
  EXPECT_EQ(cars().GetCarIndex("delorean"), std::nullopt);
  EXPECT_EQ(cars().GetCarName(1), "scirocco");
  EXPECT_EQ(cars().GetCarName(0), std::nullopt);
  cars().SetCarIndex(7);
  EXPECT_EQ(cars().GetCarIndex(), 7);
  cars().SetCarIndex(11);  // no such car: the current car stays
  EXPECT_EQ(cars().GetCarIndex(), 7);
  EXPECT_DOUBLE_EQ(cars().GetHeightOffset("scirocco").value_or(0), 0.15);
  EXPECT_DOUBLE_EQ(cars().GetHeightOffset("porsche911").value_or(0), 0.76);
  EXPECT_EQ(cars().GetCarDataSymbol("speed"), "car_topspeed");
  EXPECT_EQ(cars().GetCarDataSymbol("str"), "car_strength");
  EXPECT_EQ(cars().GetCarDataSymbol("wings"), std::nullopt);
}

// The argument 1 stands for a career race and 0 for the endless mode. The trial car replaces the
// current one only when the mode is 1 and m_bInTrail is set.
TEST_F(CarStatModelTest, TrialCarIsDrivenOnlyInACareerRace) {
  cars().SetCarIndex(1);
  cars().SetTrialCarByName("r8");
  EXPECT_EQ(cars().m_trailCarIndex, 2);
  EXPECT_FALSE(cars().m_bInTrail);  // setting the trial car does not start the trial
  EXPECT_DOUBLE_EQ(cars().GetCurCarData("speed", 1).value_or(0), 260);

  cars().m_bInTrail = true;
  // A career race drives the trial car with its preset (all parts at 25).
  EXPECT_EQ(cars().CurCarIndex(1), 2);
  // The preset level 25 is 24 steps above level 1, so the speed is 268 + 24 * 2.9 = 337.6.
  EXPECT_NEAR(cars().GetCurCarData("speed", 1).value_or(0), 268 + 2.9 * 24, 1e-9);
  // No level is passed, yet the answer is the rank that level 25 gives.
  EXPECT_EQ(cars().GetCarRank("r8"), 4);
  // The endless mode keeps the current car even with the trial flag set.
  EXPECT_EQ(cars().CurCarIndex(0), 1);
  EXPECT_DOUBLE_EQ(cars().GetCurCarData("speed", 0).value_or(0), 260);
  // The race reads the driven car's key and model from its row, chosen the same way.
  ASSERT_NE(cars().GetCurCarRow(1), nullptr);
  EXPECT_EQ(cars().GetCurCarRow(1)->name, "r8");
  EXPECT_EQ(cars().GetCurCarRow(1)->file, "obj/audi_r8/audi_r8.zc");
  EXPECT_EQ(cars().GetCurCarRow(0)->name, "scirocco");
  // Clearing the flag alone brings the current car back; the trial car's index is kept, so the
  // flag can be set again without choosing the car anew.
  cars().m_bInTrail = false;
  EXPECT_EQ(cars().GetCurCarRow(1)->name, "scirocco");
  cars().m_bInTrail = true;

  cars().SetTrialCarByName("delorean");  // ignored
  EXPECT_EQ(cars().m_trailCarIndex, 2);
}

}  // namespace
}  // namespace tarvik

#include <gtest/gtest.h>

#include <string>

#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "data/tables/exl_car_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordCarTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Game& game() { return world.game(); }
  RecordCar& rec() { return game().record_car; }
  CarRecord& car(std::string_view name) { return *rec().GetRecordByName(name); }
  Table SaveTable() {
    Table t;
    rec().Save(t);
    return t;
  }
  double CarCount() {
    for (const AchvEntry& e : game().record_achv.m_achv) {
      if (e.name == "A_CAR_COUNT") return e.curcount;
    }
    return -1;
  }
  // A stored entry of the older layout (no `ver`): levels on the doubled scale.
  static Table OlderTable(std::string_view name, int e, int b, int n) {
    Table t;
    t.Set("m_sl_carTeamExp", 0);
    t.Set("m_sl_carTeamLevel", 0);
    t.Set("count", 1);
    t.Set("c1name", name);
    t.Set("c1unlock", true);
    t.Set("c1lv_engine", e);
    t.Set("c1lv_body", b);
    t.Set("c1lv_nos", n);
    t.Set("c1exp_engine", 500);
    t.Set("c1exp_body", 20);
    t.Set("c1exp_nos", 7);
    t.Set("c1point", 0.9);
    return t;
  }
  testing::GameWorld world;
};

TEST_F(RecordCarTest, NewCarsStartAtTheirCatalogueValues) {
  ASSERT_EQ(rec().m_cars.size(), 10u);
  for (const ExlCarRow& row : exl_car_data) {
    const CarRecord& c = car(row.name);
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.unlock);
    EXPECT_EQ(c.lv_engine, row.init_level);
    EXPECT_EQ(c.lv_body, row.init_level);
    EXPECT_EQ(c.lv_nos, row.init_level);
    EXPECT_EQ(c.exp_engine + c.exp_body + c.exp_nos, 0);
    EXPECT_DOUBLE_EQ(c.point.value_or(-1), row.base.point);
    EXPECT_EQ(c.paint, 0);
    EXPECT_FALSE(c.paint1 || c.paint2 || c.paint3);
  }
  // Colour 1 of the paint table, channels divided by 255, with its factor.
  const auto& color = *car("porsche911").color;
  EXPECT_DOUBLE_EQ(color[0], 240.0 / 255);
  EXPECT_DOUBLE_EQ(color[1], 197.0 / 255);
  EXPECT_DOUBLE_EQ(color[2], 25.0 / 255);
  EXPECT_DOUBLE_EQ(color[3], 1.5);
  EXPECT_EQ(rec().m_sl_carTeamLevel, 0);
  EXPECT_EQ(game().currency.m_maxvitality, game().currency.m_curmaxvitality);
}

TEST_F(RecordCarTest, SaveWritesOnlyOwnedCars) {
  rec().UnlockCar("gtr");
  rec().UnlockCar("scirocco");
  car("gtr").lv_engine = 9;
  car("gtr").exp_body = 300;
  car("gtr").paint = 2;
  car("gtr").paint2 = true;
  const Table t = SaveTable();
  EXPECT_EQ(t.GetNumber("count"), 2);
  EXPECT_EQ(t.GetNumber("ver"), 1);
  EXPECT_EQ(t.GetNumber("index"), 3);
  // Four record keys, then seventeen per owned car, in the order of the record.
  EXPECT_EQ(t.size(), 5u + 2 * 17);
  EXPECT_EQ(*t.GetString("c1name"), "scirocco");
  EXPECT_EQ(*t.GetString("c2name"), "gtr");
  EXPECT_EQ(t.GetNumber("c2lv_engine"), 9);
  EXPECT_EQ(t.GetNumber("c2exp_body"), 300);
  EXPECT_EQ(t.GetNumber("c2paint"), 2);
  EXPECT_EQ(t.GetBool("c2paint2"), true);
  EXPECT_FALSE(t.Has("c3name"));
}

TEST_F(RecordCarTest, SaveLoadSaveRoundTrip) {
  rec().UnlockCar("r8");
  rec().UnlockCar("lamborghini");
  car("r8").lv_engine = 12;
  car("r8").lv_body = 12;
  car("r8").lv_nos = 11;
  car("r8").exp_nos = 450;
  car("r8").point = 32.0 / 150;
  car("r8").color = std::array<double, 4>{0.5, 0.25, 1, 1.2};
  car("lamborghini").paint = 1;
  car("lamborghini").paint1 = true;
  rec().AddCarTeamExp(2300);
  game().car_data.SetCarIndex(6);
  const Table first = SaveTable();

  world.Restart();
  world.Boot();
  rec().Load(first);
  EXPECT_EQ(SaveTable(), first);
  EXPECT_EQ(game().car_data.GetCarIndex(), 6);
  EXPECT_TRUE(car("lamborghini").unlock);
  EXPECT_EQ(car("r8").lv_nos, 11);
  EXPECT_DOUBLE_EQ((*car("r8").color)[1], 0.25);
  EXPECT_EQ(rec().m_sl_carTeamLevel, 9);
  // The cars not in the save stay locked at their start values.
  EXPECT_FALSE(car("gtr").unlock);
  EXPECT_EQ(car("gtr").lv_engine, 7);
}

TEST_F(RecordCarTest, LoadSkipsEntriesWithoutACatalogueName) {
  rec().UnlockCar("scirocco");
  rec().UnlockCar("gtr");
  Table t = SaveTable();
  t.Set("c1name", "delorean");
  t.Set("count", 3);  // the third entry is missing altogether
  world.Restart();
  world.StartUi();
  game().car_data.Init();
  rec().Init();
  rec().Load(t);
  EXPECT_FALSE(car("scirocco").unlock);
  EXPECT_TRUE(car("gtr").unlock);
  EXPECT_TRUE(world.platform().log.Contains("record_car:load invalid car name:delorean"));
  EXPECT_TRUE(world.platform().log.Contains("record_car:load invalid car name:"));
}

TEST_F(RecordCarTest, StoredValuesOutOfRangeKeepTheStartValues) {
  rec().UnlockCar("gtr");
  Table t = SaveTable();
  t.Set("c1lv_engine", 99);      // above the top level
  t.Set("c1lv_body", 3);         // below the car's start level 7
  t.Set("c1exp_nos", -5);
  t.Set("c1paint", 7);
  t.Set("count", 1e9);           // bounded, and only real entries load
  t.Set("m_sl_carTeamLevel", 40);
  rec().Load(t);
  EXPECT_EQ(car("gtr").lv_engine, 7);
  EXPECT_EQ(car("gtr").lv_body, 7);
  EXPECT_EQ(car("gtr").exp_nos, 0);
  EXPECT_EQ(car("gtr").paint, 0);
  EXPECT_EQ(rec().m_sl_carTeamLevel, 0);
}

TEST_F(RecordCarTest, StoredExperienceStaysBelowTheNextLevelsNeed) {
  // Experience at or past the next level's need would hand out levels at the next upgrade;
  // a part waiting at an evolve level or at the top gathers none.
  struct Case {
    int lv;
    double stored, loaded;
  };
  const Case cases[] = {{1, 149, 149}, {1, 150, 0}, {4, 2799, 2799}, {4, 1e9, 0},
                        {5, 10, 0},    {8, 16999, 16999}, {31, 786000, 0}, {32, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lv) + " " + std::to_string(c.stored));
    world.Restart();
    world.Boot();
    rec().UnlockCar("scirocco");
    Table t = SaveTable();
    t.Set("c1lv_engine", c.lv);
    t.Set("c1lv_body", c.lv);
    t.Set("c1lv_nos", c.lv);
    t.Set("c1exp_engine", c.stored);
    t.Set("c1exp_body", c.stored);
    t.Set("c1exp_nos", std::min(c.stored, 1.0));
    rec().Load(t);
    EXPECT_EQ(car("scirocco").lv_engine, c.lv);
    EXPECT_EQ(car("scirocco").exp_engine, c.loaded);
    EXPECT_EQ(car("scirocco").exp_body, c.loaded);
  }
  // The nitro part has its own, smaller needs: 80 from level 1 to 2.
  Table t = SaveTable();
  for (const char* key : {"c1lv_engine", "c1lv_body", "c1lv_nos"}) t.Set(key, 1);
  t.Set("c1exp_nos", 80);
  rec().Load(t);
  EXPECT_EQ(car("scirocco").exp_nos, 0);
  EXPECT_TRUE(world.platform().log.Contains("record_car:exp_nos of scirocco 80 reset to 0"));
  t.Set("c1exp_nos", 79);
  rec().Load(t);
  EXPECT_EQ(car("scirocco").exp_nos, 79);
}

TEST_F(RecordCarTest, OlderLayoutIsConvertedWhileItLoads) {
  rec().Load(OlderTable("scirocco", 10, 11, 13));
  const CarRecord& c = car("scirocco");
  // Halved to 5, 5 and 6; 6 is the level an evolution skips, so it becomes 5.
  EXPECT_EQ(c.lv_engine, 5);
  EXPECT_EQ(c.lv_body, 5);
  EXPECT_EQ(c.lv_nos, 5);
  EXPECT_EQ(c.exp_engine + c.exp_body + c.exp_nos, 0);
  EXPECT_NEAR(c.point.value_or(0), 0.08, 1e-12);
  EXPECT_TRUE(c.unlock);
  EXPECT_TRUE(game().car_data.IsEvolvable("scirocco"));
  EXPECT_TRUE(world.platform().log.Contains("record_car:convert scirocco lv_engine 10 lv_body 11 lv_nos 13"));

  // A stored 0 becomes the start level, here of a car that starts at 7.
  rec().Load(OlderTable("gtr", 0, 1, 2));
  EXPECT_EQ(car("gtr").lv_engine, 7);
  EXPECT_EQ(car("gtr").lv_body, 7);
  EXPECT_EQ(car("gtr").lv_nos, 7);

  // The next save is in the current layout and loads back unchanged.
  const Table saved = SaveTable();
  EXPECT_EQ(saved.GetNumber("ver"), 1);
  rec().Load(saved);
  EXPECT_EQ(SaveTable(), saved);
}

TEST_F(RecordCarTest, ConversionKeepsThePartsInTheEnginesRank) {
  // 27, 45 and 64 halve to 13, 22 and 32 and fall back to 12, 21 and 32: an engine waiting at
  // 12 for an evolution that needs all three parts at 12 would wait forever, so the body and
  // nitro join the engine's rank.
  rec().Load(OlderTable("scirocco", 27, 45, 64));
  EXPECT_EQ(car("scirocco").lv_engine, 12);
  EXPECT_EQ(car("scirocco").lv_body, 12);
  EXPECT_EQ(car("scirocco").lv_nos, 12);
  EXPECT_NEAR(car("scirocco").point.value_or(0), 33.0 / 150, 1e-12);
  EXPECT_TRUE(game().car_data.IsEvolvable("scirocco"));
}

// After conversion, every car can go on: it can evolve now, or each part below its rank's
// end can still be upgraded, or it is at its top rank.
TEST_F(RecordCarTest, NoConvertedCarIsStuck) {
  CarData& cars = game().car_data;
  const std::array<int, 11> stored{0, 1, 2, 9, 12, 13, 25, 26, 43, 47, 70};
  for (const ExlCarRow& row : exl_car_data) {
    for (int e : stored) {
      for (int b : stored) {
        for (int n : stored) {
          rec().Load(OlderTable(row.name, e, b, n));
          const CarRecord& c = car(row.name);
          SCOPED_TRACE(std::string(row.name) + " " + std::to_string(e) + "/" + std::to_string(b) + "/" +
                       std::to_string(n));
          const int rank = cars.GetCarRank(row.name).value_or(0);
          const int end = cars.EvolveNeedLevel(row.name).value_or(0);
          bool can_go_on = cars.IsEvolvable(row.name) || rank == 4;
          if (!can_go_on) {
            can_go_on = true;
            for (const auto& [part, lv] : {std::pair{"engine", c.lv_engine}, {"body", c.lv_body}, {"nos", c.lv_nos}}) {
              if (lv == end) continue;
              can_go_on = can_go_on && lv < end && cars.IsUpgradable(row.name, lv) &&
                          cars.GetUpgradeExp(part, lv + 1).value_or(0) > 0;
            }
          }
          ASSERT_TRUE(can_go_on) << c.lv_engine << "/" << c.lv_body << "/" << c.lv_nos;
          ASSERT_GE(std::min({c.lv_engine, c.lv_body, c.lv_nos}), row.init_level);
          ASSERT_LE(std::max({c.lv_engine, c.lv_body, c.lv_nos}), row.maxLv);
        }
      }
    }
  }
}

TEST_F(RecordCarTest, CarTeamLevelAndFuelCap) {
  Currency& c = game().currency;
  const double base = c.m_curmaxvitality;
  struct Step {
    double add;
    int level;
    double cap;
  };
  const Step steps[] = {{100, 1, base}, {80, 2, base + 1}, {40819, 31, base + 30}, {1, 32, base + 31},
                        {5000, 32, base + 31}};
  for (const Step& s : steps) {
    rec().AddCarTeamExp(s.add);
    EXPECT_EQ(rec().m_sl_carTeamLevel, s.level) << rec().m_sl_carTeamExp;
    EXPECT_EQ(c.m_maxvitality, s.cap) << rec().m_sl_carTeamExp;
  }
  rec().AddCarTeamExp(-10);  // ignored
  rec().AddCarTeamExp(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(rec().m_sl_carTeamExp, 46000);
}

TEST_F(RecordCarTest, FuelCapAfterARestartIsBasePlusTheTeamLevel) {
  game().tutorial.FinishAll();
  for (double total : {100.0, 180.0, 5000.0, 41000.0}) {
    SCOPED_TRACE(total);
    rec().AddCarTeamExp(total - rec().m_sl_carTeamExp);
    const double after_race = game().currency.m_maxvitality;
    EXPECT_EQ(after_race, game().currency.m_curmaxvitality + rec().m_sl_carTeamLevel - 1);
    game().Save();
    world.Restart();
    world.Boot();
    // One more than right after the race that reached the level: level 32 loads as base + 32.
    EXPECT_EQ(game().currency.m_maxvitality, after_race + 1);
    EXPECT_EQ(game().currency.m_maxvitality, game().currency.m_curmaxvitality + rec().m_sl_carTeamLevel);
  }
  EXPECT_EQ(rec().m_sl_carTeamLevel, 32);
}

TEST_F(RecordCarTest, TrialPresetsStandInForTheirCarDuringATrial) {
  CarData& cars = game().car_data;
  cars.SetTrialCarByName("r8");
  cars.m_bInTrail = true;
  const CarRecord* preset = rec().GetRecordByName("r8");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->lv_engine, 25);
  EXPECT_EQ(preset->lv_body, 25);
  EXPECT_EQ(preset->lv_nos, 25);
  EXPECT_EQ(preset->paint, 2);
  EXPECT_FALSE(preset->color.has_value());
  EXPECT_FALSE(rec().IsUnlockCar("r8"));
  EXPECT_EQ(rec().GetRecordByIndex(2), preset);
  // Other cars keep their own entries; the preset applies to the trial car only.
  EXPECT_EQ(rec().GetRecordByName("gtr")->lv_engine, 7);

  // Unlocking the trial car owns the player's own entry, which outlives the trial.
  rec().UnlockCar("r8");
  cars.m_bInTrail = false;
  EXPECT_TRUE(rec().IsUnlockCar("r8"));
  EXPECT_EQ(rec().GetRecordByName("r8")->lv_engine, 1);

  // A trial of a car without a preset drives the player's own entry.
  cars.SetTrialCarByName("f1");
  cars.m_bInTrail = true;
  EXPECT_EQ(rec().GetRecordByName("f1"), &rec().m_cars[9]);
  for (const auto& [name, paint] : {std::pair{"gtr", 3}, {"porsche911", 3}}) {
    cars.SetTrialCarByName(name);
    EXPECT_EQ(rec().GetRecordByName(name)->paint, paint);
    EXPECT_EQ(rec().GetRecordByName(name)->lv_nos, 25);
  }
  // Presets are never saved.
  cars.m_bInTrail = false;
  EXPECT_EQ(SaveTable().GetNumber("c1lv_engine"), 1);
}

TEST_F(RecordCarTest, UnlockCarCountsEveryUnlock) {
  const double before = CarCount();
  rec().UnlockCar("bugatti");
  rec().UnlockCar("bugatti");
  EXPECT_TRUE(rec().IsUnlockCar("bugatti"));
  EXPECT_EQ(CarCount(), before + 2);
  rec().UnlockCar("delorean");
  EXPECT_EQ(CarCount(), before + 2);
  EXPECT_TRUE(world.platform().log.Contains("record_car:GetRecordByName null:delorean"));
}

TEST_F(RecordCarTest, LookupsOutsideTheCatalogue) {
  EXPECT_EQ(rec().GetRecordByIndex(11), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("record_car:GetRecordByName null:11"));
  EXPECT_EQ(rec().GetRecordByName("delorean"), nullptr);
  EXPECT_FALSE(rec().IsUnlockCar("delorean"));
  EXPECT_EQ(rec().GetRecordByIndex(7)->name, "bugatti");
}

}  // namespace
}  // namespace tarvik

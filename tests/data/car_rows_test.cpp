// Every fact the game states about the ten car rows, their paint rows and their prices.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/price_data.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_car_color.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_item_data.h"
#include "data/tables/exl_upgrade_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 10> kCarsInListOrder{"scirocco",    "r8",      "porsche911", "gtr",
                                                            "bmw_m6",      "lamborghini", "bugatti", "koenigsegg",
                                                            "pagani",      "f1"};

class CarRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game().car_data.Init();
    game().record_car.Init();
  }
  Game& game() { return world.game(); }
  CarData& cars() { return game().car_data; }
  const ExlCarRow& row(std::string_view key) {
    const ExlCarRow* r = FindCarRow(key);
    EXPECT_NE(r, nullptr) << key;
    return r ? *r : exl_car_data[0];
  }
  int Grade(std::string_view key, int lv) { return cars().GetCarGrade(key, {lv, lv, lv}).value_or(-1); }
  testing::GameWorld world;
};

TEST_F(CarRowsTest, TenCarsEachAtItsOwnIndex) {
  ASSERT_EQ(cars().GetCarCount(), 10);
  std::set<int> seen;
  for (std::size_t i = 0; i < kCarsInListOrder.size(); ++i) {
    const ExlCarRow& r = row(kCarsInListOrder[i]);
    EXPECT_EQ(r.index, static_cast<int>(i) + 1) << r.name;
    EXPECT_EQ(cars().GetCarName(r.index), r.name);
    seen.insert(r.index);
  }
  EXPECT_EQ(seen.size(), 10u);
  // The publisher offers walk the pack cars in list order: the 911, then the Lamborghini, then the F1.
  EXPECT_LT(row("porsche911").index, row("lamborghini").index);
  EXPECT_LT(row("lamborghini").index, row("f1").index);
}

TEST_F(CarRowsTest, FirstCarRowAsGiven) {
  const ExlCarRow& r = row("scirocco");
  EXPECT_EQ(r.nametxt, "car_name_01");
  EXPECT_EQ(r.icon, "auto_1");
  EXPECT_EQ(r.init_level, 1);
  EXPECT_EQ(r.maxLv, 32);
  EXPECT_EQ(r.rank, 1);
  EXPECT_EQ(r.file, "obj/scirocco/scirocco.zc");
  EXPECT_EQ(r.file_show, "obj/scirocco/scirocco_zs.zc");
  EXPECT_EQ(r.engine_sound, "audio/engine/chrysler.ogg");
  EXPECT_EQ(r.obj_num, (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(r.paint_num, 4);
  EXPECT_EQ(r.assemble, 0);
  EXPECT_EQ(r.pieceCount, 0);
  EXPECT_TRUE(r.piece.empty());
  EXPECT_TRUE(r.special.empty());
  EXPECT_DOUBLE_EQ(r.engine.speed_dif, 2.8);
  EXPECT_DOUBLE_EQ(r.engine.accl_dif, 0.07);
  EXPECT_DOUBLE_EQ(r.engine.POWER_DIF, 1500);
  EXPECT_DOUBLE_EQ(r.engine.POWER_INCREMENT_DIF, 645);
  EXPECT_DOUBLE_EQ(r.body.ctrl_dif, 3.6);
  EXPECT_DOUBLE_EQ(r.body.str_dif, 14);
  EXPECT_DOUBLE_EQ(r.body.SIDE_FORCE_DIF, 3.6);
  EXPECT_DOUBLE_EQ(r.nos.nos_dif, 1.43);
  EXPECT_DOUBLE_EQ(r.physics.POWER_INCREMENT, 100000);
  EXPECT_DOUBLE_EQ(r.physics.POWER, 1000000);
  EXPECT_DOUBLE_EQ(r.physics.MAX_SPEED, 260);
  EXPECT_DOUBLE_EQ(r.physics.SIDE_FORCE, 1500000);
}

TEST_F(CarRowsTest, EveryRowKeepsWhatTheFormulasAndScreensRelyOn) {
  const std::set<std::string_view> specials{"", "lowDamage", "hardBody", "longRush", "greedyHand"};
  for (const ExlCarRow& r : exl_car_data) {
    SCOPED_TRACE(std::string(r.name));
    EXPECT_EQ(r.nametxt, "car_name_" + std::string(r.index < 10 ? "0" : "") + std::to_string(r.index));
    EXPECT_EQ(r.icon, "auto_" + std::to_string(r.index));  // the assembly dialog shows "auto_" + index
    // Four ascending evolve levels, the last one the top level; all within the 32-entry tables.
    EXPECT_TRUE(std::is_sorted(r.evolve_lv.begin(), r.evolve_lv.end()));
    EXPECT_EQ(std::adjacent_find(r.evolve_lv.begin(), r.evolve_lv.end()), r.evolve_lv.end());
    EXPECT_EQ(r.evolve_lv.back(), r.maxLv);
    EXPECT_LE(r.maxLv, kUpgradeLevels);
    EXPECT_GE(r.init_level, 1);
    EXPECT_LE(r.init_level, r.maxLv);
    // The levels the experience tables leave at 0 are exactly the ones evolutions jump over.
    for (std::size_t i = 0; i + 1 < r.evolve_lv.size(); ++i) {
      for (int skipped : {r.evolve_lv[i] + 1, r.evolve_lv[i] + 2}) {
        EXPECT_EQ(exl_upgrade_data.exp_engine.level[static_cast<std::size_t>(skipped - 1)], 0) << skipped;
      }
    }
    // The start level is one a part can leave: by an upgrade, or, at an evolve level, by evolving.
    EXPECT_EQ(r.base.level, r.init_level);
    if (cars().IsUpgradable(r.name, r.init_level)) {
      for (std::string_view part : {"engine", "body", "nos"}) {
        EXPECT_GT(cars().GetUpgradeExp(part, r.init_level + 1).value_or(0), 0) << part;
      }
    }
    EXPECT_EQ(cars().GetCarRank(r.name, r.init_level), r.rank);
    // The start columns the formulas read are there.
    for (std::string_view stat : {"speed", "accl", "nos", "ctrl", "str", "point"}) {
      const std::string column = std::string(stat) + "_lv" + std::to_string(r.init_level);
      EXPECT_TRUE(cars().GetCarDataByName(r.name, column).has_value()) << column;
    }
    // The bonus a new car stores is what the upgrades and evolutions keep adding to.
    EXPECT_NEAR(r.base.point, r.point_dif * 3 * (r.init_level - 1), 1e-12);
    EXPECT_EQ(r.physics.MAX_SPEED, r.base.speed);  // the displayed top speed is the driven one
    EXPECT_EQ(r.engine.MAX_SPEED_DIF, r.engine.speed_dif);
    // One kit entry for each evolution the car can make, the rank's kit, none for the others.
    for (int rank = 1; rank <= 3; ++rank) {
      const auto& items = r.evolve_item[static_cast<std::size_t>(rank - 1)];
      const auto& counts = r.evolve_item_count[static_cast<std::size_t>(rank - 1)];
      EXPECT_EQ(items.size(), counts.size());
      if (rank < r.rank) {
        EXPECT_TRUE(items.empty()) << rank;
        continue;
      }
      ASSERT_EQ(items.size(), 1u) << rank;
      EXPECT_EQ(items[0], (std::array<std::string_view, 3>{"evo_kit_b", "evo_kit_a", "evo_kit_s"}[rank - 1]));
      EXPECT_EQ(FindItemRow(items[0])->type, ITEM_TYPE_INVO);
      EXPECT_GT(counts[0], 0);
    }
    // The preview shows body obj_num[k] at rank k, which is the body "objNum" gives at that rank.
    for (int rank = 1; rank <= 4; ++rank) {
      EXPECT_EQ(r.obj_num[static_cast<std::size_t>(rank - 1)], std::max(0, rank - r.rank)) << rank;
    }
    EXPECT_TRUE(specials.contains(r.special));
    const std::string folder = std::string(r.file.substr(0, r.file.rfind('/') + 1));
    EXPECT_TRUE(r.file_show.starts_with(folder));
    EXPECT_TRUE(r.engine_sound.starts_with("audio/engine/"));
  }
}

TEST_F(CarRowsTest, NoCarStartsPastTheExperienceTables) {
  // A part level past 32 has no experience entry; every car starts and ends within the tables,
  // so no car takes the painted start that only a start level of 39 or more would give.
  for (const CarRecord& car : game().record_car.m_cars) {
    SCOPED_TRACE(car.name);
    EXPECT_LE(car.lv_engine, kUpgradeLevels);
    EXPECT_EQ(car.paint, 0);
    EXPECT_EQ(car.lv_engine, row(car.name).init_level);
  }
}

TEST_F(CarRowsTest, StartLevelsSitAtTheStartOfARankBand) {
  // A car that starts above rank 1 starts where an evolution into that rank lands.
  for (const ExlCarRow& r : exl_car_data) {
    const int expected = r.rank == 1 ? 1 : r.evolve_lv[static_cast<std::size_t>(r.rank - 2)] + 2;
    EXPECT_EQ(r.init_level, expected) << r.name;
  }
  // The garage's rank preview offers a rank-2 start car only ranks 2 to 4: some cars do start higher.
  EXPECT_GT(row("porsche911").rank, 1);
}

TEST_F(CarRowsTest, PricesAreTheSameInEveryPriceSet) {
  const std::pair<std::string_view, std::pair<double, double>> prices[] = {
      {"scirocco", {1000, 0}},     {"r8", {0, 50}},           {"porsche911", {0, 100}},  {"gtr", {50000, 0}},
      {"bmw_m6", {2400000, 0}},    {"f1", {0, 300}},          {"lamborghini", {0, 700}}, {"bugatti", {5000000, 0}},
      {"koenigsegg", {0, 1400}},   {"pagani", {0, 2000}},
  };
  for (std::string_view edition : {"", "googleplay", "ios", "android_tq"}) {
    testing::GameWorld w(std::string{edition});
    w.StartUi();
    for (const auto& [car, price] : prices) {
      const ExlCarPriceRow* p = w.game().price_data.GetCarPrice(car);
      ASSERT_NE(p, nullptr) << car;
      EXPECT_EQ(p->cash, price.first) << edition << " " << car;
      EXPECT_EQ(p->crystal, price.second) << edition << " " << car;
      EXPECT_TRUE(p->cash == 0 || p->crystal == 0);
      EXPECT_NE(FindCarRow(car), nullptr);
    }
  }
}

TEST_F(CarRowsTest, TwoCarsAreBuiltFromFragments) {
  const std::pair<std::string_view, std::string_view> built[] = {{"bmw_m6", "frg_m6"}, {"koenigsegg", "frg_koeni"}};
  for (const auto& [car, fragment] : built) {
    const ExlCarRow& r = row(car);
    EXPECT_GT(r.assemble, 0) << car;
    EXPECT_EQ(r.piece, fragment);
    // The ten-draws stop handing out fragments once 30 are held: enough to build the car.
    EXPECT_EQ(r.pieceCount, 30);
    const ExlItemRow* item = FindItemRow(fragment);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, ITEM_TYPE_COLLECTION);
    EXPECT_EQ(item->synth, car);
  }
  for (const ExlCarRow& r : exl_car_data) {
    if (r.name == "bmw_m6" || r.name == "koenigsegg") continue;
    EXPECT_EQ(r.assemble, 0) << r.name;  // bought: the chapter-1 reward car and the pack cars among them
    EXPECT_TRUE(r.piece.empty()) << r.name;
    EXPECT_EQ(r.pieceCount, 0) << r.name;
  }
}

TEST_F(CarRowsTest, PackCarsCanBeOfferedOverAFirstCar) {
  // The lose-page pack offer needs a pack car of a higher rank than the shown car and no assembly.
  for (std::string_view car : {"porsche911", "f1", "lamborghini"}) {
    EXPECT_GT(cars().GetCarRank(car).value_or(0), cars().GetCarRank("scirocco").value_or(9)) << car;
    EXPECT_EQ(row(car).assemble, 0);
  }
}

TEST_F(CarRowsTest, TrialPresetsOutclassTheCarsOwnStart) {
  // The three trial presets run at 25 and show a painting, which only rank 4 carries.
  for (std::string_view car : {"gtr", "r8", "porsche911"}) {
    EXPECT_LE(row(car).init_level, 25) << car;
    EXPECT_EQ(cars().GetCarRank(car, 25), 4) << car;
    EXPECT_GT(Grade(car, 25), cars().GetCarGrade(car).value_or(0)) << car;
  }
}

TEST_F(CarRowsTest, GradesRiseStrictlyAlongTheGarage) {
  for (std::size_t i = 0; i + 1 < kCarsInListOrder.size(); ++i) {
    const ExlCarRow& a = row(kCarsInListOrder[i]);
    const ExlCarRow& b = row(kCarsInListOrder[i + 1]);
    SCOPED_TRACE(std::string(a.name) + " < " + std::string(b.name));
    EXPECT_LT(cars().GetCarGrade(a.name).value_or(0), cars().GetCarGrade(b.name).value_or(0));
    // Also with both cars at any level both can stand at, up to the top.
    for (int lv = std::max(a.init_level, b.init_level); lv <= 32; ++lv) {
      EXPECT_LT(Grade(a.name, lv), Grade(b.name, lv)) << lv;
    }
    EXPECT_LT(Grade(a.name, a.maxLv), Grade(b.name, b.maxLv));
  }
}

TEST_F(CarRowsTest, StatsStayInsideTheirBarsAtEveryLevel) {
  for (const ExlCarRow& r : exl_car_data) {
    for (int lv = r.init_level; lv <= r.maxLv; ++lv) {
      for (const CarDataBar& bar : CAR_DATA_BAR) {
        const double v = cars().GetCarDataByName(r.name, bar.stat, {lv, lv, lv}).value_or(-1);
        EXPECT_GE(v, bar.min) << r.name << " " << bar.stat << " " << lv;
        EXPECT_LE(v, bar.max) << r.name << " " << bar.stat << " " << lv;
      }
    }
    // Every part level makes the car better: faster, quicker, more nitro, control and strength.
    const auto at = [&](std::string_view s, int lv) { return *cars().GetCarDataByName(r.name, s, {lv, lv, lv}); };
    EXPECT_GT(at("speed", r.maxLv), at("speed", r.init_level));
    EXPECT_LT(at("accl", r.maxLv), at("accl", r.init_level));
    EXPECT_GT(at("nos", r.maxLv), at("nos", r.init_level));
    EXPECT_GT(at("str", r.maxLv), at("str", r.init_level));
  }
}

TEST_F(CarRowsTest, PaintRowsAsGiven) {
  ASSERT_EQ(exl_car_color.size(), 10u);
  for (std::string_view car : kCarsInListOrder) {
    const ExlCarColorRow* paint = FindCarColorRow(car);
    ASSERT_NE(paint, nullptr) << car;
    for (const ExlCarColor& c : paint->colors) {
      EXPECT_TRUE(c.R >= 0 && c.R <= 255 && c.G >= 0 && c.G <= 255 && c.B >= 0 && c.B <= 255);
      ASSERT_TRUE(c.factor.has_value());
    }
    const std::string first(paint->painting[0].img);
    ASSERT_TRUE(first.ends_with("_tz01.jpg")) << first;
    for (int n = 2; n <= 3; ++n) {
      std::string img = first;
      img[img.size() - 6] = '0';
      img[img.size() - 5] = static_cast<char>('0' + n);
      EXPECT_EQ(paint->painting[static_cast<std::size_t>(n - 1)].img, img);
    }
  }
  const ExlCarColorRow& gtr = *FindCarColorRow("gtr");
  EXPECT_DOUBLE_EQ(gtr.height, 0.79);
  EXPECT_EQ(gtr.colors[4].R, 56);
  EXPECT_EQ(gtr.colors[4].G, 21);
  EXPECT_EQ(gtr.colors[4].B, 108);
  EXPECT_EQ(FindCarColorRow("bmw_m6")->colors[2].factor, 1.3);
  EXPECT_EQ(FindCarColorRow("r8")->painting[0].img, "obj/audi_r8/audi_r8_g_tz01.jpg");
  EXPECT_EQ(FindCarColorRow("porsche911")->painting[2].img, "obj/911/911_s_tz03.jpg");
  EXPECT_DOUBLE_EQ(FindCarColorRow("f1")->height, 0.1);
  EXPECT_EQ(FindCarColorRow("delorean"), nullptr);
}

}  // namespace
}  // namespace tarvik

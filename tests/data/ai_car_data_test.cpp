/*
 * Pins the table of road objects, twelve traffic cars and nine items, found by text key. Cars
 * carry a physics block and items do not, which is why a parameter lookup on an item comes back
 * empty. The last tests cover unknown keys and the numbering of the parameters that
 * GetAiCarParameter takes.
 */
#include <gtest/gtest.h>

#include "data/ai_car_data.h"

namespace tarvik {
namespace {

// Strength is 1 or 2, and side force is 1600000 except for ai_jingche2 with 600000. The file is
// written out for each car because it does not always follow from the key: ai_jingche2 uses the
// ai_yueye model.
TEST(AiCarDataTest, TrafficCarsShareTheirPhysicsButStrengthAndSideForce) {
  const std::tuple<std::string_view, std::string_view, double, double> cars[] = {
      {"ai_dakache", "obj/ai_dakache/ai_dakache.zc", 2, 1600000},
      {"ai_coin_carrier", "obj/ai_yunchaoche/yunchaoche.zc", 1, 1600000},
      {"ai_oil_carrier", "obj/ai_youche/ai_youche.zc", 1, 1600000},
      {"ai_fandou", "obj/ai_fandou/ai_fandou.zc", 2, 1600000},
      {"ai_gongjiaoche_01", "obj/ai_gongjiaoche_01/ai_gongjiaoche_01.zc", 2, 1600000},
      {"ai_jiaobanche", "obj/ai_jiaobanche/ai_jiaobanche.zc", 2, 1600000},
      {"ai_jingche", "obj/ai_jingche/ai_jingche.zc", 1, 1600000},
      {"ai_pika", "obj/ai_pika/ai_pika.zc", 1, 1600000},
      {"ai_xiaokache", "obj/ai_xiaokache/ai_xiaokache.zc", 1, 1600000},
      {"ai_jingche2", "obj/ai_yueye/ai_yueye.zc", 1, 600000},
      {"ai_shangwu", "obj/ai_shangwu/ai_shangwu.zc", 1, 1600000},
      {"ai_jiaoche", "obj/ai_jiaoche/ai_jiaoche.zc", 1, 1600000},
  };
  for (const auto& [key, file, strength, side] : cars) {
    SCOPED_TRACE(std::string(key));
    const ExlAiCarRow* row = GetAiCarData(key);
    ASSERT_NE(row, nullptr);
    // Must stop the test here, since reading an empty optional through *row->physics below is
    // undefined.
    ASSERT_TRUE(row->physics.has_value());
    EXPECT_EQ(GetRoadObjectKind(key), RoadObjectKind::Car);
    EXPECT_EQ(row->file, file);
    EXPECT_EQ(row->type, 0);
    EXPECT_EQ(row->atk, 200);
    EXPECT_EQ(row->height, 0);
    const ExlCarPhysics& p = *row->physics;
    EXPECT_EQ(p.CHASSIS_MASS, 3000);
    EXPECT_EQ(p.DAMPING_LINEAR, 0.05);
    EXPECT_EQ(p.DAMPING_ANGULAR, 0.5);
    EXPECT_EQ(p.POWER_INCREMENT, 2400000);
    EXPECT_EQ(p.IDLE_POWER, 2400000);
    EXPECT_EQ(p.POWER, 2400000);
    EXPECT_EQ(p.FUTURE_TIME, 0.05);
    EXPECT_EQ(p.START_SPEED, 12);
    EXPECT_EQ(p.MAX_SPEED, 30);
    EXPECT_EQ(p.NOS_ADD_SPEED, 0);
    // The two values that differ between cars are read by parameter id, so these lines also check
    // that each id reaches its own field.
    EXPECT_EQ(GetAiCarParameter(key, car_parameter::STRENGTH), strength);
    EXPECT_EQ(GetAiCarParameter(key, car_parameter::SIDE_FORCE), side);
  }
}

TEST(AiCarDataTest, RoadItems) {
  struct Item {
    std::string_view key, file;
    int type;
    // Empty means the row gives no attack value, which is not the same as 0. Only the two nail
    // items have one, 120.
    std::optional<double> atk;
    double height;
  };
  const Item rows[] = {
      {"item_nos", "obj/items/item_nos.zc", 7, std::nullopt, 0},
      {"item_nos_big", "obj/items/item_nos_big.zc", 7, std::nullopt, 0},
      {"coin", "obj/items/item_coin.zc", 4, std::nullopt, 0},
      {"item_platform", "obj/items/item_platform.zc", 2, std::nullopt, 0},
      {"item_nail_left", "obj/items/item_nail_left.zc", 3, 120, 0},
      {"item_nail_right", "obj/items/item_nail_right.zc", 3, 120, 0},
      {"item_finish", "obj/items/item_finish.zc", 3, std::nullopt, 0},
      {"item_magnet", "obj/items/item_magnet.zc", 7, std::nullopt, 0},
      {"chest", "obj/items/chest.zc", 7, std::nullopt, 2},
  };
  for (const Item& item : rows) {
    SCOPED_TRACE(std::string(item.key));
    const ExlAiCarRow* row = GetAiCarData(item.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(GetRoadObjectKind(item.key), RoadObjectKind::Item);
    EXPECT_EQ(row->file, item.file);
    EXPECT_EQ(row->type, item.type);
    EXPECT_EQ(row->atk, item.atk);
    EXPECT_EQ(row->height, item.height);
    EXPECT_FALSE(row->physics.has_value());
    // POWER is a valid id, so the empty result comes from the item having no physics.
    EXPECT_EQ(GetAiCarParameter(item.key, car_parameter::POWER), std::nullopt);
  }
  // Twelve cars and nine items make 21, so a row added to the table without a line in either list
  // fails here.
  EXPECT_EQ(exl_ai_car_data.size(), 21u);
}

TEST(AiCarDataTest, KeysTheTableLacks) {
  EXPECT_EQ(GetAiCarData("ai_tank"), nullptr);
  EXPECT_EQ(GetAiCarData(""), nullptr);
  // Ids run from 0 to 11, so 12 and -1 are the nearest ones outside on either side.
  EXPECT_EQ(GetAiCarParameter("ai_pika", 12), std::nullopt);
  EXPECT_EQ(GetAiCarParameter("ai_pika", -1), std::nullopt);
  EXPECT_EQ(GetRoadObjectKind("grp_little1"), std::nullopt);
  // coin_5 is not one of the 21 keys listed above, yet it counts as an item. A key with a kind
  // therefore need not be a key of the table.
  EXPECT_EQ(GetRoadObjectKind("coin_5"), RoadObjectKind::Item);
}

TEST(AiCarDataTest, ParameterIdsAndNames) {
  for (int id = 0; id < car_parameter::kCount; ++id) {
    // IdOf must undo kNames for every id; a name entered twice would fail, as it can give back
    // only one id.
    EXPECT_EQ(car_parameter::IdOf(car_parameter::kNames[static_cast<std::size_t>(id)]), id);
  }
  // The loop above would still pass if names and ids were reordered together, so the first and
  // last ids are fixed by number.
  EXPECT_EQ(car_parameter::IdOf("CHASSIS_MASS"), 0);
  EXPECT_EQ(car_parameter::IdOf("SIDE_FORCE"), 11);
  EXPECT_EQ(car_parameter::IdOf("TURBO"), std::nullopt);
}

}  // namespace
}  // namespace tarvik

/*
 * Holds the fixed table of everything placed on the road and the search that gives out its rows.
 * The twelve cars come first, each with an attack value and a physics block built by TrafficCar;
 * the nine items follow with no physics, and only the two nails carry an attack value. Data flows
 * one way: a caller passes a key to FindAiCarRow and reads the row through the pointer it gets
 * back, as nothing here changes after start-up.
 */
#include "data/tables/exl_ai_car_data.h"

namespace tarvik {

namespace {

// The physics values every traffic car shares; they differ only in strength and side force.
// MAX_SPEED and START_SPEED are replaced at spawn from the player's car and the relative speed.
constexpr ExlCarPhysics TrafficCar(double strength, double side_force) {
  // Designated initialisers must keep the declaration order of ExlCarPhysics, so a value can be
  // edited in place but not moved. Only the last two entries depend on the arguments:
  // TrafficCar(2, 1600000) gives STRENGTH 2 and SIDE_FORCE 1600000, while CHASSIS_MASS stays 3000.
  // Editing a literal here therefore changes all twelve cars at once.
  return {.CHASSIS_MASS = 3000,
          .DAMPING_LINEAR = 0.05,
          .DAMPING_ANGULAR = 0.5,
          .POWER_INCREMENT = 2400000,
          .IDLE_POWER = 2400000,
          .POWER = 2400000,
          .FUTURE_TIME = 0.05,
          .START_SPEED = 12,
          .MAX_SPEED = 30,
          .NOS_ADD_SPEED = 0,
          .STRENGTH = strength,
          .SIDE_FORCE = side_force};
}

}  // namespace

// file, type, atk, height, physics (STRENGTH, SIDE_FORCE), key
const std::array<ExlAiCarRow, kAiCarDataCount> exl_ai_car_data{{
    {.file = "obj/ai_dakache/ai_dakache.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(2, 1600000), .key = "ai_dakache"},
    {.file = "obj/ai_yunchaoche/yunchaoche.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_coin_carrier"},
    {.file = "obj/ai_youche/ai_youche.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_oil_carrier"},
    {.file = "obj/ai_fandou/ai_fandou.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(2, 1600000), .key = "ai_fandou"},
    {.file = "obj/ai_gongjiaoche_01/ai_gongjiaoche_01.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(2, 1600000), .key = "ai_gongjiaoche_01"},
    {.file = "obj/ai_jiaobanche/ai_jiaobanche.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(2, 1600000), .key = "ai_jiaobanche"},
    {.file = "obj/ai_jingche/ai_jingche.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_jingche"},
    {.file = "obj/ai_pika/ai_pika.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_pika"},
    {.file = "obj/ai_xiaokache/ai_xiaokache.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_xiaokache"},
    {.file = "obj/ai_yueye/ai_yueye.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 600000), .key = "ai_jingche2"},
    {.file = "obj/ai_shangwu/ai_shangwu.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_shangwu"},
    {.file = "obj/ai_jiaoche/ai_jiaoche.zc", .type = 0, .atk = 200, .height = 0, .physics = TrafficCar(1, 1600000), .key = "ai_jiaoche"},
    {.file = "obj/items/item_nos.zc", .type = 7, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "item_nos"},
    {.file = "obj/items/item_nos_big.zc", .type = 7, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "item_nos_big"},
    {.file = "obj/items/item_coin.zc", .type = 4, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "coin"},
    {.file = "obj/items/item_platform.zc", .type = 2, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "item_platform"},
    {.file = "obj/items/item_nail_left.zc", .type = 3, .atk = 120, .height = 0, .physics = std::nullopt, .key = "item_nail_left"},
    {.file = "obj/items/item_nail_right.zc", .type = 3, .atk = 120, .height = 0, .physics = std::nullopt, .key = "item_nail_right"},
    {.file = "obj/items/item_finish.zc", .type = 3, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "item_finish"},
    {.file = "obj/items/item_magnet.zc", .type = 7, .atk = std::nullopt, .height = 0, .physics = std::nullopt, .key = "item_magnet"},
    {.file = "obj/items/chest.zc", .type = 7, .atk = std::nullopt, .height = 2, .physics = std::nullopt, .key = "chest"},
}};

// Walks the table from the top and stops at the first equal key. The pointer leads into the
// constant table itself, so it stays valid for the whole run and the caller must not free it.
const ExlAiCarRow* FindAiCarRow(std::string_view key) {
  for (const ExlAiCarRow& row : exl_ai_car_data) {
    // The key decides, not the model file, and the two can differ: "ai_coin_carrier" matches the
    // second row, whose model is yunchaoche.zc, and "ai_jingche2" leads to ai_yueye.zc.
    if (row.key == key) return &row;
  }
  // Reached only after all 21 keys have failed to match.
  return nullptr;
}

}  // namespace tarvik

#include "headless/world/model_table.h"

#include <array>

namespace tarvik::headless {

namespace {

// file, module
constexpr std::array<ModelRow, 33> kModels{{
    // The player cars.
    {"obj/scirocco/scirocco.zc", "car"},
    {"obj/audi_r8/audi_r8.zc", "car"},
    {"obj/911/911.zc", "car"},
    {"obj/gtr/gtr.zc", "car"},
    {"obj/bmw_m6/bmw_m6.zc", "car"},
    {"obj/lamborghini/lamborghini.zc", "car"},
    {"obj/bugatti/bugatti.zc", "car"},
    {"obj/koenigsegg/koenigsegg.zc", "car"},
    {"obj/pagani/pagani.zc", "car"},
    {"obj/f1/f1.zc", "car"},
    // Traffic: the sedan and the pick-up cut into the player's lane.
    {"obj/ai_dakache/ai_dakache.zc", "ai_car"},
    {"obj/ai_yunchaoche/yunchaoche.zc", "coin_vehicle"},
    {"obj/ai_youche/ai_youche.zc", "tank_wagon"},
    {"obj/ai_fandou/ai_fandou.zc", "ai_car"},
    {"obj/ai_gongjiaoche_01/ai_gongjiaoche_01.zc", "ai_car"},
    {"obj/ai_jiaobanche/ai_jiaobanche.zc", "ai_car"},
    {"obj/ai_pika/ai_pika.zc", "ai_movable"},
    {"obj/ai_xiaokache/ai_xiaokache.zc", "ai_car"},
    {"obj/ai_yueye/ai_yueye.zc", "ai_car"},
    {"obj/ai_shangwu/ai_shangwu.zc", "ai_car"},
    {"obj/ai_jiaoche/ai_jiaoche.zc", "ai_movable"},
    // The chase police car and the boss aircraft.
    {"obj/ai_jingche/ai_jingche.zc", "police"},
    {"obj/ai_feiji/ai_feiji.zc", "airplane"},
    // Road items and the homing missile.
    {"obj/items/item_nos.zc", "nos"},
    {"obj/items/item_nos_big.zc", "nos_big"},
    {"obj/items/item_coin.zc", "coin"},
    {"obj/items/item_platform.zc", "platform"},
    {"obj/items/item_nail_left.zc", "nail"},
    {"obj/items/item_nail_right.zc", "nail"},
    {"obj/items/item_magnet.zc", "magnet"},
    {"obj/items/chest.zc", "chest"},
    {"obj/items/item_missile.zc", "missile"},
    // The finish line has no logic of its own.
    {"obj/items/item_finish.zc", ""},
}};

}  // namespace

std::span<const ModelRow> ModelTable() { return kModels; }

const ModelRow* FindModel(std::string_view file) {
  for (const ModelRow& row : ModelTable()) {
    if (row.file == file) return &row;
  }
  return nullptr;
}

}  // namespace tarvik::headless

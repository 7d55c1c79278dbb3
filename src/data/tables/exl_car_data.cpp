/*
 * Holds the ten car rows as constant data and answers two kinds of lookup on them: a row by its
 * car key, and a physics value by parameter id or name. FindCarRow hands out a pointer into the
 * table; the row's physics member then turns a name into an id and the id into a field. The
 * evolution kits in the rows are views of constants defined above the table, so several cars share
 * one list. In each row the base speed equals physics MAX_SPEED, and speed_dif equals
 * MAX_SPEED_DIF, so a change to one needs the same change to the other to keep them equal.
 */
#include "data/tables/exl_car_data.h"

namespace tarvik {

namespace car_parameter {
// Scans kNames in order and returns the position of the first exact, case-sensitive match, because
// position and id are the same number there. "MAX_SPEED" is found at position 8, so the result is
// 8; "max_speed" matches nothing. A new parameter needs an id, a higher kCount and its name at
// that same position, or names resolve to the wrong field.
std::optional<int> IdOf(std::string_view name) {
  // kCount is also the declared length of kNames, so the index stays inside the array.
  for (int id = 0; id < kCount; ++id) {
    // id starts at 0 and only grows, so the cast to the unsigned index type can't wrap. The
    // comparison is by content, so the name may come from any buffer.
    if (kNames[static_cast<std::size_t>(id)] == name) return id;
  }
  // An empty optional and not 0, since 0 is the real id of CHASSIS_MASS.
  return std::nullopt;
}
}  // namespace car_parameter

// Maps an id to the member of the same name with a switch, because the values are separate fields
// and not an array that could be indexed. A value of zero is still a found value: NOS_ADD_SPEED is
// 0 in all ten rows, so test the optional itself and not the number in it.
std::optional<double> ExlCarPhysics::ById(int id) const {
  switch (id) {
    // The ids are plain int constants and not an enum, so a parameter added without a case here
    // still compiles and ends in the empty result.
    case car_parameter::CHASSIS_MASS: return CHASSIS_MASS;
    case car_parameter::DAMPING_LINEAR: return DAMPING_LINEAR;
    case car_parameter::DAMPING_ANGULAR: return DAMPING_ANGULAR;
    case car_parameter::POWER_INCREMENT: return POWER_INCREMENT;
    case car_parameter::IDLE_POWER: return IDLE_POWER;
    case car_parameter::POWER: return POWER;
    case car_parameter::FUTURE_TIME: return FUTURE_TIME;
    case car_parameter::START_SPEED: return START_SPEED;
    case car_parameter::MAX_SPEED: return MAX_SPEED;
    case car_parameter::NOS_ADD_SPEED: return NOS_ADD_SPEED;
    case car_parameter::STRENGTH: return STRENGTH;
    case car_parameter::SIDE_FORCE: return SIDE_FORCE;
    // Catches negative ids as well as 12 and above; kCount is 12 and so is not an id itself.
    default: return std::nullopt;
  }
}

// Chains the two lookups: for the scirocco row "POWER" gives id 5, and id 5 gives 1000000. Each
// call costs up to twelve string comparisons, so code that reads the same value often can keep the
// id and call ById.
std::optional<double> ExlCarPhysics::ByName(std::string_view name) const {
  const std::optional<int> id = car_parameter::IdOf(name);
  // Tests whether an id was found, not its value: CHASSIS_MASS has id 0 and must still get
  // through. An unknown name skips ById and gives an empty result.
  return id ? ById(*id) : std::nullopt;
}

namespace {

// Stat names of the engine part, spelled like the fields of ExlCarBaseStats. Each row copies the
// array, but the views in it refer to string literals, which live as long as the program.
constexpr std::array<std::string_view, 3> kEngineParam{"speed", "accl", "point"};
// Same length as the engine list because `param` is a fixed array of three in each part.
constexpr std::array<std::string_view, 3> kBodyParam{"ctrl", "str", "point"};
// Here "point" is second and "gold" last, while the other two lists end with "point", so code that
// goes by position can't assume one order for all parts.
constexpr std::array<std::string_view, 3> kNosParam{"nos", "point", "gold"};

// Every car shares the rank boundaries that the part experience tables are laid out for: the
// zero-experience levels 6-7, 13-14 and 22-23 are the ones an evolution jumps over.
constexpr std::array<int, 4> kEvolveLv{5, 12, 21, 32};
// The 1.0 keeps the division in floating point; 1 / 150 would be 0. One level on each of three
// parts adds 3 / 150 = 0.02, and the base point values fit this step: a start at level 7 is 6
// levels above level 1, and 6 * 0.02 = 0.12.
constexpr double kPointDif = 1.0 / 150;

// The key is spelled as in the name column of the item table, so FindItemRow finds it. The array
// needs static storage because the car rows keep only a span of it.
constexpr std::array<std::string_view, 1> kKitB{"evo_kit_b"};
// Its item row has rank 3, the rank that the evolution from rank 2 leads to. The other two kits
// follow the same pattern: evo_kit_b has rank 2 and evo_kit_s rank 4.
constexpr std::array<std::string_view, 1> kKitA{"evo_kit_a"};
constexpr std::array<std::string_view, 1> kKitS{"evo_kit_s"};
// Runs parallel to a kit list: entry i is the number needed of key i. One array of length 1 serves
// all three kits; a list with two keys would need a count array of length 2.
constexpr std::array<int, 1> kTenKits{10};

// The kits of each evolution a car can make, by the rank it starts at: a car that starts at
// rank r makes the evolutions from r to 3 only.
struct EvolveKits {
  // The index is the rank before the evolution minus 1: entry 0 leads from rank 1 to 2, entry 2
  // from rank 3 to 4. Copying this array into a row copies only the spans, so the rows still point
  // at the same key lists.
  std::array<std::span<const std::string_view>, 3> item;
  // Must be empty where `item` is empty and equally long elsewhere; the two are separate spans,
  // and nothing ties their lengths together.
  std::array<std::span<const int>, 3> count;
};
// A default span has size 0 and a null data pointer. A loop over it does nothing, but reading its
// element 0 is undefined, so the size has to be checked first.
constexpr std::span<const std::string_view> kNoKit{};
constexpr std::span<const int> kNoCount{};
// Used by cars 1 and 2. Over all three evolutions such a car takes 10 kits of each kind, 30 in
// total. The outer braces build the std::array and the inner ones fill the array inside it.
constexpr EvolveKits kEvolveFromRank1{.item = {{kKitB, kKitA, kKitS}}, .count = {{kTenKits, kTenKits, kTenKits}}};
// Used by cars 3 and 4, which start at level 7. That is past the first boundary, level 5, so the
// first evolution is already behind them and has no kits.
constexpr EvolveKits kEvolveFromRank2{.item = {{kNoKit, kKitA, kKitS}}, .count = {{kNoCount, kTenKits, kTenKits}}};
// Used by cars 5 to 7. Their start level 14 is past the boundaries 5 and 12, so only the last
// evolution is left, for 10 evo_kit_s.
constexpr EvolveKits kEvolveFromRank3{.item = {{kNoKit, kNoKit, kKitS}}, .count = {{kNoCount, kNoCount, kTenKits}}};
// Used by cars 8 to 10, which start at rank 4 with no evolution left. The arrays still have three
// entries, so the same index works for every car.
constexpr EvolveKits kEvolveFromRank4{.item = {{kNoKit, kNoKit, kNoKit}}, .count = {{kNoCount, kNoCount, kNoCount}}};

}  // namespace

// index, nametxt, icon, init_level, maxLv, rank, base (<stat>_lv<init_level>), engine, body, nos,
// point_dif, evolve_lv, evolve_item, evolve_item_count, obj_num, paint_num, file, file_show,
// engine_sound, assemble, pieceCount, piece, special, physics, name (key)
const std::array<ExlCarRow, kCarCount> exl_car_data{{
    {.index = 1,
     .nametxt = "car_name_01",
     .icon = "auto_1",
     .init_level = 1,
     .maxLv = 32,
     .rank = 1,
     .base = {.level = 1, .speed = 260, .accl = 5.6, .nos = 75, .gold = 0, .point = 0, .ctrl = 150, .str = 380},
     .engine = {.param = kEngineParam, .speed_dif = 2.8, .accl_dif = 0.07, .MAX_SPEED_DIF = 2.8, .POWER_DIF = 1500, .POWER_INCREMENT_DIF = 645, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 3.6, .str_dif = 14, .SIDE_FORCE_DIF = 3.6, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.43, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank1.item,
     .evolve_item_count = kEvolveFromRank1.count,
     .obj_num = {0, 1, 2, 3},
     .paint_num = 4,
     .file = "obj/scirocco/scirocco.zc",
     .file_show = "obj/scirocco/scirocco_zs.zc",
     .engine_sound = "audio/engine/chrysler.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 100000, .IDLE_POWER = 200000, .POWER = 1000000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 260, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "scirocco"},
    {.index = 2,
     .nametxt = "car_name_02",
     .icon = "auto_2",
     .init_level = 1,
     .maxLv = 32,
     .rank = 1,
     .base = {.level = 1, .speed = 268, .accl = 5.4, .nos = 78, .gold = 0, .point = 0, .ctrl = 156, .str = 400},
     .engine = {.param = kEngineParam, .speed_dif = 2.9, .accl_dif = 0.07, .MAX_SPEED_DIF = 2.9, .POWER_DIF = 1600, .POWER_INCREMENT_DIF = 680, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 3.7, .str_dif = 15, .SIDE_FORCE_DIF = 3.7, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.43, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank1.item,
     .evolve_item_count = kEvolveFromRank1.count,
     .obj_num = {0, 1, 2, 3},
     .paint_num = 4,
     .file = "obj/audi_r8/audi_r8.zc",
     .file_show = "obj/audi_r8/audi_r8_zs.zc",
     .engine_sound = "audio/engine/audi.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 105000, .IDLE_POWER = 200000, .POWER = 1050000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 268, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "r8"},
    {.index = 3,
     .nametxt = "car_name_03",
     .icon = "auto_3",
     .init_level = 7,
     .maxLv = 32,
     .rank = 2,
     .base = {.level = 7, .speed = 296, .accl = 4.6, .nos = 110, .gold = 0, .point = 0.12, .ctrl = 190, .str = 560},
     .engine = {.param = kEngineParam, .speed_dif = 3, .accl_dif = 0.065, .MAX_SPEED_DIF = 3, .POWER_DIF = 1800, .POWER_INCREMENT_DIF = 770, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 3.8, .str_dif = 16, .SIDE_FORCE_DIF = 3.8, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.44, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank2.item,
     .evolve_item_count = kEvolveFromRank2.count,
     .obj_num = {0, 0, 1, 2},
     .paint_num = 4,
     .file = "obj/911/911.zc",
     .file_show = "obj/911/911_zs.zc",
     .engine_sound = "audio/engine/porsche.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 120000, .IDLE_POWER = 200000, .POWER = 1200000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 296, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "porsche911"},
    {.index = 4,
     .nametxt = "car_name_04",
     .icon = "auto_4",
     .init_level = 7,
     .maxLv = 32,
     .rank = 2,
     .base = {.level = 7, .speed = 304, .accl = 4.4, .nos = 114, .gold = 0, .point = 0.12, .ctrl = 196, .str = 600},
     .engine = {.param = kEngineParam, .speed_dif = 3.1, .accl_dif = 0.065, .MAX_SPEED_DIF = 3.1, .POWER_DIF = 1900, .POWER_INCREMENT_DIF = 820, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 3.9, .str_dif = 17, .SIDE_FORCE_DIF = 3.9, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.44, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank2.item,
     .evolve_item_count = kEvolveFromRank2.count,
     .obj_num = {0, 0, 1, 2},
     .paint_num = 4,
     .file = "obj/gtr/gtr.zc",
     .file_show = "obj/gtr/gtr_zs.zc",
     .engine_sound = "audio/engine/nissan.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "hardBody",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 128000, .IDLE_POWER = 200000, .POWER = 1280000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 304, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "gtr"},
    {.index = 5,
     .nametxt = "car_name_05",
     .icon = "auto_5",
     .init_level = 14,
     .maxLv = 32,
     .rank = 3,
     .base = {.level = 14, .speed = 338, .accl = 3.6, .nos = 150, .gold = 0, .point = 0.26, .ctrl = 238, .str = 820},
     .engine = {.param = kEngineParam, .speed_dif = 3.2, .accl_dif = 0.06, .MAX_SPEED_DIF = 3.2, .POWER_DIF = 2300, .POWER_INCREMENT_DIF = 1000, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4, .str_dif = 18, .SIDE_FORCE_DIF = 4, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.46, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank3.item,
     .evolve_item_count = kEvolveFromRank3.count,
     .obj_num = {0, 0, 0, 1},
     .paint_num = 4,
     .file = "obj/bmw_m6/bmw_m6.zc",
     .file_show = "obj/bmw_m6/bmw_m6_zs.zc",
     .engine_sound = "audio/engine/bmw.ogg",
     .assemble = 100000,
     .pieceCount = 30,
     .piece = "frg_m6",
     .special = "greedyHand",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 155000, .IDLE_POWER = 200000, .POWER = 1550000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 338, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "bmw_m6"},
    {.index = 6,
     .nametxt = "car_name_06",
     .icon = "auto_6",
     .init_level = 14,
     .maxLv = 32,
     .rank = 3,
     .base = {.level = 14, .speed = 348, .accl = 3.4, .nos = 154, .gold = 0, .point = 0.26, .ctrl = 246, .str = 880},
     .engine = {.param = kEngineParam, .speed_dif = 3.3, .accl_dif = 0.06, .MAX_SPEED_DIF = 3.3, .POWER_DIF = 2500, .POWER_INCREMENT_DIF = 1060, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4.1, .str_dif = 20, .SIDE_FORCE_DIF = 4.1, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.46, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank3.item,
     .evolve_item_count = kEvolveFromRank3.count,
     .obj_num = {0, 0, 0, 1},
     .paint_num = 4,
     .file = "obj/lamborghini/lamborghini.zc",
     .file_show = "obj/lamborghini/lamborghini_zs.zc",
     .engine_sound = "audio/engine/lamborghini.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 165000, .IDLE_POWER = 200000, .POWER = 1650000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 348, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "lamborghini"},
    {.index = 7,
     .nametxt = "car_name_07",
     .icon = "auto_7",
     .init_level = 14,
     .maxLv = 32,
     .rank = 3,
     .base = {.level = 14, .speed = 358, .accl = 3.2, .nos = 158, .gold = 0, .point = 0.26, .ctrl = 254, .str = 940},
     .engine = {.param = kEngineParam, .speed_dif = 3.4, .accl_dif = 0.06, .MAX_SPEED_DIF = 3.4, .POWER_DIF = 2600, .POWER_INCREMENT_DIF = 1130, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4.2, .str_dif = 22, .SIDE_FORCE_DIF = 4.2, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.46, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank3.item,
     .evolve_item_count = kEvolveFromRank3.count,
     .obj_num = {0, 0, 0, 1},
     .paint_num = 4,
     .file = "obj/bugatti/bugatti.zc",
     .file_show = "obj/bugatti/bugatti_zs.zc",
     .engine_sound = "audio/engine/bugatti.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "lowDamage",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 175000, .IDLE_POWER = 200000, .POWER = 1750000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 358, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "bugatti"},
    {.index = 8,
     .nametxt = "car_name_08",
     .icon = "auto_8",
     .init_level = 23,
     .maxLv = 32,
     .rank = 4,
     .base = {.level = 23, .speed = 395, .accl = 2.5, .nos = 192, .gold = 0, .point = 0.44, .ctrl = 296, .str = 1200},
     .engine = {.param = kEngineParam, .speed_dif = 3.6, .accl_dif = 0.08, .MAX_SPEED_DIF = 3.6, .POWER_DIF = 3400, .POWER_INCREMENT_DIF = 1450, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4.4, .str_dif = 26, .SIDE_FORCE_DIF = 4.4, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.52, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank4.item,
     .evolve_item_count = kEvolveFromRank4.count,
     .obj_num = {0, 0, 0, 0},
     .paint_num = 4,
     .file = "obj/koenigsegg/koenigsegg.zc",
     .file_show = "obj/koenigsegg/koenigsegg_zs.zc",
     .engine_sound = "audio/engine/koenigsegg.ogg",
     .assemble = 300000,
     .pieceCount = 30,
     .piece = "frg_koeni",
     .special = "longRush",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 225000, .IDLE_POWER = 200000, .POWER = 2250000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 395, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "koenigsegg"},
    {.index = 9,
     .nametxt = "car_name_09",
     .icon = "auto_9",
     .init_level = 23,
     .maxLv = 32,
     .rank = 4,
     .base = {.level = 23, .speed = 405, .accl = 2.3, .nos = 196, .gold = 0, .point = 0.44, .ctrl = 304, .str = 1280},
     .engine = {.param = kEngineParam, .speed_dif = 3.8, .accl_dif = 0.08, .MAX_SPEED_DIF = 3.8, .POWER_DIF = 3600, .POWER_INCREMENT_DIF = 1570, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4.6, .str_dif = 28, .SIDE_FORCE_DIF = 4.6, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.52, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank4.item,
     .evolve_item_count = kEvolveFromRank4.count,
     .obj_num = {0, 0, 0, 0},
     .paint_num = 4,
     .file = "obj/pagani/pagani.zc",
     .file_show = "obj/pagani/pagani_zs.zc",
     .engine_sound = "audio/engine/pagani.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 245000, .IDLE_POWER = 200000, .POWER = 2450000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 405, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "pagani"},
    {.index = 10,
     .nametxt = "car_name_10",
     .icon = "auto_10",
     .init_level = 23,
     .maxLv = 32,
     .rank = 4,
     .base = {.level = 23, .speed = 420, .accl = 2, .nos = 200, .gold = 0, .point = 0.44, .ctrl = 308, .str = 1380},
     .engine = {.param = kEngineParam, .speed_dif = 4, .accl_dif = 0.09, .MAX_SPEED_DIF = 4, .POWER_DIF = 4200, .POWER_INCREMENT_DIF = 1800, .gold_dif = 0.01, .point_dif = 0.01},
     .body = {.param = kBodyParam, .ctrl_dif = 4.6, .str_dif = 30, .SIDE_FORCE_DIF = 4.6, .gold_dif = 0.01, .point_dif = 0.01},
     .nos = {.param = kNosParam, .nos_dif = 1.52, .gold_dif = 0.01, .point_dif = 0.01},
     .point_dif = kPointDif,
     .evolve_lv = kEvolveLv,
     .evolve_item = kEvolveFromRank4.item,
     .evolve_item_count = kEvolveFromRank4.count,
     .obj_num = {0, 0, 0, 0},
     .paint_num = 4,
     .file = "obj/f1/f1.zc",
     .file_show = "obj/f1/f1_zs.zc",
     .engine_sound = "audio/engine/f1.ogg",
     .assemble = 0,
     .pieceCount = 0,
     .piece = "",
     .special = "",
     .physics = {.CHASSIS_MASS = 1500, .DAMPING_LINEAR = 0.05, .DAMPING_ANGULAR = 1, .POWER_INCREMENT = 280000, .IDLE_POWER = 200000, .POWER = 2800000, .FUTURE_TIME = 0.2, .START_SPEED = 80, .MAX_SPEED = 420, .NOS_ADD_SPEED = 0, .STRENGTH = 1, .SIDE_FORCE = 1500000},
     .name = "f1"},
}};

// Compares whole keys from the top of the table and returns the first match. The key can differ
// from the model path: "porsche911" uses obj/911/911.zc and "r8" uses obj/audi_r8/audi_r8.zc, so
// neither can be built from the other. The pointer refers to the table itself, so it stays valid
// for the whole run and must not be deleted.
const ExlCarRow* FindCarRow(std::string_view name) {
  // The loop variable has to be a reference: the address of a by-value copy would dangle after the
  // return.
  for (const ExlCarRow& row : exl_car_data) {
    // Matches the car key only; a text id such as "car_name_02" or an icon name finds no row.
    if (row.name == name) return &row;
  }
  // Reached for any unknown key, so a caller has to test the pointer before reading the row.
  return nullptr;
}

}  // namespace tarvik

#pragma once
// The ten player cars: base stats at the car's start level, per-level increments of the three
// parts, evolve levels and kits, models, assembly and the vehicle physics values.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

// Ids of the vehicle physics parameters, shared by the player car and the traffic.
namespace car_parameter {
inline constexpr int CHASSIS_MASS = 0;
inline constexpr int DAMPING_LINEAR = 1;
inline constexpr int DAMPING_ANGULAR = 2;
inline constexpr int POWER_INCREMENT = 3;
inline constexpr int IDLE_POWER = 4;
inline constexpr int POWER = 5;
inline constexpr int FUTURE_TIME = 6;
inline constexpr int START_SPEED = 7;
inline constexpr int MAX_SPEED = 8;
inline constexpr int NOS_ADD_SPEED = 9;
inline constexpr int STRENGTH = 10;
inline constexpr int SIDE_FORCE = 11;
inline constexpr int kCount = 12;
// The name of each id, at position id.
inline constexpr std::array<std::string_view, kCount> kNames{
    "CHASSIS_MASS", "DAMPING_LINEAR", "DAMPING_ANGULAR", "POWER_INCREMENT", "IDLE_POWER", "POWER",
    "FUTURE_TIME",  "START_SPEED",    "MAX_SPEED",       "NOS_ADD_SPEED",   "STRENGTH",   "SIDE_FORCE"};
// The id of a parameter name; nothing for any other name.
std::optional<int> IdOf(std::string_view name);
}  // namespace car_parameter

// The twelve physics values of a vehicle, one column per `car_parameter` name.
struct ExlCarPhysics {
  double CHASSIS_MASS = 0;
  double DAMPING_LINEAR = 0;
  double DAMPING_ANGULAR = 0;
  double POWER_INCREMENT = 0;
  double IDLE_POWER = 0;
  double POWER = 0;
  double FUTURE_TIME = 0;
  double START_SPEED = 0;
  double MAX_SPEED = 0;
  double NOS_ADD_SPEED = 0;
  double STRENGTH = 0;
  double SIDE_FORCE = 0;

  // The value of a parameter id 0 to 11; nothing for any other id.
  std::optional<double> ById(int id) const;
  std::optional<double> ByName(std::string_view name) const;
};

// The `<stat>_lv<level>` columns of the car's start level, the base of every stat formula.
struct ExlCarBaseStats {
  int level = 0;  // equals the row's `init_level`
  double speed = 0;
  double accl = 0;
  double nos = 0;
  double gold = 0;
  double point = 0;
  double ctrl = 0;
  double str = 0;
};

struct ExlCarEngine {
  std::array<std::string_view, 3> param{};
  double speed_dif = 0;
  double accl_dif = 0;
  double MAX_SPEED_DIF = 0;
  double POWER_DIF = 0;
  double POWER_INCREMENT_DIF = 0;
  double gold_dif = 0;
  double point_dif = 0;  // not read: the row's own `point_dif` counts
};

struct ExlCarBody {
  std::array<std::string_view, 3> param{};
  double ctrl_dif = 0;
  double str_dif = 0;
  double SIDE_FORCE_DIF = 0;
  double gold_dif = 0;
  double point_dif = 0;  // not read
};

struct ExlCarNos {
  std::array<std::string_view, 3> param{};
  double nos_dif = 0;  // an exponent of the nitro level offset
  double gold_dif = 0;
  double point_dif = 0;  // not read
};

struct ExlCarRow {
  int index = 0;  // position in the car list, 1 to 10
  std::string_view nametxt;
  std::string_view icon;
  int init_level = 0;
  int maxLv = 0;
  int rank = 0;  // evolve rank at `init_level`
  ExlCarBaseStats base;
  ExlCarEngine engine;
  ExlCarBody body;
  ExlCarNos nos;
  double point_dif = 0;
  std::array<int, 4> evolve_lv{};  // entry r: the last part level of evolve rank r
  // Per evolution from rank r (1 to 3): the kits it consumes; empty for ranks the car starts above.
  std::array<std::span<const std::string_view>, 3> evolve_item{};
  std::array<std::span<const int>, 3> evolve_item_count{};
  std::array<int, 4> obj_num{};  // body object shown at evolve rank r
  int paint_num = 0;
  std::string_view file;
  std::string_view file_show;
  std::string_view engine_sound;
  double assemble = 0;  // cash price of building the car from fragments; 0 = bought
  int pieceCount = 0;
  std::string_view piece;    // fragment item key; empty on bought cars
  std::string_view special;  // ability; empty when the car has none
  ExlCarPhysics physics;
  std::string_view name;  // car key
};

inline constexpr int kCarCount = 10;

// In catalogue order (which is also list index order).
extern const std::array<ExlCarRow, kCarCount> exl_car_data;

// The row of a car key; nullptr for any other key.
const ExlCarRow* FindCarRow(std::string_view name);

}  // namespace tarvik

#pragma once
// The spawner's design tables: the four spacing tables by block level and the car groups.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct SpacingRange {
  double min = 0;
  double max = 0;
};

// A row gap range in metres of relative mileage and the relative speed (km/h) of its level.
struct IntervalRow {
  double min = 0;
  double max = 0;
  double rlt_speed = 0;
};

inline constexpr int kBlockLevelCount = 16;

// Indexed by block level - 1; callers clamp the level to 1..16 first.
extern const std::array<SpacingRange, kBlockLevelCount> TrafficData;
extern const std::array<SpacingRange, kBlockLevelCount> TrafficData_2;
extern const std::array<IntervalRow, kBlockLevelCount> IntervalDistLib;          // career races
extern const std::array<IntervalRow, kBlockLevelCount> IntervalDistLit_endless;  // endless races

struct CarWeight {
  std::string_view car;  // road-object key
  double weight = 0;
};

struct CarGroup {
  std::string_view name;
  std::span<const CarWeight> cars;  // in the fixed draw order
};

// `AICarGrpList`: the twelve groups.
std::span<const CarGroup> AICarGrpList();
// The group of that name; nullptr when there is none.
const CarGroup* FindCarGroup(std::string_view name);

}  // namespace tarvik

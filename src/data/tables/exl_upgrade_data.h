#pragma once
// Experience tables: the car team's cumulative thresholds and, per part, the experience needed to
// rise from level i - 1 to level i.

#include <array>

namespace tarvik {

inline constexpr int kUpgradeLevels = 32;

struct ExlUpgradeList {
  std::array<double, kUpgradeLevels> level{};  // entry i at position i - 1
};

struct ExlUpgradeData {
  ExlUpgradeList exp_team;
  ExlUpgradeList exp_engine;
  ExlUpgradeList exp_body;
  ExlUpgradeList exp_nos;
};

extern const ExlUpgradeData exl_upgrade_data;

}  // namespace tarvik

#pragma once
// The automatic row generator: in AUTO mode the traffic spawner asks it for one row of three lane
// cells at a time. Six rate levels, a nail level and a magnet count, set by level events, steer
// what the rows hold.
//
// One object for the whole run, with the load values below. Nothing resets it: its lane
// bookkeeping, rates, nail level and magnets carry from row to row and from race to race.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "race/timeline_links.h"
#include "traffic/ai_manager.h"

namespace tarvik {

class Game;

// "1_", "_1", "11" for the nail codes, the number's text for the others.
std::string_view TrafficTypeText(TrafficType type);
inline bool IsNail(TrafficType t) {
  return t == TrafficType::NailLeft || t == TrafficType::NailRight || t == TrafficType::NailBoth;
}

// Slot i (0 to 2 here, 1 to 3 in the design) plays on track i - 1.
using AutoRow = std::array<TrafficType, 3>;

// What the generator needs of the spawner: a fresh spacing distance in metres per call.
class RowSpacing {
 public:
  virtual ~RowSpacing() = default;
  virtual double GetDist() = 0;
};

// The road flags of the race state that forbid ramps.
struct RoadFlags {
  bool turning = false;
  bool inTunnel = false;
  bool inSwitching = false;
};

class TrafficGenerator final : public AutoRowSource, public RowGeneratorLink {
 public:
  static constexpr int COIN_MIN_COUNT = 2;
  static constexpr int COIN_MAX_COUNT = 5;
  static constexpr double COIN_DIST = 20;  // the spawner's coin spacing
  static constexpr int m_nosDistLvMax = 20;
  static constexpr int m_chestDistLvMax = 30;
  static constexpr std::array<double, 5> CAR_RATE_INTER{0.1, 0.2, 0.3, 0.6, 1};
  // Nail pattern sets 1 to 5 (index 0 to 4); each pattern gives the three slots a cell.
  static const std::array<std::span<const AutoRow>, 5> NAIL_TYPE;
  // Chance of each set by nail level 1 to 5.
  static constexpr std::array<std::array<double, 5>, 5> NAIL_LV_TYPE{{
      {0.5, 0.25, 0.25, 0, 0},
      {0.4, 0.3, 0.3, 0, 0},
      {0.3, 0.5, 0.15, 0.05, 0},
      {0, 0.19, 0.4, 0.4, 0.01},
      {0, 0.1, 0.29, 0.6, 0.01},
  }};

  explicit TrafficGenerator(Game& game) : m_game(game) {}

  // One generated row; the returned row is rewritten by the next call.
  const AutoRow& GetAutoData(RowSpacing& spacing, RoadFlags road);
  // The spawner's call: the registered spawner's spacing and the race state's road flags.
  AutoRow GetAutoData() override;
  int GetCoinCount() override { return m_coinCount; }
  int GetCoinCount() const { return m_coinCount; }
  // The ramp load of the ramp drawn last; empty before the first ramp.
  std::string_view PlatItem() const override { return m_platItem; }
  int PlatItemCount() const override { return m_platItemCount; }

  // The rate levels car, coin, nitro, ramp, nail, chest from number texts ("traffic_..." event).
  // A missing or unreadable text keeps that level as it is.
  void SetState(std::span<const std::string_view> rates) override;
  void SetNailLv(std::string_view v) override { RunFunc("SetNailLv", v); }
  void AddNailLv(std::string_view v) override { RunFunc("AddNailLv", v); }
  void SetBlockRate(std::string_view v) override { RunFunc("SetBlockRate", v); }
  void SetCoinRate(std::string_view v) override { RunFunc("SetCoinRate", v); }
  void SetNosRate(std::string_view v) override { RunFunc("SetNosRate", v); }
  void SetNailRate(std::string_view v) override { RunFunc("SetNailRate", v); }
  void SetChestRate(std::string_view v) override { RunFunc("SetChestRate", v); }
  void SetMagnetCount(std::string_view v) override { RunFunc("SetMagnetCount", v); }
  // A "func_<name>_<value>" event; false (with a log line) for an unknown name or a value that is
  // not a number.
  bool RunFunc(std::string_view name, std::string_view value);
  // A set number 1 to 5 for the nail level, drawn from its row of NAIL_LV_TYPE.
  int GetNailType(int nailLv);

  // Read by tests and the tools.
  struct Lane {
    int interval = 0;
    int blockLv = 0;
    int idleLv = 0;
    double grabDist = 0;
  };
  const std::array<Lane, 3>& Lanes() const { return m_lanes; }
  int NailLv() const { return m_nailLv; }
  int MagnetCount() const { return m_magnetCount; }
  std::array<double, 6> RateLevels() const {
    return {m_blockRateLv, m_coinRateLv, m_nosRateLv, m_platRateLv, m_nailRateLv, m_chestRateLv};
  }
  int NosDistLv() const { return m_nosDistLv; }
  int ChestDistLv() const { return m_chestDistLv; }

 private:
  bool Test(double chance);
  bool CoinTest(const Lane& lane);
  bool NosTest(const Lane& lane);
  bool ChestTest(const Lane& lane);
  void ChoosePlatLoad(const Lane& lane);
  TrafficType DecideCell(Lane& lane, RowSpacing& spacing, RoadFlags road);
  void MakeNailRow();
  void Book(std::size_t slot);

  Game& m_game;
  AutoRow m_data{};
  std::array<Lane, 3> m_lanes{};
  double m_dist = 100;
  int m_currentBlock = 0;
  int m_coinCount = 0;
  double m_blockRateLv = 10;
  double m_coinRateLv = 8;
  double m_nosRateLv = 8;
  double m_platRateLv = 1;
  double m_nailRateLv = 1;
  double m_chestRateLv = 1;
  int m_nailLv = 1;
  int m_magnetCount = 0;
  std::string m_platItem;
  int m_platItemCount = 0;
  int m_nosDistLv = 0;
  int m_chestDistLv = 0;
};

}  // namespace tarvik
